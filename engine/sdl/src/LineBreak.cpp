#include "engine_sdl/LineBreak.h"

#include <linebreak.h>

#include <map>
#include <mutex>
#include <utility>

#include "Utf8.h"

namespace engine::sdl {

namespace {

// One unbreakable run of the paragraph: from one break opportunity to the next, with the spaces
// that follow it (they hang past the end of a line and are not measured there).
struct Segment {
    size_t begin, end;  // bytes
    bool hardBreakAfter;
};

bool isHangingSpace(const std::string& s, size_t end, size_t* width) {
    if (end >= 1 && (s[end - 1] == ' ' || s[end - 1] == '\t')) return *width = 1, true;
    if (end >= 3 && s.compare(end - 3, 3, "\xE3\x80\x80") == 0) return *width = 3, true;  // U+3000
    return false;
}

size_t trimmedEnd(const std::string& s, size_t begin, size_t end) {
    size_t w = 0;
    while (end > begin && isHangingSpace(s, end, &w)) end -= w;
    return end;
}

std::vector<Segment> segmentsOf(const std::string& text) {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
    std::vector<char> brks(text.size());
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), nullptr, brks.data());
    std::vector<Segment> out;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool last = i + 1 == text.size();
        if (brks[i] == LINEBREAK_ALLOWBREAK || brks[i] == LINEBREAK_MUSTBREAK || last) {
            out.push_back({begin, i + 1, brks[i] == LINEBREAK_MUSTBREAK && !last});
            begin = i + 1;
        }
    }
    return out;
}

class Breaker {
public:
    Breaker(const std::string& text, const LineWidth& lineWidth)
        : text_(text), segments_(segmentsOf(text)), lineWidth_(lineWidth) {}

    struct Layout {
        std::vector<std::string> lines;
        bool lastIsOneSegment = false;
        bool cut = false;  // a word wider than the box was cut
    };

    // First fit: each line takes as many segments as fit in `width`.
    Layout fill(int width) {
        Layout out;
        size_t s = 0;
        bool lastOne = false;
        while (s < segments_.size()) {
            size_t e = s + 1;  // segments [s, e) make the line
            while (e < segments_.size() && !segments_[e - 1].hardBreakAfter && widthOf(s, e + 1) <= width) ++e;
            if (e == s + 1 && widthOf(s, e) > width) {
                cutWord(segments_[s], width, &out.lines);
                out.cut = true;
            } else {
                out.lines.push_back(lineText(s, e));
            }
            lastOne = e == s + 1;
            s = e;
        }
        out.lastIsOneSegment = lastOne && out.lines.size() > 1;
        return out;
    }

    // The narrowest first-fit layout of at most `lines` lines with no word cut (`width` gives one).
    Layout narrowest(int width, size_t lines) {
        int lo = 0, hi = width;  // fill(hi) qualifies; fill(lo) does not
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            const Layout l = fill(mid);
            if (l.lines.size() <= lines && !l.cut)
                hi = mid;
            else
                lo = mid;
        }
        return fill(hi);
    }

    size_t segmentCount() const { return segments_.size(); }

private:
    std::string lineText(size_t s, size_t e) const {
        const size_t b = segments_[s].begin;
        return text_.substr(b, trimmedEnd(text_, b, segments_[e - 1].end) - b);
    }
    int widthOf(size_t s, size_t e) {
        auto key = std::make_pair(s, e);
        auto it = widths_.find(key);
        if (it == widths_.end()) it = widths_.emplace(key, lineWidth_(lineText(s, e))).first;
        return it->second;
    }
    // A segment wider than the box on its own: cut between characters, at least one a line.
    void cutWord(const Segment& seg, int width, std::vector<std::string>* lines) {
        const size_t end = trimmedEnd(text_, seg.begin, seg.end);
        std::string line;
        for (size_t i = seg.begin; i < end;) {
            char32_t c;
            const size_t n = utf8Length(text_, i, &c);
            std::string next = line + text_.substr(i, n);
            if (!line.empty() && lineWidth_(next) > width) {
                lines->push_back(std::move(line));
                line = text_.substr(i, n);
            } else {
                line = std::move(next);
            }
            i += n;
        }
        lines->push_back(std::move(line));
    }

    const std::string& text_;
    std::vector<Segment> segments_;
    const LineWidth& lineWidth_;
    std::map<std::pair<size_t, size_t>, int> widths_;
};

}  // namespace

std::vector<std::string> breakParagraph(const std::string& paragraph, int width, int maxLines,
                                        const LineWidth& lineWidth) {
    if (paragraph.empty()) return {""};
    Breaker breaker(paragraph, lineWidth);
    if (width <= 0) width = lineWidth(paragraph);
    Breaker::Layout first = breaker.fill(width);
    if (first.lines.size() <= 1 || first.cut) return first.lines;
    Breaker::Layout best = breaker.narrowest(width, first.lines.size());
    const size_t roomFor = maxLines > 0 ? size_t(maxLines) : breaker.segmentCount();
    for (size_t n = best.lines.size() + 1; best.lastIsOneSegment && n <= roomFor; ++n) {
        Breaker::Layout more = breaker.narrowest(width, n);
        if (more.lines.size() < n) continue;  // no layout has exactly that many lines
        if (!more.lastIsOneSegment) best = std::move(more);
    }
    return best.lines;
}

std::vector<size_t> breakOpportunities(const std::string& paragraph) {
    std::vector<size_t> out;
    for (const Segment& s : segmentsOf(paragraph)) out.push_back(s.end);
    return out;
}

}  // namespace engine::sdl
