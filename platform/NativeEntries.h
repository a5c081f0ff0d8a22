#pragma once
// What the game offers its host. A Java VM calls the native methods of com.ulo.jni.NativeInterface
// (exported with their JNI names, built when the JDK's JNI headers were found); each forwards to the
// plain call below, which the desktop stand-ins call as the host would. The host calls from any thread.

namespace native {
// Video `number` has ended. Handed to the game's main thread; dropped when the game is not built yet.
void playVideoOver(int number);
}  // namespace native

#if CROSSHAIR_JNI
#include <jni.h>

extern "C" {
// native::playVideoOver(number).
JNIEXPORT void JNICALL Java_com_ulo_jni_NativeInterface_playVideoOver(JNIEnv* env, jclass cls, jint number);
// a + 10, wrapping on overflow as Java's int does.
JNIEXPORT jint JNICALL Java_com_ulo_jni_NativeInterface_hello(JNIEnv* env, jclass cls, jint a);
// Nothing.
JNIEXPORT void JNICALL Java_com_ulo_jni_NativeInterface_installOver(JNIEnv* env, jclass cls);
}
#endif
