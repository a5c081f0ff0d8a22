#pragma once
// Text with SDL_ttf, fonts found by family name through fontconfig.
//
// A family that is not installed (the game asks for "Thonburi") falls back to "WenQuanYi Micro Hei",
// which covers Chinese. Fontconfig always answers with some font, so the answer is checked against the
// characters of the text; when it lacks some, fontconfig is asked for a font that has them.
// A font name ending in .ttf, .ttc or .otf is a font file, looked up through the data search path.
//
// Layout: one design point is one pixel; font sizes are rounded to whole points. At a larger output
// scale the same layout is drawn with a font that many times larger, so text stays sharp while its
// lines, box and alignment are the design-size ones. Lines break at '\n'
// and, inside a box, where Unicode line breaking allows, balanced (engine_sdl/LineBreak.h).
// Text is white on transparent, so the label's colour tints it.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Label.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// The face a family resolves to: a font file and the face index inside it.
struct FontFace {
    std::string file;
    int index = 0;
    bool operator<(const FontFace& o) const { return std::tie(file, index) < std::tie(o.file, o.index); }
    bool operator==(const FontFace& o) const = default;
};

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);
bool isCjk(char32_t c);

class SdlTextRasterizer final : public TextRasterizer {
public:
    // `warmUp` reads the font configuration on the loading pool at once, for a window's first texts; a
    // headless run that lays out no text never reads it.
    explicit SdlTextRasterizer(bool warmUp = true);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    Size measure(const std::string& text, const TextStyle& style) override;
    Texture2D* render(const std::string& text, const TextStyle& style) override;
    // The design-size layout drawn with the font `scale` times larger (rounded to whole pixels).
    Texture2D* renderScaled(const std::string& text, const TextStyle& style, float scale) override;

    // The face used for `text` in `family` (fallbacks applied); file "" when no font at all was found.
    FontFace faceFor(const std::string& family, const std::string& text);
    // The lines `text` is broken into inside a box `width` points wide (0: no wrapping).
    std::vector<std::string> layoutLines(const std::string& text, const TextStyle& style);

private:
    struct Family;
    Texture2D* renderAt(const std::string& text, const TextStyle& style, float scale);
    TTF_Font* font(const FontFace& face, int size);
    TTF_Font* fontFor(const std::string& text, const TextStyle& style);
    int lineWidth(TTF_Font* font, const std::string& line);
    Family& family(const std::string& name);
    bool covers(const FontFace& face, const std::vector<char32_t>& chars);

    std::map<std::string, std::unique_ptr<Family>> families_;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
    std::map<FontFace, void*> charsets_;  // FcCharSet*, owned
};

}  // namespace engine::sdl
