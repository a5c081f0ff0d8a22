// The raw-SDL memory baseline: what a plain SDL2 program holds for the same window, renderer, pictures,
// sounds and kind of drawing as the game's recorded session, so that the fixed cost of SDL, the GL
// driver and the audio device shows beside the game's figure.
//
//   raw_memory DATA_DIR LIST [FRAMES=1200]
//
// The window is the game's (800 x 480, resizable, high-DPI, accelerated with vsync, linear scaling);
// the audio device too (44.1 kHz, 16-bit stereo, 1024 frames, 32 channels). LIST (session-data.txt)
// says what to hold, a line each: "picture PATH" is loaded as a texture and its surface freed, "text
// WxH" a texture of that size filled once (the game's rendered texts), "sound PATH" decoded as an
// effect, "music PATH" opened for streaming (the first played, the second after a third of the
// frames). PATHs are under DATA_DIR. An empty LIST leaves the platform alone: window, renderer and
// audio device, cleared and presented every frame.
// Each frame draws a backdrop, 120 turned, tinted and faded sprites, and 200 additive quads, and
// starts an effect every 15 frames. Prints the peak RSS at the end.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: raw_memory DATA_DIR LIST [FRAMES]\n");
        return 2;
    }
    const std::string data = argv[1];
    const int frames = argc > 3 ? std::atoi(argv[3]) : 1200;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!ren) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) std::fprintf(stderr, "no audio: %s\n", Mix_GetError());
    Mix_AllocateChannels(32);

    // The list, in its order: pictures and texts become textures, effects are decoded, tracks opened.
    std::vector<SDL_Texture*> pictures;
    std::vector<Mix_Chunk*> effects;
    std::vector<Mix_Music*> tracks;
    size_t texts = 0;
    std::ifstream list(argv[2]);
    for (std::string line; std::getline(list, line);) {
        const size_t space = line.find(' ');
        if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
        const std::string kind = line.substr(0, space), path = data + "/" + line.substr(space + 1);
        int w = 0, h = 0;
        if (kind == "text" && std::sscanf(line.c_str() + space + 1, "%dx%d", &w, &h) == 2) {
            SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!t) continue;
            std::vector<Uint32> px(size_t(w) * size_t(h), 0x80ffffffu);
            SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            pictures.push_back(t);
            ++texts;
        } else if (kind == "picture") {
            if (SDL_Texture* t = IMG_LoadTexture(ren, path.c_str()))
                pictures.push_back(t);
            else
                std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
        } else if (kind == "sound") {
            if (Mix_Chunk* c = Mix_LoadWAV(path.c_str())) effects.push_back(c);
        } else if (kind == "music") {
            if (Mix_Music* m = Mix_LoadMUS(path.c_str())) tracks.push_back(m);
        }
    }
    Mix_Music* menuMusic = tracks.empty() ? nullptr : tracks[0];
    Mix_Music* battleMusic = tracks.size() < 2 ? nullptr : tracks[1];
    if (menuMusic) Mix_PlayMusic(menuMusic, -1);

    std::vector<SDL_Vertex> quads;
    std::vector<int> idx;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        if (i == frames / 3 && battleMusic) Mix_PlayMusic(battleMusic, -1);
        if (i % 15 == 0 && !effects.empty()) Mix_PlayChannel(-1, effects[size_t(i / 15) % effects.size()], 0);
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        if (pictures.empty()) {  // the platform alone: window, renderer and audio device
            SDL_RenderPresent(ren);
            continue;
        }
        SDL_RenderCopy(ren, pictures[size_t(i / 100) % pictures.size()], nullptr, nullptr);
        for (int k = 0; k < 120; ++k) {
            SDL_Texture* t = pictures[size_t(k * 7 + i / 50) % pictures.size()];
            SDL_SetTextureColorMod(t, Uint8(155 + k), 255, Uint8(255 - k));
            SDL_SetTextureAlphaMod(t, Uint8(120 + k));
            const SDL_FRect dst{float((k * 53 + i) % 760), float((k * 31) % 440), 60, 60};
            SDL_RenderCopyExF(ren, t, nullptr, &dst, double((k * 13 + i) % 360), nullptr, SDL_FLIP_NONE);
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        }
        quads.clear();
        idx.clear();
        for (int k = 0; k < 200; ++k) {
            const float x = float((k * 37 + i * 3) % 800), y = float((k * 17) % 480), r = 6 + float(k % 9);
            const SDL_Color c{255, Uint8(80 + k % 150), 30, Uint8(60 + k % 120)};
            const int b = int(quads.size());
            quads.push_back({{x - r, y - r}, c, {0, 0}});
            quads.push_back({{x + r, y - r}, c, {1, 0}});
            quads.push_back({{x + r, y + r}, c, {1, 1}});
            quads.push_back({{x - r, y + r}, c, {0, 1}});
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        SDL_Texture* fire = pictures[pictures.size() / 2];
        SDL_SetTextureBlendMode(fire, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(ren, fire, quads.data(), int(quads.size()), idx.data(), int(idx.size()));
        SDL_SetTextureBlendMode(fire, SDL_BLENDMODE_BLEND);
        SDL_RenderPresent(ren);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("pictures %zu (texts %zu), effects %zu, music %d\npeak RSS %.1f MB\n", pictures.size(), texts,
                effects.size(), int(tracks.size()), double(ru.ru_maxrss) / 1024.0);
    return 0;
}
