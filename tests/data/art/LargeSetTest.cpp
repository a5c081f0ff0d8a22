// The larger picture set the manifest declares: every picture and frame is there at its size times the
// set's scale, and every atlas keeps the standard layout in points (its frame list's numbers are the
// standard ones times the scale), which is what lets the engine swap one set's texture for the other's.
#include <gtest/gtest.h>

#include "ArtTestSupport.h"

using namespace arttest;

namespace {

// One "scale" line of the manifest: the factor, and the folder with its trailing slash.
struct LargeSet {
    int scale = 0;
    std::string folder;
};

// The manifest is read once for the suite and shared through static members. The tests only read
// them, so their order does not matter.
class LargeSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by pointer so that it is filled when the suite starts and released in
        // TearDownTestSuite, after the last test.
        entries_ = new std::vector<Entry>(readManifest());
        for (const Entry& e : *entries_)
            if (e.kind == "scale") sets_.push_back({e.w, e.path});
    }
    static void TearDownTestSuite() { delete entries_; }
    static std::vector<Entry>* entries_;
    static std::vector<LargeSet> sets_;
};
std::vector<Entry>* LargeSetTest::entries_ = nullptr;
std::vector<LargeSet> LargeSetTest::sets_;

// Every number of the frame list's entry `key`.
std::vector<double> entryNumbers(plist_t frames, const std::string& frame, const char* key) {
    // A missing frame or key passes through as null, then "", then an empty vector, so the caller
    // sees it as a difference in count.
    return numbers(stringAt(plist_dict_get_item(frames, frame.c_str()), key));
}

}  // namespace

TEST_F(LargeSetTest, TheManifestDeclaresTheSetTheEngineLoads) {
    // Must be an ASSERT: the lines below index sets_[0], which needs at least one element.
    ASSERT_EQ(sets_.size(), 1u);
    EXPECT_EQ(sets_[0].scale, 2);
    EXPECT_EQ(sets_[0].folder, "hd/");
}

TEST_F(LargeSetTest, EveryPictureIsThereAtItsScaledSize) {
    for (const LargeSet& set : sets_) {
        int checked = 0;
        for (const Entry& e : *entries_) {
            if (e.kind != "picture") continue;
            // A missing or unreadable file gives {0, 0} and so fails the size checks below, with
            // no separate existence test.
            auto [w, h] = pictureSize(dataPath(set.folder + e.path));
            EXPECT_EQ(w, e.w * set.scale) << set.folder << e.path;
            EXPECT_EQ(h, e.h * set.scale) << set.folder << e.path;
            ++checked;
        }
        // Guards against passing on nothing: a manifest that could not be read would leave the
        // loop without a single picture to check.
        EXPECT_GT(checked, 150);
    }
}

TEST_F(LargeSetTest, EveryFrameRebuildsAtItsScaledSize) {
    for (const LargeSet& set : sets_) {
        std::map<std::string, std::unique_ptr<Atlas>> atlases;
        for (const Entry& e : *entries_) {
            if (e.kind != "frame") continue;
            // A new map slot holds null, so each texture is decoded on the first frame that names
            // it and reused for the rest.
            auto& a = atlases[e.atlas];
            if (!a) a = std::make_unique<Atlas>(set.folder + e.atlas);
            ASSERT_TRUE(a->ok()) << set.folder << e.atlas << " or its frame list is missing";
            FramePixels px;
            std::string error;
            // When the rebuild fails px keeps its zero size, so the two size checks fail along
            // with this one.
            EXPECT_TRUE(a->pixels(e.path, px, error)) << e.path << " in " << set.folder << e.atlas << ": " << error;
            EXPECT_EQ(px.w, e.w * set.scale) << e.path;
            EXPECT_EQ(px.h, e.h * set.scale) << e.path;
        }
    }
}

TEST_F(LargeSetTest, AtlasesKeepTheStandardLayoutInPoints) {
    for (const LargeSet& set : sets_)
        for (const Entry& e : *entries_) {
            if (e.kind != "atlas") continue;
            SCOPED_TRACE(set.folder + e.path);
            const std::string list = e.path.substr(0, e.path.size() - 4) + ".plist";
            Plist standard = loadPlist(dataPath(list)), large = loadPlist(dataPath(set.folder + list));
            ASSERT_TRUE(standard && large);
            auto [w, h] = pictureSize(dataPath(e.path));
            auto [lw, lh] = pictureSize(dataPath(set.folder + e.path));
            EXPECT_EQ(lw, w * set.scale);
            EXPECT_EQ(lh, h * set.scale);
            plist_t sf = plist_dict_get_item(standard.get(), "frames"), lf = plist_dict_get_item(large.get(), "frames");
            // Equal counts, plus every standard name being found in the large list below, mean
            // that both lists hold exactly the same frames.
            ASSERT_EQ(plist_dict_get_size(sf), plist_dict_get_size(lf));
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(sf, &it);
            for (;;) {
                char* key = nullptr;
                plist_t d = nullptr;
                plist_dict_next_item(sf, it, &key, &d);
                // The iterator signals its end with a null key. Each key is an allocated copy that
                // must be freed, while d stays owned by the list.
                if (!key) break;
                const std::string frame = key;
                std::free(key);
                ASSERT_TRUE(plist_dict_get_item(lf, frame.c_str())) << frame << " is missing";
                for (const char* k : {"frame", "offset", "sourceColorRect", "sourceSize"}) {
                    std::vector<double> a = entryNumbers(sf, frame, k), b = entryNumbers(lf, frame, k);
                    ASSERT_EQ(a.size(), b.size()) << frame << " " << k;
                    // Exact comparison, with no tolerance: an offset of 1.5 at scale 2 must read
                    // as 3. Positions scale as well as sizes, so the packing itself has to match.
                    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(b[i], a[i] * set.scale) << frame << " " << k;
                }
                // The turn is a flag and does not scale, so it is compared as it stands.
                uint8_t r1 = 0, r2 = 0;
                plist_get_bool_val(plist_dict_get_item(d, "rotated"), &r1);
                plist_get_bool_val(plist_dict_get_item(plist_dict_get_item(lf, frame.c_str()), "rotated"), &r2);
                EXPECT_EQ(r1, r2) << frame;
            }
            std::free(it);
        }
}
