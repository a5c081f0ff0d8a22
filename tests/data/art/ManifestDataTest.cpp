// Every entry of the manifest exists in the built data folder, at the size the manifest gives, and
// every frame is in its atlas's frame list with that source size.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace arttest;

namespace {

// Checks the manifest against the files on disk, from an entry list that is read once for the
// suite and shared by the tests. Each test picks out the kinds of entry it needs by their kind
// string. Pictures are compared by size, frames are looked up through an Atlas and then counted
// against the plist beside the texture, and particle files are opened for their keys. Minimum
// totals in some tests keep a manifest that has lost its entries from passing.
class ManifestData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { entries_ = new std::vector<Entry>(readManifest()); }
    static void TearDownTestSuite() { delete entries_; }
    // Valid only between suite set-up and tear-down, since it follows the pointer without a check.
    static const std::vector<Entry>& entries() { return *entries_; }
    static std::vector<Entry>* entries_;
};
std::vector<Entry>* ManifestData::entries_ = nullptr;

// The list is kept by hand and compared both ways: an atlas added to the manifest but not here
// fails, and so does one named here that the manifest lacks.
TEST_F(ManifestData, ListsEveryAtlasTheGameLoadsAtStart) {
    const std::set<std::string> loaded = {
        "play/shenghuaRed.png", "frames/gunHuoAll.png",     "frames/shouleiframe_ss.png",
        "frames/pe2_ss.png",    "frames/allHuo.png",        "frames/p3_s.png",
        "frames/p4_s.png",      "frames/p1_s.png",          "frames/tipsHand.png",
        "frames/greenAll.png",  "frames/greenGuangAll.png", "frames/bloodblood.png",
        "frames/dandandao.png", "frames/danloading.png",    "frames/gunframes.png"};
    std::map<std::string, int> framesIn;
    std::set<std::string> atlases;
    for (const Entry& e : entries()) {
        if (e.kind == "atlas") atlases.insert(e.path);
        if (e.kind == "frame") ++framesIn[e.atlas];
    }
    EXPECT_EQ(atlases, loaded);
    for (const std::string& a : loaded) EXPECT_GT(framesIn[a], 0) << a << " holds no frame";
    for (const auto& [a, n] : framesIn) EXPECT_TRUE(atlases.count(a)) << "frames name an undeclared atlas " << a;
}

TEST_F(ManifestData, EveryPictureExistsAtItsSize) {
    int checked = 0;
    for (const Entry& e : entries()) {
        if (e.kind != "picture") continue;
        auto [w, h] = pictureSize(dataPath(e.path));
        EXPECT_EQ(w, e.w) << e.path;
        EXPECT_EQ(h, e.h) << e.path;
        ++checked;
    }
    // Without a floor on the count, a manifest with no picture entries would pass, as the loop
    // would compare nothing.
    EXPECT_GT(checked, 150);
}

TEST_F(ManifestData, EveryFrameIsInItsAtlasWithItsSourceSize) {
    std::map<std::string, std::unique_ptr<Atlas>> atlases;
    std::map<std::string, std::set<std::string>> listed;
    for (const Entry& e : entries()) {
        if (e.kind != "frame") continue;
        auto& a = atlases[e.atlas];
        // Built at the first frame that names this atlas and kept for the later ones.
        if (!a) a = std::make_unique<Atlas>(e.atlas);
        ASSERT_TRUE(a->ok()) << "atlas " << e.atlas << " or its frame list is missing or unreadable";
        // A set, so a frame entered twice counts once when the totals are compared below.
        listed[e.atlas].insert(e.path);
        FramePixels px;
        std::string error;
        EXPECT_TRUE(a->pixels(e.path, px, error)) << e.path << " in " << e.atlas << ": " << error;
        EXPECT_EQ(px.w, e.w) << e.path;
        EXPECT_EQ(px.h, e.h) << e.path;
    }
    // The frame list's metadata names its texture beside it, in format 2.
    for (const auto& [path, names] : listed) {
        // Swaps the four characters of ".png" for the frame list's ending: "frames/p1_s.png" has
        // 15 characters, the first 11 are kept, and the result is "frames/p1_s.plist".
        Plist list = loadPlist(dataPath(path.substr(0, path.size() - 4) + ".plist"));
        ASSERT_TRUE(list);
        plist_t meta = plist_dict_get_item(list.get(), "metadata");
        ASSERT_TRUE(meta) << path;
        EXPECT_EQ(stringAt(meta, "textureFileName"), path.substr(path.find_last_of('/') + 1)) << path;
        uint64_t format = 0;
        plist_get_uint_val(plist_dict_get_item(meta, "format"), &format);
        EXPECT_EQ(format, 2u) << path;
        // The listed names were looked up one by one above, so this catches the other direction:
        // with 20 names listed and 21 in the plist, one has no manifest entry.
        EXPECT_EQ(uint32_t(plist_dict_get_size(plist_dict_get_item(list.get(), "frames"))), names.size())
            << path << " holds frames the manifest does not list";
    }
}

TEST_F(ManifestData, AtlasesUseTrimmedAndTurnedFrames) {
    int trimmed = 0, rotated = 0;
    for (const Entry& e : entries()) {
        if (e.kind != "atlas") continue;
        Plist list = loadPlist(dataPath(e.path.substr(0, e.path.size() - 4) + ".plist"));
        ASSERT_TRUE(list) << e.path;
        plist_t frames = plist_dict_get_item(list.get(), "frames");
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(frames, &it);
        for (;;) {
            char* key = nullptr;
            plist_t d = nullptr;
            plist_dict_next_item(frames, it, &key, &d);
            // libplist ends the walk with a null key. Otherwise the key is a copy that must be
            // freed here, while the value stays owned by the dictionary.
            if (!key) break;
            std::free(key);
            auto rect = numbers(stringAt(d, "frame")), source = numbers(stringAt(d, "sourceSize"));
            auto colour = numbers(stringAt(d, "sourceColorRect"));
            ASSERT_EQ(colour.size(), 4u);
            // The trimmed size must agree in both rectangles. Turned frames get no exception, so
            // the width and height in their "frame" are expected unswapped.
            EXPECT_EQ(colour[2], rect[2]);
            EXPECT_EQ(colour[3], rect[3]);
            if (rect[2] < source[0] || rect[3] < source[1]) ++trimmed;
            uint8_t r = 0;
            plist_get_bool_val(plist_dict_get_item(d, "rotated"), &r);
            rotated += r;
        }
        std::free(it);
    }
    EXPECT_GT(trimmed, 100);
    EXPECT_GT(rotated, 3);
}

TEST_F(ManifestData, ParticleFilesHaveEveryEmitterKeyAndTheirTexture) {
    // clang-format off
    const char* keys[] = {"maxParticles", "angle", "angleVariance", "duration", "blendFuncSource",
                          "blendFuncDestination", "startColorRed", "startColorGreen", "startColorBlue",
                          "startColorAlpha", "startColorVarianceRed", "finishColorRed", "finishColorAlpha",
                          "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
                          "finishParticleSizeVariance", "sourcePositionx", "sourcePositiony",
                          "sourcePositionVariancex", "sourcePositionVariancey", "emitterType", "gravityx", "gravityy",
                          "speed", "speedVariance", "radialAcceleration", "radialAccelVariance",
                          "tangentialAcceleration", "tangentialAccelVariance", "maxRadius", "maxRadiusVariance",
                          "minRadius", "rotatePerSecond", "rotatePerSecondVariance", "particleLifespan",
                          "particleLifespanVariance", "rotationStart", "rotationEnd", "textureFileName"};
    // clang-format on
    for (const Entry& e : entries()) {
        if (e.kind != "particle") continue;
        Plist p = loadPlist(dataPath(e.path));
        ASSERT_TRUE(p) << e.path;
        for (const char* k : keys) EXPECT_TRUE(hasKey(p.get(), k)) << e.path << " lacks " << k;
        // Keeps the slash, so the texture is looked for beside the particle file: "a/b.plist"
        // gives "a/". A path without a slash gives an empty folder, as npos + 1 wraps to 0.
        std::string dir = e.path.substr(0, e.path.find_last_of('/') + 1);
        EXPECT_TRUE(fileExists(dataPath(dir + stringAt(p.get(), "textureFileName")))) << e.path;
    }
}

// Sounds, music, level files and the text file come from the other generators into the same folder.
TEST_F(ManifestData, SoundsMusicAndDataFilesExist) {
    // These kinds are checked for presence only; their size and content are not read.
    for (const Entry& e : entries())
        if (e.kind == "sound" || e.kind == "music" || e.kind == "data") {
            EXPECT_TRUE(fileExists(dataPath(e.path))) << e.kind << " " << e.path;
        }
}

}  // namespace
