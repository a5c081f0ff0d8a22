/*
 * Writes log lines to a replaceable handler or to stderr, passes trace events to an optional sink,
 * and seeds the random generator. Both log calls end in one writer, which holds a mutex while a
 * line goes out. The trace calls take no lock, and events are dropped while no sink is set.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/Random.h"

namespace engine {

namespace {
// Like the holders below, never freed, so code that runs during program exit can still log.
std::mutex& logMutex() {
    static auto* m = new std::mutex;
    return *m;
}
LogHandler& logHandler() {
    static auto* h = new LogHandler;
    return *h;
}
trace::Sink& traceSink() {
    static auto* s = new trace::Sink;
    return *s;
}
trace::StateProvider& stateProvider() {
    static auto* p = new trace::StateProvider;
    return *p;
}

std::atomic<bool> gVerbose{false};

__attribute__((format(printf, 1, 0))) void writeLine(const char* fmt, va_list ap) {
    char buf[2048];
    // Longer lines are cut to 2047 bytes.
    vsnprintf(buf, sizeof buf, fmt, ap);
    // The handler runs with this mutex held, so it must not call log() or setLogHandler() itself:
    // it would wait for its own lock.
    std::lock_guard<std::mutex> lock(logMutex());
    if (logHandler()) {
        logHandler()(std::string(buf));
        return;
    }
    std::fprintf(stderr, "%s\n", buf);
}
}  // namespace

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    writeLine(fmt, ap);
    va_end(ap);
}

void logVerbose(const char* fmt, ...) {
    // Tested before any formatting; relaxed order is enough because the flag guards no other data.
    if (!gVerbose.load(std::memory_order_relaxed)) return;
    va_list ap;
    va_start(ap, fmt);
    writeLine(fmt, ap);
    va_end(ap);
}

void setVerboseLog(bool on) { gVerbose = on; }
bool isVerboseLog() { return gVerbose; }

void setLogHandler(LogHandler handler) {
    std::lock_guard<std::mutex> lock(logMutex());
    logHandler() = std::move(handler);
}

namespace trace {
void setSink(Sink sink) { traceSink() = std::move(sink); }
bool enabled() { return bool(traceSink()); }
void emit(const std::string& event, const ValueMap& fields) {
    if (traceSink()) traceSink()(event, fields);
}
void setStateProvider(StateProvider provider) { stateProvider() = std::move(provider); }
void emitState() {
    // Tested first, so the provider does not build a state that nobody receives.
    if (!enabled()) return;
    emit("state", stateProvider() ? stateProvider()() : ValueMap{});
}
}  // namespace trace

void seedGameRandom(long seed) { srand48(seed); }

}  // namespace engine
