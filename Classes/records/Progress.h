#pragma once
// The player's progress as the settings store holds it: the levels' locks and records, the maps'
// locks, the weapons' stock and the equipped weapon, the air-strike count. The player's settings
// (sound, volumes, window, aim) are not progress.

#include <string>

namespace progress {

// Whether a stored key is part of the progress.
bool isProgressKey(const std::string& key);
// Forgets every stored progress key and writes the store out, so the next read of a record finds
// its first-run default. Whatever the game holds in memory is the caller's to forget.
void clearStored();

}  // namespace progress
