#pragma once
// The game's texts: "text.plist", a dictionary from key numbers written with "%d" to UTF-8 strings
// (talk lines, the loading screen's caption, hints and level names, the hold-on message).

#include <string>

// The text of `key`; empty when the file cannot be read, has no such key or holds something other than
// a text under it (one log line). The file is read anew on every lookup: lookups happen only when a line
// or a screen is set up, never per frame.
std::string getStringInPlist(int key);
