#pragma once
// The language the player reads: "zh", the game's own (the data folder as it is), or "en" (the files
// that differ, under "lang/en/" with the same names: the text file and the pictures with words).
//
// Which one: the run's own (the runner's --lang, never stored), else the stored "language", else the
// system locale's. Switching at run time (GameLayer::switchLanguage) stores the choice.

#include <string>

namespace Language {

inline constexpr const char* kChinese = "zh";
inline constexpr const char* kEnglish = "en";
// The stored setting: "zh" or "en", present only once the player has picked one.
inline constexpr const char* kStoredKey = "language";

// The language a locale asks for, from the texts of LC_ALL, LC_MESSAGES and LANG in that order (null
// or empty counts as unset): "zh..." Chinese; "C", "POSIX" (with any ".codeset" or "@modifier") or
// none at all Chinese, the game's own strings as a program shows its own in the C locale; anything
// else English.
const char* fromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment (read, never set: no setlocale).
const char* fromEnvironment();
// "zh" or "en" for those codes, else null.
const char* known(const std::string& code);

// The language of this run, winning over the stored and the locale's; "" for none. Not stored.
void setRunLanguage(const std::string& code);
// What the game starts in.
std::string startLanguage();

// The language in use: the one whose folder the file search path has ("zh" when none).
const std::string& current();
// Makes `code` (a known one) the language in use: data files are looked up in its folder first, and
// the pictures already loaded that now come from another file are reloaded in place. No storing.
void use(const std::string& code);
// The folder of a language's files under the data folder ("" for Chinese, "lang/en/").
std::string folderOf(const std::string& code);

// The text under `key` in the text file of the language in use; when that file lacks it, the other
// language's, with one log line; empty (and logged) when neither has it, and for the empty key.
std::string text(const std::string& key);

}  // namespace Language
