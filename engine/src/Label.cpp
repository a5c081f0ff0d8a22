/*
 * Draws text in two ways: as a picture made by a pluggable rasterizer, and as quads cut from a
 * character sheet. A rasterized label settles its size whenever its text or style changes, but
 * makes the picture only when the texture is asked for, and again when the shared text scale
 * differs from the one last used. A sheet label needs no rasterizer: it maps each byte of its text
 * to a cell and sends the whole string as one batch.
 */
#include "engine/Label.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
std::shared_ptr<TextRasterizer>& rasterizer() {
    static auto* r = new std::shared_ptr<TextRasterizer>;
    return *r;
}

// Without a rasterizer: 0.6 x size per ASCII character, 1.0 x size for any other, lines 1.2 x size.
Size estimateSize(const std::string& text, float fontSize) {
    // Without this an empty text would still count as one line high.
    if (text.empty()) return {};
    float widest = 0, line = 0;
    // A text without a newline is one line. "AB\nC" at size 10 gives a widest line of 12 and two
    // lines, so 12 x 24.
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because where char is signed a byte of 0x80 or more would be negative and pass
        // for ASCII below. Continuation bytes match no branch and add no width, so a multi-byte
        // character counts once.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if (c < 0x80) {
            line += 0.6f * fontSize;
        } else if ((c & 0xC0) != 0x80) {
            line += 1.0f * fontSize;  // the lead byte of a multi-byte character
        }
    }
    // The last line has no newline after it to have it compared in the loop.
    widest = std::max(widest, line);
    return {widest, float(lines) * 1.2f * fontSize};
}
}  // namespace

// Does not mark existing labels dirty: one already rendered keeps its picture until its text, its
// style or the text scale changes.
void setTextRasterizer(std::shared_ptr<TextRasterizer> r) { rasterizer() = std::move(r); }
TextRasterizer* getTextRasterizer() { return rasterizer().get(); }

namespace {
float& textScale() {
    static float s = 1;
    return s;
}
}  // namespace
void setTextScale(float pixelsPerPoint) {
    // Zero, negative, NaN and anything above 16 fall back to 1: 16 is kept, 17 becomes 1.
    textScale() = (pixelsPerPoint > 0 && pixelsPerPoint <= 16) ? pixelsPerPoint : 1.0f;
}
float getTextScale() { return textScale(); }

// --- LabelTTF ---

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment h, TextVAlignment v) {
    TextStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    style.dimensions = dimensions;
    style.hAlign = h;
    style.vAlign = v;
    auto* l = new LabelTTF;
    // The label is not autoreleased yet, so a failed one is deleted directly.
    if (!l->initWithString(text, style)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LabelTTF::initWithString(const std::string& text, const TextStyle& style) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    style_ = style;
    refresh();
    return true;
}

// Runs after each change of text or style. The size is settled now, so layout can use it before
// anything is drawn; the picture waits for getTexture().
void LabelTTF::refresh() {
    dirty_ = true;
    texture_ = nullptr;
    // Both sides must be positive for the box to fix the size. A box of 200 x 0 is measured
    // instead, with the 200 still passed to the rasterizer in the style.
    if (style_.dimensions.width > 0 && style_.dimensions.height > 0) {
        setContentSize(style_.dimensions);
        return;
    }
    if (TextRasterizer* r = getTextRasterizer())
        setContentSize(text_.empty() ? Size() : r->measure(text_, style_));
    else
        setContentSize(estimateSize(text_, style_.fontSize));
}

void LabelTTF::setString(const std::string& text) {
    // An unchanged text keeps its picture, so setting the same string every frame costs one
    // comparison.
    if (text == text_) return;
    text_ = text;
    refresh();
}
void LabelTTF::setFontName(const std::string& name) {
    // Unlike setString(), the style setters refresh even when the value is the same.
    style_.fontName = name;
    refresh();
}
void LabelTTF::setFontSize(float size) {
    style_.fontSize = size;
    refresh();
}
void LabelTTF::setDimensions(const Size& box) {
    style_.dimensions = box;
    refresh();
}
void LabelTTF::setHorizontalAlignment(TextHAlignment h) {
    style_.hAlign = h;
    refresh();
}
void LabelTTF::setVerticalAlignment(TextVAlignment v) {
    style_.vAlign = v;
    refresh();
}

Texture2D* LabelTTF::getTexture() {
    const float scale = getTextScale();
    if (dirty_ || renderedScale_ != scale) {
        // Cleared before rendering, so a null result is remembered as well and not retried on
        // every draw.
        dirty_ = false;
        renderedScale_ = scale;
        TextRasterizer* r = getTextRasterizer();
        if (!r || text_.empty())
            texture_ = nullptr;
        else
            texture_ = scale == 1.0f ? r->render(text_, style_) : r->renderScaled(text_, style_, scale);
    }
    return texture_.get();
}

void LabelTTF::draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) {
    Texture2D* tex = getTexture();
    if (!tex || opacity == 0) return;
    // The picture is drawn at its own size in the label's box, placed by the alignment.
    Size box = getContentSize();
    Size ts = tex->getContentSize();
    // Starts at the left and top; y grows upwards. A picture 30 high in a box 100 high gets y = 70
    // at the top, 35 in the centre and 0 at the bottom.
    float x = 0, y = box.height - ts.height;
    // Only the width is tested, so a box with a fixed width and open height is aligned too, within
    // its measured size.
    if (style_.dimensions.width > 0) {
        if (style_.hAlign == TextHAlignment::Center) x = (box.width - ts.width) / 2;
        if (style_.hAlign == TextHAlignment::Right) x = box.width - ts.width;
        if (style_.vAlign == TextVAlignment::Center) y = (box.height - ts.height) / 2;
        if (style_.vAlign == TextVAlignment::Bottom) y = 0;
    }
    if (ts.width == box.width && ts.height == box.height) x = y = 0;
    Vertex v[4];
    const Color3B& c = getColor();
    quadVertices(toWorld, Rect(x, y, ts.width, ts.height), Color4B(c.r, c.g, c.b, opacity), v);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    sink.drawTriangles(tex, v, 4, kQuad, 6, BlendMode::Alpha);
}

// --- LabelAtlas ---

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               char firstChar) {
    auto* l = new LabelAtlas;
    if (!l->initWithString(text, charMapFile, itemWidth, itemHeight, firstChar)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                char firstChar) {
    // draw() divides by the cell sizes, so zero or less is refused here.
    if (!Node::init() || itemWidth <= 0 || itemHeight <= 0) return false;
    setAnchorPoint({0.5f, 0.5f});
    sheet_ = TextureCache::shared().addImage(charMapFile);  // logs when missing; the label is then blank
    itemW_ = itemWidth;
    itemH_ = itemHeight;
    first_ = firstChar;
    text_.clear();
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // One cell per byte, not per character: four bytes with 12 x 16 cells give 48 x 16.
    setContentSize(Size(float(text_.size()) * float(itemW_), text_.empty() ? 0.0f : float(itemH_)));
}

void LabelAtlas::draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) {
    if (!sheet_ || text_.empty() || opacity == 0) return;
    // Glyph sizes are design points, so the sheet is measured in its own design points.
    float tw = sheet_->getContentSize().width, th = sheet_->getContentSize().height;
    // Half a point is added before truncation, so a sheet 127.9 wide counts as 128 and holds 8
    // cells of 16. A partial cell at the edge is not counted.
    int cols = int(tw + 0.5f) / itemW_;
    int rows = int(th + 0.5f) / itemH_;
    // A sheet smaller than one cell draws nothing; past this test tw and th are not zero, so they
    // can be divisors.
    if (cols <= 0 || rows <= 0) return;
    std::vector<Vertex> verts;
    std::vector<int> idx;
    const Color3B& c = getColor();
    for (size_t i = 0; i < text_.size(); ++i) {
        // Both go through unsigned char, so codes above 127 do not turn negative. With '0' as the
        // first character, '7' is cell 7.
        int g = int(static_cast<unsigned char>(text_[i])) - int(static_cast<unsigned char>(first_));
        if (g < 0 || g >= cols * rows) continue;  // not on the sheet: a gap
        // Cells are numbered along a row, then row by row. With 8 columns cell 10 is column 2, row
        // 1; at 16 wide on a sheet of 128, u runs from 0.25 to 0.375.
        float u0 = float((g % cols) * itemW_) / tw, u1 = u0 + float(itemW_) / tw;
        float v0 = float((g / cols) * itemH_) / th, v1 = v0 + float(itemH_) / th;
        Vertex q[4];
        quadVertices(toWorld, Rect(float(i) * float(itemW_), 0, float(itemW_), float(itemH_)),
                     Color4B(c.r, c.g, c.b, opacity), q);
        q[0].u = u0, q[0].v = v1;
        q[1].u = u1, q[1].v = v1;
        q[2].u = u1, q[2].v = v0;
        q[3].u = u0, q[3].v = v0;
        // Indices count from the start of the batch: the second glyph drawn uses 4, 5, 6, 4, 6, 7.
        int base = int(verts.size());
        verts.insert(verts.end(), q, q + 4);
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (!idx.empty())
        sink.drawTriangles(sheet_.get(), verts.data(), verts.size(), idx.data(), idx.size(), BlendMode::Alpha);
}

}  // namespace engine
