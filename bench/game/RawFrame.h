/*
 * Draws one frame by clearing the target and walking the node tree from the scene down, with
 * visit() carrying the accumulated transform and opacity. drawNode() picks a drawing method by
 * node type. That method looks up a cached texture, works out a rectangle in node space and ends
 * in quad() or in its own SDL call. Particle quads gather in verts_ and idx_ until flushGeometry()
 * sends them with one texture and one blend mode, so other drawing flushes first to keep the paint
 * order. Texture caches live as long as the object, while the drawn and skipped counts start
 * afresh with each draw().
 */
#pragma once
// An independent raw-SDL drawing of whatever the game's scene shows, for comparing the engine's
// drawing against plain SDL on the very same frame.
//
// It reads the scene as plain data through the engine's public headers (which node is where, its
// picture's file, its rect, colour and opacity, each particle's centre, size, turn and colour) and
// draws it its own way: its own textures loaded with SDL_image from the data folder, one
// SDL_RenderCopyExF per sprite (SDL_RenderGeometry only where a copy cannot show it: a frame stored
// turned in its atlas, a mirrored or skewed transform, a part-shown bar or sweep), each fire as one
// additive SDL_RenderGeometry call of its own quads, colour layers as SDL_RenderFillRect. It never sees
// the engine's triangles or batches. Text has no file: a label's picture is the game's rasterised
// text, uploaded once into a texture of its own (again when the text changes).

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"

namespace rawframe {

// Owns the SDL textures in files_ and texts_. They belong to the renderer given at construction,
// so this object must be destroyed before that renderer is.
class RawFrame {
public:
    RawFrame(SDL_Renderer* renderer, std::string dataDir) : ren_(renderer), data_(std::move(dataDir)) {}
    ~RawFrame() {
        // A null entry marks a picture that could not be loaded, so the caches may hold nulls.
        for (auto& [k, t] : files_)
            if (t) SDL_DestroyTexture(t);
        for (auto& [k, t] : texts_)
            if (t.tex) SDL_DestroyTexture(t.tex);
    }
    // A copy would hold the same raw texture pointers and destroy them a second time.
    RawFrame(const RawFrame&) = delete;
    RawFrame& operator=(const RawFrame&) = delete;

    // Clears and draws the scene (not presented).
    void draw(engine::Node* scene) {
        drawn_ = skipped_ = 0;
        // The draw colour is renderer state that drawColour() also changes, and SDL_RenderClear
        // fills with it, so it is set to black before each clear.
        SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
        SDL_RenderClear(ren_);
        if (scene) visit(scene, engine::AffineTransform::identity(), 255);
        flushGeometry();
    }
    // Nodes drawn and nodes the raw side could not draw in the last frame.
    int drawn() const { return drawn_; }
    int skipped() const { return skipped_; }

private:
    // A label's text picture, held so that a new picture can never come at the old one's address.
    struct Text {
        engine::RefPtr<engine::Texture2D> picture;
        SDL_Texture* tex = nullptr;
        // The picture's generation at the last upload. A different number on the same picture
        // object means its pixels have to be uploaded again.
        uint32_t generation = 0;
    };

    // The view's height in points, used to turn the engine's upward y into SDL's downward y: the
    // point (400, 101) lands at (400, 379).
    static float height() { return 480; }
    SDL_FPoint px(engine::Vec2 p) const { return {p.x, height() - p.y}; }

    // Finds the SDL texture for a picture by its name, loading it on first use. The result is
    // stored even when it is null, so a missing file costs one attempt and not one a frame.
    // Callers must handle null.
    SDL_Texture* fileTexture(engine::Texture2D* t) {
        const std::string& name = t->getName();
        auto it = files_.find(name);
        if (it != files_.end()) return it->second;
        SDL_Texture* tex = nullptr;
        if (!name.empty()) {
            // A name that starts with a slash is taken as a full path; others are looked up under
            // the data folder.
            const std::string path = name[0] == '/' ? name : data_ + "/" + name;
            tex = IMG_LoadTexture(ren_, path.c_str());
        }
        // When the file gives no texture, the pixels the engine holds for the picture are used
        // instead, if it still has them.
        if (!tex && t->hasPixels()) tex = fromPixels(t);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        files_[name] = tex;
        return tex;
    }
    // Uploads the engine's pixels as a static texture, or returns null when there are none or SDL
    // cannot create it. The pitch of width * 4 relies on tightly packed rows of four bytes a
    // pixel.
    SDL_Texture* fromPixels(engine::Texture2D* t) {
        if (!t->hasPixels()) return nullptr;
        SDL_Texture* tex = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->getPixelsWide(),
                                             t->getPixelsHigh());
        if (tex) SDL_UpdateTexture(tex, nullptr, t->getPixels().data(), t->getPixelsWide() * 4);
        return tex;
    }
    SDL_Texture* textTexture(engine::LabelTTF* label, engine::Texture2D* t) {
        Text& e = texts_[label];
        // The upload is reused only while the picture object and its generation are both
        // unchanged. A failed upload leaves tex null, so it is tried again at the next draw.
        if (e.tex && e.picture.get() == t && e.generation == t->getGeneration()) return e.tex;
        if (e.tex) SDL_DestroyTexture(e.tex);
        e.picture = t;
        e.tex = fromPixels(t);
        e.generation = t->getGeneration();
        if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        return e.tex;
    }

    static SDL_BlendMode blendOf(engine::BlendMode m) {
        switch (m) {
        case engine::BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case engine::BlendMode::None: return SDL_BLENDMODE_NONE;
        default: return SDL_BLENDMODE_BLEND;
        }
    }

    // Draws a subtree in paint order: children with negative z, the node itself, then the other
    // children. With children at z 2, -1 and 0 the order is -1, the node, 0, 2. An invisible node
    // hides its whole subtree.
    void visit(engine::Node* n, const engine::AffineTransform& parent, uint8_t parentOpacity) {
        if (!n->isVisible()) return;
        const engine::AffineTransform world = parent.concat(n->nodeToParentTransform());
        // Multiplies two 0 to 255 opacities and rounds to nearest: 200 under a parent at 128 gives
        // (25600 + 127) / 255 = 100. The unsigned cast and the late division keep the product from
        // being cut to a byte.
        const uint8_t shown = uint8_t((unsigned(n->getOpacity()) * parentOpacity + 127) / 255);
        // Without cascading, the children start again from full opacity, so fades from further up
        // do not reach them either.
        const uint8_t forChildren = n->isCascadeOpacityEnabled() ? shown : 255;
        auto byZ = [](engine::Node* a, engine::Node* b) { return a->getZOrder() < b->getZOrder(); };
        std::vector<engine::Node*> sorted;
        const std::vector<engine::Node*>* list = &n->getChildren();
        // The child list is copied only when it is out of order, and the scene's own list is never
        // reordered. The stable sort keeps children of equal z in their list order.
        if (!std::is_sorted(list->begin(), list->end(), byZ)) {
            sorted = *list;
            std::stable_sort(sorted.begin(), sorted.end(), byZ);
            list = &sorted;
        }
        const std::vector<engine::Node*>& kids = *list;
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) visit(kids[i], world, forChildren);
        // Called even at opacity 0, where it draws nothing; the children are still visited because
        // they may not inherit the fade.
        drawNode(n, world, shown);
        for (; i < kids.size(); ++i) visit(kids[i], world, forChildren);
    }

    void drawNode(engine::Node* n, const engine::AffineTransform& w, uint8_t opacity) {
        if (opacity == 0) return;
        // The first matching type wins, so a class derived from another one tested here has to be
        // tested before its base. Nodes that match nothing, such as plain containers, are not
        // counted at all.
        if (auto* s = dynamic_cast<engine::Sprite*>(n)) return drawSprite(s, w, opacity);
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(n)) return drawParticles(p, w, opacity);
        if (auto* l = dynamic_cast<engine::LabelTTF*>(n)) return drawLabel(l, w, opacity);
        if (auto* b = dynamic_cast<engine::ProgressTimer*>(n)) return drawProgress(b, w, opacity);
        if (auto* c = dynamic_cast<engine::LayerColor*>(n)) return drawColour(c, w, opacity);
        // Atlas labels are not drawn by this side; they are counted so that the caller can report
        // the difference.
        if (dynamic_cast<engine::LabelAtlas*>(n)) ++skipped_;
    }

    // A textured quad: `local` is the node-space rectangle, `src` the texels it shows (SDL's y down).
    void quad(SDL_Texture* tex, const engine::AffineTransform& w, const engine::Rect& local, SDL_Rect src, bool flipX,
              bool flipY, SDL_Color col, SDL_BlendMode blend, bool turned = false) {
        // Pending geometry belongs underneath this quad, so it has to go out first.
        flushGeometry();
        // sx is the length of the transformed x axis. The determinant is negative for a mirrored
        // transform and zero for a collapsed one.
        const float sx = std::hypot(w.a, w.b), det = w.a * w.d - w.b * w.c;
        // The dot product of the two transformed axes is zero while they stay at right angles, as
        // under a plain rotation. Comparing it with sx squared makes the tolerance relative to the
        // scale.
        const bool skewed = std::fabs(w.a * w.c + w.b * w.d) > 1e-3f * sx * sx;
        if (det <= 0 || skewed || turned) {
            // Mirrored, skewed or stored turned a quarter clockwise in its atlas: its own four corners.
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            // Texture coordinates run from 0 to 1 over the whole texture: texels 64 to 96 of a 256
            // wide one become 0.25 to 0.375.
            u0 = float(src.x) / tw, u1 = float(src.x + src.w) / tw, v0 = float(src.y) / th,
            v1 = float(src.y + src.h) / th;
            if (flipX) std::swap(u0, u1);
            if (flipY) std::swap(v0, v1);
            // Corners go bottom left, bottom right, top right, top left in the engine's y-up
            // space. The bottom corners therefore take v1, the lower edge of the texels.
            const engine::Vec2 c[4] = {{local.minX(), local.minY()},
                                       {local.maxX(), local.minY()},
                                       {local.maxX(), local.maxY()},
                                       {local.minX(), local.maxY()}};
            float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            if (turned) {  // the picture's top-left is the region's top-right
                const float t[4][2] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
                std::copy(&t[0][0], &t[0][0] + 8, &uv[0][0]);
            }
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) v[k] = {px(w.apply(c[k])), col, {uv[k][0], uv[k][1]}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureBlendMode(tex, blend);
            // Tint and opacity travel in the vertex colours here, so the modulation an earlier
            // copy left on the shared texture is put back to neutral.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_RenderGeometry(ren_, tex, v, 4, idx, 6);
            return;
        }
        // With the axes at right angles, the determinant is the product of both lengths, so this
        // gives the y scale. The branch above took every det <= 0, so sx cannot be zero here.
        const float sy = det / sx;
        const float wpx = local.size.width * sx, hpx = local.size.height * sy;
        const SDL_FPoint centre =
            px(w.apply({local.origin.x + local.size.width / 2, local.origin.y + local.size.height / 2}));
        // SDL turns the copy about the centre of dst, so the rectangle is laid out unturned around
        // the transformed centre.
        const SDL_FRect dst{centre.x - wpx / 2, centre.y - hpx / 2, wpx, hpx};
        // SDL's angle is in degrees clockwise, the engine's axes turn counterclockwise with y up,
        // hence the minus: a = 0, b = 1 gives -90.
        const double angle = std::atan2(-w.b, w.a) * 180.0 / M_PI;
        // Textures are shared between nodes and keep their modulation and blend mode, so all three
        // are set for each copy.
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_SetTextureBlendMode(tex, blend);
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(ren_, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    }

    // Converts a frame's rectangle from points to texels by the content scale. A frame stored
    // turned takes up its height across and its width down: 30 by 50 points at scale 2 covers 100
    // by 60 texels.
    static SDL_Rect texels(engine::Texture2D* t, const engine::Rect& r, bool rotated) {
        const float k = t->getContentScale();
        const float rw = rotated ? r.size.height : r.size.width, rh = rotated ? r.size.width : r.size.height;
        return {int(std::lround(r.origin.x * k)), int(std::lround(r.origin.y * k)), int(std::lround(rw * k)),
                int(std::lround(rh * k))};
    }

    void drawSprite(engine::Sprite* s, const engine::AffineTransform& w, uint8_t opacity) {
        engine::Texture2D* t = s->getTexture();
        const engine::Rect& r = s->getTextureRect();
        if (!t || r.size.width <= 0 || r.size.height <= 0) return;
        SDL_Texture* tex = fileTexture(t);
        if (!tex) return void(++skipped_);
        const engine::Size content = s->getContentSize();
        const engine::Vec2 off = s->getFrameOffset();
        // Places the frame's rectangle inside the node's content box, centred and then moved by
        // the frame offset. With content 100 wide, a frame 60 wide and an offset of 5, x0 is 25;
        // flipped, the gap changes sides and x0 becomes 100 - 25 - 60 = 15.
        float x0 = (content.width - r.size.width) / 2 + off.x, y0 = (content.height - r.size.height) / 2 + off.y;
        if (s->isFlipX()) x0 = content.width - x0 - r.size.width;
        if (s->isFlipY()) y0 = content.height - y0 - r.size.height;
        const engine::Rect local(x0, y0, r.size.width, r.size.height);
        const engine::Color3B c = s->getColor();
        const SDL_Color col{c.r, c.g, c.b, opacity};
        const SDL_Rect src = texels(t, r, s->isTextureRectRotated());
        ++drawn_;
        quad(tex, w, local, src, s->isFlipX(), s->isFlipY(), col, blendOf(s->getBlendMode()),
             s->isTextureRectRotated());
    }

    void drawLabel(engine::LabelTTF* l, const engine::AffineTransform& w, uint8_t opacity) {
        engine::Texture2D* t = l->getTexture();
        if (!t) return;
        SDL_Texture* tex = textTexture(l, t);
        if (!tex) return void(++skipped_);
        const engine::Size box = l->getContentSize(), ts = t->getContentSize();
        const engine::TextStyle& st = l->getStyle();
        // The text starts at the left and the top of the box, the top being the high y. Alignment
        // applies only when the style sets a width: 120 wide text in a 200 wide box starts at 40
        // centred and at 80 right-aligned.
        float x = 0, y = box.height - ts.height;
        if (st.dimensions.width > 0) {
            if (st.hAlign == engine::TextHAlignment::Center) x = (box.width - ts.width) / 2;
            if (st.hAlign == engine::TextHAlignment::Right) x = box.width - ts.width;
            if (st.vAlign == engine::TextVAlignment::Center) y = (box.height - ts.height) / 2;
            if (st.vAlign == engine::TextVAlignment::Bottom) y = 0;
        }
        if (ts.width == box.width && ts.height == box.height) x = y = 0;
        const engine::Color3B c = l->getColor();
        ++drawn_;
        // The destination is in points and the source in pixels, so text rasterised at a higher
        // resolution still takes its size in points.
        quad(tex, w, engine::Rect(x, y, ts.width, ts.height), SDL_Rect{0, 0, t->getPixelsWide(), t->getPixelsHigh()},
             false, false, SDL_Color{c.r, c.g, c.b, opacity}, SDL_BLENDMODE_BLEND);
    }

    void drawColour(engine::LayerColor* layer, const engine::AffineTransform& w, uint8_t opacity) {
        flushGeometry();
        const engine::Color3B c = layer->getColor();
        const engine::Size s = layer->getContentSize();
        const SDL_FPoint a = px(w.apply({0, 0})), b = px(w.apply({s.width, s.height}));
        // The flip of y puts the node's origin at the bottom on screen, so corners are sorted
        // first: an untransformed 800 by 480 layer gives (0, 480) and (800, 0), hence a rectangle
        // at (0, 0).
        const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ren_, c.r, c.g, c.b, opacity);
        SDL_RenderFillRectF(ren_, &r);
        ++drawn_;
    }

    // A bar shows the part of its picture from the midpoint along the change rate; a sweep shows the
    // slice clockwise from twelve o'clock.
    void drawProgress(engine::ProgressTimer* p, const engine::AffineTransform& w, uint8_t opacity) {
        engine::Sprite* s = p->getSprite();
        const float f = p->getPercentage() / 100;
        if (!s || !s->getTexture() || f <= 0) return;
        engine::Texture2D* t = s->getTexture();
        SDL_Texture* tex = fileTexture(t);
        // Both ways of drawing below assume an upright frame, so one stored turned in its atlas is
        // counted as skipped.
        if (!tex || s->isTextureRectRotated()) return void(++skipped_);
        const engine::Rect& r = s->getTextureRect();
        const engine::Size content = p->getContentSize();
        const engine::Vec2 off = s->getFrameOffset();
        const engine::Rect local((content.width - r.size.width) / 2 + off.x,
                                 (content.height - r.size.height) / 2 + off.y, r.size.width, r.size.height);
        const engine::Color3B own = p->getColor(), sc = s->getColor();
        // The timer's colour and opacity are multiplied with its sprite's: 200 and 128 give 100.
        const SDL_Color col{uint8_t(own.r * sc.r / 255), uint8_t(own.g * sc.g / 255), uint8_t(own.b * sc.b / 255),
                            uint8_t(unsigned(opacity) * s->getOpacity() / 255)};
        const SDL_Rect src = texels(t, r, false);
        ++drawn_;
        if (p->getType() == engine::ProgressTimer::Type::Bar) {
            const engine::Vec2 m = p->getMidpoint(), rate = p->getBarChangeRate();
            // Half the shown extent on each axis as a fraction of the picture. A rate of 1 grows
            // with the percentage, a rate of 0 always shows the full axis.
            float hx = 0.5f * ((1 - rate.x) + f * rate.x), hy = 0.5f * ((1 - rate.y) + f * rate.y);
            float lx = m.x - hx, ux = m.x + hx, ly = m.y - hy, uy = m.y + hy;
            // An end that passes the picture's edge is pushed back and the excess given to the
            // other end, so the length stays. Midpoint x 0 with rate 1 at 40% gives -0.2 to 0.2,
            // moved to 0 to 0.4. The far end must be changed before the near one is reset.
            if (lx < 0) ux -= lx, lx = 0;
            if (ux > 1) lx -= ux - 1, ux = 1;
            if (ly < 0) uy -= ly, ly = 0;
            if (uy > 1) ly -= uy - 1, uy = 1;
            const engine::Rect part(local.origin.x + lx * local.size.width, local.origin.y + ly * local.size.height,
                                    (ux - lx) * local.size.width, (uy - ly) * local.size.height);
            // Texel rows count from the top, so the part starts at 1 - uy: showing the lower 40%
            // of 100 rows takes 40 rows from row 60.
            const SDL_Rect srcPart{src.x + int(std::lround(lx * src.w)), src.y + int(std::lround((1 - uy) * src.h)),
                                   int(std::lround((ux - lx) * src.w)), int(std::lround((uy - ly) * src.h))};
            if (srcPart.w > 0 && srcPart.h > 0)
                quad(tex, w, part, srcPart, false, false, col, blendOf(s->getBlendMode()));
            return;
        }
        // The sweep as a fan of thin slices, each corner where its ray leaves the unit box.
        flushGeometry();
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Keeps the centre inside the unit box, so that no distance found in rim() is negative.
        const engine::Vec2 m{std::clamp(p->getMidpoint().x, 0.0f, 1.0f), std::clamp(p->getMidpoint().y, 0.0f, 1.0f)};
        const float dir = p->isReverseDirection() ? -1.0f : 1.0f;
        // Makes a vertex from a position given as fractions of the picture, with fy upward; v uses
        // 1 - fy because texels run downward.
        auto vertexAt = [&](float fx, float fy) {
            const engine::Vec2 pos{local.origin.x + fx * local.size.width, local.origin.y + fy * local.size.height};
            const float u = (src.x + fx * src.w) / tw, v = (src.y + (1 - fy) * src.h) / th;
            return SDL_Vertex{px(w.apply(pos)), col, {u, v}};
        };
        // Follows a ray from the midpoint at angle a from straight up to the nearest side of the
        // unit box. Directions close to zero are left out to avoid dividing by them. From (0.5,
        // 0.5) at angle 0 the distance is 0.5, which gives (0.5, 1), the middle of the top.
        auto rim = [&](float a) {
            const float dx = dir * std::sin(a), dy = std::cos(a);
            float t = 1e9f;
            if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
            if (dx < -1e-6f) t = std::min(t, -m.x / dx);
            if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
            if (dy < -1e-6f) t = std::min(t, -m.y / dy);
            return vertexAt(m.x + dx * t, m.y + dy * t);
        };
        const float sweep = f * 6.2831853f;
        // Each slice spans at most 0.05 radians: a quarter sweep of about 1.571 needs 32. The
        // small step limits how much a straight edge cuts off at a corner of the box.
        const int slices = std::max(1, int(std::ceil(sweep / 0.05f)));
        fan_.clear();
        fanIdx_.clear();
        fan_.push_back(vertexAt(m.x, m.y));
        // Vertex 0 is the centre, followed by slices + 1 rim points, so slice k uses rim vertices
        // k and k + 1.
        for (int k = 0; k <= slices; ++k) fan_.push_back(rim(sweep * float(k) / float(slices)));
        for (int k = 1; k <= slices; ++k) fanIdx_.insert(fanIdx_.end(), {0, k, k + 1});
        SDL_SetTextureBlendMode(tex, blendOf(s->getBlendMode()));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_RenderGeometry(ren_, tex, fan_.data(), int(fan_.size()), fanIdx_.data(), int(fanIdx_.size()));
    }

    void drawParticles(engine::ParticleSystem* sys, const engine::AffineTransform& w, uint8_t opacity) {
        engine::Texture2D* t = sys->getTexture();
        if (sys->getParticleCount() == 0 || !t) return;
        SDL_Texture* tex = fileTexture(t);
        if (!tex) return void(++skipped_);
        flushGeometry();
        const engine::Vec2 origin = w.apply({0, 0});
        // Clamps before scaling because a value outside 0 to 1 would not fit the byte; 0.5 becomes
        // 128.
        auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        for (const engine::ParticleSystem::Particle& p : sys->particles()) {
            engine::Vec2 c = w.apply(p.pos);
            // A free particle stays where it was released while its system moves: with startPos at
            // x 100 and the system now at 130, it is shifted back by 30.
            if (sys->freeInWorld) c = c + (p.startPos - origin);
            const float h = p.size / 2, rad = p.rotation * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
            const SDL_FPoint at = px(c);
            const SDL_Color col{ch(p.color.r), ch(p.color.g), ch(p.color.b),
                                Uint8(unsigned(ch(p.color.a)) * opacity / 255)};
            const int base = int(verts_.size());
            // The corners are turned in SDL's y-down space, where a positive rotation goes
            // clockwise on screen.
            const float corner[4][2] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};  // y down, bottom left first
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k)
                verts_.push_back(
                    {{at.x + corner[k][0] * cs - corner[k][1] * sn, at.y + corner[k][0] * sn + corner[k][1] * cs},
                     col,
                     {uv[k][0], uv[k][1]}});
            // Two triangles share four vertices, offset by those already queued: the third
            // particle has base 8 and adds 8, 9, 10, 8, 10, 11.
            for (int k : {0, 1, 2, 0, 2, 3}) idx_.push_back(base + k);
        }
        // flushGeometry() draws the whole queue with these two values, so they are set after the
        // earlier queue has gone out and before this one does.
        geometryTex_ = tex;
        geometryBlend_ = blendOf(sys->getBlendMode());
        ++drawn_;
        flushGeometry();
    }

    // Sends the queued quads in one call and empties the queue. An empty queue returns at once, so
    // callers may flush freely, even before geometryTex_ has been set.
    void flushGeometry() {
        if (idx_.empty()) return;
        SDL_SetTextureBlendMode(geometryTex_, geometryBlend_);
        SDL_SetTextureColorMod(geometryTex_, 255, 255, 255);
        SDL_SetTextureAlphaMod(geometryTex_, 255);
        SDL_RenderGeometry(ren_, geometryTex_, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
        verts_.clear();
        idx_.clear();
    }

    SDL_Renderer* ren_;
    std::string data_;
    std::unordered_map<std::string, SDL_Texture*> files_;
    // Keyed by the label's address without holding the label; entries stay until this object is
    // destroyed.
    std::unordered_map<engine::LabelTTF*, Text> texts_;
    // The vertex and index lists are members so that their memory is reused from one draw to the
    // next. The sweep's fan has its own pair and never mixes with queued particles.
    std::vector<SDL_Vertex> verts_, fan_;
    std::vector<int> idx_, fanIdx_;
    SDL_Texture* geometryTex_ = nullptr;
    SDL_BlendMode geometryBlend_ = SDL_BLENDMODE_ADD;
    int drawn_ = 0, skipped_ = 0;
};

}  // namespace rawframe
