// Particle emitters in the particle-designer property-list format. Positions are design points,
// origin bottom-left; angles in degrees (90 = up); times in seconds; colours 0..1.
//
//   effect/fire.plist   start screen: the burning street along the bottom of the title picture
//   effect/fire2.plist  map screen: embers rising from the lower edge
//   effect/fire3.plist  task screen: slow smoke drifting up the right side
//   effect/fire4.plist  weapons screen: sparks from a grinder in the lower left
// Their texture is "fire.png" beside them (effect/fire.png), a soft white blob tinted by the colours.
#include "artgen.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace artgen {
namespace {

// Builds particle property lists from a map of named numbers. The constructor fills in shared
// defaults, one function per effect overrides or adds the values it needs, and the writer picks
// the effect by path and turns the map into XML. Only keys present in the map reach the file, and
// the defaults leave out such things as maxParticles, angle, source position, speed, lifespan and
// the main colours, so a new effect has to set those itself. All values are held as doubles, and
// the writer decides which become integers.
struct Emitter {
    std::map<std::string, double> v;
    Emitter() {
        // Defaults shared by all four: a gravity emitter with additive blending.
        // clang-format off
        for (auto k : {"angleVariance", "duration", "rotationStart", "rotationStartVariance", "rotationEnd",
                       "rotationEndVariance", "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
                       "tangentialAccelVariance", "maxRadius", "maxRadiusVariance", "minRadius", "rotatePerSecond",
                       "rotatePerSecondVariance", "emitterType", "gravityx", "gravityy", "startColorVarianceRed",
                       "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
                       "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
                       "finishColorVarianceAlpha", "finishParticleSizeVariance", "startParticleSizeVariance"})
            v[k] = 0;
        // clang-format on
        v["duration"] = -1;             // runs for ever
        v["blendFuncSource"] = 770;     // source alpha
        v["blendFuncDestination"] = 1;  // one: additive
    }
    // `which` is the key's prefix, "start" or "finish": "start" fills startColorRed,
    // startColorGreen, startColorBlue and startColorAlpha.
    void color(const char* which, double r, double g, double b, double a) {
        std::string w = which;
        v[w + "ColorRed"] = r, v[w + "ColorGreen"] = g, v[w + "ColorBlue"] = b, v[w + "ColorAlpha"] = a;
    }
};

Emitter fireStreet() {
    Emitter e;
    auto& v = e.v;
    // A variance spreads a value to both sides of its base, so angle 90 with 12 gives directions
    // from 78 to 102 degrees.
    v["maxParticles"] = 160, v["angle"] = 90, v["angleVariance"] = 12;
    // 400 plus or minus 390 spreads the flames from x 10 to 790, nearly the full width of the
    // 800-point screen.
    v["sourcePositionx"] = 400, v["sourcePositiony"] = 8, v["sourcePositionVariancex"] = 390,
    v["sourcePositionVariancey"] = 6;
    // The positive gravityy speeds the flames upwards: over a life of 1.4 seconds it adds 28
    // points per second to the starting 40 to 100.
    v["speed"] = 70, v["speedVariance"] = 30, v["gravityx"] = 8, v["gravityy"] = 20;
    v["particleLifespan"] = 1.4, v["particleLifespanVariance"] = 0.5;
    v["startParticleSize"] = 46, v["startParticleSizeVariance"] = 20, v["finishParticleSize"] = 10;
    e.color("start", 1.0, 0.45, 0.12, 0.75);
    // The finish alpha of 0 lets each flame fade out instead of vanishing at the end of its life.
    e.color("finish", 0.5, 0.08, 0.02, 0.0);
    // Green runs from 0.33 to 0.57 at the start, which varies the flames between redder and
    // yellower orange.
    v["startColorVarianceGreen"] = 0.12;
    return e;
}

Emitter embers() {
    Emitter e;
    auto& v = e.v;
    // Few particles with long lives: an ember at speed 60 climbs about 240 points in 4 seconds,
    // and the upward pull adds about 40 more.
    v["maxParticles"] = 60, v["angle"] = 95, v["angleVariance"] = 20;
    v["sourcePositionx"] = 400, v["sourcePositiony"] = 0, v["sourcePositionVariancex"] = 400,
    v["sourcePositionVariancey"] = 0;
    v["speed"] = 60, v["speedVariance"] = 25, v["gravityx"] = 15, v["gravityy"] = 5;
    // With a base of 0 and a variance of 30, embers bend to either side by differing amounts, so
    // their paths do not look alike.
    v["tangentialAcceleration"] = 0, v["tangentialAccelVariance"] = 30;
    v["particleLifespan"] = 4.0, v["particleLifespanVariance"] = 1.5;
    v["startParticleSize"] = 10, v["startParticleSizeVariance"] = 5, v["finishParticleSize"] = 3;
    e.color("start", 1.0, 0.6, 0.2, 0.9);
    e.color("finish", 1.0, 0.2, 0.0, 0.0);
    return e;
}

Emitter smoke() {
    Emitter e;
    auto& v = e.v;
    // Angle 80 leans the smoke to the right at about 7 points per second. The gravityx of -6
    // cancels that after a little over a second and then carries it left.
    v["maxParticles"] = 40, v["angle"] = 80, v["angleVariance"] = 10;
    v["sourcePositionx"] = 700, v["sourcePositiony"] = 0, v["sourcePositionVariancex"] = 90,
    v["sourcePositionVariancey"] = 0;
    v["speed"] = 40, v["speedVariance"] = 10, v["gravityx"] = -6, v["gravityy"] = 0;
    v["particleLifespan"] = 6.0, v["particleLifespanVariance"] = 1.0;
    // The puffs grow from about 50 to 180 points while their alpha falls to 0, so they thin out as
    // they spread.
    v["startParticleSize"] = 50, v["startParticleSizeVariance"] = 20, v["finishParticleSize"] = 180;
    v["finishParticleSizeVariance"] = 40;
    v["blendFuncDestination"] = 771;  // one minus source alpha: smoke darkens
    e.color("start", 0.35, 0.32, 0.3, 0.35);
    e.color("finish", 0.2, 0.2, 0.22, 0.0);
    return e;
}

Emitter sparks() {
    Emitter e;
    auto& v = e.v;
    v["maxParticles"] = 80, v["angle"] = 60, v["angleVariance"] = 25;
    v["sourcePositionx"] = 40, v["sourcePositiony"] = 30, v["sourcePositionVariancex"] = 4,
    v["sourcePositionVariancey"] = 4;
    // The strong downward pull makes an arc: a spark at 60 degrees and speed 260 starts upwards at
    // about 225, peaks some 60 points up after 0.54 seconds and then falls.
    v["speed"] = 260, v["speedVariance"] = 80, v["gravityx"] = 0, v["gravityy"] = -420;
    v["particleLifespan"] = 0.9, v["particleLifespanVariance"] = 0.3;
    v["startParticleSize"] = 8, v["startParticleSizeVariance"] = 3, v["finishParticleSize"] = 2;
    e.color("start", 1.0, 0.85, 0.4, 1.0);
    e.color("finish", 1.0, 0.3, 0.0, 0.0);
    return e;
}

}  // namespace

bool writeParticle(const std::string& outDir, const std::string& path) {
    // A path that matches none of the four names gets the street fire, so it still yields a file.
    Emitter e;
    if (path == "effect/fire.plist")
        e = fireStreet();
    else if (path == "effect/fire2.plist")
        e = embers();
    else if (path == "effect/fire3.plist")
        e = smoke();
    else if (path == "effect/fire4.plist")
        e = sparks();
    else
        e = fireStreet();
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    // Collected in a sorted map before writing, so the keys come out in the same order on every
    // run, with the texture name sorted in among the numbers.
    std::map<std::string, std::string> all;
    for (const auto& [k, val] : e.v) {
        // These keys hold counts, modes and blend constants and are written as whole numbers;
        // everything else becomes a real, even a value such as 90.
        bool integer =
            k == "maxParticles" || k == "emitterType" || k == "blendFuncSource" || k == "blendFuncDestination";
        char b[64];
        if (integer)
            std::snprintf(b, sizeof b, "<integer>%d</integer>", int(val));
        else
            std::snprintf(b, sizeof b, "<real>%g</real>", val);
        all[k] = b;
    }
    all["textureFileName"] = "<string>fire.png</string>";
    for (const auto& [k, val] : all) o << "\t<key>" << k << "</key>\n\t" << val << "\n";
    o << "</dict>\n</plist>\n";
    std::string file = outDir + "/" + path;
    // Opening a file for writing does not create its folders, so they have to exist first.
    if (!makeDirsFor(file)) return false;
    std::ofstream f(file, std::ios::binary);
    f << o.str();
    return bool(f);
}

}  // namespace artgen
