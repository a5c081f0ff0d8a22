#pragma once
// Text. The text model and its box are worked out here; turning text into pixels is the job of a
// TextRasterizer that the drawing backend installs (without one, labels have an estimated size and draw
// nothing).

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

struct TextStyle {
    std::string fontName;  // a family name ("Thonburi") or a font file
    float fontSize = 12;   // points
    Size dimensions;       // the box; 0 x 0 means "as large as the text"
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// Renders UTF-8 text (white on transparent, so the label's colour can tint it).
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // The size the text takes with no box (several lines where it has line breaks).
    virtual Size measure(const std::string& text, const TextStyle& style) = 0;
    // A picture of the text laid out in its box (or at its own size), aligned as asked; lines wrap at
    // the box width. Null for empty text.
    virtual Texture2D* render(const std::string& text, const TextStyle& style) = 0;
    // The same layout (lines, box, alignment all worked out in design points) drawn `scale` pixels a
    // point: the picture's content size is the design size. The default draws at design size.
    virtual Texture2D* renderScaled(const std::string& text, const TextStyle& style, float /*scale*/) {
        return render(text, style);
    }
};
void setTextRasterizer(std::shared_ptr<TextRasterizer> r);
TextRasterizer* getTextRasterizer();
// Output pixels per design point that labels are rasterised at (1 by default; the window's scale in a
// larger window). Sizes and layout stay in design points; labels made earlier draw again at the new
// scale.
void setTextScale(float pixelsPerPoint);
float getTextScale();

class LabelTTF : public Node {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v = TextVAlignment::Top);
    bool initWithString(const std::string& text, const TextStyle& style);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setDimensions(const Size& box);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    const TextStyle& getStyle() const { return style_; }
    // The rendered text (made when first drawn or asked for).
    Texture2D* getTexture();

protected:
    LabelTTF() = default;
    void draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    void refresh();
    std::string text_;
    TextStyle style_;
    RefPtr<Texture2D> texture_;
    bool dirty_ = true;
    float renderedScale_ = 0;
};

// Text from a sheet of equal glyphs in character order: glyph i shows character firstChar + i, read
// left to right, top to bottom. Characters outside the sheet leave a gap.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              char firstChar);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        char firstChar);
    void setString(const std::string& text);  // content size = length x item size
    const std::string& getString() const { return text_; }

protected:
    LabelAtlas() = default;
    void draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    std::string text_;
    RefPtr<Texture2D> sheet_;
    int itemW_ = 0, itemH_ = 0;
    char first_ = ' ';
};

}  // namespace engine
