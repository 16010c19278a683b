#pragma once
// Games of the shipped content that are saved, loaded and compared.
//
// The state digest is everything a save holds of a game: the archive of the
// twenty saved objects and the path graph, with the two values that differ
// between two runs of the same game (the seconds played and the unique id,
// made from the clock) masked. Two games whose digests are equal are the same
// game as far as any save can tell; every class that saves itself is in it.
#include <gtest/gtest.h>

#include <string>

#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "people/CharStack.h"
#include "save/SaveGame.h"
#include "tests/world/GameFixture.h"
#include "world/CityIds.h"
#include "world/GOM.h"
#include "world/GameData.h"
#include "world/PathM.h"

class SaveGameFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    m_factory.SetTextureM(&m_textures);
    m_options.a_noPause = true;
  }

  // The household of the first game: two adults and a child of the city with
  // every preference, as the new-game screen makes them, always the same.
  void UseCityHousehold() {
    XMLSheets sheets;
    sheets.BuildWithMods(m_options, 0, &m_textures);
    RandUnit stream(4711);
    m_settings.a_customCharacters.clear();
    const int ages[] = {25 * 12, 27 * 12, 4 * 12};
    int key = 1;
    for (const int age : ages) {
      m_settings.a_customCharacters[key++] = CreateRandomCityCharacter(sheets, stream, kCityFenholt, age, 2);
    }
  }

  // A new game; false when it did not start.
  bool StartNewGame() {
    DropGame();
    return StartGame();
  }

  // Months of play, tick by tick as the frame runs them (objects leaving
  // the map go after each tick), without the frame's autosave.
  void RunMonths(int months) {
    for (int done = 0; done < months;) {
      if (m_scene->RunTick()) ++done;
      Bundle().a_gom->ProcessRemovals();
    }
  }

  // The state digest of the running game.
  std::string StateDigest() {
    GameData& data = *Bundle().a_gameData;
    const float playTime = data.a_playTime;
    const std::string uniqueID = data.a_uniqueID;
    data.a_playTime = 0.0f;
    data.a_uniqueID = "masked";
    std::string misc;
    const ArchiveResult written = SaveInfoGen(Bundle(), misc);
    data.a_playTime = playTime;
    data.a_uniqueID = uniqueID;
    EXPECT_TRUE(written) << written.error;
    return misc + "\n--- pathM.txt ---\n" + Bundle().a_pathM->SaveToText();
  }

  // Where two digests first differ, with the text around it, for the failure
  // message; "" when they are equal.
  static std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return {};
    const auto at = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    const std::size_t from = at > 200 ? at - 200 : 0;
    return "first difference at byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " / " +
           std::to_string(b.size()) + ":\n<<<" + a.substr(from, 400) + "\n===\n" + b.substr(from, 400) + ">>>";
  }
};
