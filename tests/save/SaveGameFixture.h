#pragma once
// Games of the shipped content that are saved, loaded and compared by their
// state digest (tests/support/FirstGame.h).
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
    SetCityHousehold(m_settings, sheets);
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
  std::string StateDigest() { return GameStateDigest(Bundle()); }

};
