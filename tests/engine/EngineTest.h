#pragma once
// The fixture every engine test uses: a fresh engine, the log captured, a private temporary folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RecordingRenderSink.h"
#include "engine/engine.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps the director n times (1/60 s each).
    void steps(int n);
    // A running scene, made on first use.
    engine::Scene* scene();
    // A fresh node added to the running scene.
    engine::Node* runningNode();

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::string& name) const;
    bool fileExists(const std::string& name) const;
    // A w x h PNG of one colour, written with SDL_image.
    void writePng(const std::string& name, int w, int h, uint32_t rgba = 0xffffffff) const;
    // Log lines seen since the test began.
    const std::vector<std::string>& logLines() const { return log_; }
    size_t logCount(const std::string& containing) const;

    std::string dir_;
    std::vector<std::string> log_;
};

}  // namespace enginetest
