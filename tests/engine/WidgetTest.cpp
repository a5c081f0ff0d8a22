// Labels and progress displays: their boxes and what they draw.

#include <cmath>

#include "EngineTest.h"

using namespace engine;

namespace {
class WidgetTest : public enginetest::EngineTest {};

struct FakeRasterizer final : TextRasterizer {
    int renders = 0;
    Size measure(const std::string& text, const TextStyle& /*style*/) override { return Size(float(text.size()) * 10, 20); }
    Texture2D* render(const std::string& text, const TextStyle& style) override {
        ++renders;
        Size s = style.dimensions.width > 0 ? style.dimensions : measure(text, style);
        return Texture2D::createWithPixels(int(s.width), int(s.height), {});
    }
};
}  // namespace

TEST_F(WidgetTest, LabelSizeWithoutARasterizerIsEstimated) {
    auto* l = LabelTTF::create("abcd", "Arial", 20);
    EXPECT_FLOAT_EQ(l->getContentSize().width, 48);   // 4 x 0.6 x 20
    EXPECT_FLOAT_EQ(l->getContentSize().height, 24);  // 1.2 x 20
    l->setString("ab\n\xe4\xbd\xa0\xe5\xa5\xbd!");    // two lines: 2 x 12, 2 x 20 + 12
    EXPECT_FLOAT_EQ(l->getContentSize().width, 52);
    EXPECT_FLOAT_EQ(l->getContentSize().height, 48);
    auto* boxed = LabelTTF::create("x", "Arial", 20, Size(100, 50), TextHAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(100, 50));
    RecordingRenderSink sink;
    scene()->addChild(l);
    Director::shared().drawScene(sink);
    EXPECT_TRUE(sink.draws.empty());
}

TEST_F(WidgetTest, LabelUsesTheInstalledRasterizer) {
    auto r = std::make_shared<FakeRasterizer>();
    setTextRasterizer(r);
    auto* l = LabelTTF::create("hello", "Arial", 20);
    EXPECT_EQ(l->getContentSize(), Size(50, 20));
    l->setColor(Color3B(255, 0, 0));
    scene()->addChild(l);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    Director::shared().drawScene(sink);
    EXPECT_EQ(r->renders, 1);  // made once, until the text changes
    ASSERT_EQ(sink.draws.size(), 2u);
    EXPECT_EQ(sink.draws[0].triangles[0].color, Color4B(255, 0, 0, 255));
    l->setString("hi");
    EXPECT_EQ(l->getContentSize(), Size(20, 20));
    l->getTexture();
    EXPECT_EQ(r->renders, 2);
}

TEST_F(WidgetTest, AtlasLabelDrawsOneGlyphPerKnownCharacter) {
    writePng("digits.png", 40, 20);  // 4 x 2 glyphs of 10 x 10: '0'..'7'
    auto* l = LabelAtlas::create("1x7", "digits.png", 10, 10, '0');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(30, 10));
    l->setAnchorPoint({0, 0});
    scene()->addChild(l);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    ASSERT_EQ(sink.draws.size(), 1u);
    EXPECT_EQ(sink.triangleCount(), 4u);  // 'x' is not on the sheet: a gap
    const auto& t = sink.draws[0].triangles;
    EXPECT_FLOAT_EQ(t[0].u, 0.25f);  // '1': second glyph of the first row
    EXPECT_FLOAT_EQ(t[6].x, 20);     // '7' sits in the third place
    EXPECT_FLOAT_EQ(t[8].v, 0.5f);   // on the second row
}

TEST_F(WidgetTest, BarFillsFromItsMidpointAlongItsRate) {
    writePng("bar.png", 100, 10);
    auto* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPercentage(40);
    scene()->addChild(bar);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    ASSERT_EQ(sink.draws.size(), 1u);
    float maxX = 0, maxY = 0;
    for (auto& v : sink.draws[0].triangles) maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    EXPECT_FLOAT_EQ(maxX, 40);
    EXPECT_FLOAT_EQ(maxY, 10);
    bar->setPercentage(150);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->runAction(ProgressFromTo::create(1, 0, 50));
    steps(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25);
}

TEST_F(WidgetTest, RadialSweepCoversItsShareOfTheArea) {
    writePng("disc.png", 20, 20);
    auto* r = ProgressTimer::create(Sprite::create("disc.png"));
    r->setAnchorPoint({0, 0});
    scene()->addChild(r);
    auto area = [&](float pct) {
        r->setPercentage(pct);
        RecordingRenderSink sink;
        Director::shared().drawScene(sink);
        double a = 0;
        for (auto& d : sink.draws)
            for (size_t i = 0; i + 2 < d.triangles.size(); i += 3) {
                auto &p = d.triangles[i], &q = d.triangles[i + 1], &s = d.triangles[i + 2];
                a += std::fabs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) / 2;
            }
        return a;
    };
    EXPECT_NEAR(area(0), 0, 1e-6);
    EXPECT_NEAR(area(25), 100, 1e-3);
    EXPECT_NEAR(area(62.5f), 250, 1e-3);
    EXPECT_NEAR(area(100), 400, 1e-3);
    // Clockwise from twelve o'clock: a quarter covers the top-right square.
    r->setPercentage(25);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    for (auto& v : sink.draws[0].triangles) {
        EXPECT_GE(v.x, 10 - 1e-4);
        EXPECT_GE(v.y, 10 - 1e-4);
    }
}

TEST_F(WidgetTest, ColourLayerDrawsItsColourAndOpacity) {
    auto* l = LayerColor::create(Color4B(10, 20, 30, 128), 100, 50);
    scene()->addChild(l);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    ASSERT_EQ(sink.draws.size(), 1u);
    EXPECT_EQ(sink.draws[0].texture, nullptr);
    EXPECT_EQ(sink.draws[0].triangles[0].color, Color4B(10, 20, 30, 128));
    EXPECT_EQ(l->getContentSize(), Size(100, 50));
}
