#pragma once
// Particle systems. Cosmetic only: they draw from their own random generator, so whether they are
// drawn (or exist) never changes a game's random sequence.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/Value.h"

namespace engine {

class ParticleSystem : public Node {
public:
    enum class Mode : uint8_t { Gravity, Radius };
    static constexpr float kDurationInfinity = -1;
    // An emitter from a particle-designer property list (gravity or radius mode, colours, sizes,
    // variances, emission rate, duration, blend function, texture file name or embedded image data).
    // A missing or damaged file gives null and one log line.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(unsigned total);
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dict, const std::string& dirForTexture);
    bool initWithTotalParticles(unsigned total);

    void update(float dt) override;  // scheduled while running
    void onEnter() override;
    // Stops emitting; the living particles play out.
    void stopSystem();
    // Starts emitting again from the start of its duration.
    void resetSystem();
    bool isActive() const { return active_; }
    unsigned getParticleCount() const { return unsigned(particles_.size()); }
    // Removes the system from its parent once it has stopped and the last particle is gone.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Seeds this system's own generator (for tests).
    void setRandomSeed(uint64_t seed) { rng_ = seed ? seed : 1; }

    void setTexture(Texture2D* tex);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode getBlendMode() const { return blend_; }
    void setBlendAdditive(bool add) { blend_ = add ? BlendMode::Additive : BlendMode::Alpha; }

    // Emitter properties (seconds, points, degrees, points per second).
    float duration = kDurationInfinity;
    Mode mode = Mode::Gravity;
    unsigned totalParticles = 0;
    // A particle file asking for more (drawing 100,000 takes a second a frame) gets this many, logged.
    static constexpr unsigned kMaxParticlesFromFile = 2000;
    float emissionRate = 0;  // particles per second; 0 = totalParticles / life
    Vec2 sourcePosition, posVar;
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: same as start
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    // Gravity mode
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
    // Particles move with the emitter (false) or stay where they were born in the world (true).
    bool freeInWorld = true;

    // Convenience setters the game uses.
    void setLife(float v) { life = v; }
    void setLifeVar(float v) { lifeVar = v; }
    void setSpeed(float v) { speed = v; }
    void setSpeedVar(float v) { speedVar = v; }
    void setStartSize(float v) { startSize = v; }
    void setStartSizeVar(float v) { startSizeVar = v; }
    void setEndSize(float v) { endSize = v; }
    void setDuration(float v) { duration = v; }
    void setEmissionRate(float v) { emissionRate = v; }
    void setTotalParticles(unsigned n);
    void setPosVar(const Vec2& v) { posVar = v; }
    void setGravity(const Vec2& g) { gravity = g; }
    void setAngle(float a) { angle = a; }
    void setAngleVar(float a) { angleVar = a; }
    void setStartColor(const Color4F& c) { startColor = c; }
    void setEndColor(const Color4F& c) { endColor = c; }

    struct Particle {
        Vec2 pos, startPos, dir;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    ParticleSystem() = default;
    void draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) override;
    float random01();   // [0, 1)
    float randomM11();  // [-1, 1)

private:
    void emitOne();
    std::vector<Particle> particles_;
    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::Additive;
    bool active_ = true;
    bool autoRemove_ = false;
    void loadTexture(const ValueMap& dict, const std::string& dirForTexture);
    double elapsed_ = 0, emitCounter_ = 0;  // seconds
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    std::vector<Vertex> vertexCache_;
};

// The fire preset: a flickering column of additive orange particles with the given life, speed and
// start size (which the game adjusts after creating it). Uses "fire.png" as its texture.
class ParticleFire final : public ParticleSystem {
public:
    static ParticleFire* create();
    bool init() override;
};

}  // namespace engine
