// Stockpiles: inventory by ware, wear, who may use an item, the tag totals,
// stolen items and their recovery, and the saved fields.
#include <gtest/gtest.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <sstream>

#include "business/Stockpile.h"
#include "core/RandUnit.h"
#include "tests/business/CatalogueFixture.h"
#include "world/GameData.h"

namespace {

// The map is keyed by property id, yet a ware's units go into the entry that already holds that
// ware. Here 3 + 4 = 7 lands under key 5, and ware 20102 keeps an entry of its own.
TEST(StockpileInventoryTest, AddingMergesIntoOneEntryOfTheWare) {
  Stockpile stock;
  stock.AddInventory(StockItem(5, 20101, 3));
  stock.AddInventory(StockItem(9, 20102, 1));
  stock.AddInventory(StockItem(7, 20101, 4));  // its own key is not used
  ASSERT_EQ(stock.m_inventory.size(), 2u);
  EXPECT_EQ(stock.m_inventory.at(5).a_assetAmt, 7);
  EXPECT_EQ(stock.m_inventory.count(7), 0u);
  // A stock that somehow holds two entries of a ware gets the units once.
  stock.m_inventory[3] = StockItem(3, 20101, 1);
  // With keys 3 and 5 both holding ware 20101, the expectations show all 10 units land under key
  // 3, which comes first in the map's order: 1 + 10 = 11. Key 5 stays at 7.
  stock.AddInventory(StockItem(8, 20101, 10));
  EXPECT_EQ(stock.m_inventory.at(3).a_assetAmt, 11);
  EXPECT_EQ(stock.m_inventory.at(5).a_assetAmt, 7);
  // The amount read back is 11, the entry that took the units, not 18, the sum of both entries. A
  // ware with no entry reads 0.
  EXPECT_EQ(stock.GetInventoryAmount(20101), 11);
  EXPECT_EQ(stock.GetInventoryAmount(20999), 0);
}

TEST(StockpileInventoryTest, RemovingNeverGoesBelowNothing) {
  Stockpile stock;
  stock.AddInventory(StockItem(5, 20101, 3));
  // 3 - 2 leaves 1 unit in the entry.
  stock.RemoveInventory(20101, 2);
  EXPECT_EQ(stock.GetInventoryAmount(20101), 1);
  // Asking for 5 of the 1 left erases the entry rather than leaving -4 units behind.
  stock.RemoveInventory(20101, 5);
  EXPECT_TRUE(stock.m_inventory.empty());
  stock.RemoveInventory(20101, 1);  // nothing left: nothing happens
  EXPECT_TRUE(stock.m_inventory.empty());
}

TEST(StockpileAssetTest, WearRemovesAnItemAtATenthOfAPercent) {
  const struct {
    float condition;
    float change;
    bool gone;
  } cases[] = {{0.5f, -0.499f, true}, {0.5f, -0.4f, false}, {0.0015f, -0.0005f, true}, {0.2f, 0.1f, false}};
  // Each case adds the change to the condition. Both removed cases land at about 0.001: 0.5 -
  // 0.499 and 0.0015 - 0.0005. 0.5 - 0.4 = 0.1 survives, and a positive change never removes the
  // item.
  for (const auto& c : cases) {
    Stockpile stock;
    stock.m_assets[4] = StockItem(4, 20201);
    stock.m_assets[4].a_condition = c.condition;
    // The return value must say whether the item was removed, and the map count on the next line
    // checks it against what really happened.
    EXPECT_EQ(stock.ChangeCondition(4, c.change), c.gone) << c.condition << " " << c.change;
    EXPECT_EQ(stock.m_assets.count(4), c.gone ? 0u : 1u);
  }
  Stockpile empty;
  // A key with no asset makes no change and returns false.
  EXPECT_FALSE(empty.ChangeCondition(4, -1.0f));
  // GetAsset on a missing key still returns an item, one whose a_propertyID is 0.
  EXPECT_EQ(empty.GetAsset(4).a_propertyID, 0);
}

TEST(StockpileAssetTest, AssetsOfATypeAndMergedMaps) {
  Stockpile stock;
  stock.m_assets = {{3, StockItem(3, 20201)}, {4, StockItem(4, 20202)}, {6, StockItem(6, 20201)}};
  // Matches come back in key order, 3 then 6, and key 4 of the other ware is left out.
  const std::vector<AssetStack> boots = stock.GetAssetsOfType(20201);
  ASSERT_EQ(boots.size(), 2u);
  EXPECT_EQ(boots[0].a_propertyID, 3);
  EXPECT_EQ(boots[1].a_propertyID, 6);
  std::map<int, AssetStack> mine = {{4, StockItem(4, 20301)}};
  // The source's keys 3 and 6 are added to the target, giving 3 entries. On the clash at key 4 the
  // target's own item is kept.
  MergeStockMaps(mine, stock.m_assets);
  EXPECT_EQ(mine.size(), 3u);
  EXPECT_EQ(mine.at(4).a_objInfo.a_objInfoID, 20301);  // the target's own stays
}

TEST(StockpileRecoveryTest, TheRecoveryChanceFallsWithCrime) {
  const struct {
    float crime;
    float chance;
  } cases[] = {{0.0f, 1.0f}, {0.1f, 1.0f}, {0.25f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.25f}};
  for (const auto& c : cases) {
    GameData data;
    // A crime of 0 is left unset, so the missing entry must read as no crime.
    if (c.crime != 0.0f) data.m_policyEffects[5041] = c.crime;
    EXPECT_FLOAT_EQ(GetPoliceRecoveryChance(&data), c.chance) << c.crime;
  }
  // With no game data at all the chance is 1.
  EXPECT_FLOAT_EQ(GetPoliceRecoveryChance(nullptr), 1.0f);
}

TEST(StockpileRecoveryTest, ReportedItemsComeBackAndUnreportedOnesAreGivenUp) {
  GameData data;  // no crime: every reported item is found
  RandUnit stream(77);
  Stockpile stock;
  stock.m_stolenAssets[4] = StockItem(4, 20201);
  stock.m_stolenInventory[8] = StockItem(8, 20101, 5);
  stock.m_inventory[2] = StockItem(2, 20101, 1);
  // Only the items stolen so far are reported, so the coat added next stays unreported.
  stock.ReportStolen();
  stock.m_stolenAssets[6] = StockItem(6, 20202);  // stolen after the report
  // The reported asset 4 goes back to the assets. The reported 5 units of ware 20101 merge into
  // the existing entry under key 2 (1 + 5 = 6) rather than coming back under key 8.
  stock.RecoverStolen(&data, &stream, nullptr, nullptr, 0, "");
  EXPECT_EQ(stock.m_assets.count(4), 1u);
  EXPECT_EQ(stock.m_inventory.at(2).a_assetAmt, 6);
  EXPECT_TRUE(stock.m_stolenInventory.empty());
  // The unreported coat stays stolen until a month's draw gives it up.
  int months = 0;
  // The 100-month cap turns a draw that never gives the coat up into a test failure instead of an
  // endless loop.
  while (!stock.m_stolenAssets.empty() && months < 100) {
    EXPECT_EQ(stock.m_assets.count(6), 0u);
    stock.RecoverStolen(&data, &stream, nullptr, nullptr, 0, "");
    ++months;
  }
  EXPECT_TRUE(stock.m_stolenAssets.empty());
  // Giving up removes the coat from the stolen map without ever returning it to the assets.
  EXPECT_EQ(stock.m_assets.count(6), 0u);
}

TEST(StockpileArchiveTest, EveryFieldComesBackFromASave) {
  Stockpile stock;
  AssetStack boat = StockItem(12, 20301);
  boat.a_assetPersonID = 3;
  boat.a_siteID = 8;
  boat.a_siteIntPos = 140;
  // A negative price checks that the sign survives the text archive.
  boat.a_buyPriceCents = -95000;
  boat.a_condition = 0.75f;
  boat.a_isReportedStolen = true;
  boat.m_assetUsers = {{3, 2}, {4, 1}};
  stock.m_assets[12] = boat;
  stock.m_inventory[13] = StockItem(13, 20101, 4);
  stock.m_stolenAssets[14] = StockItem(14, 20202);
  stock.m_stolenInventory[15] = StockItem(15, 20102, 2);
  stock.m_usage = {{6101, 2.5f}};
  std::stringstream text;
  {
    // The inner scope destroys the output archive before reading starts, so the text is complete
    // when the input archive parses it.
    boost::archive::text_oarchive out(text);
    out << stock;
  }
  Stockpile loaded;
  boost::archive::text_iarchive in(text);
  in >> loaded;
  const AssetStack& back = loaded.m_assets.at(12);
  EXPECT_EQ(back.a_objInfo, boat.a_objInfo);
  EXPECT_EQ(back.a_assetPersonID, 3);
  EXPECT_EQ(back.a_siteID, 8);
  EXPECT_EQ(back.a_siteIntPos, 140);
  EXPECT_EQ(back.a_buyPriceCents, -95000);
  EXPECT_EQ(back.a_condition, 0.75f);
  EXPECT_TRUE(back.a_isReportedStolen);
  EXPECT_EQ(back.m_assetUsers, boat.m_assetUsers);
  EXPECT_EQ(loaded.m_inventory.at(13).a_assetAmt, 4);
  EXPECT_EQ(loaded.m_stolenAssets.count(14), 1u);
  EXPECT_EQ(loaded.m_stolenInventory.at(15).a_assetAmt, 2);
  EXPECT_EQ(loaded.m_usage, stock.m_usage);
}

// Who may use a household item, and the power its tags add up to.
class StockpilePowerTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    WriteCity("");
    WriteTags("testTags", Tag(4901, "Bed") + Tag(4902, "Light"));
    // Ware 20901 has power 2 on each of two tags, ware 20902 has power 3 on tag 4902 only, and
    // ware 20903 has no power entries.
    WriteRecords("data/wares", "ware",
                 Record("ware", 20901, R"(<tags><power id="4901" amt="2"/><power id="4902" amt="2"/></tags>)") +
                     Record("ware", 20902, R"(<tags><power id="4902" amt="3"/></tags>)") +
                     Record("ware", 20903, ""));
    BuildCatalogue();
  }
};

TEST_F(StockpilePowerTest, AnItemForTwoServesTwoPeopleAndThenOnlyThem) {
  Stockpile stock;
  stock.m_assets = {{1, StockItem(1, 20901)}, {2, StockItem(2, 20903)}};
  // With no users recorded, person 7 may use both assets.
  EXPECT_EQ(stock.GetUsableByPower(7, m_store.get()).size(), 2u);
  stock.m_assets.at(1).m_assetUsers[7] = 1;
  // One recorded user, person 7, still leaves the bed open to person 8.
  EXPECT_EQ(stock.GetUsableByPower(8, m_store.get()).size(), 2u);
  // Two users: the bed is full for a third, still there for the two, and the
  // ware without power entries is open to all.
  stock.m_assets.at(1).m_assetUsers[8] = 1;
  EXPECT_EQ(stock.GetUsableByPower(9, m_store.get()).count(1), 0u);
  EXPECT_EQ(stock.GetUsableByPower(9, m_store.get()).count(2), 1u);
  EXPECT_EQ(stock.GetUsableByPower(7, m_store.get()).count(1), 1u);
  EXPECT_EQ(stock.GetUsableByPower(8, m_store.get()).count(1), 1u);
}

TEST_F(StockpilePowerTest, TagTotalsAndPowerCountEveryAssetOnce) {
  Stockpile stock;
  stock.m_assets = {{1, StockItem(1, 20901)}, {2, StockItem(2, 20902, 5)}, {3, StockItem(3, 20901)}};
  // The two 20901 items give 2 + 2 = 4 on tag 4901. Tag 4902 gets 2 + 2 from them plus 3 from the
  // stack of 5 of ware 20902, making 7, so a stack's amount does not multiply its power.
  EXPECT_EQ(m_catalogue.GetPowerByTag(stock.m_assets), (std::map<int, int>{{4901, 4}, {4902, 7}}));
  // The expectations show one event per tag in tag id order. Slot 0 holds the tag, slot 1 the
  // total, and slot 4 holds -1.
  const std::vector<TagEvent> events = stock.GetTagTotals(m_store.get());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].a_eventName, "QUESTHOUSEHOLDITEMTAG");
  EXPECT_EQ(events[0].a_values[0], 4901);
  EXPECT_EQ(events[0].a_values[1], 4);
  EXPECT_EQ(events[0].a_values[4], -1);
  EXPECT_EQ(events[1].a_values[0], 4902);
  EXPECT_EQ(events[1].a_values[1], 7);
}

}  // namespace
