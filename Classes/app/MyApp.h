#pragma once
// The audio switches and the one way the game plays sound and music. A plain singleton (not counted),
// made on first use and never destroyed.

#include <optional>
#include <string>

#include "engine/engine.h"

class MyApp final {
public:
    // Stored-settings keys of the two switches (bool, default true).
    struct Config {
        static constexpr const char* music = "music";
        static constexpr const char* sound = "sound";
        // How the mouse aims (integer): 0 under the pointer, 1 as a finger does (default 0).
        static constexpr const char* aimMode = "aim_mode";
        // The loudness of the music and of the effects (integers, 0 to 100, default 100); the switches
        // above still silence them.
        static constexpr const char* musicVolume = "music_volume";
        static constexpr const char* effectsVolume = "effects_volume";
        // Whether the window is full screen (bool; the runner writes it too, when it closes the window).
        static constexpr const char* fullscreen = "window_fullscreen";
    };
    static constexpr int kMaxVolume = 100;

    // Mouse: the aim follows the pointer with no offset and no button held. Touch: the phone's way for
    // the mouse too (aiming only while held, the aim above the pointer). A touch screen's fingers keep
    // the phone's way in either mode.
    enum class AimMode { Mouse = 0, Touch = 1 };

    static MyApp* sharedInstance();

    // Plays `path` as an effect when sound is on and the path is not empty; returns the effect id, or 0
    // when nothing was played. A null path plays nothing.
    unsigned playSound(const char* path, bool loop = false);
    unsigned playSound(const std::string& path, bool loop = false) { return playSound(path.c_str(), loop); }
    void stopSound(unsigned id);
    // Replaces the background music with `path` when music is on; otherwise nothing.
    void playMusic(const char* path, bool loop = true);
    void playMusic(const std::string& path, bool loop = true) { playMusic(path.c_str(), loop); }
    // Stops the background music whatever the switch.
    void stopMusic(bool releaseData = false);
    // Music first (when music is on), then every effect (when sound is on).
    void pauseAudio();
    void resumeAudio();

    // Plain switches: they neither store the setting nor start or stop anything.
    void setMusicEnabled(bool on) { musicEnabled = on; }
    bool isMusicEnabled() const { return musicEnabled; }
    void setSoundEnabled(bool on) { soundEnabled = on; }
    bool isSoundEnabled() const { return soundEnabled; }

    // Volumes from 0 to kMaxVolume (clamped), handed to the audio engine at once; not stored here.
    void setMusicVolume(int volume);
    void setEffectsVolume(int volume);
    int getMusicVolume() const { return musicVolume; }
    int getEffectsVolume() const { return effectsVolume; }

    // The stored mode (read by the root layer at start), unless this run chose one.
    void setStoredAimMode(AimMode mode) { storedAimMode = mode; }
    void setAimModeForRun(std::optional<AimMode> mode) { runAimMode = mode; }
    AimMode getAimMode() const { return runAimMode ? *runAimMode : storedAimMode; }
    // The stored integer as a mode: 1 touch, anything else mouse.
    static AimMode aimModeFromSetting(int value) { return value == 1 ? AimMode::Touch : AimMode::Mouse; }

    // Whether `point` (world coordinates) lies inside the node's content box (0, 0, width, height) once
    // converted into the node's own space; edges count as inside. A null node contains nothing.
    static bool isPointInNode(const engine::Vec2& point, const engine::Node* node);

private:
    MyApp() = default;
    bool musicEnabled = true;
    bool soundEnabled = true;
    int musicVolume = kMaxVolume;
    int effectsVolume = kMaxVolume;
    AimMode storedAimMode = AimMode::Mouse;
    std::optional<AimMode> runAimMode;
};
