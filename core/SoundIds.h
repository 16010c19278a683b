#pragma once
// A sound id names a sound file without folder and extension ("sfxClick",
// "Mirelight"). Ids come from the data and from mods, so the rules check one
// before they ask the screen to play it, and the audio checks it again before
// it looks for a file.
#include <cstddef>
#include <string>

inline constexpr std::size_t kMaxSoundIDBytes = 100;

// True for an id that may name a sound file: a plain name of at most 100
// bytes without control characters.
bool IsPlainSoundID(const std::string& id);
