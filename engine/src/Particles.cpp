/*
 * Emits, moves and draws short-lived textured squares, set up from a particle file, a dictionary
 * or values fixed in code. Loading a file goes through a cache of parsed dictionaries, and each
 * system then copies the settings into its own fields. Entering the scene asks for updates; an
 * update first emits what is due, then ages and moves the living particles, and drawing turns them
 * into one batch of triangles. Each setting has a variance, and a particle takes its own random
 * share of it at birth. Stopping ends emission only, so particles already born live out their
 * time.
 */
#include "engine/Particles.h"

#include <sys/stat.h>
#include <algorithm>

#include <cmath>
#include <map>
#include <memory>

#include "Internal.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Missing keys and values that are infinite or not a number both give the fallback, so the
// settings read through here are finite.
float num(const ValueMap& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    float v = it->second.asFloat();
    return std::isfinite(v) ? v : fallback;
}

// Missing channels count as 0: an absent colour is fully transparent black, and an absent variance
// means no variation.
Color4F color(const ValueMap& d, const std::string& prefix) {
    return {num(d, (prefix + "Red").c_str()), num(d, (prefix + "Green").c_str()), num(d, (prefix + "Blue").c_str()),
            num(d, (prefix + "Alpha").c_str())};
}

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. The clamp is needed because
// colours can drift slightly past their end value while a particle ages.
uint8_t channel(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Particle-designer blend functions are GL enums: 770 GL_SRC_ALPHA, 771 GL_ONE_MINUS_SRC_ALPHA, 1 GL_ONE.
BlendMode blendFrom(int src, int dst) {
    // The destination factor alone decides this case, whatever the source. Of the rest, 1 with 0
    // replaces what is beneath, and everything else, such as 770 with 771, is treated as ordinary
    // alpha blending.
    if (dst == 1) return BlendMode::Additive;
    if (src == 1 && dst == 0) return BlendMode::None;
    return BlendMode::Alpha;
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem;
    if (!p->initWithFile(plistFile)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned total) {
    auto* p = new ParticleSystem;
    if (!p->initWithTotalParticles(total)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// Sets the pool size and starts the emitter from zero. The file, dictionary and fire set-ups all
// pass through here before filling in their own settings.
bool ParticleSystem::initWithTotalParticles(unsigned total) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setTotalParticles(total);
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    return true;
}

namespace {
// Particle files by resolved path, each parsed once: an air strike makes twenty systems from one file.
// An entry is used while the file's size and modification time are those it was read with; a file
// that cannot be read is not remembered, so it logs each time it is asked for.
struct ParsedFile {
    // Shared ownership lets an entry be replaced or the cache be emptied while a system is still
    // reading the old dictionary.
    std::shared_ptr<const ValueMap> dict;
    off_t size = 0;
    timespec modified{};
};

std::map<std::string, ParsedFile>& particleFiles() {
    // The map is allocated once and never freed, so it stays usable even while static objects are
    // being destroyed at exit.
    static auto* files = new std::map<std::string, ParsedFile>;
    return *files;
}

std::shared_ptr<const ValueMap> particleFile(const std::string& plistFile) {
    const std::string full = FileUtils::shared().fullPathForFilename(plistFile);
    struct stat st {};
    // When the path cannot be resolved or examined, the cache is bypassed both ways: nothing is
    // looked up and nothing is stored.
    const bool known = !full.empty() && ::stat(full.c_str(), &st) == 0;
    if (known) {
        auto it = particleFiles().find(full);
        if (it != particleFiles().end() && it->second.size == st.st_size &&
            it->second.modified.tv_sec == st.st_mtim.tv_sec && it->second.modified.tv_nsec == st.st_mtim.tv_nsec)
            return it->second.dict;
    }
    ValueMap dict = plist::readDictionary(plistFile);  // logs when unreadable
    // An empty dictionary is how the reader reports failure, so a file that really holds an empty
    // one is refused as well.
    if (dict.empty()) return nullptr;
    auto parsed = std::make_shared<const ValueMap>(std::move(dict));
    // The size and time were taken before the file was read. If it changes in between, the stored
    // values no longer match and the next request parses it again.
    if (known) particleFiles()[full] = ParsedFile{parsed, st.st_size, st.st_mtim};
    return parsed;
}
}  // namespace

void ParticleSystem::forgetParsedFiles() { particleFiles().clear(); }

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::shared_ptr<const ValueMap> parsed = particleFile(plistFile);
    if (!parsed) return false;
    const ValueMap* dict = parsed.get();  // every system copies what it uses into its own fields
    size_t slash = plistFile.rfind('/');
    // The texture is looked for beside the particle file: "fx/smoke.plist" gives "fx", and a name
    // without a slash gives an empty directory.
    std::string dir = slash == std::string::npos ? std::string() : plistFile.substr(0, slash);
    // Declared out here because dict may point to it until the end of the method. The cached
    // dictionary is shared and must not be altered, so the limit is applied to a copy.
    ValueMap clamped;
    if (num(*dict, "maxParticles") > float(kMaxParticlesFromFile)) {
        log("%s: maxParticles %.0f is more than %u; %u are used", plistFile.c_str(), double(num(*dict, "maxParticles")),
            kMaxParticlesFromFile, kMaxParticlesFromFile);
        clamped = *dict;
        // With the limit applied here, the log line names the file, and initWithDictionary finds
        // nothing left to reduce.
        clamped["maxParticles"] = Value(int(kMaxParticlesFromFile));
        dict = &clamped;
    }
    if (!initWithDictionary(*dict, dir)) {
        log("%s: not a usable particle file", plistFile.c_str());
        return false;
    }
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& dirForTexture) {
    float maxParticles = num(d, "maxParticles");
    // Less than one particle, or no maxParticles entry at all, makes the dictionary unusable.
    if (!(maxParticles >= 1)) return false;
    if (maxParticles > float(kMaxParticlesFromFile)) {
        log("particle file: maxParticles %.0f is more than %u; %u are used", double(maxParticles),
            kMaxParticlesFromFile, kMaxParticlesFromFile);
        // Dictionaries that did not come through initWithFile are limited here, before the
        // conversion to unsigned.
        maxParticles = float(kMaxParticlesFromFile);
    }
    if (!initWithTotalParticles(unsigned(maxParticles))) return false;
    angle = num(d, "angle");
    angleVar = num(d, "angleVariance");
    duration = num(d, "duration", kDurationInfinity);
    // Every negative duration means endless, and so does a missing one.
    if (duration < 0) duration = kDurationInfinity;
    blend_ = blendFrom(int(num(d, "blendFuncSource", 770)), int(num(d, "blendFuncDestination", 1)));
    startColor = color(d, "startColor");
    startColorVar = color(d, "startColorVariance");
    endColor = color(d, "finishColor");
    endColorVar = color(d, "finishColorVariance");
    startSize = num(d, "startParticleSize");
    startSizeVar = num(d, "startParticleSizeVariance");
    // A negative end size means the particle keeps its starting size, and that is also the choice
    // when the key is absent.
    endSize = num(d, "finishParticleSize", -1);
    endSizeVar = num(d, "finishParticleSizeVariance");
    // The emitter's place in the file is the node's position; particles are born around the node.
    setPosition(num(d, "sourcePositionx"), num(d, "sourcePositiony"));
    sourcePosition = {};
    posVar = {num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey")};
    startSpin = num(d, "rotationStart");
    startSpinVar = num(d, "rotationStartVariance");
    endSpin = num(d, "rotationEnd");
    endSpinVar = num(d, "rotationEndVariance");
    mode = int(num(d, "emitterType")) == 1 ? Mode::Radius : Mode::Gravity;
    gravity = {num(d, "gravityx"), num(d, "gravityy")};
    speed = num(d, "speed");
    speedVar = num(d, "speedVariance");
    radialAccel = num(d, "radialAcceleration");
    radialAccelVar = num(d, "radialAccelVariance");
    tangentialAccel = num(d, "tangentialAcceleration");
    tangentialAccelVar = num(d, "tangentialAccelVariance");
    // In radius mode a particle travels from the file's maximum radius to its minimum one, hence
    // the mapping to start and end.
    startRadius = num(d, "maxRadius");
    startRadiusVar = num(d, "maxRadiusVariance");
    endRadius = num(d, "minRadius");
    endRadiusVar = 0;
    rotatePerSecond = num(d, "rotatePerSecond");
    rotatePerSecondVar = num(d, "rotatePerSecondVariance");
    life = std::max(0.0f, num(d, "particleLifespan"));
    lifeVar = num(d, "particleLifespanVariance");
    // At this rate the births just replace the deaths once the pool is full: 100 particles living
    // 2 seconds need 50 per second. A life of 0 gives a rate of 0.
    emissionRate = life > 0 ? float(totalParticles) / life : 0;
    // A texture that cannot be found is logged but does not make the set-up fail.
    loadTexture(d, dirForTexture);
    return true;
}

// Tries, in order, the file beside the particle file, the plain name, a texture already cached
// under that name, and the picture embedded in the dictionary. The first that works is used.
void ParticleSystem::loadTexture(const ValueMap& d, const std::string& dir) {
    auto it = d.find("textureFileName");
    std::string name = it == d.end() ? std::string() : it->second.asString();
    if (!name.empty()) {
        std::string beside = dir.empty() || name[0] == '/' ? name : dir + "/" + name;
        for (const std::string& candidate : {beside, name}) {
            if (FileUtils::shared().isFileExist(candidate)) {
                if (Texture2D* t = TextureCache::shared().addImage(candidate)) {
                    texture_ = t;
                    return;
                }
            }
        }
        // Finds a picture that an earlier system decoded and registered under this name below, so
        // the embedded data is not decoded again.
        if (Texture2D* t = TextureCache::shared().textureForKey(name)) {
            texture_ = t;
            return;
        }
    }
    auto data = d.find("textureImageData");
    if (data != d.end() && !data->second.asString().empty()) {
        std::vector<uint8_t> bytes, png;
        if (detail::base64Decode(data->second.asString(), bytes)) {
            const std::vector<uint8_t>* picture = &bytes;
            // If the data does not inflate, it is taken to be an uncompressed picture and decoded
            // as it stands.
            if (detail::inflateData(bytes, png)) picture = &png;  // gzip'd or plain
            std::string why;
            if (Texture2D* t = TextureCache::decode(*picture, name, &why)) {
                // A picture without a name cannot be shared through the cache and is decoded anew
                // for each system.
                if (!name.empty()) TextureCache::shared().addTexture(name, t);
                texture_ = t;
                return;
            }
            log("particle texture %s: embedded picture: %s", name.c_str(),
                why.empty() ? "could not be decoded" : why.c_str());
            return;
        }
        log("particle texture %s: embedded picture could not be decoded", name.c_str());
        return;
    }
    if (!name.empty()) log("particle texture %s: not found", name.c_str());
}

// Shrinking drops the particles at the end of the list at once. The emission rate is not adjusted,
// so a caller who wants it to match the new total must set it.
void ParticleSystem::setTotalParticles(unsigned n) {
    totalParticles = n;
    if (particles_.size() > n) particles_.resize(n);
    particles_.reserve(n);
}

void ParticleSystem::setTexture(Texture2D* tex) { texture_ = tex; }

// The state must never be zero, since shifts and exclusive-ors would then yield zero for ever.
float ParticleSystem::random01() {
    // xorshift64: the engine's own cosmetic generator, apart from the game's lrand48.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // Keeps the upper 53 bits, as many as a double holds exactly, and scales them to the range 0
    // to 1. Rounding to float can give exactly 1.
    return float(double(rng_ >> 11) * (1.0 / 9007199254740992.0));
}

float ParticleSystem::randomM11() { return random01() * 2 - 1; }

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Asked for on each entry, because cleanup withdraws this node's timers when it is removed.
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // The particles are not erased here; the next update finds their time used up and drops them.
    // Until then they still count towards the pool.
    for (auto& p : particles_) p.timeToLive = 0;
}

// Adds one particle without checking for room, which is up to the caller. All rates of change are
// worked out per second here, so the update only has to multiply by the time step.
void ParticleSystem::emitOne() {
    Particle p;
    p.timeToLive = std::max(0.0f, life + lifeVar * randomM11());
    p.pos = {sourcePosition.x + posVar.x * randomM11(), sourcePosition.y + posVar.y * randomM11()};
    auto mix = [this](const Color4F& c, const Color4F& v) {
        return Color4F{std::clamp(c.r + v.r * randomM11(), 0.0f, 1.0f), std::clamp(c.g + v.g * randomM11(), 0.0f, 1.0f),
                       std::clamp(c.b + v.b * randomM11(), 0.0f, 1.0f),
                       std::clamp(c.a + v.a * randomM11(), 0.0f, 1.0f)};
    };
    Color4F start = mix(startColor, startColorVar);
    Color4F end = mix(endColor, endColorVar);
    // Avoids dividing by zero. A particle with no lifetime is dropped in the same update that
    // created it, so its rates do not matter.
    float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    // For example, red going from 1 to 0.25 over 3 seconds changes by -0.25 per second.
    p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};
    p.size = std::max(0.0f, startSize + startSizeVar * randomM11());
    if (endSize < 0) {
        p.deltaSize = 0;
    } else {
        float e = std::max(0.0f, endSize + endSizeVar * randomM11());
        p.deltaSize = (e - p.size) / ttl;
    }
    float s0 = startSpin + startSpinVar * randomM11();
    float s1 = endSpin + endSpinVar * randomM11();
    p.rotation = s0;
    p.deltaRotation = (s1 - s0) / ttl;
    // Where the emitter was in the world when the particle was born.
    p.startPos = convertToWorldSpace({0, 0});
    // Angles run counter-clockwise from the positive x axis, so 90 degrees sends a particle
    // straight up.
    float a = (angle + angleVar * randomM11()) * kDegToRad;
    if (mode == Mode::Gravity) {
        float v = speed + speedVar * randomM11();
        p.dir = {std::cos(a) * v, std::sin(a) * v};
        p.radialAccel = radialAccel + radialAccelVar * randomM11();
        p.tangentialAccel = tangentialAccel + tangentialAccelVar * randomM11();
    } else {
        // The position chosen above has no effect in this mode, because the update replaces it
        // with a point on the circle before the particle is drawn.
        float r0 = startRadius + startRadiusVar * randomM11();
        float r1 = endRadius + endRadiusVar * randomM11();
        p.radius = r0;
        p.deltaRadius = (r1 - r0) / ttl;
        p.angle = a;
        // Despite the field's name the value is in radians per second, to match the angle it is
        // added to.
        p.degreesPerSecond = (rotatePerSecond + rotatePerSecondVar * randomM11()) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dtf) {
    double dt = detail::exactSeconds(dtf);
    if (active_) {
        // This is the time between two births, not births per second: an emission rate of 25 gives
        // 0.04 seconds.
        double rate = emissionRate > 0 ? 1.0 / emissionRate : (life > 0 && totalParticles ? life / totalParticles : 0);
        if (rate > 0) {
            emitCounter_ += dt;
            // Time left over is carried to the next update: a step of 0.1 at 0.04 per particle
            // gives two births and keeps 0.02. The small tolerance stops rounding errors from
            // delaying a birth by a whole step.
            while (particles_.size() < totalParticles && emitCounter_ >= rate - detail::kTimeEpsilon) {
                emitOne();
                emitCounter_ -= rate;
            }
            // Particles that could not be born (the pool is full) are not owed later.
            if (particles_.size() >= totalParticles) emitCounter_ = std::min(emitCounter_, rate);
        }
        elapsed_ += dt;
        // Checked after emission, so even a system with a duration of 0 gets one round of births
        // before it stops.
        if (duration != kDurationInfinity && elapsed_ >= duration - detail::kTimeEpsilon) stopSystem();
    }
    float fdt = float(dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= fdt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put because the one moved in has not been aged yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode == Mode::Gravity) {
            Vec2 radial;
            float len = p.pos.length();
            // At the node's exact origin there is no outward direction; the vector stays zero and
            // only gravity acts.
            if (len > 0) radial = p.pos * (1.0f / len);
            Vec2 tangential{-radial.y, radial.x};
            Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
            // The velocity changes first and the position then uses the new velocity; swapping the
            // two lines would alter every path.
            p.dir = p.dir + acc * fdt;
            p.pos = p.pos + p.dir * fdt;
        } else {
            p.angle += p.degreesPerSecond * fdt;
            p.radius += p.deltaRadius * fdt;
            // The signs put the particle opposite its angle: at angle 0 it lies to the left of the
            // node.
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * fdt;
        p.color.g += p.deltaColor.g * fdt;
        p.color.b += p.deltaColor.b * fdt;
        p.color.a += p.deltaColor.a * fdt;
        p.size = std::max(0.0f, p.size + p.deltaSize * fdt);
        p.rotation += p.deltaRotation * fdt;
        ++i;
    }
    // Must stay the last statement, since removal may drop the final reference to this system and
    // destroy it.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

void ParticleSystem::draw(RenderSink& sink, const AffineTransform& toWorld, uint8_t opacity) {
    if (particles_.empty() || opacity == 0) return;
    // Clearing keeps the allocated memory, so the vertex list is reused from frame to frame.
    vertexCache_.clear();
    std::vector<int> idx;
    idx.reserve(particles_.size() * 6);
    Vec2 origin = toWorld.apply({0, 0});
    for (const Particle& p : particles_) {
        Vec2 c = toWorld.apply(p.pos);
        // Shifts the particle back by the distance the emitter has moved since the birth. If it
        // was born at x = 100 and the emitter is now at 130, the shift is -30 and the particle
        // does not follow.
        if (freeInWorld) c = c + (p.startPos - origin);
        // The corners are added after the transform, so the node's scale and rotation move the
        // particle's centre but leave its square unchanged.
        float h = p.size / 2;
        float rad = -p.rotation * kDegToRad;  // clockwise degrees
        float cs = std::cos(rad), sn = std::sin(rad);
        Color4B col(channel(p.color.r), channel(p.color.g), channel(p.color.b),
                    uint8_t(unsigned(channel(p.color.a)) * opacity / 255));
        const float corner[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        int base = int(vertexCache_.size());
        for (int k = 0; k < 4; ++k) {
            Vertex v;
            v.x = c.x + corner[k][0] * cs - corner[k][1] * sn;
            v.y = c.y + corner[k][0] * sn + corner[k][1] * cs;
            v.u = uv[k][0];
            v.v = uv[k][1];
            v.color = col;
            vertexCache_.push_back(v);
        }
        // Two triangles share the diagonal of the square; the second particle, for instance, uses
        // vertices 4, 5, 6 and 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    sink.drawTriangles(texture_.get(), vertexCache_.data(), vertexCache_.size(), idx.data(), idx.size(), blend_);
}

// --- fire ---

ParticleFire* ParticleFire::create() {
    auto* p = new ParticleFire;
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleFire::init() {
    if (!initWithTotalParticles(250)) return false;
    duration = kDurationInfinity;
    mode = Mode::Gravity;
    gravity = {0, 0};
    angle = 90;
    angleVar = 10;
    speed = 60;
    speedVar = 20;
    radialAccel = 0;
    tangentialAccel = 0;
    posVar = {40, 20};
    life = 3;
    lifeVar = 0.25f;
    startSize = 54;
    startSizeVar = 10;
    endSize = -1;
    // Has to come after the life is set: 250 particles over 3 seconds make about 83 births per
    // second.
    emissionRate = float(totalParticles) / life;
    startColor = {0.76f, 0.25f, 0.12f, 1.0f};
    startColorVar = {0, 0, 0, 0};
    // The flames fade by turning black rather than transparent, because with additive blending
    // black adds nothing to the picture.
    endColor = {0, 0, 0, 1};
    endColorVar = {0, 0, 0, 0};
    setBlendAdditive(true);
    setTexture(TextureCache::shared().addImage("fire.png"));  // logs when missing; particles then draw plain
    return true;
}

}  // namespace engine
