// Particle systems: how many are emitted, when they stop, their files, and their own randomness.

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <string>

#include "EngineTest.h"

using namespace engine;

namespace {

// Runs particle systems through simulated steps and checks how many particles are alive, when
// emission ends, what a property list sets, and that the game's random sequence is left alone.
// Times become step counts at 60 steps a second, so 6 steps are 0.1 s. Systems built by emitter()
// must be added to the scene before steps() can move them. The file tests write a plist, load it
// by name and read the properties back; the designer test first passes a picture through gzip()
// and base64() to embed it.
class ParticleTest : public enginetest::EngineTest {
protected:
    // The expected counts follow from these four values: until the first particle dies, min(total,
    // rate * min(elapsed, duration)) are alive. With 100, 10, 5, 1 that is min(100, 10 * 1) = 10
    // after two seconds. The fixed seed makes a run repeatable.
    ParticleSystem* emitter(unsigned total, float rate, float life, float duration) {
        auto* p = ParticleSystem::createWithTotalParticles(total);
        p->setEmissionRate(rate);
        p->setLife(life);
        p->setDuration(duration);
        p->setRandomSeed(7);
        return p;
    }
};

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit digits, so "Man"
// gives "TWFu". An empty input gives an empty string.
std::string base64(const std::string& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size, not i < size - 2, because the unsigned subtraction would wrap round
    // for inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        // The casts to uint8_t stop a byte such as the PNG's leading 0x89 from being sign-extended
        // where char is signed, which would set bits above its place.
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        for (int s : {18, 12, 6, 0}) out += t[(v >> s) & 63];
    }
    // One byte left over: "M" is 77, so v is 0x4D0000 and the digits are 19 (T) and 16 (Q), giving
    // "TQ==". The top digit needs no mask, as v has 24 bits at most.
    if (i + 1 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16;
        out += t[v >> 18], out += t[(v >> 12) & 63], out += "==";
    } else if (i + 2 == in.size()) {
        // Two bytes left over make 16 bits, which need three digits and one pad: "Ma" gives
        // "TWE=".
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += t[v >> 18], out += t[(v >> 12) & 63], out += t[(v >> 6) & 63], out += '=';
    }
    return out;
}

std::string gzip(const std::string& in) {
    z_stream zs{};
    // Adding 16 to the window bits (15, the largest window) makes zlib write a gzip header and
    // trailer in place of its own.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The output must hold the whole result, since deflate is called just once with Z_FINISH.
    // Input that does not compress grows a little, and the 128 spare bytes cover that and the gzip
    // wrapper for small pictures.
    std::string out(in.size() + 128, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // total_out is the compressed length; the unused zero bytes after it are cut off so that they
    // are not encoded too.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

}  // namespace

TEST_F(ParticleTest, EmitsAtItsRateUntilItsDurationEnds) {
    auto* p = emitter(100, 10, 5, 1);
    scene()->addChild(p);
    // At 10 a second one particle is born every 6 steps, so the first is due exactly here.
    steps(6);
    EXPECT_EQ(p->getParticleCount(), 1u);
    steps(54);
    EXPECT_EQ(p->getParticleCount(), 10u);
    EXPECT_FALSE(p->isActive());
    steps(60);
    EXPECT_EQ(p->getParticleCount(), 10u);  // no more born, none dead yet
}

TEST_F(ParticleTest, NeverMoreThanItsTotal) {
    auto* p = emitter(5, 100, 10, ParticleSystem::kDurationInfinity);
    scene()->addChild(p);
    // Two seconds at 100 a second would be 200 births; with a life of 10 s none dies to make room,
    // so the count stays at the total of 5.
    steps(120);
    EXPECT_EQ(p->getParticleCount(), 5u);
    EXPECT_TRUE(p->isActive());
}

TEST_F(ParticleTest, RemovesItselfOnceStoppedAndEmpty) {
    auto* p = emitter(50, 20, 0.5f, 0.5f);
    p->setAutoRemoveOnFinish(true);
    scene()->addChild(p);
    // Births come every 3 steps, the first at step 3. That one lives until step 33, so at step 30
    // all ten are still alive and the system must stay on the scene although its duration is over.
    steps(30);
    EXPECT_EQ(p->getParticleCount(), 10u);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    steps(31);  // the last one, born at 0.5 s, lives 0.5 s
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, StopAndResetEmission) {
    auto* p = emitter(100, 60, 0.25f, ParticleSystem::kDurationInfinity);
    scene()->addChild(p);
    steps(10);
    p->stopSystem();
    // Half a second is twice the life of 0.25 s, so every particle born before the stop has died.
    // After the reset the count starts again from nothing: one birth a step, 10 after 10 steps.
    steps(30);
    EXPECT_EQ(p->getParticleCount(), 0u);
    p->resetSystem();
    steps(10);
    EXPECT_EQ(p->getParticleCount(), 10u);
}

TEST_F(ParticleTest, OwnGeneratorLeavesTheGamesSequenceAlone) {
    seedGameRandom(99);
    // The sequence is noted first and the seed set again, so the three draws at the end match only
    // if nothing in between took a number from lrand48. The variances on angle and speed give the
    // emitter a reason to draw random numbers.
    long expected[3] = {lrand48(), lrand48(), lrand48()};
    seedGameRandom(99);
    auto* p = emitter(100, 60, 1, ParticleSystem::kDurationInfinity);
    p->setAngleVar(180);
    p->setSpeed(50);
    p->setSpeedVar(20);
    scene()->addChild(p);
    steps(30);
    RecordingRenderSink sink;
    Director::shared().drawScene(sink);
    EXPECT_EQ(sink.triangleCount(), 2u * p->getParticleCount());
    long got[3] = {lrand48(), lrand48(), lrand48()};
    EXPECT_EQ(std::vector<long>(got, got + 3), std::vector<long>(expected, expected + 3));
}

TEST_F(ParticleTest, LoadsADesignerFileWithEmbeddedPicture) {
    // A 4 x 2 picture, gzip'd and base64'd as the designer embeds it.
    writePng("dot.png", 4, 2);
    std::string png = readFile("dot.png");
    // With the file gone, the picture can come only from the data embedded in the plist.
    std::remove(path("dot.png").c_str());
    // Fills in the parts that differ between cases: the blend keys and the encoded picture. The
    // texture name embedded.png is never written to disk.
    auto file = [&](const std::string& blend, const std::string& image) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>maxParticles</key><integer>30</integer><key>particleLifespan</key><real>2</real>"
               "<key>particleLifespanVariance</key><real>0</real><key>duration</key><real>-1</real>"
               "<key>angle</key><real>90</real><key>speed</key><real>10</real><key>emitterType</key><integer>0</"
               "integer>"
               "<key>sourcePositionx</key><real>160</real><key>sourcePositiony</key><real>240</real>"
               "<key>sourcePositionVariancex</key><real>3</real><key>sourcePositionVariancey</key><real>0</real>"
               "<key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>2</real>"
               "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>"
               "<key>finishColorAlpha</key><real>0</real>" +
               blend + "<key>textureFileName</key><string>embedded.png</string><key>textureImageData</key><string>" +
               image + "</string></dict></plist>";
    };
    struct Case {
        const char* name;
        std::string blend;
        std::string image;
        BlendMode mode;
    };
    const std::vector<Case> cases = {
        {"additive, gzip'd picture",
         "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>",
         base64(gzip(png)), BlendMode::Additive},
        {"normal, plain picture",
         "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>",
         base64(png), BlendMode::Alpha},
        {"premultiplied normal",
         "<key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>771</integer>",
         base64(png), BlendMode::Alpha},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same texture name, so the cache is emptied to keep a picture decoded
        // for one case from answering for the next.
        TextureCache::shared().removeAll();
        writeFile("fx.plist", file(c.blend, c.image));
        ParticleSystem* p = ParticleSystem::create("fx.plist");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getBlendMode(), c.mode);
        ASSERT_NE(p->getTexture(), nullptr);
        EXPECT_EQ(p->getTexture()->getPixelsWide(), 4);
        EXPECT_EQ(p->getPosition(), Vec2(160, 240));
        EXPECT_EQ(p->totalParticles, 30u);
        // The file gives no rate; it follows from the total and the life: 30 particles / 2 s = 15
        // a second.
        EXPECT_FLOAT_EQ(p->emissionRate, 15);
        EXPECT_FLOAT_EQ(p->endSize, 2);
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ParticleTest, BadFilesGiveNullAndOneLogLine) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not a plist", "maxParticles=3"},
        {"no particles",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>angle</key><real>1</real></dict></plist>"},
    };
    // The last case is a well-formed plist whose dictionary lacks maxParticles; it must fail like
    // unreadable bytes do, with a null result and one log line naming the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        writeFile("bad.plist", c.bytes);
        EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
        EXPECT_EQ(logCount("bad.plist"), 1u);
    }
}

TEST_F(ParticleTest, FirePresetUsesItsPicture) {
    writePng("fire.png", 8, 8);
    auto* fire = ParticleFire::create();
    ASSERT_NE(fire, nullptr);
    EXPECT_NE(fire->getTexture(), nullptr);
    EXPECT_EQ(fire->getBlendMode(), BlendMode::Additive);
    fire->setLife(0.5f);
    fire->setStartSize(20);
    scene()->addChild(fire);
    steps(30);
    EXPECT_GT(fire->getParticleCount(), 0u);
    for (auto& p : fire->particles()) EXPECT_LE(p.size, 30.0f);
}

// A file asking for 100,000 particles (a second a frame to draw) gets the bound, with a log line.
TEST_F(ParticleTest, ParticleCountFromAFileIsClamped) {
    writeFile("many.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>100000</integer>"
              "<key>particleLifespan</key><real>1</real></dict></plist>");
    ParticleSystem* p = ParticleSystem::create("many.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->totalParticles, ParticleSystem::kMaxParticlesFromFile);
    EXPECT_EQ(logCount("many.plist: maxParticles 100000 is more than 2000"), 1u);
}

// Systems made from one file share its parsing, not their properties: changing one leaves the next
// as the file says, and a file written again is read again.
TEST_F(ParticleTest, SystemsFromOneFileHaveTheirOwnProperties) {
    auto file = [](int total, float life) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>" +
               std::to_string(total) + "</integer><key>particleLifespan</key><real>" + std::to_string(life) +
               "</real><key>speed</key><real>10</real></dict></plist>";
    };
    writeFile("blast.plist", file(20, 2));
    ParticleSystem* a = ParticleSystem::create("blast.plist");
    ASSERT_NE(a, nullptr);
    a->setLife(9);
    a->setSpeed(99);
    a->setTotalParticles(3);
    ParticleSystem* b = ParticleSystem::create("blast.plist");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->life, 2);
    EXPECT_EQ(b->speed, 10);
    EXPECT_EQ(b->totalParticles, 20u);
    // The new text has the same length as the old one ("20" and "45", "2.000000" and "3.000000"),
    // so a change of file size cannot be what reveals the rewrite.
    writeFile("blast.plist", file(45, 3));
    ParticleSystem* c = ParticleSystem::create("blast.plist");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->totalParticles, 45u);
    EXPECT_EQ(c->life, 3);
}
