/*
 * Turns strings into text textures with SDL_ttf, choosing fonts through fontconfig. A style's font
 * name resolves to a Family, faceFor() picks a face that has the characters of the text, and
 * font() opens that face at a size; the results are cached, failures included, until the
 * rasterizer is destroyed. measure(), layoutLines() and renderAt() go through fontFor() first, so
 * the three agree on the font. Layout is done at design size, and only the final drawing in
 * renderAt() uses a scaled font.
 */
#include "engine_sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/WorkerPool.h"
#include "engine_sdl/LineBreak.h"
#include "Utf8.h"

namespace engine::sdl {

namespace {

// Used twice: as the primary face when a named font cannot be had, and as the preferred family
// when a text needs characters its own font lacks.
constexpr const char* kFallbackFamily = "WenQuanYi Micro Hei";

// The size check comes first so that the pointer never steps before the start of a string shorter
// than the suffix.
bool endsWithNoCase(const std::string& s, const char* suffix) {
    const size_t n = strlen(suffix);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

bool isFontFile(const std::string& name) {
    return endsWithNoCase(name, ".ttf") || endsWithNoCase(name, ".ttc") || endsWithNoCase(name, ".otf");
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Splits at '\n' and drops one '\r' before it, keeping empty lines: "a\r\n\nb" gives "a", "" and
// "b". Empty text gives one empty line, so the result is never empty and callers can compute
// size() - 1.
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// The first face fontconfig matches for `pattern` (which this function destroys).
FontFace matchPattern(FcPattern* pattern, std::vector<std::string>* families) {
    FontFace face;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFontMatch returns the closest font it has, not necessarily the family asked for, so a
    // caller that cares must compare the names it gets in `families`.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return face;
    // The strings read below belong to `match`, so they are copied into std::string before it is
    // destroyed.
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        face.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    if (families) {
        FcChar8* fam = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
            families->push_back(reinterpret_cast<const char*>(fam));
    }
    FcPatternDestroy(match);
    return face;
}

FontFace matchFamily(const std::string& family, std::vector<std::string>* families) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    return matchPattern(p, families);
}

}  // namespace

// Malformed bytes come out as U+FFFD, one for each. utf8Length moves on by at least one byte, so
// the loop ends, and the byte count is an upper bound for the number of characters reserved.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        i += utf8Length(text, i, &c);
        out.push_back(c);
    }
    return out;
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct SdlTextRasterizer::Family {
    FontFace primary;
    std::map<std::string, FontFace> forText;  // faces found for texts the primary lacks
};

// A failed TTF_Init is only logged: fonts then fail to open, measure() falls back to an estimate
// and rendering returns nullptr.
SdlTextRasterizer::SdlTextRasterizer(bool warmUp) {
    if (TTF_Init() != 0) log("text: SDL_ttf did not start: %s", TTF_GetError());
    // Reading the font configuration takes a while; it goes on behind the first frames (fontconfig
    // is safe across threads, and a lookup that comes first simply loads it itself).
    if (warmUp) WorkerPool::shared().submit([] { FcInit(); });
}

// Fonts must be closed before TTF_Quit. Both caches may hold null for a face that could not be
// opened or read, hence the checks.
SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    for (auto& [face, cs] : charsets_)
        if (cs) FcCharSetDestroy(static_cast<FcCharSet*>(cs));
    TTF_Quit();
}

// Resolves a font name once and remembers it. The Family sits behind a unique_ptr, so the returned
// reference stays valid when more names are added.
SdlTextRasterizer::Family& SdlTextRasterizer::family(const std::string& name) {
    auto it = families_.find(name);
    if (it != families_.end()) return *it->second;
    auto fam = std::make_unique<Family>();
    if (isFontFile(name)) {
        const std::string full = FileUtils::shared().fullPathForFilename(name);
        if (!full.empty())
            fam->primary = FontFace{full, 0};
        else
            log("text: font file %s not found; using %s", name.c_str(), kFallbackFamily);
    } else {
        std::vector<std::string> got;
        FontFace face = matchFamily(name, &got);
        // Fontconfig substitutes another font for an unknown family, so the match counts only if
        // one of its family names equals the requested one, ignoring case. Otherwise `primary`
        // stays empty and the fallback below takes its place.
        const bool installed = std::any_of(
            got.begin(), got.end(), [&](const std::string& f) { return strcasecmp(f.c_str(), name.c_str()) == 0; });
        if (installed) fam->primary = face;
    }
    if (fam->primary.file.empty()) fam->primary = matchFamily(kFallbackFamily, nullptr);
    return *families_.emplace(name, std::move(fam)).first->second;
}

// True if the face has a glyph for each character that needs one; control characters, spaces and
// U+FFFD are passed over. The character set is read from the font file once per face, and a face
// whose set cannot be read is cached as null and covers nothing.
bool SdlTextRasterizer::covers(const FontFace& face, const std::vector<char32_t>& chars) {
    auto it = charsets_.find(face);
    if (it == charsets_.end()) {
        FcCharSet* cs = nullptr;
        int count = 0;
        if (FcPattern* p =
                FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.file.c_str()), face.index, nullptr, &count)) {
            FcCharSet* got = nullptr;
            // The set belongs to the pattern destroyed just below, so the cache takes its own
            // reference, which the destructor gives back.
            if (FcPatternGetCharSet(p, FC_CHARSET, 0, &got) == FcResultMatch) cs = FcCharSetCopy(got);
            FcPatternDestroy(p);
        }
        it = charsets_.emplace(face, cs).first;
    }
    auto* cs = static_cast<FcCharSet*>(it->second);
    if (!cs) return false;
    for (char32_t c : chars)
        if (c >= 0x20 && !isSpace(c) && c != 0xFFFD && !FcCharSetHasChar(cs, c)) return false;
    return true;
}

// Returns the family's primary face if it covers the whole text, else one face found for exactly
// this text. A text is never split between fonts.
FontFace SdlTextRasterizer::faceFor(const std::string& familyName, const std::string& text) {
    Family& fam = family(familyName);
    const std::vector<char32_t> chars = decodeUtf8(text);
    if (covers(fam.primary, chars)) return fam.primary;
    auto& cache = fam.forText;
    if (auto it = cache.find(text); it != cache.end()) return it->second;
    // Ask for a font that has every character, preferring the Chinese fallback.
    FcCharSet* need = FcCharSetCreate();
    for (char32_t c : chars)
        if (c >= 0x20 && !isSpace(c) && c != 0xFFFD) FcCharSetAddChar(need, c);
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFallbackFamily));
    FcPatternAddCharSet(p, FC_CHARSET, need);
    // The pattern keeps its own reference to the set, so ours can go now; matchPattern destroys
    // the pattern itself.
    FcCharSetDestroy(need);
    FontFace face = matchPattern(p, nullptr);
    if (face.file.empty()) face = fam.primary;
    if (!covers(face, chars))
        log("text: no installed font covers all of \"%s\"; some characters will be missing", text.c_str());
    // Cached even when coverage is incomplete, so the search and its log message happen once per
    // family and text.
    cache.emplace(text, face);
    return face;
}

// The rasterizer owns the returned font and callers must not close it. A failed open is stored as
// null, so it is neither retried nor logged again.
TTF_Font* SdlTextRasterizer::font(const FontFace& face, int size) {
    auto key = std::make_pair(face, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = face.file.empty() ? nullptr : TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (!f) log("text: cannot open font %s at %d points: %s", face.file.c_str(), size, TTF_GetError());
    fonts_.emplace(key, f);
    return f;
}

TTF_Font* SdlTextRasterizer::fontFor(const std::string& text, const TextStyle& style) {
    // SDL_ttf takes whole sizes: 17.6 becomes 18, and anything that rounds below 1 becomes 1.
    const int size = std::max(1, int(std::lround(style.fontSize)));
    return font(faceFor(style.fontName, text), size);
}

int SdlTextRasterizer::lineWidth(TTF_Font* f, const std::string& line) {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Measures without wrapping: the widest line, by the height of all lines.
Size SdlTextRasterizer::measure(const std::string& text, const TextStyle& style) {
    const std::vector<std::string> lines = splitParagraphs(text);
    TTF_Font* f = fontFor(text, style);
    if (!f) {
        size_t longest = 0;
        for (auto& l : lines) longest = std::max(longest, decodeUtf8(l).size());
        // Without a font the size is estimated at 0.6 of the font size per character: at size 12,
        // "abcd\nef" gives ceil(28.8) = 29 by 24.
        return Size(std::ceil(0.6f * style.fontSize * float(longest)), style.fontSize * float(lines.size()));
    }
    int w = 0;
    for (auto& l : lines) w = std::max(w, lineWidth(f, l));
    // The last line counts with its full height, the others with the line skip: 3 lines with skip
    // 25 and height 24 make 2 * 25 + 24 = 74.
    const int h = int(lines.size() - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f);
    return Size(float(w), float(h));
}

// Wraps each paragraph to the box width. Without a box width or a font, the paragraphs come back
// unwrapped.
std::vector<std::string> SdlTextRasterizer::layoutLines(const std::string& text, const TextStyle& style) {
    std::vector<std::string> paragraphs = splitParagraphs(text);
    const int boxW = int(std::floor(style.dimensions.width));
    TTF_Font* f = fontFor(text, style);
    if (boxW <= 0 || !f) return paragraphs;
    // The lines a box of that height holds, shared by the paragraphs in turn.
    int room = 0;
    if (style.dimensions.height > 0)
        room = std::max(1, 1 + (int(std::floor(style.dimensions.height)) - TTF_FontHeight(f)) / TTF_FontLineSkip(f));
    const LineWidth width = [&](const std::string& line) { return lineWidth(f, line); };
    std::vector<std::string> out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        // Keeps one line back for each paragraph still to come. With height 100, font height 24
        // and skip 25, room is 1 + 76 / 25 = 4, so the first of two paragraphs may take 3. The
        // minimum of 1 means that many paragraphs can still overflow the box; 0 stands for a style
        // without a height.
        const int left = room > 0 ? std::max(1, room - int(out.size()) - int(paragraphs.size() - 1 - i)) : 0;
        for (std::string& line : breakParagraph(paragraphs[i], boxW, left, width)) out.push_back(std::move(line));
    }
    return out;
}

Texture2D* SdlTextRasterizer::render(const std::string& text, const TextStyle& style) {
    return renderAt(text, style, 1.0f);
}

// A scale that is zero, negative or NaN counts as 1.
Texture2D* SdlTextRasterizer::renderScaled(const std::string& text, const TextStyle& style, float scale) {
    return renderAt(text, style, scale > 0 ? scale : 1.0f);
}

// Draws the laid-out lines into an RGBA buffer and makes a texture from it. Returns nullptr for
// empty text, a missing font or an empty box.
Texture2D* SdlTextRasterizer::renderAt(const std::string& text, const TextStyle& style, float scale) {
    if (text.empty()) return nullptr;
    TTF_Font* f = fontFor(text, style);
    if (!f) return nullptr;
    // The layout is the design-size one whatever the scale: the same lines in the same box.
    const std::vector<std::string> lines = layoutLines(text, style);
    int textW = 0;
    for (auto& l : lines) textW = std::max(textW, lineWidth(f, l));
    const int skip = TTF_FontLineSkip(f);
    const int textH = int(lines.size() - 1) * skip + TTF_FontHeight(f);
    const int boxW = style.dimensions.width > 0 ? int(std::ceil(style.dimensions.width)) : textW;
    const int boxH = style.dimensions.height > 0 ? int(std::ceil(style.dimensions.height)) : textH;
    if (boxW <= 0 || boxH <= 0) return nullptr;

    // Drawn with the font at `scale` times the size, in a box `scale` times as large.
    TTF_Font* pf = f;
    if (scale != 1.0f) {
        // The size is rounded before scaling, as in fontFor(), so the larger font matches the one
        // used for layout: 20 at scale 1.5 opens at 30.
        const int size = std::max(1, int(std::lround(std::max(1L, std::lround(style.fontSize)) * scale)));
        if (TTF_Font* big = font(faceFor(style.fontName, text), size))
            pf = big;
        else
            scale = 1.0f;
    }
    std::vector<int> widths;
    int widest = 0;
    for (auto& l : lines) {
        widths.push_back(lineWidth(pf, l));
        widest = std::max(widest, widths.back());
    }
    const double k = scale;
    // Line spacing is the design skip times the scale, not the larger font's own skip, so lines
    // keep their relative places: with skip 25 and scale 1.5, the third line starts 75 pixels
    // below the first.
    const int textHpx = int(std::lround(double(lines.size() - 1) * skip * k)) + TTF_FontHeight(pf);
    int boxWpx = int(std::ceil(boxW * k)), boxHpx = int(std::ceil(boxH * k));
    // A box sized by the text holds all of the larger font's text, which may be a pixel wider.
    if (style.dimensions.width <= 0) boxWpx = std::max(boxWpx, widest);
    if (style.dimensions.height <= 0) boxHpx = std::max(boxHpx, textHpx);

    // White everywhere, so filtering at glyph edges never darkens the tint; alpha carries the text.
    std::vector<uint8_t> rgba(size_t(boxWpx) * size_t(boxHpx) * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;

    int y0 = 0;
    if (style.vAlign == TextVAlignment::Center)
        y0 = (boxHpx - textHpx) / 2;
    else if (style.vAlign == TextVAlignment::Bottom)
        y0 = boxHpx - textHpx;

    for (size_t li = 0; li < lines.size(); ++li) {
        if (lines[li].empty()) continue;
        // The offsets go negative when the text is larger than its box; the bounds checks in the
        // copy loop then cut off what lies outside.
        int x0 = 0;
        if (style.hAlign == TextHAlignment::Center)
            x0 = (boxWpx - widths[li]) / 2;
        else if (style.hAlign == TextHAlignment::Right)
            x0 = boxWpx - widths[li];
        const int ly = y0 + int(std::lround(double(li) * skip * k));
        SDL_Surface* s = TTF_RenderUTF8_Blended(pf, lines[li].c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        // Converted to a known format so that alpha is the top byte of each 32-bit pixel, as the
        // copy below reads it.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const int ty = ly + y;
            if (ty < 0 || ty >= boxHpx) continue;
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= boxWpx) continue;
                uint8_t& a = rgba[(size_t(ty) * boxWpx + tx) * 4 + 3];
                // Neighbouring lines can overlap by some rows; taking the larger alpha keeps a
                // later line's transparent pixels from erasing the earlier one.
                a = std::max<uint8_t>(a, uint8_t(row[x] >> 24));
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    Texture2D* t = Texture2D::createWithPixels(boxWpx, boxHpx, std::move(rgba), "text");
    // The content size stays in design units whatever the pixel size, so a texture drawn at scale
    // 2 reports the same size as one drawn at 1.
    if (t) t->setContentSize(Size(float(boxW), float(boxH)));
    return t;
}

}  // namespace engine::sdl
