#pragma once
// The engine's log and trace.
//
// log(): one line to standard error (the runner may redirect it). Never part of the trace. Only what a
// player should know (something is wrong) goes there; logVerbose() is for the routine notes of a
// maintainer (every host call of the desktop stand-ins, say), written only when verbose logging is on
// (the runner's --verbose).
// trace(): a named event with fields for automated runs. The runner decides where events go (a JSON-lines
// file, standard output); with no sink installed a call costs almost nothing. Each event is stamped
// with the director's frame number by the sink.

#include <functional>
#include <string>

#include "engine/Value.h"

namespace engine {

// printf-style; a newline is added.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same, only while verbose logging is on (off by default).
void logVerbose(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void setVerboseLog(bool on);
bool isVerboseLog();
// Where log lines go instead of standard error (null: standard error again). Tests use it to count lines.
using LogHandler = std::function<void(const std::string& line)>;
void setLogHandler(LogHandler handler);

namespace trace {
using Sink = std::function<void(const std::string& event, const ValueMap& fields)>;
// Installs (or with nullptr removes) the sink.
void setSink(Sink sink);
bool enabled();
void emit(const std::string& event, const ValueMap& fields = {});

// The game's snapshot for "state" events: the runner's `state` script action calls emitState(),
// which emits a "state" event with the provider's fields (empty without a provider).
using StateProvider = std::function<ValueMap()>;
void setStateProvider(StateProvider provider);
void emitState();
}  // namespace trace

}  // namespace engine
