// Fonts by family with fallbacks, and line breaking in a box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/engine.h"
#include "engine_sdl/SdlTextRasterizer.h"

using namespace engine;
using engine::sdl::SdlTextRasterizer;

namespace {

// A box width of 0 leaves the text unwrapped, and the height is left at 0 so only the width limits
// the layout. A test that needs a fixed height sets it afterwards.
TextStyle style(float size, float boxWidth = 0, const char* family = "Thonburi") {
    TextStyle s;
    s.fontName = family;
    s.fontSize = size;
    s.dimensions = Size(boxWidth, 0);
    return s;
}

// GoogleTest builds a new fixture for each test, so no rasterizer state carries over from one test
// to the next.
class TextLayoutTest : public ::testing::Test {
protected:
    SdlTextRasterizer text;
};

TEST_F(TextLayoutTest, MissingFamilyFallsBackToAFontWithChinese) {
    // Holds only on a machine that lacks Thonburi and has a font with "wqy" in its file name.
    const auto face = text.faceFor("Thonburi", "你好，世界");
    EXPECT_NE(face.file.find("wqy"), std::string::npos) << face.file;
}

TEST_F(TextLayoutTest, InstalledFamilyWithoutTheCharactersIsReplacedForThatText) {
    const auto latin = text.faceFor("DejaVu Sans", "Hello");
    EXPECT_NE(latin.file.find("DejaVuSans"), std::string::npos) << latin.file;
    // Same family as above, different text: the face depends on the characters to be drawn, not on
    // the family alone.
    const auto chinese = text.faceFor("DejaVu Sans", "你好");
    EXPECT_NE(chinese.file.find("wqy"), std::string::npos) << chinese.file;
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenCharactersWithinTheBox) {
    const std::string s = "敌人从左边的窗口出现了，快开枪！";
    const TextStyle st = style(20, 100);
    const auto lines = text.layoutLines(s, st);
    // Sixteen full-width characters about 20 wide need some 320, so a box of 100 has to give more
    // than two lines.
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(text.measure(l, st).width, 100) << l;
        // With position 0, rfind can match only at the start of the line, which makes this a
        // starts-with check.
        EXPECT_NE(l.rfind("，", 0), 0u) << "a line starts with a comma: " << l;
        EXPECT_NE(l.rfind("！", 0), 0u) << l;
        joined += l;
    }
    EXPECT_EQ(joined, s);  // nothing lost or doubled
}

TEST_F(TextLayoutTest, LatinBreaksAtSpacesAndCutsOnlyWordsWiderThanTheBox) {
    const TextStyle st = style(20, 120, "DejaVu Sans");
    const auto lines = text.layoutLines("shoot the soldier in the window", st);
    ASSERT_GT(lines.size(), 1u);
    for (const auto& l : lines) {
        EXPECT_LE(text.measure(l, st).width, 120) << l;
        EXPECT_NE(l.front(), ' ');
        EXPECT_NE(l.back(), ' ');
    }
    // The space at the break belongs to neither line. The exact words depend on the widths of
    // DejaVu Sans at this size.
    EXPECT_EQ(lines[0], "shoot the");
    // One word with no space to break at, so it has to be cut between letters to fit.
    const auto cut = text.layoutLines("aaaaaaaaaaaaaaaaaaaaaaaaaaaa", st);
    ASSERT_GT(cut.size(), 1u);
    for (const auto& l : cut) EXPECT_LE(text.measure(l, st).width, 120);
}

TEST_F(TextLayoutTest, LineBreaksAndBoxSetTheTextureSize) {
    const TextStyle one = style(20, 0, "DejaVu Sans");
    const Size a = text.measure("Hi", one);
    const Size b = text.measure("Hi\nHi\nHi", one);
    EXPECT_EQ(a.width, b.width);
    // Three lines against one; 2.5 instead of 3 leaves room for line spacing that differs from the
    // glyph height.
    EXPECT_GT(b.height, 2.5f * a.height);
    TextStyle boxed = one;
    boxed.dimensions = Size(300, 90);
    RefPtr<Texture2D> t = text.render("Hi", boxed);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 300);
    EXPECT_EQ(t->getPixelsHigh(), 90);
    EXPECT_EQ(text.render("", one), nullptr);
}

TEST_F(TextLayoutTest, MalformedUtf8DoesNotStopTheText) {
    // The bytes 0xff and 0xfe never occur in valid UTF-8.
    const std::string bad = "ok\xff\xfe ok";
    EXPECT_GT(text.measure(bad, style(20)).width, 0);
    RefPtr<Texture2D> t = text.render(bad, style(20, 50));
    EXPECT_TRUE(t);
}

}  // namespace

// At twice the output scale text is drawn from the same design-size layout with a font twice the
// size: the same content size in points, twice the pixels, and sharper glyphs (edges stay one pixel
// wide while the glyphs grow, so fewer of their pixels are half covered).
TEST_F(TextLayoutTest, ScaledTextKeepsItsDesignBoxAndDrawsSharper) {
    struct Case {
        const char* name;
        TextStyle style;
    };
    TextStyle boxed = style(18, 120);
    boxed.dimensions.height = 80;
    boxed.hAlign = TextHAlignment::Center;
    boxed.vAlign = TextVAlignment::Center;
    const Case cases[] = {{"own size", style(20)}, {"wrapped in a box", boxed}};
    const std::string s = "敌人从左边的窗口出现了，快开枪！";
    // Half-covered pixels per solid one.
    auto softness = [](const Texture2D* t) {
        // Reads the alpha byte of each four-byte pixel: above 220 is solid, 31 to 220 partial, and
        // fainter ones are ignored. 40 partial and 100 solid give 0.4. With no solid pixel the
        // huge value stands for the worst softness and avoids a division by zero.
        double partial = 0, solid = 0;
        for (size_t i = 3; i < t->getPixels().size(); i += 4) {
            const uint8_t a = t->getPixels()[i];
            if (a > 220)
                ++solid;
            else if (a > 30)
                ++partial;
        }
        return solid > 0 ? partial / solid : 1e9;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture2D> one = text.render(s, c.style);
        RefPtr<Texture2D> two = text.renderScaled(s, c.style, 2);
        ASSERT_TRUE(one && two);
        EXPECT_EQ(two->getContentSize(), one->getContentSize());
        // Font metrics round to whole pixels at each size, so doubling is exact only to within a
        // pixel or two.
        EXPECT_NEAR(two->getPixelsWide(), 2 * one->getPixelsWide(), 2);
        EXPECT_NEAR(two->getPixelsHigh(), 2 * one->getPixelsHigh(), 2);
        // At twice the size the edge pixels about double while the solid area grows about
        // fourfold, so the ratio should roughly halve; 0.75 leaves a margin.
        EXPECT_LT(softness(two.get()), 0.75 * softness(one.get()));
    }
}
