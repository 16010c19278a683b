/*
 * IsPlainSoundID accepts a non-empty name of up to kMaxSoundIDBytes bytes and rejects ".", "..",
 * any forward or back slash, and embedded NUL, newline, tab or DEL characters.
 */
#include "core/SoundIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SoundIds, OnlyAPlainNameWithoutControlCharactersNamesASound) {
  const struct {
    std::string id;
    bool plain;
  } cases[] = {
      {"sfxClick", true},
      {"amb-harbour_2", true},
      {"song.v2", true},
      {std::string(kMaxSoundIDBytes, 'a'), true},
      {std::string(kMaxSoundIDBytes + 1, 'a'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"../secret", false},
      {"x/inner", false},
      {"x\\inner", false},
      {"/etc/passwd", false},
      {std::string("sfx\0x", 5), false},
      {"sfx\nnext", false},
      {"sfx\tnext", false},
      {"sfx\x7Fnext", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainSoundID(c.id), c.plain) << c.id;
}

}  // namespace
