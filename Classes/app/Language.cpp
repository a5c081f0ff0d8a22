/*
 * Picks which of two languages the game runs in and fetches its texts by key. The language in use
 * is not kept in a variable here: it is the language folder held by the shared FileUtils, which
 * use() sets and current() reads back. startLanguage() only gives an answer, which takes effect
 * once it is passed to use(), and a run language counts only if it was set before that question.
 * text() asks lookUp() for the language in use first, then for the other one.
 */
#include "app/Language.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/UserDefault.h"
#include "engine/Value.h"

namespace Language {

namespace {
// Empty or a known code, since setRunLanguage() filters it; startLanguage() therefore returns it
// unchecked.
std::string runLanguage;

bool set(const char* v) { return v && *v; }

// "C" or "POSIX", bare or with a codeset or modifier ("C.UTF-8", "POSIX@euro").
bool isPortableLocale(const char* v) {
    for (const char* name : {"C", "POSIX"}) {
        const size_t n = std::strlen(name);
        // The character after the name must end it or open a suffix: "C.UTF-8" has '.' at index 1
        // and passes, "Cxx" has 'x' and does not.
        if (std::strncmp(v, name, n) == 0 && (v[n] == 0 || v[n] == '.' || v[n] == '@')) return true;
    }
    return false;
}

std::string textFileOf(const std::string& code) { return folderOf(code) + "text.plist"; }

// The names the language's folder is meant to hold: its list of pictures, in every picture set.
std::vector<std::string> expectedFiles(const std::string& folder) {
    std::vector<std::string> names{"text.plist"};
    const std::vector<uint8_t> list =
        engine::FileUtils::readFile(engine::FileUtils::shared().standardPathForFilename(folder + "pictures.txt"));
    std::string line;
    auto take = [&] {
        // Blank lines and lines starting with '#' add no name.
        if (!line.empty() && line[0] != '#') {
            names.push_back(line);
            names.push_back(engine::TextureCache::largeSetName(line));
        }
        line.clear();
    };
    for (uint8_t c : list) {
        if (c == '\n')
            take();
        else
            line += char(c);
    }
    // The last line may lack a newline; if it had one, `line` is empty here and nothing is added.
    take();
    return names;
}

// What a value that is not a text holds, as the log names it.
const char* kindOf(engine::Value::Type t) {
    switch (t) {
    case engine::Value::Type::Bool: return "a true or false";
    case engine::Value::Type::Integer: return "an integer";
    case engine::Value::Type::Real: return "a real number";
    case engine::Value::Type::Data: return "data";
    case engine::Value::Type::Array: return "an array";
    case engine::Value::Type::Dictionary: return "a dictionary";
    default: return "nothing";
    }
}

// The text under `key` in the text file of `code`; false when it has none. A number is not shown as its
// digits, nor a list or a dictionary as anything: a value that is not a text is found, named in the log,
// and shown as empty.
bool lookUp(const std::string& code, const std::string& key, std::string& out) {
    // The path is built from `code`, not from the language in use, so text() can also search the
    // other language's file.
    const std::string path = engine::FileUtils::shared().standardPathForFilename(textFileOf(code));
    if (path.empty()) return false;
    const engine::ValueMap dict = engine::plist::readDictionary(path);
    auto it = dict.find(key);
    if (it == dict.end()) return false;
    if (it->second.type() != engine::Value::Type::String) {
        engine::log("%s: key %s holds %s, not a text; shown as empty", textFileOf(code).c_str(), key.c_str(),
                    kindOf(it->second.type()));
        out.clear();
        // Counts as found, so text() shows the empty string and does not turn to the other
        // language.
        return true;
    }
    out = it->second.asString();
    return true;
}
}  // namespace

const char* fromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first variable that is set decides alone: LC_ALL "en_US" with LANG "zh_CN" gives
    // English.
    const char* v = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : nullptr;
    if (!v || isPortableLocale(v) || std::strncmp(v, "zh", 2) == 0) return kChinese;
    return kEnglish;
}

const char* fromEnvironment() {
    return fromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Returns the constant, not the argument's characters, so the pointer stays valid after `code` is
// gone.
const char* known(const std::string& code) {
    if (code == kChinese) return kChinese;
    if (code == kEnglish) return kEnglish;
    return nullptr;
}

// An unknown code clears an earlier choice.
void setRunLanguage(const std::string& code) { runLanguage = known(code) ? code : std::string(); }

std::string startLanguage() {
    if (!runLanguage.empty()) return runLanguage;
    engine::UserDefault& store = engine::UserDefault::shared();
    if (store.hasKey(kStoredKey)) {
        const std::string stored = store.getStringForKey(kStoredKey);
        if (known(stored)) return stored;
        engine::log("%s: \"%s\": \"%s\" is not a language (zh or en); the system's is used", store.filePath().c_str(),
                    kStoredKey, stored.c_str());
    }
    return fromEnvironment();
}

const std::string& current() {
    static const std::string zh = kChinese, en = kEnglish;
    // Any folder but the English one counts as Chinese.
    return engine::FileUtils::shared().getLanguageFolder() == folderOf(kEnglish) ? en : zh;
}

// Does not check the code: "fr" would give "lang/fr/", so use() tests it with known() first.
std::string folderOf(const std::string& code) { return code == kChinese ? std::string() : "lang/" + code + "/"; }

void use(const std::string& code) {
    if (!known(code)) return;
    const std::string folder = folderOf(code);
    if (folder == engine::FileUtils::shared().getLanguageFolder()) return;
    // The folder has to change before the reload below, which depends on where names now lead.
    engine::FileUtils::shared().setLanguageFolder(folder, folder.empty() ? std::vector<std::string>{} : expectedFiles(folder));
    engine::TextureCache::shared().reloadMovedFiles();
}

std::string text(const std::string& key) {
    if (key.empty()) return {};
    std::string out;
    const std::string inUse = current();
    if (lookUp(inUse, key, out)) return out;
    const std::string other = inUse == kChinese ? kEnglish : kChinese;
    if (lookUp(other, key, out)) {
        engine::log("%s: no text under \"%s\"; the %s one is used", textFileOf(inUse).c_str(), key.c_str(),
                    other == kChinese ? "Chinese" : "English");
        return out;
    }
    engine::log("%s: no text under \"%s\"", textFileOf(inUse).c_str(), key.c_str());
    return {};
}

}  // namespace Language
