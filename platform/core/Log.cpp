/*
 * Sends each line to its channel's sink, or to stdout or stderr when none is set; while events are
 * off they are dropped before the sink is tried.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace vk::log {
namespace {
bool g_events = false;
Sink g_event_sink;
Sink g_warning_sink;
}  // namespace

void set_events_enabled(bool on) { g_events = on; }
bool events_enabled() { return g_events; }

void event(std::string_view line) {
  if (!g_events) return;
  if (g_event_sink) {
    g_event_sink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Without the flush, a reader on a pipe would wait until the buffer filled.
  std::fflush(stdout);
}

void warn(std::string_view line) {
  if (g_warning_sink) {
    g_warning_sink(line);
    return;
  }
  std::fprintf(stderr, "velkor: warning: %.*s\n", static_cast<int>(line.size()), line.data());
}

void set_event_sink(Sink sink) { g_event_sink = std::move(sink); }
void set_warning_sink(Sink sink) { g_warning_sink = std::move(sink); }

}  // namespace vk::log
