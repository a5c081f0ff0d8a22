#pragma once
// Actions: changes of a node over time, run with Node::runAction.
//
// Timing: time is kept exactly enough that N steps of 1/60 s add up to N/60 s, so a 2 s delay ends on
// step 120. A sequence carries the time left over when one step ends into the next step, so call-backs
// fire in the frame in which their time falls, and consecutive 2 s delays end at exactly 2, 4, 6 s.
// Instant actions that fall in the same frame fire in sequence order within that frame. An action's
// first step happens in the frame after it was run (a call-back run alone fires on the next step).
// Actions run on hidden nodes too. An action object runs on one node at a time; run a clone() to give
// the same action to another node.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called when the action is stopped or done.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    static constexpr int kInvalidTag = -1;

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained: the action manager keeps the target alive
    int tag_ = kInvalidTag;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return float(duration_); }
    double getDurationExact() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    // Advances a started action by dt seconds and returns the time left over past its end (meaningful
    // once isDone()). Sequences and repeats hand that leftover to what comes next.
    virtual double advance(double dt) = 0;

protected:
    double duration_ = 0;
};

// An action spread over its duration: update(t) with t going 0..1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }
    // Advances by dt and returns the time left over beyond the end (0 while running).
    double stepExact(double dt);
    double advance(double dt) override;
    // update() with the exact fraction; actions that need more than float precision override it.
    virtual void updateExact(double t) { update(float(t)); }
    ActionInterval* clone() const override = 0;

protected:
    void initWithDuration(double d) { duration_ = d; }
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void execute() = 0;
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_, end_, delta_;
};

class MoveBy final : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_, delta_;
};

// Jumps `jumps` times (parabolic hops of `height`) while moving to `position`.
class JumpTo final : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_, end_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpBy final : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_, delta_;
    float height_ = 0;
    int jumps_ = 1;
};

class ScaleTo final : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy final : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1, byX_ = 1, byY_ = 1;
};

class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0, delta_ = 0;
};

class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0, end_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);  // to 255
    FadeIn* clone() const override;
};

class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);  // to 0
    FadeOut* clone() const override;
};

class TintTo final : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B from_, to_;
};

// Hides and shows the node `blinks` times over the duration; restores its visibility at the end.
class Blink final : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int blinks_ = 1;
    bool originalVisible_ = true;
};

class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    void update(float /*t*/) override {}
};

// One action after the other.
class Sequence final : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);  // nulls are skipped
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;
    double advance(double dt) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool started_ = false;
    bool childStarted_ = false;
};

// Actions at the same time; lasts as long as the longest.
class Spawn final : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;
    double advance(double dt) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    bool started_ = false;
};

// Plays the inner action `times` times.
class Repeat final : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;
    double advance(double dt) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1, count_ = 0;
    bool started_ = false;
};

class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    RefPtr<ActionInterval> inner_;
    bool started_ = false;
};

class CallFunc final : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;
    void execute() override;

private:
    std::function<void()> fn_;
};

// A call-back that is given the node the action runs on.
class CallFuncN final : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    void execute() override;

private:
    std::function<void(Node*)> fn_;
};

class Place final : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void execute() override;

private:
    Vec2 position_;
};

class Show final : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void execute() override;
};

class Hide final : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void execute() override;
};

// Plays an animation on a sprite. The displayed frame changes only when a frame's time is up, so a
// frame set by hand in between stays until then.
class Animate final : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateExact(double t) override;
    void stop() override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    long lastIndex_ = -1;  // the last frame unit shown (frame index + loop x frame count)
};

// Drives a ProgressTimer's percentage.
class ProgressTo final : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float from_ = 0, to_ = 0;
};

class ProgressFromTo final : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    void update(float t) override;

private:
    float from_ = 0, to_ = 0;
};

// Sine-in easing of an inner action: slow start, full speed at the end.
class EaseSineIn final : public ActionInterval {
public:
    static EaseSineIn* create(ActionInterval* inner);
    EaseSineIn* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void updateExact(double t) override;
    void stop() override;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
