#pragma once
// The native methods of com.ulo.jni.NativeInterface that the game implements (in the game's library,
// exported with their JNI names). The host calls them from any thread; the desktop stand-ins call
// playVideoOver as the host would.

#include <jni.h>

extern "C" {
// Video `number` has ended. Handed to the game's main thread; dropped when the game is not built yet.
JNIEXPORT void JNICALL Java_com_ulo_jni_NativeInterface_playVideoOver(JNIEnv* env, jclass cls, jint number);
// a + 10, wrapping on overflow as Java's int does.
JNIEXPORT jint JNICALL Java_com_ulo_jni_NativeInterface_hello(JNIEnv* env, jclass cls, jint a);
// Nothing.
JNIEXPORT void JNICALL Java_com_ulo_jni_NativeInterface_installOver(JNIEnv* env, jclass cls);
}
