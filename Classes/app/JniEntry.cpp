// What the game offers its host: the video-over call, and the native methods of
// com.ulo.jni.NativeInterface when the JDK's JNI headers were found. The host may call them from any
// thread.

#include <cstdint>

#include "NativeEntries.h"
#include "app/GameLayer.h"
#include "engine/engine.h"

void native::playVideoOver(int n) {
    // Before the game is built there is nothing to resume or start: the report is dropped.
    if (!GameLayer::isGameBuilt()) {
        engine::log("video %d over before the game was built: dropped", n);
        return;
    }
    // The call changes the scene and the audio, so it runs on the main thread, at the next step.
    engine::Director::shared().runOnMainThread([n] {
        GameLayer* root = GameLayer::existingGameLayer();
        if (!root || !GameLayer::isGameBuilt()) return;
        engine::trace::emit("video_over", {{"n", n}});
        root->playVideoOverCallback(n);
    });
}

#if CROSSHAIR_JNI
extern "C" {

JNIEXPORT void JNICALL Java_com_ulo_jni_NativeInterface_playVideoOver(JNIEnv*, jclass, jint number) {
    native::playVideoOver(number);
}

JNIEXPORT jint JNICALL Java_com_ulo_jni_NativeInterface_hello(JNIEnv*, jclass, jint a) {
    // Java's int wraps on overflow; unsigned arithmetic does the same without undefined behaviour.
    return static_cast<jint>(static_cast<uint32_t>(a) + 10u);
}

JNIEXPORT void JNICALL Java_com_ulo_jni_NativeInterface_installOver(JNIEnv*, jclass) {}

}  // extern "C"
#endif
