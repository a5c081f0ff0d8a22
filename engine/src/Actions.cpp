// Actions. Time is kept in double seconds: an interval is done once its elapsed time reaches its
// duration within detail::kTimeEpsilon, and composites hand the time past each part's end to the next
// part, so nothing drifts however long a sequence or repeat runs.

#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "Internal.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace engine {

using detail::exactSeconds;
using detail::kTimeEpsilon;

namespace {
// The factories below pass each new object through here, so their callers get a pointer they need
// not release themselves.
template <class T>
T* made(T* a) {
    a->autorelease();
    return a;
}
constexpr double kPi = 3.14159265358979323846;
// Safety net for repeats of actions that take no time.
constexpr unsigned kMaxRepeatsPerStep = 100000;
}  // namespace

// --- Action ---

void Action::startWithTarget(Node* target) { target_ = target; }
// Clearing the target also turns later updates into no-ops, since they check target_ first.
// Overrides that put something back on the node must do so before calling this.
void Action::stop() { target_ = nullptr; }

// --- ActionInterval ---

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

double ActionInterval::advance(double dt) {
    elapsed_ += dt;
    firstTick_ = false;
    bool done = elapsed_ >= duration_ - kTimeEpsilon;
    double t = done ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    updateExact(t);
    return done ? elapsed_ - duration_ : 0.0;
}

void ActionInterval::step(float dt) { advance(exactSeconds(dt)); }
// firstTick_ keeps an interval of zero length from counting as done before it has been applied
// once.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_ - kTimeEpsilon; }
double ActionInterval::stepExact(double dt) { return advance(dt); }

// --- ActionInstant ---

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

// Takes no time, so the whole dt is returned for whatever follows in a sequence.
double ActionInstant::advance(double dt) {
    if (!done_) {
        // Set before execute(), so a call-back that leads back here does not run it a second time.
        done_ = true;
        execute();
    }
    return dt;
}

void ActionInstant::step(float dt) { advance(exactSeconds(dt)); }

// --- moves ---

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo;
    a->initWithDuration(exactSeconds(duration));
    a->end_ = position;
    return made(a);
}
// Like the other clones, this copies the settings only; the progress and start values of a running
// action are not carried over.
MoveTo* MoveTo::clone() const { return create(float(duration_), end_); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read when the action starts, not when it is created, so in a sequence the move begins
    // wherever the part before it left the node.
    start_ = target->getPosition();
    delta_ = end_ - start_;
}
void MoveTo::update(float t) {
    // The last update sets end_ itself, so rounding in start_ + delta_ cannot leave the node
    // slightly off.
    if (target_) target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy;
    a->initWithDuration(exactSeconds(duration));
    a->delta_ = delta;
    return made(a);
}
MoveBy* MoveBy::clone() const { return create(float(duration_), delta_); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    // Computed from the start position each time: from x = 10 with delta 100, t = 0.25 gives 35. A
    // position set by other code during the move is overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

// Straight movement plus a parabola for each jump. `frac` is the progress within the current jump
// and 4 * frac * (1 - frac) peaks at 1 in its middle: with 2 jumps of height 40, t = 0.25 gives
// frac 0.5 and y = 40, and t = 0.5 is back at 0. At the end frac is forced to 0, so the node lands
// exactly on its delta.
static Vec2 jumpOffset(float t, Vec2 delta, float height, int jumps) {
    float frac = std::fmod(t * float(jumps), 1.0f);
    if (t >= 1) frac = 0;
    float y = height * 4 * frac * (1 - frac);
    return {delta.x * t, delta.y * t + y};
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo;
    a->initWithDuration(exactSeconds(duration));
    a->end_ = position;
    a->height_ = height;
    // A count of zero or less becomes one jump.
    a->jumps_ = std::max(1, jumps);
    return made(a);
}
JumpTo* JumpTo::clone() const { return create(float(duration_), end_, height_, jumps_); }
void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpTo::update(float t) {
    // The distance is worked out from the position at the start, so the jump ends at end_ wherever
    // the node began.
    if (target_) target_->setPosition(start_ + jumpOffset(t, end_ - start_, height_, jumps_));
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy;
    a->initWithDuration(exactSeconds(duration));
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    return made(a);
}
JumpBy* JumpBy::clone() const { return create(float(duration_), delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (target_) target_->setPosition(start_ + jumpOffset(t, delta_, height_, jumps_));
}

// --- scale and rotation ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo;
    a->initWithDuration(exactSeconds(duration));
    a->endX_ = sx;
    a->endY_ = sy;
    return made(a);
}
ScaleTo* ScaleTo::clone() const { return create(float(duration_), endX_, endY_); }
// Each axis has its own start value, so a node scaled unevenly reaches both targets at the same
// moment.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = new ScaleBy;
    a->initWithDuration(exactSeconds(duration));
    a->byX_ = sx;
    a->byY_ = sy;
    return made(a);
}
ScaleBy* ScaleBy::clone() const { return create(float(duration_), byX_, byY_); }
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
    if (!target_) return;
    // The factor applies to the scale at the start: from 2 with factor 1.5 the end is 3, and t =
    // 0.5 gives 2.5. Running the action again multiplies again.
    target_->setScaleX(startX_ + (startX_ * byX_ - startX_) * t);
    target_->setScaleY(startY_ + (startY_ * byY_ - startY_) * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = new RotateBy;
    a->initWithDuration(exactSeconds(duration));
    a->delta_ = deltaDegrees;
    return made(a);
}
RotateBy* RotateBy::clone() const { return create(float(duration_), delta_); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    // The angle is not reduced to one turn, so a delta of 720 makes two full turns.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo;
    a->initWithDuration(exactSeconds(duration));
    a->end_ = degrees;
    return made(a);
}
RotateTo* RotateTo::clone() const { return create(float(duration_), end_); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The short way round: start within 180 degrees of the end.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // Example: from 350 to 10 the difference is -340, so the start becomes -10 and the node turns
    // 20 degrees forward instead of 340 back.
    float diff = end_ - start_;
    while (diff > 180) start_ += 360, diff -= 360;
    while (diff < -180) start_ -= 360, diff += 360;
}
void RotateTo::update(float t) {
    // Ends on the angle as it was given, even if that lies outside 0 to 360.
    if (target_) target_->setRotation(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

// --- colour ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo;
    a->initWithDuration(exactSeconds(duration));
    a->to_ = opacity;
    return made(a);
}
FadeTo* FadeTo::clone() const { return create(float(duration_), to_); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    // Clamped because a value outside 0 to 255 would wrap in the uint8_t. Rounds to the nearest
    // step: from 255 to 0, t = 0.5 gives 127.5 and so 128.
    if (target_) target_->setOpacity(uint8_t(std::lround(from_ + (float(to_) - from_) * std::clamp(t, 0.0f, 1.0f))));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn;
    a->initWithDuration(exactSeconds(duration));
    // Only the end value is set here; 255 is fully opaque.
    a->to_ = 255;
    return made(a);
}
FadeIn* FadeIn::clone() const { return create(float(duration_)); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut;
    a->initWithDuration(exactSeconds(duration));
    a->to_ = 0;
    return made(a);
}
FadeOut* FadeOut::clone() const { return create(float(duration_)); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo;
    a->initWithDuration(exactSeconds(duration));
    a->to_ = Color3B(r, g, b);
    return made(a);
}
TintTo* TintTo::clone() const { return create(float(duration_), to_.r, to_.g, to_.b); }
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    t = std::clamp(t, 0.0f, 1.0f);
    // Each channel is mixed separately and rounded: 200 to 100 at t = 0.25 gives 175. The clamp
    // above keeps the result between the two ends.
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (float(b) - a) * t)); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink;
    a->initWithDuration(exactSeconds(duration));
    // At least one blink, since update() divides by this count.
    a->blinks_ = std::max(1, blinks);
    return made(a);
}
Blink* Blink::clone() const { return create(float(duration_), blinks_); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
// Each blink is hidden for its first half and visible for its second: with 2 blinks the slice is
// 0.5, so the node is hidden up to t = 0.25 and shown from there to 0.5. The end restores the
// visibility the node started with.
void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.0f / float(blinks_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}
void Blink::stop() {
    // Stopped halfway, the node could be left hidden, so its visibility is put back while target_
    // is still set.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// Changes nothing on the node; its only effect is the time it takes up in a sequence.
DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime;
    a->initWithDuration(exactSeconds(duration));
    return made(a);
}
DelayTime* DelayTime::clone() const { return create(float(duration_)); }

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Null entries are skipped, and the duration is the sum of the parts.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence;
    double d = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        d += a->getDurationExact();
    }
    s->initWithDuration(d);
    return made(s);
}

// The parts are cloned too, because each holds the state of its own run and cannot be shared by
// two sequences.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = true;
    // The first part is started by advance(), not here. Each part starts only when its turn comes,
    // so it reads the node as the previous one left it.
    childStarted_ = false;
}

// Runs as many parts as fit into dt, handing the remainder on: with parts of 0.1 and 0.5 seconds,
// a dt of 0.25 finishes the first and moves the second on by 0.15 in the same step. Returns what
// is left after the last part, or 0 while one is still running.
double Sequence::advance(double dt) {
    elapsed_ += dt;
    firstTick_ = false;
    while (current_ < actions_.size()) {
        // Held because a call-back in this part may release the sequence's references.
        RefPtr<FiniteTimeAction> a = actions_[current_];
        if (!childStarted_) {
            childStarted_ = true;
            a->startWithTarget(target_);
        }
        double left = a->advance(dt);
        if (!started_) return 0;  // stopped by one of its own call-backs
        if (!a->isDone()) return 0;
        // Stopped before current_ moves on, so stop() never reaches a part that has already
        // finished.
        a->stop();
        childStarted_ = false;
        ++current_;
        dt = left;
    }
    return dt;
}

void Sequence::step(float dt) { advance(exactSeconds(dt)); }
// A sequence that was stopped does not count as done, while an empty one is done from the outset.
bool Sequence::isDone() const { return current_ >= actions_.size() && (started_ || actions_.empty()); }

void Sequence::update(float t) {
    // Used under an easing: move the parts on to the matching point in time.
    double delta = double(t) * duration_ - elapsed_;
    // Only goes forward: with duration 2, t = 0.5 and 0.6 elapsed, the parts get 0.4 seconds, but
    // a t behind the elapsed time is ignored because finished parts cannot be undone.
    if (delta > 0 && started_) advance(delta);
}

void Sequence::stop() {
    // Only the current part can be running; earlier ones were stopped in advance() and later ones
    // have not started.
    if (started_ && childStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    started_ = false;
    childStarted_ = false;
    ActionInterval::stop();
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn;
    double d = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        // The parts run side by side, so the longest one sets the duration.
        d = std::max(d, a->getDurationExact());
    }
    s->initWithDuration(d);
    return made(s);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    started_ = true;
    finished_.assign(actions_.size(), false);
    // All parts start together and so read the same state of the node, unlike those of a sequence.
    for (auto& a : actions_) a->startWithTarget(target);
}

// Each unfinished part gets the full dt, in list order. What is returned is the time past the
// longest part: with parts of 0.3 and 0.5 and 0.6 elapsed, that is 0.1.
double Spawn::advance(double dt) {
    elapsed_ += dt;
    firstTick_ = false;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // A finished part has been stopped and must be neither advanced nor stopped again.
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> a = actions_[i];
        a->advance(dt);
        // A call-back in the part may have stopped the whole group; the remaining parts were
        // stopped with it.
        if (!started_) return 0;
        if (a->isDone()) {
            finished_[i] = true;
            a->stop();
        }
    }
    return isDone() ? elapsed_ - duration_ : 0;
}

void Spawn::step(float dt) { advance(exactSeconds(dt)); }
bool Spawn::isDone() const {
    // Before the start and after a stop, only an empty group counts as done.
    if (!started_) return actions_.empty();
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

void Spawn::update(float t) {
    double delta = double(t) * duration_ - elapsed_;
    if (delta > 0 && started_) advance(delta);
}

void Spawn::stop() {
    if (started_)
        for (size_t i = 0; i < actions_.size(); ++i)
            if (!finished_[i]) actions_[i]->stop();
    started_ = false;
    ActionInterval::stop();
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* r = new Repeat;
    r->inner_ = action;
    r->times_ = times;
    // With times 0 the duration is 0, the inner action is never started and the repeat counts as
    // done immediately.
    r->initWithDuration(action->getDurationExact() * times);
    return made(r);
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    started_ = true;
    if (times_ > 0) inner_->startWithTarget(target);
}

double Repeat::advance(double dt) {
    elapsed_ += dt;
    firstTick_ = false;
    while (count_ < times_) {
        double left = inner_->advance(dt);
        if (!started_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        ++count_;
        dt = left;
        // Started again only if another round is due. The inner action is therefore running
        // exactly while count_ < times_, which stop() relies on.
        if (count_ < times_) inner_->startWithTarget(target_);
    }
    return dt;
}

void Repeat::step(float dt) { advance(exactSeconds(dt)); }
bool Repeat::isDone() const { return count_ >= times_ && (started_ || times_ == 0); }

void Repeat::update(float t) {
    double delta = double(t) * duration_ - elapsed_;
    if (delta > 0 && started_) advance(delta);
}

void Repeat::stop() {
    if (started_ && count_ < times_) inner_->stop();
    started_ = false;
    ActionInterval::stop();
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever;
    r->inner_ = action;
    return made(r);
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    // Calls Action's version directly: an endless action keeps no elapsed time or end of its own.
    Action::startWithTarget(target);
    started_ = true;
    inner_->startWithTarget(target);
}

// Plays as many rounds as fit into the step: an inner action of 0.25 seconds given 0.6 plays two
// rounds and is 0.1 into the third. If the limit on rounds is reached, the rest of the time is
// dropped.
void RepeatForever::step(float dtf) {
    double dt = exactSeconds(dtf);
    for (unsigned i = 0; i < kMaxRepeatsPerStep; ++i) {
        double left = inner_->advance(dt);
        // A call-back may have stopped this action; restarting the inner one would then bring it
        // back without a target.
        if (!started_) return;
        if (!inner_->isDone()) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        // Something that takes no time plays once per step, never in an endless loop.
        if (inner_->getDurationExact() <= kTimeEpsilon) return;
        dt = left;
    }
}

void RepeatForever::stop() {
    // The inner action is always running between steps, as step() restarts it as soon as it ends.
    if (started_) inner_->stop();
    started_ = false;
    Action::stop();
}

// --- instants ---

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc;
    a->fn_ = std::move(fn);
    return made(a);
}
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::execute() {
    if (fn_) {
        auto fn = fn_;  // the call-back may release this action
        fn();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN;
    a->fn_ = std::move(fn);
    return made(a);
}
CallFuncN* CallFuncN::clone() const { return create(fn_); }
void CallFuncN::execute() {
    if (fn_) {
        // Copied for the same reason as in CallFunc: the function must outlive the action while it
        // runs.
        auto fn = fn_;
        fn(target_);
    }
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place;
    a->position_ = position;
    return made(a);
}
Place* Place::clone() const { return create(position_); }
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

Show* Show::create() { return made(new Show); }
Show* Show::clone() const { return create(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return made(new Hide); }
Hide* Hide::clone() const { return create(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

// --- Animate ---

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate;
    a->animation_ = animation;
    // One delay per frame and loop: 4 frames at 0.1 seconds, played twice, last 0.8 seconds.
    a->initWithDuration(exactSeconds(animation->getDelayPerUnit()) * double(animation->getFrames().size()) *
                        double(animation->getLoops()));
    return made(a);
}

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // Kept so that stop() can restore it; on a target that is not a Sprite the whole action does
    // nothing but take time.
    original_ = sprite ? sprite->displayFrame() : nullptr;
    // No unit has this index, so the first update always sets a frame.
    lastIndex_ = -1;
}

void Animate::update(float t) { updateExact(t); }

// Works in double because a float t could place a frame's time just before the step on which it is
// due.
void Animate::updateExact(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    // Units are the frames over all loops; a loop count of 0 is taken as 1 here so there is always
    // a valid last unit.
    long units = long(frames.size()) * long(std::max(1u, animation_->getLoops()));
    // The unit whose time has come; tolerance so a frame due on a step is shown on that step.
    long unit = long(std::floor(t * double(units) + 1e-7));
    // At t = 1 the floor gives `units` itself, one past the end: with 8 units, 8 becomes 7 and the
    // last frame stays.
    if (unit >= units) unit = units - 1;
    if (unit < 0) unit = 0;
    if (unit == lastIndex_) return;
    lastIndex_ = unit;
    // The remainder maps a unit to its frame in any loop: with 4 frames, unit 5 shows frame 1.
    sprite->setDisplayFrame(frames[size_t(unit % long(frames.size()))].get());
}

void Animate::stop() {
    // Must run before ActionInterval::stop() clears target_.
    if (animation_->getRestoreOriginalFrame() && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setDisplayFrame(original_.get());
    original_ = nullptr;
    ActionInterval::stop();
}

// --- progress ---

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo;
    a->initWithDuration(exactSeconds(duration));
    a->to_ = percent;
    return made(a);
}
ProgressTo* ProgressTo::clone() const { return create(float(duration_), to_); }
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* p = dynamic_cast<ProgressTimer*>(target);
    // The percentage is read at the start, so the bar goes on from where it stands. Other kinds of
    // node are left alone.
    from_ = p ? p->getPercentage() : 0;
}
void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo;
    a->initWithDuration(exactSeconds(duration));
    a->from_ = fromPercent;
    a->to_ = toPercent;
    return made(a);
}
ProgressFromTo* ProgressFromTo::clone() const { return create(float(duration_), from_, to_); }
void ProgressFromTo::update(float t) {
    // Starts from the given value and not the timer's own, so the bar may jump at the first
    // update: from 20 to 80, t = 0.5 shows 50.
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

// --- easing ---

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* a = new EaseSineIn;
    a->inner_ = inner;
    // Takes the inner action's length: easing changes how progress is spread over the time, not
    // the time itself.
    a->initWithDuration(inner->getDurationExact());
    return made(a);
}
EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }
void EaseSineIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}
void EaseSineIn::update(float t) { updateExact(t); }
// The inner action is not stepped by time; it is only given the eased progress. That starts
// slowly: t = 0.5 gives 1 - cos(45°), about 0.29. The end is set to exactly 1, as the cosine of a
// rounded pi / 2 is not quite 0 and the inner action would miss its end value.
void EaseSineIn::updateExact(double t) {
    double eased = t >= 1 ? 1.0 : 1.0 - std::cos(t * kPi / 2);
    inner_->updateExact(eased);
}
void EaseSineIn::stop() {
    // Passed on so the inner action can clean up after itself, for example by restoring a sprite's
    // frame.
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
