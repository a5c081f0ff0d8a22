// Sprite-frame atlases in texture-packer formats 0 to 3, and where sprites draw their frames.

#include <string>

#include "EngineTest.h"

using namespace engine;

namespace {

// Loads sprite-frame lists written as small plist texts, checks the frames that reach the shared
// cache, then draws sprites made from such frames and reads back their corners. The list tests
// write a file, add it to the cache and ask for frames by name, or count frames and log lines when
// the input is bad. The drawing tests build frames directly and send the scene to a recording
// sink, whose triangles are reduced to a box with one texture coordinate at each corner. The
// picture behind them is 128 x 64 pixels, and the expected numbers rest on that size.
std::string plistDoc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

class AtlasTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writePng("sheet.png", 128, 64);
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::shared(); }
    // The ASSERT leaves only this helper when the frame is missing, so the calling test goes on to
    // its next frame; the trace adds the frame's name to a failure. The width of 128 shows that
    // the frame is tied to the sheet picture.
    void expectFrame(const std::string& name, Rect rect, bool rotated, Vec2 offset, Size original) {
        SCOPED_TRACE(name);
        SpriteFrame* f = cache().spriteFrameByName(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRect(), rect);
        EXPECT_EQ(f->isRotated(), rotated);
        EXPECT_EQ(f->getOffset(), offset);
        EXPECT_EQ(f->getOriginalSize(), original);
        EXPECT_EQ(f->getTexture()->getPixelsWide(), 128);
    }
};

}  // namespace

// This format gives each number under its own key, as integer or real. The original height is
// listed as -16 and must come out as 16, while the negative offset keeps its sign.
TEST_F(AtlasTest, Format0Numbers) {
    writeFile("f0.plist", plistDoc(R"(<key>frames</key><dict>
        <key>a.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>3</integer>
          <key>width</key><integer>10</integer><key>height</key><real>12</real>
          <key>offsetX</key><real>1.5</real><key>offsetY</key><integer>-2</integer>
          <key>originalWidth</key><integer>14</integer><key>originalHeight</key><integer>-16</integer></dict>
      </dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict>)"));
    cache().addSpriteFramesWithFile("f0.plist", "sheet.png");
    expectFrame("a.png", Rect(2, 3, 10, 12), false, Vec2(1.5f, -2), Size(14, 16));
}

TEST_F(AtlasTest, Format1And2GeometryStrings) {
    writeFile("f2.plist", plistDoc(R"(<key>frames</key><dict>
        <key>plain</key><dict><key>frame</key><string>{{2,3},{40,50}}</string><key>offset</key><string>{0,0}</string>
          <key>rotated</key><false/><key>sourceSize</key><string>{40,50}</string></dict>
        <key>spaced</key><dict><key>frame</key><string>{ { 44 , 3 } , { 20.5, 10 } }</string>
          <key>offset</key><string>{ -1.25 ,2 }</string><key>rotated</key><true/>
          <key>sourceColorRect</key><string>{{0,0},{20.5,10}}</string><key>sourceSize</key><string>{ 24 , 16 }</string></dict>
      </dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>)"));
    // No picture is passed here, so its name has to come from textureFileName in the metadata.
    cache().addSpriteFramesWithFile("f2.plist");
    expectFrame("plain", Rect(2, 3, 40, 50), false, Vec2(0, 0), Size(40, 50));
    // Blanks around braces, commas and numbers are accepted. The rotated frame keeps the size
    // written in the list, 20.5 x 10, rather than the turned one.
    expectFrame("spaced", Rect(44, 3, 20.5f, 10), true, Vec2(-1.25f, 2), Size(24, 16));
    // Format 1 has no rotation.
    writeFile("f1.plist", plistDoc(R"(<key>frames</key><dict>
        <key>one</key><dict><key>frame</key><string>{{1,1},{8,8}}</string><key>offset</key><string>{0,0}</string>
          <key>rotated</key><true/><key>sourceSize</key><string>{8,8}</string></dict>
      </dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict>)"));
    // This list names no picture, so it is passed in. Its entry says rotated, yet the frame must
    // come out unrotated.
    cache().addSpriteFramesWithFile("f1.plist", "sheet.png");
    expectFrame("one", Rect(1, 1, 8, 8), false, Vec2(0, 0), Size(8, 8));
}

TEST_F(AtlasTest, Format3WithAliases) {
    writeFile("f3.plist", plistDoc(R"(<key>frames</key><dict>
        <key>hero.png</key><dict><key>aliases</key><array><string>hero_alt.png</string></array>
          <key>spriteOffset</key><string>{1,-1}</string><key>spriteSize</key><string>{30,20}</string>
          <key>spriteSourceSize</key><string>{32,24}</string><key>textureRect</key><string>{{50,10},{20,30}}</string>
          <key>textureRotated</key><true/></dict>
      </dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict>)"));
    cache().addSpriteFramesWithFile("f3.plist", "sheet.png");
    // The position comes from textureRect, but the size comes from spriteSize: 30 x 20, not the
    // turned 20 x 30 that the region fills in the texture.
    expectFrame("hero.png", Rect(50, 10, 30, 20), true, Vec2(1, -1), Size(32, 24));
    // An alias gives the very same frame object, not an equal copy.
    EXPECT_EQ(cache().spriteFrameByName("hero_alt.png"), cache().spriteFrameByName("hero.png"));
    EXPECT_TRUE(cache().hasFrame("hero_alt.png"));
}

TEST_F(AtlasTest, MissingFrameGivesNullAndOneLogLine) {
    EXPECT_EQ(cache().spriteFrameByName("nope.png"), nullptr);
    // The sprite is not made at all when its frame is unknown, and its own lookup adds the second
    // log line.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(logCount("nope.png"), 2u);  // one per ask
}

TEST_F(AtlasTest, DamagedListsAddNothingAndLogTheFile) {
    // A valid list with one frame. Its first half serves as the truncated case, and later the
    // whole of it shows what a missing picture does to a list that is fine by itself.
    const std::string good = plistDoc(
        R"(<key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>)");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The last row gives its length of 20 explicitly because the text has a zero byte inside.
    // Without the length the string would stop there, after 9 characters.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not a plist", "frames: a, b, c"},
        {"root is an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>"},
        {"no frames", plistDoc("<key>metadata</key><dict/>")},
        {"unknown format",
         plistDoc("<key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>9</integer></dict>")},
        {"binary garbage", std::string("bplist00\xff\x00\x13\x37garbage", 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the cache are emptied for each row, so the counts of no frames and exactly
        // one log line belong to that row alone.
        log_.clear();
        cache().removeAll();
        writeFile("bad.plist", c.bytes);
        cache().addSpriteFramesWithFile("bad.plist", "sheet.png");
        EXPECT_EQ(cache().frameCount(), 0u);
        EXPECT_EQ(logCount("bad.plist"), 1u);
    }
    log_.clear();
    cache().addSpriteFramesWithFile("absent.plist", "sheet.png");
    EXPECT_EQ(logCount("absent.plist"), 1u);
    writeFile("good.plist", good);
    // The list itself is readable, but without its picture none of its frames may be added.
    cache().addSpriteFramesWithFile("good.plist", "absent.png");
    EXPECT_EQ(cache().frameCount(), 0u);
}

// One entry has a size with a single number and another is not a dictionary. Both are dropped
// without losing the good entry, and the two together give one log line, not two.
TEST_F(AtlasTest, BadEntriesAreSkippedGoodOnesKept) {
    writeFile("mixed.plist", plistDoc(R"(<key>frames</key><dict>
        <key>bad</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>
        <key>good</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
        <key>notadict</key><string>x</string>
      </dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>)"));
    cache().addSpriteFramesWithFile("mixed.plist", "sheet.png");
    EXPECT_EQ(cache().frameCount(), 1u);
    EXPECT_TRUE(cache().hasFrame("good"));
    EXPECT_EQ(logCount("mixed.plist"), 1u);
}

// --- drawing ---

namespace {
struct Quad {
    Rect box;                       // the drawn area in world points
    std::pair<float, float> uv[4];  // at bottom-left, bottom-right, top-right, top-left of the box
};

// Finds the box from the smallest and largest coordinates, then sorts each vertex to a corner by
// comparing with them. The exact comparison works because the limits were copied from those same
// vertices. The drawing must have vertices and be upright: in a tilted box, corners no longer
// share an edge coordinate. Corners shared by two triangles are simply written again.
Quad quadOf(const RecordingRenderSink::Draw& d) {
    Quad q;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto& v : d.triangles) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    q.box = Rect(minX, minY, maxX - minX, maxY - minY);
    for (auto& v : d.triangles) {
        int k = (v.x == minX ? (v.y == minY ? 0 : 3) : (v.y == minY ? 1 : 2));
        q.uv[k] = {v.u, v.v};
    }
    return q;
}
}  // namespace

TEST_F(AtlasTest, TrimmedFrameIsPlacedByItsOffsetInsideTheOriginalBox) {
    auto* tex = TextureCache::shared().addImage("sheet.png");
    // 20 x 10 trimmed out of a 40 x 30 picture, moved 5 right and 3 up from the centre.
    auto* f = SpriteFrame::create(tex, Rect(64, 32, 20, 10), false, Vec2(5, 3), Size(40, 30));
    auto* s = Sprite::createWithSpriteFrame(f);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    s->setPosition(100, 100);  // box 80..120 x 85..115
    s->setColor(Color3B(10, 20, 30));
    s->setOpacity(200);
    scene()->addChild(s);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    ASSERT_EQ(sink.draws.size(), 1u);
    Quad q = quadOf(sink.draws[0]);
    // Left is 80 + (40 - 20) / 2 + 5 = 95 and bottom is 85 + (30 - 10) / 2 + 3 = 98.
    EXPECT_EQ(q.box, Rect(95, 98, 20, 10));
    // Texture rows count downwards, so the bottom edge of the picture is row 32 + 10 = 42 of 64.
    // Dividing by 128 and 64 is exact in floating point, which allows comparing for equality.
    EXPECT_EQ(q.uv[0], std::make_pair(0.5f, 42.0f / 64));
    EXPECT_EQ(q.uv[2], std::make_pair(84.0f / 128, 0.5f));
    // The opacity goes into alpha only; the colour parts are not multiplied by it.
    EXPECT_EQ(sink.draws[0].triangles[0].color, Color4B(10, 20, 30, 200));
    EXPECT_EQ(sink.draws[0].texture, tex);

    s->setFlipX(true);  // the trimmed box mirrors about the centre, and so do the texture coordinates
    sink.clear();
    Director::shared().drawScene(sink);
    q = quadOf(sink.draws[0]);
    // The offset of +5 acts as -5 when flipped: 80 + 10 - 5 = 85. The vertical place stays the
    // same.
    EXPECT_EQ(q.box, Rect(85, 98, 20, 10));
    EXPECT_EQ(q.uv[0], std::make_pair(84.0f / 128, 42.0f / 64));
    EXPECT_EQ(q.uv[1], std::make_pair(0.5f, 42.0f / 64));
}

TEST_F(AtlasTest, RotatedFrameReadsItsTurnedRegion) {
    auto* tex = TextureCache::shared().addImage("sheet.png");
    // A 20 wide, 10 high picture stored turned clockwise: it fills 10 x 20 texture pixels at (0, 0).
    auto* s = Sprite::createWithSpriteFrame(SpriteFrame::create(tex, Rect(0, 0, 20, 10), true));
    s->setAnchorPoint({0, 0});
    scene()->addChild(s);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    Quad q = quadOf(sink.draws[0]);
    EXPECT_EQ(q.box, Rect(0, 0, 20, 10));
    // In the texture the picture's height of 10 runs across and its width of 20 runs down, so the
    // sizes swap places in the two divisions.
    const float r = 10.0f / 128, b = 20.0f / 64;
    EXPECT_EQ(q.uv[0], std::make_pair(0.0f, 0.0f));  // picture's bottom-left: region's top-left
    EXPECT_EQ(q.uv[1], std::make_pair(0.0f, b));     // bottom-right: region's bottom-left
    EXPECT_EQ(q.uv[2], std::make_pair(r, b));
    EXPECT_EQ(q.uv[3], std::make_pair(r, 0.0f));  // top-left: region's top-right
}

TEST_F(AtlasTest, SpriteReinitialisedFromAnotherPictureTakesItsSize) {
    writePng("small.png", 16, 8);
    auto* s = Sprite::create("sheet.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(128, 64));
    EXPECT_TRUE(s->initWithFile("small.png"));
    EXPECT_EQ(s->getContentSize(), Size(16, 8));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 16, 8));
    // A failed load must leave the sprite as it was, still 16 x 8 from the picture before.
    EXPECT_FALSE(s->initWithFile("missing.png"));
    EXPECT_EQ(s->getContentSize(), Size(16, 8));
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(logCount("missing.png"), 2u);
}

// A frame rectangle reaching outside its 128 x 64 texture (a rotated one by its turned size) is skipped,
// with one log line naming the list.
TEST_F(AtlasTest, FramesOutsideTheirTextureAreSkippedAndLogged) {
    // "inside" ends exactly at 120 + 8 = 128 and 64, which still fits. "right" ends at 129,
    // "below" at 68, and "negative" starts at -1. "turned" would fit as written, 100 x 8, but it
    // stands 100 pixels high in a texture of 64.
    writeFile("outside.plist", plistDoc(R"(<key>frames</key><dict>
        <key>inside</key><dict><key>frame</key><string>{{120,0},{8,64}}</string></dict>
        <key>right</key><dict><key>frame</key><string>{{121,0},{8,8}}</string></dict>
        <key>below</key><dict><key>frame</key><string>{{0,60},{8,8}}</string></dict>
        <key>negative</key><dict><key>frame</key><string>{{-1,0},{8,8}}</string></dict>
        <key>turned</key><dict><key>frame</key><string>{{0,0},{100,8}}</string><key>rotated</key><true/></dict>
      </dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>)"));
    cache().addSpriteFramesWithFile("outside.plist", "sheet.png");
    EXPECT_EQ(cache().frameCount(), 1u);
    EXPECT_TRUE(cache().hasFrame("inside"));
    ASSERT_EQ(logCount("outside.plist"), 1u);
    // The single line carries the number of skipped frames, so four bad entries do not give four
    // lines.
    EXPECT_EQ(logCount("4 frames reach outside their 128x64 texture"), 1u);
}
