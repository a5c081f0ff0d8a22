#pragma once
// The runner `crosshair`: command line, the main loops (windowed and headless), scripted and recorded
// input, trace, screenshots and statistics. main() only calls runCrosshair().
//
// Exit codes: 0 done; 1 the program could not run (no window, the application did not launch), or
// something it had to write was not written (the trace, the recording, a shot, a save of the settings:
// each is said on standard error at exit); 2 bad command line or script.

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"

namespace crosshair {

int runCrosshair(int argc, char** argv);
int runCrosshair(const std::vector<std::string>& args);

// The application to run: the game when it is built in (and `testScene` is false), else the test scene.
std::function<engine::Application*()> applicationFactory(bool testScene);
bool haveGame();

// --data DIR, else <exe>/../share/crosshair/data, else the build tree's data folder.
std::string resolveDataDir(const std::string& option);
// The build tree's data folder compiled into the runner.
std::string buildDataDir();

}  // namespace crosshair
