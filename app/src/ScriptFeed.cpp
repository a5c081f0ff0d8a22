#include "ScriptFeed.h"

#include <chrono>
#include <fstream>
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
// A line of a file: false at the end. A line longer than allowed stops at one byte over, so the parser
// refuses it at once (an endless line, as from /dev/zero, is never read whole).
bool readFileLine(std::istream& in, std::string& line) {
    line.clear();
    int c;
    while ((c = in.get()) != EOF) {
        if (c == '\n') return true;
        line.push_back(char(c));
        if (line.size() > kMaxScriptLine) return true;
    }
    return !line.empty();
}

void dropByteOrderMark(std::string& line) {
    if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
}
}  // namespace

std::unique_ptr<ScriptFeed> ScriptFeed::fromFile(const std::string& path) {
    auto feed = std::make_unique<ScriptFeed>();
    feed->streaming_ = true;
    feed->file_ = std::make_unique<std::ifstream>(path, std::ios::binary);
    return feed;
}

bool ScriptFeed::checkFile(const std::string& path, std::string& error, std::string& firstLine) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::string line;
    size_t lineNo = 0;
    EventOrder order;
    while (readFileLine(in, line)) {
        if (++lineNo == 1) {
            dropByteOrderMark(line);
            firstLine = line;
        }
        ScriptEvent e;
        std::string err;
        const LineKind k = parseScriptLine(line, e, err);
        if (k == LineKind::Error || (k == LineKind::Event && !order.take(e, err))) {
            error = std::to_string(lineNo) + ": " + err;
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

bool ScriptFeed::fillFromFile(Session& session, uint64_t frame, std::string* error) {
    while (!ready(frame)) {
        std::string line;
        if (!readFileLine(*file_, line)) {
            eof_ = true;
            break;
        }
        // The file was checked whole before the run; a line can only fail now if it changed since.
        bool scheduled = false;
        if (!takeLine(session, std::move(line), scheduled, error)) return false;
    }
    return true;
}

bool ScriptFeed::takeLine(Session& session, std::string line, bool& scheduled, std::string* error) {
    scheduled = false;
    if (++lineNo_ == 1) dropByteOrderMark(line);
    ScriptEvent e;
    std::string err;
    const LineKind k = parseScriptLine(line, e, err);
    if (k == LineKind::Error || (k == LineKind::Event && !order_.take(e, err))) {
        if (error) *error = "line " + std::to_string(lineNo_) + ": " + err;
        return false;
    }
    if (k == LineKind::Blank) return true;
    haveLast_ = true;
    last_ = e.frame;
    session.schedule(e);
    scheduled = true;
    return true;
}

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
    if (file_) return fillFromFile(session, frame, error);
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
        bool scheduled = false;
        if (!takeLine(session, std::move(line), scheduled, error)) return false;
        if (scheduled) session.processDue();
    }
    return true;
}

}  // namespace crosshair
