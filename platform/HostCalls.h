#pragma once
// What the phone's host app provides to the game: event recording, vibration and video playback.
//
// When a Java VM is present (the game's library was loaded by one: JNI_OnLoad stored it; a build without
// the JDK's JNI headers has no JNI_OnLoad, so never), each call goes to the static method of the same
// name of "com/ulo/jni/NativeCallJava". Otherwise desktop stand-ins
// answer: a recorded event reaches the trace and the log; vibration shakes the window (headless: the
// trace only); a video is a full-screen card shown for kVideoCardFrames frames (a click skips it).
// Either way the end of a video is reported through the native entry point playVideoOver, as the host
// would; when the host's video method cannot be called, the video is reported over at once, so the
// game never waits for an end that will not come.
//
// Trace events: "record" {code, value}, "vibrate" {ms}, "video" {n}. Main thread only.

namespace host {

void dateRec(int code, int value);
void vibrate(int ms);
void playVideo(int n);

// Whether calls go to a Java VM.
bool hasJavaVM();

// --- the desktop video card ---
// Length of the card, in frames (3 s at 60 fps).
constexpr int kVideoCardFrames = 180;
// Drawn above everything on the running scene; takes every touch before anyone else.
constexpr int kVideoCardZOrder = 1 << 20;
bool isVideoCardShown();
// The number of the video the card shows, or 0.
int videoCardNumber();
// Ends the card now, as a click does.
void skipVideoCard();

}  // namespace host
