package com.ulo.jni;

// Loads the game's library on behalf of the native test, so its methods bind to this class loader.
public class Loader {
    public static void load(String path) { System.load(path); }
}
