#pragma once
// The battle's texts: the language's "text.plist", a dictionary from key numbers written with "%d" to
// UTF-8 strings (talk lines, the loading screen's caption, hints and level names, the hold-on message).

#include <string>

// The text of `key` in the language in use (Language::text: the other language's when that file lacks
// it, with a log line; empty when neither has it, or when the file holds something other than a text
// under it, with a log line naming the key). The file is read anew on every lookup: lookups happen only
// when a line or a screen is set up, never per frame.
std::string getStringInPlist(int key);
