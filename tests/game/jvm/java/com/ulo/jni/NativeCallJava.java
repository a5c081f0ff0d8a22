package com.ulo.jni;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// The host's static methods that the game calls; here they only record what they were given.
public class NativeCallJava {
    private static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    // When set, playVideo throws, as a host without a video player might.
    public static boolean failVideo = false;

    public static void dateRec(int code, int value) { calls.add("dateRec " + code + " " + value); }
    public static void vibrate(int ms) { calls.add("vibrate " + ms); }
    public static void playVideo(int n) {
        calls.add("playVideo " + n);
        if (failVideo) throw new IllegalStateException("no video player");
    }

    public static String recorded() { return String.join(";", calls); }
    public static void clear() { calls.clear(); }
}
