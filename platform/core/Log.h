#pragma once
// The engine's two output channels: notable events (printed only with --log-events, one line
// each, for scripts and bots) and warnings (always printed, one line each, to stderr).
#include <functional>
#include <string>
#include <string_view>

namespace vk::log {

using Sink = std::function<void(std::string_view line)>;

void set_events_enabled(bool on);
bool events_enabled();
void event(std::string_view line);
void warn(std::string_view line);

// Tests capture the channels; an empty sink restores the default (stdout / stderr).
void set_event_sink(Sink sink);
void set_warning_sink(Sink sink);

}  // namespace vk::log
