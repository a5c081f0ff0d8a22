// The raw-SDL baselines for start-up and memory: what a plain SDL program needs for the same work.
//
//   raw_startup first-frame DATA_DIR   opens the window (the game's renderer flags), draws the loading
//                                      picture, presents it, prints "first frame at EPOCH" and exits
//   raw_startup memory DATA_DIR LIST [FRAMES=200]
//                                      also opens the audio device, loads every picture named in LIST
//                                      as a texture (decoded, uploaded, its surface freed), decodes
//                                      every effect in sound/ and streams the menu music, draws the
//                                      start screen's backdrop for FRAMES frames, prints the peak RSS
//
//   raw_startup empty-window DATA_DIR  the window, its renderer and the audio device (the game's
//                                      formats), one cleared frame presented, and exit
//   raw_startup bare DATA_DIR          SDL's video and audio initialised (a harness picks the dummy
//                                      drivers), and exit: what a headless start cannot go below
//
// A harness notes the time before exec and subtracts it from the printed epoch seconds.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double epochSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: raw_startup first-frame|memory DATA_DIR [LIST] [FRAMES]\n");
        return 2;
    }
    const std::string mode = argv[1], data = argv[2];
    const bool memory = mode == "memory";
    if (mode == "bare") {
        const int rc = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
        SDL_Quit();
        return rc == 0 ? 0 : 1;
    }
    if (mode == "empty-window") {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
        SDL_Window* w = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) return 1;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) Mix_AllocateChannels(32);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        std::printf("first frame at %.6f\n", epochSeconds());
        Mix_CloseAudio();
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
        SDL_Quit();
        return 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO | (memory ? SDL_INIT_AUDIO : 0)) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) return 1;
    SDL_Texture* loading = IMG_LoadTexture(ren, (data + "/background/loading.jpg").c_str());
    SDL_RenderClear(ren);
    SDL_RenderCopy(ren, loading, nullptr, nullptr);
    SDL_RenderPresent(ren);
    const double first = epochSeconds();
    if (!memory) {
        std::printf("first frame at %.6f\n", first);
        return 0;
    }

    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) std::fprintf(stderr, "no audio: %s\n", Mix_GetError());
    Mix_AllocateChannels(32);
    std::vector<SDL_Texture*> pictures;
    std::ifstream list(argc > 3 ? argv[3] : "");
    for (std::string name; std::getline(list, name);)
        if (!name.empty())
            if (SDL_Texture* t = IMG_LoadTexture(ren, (data + "/" + name).c_str())) pictures.push_back(t);
    std::vector<Mix_Chunk*> effects;
    if (DIR* d = opendir((data + "/sound").c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() < 4 || n.compare(n.size() - 4, 4, ".mp3") || n == "main.mp3" || n == "playBg.mp3") continue;
            if (Mix_Chunk* c = Mix_LoadWAV((data + "/sound/" + n).c_str())) effects.push_back(c);
        }
        closedir(d);
    }
    Mix_Music* music = Mix_LoadMUS((data + "/sound/main.mp3").c_str());
    if (music) Mix_PlayMusic(music, -1);
    SDL_Texture* backdrop = IMG_LoadTexture(ren, (data + "/background/main.jpg").c_str());
    const int frames = argc > 4 ? std::atoi(argv[4]) : 200;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_RenderClear(ren);
        SDL_RenderCopy(ren, backdrop, nullptr, nullptr);
        for (size_t k = 0; k < pictures.size() && k < 8; ++k) {
            const SDL_Rect r{int(k) * 90, 300, 80, 80};
            SDL_RenderCopy(ren, pictures[k], nullptr, &r);
        }
        SDL_RenderPresent(ren);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("first frame at %.6f\npictures %zu, effects %zu\npeak RSS %.1f MB\n", first, pictures.size(),
                effects.size(), double(ru.ru_maxrss) / 1024.0);
    return 0;
}
