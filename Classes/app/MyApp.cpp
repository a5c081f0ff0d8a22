/*
 * Gates sound and music behind two switches, scales whole-number volumes for the audio engine and
 * tests points against nodes. Starting a sound or music checks its switch first, while stopping
 * goes straight to the engine, so a loop begun before its switch went off can still be ended.
 */
#include "app/MyApp.h"

#include <algorithm>

MyApp* MyApp::sharedInstance() {
    // Lives to the end of the process: the switches outlive every scene.
    static MyApp instance;
    return &instance;
}

unsigned MyApp::playSound(const char* path, bool loop) {
    if (!soundEnabled || !path || !*path) return 0;
    return engine::AudioEngine::shared().playEffect(path, loop);
}

void MyApp::stopSound(unsigned id) { engine::AudioEngine::shared().stopEffect(id); }

void MyApp::playMusic(const char* path, bool loop) {
    if (!musicEnabled || !path) return;
    engine::AudioEngine::shared().playBackgroundMusic(path, loop);
}

void MyApp::stopMusic(bool releaseData) { engine::AudioEngine::shared().stopBackgroundMusic(releaseData); }

void MyApp::pauseAudio() {
    auto& audio = engine::AudioEngine::shared();
    // The switch is read at each call, so it must hold the same value here and in resumeAudio for
    // the two to pair up.
    if (musicEnabled) audio.pauseBackgroundMusic();
    if (soundEnabled) audio.pauseAllEffects();
}

void MyApp::resumeAudio() {
    auto& audio = engine::AudioEngine::shared();
    if (musicEnabled) audio.resumeBackgroundMusic();
    if (soundEnabled) audio.resumeAllEffects();
}

void MyApp::setMusicVolume(int volume) {
    musicVolume = std::clamp(volume, 0, kMaxVolume);
    // The cast comes before the division: 50 of 100 gives 0.5, where whole-number division would
    // give 0 for every volume below the maximum.
    engine::AudioEngine::shared().setMusicVolume(float(musicVolume) / kMaxVolume);
}

void MyApp::setEffectsVolume(int volume) {
    effectsVolume = std::clamp(volume, 0, kMaxVolume);
    engine::AudioEngine::shared().setEffectsVolume(float(effectsVolume) / kMaxVolume);
}

bool MyApp::isPointInNode(const engine::Vec2& point, const engine::Node* node) {
    if (!node) return false;
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(point));
}
