#pragma once
// The Java side, when a Java VM has loaded the game's library. Built from JavaHost.cpp when the JDK's
// JNI headers were found, otherwise from NoJavaHost.cpp: no VM can load the library, so there is none.

namespace host::java {

// Whether a VM loaded the library (JNI_OnLoad stored it).
bool hasVM();

// The class whose static methods the game calls.
inline constexpr const char* kHostClass = "com/ulo/jni/NativeCallJava";

// Calls the static void method `name` with signature `signature` ("(I)V" takes a, "(II)V" takes a, b)
// on the host class, attaching the calling thread when needed. Returns false, with any pending Java
// exception cleared, when there is no VM, the class or method is missing, or the call threw.
bool callStatic(const char* name, const char* signature, int a, int b = 0);

}  // namespace host::java
