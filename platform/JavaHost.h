#pragma once
// The Java side, when a Java VM has loaded the game's library.

#include <jni.h>

namespace host::java {

// The VM stored by JNI_OnLoad, or null.
JavaVM* vm();
void setVM(JavaVM* vm);

// The class whose static methods the game calls.
inline constexpr const char* kHostClass = "com/ulo/jni/NativeCallJava";

// Calls the static void method `name` with signature `signature` ("(I)V" takes a, "(II)V" takes a, b)
// on the host class, attaching the calling thread when needed. Returns false, with any pending Java
// exception cleared, when there is no VM, the class or method is missing, or the call threw.
bool callStatic(const char* name, const char* signature, int a, int b = 0);

}  // namespace host::java
