// Any bytes read as a particle file make an emitter or nothing, never a crash or a hang; an emitter
// that was made runs two seconds and draws.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/RecordingRenderSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    static bool quiet = (setLogHandler([](const std::string&) {}), true);
    (void)quiet;
    // The file goes through the same reader as the game's own particle files. Never destroyed, so the
    // clean-up at exit can still read it.
    static const std::string& file = *[] {
        char tmpl[] = "/tmp/fuzz_particles_XXXXXX";
        auto* f = new std::string(std::string(mkdtemp(tmpl)) + "/effect.plist");
        std::atexit([] {
            std::remove(file.c_str());
            ::rmdir(file.substr(0, file.rfind('/')).c_str());
        });
        return f;
    }();
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    RefPtr<ParticleSystem> system(ParticleSystem::create(file));
    if (system) {
        system->setRandomSeed(7);
        NullRenderSink sink;
        for (int i = 0; i < 120; ++i) {
            system->update(1.0f / 60);
            if (i % 30 == 0) system->visit(sink);
        }
        if (system->getParticleCount() > ParticleSystem::kMaxParticlesFromFile) __builtin_trap();
    }
    AutoreleasePool::shared().drain();
    return 0;
}
