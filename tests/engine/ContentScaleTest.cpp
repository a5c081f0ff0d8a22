// The two picture sets: the larger one (two pixels a point, under "hd/") gives every picture, frame,
// label and particle texture the same boxes in design points as the standard one; a touch at a design
// point (or at the same place of a window twice the size) lands on the same node; and switching sets
// while running swaps the pixels under frames and sprites made earlier.

#include <filesystem>
#include <string>

#include "EngineTest.h"

using namespace engine;

namespace {

std::string frameList(int k, const std::string& texture) {
    // Turns a design number into a pixel number of the set. With k = 2 the turned frame 50, 2, 20,
    // 36 is written as 100, 4, 40, 72.
    auto n = [k](int v) { return std::to_string(v * k); };
    // A plain frame and a trimmed frame stored turned, numbers in texture pixels of the set.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>plain</key><dict><key>frame</key><string>{{" +
           n(2) + "," + n(2) + "},{" + n(40) + "," + n(30) +
           "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{" +
           n(40) + "," + n(30) +
           "}</string></dict>"
           "<key>turned</key><dict><key>frame</key><string>{{" +
           n(50) + "," + n(2) + "},{" + n(20) + "," + n(36) + "}}</string><key>offset</key><string>{" + n(3) + "," +
           n(-2) +
           "}</string><key>rotated</key><true/>"
           "<key>sourceSize</key><string>{" +
           n(32) + "," + n(48) +
           "}</string></dict>"
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
           texture + "</string></dict></dict></plist>\n";
}

// Every character is half the font size wide, so "score" at size 20 measures 5 x 10 = 50 by 20
// points. Its texture is 50 pixels wide at scale 1 and 100 at scale 2.
struct FakeText final : TextRasterizer {
    Size measure(const std::string& text, const TextStyle& style) override {
        return Size(float(text.size()) * style.fontSize / 2, style.fontSize);
    }
    Texture2D* render(const std::string& text, const TextStyle& style) override { return renderScaled(text, style, 1); }
    Texture2D* renderScaled(const std::string& text, const TextStyle& style, float scale) override {
        const Size s = measure(text, style);
        // Adding 0.5 before the cast rounds to the nearest whole pixel instead of cutting off.
        Texture2D* t =
            Texture2D::createWithPixels(int(s.width * scale + 0.5f), int(s.height * scale + 0.5f), {}, "text");
        // The content size stays in points, whatever the scale. Without this a label from the
        // larger set would be expected to take up twice the room.
        t->setContentSize(s);
        return t;
    }
};

class ContentScaleTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(path("hd"));
        // Both sets use the same names, and the larger list also names just "sheet.png", without
        // the folder. Which file is read depends on the scale factor alone.
        for (int k : {1, 2}) {
            const std::string folder = k == 1 ? "" : "hd/";
            writePng(folder + "pic.png", 30 * k, 20 * k);
            writePng(folder + "sheet.png", 128 * k, 64 * k);
            writePng(folder + "dot.png", 8 * k, 8 * k);
            writeFile(folder + "sheet.plist", frameList(k, "sheet.png"));
        }
        // Written once, outside the loop, so both sets share this list and only the picture it
        // names differs.
        writeFile("sparks.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>4</integer>"
                  "<key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>6</real>"
                  "<key>textureFileName</key><string>dot.png</string></dict></plist>");
        setTextRasterizer(std::make_shared<FakeText>());
    }

    // Every node the game would make, placed at fixed design points; the boxes they draw, in order.
    std::vector<Rect> drawnBoxes(int scale, std::vector<int>* texturePixels = nullptr) {
        Director::shared().runWithScene(Scene::create());
        // The caches are emptied before the factor changes, so this call loads its pictures afresh
        // from the chosen set instead of swapping pixels under those of the call before.
        TextureCache::shared().removeAll();
        SpriteFrameCache::shared().removeAll();
        TextureCache::shared().setContentScaleFactor(scale);
        // Labels are drawn rather than loaded, so the factor of the texture cache is matched here
        // by a text scale of its own.
        setTextScale(float(scale));
        SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist");
        Scene* s = scene();
        Node* picture = Sprite::create("pic.png");
        Node* plain = Sprite::createWithSpriteFrameName("plain");
        Sprite* turned = Sprite::createWithSpriteFrameName("turned");
        // A tilt makes the box depend on the sprite's whole transform, not just on its position
        // and size.
        turned->setRotation(30);
        LabelTTF* label = LabelTTF::create("score", "Thonburi", 20);
        // ASSERT macros need a function that returns void. This one returns a list, so it reports
        // the failure and leaves with an empty list, which the size check in the test then
        // catches.
        for (Node* n : {picture, plain, static_cast<Node*>(turned), static_cast<Node*>(label)}) {
            EXPECT_NE(n, nullptr);
            if (!n) return {};
        }
        picture->setPosition(100, 100);
        plain->setPosition(200, 120);
        turned->setPosition(300, 140);
        label->setPosition(400, 160);
        for (Node* n : {picture, plain, static_cast<Node*>(turned), static_cast<Node*>(label)}) s->addChild(n);
        RecordingRenderSink sink;
        Director::shared().drawScene(sink);
        std::vector<Rect> boxes;
        for (const auto& d : sink.draws) {
            // The limits start far outside the scene, so the first vertex replaces them all.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const Vertex& v : d.triangles)
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
            boxes.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
            if (texturePixels) texturePixels->push_back(d.texture ? d.texture->getPixelsWide() : 0);
        }
        // The nodes' own bounding boxes follow the drawn ones, which makes eight entries in a
        // fixed order that two calls can compare index by index.
        for (Node* n : {picture, plain, static_cast<Node*>(turned), static_cast<Node*>(label)}) {
            const Rect b = n->boundingBox();
            boxes.push_back(b);
        }
        return boxes;
    }
};

}  // namespace

TEST_F(ContentScaleTest, BothSetsGiveTheSameBoxesInDesignPoints) {
    std::vector<int> pixels1, pixels2;
    const std::vector<Rect> standard = drawnBoxes(1, &pixels1);
    const std::vector<Rect> large = drawnBoxes(2, &pixels2);
    ASSERT_EQ(standard.size(), 8u);  // four drawn quads, four bounding boxes
    ASSERT_EQ(large.size(), standard.size());
    for (size_t i = 0; i < standard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(large[i].origin.x, standard[i].origin.x, 1e-3);
        EXPECT_NEAR(large[i].origin.y, standard[i].origin.y, 1e-3);
        EXPECT_NEAR(large[i].size.width, standard[i].size.width, 1e-3);
        EXPECT_NEAR(large[i].size.height, standard[i].size.height, 1e-3);
    }
    // And the larger set really drew twice the pixels: picture, atlas twice, text.
    EXPECT_EQ(pixels1, (std::vector<int>{30, 128, 128, 50}));
    // Equal boxes alone would not show that the larger files were used; the doubled widths do.
    EXPECT_EQ(pixels2, (std::vector<int>{60, 256, 256, 100}));
}

TEST_F(ContentScaleTest, FramesOfTheLargerListAreInDesignPoints) {
    TextureCache::shared().setContentScaleFactor(2);
    SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName("turned");
    ASSERT_NE(f, nullptr);
    // The larger list holds 100, 4, 40, 72 for this frame, and each number is halved on loading.
    // The offset of 6, -4 and the source size of 64 x 96 are halved too.
    EXPECT_EQ(f->getRect(), Rect(50, 2, 20, 36));
    EXPECT_TRUE(f->isRotated());
    EXPECT_EQ(f->getOffset(), Vec2(3, -2));
    EXPECT_EQ(f->getOriginalSize(), Size(32, 48));
    EXPECT_EQ(f->getTexture()->getPixelsWide(), 256);
    EXPECT_EQ(f->getTexture()->getContentSize(), Size(128, 64));
}

TEST_F(ContentScaleTest, AParticleTextureKeepsItsSizeInPoints) {
    for (int k : {1, 2}) {
        TextureCache::shared().removeAll();
        TextureCache::shared().setContentScaleFactor(k);
        ParticleSystem* p = ParticleSystem::create("sparks.plist");
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->getTexture(), nullptr);
        // The texture has 8 or 16 pixels across but measures 8 points in both rounds, so particles
        // do not change size with the set.
        EXPECT_EQ(p->getTexture()->getPixelsWide(), 8 * k);
        EXPECT_EQ(p->getTexture()->getContentSize(), Size(8, 8));
    }
}

TEST_F(ContentScaleTest, ATouchAtADesignPointHitsTheSameItemAtWindowScaleOneAndTwo) {
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        // A new scene for each round keeps the menu of the round before from taking the touch.
        Director::shared().runWithScene(Scene::create());
        TextureCache::shared().removeAll();
        TextureCache::shared().setContentScaleFactor(k);
        View::shared().setFrameSize(800.0f * k, 480.0f * k);
        std::string hit;
        MenuItemImage* left = MenuItemImage::create("pic.png", "pic.png", [&](Ref*) { hit = "left"; });
        MenuItemImage* right = MenuItemImage::create("pic.png", "pic.png", [&](Ref*) { hit = "right"; });
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        left->setPosition(100, 100);   // 85..115 x 90..110
        right->setPosition(131, 100);  // 116..146
        scene()->addChild(Menu::create({left, right}));
        // The window pixel over design point (117, 95): the right item, just past the left one's edge.
        const Vec2 at = View::shared().windowToDesign(Vec2(117.0f * k, (480.0f - 95.0f) * k));
        // The window counts rows from the top and design points from the bottom. For k = 2 the
        // pixel is (234, 770): 234 / 2 = 117 and 480 - 770 / 2 = 95.
        EXPECT_NEAR(at.x, 117, 1e-4);
        // Both phases are queued before the step, so a single step has to handle the whole tap and
        // call the item.
        Director::shared().queueTouch(Director::TouchPhase::Began, 1, at);
        Director::shared().queueTouch(Director::TouchPhase::Ended, 1, at);
        steps(1);
        EXPECT_EQ(hit, "right");
        EXPECT_EQ(left->rect(), Rect(85, 90, 30, 20));
    }
}

TEST_F(ContentScaleTest, SwitchingSetsSwapsPixelsUnderFramesMadeEarlier) {
    SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist");
    Sprite* turned = Sprite::createWithSpriteFrameName("turned");
    Sprite* picture = Sprite::create("pic.png");
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(picture, nullptr);
    // The pointer is kept to show that the pixels are replaced inside the same texture object,
    // which is how sprites made earlier come to show the new set.
    Texture2D* sheet = turned->getTexture();
    const uint32_t generation = sheet->getGeneration();
    TextureCache::shared().setContentScaleFactor(2);
    EXPECT_EQ(sheet->getPixelsWide(), 256);
    EXPECT_GT(sheet->getGeneration(), generation);  // the backend uploads it again
    EXPECT_EQ(sheet->getContentSize(), Size(128, 64));
    EXPECT_EQ(picture->getTexture()->getPixelsWide(), 60);
    EXPECT_EQ(turned->getContentSize(), Size(32, 48));
    // The rectangle is in points, so it still fits the doubled sheet unchanged.
    EXPECT_EQ(turned->getTextureRect(), Rect(50, 2, 20, 36));
    TextureCache::shared().setContentScaleFactor(1);
    EXPECT_EQ(sheet->getPixelsWide(), 128);
    EXPECT_EQ(picture->getContentSize(), Size(30, 20));
}

TEST_F(ContentScaleTest, ALargerPictureOfTheWrongSizeIsNotSwappedIn) {
    Sprite* picture = Sprite::create("pic.png");
    ASSERT_NE(picture, nullptr);
    // The standard picture is already loaded, so the file is replaced before the switch to let the
    // swap find a wrong size. Twice 30 x 20 would be 60 x 40. The sprite keeps its 30 pixel
    // picture, and the refusal is logged once.
    writePng("hd/pic.png", 50, 50);  // not twice 30 x 20
    TextureCache::shared().setContentScaleFactor(2);
    EXPECT_EQ(picture->getTexture()->getPixelsWide(), 30);
    EXPECT_EQ(logCount("pic.png"), 1u);
    // A picture only the standard set has is loaded from it.
    writePng("only.png", 10, 10);
    Texture2D* only = TextureCache::shared().addImage("only.png");
    ASSERT_NE(only, nullptr);
    // The factor is still 2, but these pixels come from the standard set and count as one point
    // each, giving 10 x 10 and not 5 x 5.
    EXPECT_EQ(only->getContentSize(), Size(10, 10));
}

// The limit itself still takes the standard set: 1.25 gives 1, and 1.28 gives 2. 1.25 is exact in
// floating point, so the boundary is really hit. A larger scale such as 2.25 gives 2 as well.
TEST(ContentScale, TheLargerSetAboveOneAndAQuarter) {
    EXPECT_EQ(TextureCache::contentScaleFor(1.0f), 1);
    EXPECT_EQ(TextureCache::contentScaleFor(1.25f), 1);
    EXPECT_EQ(TextureCache::contentScaleFor(1.28f), 2);
    EXPECT_EQ(TextureCache::contentScaleFor(2.25f), 2);
}
