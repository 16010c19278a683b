#pragma once
// A new game of the shipped content, in the whole game scene, with helpers to
// add household members and to read the household's state.
#include "tests/people/HouseholdSteps.h"
#include "tests/world/GameFixture.h"

class HouseholdTest : public HouseholdOf<GameFixture> {
 protected:
  void SetUp() override {
    HouseholdOf<GameFixture>::SetUp();
    m_factory.SetTextureM(&m_textures);
  }
};
