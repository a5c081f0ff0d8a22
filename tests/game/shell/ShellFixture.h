#pragma once
// Drives the real game in-process: a fresh director, a temporary save folder, the build's data folder,
// a recording audio backend and a trace sink that keeps every event. Time passes only by step().

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BaseUILayer.h"
#include "GameLayer.h"
#include "MyApp.h"
#include "battle/PlayLayer.h"
#include "engine/engine.h"

#ifndef CROSSHAIR_DATA_DIR
#define CROSSHAIR_DATA_DIR ""
#endif

struct TraceEvent {
    std::string name;
    engine::ValueMap fields;
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().resetForTesting();
        char pattern[] = "/tmp/shell_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        saveDir = made;
        engine::UserDefault::shared().setStorageDirectory(saveDir);
        engine::FileUtils::shared().setSearchPaths({CROSSHAIR_DATA_DIR});
        audio = std::make_shared<engine::RecordingAudioBackend>();
        engine::AudioEngine::shared().setBackend(audio);
        engine::trace::setSink([this](const std::string& name, const engine::ValueMap& fields) {
            events.push_back({name, fields});
        });
        auto& director = engine::Director::shared();
        director.setOpenGLView(&engine::View::shared());
        engine::View::shared().setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
        MyApp::sharedInstance()->setMusicEnabled(true);
        MyApp::sharedInstance()->setSoundEnabled(true);
    }

    void TearDown() override {
        engine::trace::setSink(nullptr);
        engine::trace::setStateProvider(nullptr);
        engine::Director::shared().resetForTesting();
        engine::AudioEngine::shared().setBackend(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }

    // Runs the root layer's scene and steps until the game is built (0.1 s after start).
    GameLayer* launch() {
        engine::Director::shared().runWithScene(GameLayer::scene());
        for (int i = 0; i < 30 && !GameLayer::isGameBuilt(); ++i) step();
        return GameLayer::existingGameLayer();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::shared().stepFrame();
    }

    // A touch that begins and ends at `p`, delivered over two steps.
    void tap(engine::Vec2 p, int id = 1) {
        auto& d = engine::Director::shared();
        d.queueTouch(engine::Director::TouchPhase::Began, id, p);
        step();
        d.queueTouch(engine::Director::TouchPhase::Ended, id, p);
        step();
    }

    void back() {
        engine::Director::shared().queueBackKey();
        step();
    }

    // The codes of every "record" event, in order.
    std::vector<int> records() const {
        std::vector<int> codes;
        for (const auto& e : events)
            if (e.name == "record") codes.push_back(e.fields.at("code").asInt());
        return codes;
    }

    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }

    std::vector<std::string> screens() const {
        std::vector<std::string> names;
        for (const auto& e : events)
            if (e.name == "screen") names.push_back(e.fields.at("name").asString());
        return names;
    }

    // Stores a value as a previous run would have.
    void store(const std::string& key, bool v) { engine::UserDefault::shared().setBoolForKey(key, v); }
    void store(const std::string& key, int v) { engine::UserDefault::shared().setIntegerForKey(key, v); }

    std::string saveDir;
    std::shared_ptr<engine::RecordingAudioBackend> audio;
    std::vector<TraceEvent> events;
};
