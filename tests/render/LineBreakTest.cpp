// Where paragraphs break into lines: Unicode line breaking opportunities, balanced lines, no lone
// last word while another layout fits. Widths here are counted, not measured: every character is
// one unit wide, Chinese ones two, so each case can be checked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_sdl/LineBreak.h"
#include "engine_sdl/SdlTextRasterizer.h"

using engine::sdl::breakOpportunities;
using engine::sdl::breakParagraph;
using engine::sdl::decodeUtf8;
using engine::sdl::isCjk;

namespace {

int counted(const std::string& line) {
    int w = 0;
    for (char32_t c : decodeUtf8(line)) w += isCjk(c) ? 2 : 1;
    return w;
}

std::vector<std::string> lay(const std::string& text, int width, int maxLines = 0) {
    return breakParagraph(text, width, maxLines, counted);
}

using Lines = std::vector<std::string>;

TEST(LineBreakTest, LinesBreakWhereTheRulesAllowAndComeOutBalanced) {
    const struct {
        const char* name;
        std::string text;
        int width, maxLines;
        Lines lines;
    } cases[] = {
        // A full line over a scrap would leave the last character and its full stop alone.
        {"Chinese, balanced", "绿点对准敌人后松开手指射击。", 26, 0, {"绿点对准敌人后", "松开手指射击。"}},
        {"fits on one line", "打中头部一枪毙命！", 26, 0, {"打中头部一枪毙命！"}},
        // Closing punctuation stays with the character before it, opening with the one after it.
        {"comma kept", "士兵，敌人", 4, 0, {"士", "兵，", "敌人"}},
        {"brackets kept", "敌人「来了」", 6, 0, {"敌人", "「来", "了」"}},
        {"English at spaces", "shoot the soldier in the window", 12, 0, {"shoot the", "soldier in", "the window"}},
        {"English, balanced", "drag to aim, lift to fire", 20, 0, {"drag to aim,", "lift to fire"}},
        {"hyphen", "a well-kept game", 10, 0, {"a well-", "kept game"}},
        {"mixed scripts", "换上AK47守住阵地", 12, 0, {"换上AK47", "守住阵地"}},
        // A full line over a lone last word: the narrower layout of as many lines is taken.
        {"lone word avoided", "aaaaaaaa bbbbbbbb c", 18, 0, {"aaaaaaaa", "bbbbbbbb c"}},
        // Balanced, three lines still end in a lone word: a fourth line avoids it where the box
        // has room for one, and not where it has none.
        {"a line more", "aaaa bbb cccc dd e", 8, 0, {"aaaa", "bbb", "cccc", "dd e"}},
        {"no room for a line more", "aaaa bbb cccc dd e", 8, 3, {"aaaa bbb", "cccc dd", "e"}},
        // No layout avoids it: the lone word stays, the words stay whole.
        {"lone word unavoidable", "aaaaaaaaaa bb", 12, 0, {"aaaaaaaaaa", "bb"}},
        {"no box", "no box at all", 0, 0, {"no box at all"}},
        {"empty", "", 10, 0, {""}},
        {"spaces at line ends dropped", "one  two   three", 9, 0, {"one  two", "three"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lay(c.text, c.width, c.maxLines), c.lines);
    }
}

TEST(LineBreakTest, OnlyAWordWiderThanTheBoxIsCutAndEveryPieceFits) {
    const Lines lines = lay("ok abcdefghijklmnop ok", 6);
    ASSERT_GE(lines.size(), 4u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(counted(l), 6) << l;
        joined += l;
    }
    EXPECT_EQ(joined, "okabcdefghijklmnopok");
    EXPECT_EQ(lines.front(), "ok");
    EXPECT_EQ(lines.back(), "ok");
}

TEST(LineBreakTest, OpportunitiesFollowTheUnicodeRules) {
    // Between Chinese characters, never before "，" or "。"; after a space; the end of the text.
    const std::string s = "士兵，出发。Go now";
    const std::vector<size_t> at = breakOpportunities(s);
    const std::vector<size_t> want = {3, 9, 12, 18, 21, s.size()};  // 士|兵，|出|发。|Go |now
    EXPECT_EQ(at, want);
}

}  // namespace
