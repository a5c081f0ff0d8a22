package com.ulo.jni;

// The game's native methods, as the phone's host app declares them.
public class NativeInterface {
    public static native void playVideoOver(int number);
    public static native int hello(int a);
    public static native void installOver();
}
