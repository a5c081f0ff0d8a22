// Groups of effect recipes; each adds its sounds to the catalogue.
#pragma once

#include "sounds.h"

namespace soundgen {

void addGunSounds(std::vector<SoundDef>& out);    // shots, reloads, enemy bursts
void addWorldSounds(std::vector<SoundDef>& out);  // explosions, air raid, impacts, heartbeat
void addVoiceSounds(std::vector<SoundDef>& out);  // cries, breathing, creatures
void addUiSounds(std::vector<SoundDef>& out);     // clicks, talk blip, logo, win and loss stings

}  // namespace soundgen
