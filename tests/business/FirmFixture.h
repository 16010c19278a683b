#pragma once
// A running game of Fenholt with helpers to found a working smokery: an owned
// shed, a kiln, storage crates, a store of eel and alder wood, and staff.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "business/FirmM.h"
#include "core/OptionsData.h"
#include "finance/HouseStack.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "tests/business/Smokery.h"
#include "tests/people/HouseholdFixture.h"
#include "tests/support/FakeUserStats.h"
#include "world/AchieveM.h"
#include "world/MapM.h"

namespace firm_test {

class FirmGameTest : public HouseholdTest {
 protected:
  void TearDown() override {
    if (m_scene) Bundle().a_achieveM->SetUserStats(nullptr);
    HouseholdTest::TearDown();
  }

  void StartFirms() {
    m_options.a_steamActive = 1;
    Start();
    m_options.a_noPause = true;
    Bundle().a_achieveM->SetUserStats(&m_steam);
  }

  FirmM& Firms() { return *Bundle().a_firmM; }
  PFM& Finance() { return *Bundle().a_pfm; }

  FirmStack& FoundSmokery(int staffCount) { return FoundSmokeryIn(Bundle(), staffCount); }

  FakeUserStats m_steam;
};

}  // namespace firm_test
