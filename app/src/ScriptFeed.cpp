#include "ScriptFeed.h"

#include <chrono>
#include <iostream>

namespace crosshair {

namespace {
// One line of at most a little over the longest allowed script line: the rest of a longer line is
// skipped, and the line kept is still too long, so the parser refuses it with its line number.
bool readLineBounded(std::istream& in, std::string& line) {
    line.clear();
    int c;
    while ((c = in.get()) != EOF) {
        if (c == '\n') return true;
        if (line.size() <= kMaxScriptLine) line.push_back(char(c));
    }
    return !line.empty();
}
}  // namespace

std::unique_ptr<ScriptFeed> ScriptFeed::fromStdin() {
    auto feed = std::make_unique<ScriptFeed>();
    feed->streaming_ = true;
    feed->shared_ = std::make_shared<Shared>();
    // The reader may be blocked in a read when the run ends; it is left behind (detached) and holds
    // only the shared queue.
    std::thread([shared = feed->shared_] {
        std::string line;
        while (readLineBounded(std::cin, line)) {
            std::lock_guard<std::mutex> lock(shared->m);
            shared->lines.push_back(std::move(line));
            shared->cv.notify_all();
        }
        std::lock_guard<std::mutex> lock(shared->m);
        shared->eof = true;
        shared->cv.notify_all();
    }).detach();
    return feed;
}

ScriptFeed::~ScriptFeed() = default;

bool ScriptFeed::fill(Session& session, uint64_t frame, bool block, const std::function<void()>& beforeWait,
                      const std::function<bool()>& interrupted, std::string* error) {
    if (!streaming_) return true;
    while (!ready(frame)) {
        std::string line;
        bool got = false;
        {
            std::unique_lock<std::mutex> lock(shared_->m);
            if (shared_->lines.empty() && !shared_->eof) {
                if (!block) return true;
                lock.unlock();
                session.processDue();
                if (beforeWait) beforeWait();
                lock.lock();
                while (shared_->lines.empty() && !shared_->eof) {
                    shared_->cv.wait_for(lock, std::chrono::milliseconds(100));
                    if (interrupted && interrupted()) {
                        eof_ = true;
                        return true;
                    }
                }
            }
            if (!shared_->lines.empty()) {
                line = std::move(shared_->lines.front());
                shared_->lines.pop_front();
                got = true;
            } else {
                eof_ = true;
            }
        }
        if (!got) break;
        ++lineNo_;
        ScriptEvent e;
        std::string err;
        const LineKind k = parseScriptLine(line, e, err);
        if (k == LineKind::Error || (k == LineKind::Event && haveLast_ && !frameFollows(last_, e, err))) {
            if (error) *error = "line " + std::to_string(lineNo_) + ": " + err;
            return false;
        }
        if (k == LineKind::Blank) continue;
        haveLast_ = true;
        last_ = e.frame;
        session.schedule(e);
        session.processDue();
    }
    return true;
}

}  // namespace crosshair
