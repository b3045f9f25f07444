/*
 * Both helpers tie setup to an object's lifetime: the constructor makes the directory or installs
 * the log sinks, and the destructor removes or clears them, so a test only has to keep the object
 * in scope.
 */
#pragma once
// Shared by the services tests: a scratch directory and a capture of both log channels.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace vk::test {

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    // mkdtemp overwrites the X's in place, so the template has to be a writable array.
    char name[] = "/tmp/velkor-services-XXXXXX";
    path = mkdtemp(name);
  }
  ~ScratchDir() {
    std::error_code ec;
    // A directory left without write permission would block remove_all; the error code keeps a
    // failure from throwing out of the destructor.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
};

struct LogCapture {
  std::vector<std::string> warnings;
  std::vector<std::string> events;
  LogCapture() {
    // The sinks hold this object's address, so it has to stay where it was built.
    log::set_warning_sink([this](std::string_view line) { warnings.emplace_back(line); });
    log::set_event_sink([this](std::string_view line) { events.emplace_back(line); });
    log::set_events_enabled(true);
  }
  ~LogCapture() {
    log::set_events_enabled(false);
    log::set_warning_sink({});
    log::set_event_sink({});
  }
};

}  // namespace vk::test
