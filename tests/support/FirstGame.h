#pragma once
// What the tests' games have in common, with or without a screen: the first
// game's settings and the state digest that tells two games apart.
//
// The state digest is everything a save holds of a game: the archive of the
// twenty saved objects and the path graph, with the two values that differ
// between two runs of the same game (the seconds played and the unique id,
// made from the clock) masked. Two games whose digests are equal are the same
// game as far as any save can tell; every class that saves itself is in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "people/CharStack.h"
#include "people/NotesM.h"
#include "save/SaveGame.h"
#include "world/CityIds.h"
#include "world/GameData.h"
#include "world/InfoGen.h"
#include "world/PathM.h"

// The settings of the first game: Fenholt with one character.
inline CustomData FirstGameSettings() {
  CustomData settings;
  settings.a_cityObjInfoID = kCityFenholt;
  CharStack character;
  character.a_ageMonths = 300;
  settings.a_customCharacters[1] = character;
  return settings;
}

// The household of the first game: two adults and a child of the city with
// every preference, as the new-game screen makes them, always the same.
inline void SetCityHousehold(CustomData& settings, const XMLSheets& sheets) {
  RandUnit stream(4711);
  settings.a_customCharacters = CreateCityHousehold(sheets, stream, kCityFenholt);
}

// The household the game itself starts a first game with when it runs
// unattended under QUILLMARSH_SEED=seed: the people a player of that seed
// meets, names and all.
inline void SetSeededHousehold(CustomData& settings, const XMLSheets& sheets, std::uint32_t seed) {
  RandUnit stream(RandGen::StreamSeed(seed, kRandPeople));
  settings.a_customCharacters = CreateCityHousehold(sheets, stream, kCityFenholt);
}

// The state digest of the game of the bundle: its save, but for the seconds
// played, the unique id and the order its lessons last stood in front (which
// follows the screen, shown afresh after a load).
inline std::string GameStateDigest(const InfoGen& bundle) {
  GameData& data = *bundle.a_gameData;
  const float playTime = data.a_playTime;
  const std::string uniqueID = data.a_uniqueID;
  data.a_playTime = 0.0f;
  data.a_uniqueID = "masked";
  std::vector<int> lessons;
  if (bundle.a_notesM) {
    lessons = bundle.a_notesM->GetLessonsInFront();
    bundle.a_notesM->SetLessonsInFront({});
  }
  std::string misc;
  const ArchiveResult written = SaveInfoGen(bundle, misc);
  data.a_playTime = playTime;
  data.a_uniqueID = uniqueID;
  if (bundle.a_notesM) bundle.a_notesM->SetLessonsInFront(lessons);
  EXPECT_TRUE(written) << written.error;
  return misc + "\n--- pathM.txt ---\n" + bundle.a_pathM->SaveToText();
}

// Where two digests first differ, with the text around it, for the failure
// message; "" when they are equal.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  const auto at = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  const std::size_t from = at > 200 ? at - 200 : 0;
  return "first difference at byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " / " +
         std::to_string(b.size()) + ":\n<<<" + a.substr(from, 400) + "\n===\n" + b.substr(from, 400) + ">>>";
}
