#include "JavaHost.h"

#include <jni.h>

#include <atomic>
#include <cstring>

#include "engine/Log.h"

namespace {
// The VM stored by JNI_OnLoad, or null.
std::atomic<JavaVM*> gVM{nullptr};
// The host class as found while the VM loaded the library: a thread the game attaches later sees only
// the system class loader, which may not know the app's classes. A global reference, never released.
std::atomic<jclass> gHostClass{nullptr};

// Clears a pending exception; returns whether there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
}  // namespace

// The VM calls this when it loads the game's library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    gVM.store(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        jclass cls = env->FindClass(host::java::kHostClass);
        if (clearException(env) || !cls) {
            engine::log("host: no class %s yet", host::java::kHostClass);
        } else {
            gHostClass.store(static_cast<jclass>(env->NewGlobalRef(cls)));
            env->DeleteLocalRef(cls);
        }
    }
    return JNI_VERSION_1_6;
}

namespace host::java {

bool hasVM() { return gVM.load() != nullptr; }

bool callStatic(const char* name, const char* signature, int a, int b) {
    JavaVM* machine = gVM.load();
    if (!machine) return false;
    JNIEnv* env = nullptr;
    bool attached = false;
    jint got = machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (machine->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return false;
        attached = true;
    } else if (got != JNI_OK) {
        return false;
    }

    bool ok = false;
    jclass cached = gHostClass.load();
    jclass cls = cached ? static_cast<jclass>(env->NewLocalRef(cached)) : env->FindClass(kHostClass);
    // A missing class or method: the call is skipped without a word, as the host expects.
    if (clearException(env)) cls = nullptr;  // a failed lookup gives no class anyway
    jmethodID method = cls ? env->GetStaticMethodID(cls, name, signature) : nullptr;
    if (clearException(env)) method = nullptr;
    if (method) {
        if (std::strcmp(signature, "(II)V") == 0)
            env->CallStaticVoidMethod(cls, method, jint(a), jint(b));
        else
            env->CallStaticVoidMethod(cls, method, jint(a));
        ok = !clearException(env);
        if (!ok) engine::log("host: %s threw", name);
    }
    if (cls) env->DeleteLocalRef(cls);
    if (attached) machine->DetachCurrentThread();
    return ok;
}

}  // namespace host::java
