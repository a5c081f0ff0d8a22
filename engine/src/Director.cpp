/*
 * Moves the game on in fixed steps and draws its current scene. Input events and posted functions
 * collect in two lists under one mutex; stepFrame takes both, delivers the input, runs the
 * functions, then advances timers and actions, drains the autorelease pool and counts the frame.
 * Drawing is apart from stepping: readyToDraw makes a trial visit for pictures not yet loaded,
 * while drawScene and drawVisible visit the scene for real. View converts between window pixels,
 * with y down, and design points, with y up. Scenes are switched by runWithScene, and
 * resetForTesting puts the shared objects back to a known start.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"

namespace engine {

// --- View ---

View& View::shared() {
    static auto* v = new View;
    return *v;
}

// A size that is not positive in both directions is ignored and the last one stays, which keeps
// zero out of the scale.
void View::setFrameSize(float widthPx, float heightPx) {
    if (widthPx > 0 && heightPx > 0) frame_ = Size(widthPx, heightPx);
}

// The policy is accepted but has no effect here; only the size is stored.
void View::setDesignResolutionSize(float w, float h, ResolutionPolicy) {
    if (w > 0 && h > 0) design_ = Size(w, h);
}

Letterbox Letterbox::fit(Size frame, Size design) {
    Letterbox box;
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) return box;
    // The smaller ratio wins, so the whole design fits and the rest becomes equal borders. A 1920
    // x 1080 frame with an 800 x 480 design gives min(2.4, 2.25) = 2.25, a box of 1800 x 1080,
    // left 60 and top 0.
    box.scale = std::min(frame.width / design.width, frame.height / design.height);
    box.width = design.width * box.scale;
    box.height = design.height * box.scale;
    box.left = (frame.width - box.width) / 2;
    box.top = (frame.height - box.height) / 2;
    return box;
}

// Takes off the border, undoes the scale and flips y. With scale 2.25, left 60 and top 0, pixel
// (60, 0) becomes (0, 480), the top left corner of an 800 x 480 design. A pixel in the border
// gives a point outside the design area; clampToDesignArea pulls such a point back to the edge.
Vec2 View::windowToDesign(Vec2 px) const {
    const Letterbox box = getLetterbox();
    return {(px.x - box.left) / box.scale, design_.height - (px.y - box.top) / box.scale};
}

Vec2 View::designToWindow(Vec2 pt) const {
    const Letterbox box = getLetterbox();
    return {box.left + pt.x * box.scale, box.top + (design_.height - pt.y) * box.scale};
}

bool View::isInDesignArea(Vec2 pt) const {
    return pt.x >= 0 && pt.y >= 0 && pt.x <= design_.width && pt.y <= design_.height;
}

Vec2 View::clampToDesignArea(Vec2 pt) const {
    return {std::clamp(pt.x, 0.0f, design_.width), std::clamp(pt.y, 0.0f, design_.height)};
}

// --- Director ---

Director& Director::shared() {
    // The lambda sets view_ as part of the one-time initialisation, so no caller gets a Director
    // without its view.
    static auto* d = [] {
        auto* dir = new Director;
        dir->view_ = &View::shared();
        return dir;
    }();
    return *d;
}

Size Director::getWinSize() const { return (view_ ? view_ : &View::shared())->getDesignResolutionSize(); }

void Director::runWithScene(Scene* scene) {
    if (!scene || scene == scene_.get()) return;
    // Holds the old scene until onExit and cleanup have run; the assignment below could otherwise
    // free it. While they run, scene_ is already the new scene, which enters last.
    RefPtr<Scene> old = scene_;
    scene_ = scene;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    scene_->onEnter();
}

void Director::stepFrame() {
    Scheduler::shared().beginStep();
    ActionManager::shared().beginStep();

    // 1. Input, then posted work, each in the order it came.
    std::vector<std::function<void()>> posted;
    std::vector<InputEvent> input;
    {
        // The lists are swapped out and the lock is let go before anything runs, so a handler may
        // call queue or runOnMainThread without deadlock. What it adds waits for the next step.
        std::lock_guard<std::mutex> lock(postMutex_);
        posted.swap(posted_);
        input.swap(input_);
    }
    for (const InputEvent& e : input) deliver(e);
    for (auto& fn : posted)
        if (fn) fn();

    // 2. Timers and updates, then actions.
    float dt = float(interval_);
    // A pause stops timers and actions only. Input, posted work and the frame count go on, so
    // getMillis advances too. The step dt is the fixed interval_, not measured time.
    if (!paused_) {
        Scheduler::shared().update(dt);
        ActionManager::shared().update(dt);
    }

    // 3. Objects nobody kept.
    AutoreleasePool::shared().drain();

    // 4. What the loading pool has decoded ahead is taken in (never waited for).
    TextureCache::shared().update();
    AudioEngine::shared().update();

    // 5. The frame is counted.
    ++frames_;
}

void Director::deliver(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    auto& touches = TouchDispatcher::shared();
    auto& inputs = InputDispatcher::shared();
    switch (e.kind) {
        case Kind::Back: KeypadDispatcher::shared().dispatchBack(); return;
        case Kind::Pressed: inputs.dispatchPressed(e.input, true); return;
        case Kind::Released: inputs.dispatchPressed(e.input, false); return;
        case Kind::Hover: inputs.dispatchHover(e.location); return;
        case Kind::Focus: inputs.dispatchFocus(true); return;
        case Kind::Blur: inputs.dispatchFocus(false); return;
        // Touches alone leave this switch by break; their phase is sorted out below.
        case Kind::Touch: break;
    }
    switch (e.phase) {
        case TouchPhase::Began: touches.touchBegan(e.id, e.location, e.source); break;
        case TouchPhase::Moved: touches.touchMoved(e.id, e.location); break;
        case TouchPhase::Ended: touches.touchEnded(e.id, e.location); break;
        case TouchPhase::Cancelled: touches.touchCancelled(e.id, e.location); break;
    }
}

namespace {
// The pad's pointer: a small white arrow with a dark rim, its tip on the point (design points).
void drawPadPointer(RenderSink& sink, Vec2 tip) {
    const Vec2 shape[] = {{0, 0}, {0, -22}, {6, -17}, {10, -26}, {14, -24}, {10, -15}, {17, -15}};
    const int fan[] = {0, 1, 2, 0, 2, 6, 2, 5, 6, 2, 3, 5, 3, 4, 5};
    auto draw = [&](float grow, Color4B color) {
        Vertex v[7];
        for (int i = 0; i < 7; ++i) {
            // The two offsets make the shape grow about (5, -12), inside the arrow, and not about
            // its tip: at 1.2, x is 5 * 1.2 - 1 = 5 and y is -12 * 1.2 + 2.4 = -12. The larger
            // dark copy thus shows as a rim on all sides of the white one.
            v[i].x = tip.x + shape[i].x * grow - (grow - 1) * 5;
            v[i].y = tip.y + shape[i].y * grow + (grow - 1) * 12;
            v[i].color = color;
        }
        sink.drawTriangles(nullptr, v, 7, fan, 15, BlendMode::Alpha);
    };
    draw(1.2f, Color4B(20, 20, 20, 230));
    draw(1.0f, Color4B(255, 255, 255, 255));
}
}  // namespace

void Director::drawScene(RenderSink& sink) {
    if (scene_) scene_->visit(sink);
    if (Cursor::isVisible() && PadPointer::isShown()) drawPadPointer(sink, PadPointer::location());
}

namespace {
// An axis-aligned rectangle of opaque colour over the whole design area, as a colour layer draws it.
bool coversDesignArea(Size design, const Texture2D* texture, const Vertex* v, size_t count, const int* indices,
                      size_t indexCount, BlendMode blend) {
    // A texture may have clear parts and additive blending adds to what lies below, so neither
    // counts as hiding it.
    if (texture || blend == BlendMode::Additive || !v) return false;
    if (!(indices ? (count == 4 && indexCount == 6) : count == 6)) return false;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (size_t i = 0; i < count; ++i) {
        if (v[i].color.a != 255) return false;
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    // Every vertex must lie on a corner of the bounding box. With (0, 0), (800, 0), (800, 480) and
    // (0, 470), the 470 is neither 0 nor 480, so the shape is refused. Exact comparison works
    // because the bounds are copies of vertex values.
    for (size_t i = 0; i < count; ++i)
        if ((v[i].x != x0 && v[i].x != x1) || (v[i].y != y0 && v[i].y != y1)) return false;
    if (indices)
        for (size_t i = 0; i < indexCount; ++i)
            if (indices[i] < 0 || size_t(indices[i]) >= count) return false;
    return x0 <= 0 && y0 <= 0 && x1 >= design.width && y1 >= design.height;
}

// Watches the draws of one visit without drawing: the file pictures drawn after the last cover of the
// design area that are not in memory.
class MissingProbe final : public RenderSink {
public:
    explicit MissingProbe(Size design) : design_(design) {}
    void drawTriangles(Texture2D* texture, const Vertex* v, size_t count, const int* indices, size_t indexCount,
                       BlendMode blend) override {
        if (coversDesignArea(design_, texture, v, count, indices, indexCount, blend))
            missing.clear();
        else if (texture && texture->isFromFile() && !texture->isResident())
            missing.push_back(texture);
    }
    // Emptied at each cover, since pictures beneath it will not be seen. The pointers are not
    // owned, and a texture drawn twice is listed twice.
    std::vector<Texture2D*> missing;

private:
    Size design_;
};

// Keeps the draws of one visit from the last cover of the design area on (the cover itself included),
// then hands them on in their order. Its buffers are kept from frame to frame.
class VisibleSink final : public RenderSink {
public:
    // Call before each visit: it drops the draws of the last frame and sets the size the cover
    // test uses.
    void begin(Size design) {
        design_ = design;
        clear();
    }
    void drawTriangles(Texture2D* texture, const Vertex* v, size_t count, const int* indices, size_t indexCount,
                       BlendMode blend) override {
        // Clearing comes before recording, so the cover itself becomes the first draw kept.
        if (coversDesignArea(design_, texture, v, count, indices, indexCount, blend)) clear();
        // Stores offsets and not pointers, because the vectors may move as they grow. The sizes
        // are read before the inserts and so mark where this draw begins. Indices stay relative to
        // the draw's own first vertex: after a draw of 4 vertices the next has firstVertex 4, yet
        // its indices still count from 0.
        Draw d{texture, blend, vertices_.size(), v ? count : 0, indices ? indices_.size() : kNoIndices, indexCount};
        if (v) vertices_.insert(vertices_.end(), v, v + count);
        if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
        draws_.push_back(d);
    }
    void handOn(RenderSink& out) const {
        for (const Draw& d : draws_)
            out.drawTriangles(d.texture, vertices_.data() + d.firstVertex, d.count,
                              d.firstIndex == kNoIndices ? nullptr : indices_.data() + d.firstIndex, d.indexCount,
                              d.blend);
    }

private:
    // Marks a draw without indices; 0 cannot do so, being the offset of the first indexed draw.
    static constexpr size_t kNoIndices = size_t(-1);
    struct Draw {
        Texture2D* texture;
        BlendMode blend;
        size_t firstVertex, count, firstIndex, indexCount;
    };
    void clear() {
        draws_.clear();
        vertices_.clear();
        indices_.clear();
    }
    Size design_;
    std::vector<Draw> draws_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};
}  // namespace

// One visit: the draws are kept from the last cover on and handed on after it.
void Director::drawVisible(RenderSink& sink) {
    if (!scene_) return;
    // One sink shared by all calls, so a scene must not call drawVisible from its own visit: that
    // would wipe the draws gathered so far.
    static VisibleSink visible;
    visible.begin(getWinSize());
    scene_->visit(visible);
    visible.handOn(sink);
}

// The trial visit is made only while the texture cache is settling. On false, the pictures still
// missing have been asked for, and the caller can try again later; nothing waits here.
bool Director::readyToDraw() {
    if (!scene_ || !TextureCache::shared().isSettling()) return true;
    MissingProbe probe(getWinSize());
    scene_->visit(probe);
    if (probe.missing.empty()) return true;
    TextureCache::shared().askAhead(probe.missing);
    return false;
}
void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

// Frames are counted at the end of stepFrame, so the value stands still within a step. One frame
// at 1/60 s gives 16, three give 50.
int64_t Director::getMillis() const {
    // Whole milliseconds of stepped time; the tiny bias keeps 3 x 1/60 s at 50 ms, not 49.
    return int64_t(std::floor(double(frames_) * interval_ * 1000.0 + 1e-6));
}

// May be called from any thread; fn runs inside the next stepFrame, after that step's input. An
// empty function is accepted and skipped there.
void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Director::queue(const InputEvent& e) {
    std::lock_guard<std::mutex> lock(postMutex_);
    input_.push_back(e);
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 location, TouchSource source) {
    queue({InputEvent::Kind::Touch, phase, id, location, source});
}

// The phase and id are fillers: deliver returns for a back key before it reads them.
void Director::queueBackKey() { queue({InputEvent::Kind::Back, TouchPhase::Began, 0, {}}); }

void Director::queueGameInput(GameInput input, bool down) {
    queue({down ? InputEvent::Kind::Pressed : InputEvent::Kind::Released,
           TouchPhase::Began,
           0,
           {},
           TouchSource::Pointer,
           input});
}

void Director::queueHover(Vec2 location) { queue({InputEvent::Kind::Hover, TouchPhase::Moved, 0, location}); }

void Director::queueFocus(bool focused) {
    queue({focused ? InputEvent::Kind::Focus : InputEvent::Kind::Blur, TouchPhase::Began, 0, {}});
}

void Director::resetForTesting() {
    if (scene_) {
        // The local reference keeps the scene alive through onExit and cleanup, which here run
        // with scene_ already null.
        RefPtr<Scene> old = scene_;
        scene_ = nullptr;
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.clear();
        input_.clear();
    }
    Scheduler::shared().unscheduleAll();
    ActionManager::shared().removeAllActions();
    AutoreleasePool::shared().drain();
    // Cleared a second time to catch whatever was scheduled or started while the drain destroyed
    // objects.
    Scheduler::shared().unscheduleAll();
    ActionManager::shared().removeAllActions();
    TouchDispatcher::shared().removeAllDelegates();
    TouchDispatcher::shared().setDispatchEvents(true);
    KeypadDispatcher& keys = KeypadDispatcher::shared();
    keys.setDispatchEvents(true);
    keys.clearForTesting();
    InputDispatcher::shared().clearForTesting();
    Cursor::resetForTesting();
    SpriteFrameCache::shared().removeAll();
    TextureCache::shared().removeAll();
    TextureCache::shared().setContentScaleFactor(1);
    ParticleSystem::forgetParsedFiles();
    FileUtils::shared().setSearchPaths({});
    UserDefault::shared().setStorageDirectory("");
    AudioEngine::shared().setBackend(nullptr);
    AudioEngine::shared().resetIdsForTesting();
    setTextRasterizer(nullptr);
    setTextScale(1);
    trace::setSink(nullptr);
    trace::setStateProvider(nullptr);
    View& view = View::shared();
    // Equal frame and design sizes give scale 1 and no borders.
    view.setFrameSize(800, 480);
    view.setDesignResolutionSize(800, 480, ResolutionPolicy::ShowAll);
    view.setVibrateHandler(nullptr);
    view_ = &view;
    interval_ = 1.0 / 60.0;
    paused_ = false;
    ended_ = false;
    frames_ = 0;
    seedGameRandom(kTestSeed);
    // Frees what the resets above may have put in the pool, so nothing is carried into the next
    // test.
    AutoreleasePool::shared().drain();
}

// --- Application ---

namespace {
// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it.
Application*& currentApplication() {
    static Application* app = nullptr;
    return app;
}
}  // namespace

Application::Application() { currentApplication() = this; }
Application::~Application() {
    // The latest application constructed is the current one; destroying an earlier one must not
    // unregister it.
    if (currentApplication() == this) currentApplication() = nullptr;
}
Application* Application::shared() { return currentApplication(); }
void Application::applicationCloseRequested() { Director::shared().end(); }

}  // namespace engine
