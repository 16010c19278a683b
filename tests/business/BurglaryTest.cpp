// The monthly stock check: stocks beyond their property's floorspace are
// burgled by the city's crime, with a notice of what went and the robbery's
// month for the police report.
#include <gtest/gtest.h>

#include <string>

#include "actions/QuestM.h"
#include "business/StackM.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "tests/business/CatalogueFixture.h"
#include "tests/business/FirmFixture.h"
#include "world/GameData.h"

namespace firm_test {
namespace {

// Two wares that take floorspace: the kiln (6 square metres) and the crates (1).

class BurglaryTest : public FirmGameTest {
 protected:
  void SetUp() override {
    FirmGameTest::SetUp();
    StartFirms();
  }
  StackM& Stacks() { return *Bundle().a_stackM; }
  void SetCrime(float level) { Bundle().a_gameData->m_policyEffects[kPolicyEffectCrime] = level; }
  static HouseStack Property(float floorspace) {
    HouseStack property;
    property.a_houseFloorspace = floorspace;
    return property;
  }
  std::string WareName(int ware) { return Sheets().GetWareInfo(true, ObjInfo(ware)).GetName(); }
};

TEST_F(BurglaryTest, TheChanceGrowsWithTheOverflowAndTheCrime) {
  const struct {
    float crime, used, capacity, chance;
  } cases[] = {
      {0.4f, 150.0f, 100.0f, 0.2f},   // half again over: crime x 0.5
      {0.4f, 50.0f, 100.0f, -0.2f},   // under capacity the chance is negative
      {0.4f, 10.0f, 0.0f, 0.4f},      // no floorspace at all: the crime itself
      {0.0f, 500.0f, 100.0f, 0.0f},   // no crime, no theft
  };
  for (const auto& c : cases) {
    SetCrime(c.crime);
    EXPECT_NEAR(Stacks().GetStolenItemsChance(c.used, c.capacity), c.chance, 1e-6) << c.used << "/" << c.capacity;
  }
  Bundle().a_gameData->m_policyEffects.erase(kPolicyEffectCrime);
  EXPECT_EQ(Stacks().GetStolenItemsChance(500.0f, 100.0f), 0.0f);
}

TEST_F(BurglaryTest, AStockThatFitsIsNeverDrawnFor) {
  SetCrime(1000.0f);
  Stockpile stock;
  stock.m_assets[1] = StockItem(1, kKiln);
  const auto draws = Bundle().a_randGen->GetStream(kRandPeople).calls;
  EXPECT_FALSE(Stacks().MonthlyStockCheck(stock, 0, Property(100.0f), "Home", 100.0f));
  EXPECT_EQ(Bundle().a_randGen->GetStream(kRandPeople).calls, draws);
  EXPECT_EQ(stock.m_assets.size(), 1u);
}

TEST_F(BurglaryTest, ABurglaryTakesAnItemAndHalfAnEntryAndNamesThemBoth) {
  SetCrime(1000.0f);
  Clock().months = 5;
  Stockpile stock;
  stock.m_assets[1] = StockItem(1, kKiln);
  stock.m_inventory[2] = StockItem(2, kEel, 9);
  ASSERT_TRUE(Stacks().MonthlyStockCheck(stock, 0, Property(1.0f), "Mira Reed", 50.0f));
  EXPECT_TRUE(stock.m_assets.empty());
  EXPECT_EQ(stock.m_stolenAssets.count(1), 1u);
  EXPECT_EQ(stock.GetInventoryAmount(kEel), 5);  // 4 of 9 taken
  ASSERT_EQ(stock.m_stolenInventory.count(2), 1u);
  EXPECT_EQ(stock.m_stolenInventory[2].a_assetAmt, 4);
  EXPECT_EQ(Bundle().a_gameData->a_unreportedRobberyMonth, Clock().GetTotalMonth());
  ASSERT_FALSE(People().m_issues.empty());
  const IssueStack& notice = People().m_issues.back();
  EXPECT_NE(notice.a_issueDescription.find(WareName(kKiln) + "," + WareName(kEel)), std::string::npos);
  EXPECT_NE(notice.a_issueDescription.find("Mira Reed"), std::string::npos);
  EXPECT_EQ(notice.a_issueType, 13);
  EXPECT_EQ(notice.a_issueTabToOpen, "TabHouseholdAssets");
  EXPECT_TRUE(notice.a_issueSuperImportant);
  EXPECT_EQ(Bundle().a_questM->GetRequestedQuests().back(), 97451);
  // A second theft of the same ware adds to what is already missing.
  ASSERT_TRUE(Stacks().MonthlyStockCheck(stock, 0, Property(1.0f), "Mira Reed", 50.0f));
  EXPECT_EQ(stock.m_stolenInventory[2].a_assetAmt, 6);
}

TEST_F(BurglaryTest, ASingleUnitIsNotStolenAndAnEmptyPlaceReadsAsQuestionMarks) {
  SetCrime(1000.0f);
  Stockpile stock;
  stock.m_inventory[2] = StockItem(2, kEel, 1);
  const std::size_t notices = People().m_issues.size();
  const int robbery = Bundle().a_gameData->a_unreportedRobberyMonth;
  // The draw passes, so the caller goes on, but half a unit is nothing to take.
  EXPECT_TRUE(Stacks().MonthlyStockCheck(stock, 0, Property(1.0f), "", 50.0f));
  EXPECT_EQ(stock.GetInventoryAmount(kEel), 1);
  EXPECT_TRUE(stock.m_stolenInventory.empty());
  EXPECT_EQ(People().m_issues.size(), notices);
  EXPECT_EQ(Bundle().a_gameData->a_unreportedRobberyMonth, robbery);
  stock.m_assets[1] = StockItem(1, kCrates);
  EXPECT_TRUE(Stacks().MonthlyStockCheck(stock, 0, Property(1.0f), "", 50.0f));
  EXPECT_NE(People().m_issues.back().a_issueDescription.find("??"), std::string::npos);
}

TEST_F(BurglaryTest, AFirmsStockIsCheckedAtMostThreeTimesAMonthWithTheFirmsNotice) {
  FirmStack& firm = FoundSmokery(0);
  SetCrime(1000.0f);
  // A cramped shed: every pass steals.
  Bundle().a_restateM->m_ownedRestates[firm.a_houseStackID].a_houseFloorspace = 1.0f;
  for (int n = 0; n < 5; ++n) {
    firm.m_stock.m_assets[900 + n] = StockItem(900 + n, kKiln);
  }
  const std::size_t assets = firm.m_stock.m_assets.size();
  firm.EndOfMonth();
  EXPECT_EQ(assets - firm.m_stock.m_assets.size(), 3u);
  const IssueStack& notice = People().m_issues.back();
  EXPECT_EQ(notice.a_issueFirmID, firm.a_firmID);
  EXPECT_EQ(notice.a_issueType, 4);
  EXPECT_NE(notice.a_issueDescription.find("2 Eel Quay"), std::string::npos);
}

TEST_F(BurglaryTest, PickingAnEntryWrapsAroundTheMapInKeyOrder) {
  const std::map<int, AssetStack> entries = {{5, StockItem(5, kKiln)}, {9, StockItem(9, kCrates)}};
  EXPECT_EQ(PickRandomStockEntry(entries, 1).a_propertyID, 9);
  EXPECT_EQ(PickRandomStockEntry(entries, 4).a_propertyID, 5);
  EXPECT_EQ(PickRandomStockEntry({}, 3).a_propertyID, 0);
}

}  // namespace
}  // namespace firm_test
