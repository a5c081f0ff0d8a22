// Pictures in memory by what is wanted: a window holds the wanted ones (decoded ahead, handed over
// once a frame without waiting), lets the others go, and a picture drawn before it is in memory is
// counted. Without a window nothing is decoded ahead. An opaque colour over the whole area hides what
// is drawn before it.

#include <chrono>
#include <filesystem>
#include <thread>

#include "EngineTest.h"
#include "engine/RecordingRenderSink.h"

using namespace engine;

namespace {

class ResidencyTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setSearchPaths({dir_});
        for (const char* n : {"a.png", "b.png", "c.png"}) writePng(n, 8, 4);
    }
    void TearDown() override {
        TextureCache::shared().setOnAdded(nullptr);
        EngineTest::TearDown();
    }
    // A window that uploads what it is handed: it takes the pixels and hangs a marker on the picture.
    void installWindow() {
        TextureCache::shared().setOnAdded([this](Texture2D* t) {
            if (!t->loadPixels()) return;
            uploads_.push_back(t->getName());
            t->setBackendData(&uploads_, [](void*) {});
            t->releasePixels();
        });
    }
    // Steps until nothing is on its way in (the pool decodes in the background), at most a few seconds.
    void settle() {
        for (int i = 0; i < 500 && TextureCache::shared().isSettling(); ++i) {
            Director::shared().stepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::vector<std::string> uploads_;
};

TEST_F(ResidencyTest, AWindowHoldsTheWantedPicturesAndLetsTheOthersGo) {
    installWindow();
    auto& cache = TextureCache::shared();
    cache.setWanted({"a.png"});
    settle();  // decoded ahead: addImage hands it to the window without waiting
    RefPtr<Texture2D> a = cache.addImage("a.png"), b = cache.addImage("b.png");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isResident());
    EXPECT_FALSE(b->isResident());  // known by its header's size alone
    EXPECT_EQ(b->getContentSize(), Size(8, 4));

    cache.setWanted({"b.png", "c.png"});  // c is not loaded yet: decoded ahead, taken by addImage
    EXPECT_FALSE(a->isResident());        // its upload is let go, its size stays
    EXPECT_EQ(a->getContentSize(), Size(8, 4));
    settle();
    EXPECT_TRUE(b->isResident());
    RefPtr<Texture2D> c = cache.addImage("c.png");
    EXPECT_TRUE(c->isResident());
    EXPECT_EQ(uploads_, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(cache.waitedLoads(), 0u);

    // Drawn though not wanted: decoded there and then, and counted.
    std::vector<std::string> waited;
    cache.setOnWaited([&waited](const std::string& name) { waited.push_back(name); });
    EXPECT_TRUE(a->loadPixels());
    EXPECT_EQ(cache.waitedLoads(), 1u);
    EXPECT_EQ(waited, std::vector<std::string>{"a.png"});
    cache.setOnWaited(nullptr);
    const auto r = cache.residency();
    EXPECT_EQ(r.fromFiles, 3u);
    EXPECT_EQ(r.resident, 3u);
}

TEST_F(ResidencyTest, WithoutAWindowNothingIsDecodedUntilDrawn) {
    auto& cache = TextureCache::shared();
    cache.setWanted({"a.png", "b.png"});
    EXPECT_FALSE(cache.isSettling() && cache.prefetchedCount() > 0);
    Texture2D* a = cache.addImage("a.png");
    ASSERT_NE(a, nullptr);
    settle();
    EXPECT_FALSE(a->hasPixels());
    EXPECT_EQ(a->getPixelsWide(), 8);
    EXPECT_TRUE(a->loadPixels());  // a shot draws it
    EXPECT_EQ(a->getPixels().size(), 8u * 4u * 4u);
    EXPECT_EQ(cache.waitedLoads(), 0u);  // no window waited
}

// A name goes by the file it resolves to: when the search path changes (another language's folder
// first), the picture from the old file is let go and the new file's comes in.
TEST_F(ResidencyTest, ANameFollowsTheFileItResolvesTo) {
    installWindow();
    std::filesystem::create_directories(path("fr"));
    writePng("fr/a.png", 8, 4, 0xff0000ffu);
    auto& cache = TextureCache::shared();
    cache.setWanted({"a.png"});
    settle();
    RefPtr<Texture2D> a = cache.addImage("a.png");
    ASSERT_TRUE(a && a->isResident());
    FileUtils::shared().setSearchPaths({path("fr"), dir_});
    cache.setWanted({"a.png"});
    EXPECT_FALSE(a->isResident());  // the old file's upload is let go at once
    settle();
    EXPECT_TRUE(a->isResident());
    EXPECT_EQ(uploads_, (std::vector<std::string>{"a.png", "a.png"}));
    EXPECT_EQ(a->getContentSize(), Size(8, 4));
}

// The loading screens are opaque colour over the whole area: what lies behind is not drawn, and a
// picture behind it need not be in memory for the window to draw.
TEST_F(ResidencyTest, WhatAnOpaqueCoverHidesIsNotDrawn) {
    installWindow();
    TextureCache::shared().setWanted({"c.png"});
    Sprite* behind = Sprite::create("a.png");
    LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, 255), 800, 480);
    Sprite* front = Sprite::create("c.png");
    ASSERT_TRUE(behind && cover && front);
    scene()->addChild(behind);
    scene()->addChild(cover);
    scene()->addChild(front);
    settle();
    RecordingRenderSink all, shown;
    Director::shared().drawScene(all);
    Director::shared().drawVisible(shown);
    ASSERT_EQ(all.draws.size(), 3u);
    ASSERT_EQ(shown.draws.size(), 2u);
    EXPECT_EQ(shown.draws[0].texture, nullptr);
    EXPECT_EQ(shown.draws[1].texture, front->getTexture());
    TextureCache::shared().setWanted({"c.png"});  // settling again after a change of screen
    EXPECT_TRUE(Director::shared().readyToDraw());

    // Half-transparent, it hides nothing: the picture behind must come in before the window draws.
    cover->setOpacity(128);
    EXPECT_FALSE(Director::shared().readyToDraw());
    settle();
    EXPECT_TRUE(behind->getTexture()->isResident());
    TextureCache::shared().setWanted({"c.png"});
    EXPECT_FALSE(behind->getTexture()->isResident());
}

}  // namespace
