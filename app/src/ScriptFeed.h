#pragma once
// Where scripted events come from: a whole file parsed before anything runs, or standard input read
// as it is written (for drivers that react to the trace).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "crosshair/Script.h"
#include "crosshair/Session.h"

namespace crosshair {

class ScriptFeed final {
public:
    // No script: every frame is ready and the feed is exhausted from the start.
    ScriptFeed() = default;
    // Streams lines from standard input on a reader thread.
    static std::unique_ptr<ScriptFeed> fromStdin();
    // Reads a script file line by line as the frames come, so a script of any length needs no more
    // memory than its current line (check it first with checkFile()).
    static std::unique_ptr<ScriptFeed> fromFile(const std::string& path);
    // Reads the whole file once, line by line, and checks every line; false with `error` ("LINE: what")
    // at the first bad one. `firstLine` gets the first line (a recording names its seed there).
    static bool checkFile(const std::string& path, std::string& error, std::string& firstLine);
    ~ScriptFeed();

    bool streaming() const { return streaming_; }
    // Makes sure every event of `frame` is known and scheduled in `session` (handling those of this frame
    // as they come, so a "state" line is written before waiting for the next line). With `block` false it
    // returns at once when standard input has nothing new. `beforeWait` runs before each wait (flush the
    // trace). While waiting, `interrupted` is asked every 0.1 s; when it says yes the feed reads no more
    // (as at the end of input). Returns false when a line was malformed (`error` says which).
    bool fill(Session& session, uint64_t frame, bool block, const std::function<void()>& beforeWait,
              const std::function<bool()>& interrupted, std::string* error);
    // Whether all events of `frame` are known.
    bool ready(uint64_t frame) const { return !streaming_ || eof_ || (haveLast_ && last_ > frame); }
    // No more lines will come.
    bool exhausted() const { return !streaming_ || eof_; }

private:
    bool fillFromFile(Session& session, uint64_t frame, std::string* error);
    // The next line of the script, in order: checked and scheduled (`scheduled` says whether it held
    // an event). False, with the line's number in `error`, when it does not parse, goes back in time or
    // is one too many on its frame.
    bool takeLine(Session& session, std::string line, bool& scheduled, std::string* error);
    bool streaming_ = false;
    std::unique_ptr<std::istream> file_;
    bool eof_ = false;
    bool haveLast_ = false;
    uint64_t last_ = 0;
    EventOrder order_;
    size_t lineNo_ = 0;

    struct Shared {
        std::mutex m;
        std::condition_variable cv;
        std::deque<std::string> lines;
        bool eof = false;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace crosshair
