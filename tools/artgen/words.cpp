/*
 * Loads tables of keyed text and looks words up in them while drawing. A WordScope installs a main
 * and a fallback table for the current thread, and word() and wordf() search them in that order
 * without being handed either. A missing word is reported on stderr and comes back empty, so
 * drawing goes on.
 */
#include <cstdio>
#include <fstream>

#include "artgen.h"

namespace artgen {

namespace {
struct Current {
    const Words* words = nullptr;
    const Words* fallback = nullptr;
    bool used = false;
};
thread_local Current current;
const std::string kEmpty;

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Only a backslash followed by n is converted; any other backslash is kept as it stands.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

bool readWords(const std::string& file, Words& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the words\n", file.c_str());
        return false;
    }
    std::string line;
    for (int no = 1; std::getline(in, line); ++no) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        // Rejects an empty key, a missing tab and a second tab, but lets the text be empty.
        if (tab == 0 || tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos) {
            std::fprintf(stderr, "%s:%d: expected: KEY<TAB>TEXT\n", file.c_str(), no);
            return false;
        }
        // On failure, entries from earlier lines stay in out.
        if (!out.emplace(line.substr(0, tab), unescape(line.substr(tab + 1))).second) {
            std::fprintf(stderr, "%s:%d: the key %s is given twice\n", file.c_str(), no, line.substr(0, tab).c_str());
            return false;
        }
    }
    return true;
}

const std::string& word(const std::string& key) {
    // Set before the search, so even a failed lookup counts as use.
    current.used = true;
    if (current.words)
        if (auto it = current.words->find(key); it != current.words->end()) return it->second;
    if (current.fallback)
        if (auto it = current.fallback->find(key); it != current.fallback->end()) {
            if (current.words) std::fprintf(stderr, "artgen: note: no word for %s; the other language's used\n", key.c_str());
            return it->second;
        }
    std::fprintf(stderr, "artgen: note: no word for %s in any language\n", key.c_str());
    return kEmpty;
}

std::string wordf(const std::string& key, int n) {
    const std::string& f = word(key);
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        // Each %d gets the same n: "%d/%d" with 3 becomes "3/3".
        if (f.compare(i, 2, "%d") == 0) {
            out += std::to_string(n);
            ++i;
        } else {
            out += f[i];
        }
    }
    return out;
}

WordScope::WordScope(const Words* words, const Words* fallback) { current = {words, fallback, false}; }
// Clears the tables instead of bringing back an earlier scope's, so read used() before the scope
// ends.
WordScope::~WordScope() { current = {}; }
bool WordScope::used() const { return current.used; }

}  // namespace artgen
