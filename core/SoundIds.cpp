/*
 * Checks a sound id by length, the plain-name rule, and a ban on ASCII control bytes.
 */
#include "core/SoundIds.h"

#include <algorithm>

#include "core/ModFiles.h"

bool IsPlainSoundID(const std::string& id) {
  if (id.size() > kMaxSoundIDBytes || !IsPlainName(id)) return false;
  return std::none_of(id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
