/*
 * Turns sprite-frame names and delays into ready engine actions; after builds its wait and hands
 * it to then, which appends the call-back.
 */
#include "battle/FrameActions.h"

namespace battle {

engine::Animate* animateFrames(const std::vector<std::string>& frames, float seconds, int loops) {
    engine::Animation* animation = engine::Animation::create();
    for (const std::string& name : frames)
        animation->addSpriteFrame(engine::SpriteFrameCache::shared().spriteFrameByName(name));
    animation->setDelayPerUnit(seconds);
    // Zero or negative loops play once; the clamp precedes the cast, which would turn -1 into a
    // huge count.
    animation->setLoops(unsigned(loops < 1 ? 1 : loops));
    return engine::Animate::create(animation);
}

engine::Sequence* then(engine::FiniteTimeAction* first, std::function<void()> next) {
    return engine::Sequence::create({first, engine::CallFunc::create(std::move(next))});
}

engine::Sequence* after(float seconds, std::function<void()> next) {
    return then(engine::DelayTime::create(seconds), std::move(next));
}

}  // namespace battle
