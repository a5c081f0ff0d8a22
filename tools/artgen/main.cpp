// artgen --manifest data/manifest.txt --out build/data [--only REGEX] [--jobs N] [--no-sheets]
//        [--icons DIR --icon-name NAME]
//
// Draws every picture and frame of the manifest, packs the frames into their atlases, writes the
// particle files, the contact sheet and the battlefield previews. Each "scale" line of the manifest
// adds a larger set: every picture and atlas drawn again that many times larger (vectors, so a scale
// and not an upscale) into its folder. Sounds, music and data entries are made by other tools and
// skipped here. Each "language" line adds the pictures and atlases with words again, drawn with that
// language's words (--words DIR holds CODE.tsv for each, zh.tsv the standard set's) under its folder, in
// every set ("lang/en/...", "lang/en/hd/..."); a language's atlas keeps the standard layout, and its
// frames must stay inside the standard frames' boxes. DIR/keys.tsv, the keys and pad buttons the help
// page names, is read into every language's words.
// --icons writes the program's icon at the usual sizes as DIR/hicolor/NxN/apps/NAME.png.
#include "artgen.h"

#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <algorithm>
#include <regex>
#include <set>
#include <thread>

namespace artgen {
namespace {

// A picture set: the standard one (scale 1, folder "") or a larger one from a "scale" line.
struct PictureSet {
    int scale;
    std::string folder;
};

// Draws `e` into `s`, a surface `scale` times the entry's size (the art always works in points), with
// the words of `words`; says whether the picture has words.
bool drawOne(const Entry& e, cairo_surface_t* s, int scale, const Words* words, const Words* fallback) {
    WordScope scope(words, fallback);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    const std::string& n = e.path;
    bool done = drawBattlefield(n, cr, e.w, e.h) || drawHud(n, cr, e.w, e.h) || drawUi(n, cr, e.w, e.h) ||
                drawSoldier(n, cr, e.w, e.h) || drawCreature(n, cr, e.w, e.h) || drawGun(n, cr, e.w, e.h) ||
                drawEffect(n, cr, e.w, e.h);
    if (!done && scale == 1) {
        std::fprintf(stderr, "artgen: note: no art for %s yet; drew a labelled placeholder\n", n.c_str());
        drawPlaceholder(n, cr, e.w, e.h);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return scope.used();
}

void parallelFor(size_t n, int jobs, const std::function<void(size_t)>& fn) {
    std::atomic<size_t> nextIndex{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < jobs; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = nextIndex++) < n;) fn(i);
        });
    for (auto& th : pool) th.join();
}

// A picture's file under `folder` (ending in '/'), as JPEG or PNG by its name.
bool writePicture(const Entry& e, cairo_surface_t* s, const std::string& folder, std::mutex& jpegLock) {
    std::string file = folder + e.path;
    bool good = makeDirsFor(file);
    if (good && e.path.size() > 4 && e.path.compare(e.path.size() - 4, 4, ".jpg") == 0) {
        std::lock_guard<std::mutex> lock(jpegLock);
        good = writeJpeg(s, file, 90);
    } else if (good) {
        good = writePng(s, file);
    }
    if (!good) std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
    return good;
}

struct Language {
    std::string code;
    std::string folder;  // ends in '/'
    Words words;
};

// The pictures and frames with words again in `lang`, every set under the language's folder, and the
// atlases holding such frames with the standard layout (the standard sets' frames give it). The
// language's list of its pictures and atlases is written as FOLDER/pictures.txt.
bool writeLanguage(const Language& lang, const std::string& out, const std::vector<const Entry*>& drawn,
                   const std::vector<char>& worded, const std::vector<PictureSet>& sets,
                   const std::vector<std::vector<Surface>>& base, const Words* fallback,
                   const std::vector<std::string>& atlasNames, int jobs) {
    std::vector<size_t> mine;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (worded[i]) mine.push_back(i);
    std::vector<std::vector<Surface>> surfaces(sets.size());
    for (size_t k = 0; k < sets.size(); ++k)
        for (size_t i : mine) surfaces[k].push_back(newSurface(drawn[i]->w * sets[k].scale, drawn[i]->h * sets[k].scale));
    const size_t m = mine.size();
    parallelFor(m * sets.size(), jobs, [&](size_t j) {
        size_t k = sets.size() - 1 - j / m, i = j % m;
        drawOne(*drawn[mine[i]], surfaces[k][i].get(), sets[k].scale, &lang.words, fallback);
    });
    std::atomic<bool> ok{true};
    static std::mutex jpegLock;
    std::vector<std::string> listed;
    parallelFor(m * sets.size(), jobs, [&](size_t j) {
        size_t k = j / m, i = j % m;
        const Entry& e = *drawn[mine[i]];
        if (e.kind != "picture") return;
        if (!writePicture(e, surfaces[k][i].get(), out + "/" + lang.folder + sets[k].folder, jpegLock)) ok = false;
    });
    for (size_t i : mine)
        if (drawn[i]->kind == "picture") listed.push_back(drawn[i]->path);
    for (const std::string& a : atlasNames) {
        std::vector<std::vector<FrameImage>> own(sets.size()), standard(sets.size());
        bool any = false;
        for (size_t i = 0, at = 0; i < drawn.size(); ++i) {
            const bool mineToo = at < m && mine[at] == i;
            if (drawn[i]->kind == "frame" && drawn[i]->atlas == a) {
                for (size_t k = 0; k < sets.size(); ++k) {
                    standard[k].push_back({drawn[i]->path, base[k][i].get()});
                    own[k].push_back({drawn[i]->path, mineToo ? surfaces[k][at].get() : base[k][i].get()});
                }
                any = any || mineToo;
            }
            if (mineToo) ++at;
        }
        if (!any) continue;
        std::vector<AtlasSet> layout, written;
        for (size_t k = 0; k < sets.size(); ++k) {
            layout.push_back({sets[k].scale, sets[k].folder, &standard[k]});
            written.push_back({sets[k].scale, lang.folder + sets[k].folder, &own[k]});
        }
        if (!writeAtlasLike(out, a, written, layout, a == "frames/p3_s.png" || a == "frames/allHuo.png")) ok = false;
        listed.push_back(a);
    }
    std::sort(listed.begin(), listed.end());
    const std::string index = out + "/" + lang.folder + "pictures.txt";
    if (FILE* f = makeDirsFor(index) ? std::fopen(index.c_str(), "w") : nullptr) {
        std::fprintf(f, "# The pictures and atlases with words drawn in this language (%s), one a line.\n", lang.code.c_str());
        for (const std::string& p : listed) std::fprintf(f, "%s\n", p.c_str());
        ok = std::fclose(f) == 0 && ok;
    } else {
        std::fprintf(stderr, "artgen: cannot write %s\n", index.c_str());
        ok = false;
    }
    return ok;
}

int usage() {
    std::fprintf(stderr,
                 "usage: artgen --manifest FILE --out DIR [--only REGEX] [--jobs N] [--no-sheets] [--review DIR]\n"
                 "              [--icons DIR --icon-name NAME]\n"
                 "  --only REGEX   make only the pictures, atlases and particle files whose path matches\n");
    return 2;
}

// The icon at the sizes desktops look for, in the freedesktop icon theme's layout.
bool writeIcons(const std::string& dir, const std::string& name) {
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        Surface s = newSurface(size, size);
        cairo_t* cr = cairo_create(s.get());
        drawIcon(cr, size);
        cairo_destroy(cr);
        cairo_surface_flush(s.get());
        std::string file =
            dir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + name + ".png";
        if (!writePng(s.get(), file)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace
}  // namespace artgen

int main(int argc, char** argv) {
    using namespace artgen;
    std::string manifest, out, only, review, icons, iconName, wordsDir = ARTGEN_WORDS_DIR;
    int jobs = 8;
    bool sheets = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--manifest")
            manifest = value();
        else if (a == "--out")
            out = value();
        else if (a == "--only")
            only = value();
        else if (a == "--jobs")
            jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--no-sheets")
            sheets = false;
        else if (a == "--review")
            review = value();
        else if (a == "--icons")
            icons = value();
        else if (a == "--icon-name")
            iconName = value();
        else if (a == "--words")
            wordsDir = value();
        else
            return usage();
    }
    if (manifest.empty() || out.empty() || icons.empty() != iconName.empty()) return usage();
    if (!checkFont()) return 1;

    std::vector<Entry> entries;
    if (!readManifest(manifest, entries)) return 1;
    std::regex onlyRx(only.empty() ? ".*" : only);
    auto wanted = [&](const std::string& path) { return std::regex_search(path, onlyRx); };

    std::vector<PictureSet> sets = {{1, ""}};
    for (const Entry& e : entries)
        if (e.kind == "scale") sets.push_back({e.w, e.path});
    // Every language's words, and the one table of the keys and pad buttons the help page names.
    Words baseWords;
    if (!readWords(wordsDir + "/zh.tsv", baseWords) || !readWords(wordsDir + "/keys.tsv", baseWords)) return 1;
    std::vector<Language> languages;
    for (const Entry& e : entries)
        if (e.kind == "language") {
            languages.push_back({e.atlas, e.path, {}});
            Words& words = languages.back().words;
            if (!readWords(wordsDir + "/" + e.atlas + ".tsv", words) || !readWords(wordsDir + "/keys.tsv", words))
                return 1;
        }

    // Every picture and frame gets its own surface in every set, drawn in parallel.
    std::vector<const Entry*> drawn;
    std::set<std::string> atlasesWanted;
    for (const Entry& e : entries) {
        if (e.kind == "picture" && wanted(e.path)) drawn.push_back(&e);
        if (e.kind == "frame" && wanted(e.atlas)) {
            drawn.push_back(&e);
            atlasesWanted.insert(e.atlas);
        }
    }
    bool needAllPictures = sheets && only.empty();
    const size_t n = drawn.size();
    std::vector<std::vector<Surface>> surfaces(sets.size());
    for (size_t k = 0; k < sets.size(); ++k)
        for (size_t i = 0; i < n; ++i)
            surfaces[k].push_back(newSurface(drawn[i]->w * sets[k].scale, drawn[i]->h * sets[k].scale));
    std::vector<char> worded(n, 0);  // whether the picture or frame shows words
    // The larger sets first: they take longest, so the threads finish together.
    parallelFor(n * sets.size(), jobs, [&](size_t j) {
        size_t k = sets.size() - 1 - j / n, i = j % n;
        if (drawOne(*drawn[i], surfaces[k][i].get(), sets[k].scale, &baseWords, nullptr) && k == 0) worded[i] = 1;
    });

    if (IMG_Init(IMG_INIT_JPG) == 0) std::fprintf(stderr, "artgen: note: %s\n", IMG_GetError());
    std::atomic<bool> ok{true};
    static std::mutex jpegLock;
    parallelFor(n * sets.size(), jobs, [&](size_t j) {
        size_t k = j / n, i = j % n;
        if (drawn[i]->kind != "picture") return;
        if (!writePicture(*drawn[i], surfaces[k][i].get(), out + "/" + sets[k].folder, jpegLock)) ok = false;
    });

    // Frames by atlas, one list per set in the same order.
    std::map<std::string, std::vector<std::vector<FrameImage>>> byAtlas;
    std::vector<FrameImage> allFrames;
    std::map<std::string, cairo_surface_t*> pictures;
    for (size_t i = 0; i < n; ++i) {
        if (drawn[i]->kind == "frame") {
            auto& lists = byAtlas[drawn[i]->atlas];
            lists.resize(sets.size());
            for (size_t k = 0; k < sets.size(); ++k) lists[k].push_back({drawn[i]->path, surfaces[k][i].get()});
            allFrames.push_back({drawn[i]->path, surfaces[0][i].get()});
        } else {
            pictures[drawn[i]->path] = surfaces[0][i].get();
        }
    }
    std::vector<std::string> atlasNames(atlasesWanted.begin(), atlasesWanted.end());
    parallelFor(atlasNames.size(), jobs, [&](size_t i) {
        const std::string& a = atlasNames[i];
        // Two atlases store tall frames turned, so that the loader's rotation path is exercised.
        bool rotate = a == "frames/p3_s.png" || a == "frames/allHuo.png";
        std::vector<AtlasSet> atlasSets;
        for (size_t k = 0; k < sets.size(); ++k) atlasSets.push_back({sets[k].scale, sets[k].folder, &byAtlas[a][k]});
        if (!writeAtlas(out, a, atlasSets, rotate)) ok = false;
    });
    for (const Entry& e : entries)
        if (e.kind == "particle" && wanted(e.path) && !writeParticle(out, e.path)) ok = false;

    for (const Language& lang : languages)
        if (!writeLanguage(lang, out, drawn, worded, sets, surfaces, &baseWords, atlasNames, jobs)) ok = false;

    if (needAllPictures) {
        if (!writeContactSheet(out + "/contact-sheet.png", allFrames)) ok = false;
        std::map<std::string, cairo_surface_t*> all = pictures;
        for (const FrameImage& f : allFrames) all[f.name] = f.surface;
        if (!writePreviews(out, all)) ok = false;
    }
    // Review pages: one contact sheet per atlas, for a person looking at the art.
    if (!review.empty())
        for (const auto& [a, lists] : byAtlas) {
            std::string base = a.substr(a.find_last_of('/') + 1);
            writeContactSheet(review + "/" + base, lists[0]);
        }
    if (!review.empty()) {
        std::map<std::string, std::vector<FrameImage>> byFolder;
        for (const auto& [name, s] : pictures) {
            std::string folder = name.find('/') == std::string::npos ? "root" : name.substr(0, name.find('/'));
            byFolder[folder].push_back({name, s});
        }
        for (const auto& [folder, list] : byFolder) writeContactSheet(review + "/pictures-" + folder + ".png", list);
    }
    if (!icons.empty() && !writeIcons(icons, iconName)) ok = false;
    IMG_Quit();
    if (!ok) return 1;
    return 0;
}
