// The help page's controls are drawn from one table (tools/artgen/words/keys.tsv): every key and pad
// button it names presses what the game's own key and pad tables say, and every key and button of
// those tables is there, so the page cannot teach a key the game does not hear.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine_sdl/SdlGamepad.h"
#include "engine_sdl/SdlInput.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// "key.reload" -> {"R"}, "key.primary" -> {"Return", "Keypad Enter", "Space"}, ...
std::map<std::string, std::vector<std::string>> readKeyTable() {
    std::map<std::string, std::vector<std::string>> table;
    std::ifstream in(CROSSHAIR_KEY_TABLE);
    EXPECT_TRUE(in) << CROSSHAIR_KEY_TABLE;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The tab parts the entry from its names. A line without one is reported by EXPECT, which
        // lets the function go on and return its map, and is then skipped: npos + 1 wraps to 0, so
        // the whole line would otherwise be read as names.
        const size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        if (tab == std::string::npos) continue;
        // Indexing creates the entry, so one with nothing after its tab is kept with an empty
        // list, and an entry given on two lines collects the names of both.
        std::vector<std::string>& names = table[line.substr(0, tab)];
        // For "Return, Space" the first pass finds the separator 6 characters in, stores "Return"
        // and moves 2 past it to "Space". The last name has no separator, so end becomes the
        // line's size and the loop stops.
        for (size_t at = tab + 1; at < line.size();) {
            size_t end = line.find(", ", at);
            if (end == std::string::npos) end = line.size();
            names.push_back(line.substr(at, end - at));
            at = end + 2;
        }
    }
    return table;
}

// "key.reload" gives "reload". An entry without a dot comes back whole, because npos + 1 is 0.
std::string inputOf(const std::string& entry) { return entry.substr(entry.find('.') + 1); }

}  // namespace

TEST(KeyTable, TheHelpPagesKeysAreTheKeysTheGameHears) {
    std::set<SDL_Keycode> drawn;
    for (const auto& [entry, names] : readKeyTable()) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (entry.rfind("key.", 0) != 0) continue;
        for (const std::string& name : names) {
            const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
            ASSERT_NE(key, SDLK_UNKNOWN) << entry << ": " << name;
            const std::optional<GameInput> input = gameInputForKey(key);
            ASSERT_TRUE(input) << entry << ": the game does not hear " << name;
            EXPECT_EQ(gameInputName(*input), inputOf(entry)) << name;
            drawn.insert(key);
        }
    }
    // The loop above proves that each drawn key is heard. Comparing the two sets also catches a
    // key of kKeyTable that the page leaves out.
    std::set<SDL_Keycode> heard;
    for (const KeyBinding& b : kKeyTable) heard.insert(b.key);
    EXPECT_EQ(drawn, heard);
}

TEST(KeyTable, TheHelpPagesPadButtonsAreThePadsBindings) {
    std::set<SDL_GameControllerButton> drawn;
    std::vector<std::string> fire;
    for (const auto& [entry, names] : readKeyTable()) {
        // Firing is set aside because its names may be axes as well as buttons, and it is checked
        // through PadMapper below instead of kPadTable.
        if (entry == "pad.fire") fire = names;
        if (entry.rfind("pad.", 0) != 0 || entry == "pad.fire") continue;
        for (const std::string& name : names) {
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
            ASSERT_NE(button, SDL_CONTROLLER_BUTTON_INVALID) << entry << ": " << name;
            const PadBinding* bound = nullptr;
            for (const PadBinding& b : kPadTable)
                if (b.button == button) bound = &b;
            // The pointer stays null when no row of kPadTable has the button, so this must stop
            // the test before bound is read.
            ASSERT_TRUE(bound) << entry << ": the pad's " << name << " presses nothing";
            EXPECT_EQ(gameInputName(bound->input), inputOf(entry)) << name;
            drawn.insert(button);
        }
    }
    std::set<SDL_GameControllerButton> bound;
    for (const PadBinding& b : kPadTable) bound.insert(b.button);
    EXPECT_EQ(drawn, bound);

    // The controls named as firing hold the pointer's touch down, each on its own.
    ASSERT_FALSE(fire.empty());
    for (const std::string& name : fire) {
        PadState state;
        state.connected = true;
        // A name is tried as a button first and as an axis only if that fails. An axis is pushed
        // to 32767, the top of its 16-bit range.
        if (const auto button = SDL_GameControllerGetButtonFromString(name.c_str());
            button != SDL_CONTROLLER_BUTTON_INVALID)
            state.buttons[button] = true;
        else if (const auto axis = SDL_GameControllerGetAxisFromString(name.c_str());
                 axis != SDL_CONTROLLER_AXIS_INVALID)
            state.axes[axis] = 32767;
        else
            FAIL() << "pad.fire: " << name << " is no pad button or axis";
        // State and mapper are new for each name, so a touch held by one control cannot make the
        // next one pass.
        PadMapper mapper(nullptr);
        Vec2 pointer{400, 240};
        mapper.step(state, 1 / 60.0f, pointer);
        EXPECT_TRUE(mapper.isTouchHeld()) << name;
    }
}
