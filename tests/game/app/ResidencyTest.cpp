// The pictures in memory follow the screens: with a window, the current screen's and those one step
// from it are decoded ahead and handed over without a frame waiting; the battle holds its battlefield,
// not the menus, and the menus' come back when it is left.

#include <chrono>
#include <thread>

#include "ShellFixture.h"
#include "screens/BaseUILayer.h"
#include "screens/StartLayer.h"

namespace {

class ResidencyTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A window that uploads what it is handed, as the runner's does.
        engine::TextureCache::shared().setOnAdded([](engine::Texture2D* t) {
            if (!t->loadPixels()) return;
            static int marker;
            t->setBackendData(&marker, [](void*) {});
            t->releasePixels();
        });
    }
    void TearDown() override {
        engine::TextureCache::shared().setOnAdded(nullptr);
        ShellFixture::TearDown();
    }
    // Steps until the loading pool has handed everything over (it decodes in the background).
    void settle() {
        for (int i = 0; i < 600 && engine::TextureCache::shared().isSettling(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool resident(const char* name) const {
        engine::Texture2D* t = engine::TextureCache::shared().textureForKey(name);
        return t && t->isResident();
    }
};

TEST_F(ResidencyTest, TheMenusAndTheBattleHoldTheirOwnPictures) {
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    settle();
    const unsigned waitedAtStart = engine::TextureCache::shared().waitedLoads();
    // The start screen, and the weapons, achievements, help and map screens one step away.
    for (const char* name : {"background/main.jpg", "ui/begin_01.png", "background/my_weapons.jpg",
                             "background/achievement.jpg", "background/help.jpg", "background/map.jpg"})
        EXPECT_TRUE(resident(name)) << name;
    // A first run's start button goes straight into level 1: its loading screen's picture is ready.
    EXPECT_TRUE(resident("play/bg.jpg"));
    for (const char* name : {"frames/p1_s.png", "frames/gunframes.png", "play/bg2.jpg", "task/task_01.jpg"})
        EXPECT_FALSE(resident(name)) << name;

    // Into level 1: the battle's pictures come in under its loading screen, the menus' go.
    root->onEvent(root->getScreenIfCreated(BaseUILayer::kStartTag), BaseUILayer::kStartTag, StartLayer::kStart,
                  nullptr);
    ASSERT_EQ(root->getCurrentScreen(), nullptr);
    settle();
    for (const char* name : {"play/bg.jpg", "play/tuceng1.png", "frames/gunframes.png", "frames/p1_s.png"})
        EXPECT_TRUE(resident(name)) << name;
    for (const char* name : {"background/main.jpg", "background/my_weapons.jpg", "play/bg2.jpg",
                             "play/tuceng2_1.png", "frames/greenAll.png"})
        EXPECT_FALSE(resident(name)) << name;

    // Back to the menus: theirs come back, the battle's go.
    root->goTaskLayer(1);
    settle();
    EXPECT_TRUE(resident("background/map.jpg"));
    EXPECT_TRUE(resident("task/task_01.jpg"));
    EXPECT_FALSE(resident("frames/p1_s.png"));
    // Nothing was decoded on a frame that drew it (the runner draws nothing here, and no screen
    // added a picture it had not been given ahead).
    EXPECT_EQ(engine::TextureCache::shared().waitedLoads(), waitedAtStart);
}

// Level 1 forces the AWM and a first run has no grenade: the battle decodes the AWM's two sounds
// ahead, not the other guns', and leaves the throwing hand out until a press of the grenade button
// restocks (the next press throws).
TEST_F(ResidencyTest, TheBattleHoldsItsOwnGunsSoundsAndTheThrowingHandOnlyWithGrenadesInStock) {
    store("weapon_4_remain", 0);
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    settle();
    audio->prefetched.clear();
    root->onEvent(root->getScreenIfCreated(BaseUILayer::kStartTag), BaseUILayer::kStartTag, StartLayer::kStart,
                  nullptr);
    PlayLayer* battle = root->getBattleLayer();
    ASSERT_NE(battle, nullptr);
    for (int i = 0; i < 700 && battle->isLoadingVisible(); ++i) step();
    ASSERT_FALSE(battle->isLoadingVisible());
    settle();
    auto asked = [this](const std::string& sound) {
        for (const std::string& path : audio->prefetched)
            if (path.size() >= sound.size() && path.compare(path.size() - sound.size(), sound.size(), sound) == 0)
                return true;
        return false;
    };
    for (const char* sound : {"/jujiqiang.mp3", "/jujiqianghuandan.mp3", "/direnShoot_1.mp3", "/siwang1.mp3"})
        EXPECT_TRUE(asked(sound)) << sound;
    for (const char* sound : {"/zuolun.mp3", "/ak.mp3", "/akhuandan.mp3", "/jiatelinhuandan.mp3"})
        EXPECT_FALSE(asked(sound)) << sound;
    EXPECT_TRUE(resident("frames/p1_s.png"));
    EXPECT_FALSE(resident("frames/shouleiframe_ss.png"));

    if (battle->isTalkShown()) battle->hideTalk();  // the level's opening talk
    battle->button_Shoulei_callBack(nullptr);       // the empty stock is restocked
    ASSERT_GT(battle->getShouleiNum(), 0);
    settle();
    EXPECT_TRUE(resident("frames/shouleiframe_ss.png"));
}

}  // namespace
