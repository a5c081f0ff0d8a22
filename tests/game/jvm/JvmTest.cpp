// The game's library in a real Java VM, beside the host's two classes: the VM loads the library (so
// JNI_OnLoad hands it the VM), Java calls the native entry points, and the game's host calls land in
// the Java static methods with their arguments.

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HostCalls.h"
#include "app/GameLayer.h"
#include "battle/PlayLayer.h"
#include "engine/engine.h"

namespace {

// Starts one Java VM for the whole test process, loads the game library into it, and drives calls
// in both directions. Tests call native methods through Java and read back a text in which the
// Java host class notes the calls it received. The VM and that host class outlive each test, so
// the fixture clears their static state, resets the director and gives each test its own save
// folder. The stored JNIEnv belongs to the thread that created the VM; another thread must attach
// and use its own.
JavaVM* gVM = nullptr;
JNIEnv* gEnv = nullptr;

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The option points into this string's buffer, so the string must live until the VM has
        // been created.
        std::string classPath = std::string("-Djava.class.path=") + JVM_CLASS_DIR;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the VM does not know makes creation fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&gVM, reinterpret_cast<void**>(&gEnv), &args), JNI_OK);

        // System.load from a Java class, as the host app loads the game.
        jclass loader = gEnv->FindClass("com/ulo/jni/Loader");
        ASSERT_NE(loader, nullptr);
        jmethodID load = gEnv->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
        jstring path = gEnv->NewStringUTF(GAME_LIBRARY);
        gEnv->CallStaticVoidMethod(loader, load, path);
        // A Java exception does not interrupt C++ code; it stays pending, and most JNI calls are
        // not allowed until it is cleared. ExceptionDescribe prints it and clears it.
        if (gEnv->ExceptionCheck()) {
            gEnv->ExceptionDescribe();
            FAIL() << "the game's library did not load";
        }
    }
};
// Initialised before main, so the environment is registered before the tests run. GoogleTest takes
// ownership and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

class JvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gEnv, nullptr);
        env = gEnv;
        native = env->FindClass("com/ulo/jni/NativeInterface");
        host = env->FindClass("com/ulo/jni/NativeCallJava");
        ASSERT_NE(native, nullptr);
        ASSERT_NE(host, nullptr);
        // The record lives in a static Java field shared by the tests; without clearing, the exact
        // comparison of recorded calls would see those of earlier tests.
        env->CallStaticVoidMethod(host, env->GetStaticMethodID(host, "clear", "()V"));
        setFailVideo(false);

        engine::Director::shared().resetForTesting();
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a string literal.
        char pattern[] = "/tmp/shell_jvm_XXXXXX";
        saveDir = mkdtemp(pattern);
        engine::UserDefault::shared().setStorageDirectory(saveDir);
        // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture
        // is destroyed.
        engine::trace::setSink([this](const std::string& name, const engine::ValueMap&) { events.push_back(name); });
    }
    void TearDown() override {
        engine::trace::setSink(nullptr);
        engine::trace::setStateProvider(nullptr);
        engine::Director::shared().resetForTesting();
        std::error_code ec;
        // The overload with an error code reports failure without throwing, so a failed clean-up
        // does not fail the test.
        std::filesystem::remove_all(saveDir, ec);
    }

    // The game is built over several frames, so frames are stepped until it is ready, with a limit
    // of 30 so that a build that never finishes cannot hang the test.
    GameLayer* launch() {
        engine::Director::shared().runWithScene(GameLayer::scene());
        for (int i = 0; i < 30 && !GameLayer::isGameBuilt(); ++i) engine::Director::shared().stepFrame();
        return GameLayer::existingGameLayer();
    }

    std::string recorded() {
        auto text = static_cast<jstring>(
            env->CallStaticObjectMethod(host, env->GetStaticMethodID(host, "recorded", "()Ljava/lang/String;")));
        // The characters belong to the VM until released, so they are copied into a string first.
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string out = chars;
        env->ReleaseStringUTFChars(text, chars);
        return out;
    }

    void setFailVideo(bool on) {
        env->SetStaticBooleanField(host, env->GetStaticFieldID(host, "failVideo", "Z"), on ? JNI_TRUE : JNI_FALSE);
    }

    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }

    JNIEnv* env = nullptr;
    jclass native = nullptr;
    jclass host = nullptr;
    std::string saveDir;
    std::vector<std::string> events;
};

TEST_F(JvmTest, HelloAnswersJava) {
    jmethodID hello = env->GetStaticMethodID(native, "hello", "(I)I");
    EXPECT_EQ(env->CallStaticIntMethod(native, hello, 5), 15);
    // The native method adds 10, and the sum wraps: one step past the largest int is -2147483648,
    // and the other nine lead to -2147483639.
    EXPECT_EQ(env->CallStaticIntMethod(native, hello, jint(2147483647)), jint(-2147483648 + 9));
    env->CallStaticVoidMethod(native, env->GetStaticMethodID(native, "installOver", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JvmTest, HostCallsReachJavaWithTheirArguments) {
    ASSERT_TRUE(host::hasJavaVM());
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    root->dateRec(57, -1);
    root->vibrate(1000);
    root->playVideo(3);
    EXPECT_FALSE(host::isVideoCardShown());  // the host plays it
    // The first two entries, 47 and 48, are recorded during launch; the three calls made above
    // follow in order.
    EXPECT_EQ(recorded(), "dateRec 47 -1;dateRec 48 -1;dateRec 57 -1;vibrate 1000;playVideo 3");
}

TEST_F(JvmTest, PlayVideoOverFromAJavaThreadStartsTheBattle) {
    GameLayer* root = launch();
    jmethodID over = env->GetStaticMethodID(native, "playVideoOver", "(I)V");
    // A JNIEnv is valid only on its own thread, so this one attaches to the VM to get its own and
    // detaches before it ends.
    std::thread javaThread([over, this] {
        JNIEnv* threadEnv = nullptr;
        ASSERT_EQ(gVM->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr), JNI_OK);
        threadEnv->CallStaticVoidMethod(native, over, 3);
        gVM->DetachCurrentThread();
    });
    javaThread.join();
    // The Java call has returned, yet the battle is still hidden: the report is only queued, and
    // the next frame on the main thread acts on it. This keeps scene changes off the Java thread.
    EXPECT_FALSE(root->getBattleLayer()->isVisible());
    engine::Director::shared().stepFrame();
    EXPECT_EQ(count("video_over"), 1u);
    EXPECT_TRUE(root->getBattleLayer()->isVisible());
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 11);
    EXPECT_NE(recorded().find("dateRec 58 -1"), std::string::npos);
}

// The Java exception must be cleared on the native side, or it would still be pending after
// playVideo returns. The video then counts as finished, and one frame later level 11 is set as
// after a normal playback, so the player is not left waiting.
TEST_F(JvmTest, AThrowingVideoPlayerIsReportedOverAtOnce) {
    GameLayer* root = launch();
    setFailVideo(true);
    root->playVideo(3);
    EXPECT_FALSE(env->ExceptionCheck());
    engine::Director::shared().stepFrame();
    EXPECT_EQ(count("video_over"), 1u);
    EXPECT_EQ(root->getBattleLayer()->getLevelNumber(), 11);
}

}  // namespace
