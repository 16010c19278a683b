// The household's and the members' items: wear by time and by use, the
// notices of worn-out items, passive consumption, moves, transfers and sales.
#include <gtest/gtest.h>

#include "business/StockRules.h"
#include "finance/PFM.h"
#include "tests/people/LifeFixture.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

namespace {

// Runs item tests on a started life, reading results straight from the household stock, each
// member's stockpile, and the notes and popups the bundle holds.
class AssetsTest : public LifeTest {
 protected:
  // A new household item of the ware; its id.
  int AddHouseholdItem(int wareID) {
    AddHouseholdAssets(wareID, Bundle(), 0, 1);
    // Takes the highest id in the household stock as the new item's, so it holds only while each
    // added item gets an id above every one already there.
    return People().m_householdStock.m_assets.rbegin()->first;
  }
  int AddPersonItem(const std::shared_ptr<Person>& person, int wareID) {
    AddPersonAssets(wareID, Bundle(), person, 0, 1);
    // Reads the newest item back from the member's own stockpile, not the household's.
    return person->m_stockpile.m_assets.rbegin()->first;
  }
  std::size_t ExpiryPopups() {
    std::size_t count = 0;
    // Counts only visible popups with neither a popup id nor a quest id; every other popup in the
    // map is passed over.
    for (const auto& [id, popup] : Bundle().a_ui->GetPopups()) {
      // The notices of worn-out items have no id: several may stand side by side.
      count += popup->IsUIParentVisible() && popup->m_popupID.empty() && popup->m_questID == 0 ? 1 : 0;
    }
    return count;
  }
  std::size_t NotesWith(const std::string& text) {
    // Counts exact matches, so a note made once per item shows as 2, and one made once per kind
    // shows as 1.
    const std::vector<std::string> notes = NoteTexts();
    return static_cast<std::size_t>(std::count(notes.begin(), notes.end(), text));
  }
};

TEST_F(AssetsTest, LongLastingItems) {
  StartLife();
  const struct {
    int ware;
    bool lasting;
  } cases[] = {{20991, false}, {20992, false}, {20993, true}, {20205, false}, {20206, true}, {20201, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsLongLastingItem(Sheets().GetWareInfo(false, ObjInfo(c.ware))), c.lasting) << c.ware;
  }
}

TEST_F(AssetsTest, AnItemWearsOutAfterItsDecayHours) {
  StartLife();
  const int candle = AddHouseholdItem(20991);  // 2800 hours
  // One pass takes 0.01 off the condition, so a fresh item outlasts 99 passes and goes on the
  // 100th.
  People().DecayHouseholdAssets();
  EXPECT_FLOAT_EQ(People().m_householdStock.m_assets.at(candle).a_condition, 0.99f);
  // Passes 2 to 99 bring the total to 99, leaving the candle near 0.01 but still in the stock.
  for (int pass = 2; pass < 100; ++pass) People().DecayHouseholdAssets();
  ASSERT_EQ(People().m_householdStock.m_assets.count(candle), 1u);
  People().DecayHouseholdAssets();
  EXPECT_EQ(People().m_householdStock.m_assets.count(candle), 0u);
  // Its removal leaves one note but no popup, since a candle is not long-lasting.
  EXPECT_EQ(NotesWith("The household's Test candle is worn out."), 1u);
  EXPECT_EQ(ExpiryPopups(), 0u);
  // Items without decay hours never wear with time.
  const int sponge = AddHouseholdItem(20992);
  for (int pass = 0; pass < 200; ++pass) People().DecayHouseholdAssets();
  // Compared exactly: after 200 passes the condition must not have moved from 1.0 at all.
  EXPECT_EQ(People().m_householdStock.m_assets.at(sponge).a_condition, 1.0f);
}

TEST_F(AssetsTest, UseWearsItemsAndCountsWhoUsedThem) {
  StartLife();
  const auto person = AddMember(1, 300);
  const int sponge = AddHouseholdItem(20992);  // 10 hours of use
  // Each usage entry is consumed at a_probability per hour of use: 2.0 water an hour over 5 hours
  // gives the 10 checked below.
  const std::vector<ObjInfo> usage = {[] {
    ObjInfo water(6102);
    water.a_probability = 2.0f;
    return water;
  }()};
  const AssetStack item = People().m_householdStock.GetAsset(sponge);
  // Five of the sponge's ten hours of use give condition 1 - 5/10 = 0.5, and one use is recorded
  // against the member.
  People().UseHouseholdAsset(item, person->m_objectID, usage, 5);
  const AssetStack used = People().m_householdStock.GetAsset(sponge);
  EXPECT_FLOAT_EQ(used.a_condition, 0.5f);
  EXPECT_EQ(used.m_assetUsers.at(person->m_objectID), 1);
  EXPECT_FLOAT_EQ(People().m_householdStock.m_usage.at(6102), 10.0f);
  // Another 5 hours with no user (id 0) wears the sponge out and removes it, and its water brings
  // the usage to 20.
  People().UseHouseholdAsset(item, 0, usage, 5);
  EXPECT_EQ(People().m_householdStock.m_assets.count(sponge), 0u);
  EXPECT_EQ(NotesWith("The household's Test sponge is worn out."), 1u);
  EXPECT_EQ(ExpiryPopups(), 0u);  // 10 hours is not long-lasting
  // A worn-out item is used no more.
  People().UseHouseholdAsset(item, person->m_objectID, usage, 5);
  // Still 20: using the old snapshot of a removed item consumes nothing and posts no second note.
  EXPECT_FLOAT_EQ(People().m_householdStock.m_usage.at(6102), 20.0f);
  EXPECT_EQ(NotesWith("The household's Test sponge is worn out."), 1u);
  // An asset without an id does nothing at all.
  People().UseHouseholdAsset(AssetStack{}, person->m_objectID, usage, 5);
  EXPECT_FLOAT_EQ(People().m_householdStock.m_usage.at(6102), 20.0f);

  const int loom = AddHouseholdItem(20993);  // 600 hours: a popup and a loud note
  // All 600 hours in one use wear the loom out at once, and being long-lasting it adds the one
  // expiry popup.
  People().UseHouseholdAsset(People().m_householdStock.GetAsset(loom), 0, {}, 600);
  EXPECT_EQ(NotesWith("The household's Test loom is worn out."), 1u);
  EXPECT_EQ(ExpiryPopups(), 1u);
}

TEST_F(AssetsTest, WornOutItemsAreNoticedOncePerKindInTheHousehold) {
  StartLife();
  const auto person = AddMember(1, 300, "Ada", "Reed");
  AddHouseholdItem(20991);
  AddHouseholdItem(20991);
  AddPersonItem(person, 20991);
  AddPersonItem(person, 20991);
  // 0.005 is below the 0.01 that one decay pass takes, so every item goes in the next pass.
  for (auto& [id, asset] : People().m_householdStock.m_assets) asset.a_condition = 0.005f;
  for (auto& [id, asset] : person->m_stockpile.m_assets) asset.a_condition = 0.005f;
  People().DecayHouseholdAssets();
  People().DecayPersonAssets();
  // Two household candles make one note, while the member's two make one each: only the
  // household's notices are joined per kind.
  EXPECT_EQ(NotesWith("The household's Test candle is worn out."), 1u);
  EXPECT_EQ(NotesWith("The Test candle of Ada Reed is worn out."), 2u);
  EXPECT_TRUE(People().m_householdStock.m_assets.empty());
  EXPECT_TRUE(person->m_stockpile.m_assets.empty());
}

TEST_F(AssetsTest, AMembersItemWearsWithUse) {
  StartLife();
  const auto person = AddMember(1, 300);
  const int sponge = AddPersonItem(person, 20992);
  ObjInfo oil(6101);
  oil.a_probability = 0.5f;
  // 4 of 10 hours leaves condition 0.6, and oil at 0.5 an hour for 4 hours gives 2.0, booked in
  // the member's usage and not the household's.
  People().UsePersonAsset(person->m_objectID, person->m_stockpile.GetAsset(sponge), {oil}, 4);
  EXPECT_FLOAT_EQ(person->m_stockpile.GetAsset(sponge).a_condition, 0.6f);
  EXPECT_FLOAT_EQ(person->m_stockpile.m_usage.at(6101), 2.0f);
  EXPECT_TRUE(People().m_householdStock.m_usage.empty());
  TakeLines();
  // An unknown person id logs an error line; only that line is checked here.
  People().UsePersonAsset(4242, person->m_stockpile.GetAsset(sponge), {oil}, 4);
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: No person found with id: 4242"));
  // Used through an action: the consumption of its ware.
  const int lamp = AddPersonItem(person, 20206);
  // 10 hours through the ware's own consumption: the checks expect 0.2 oil an hour added to the
  // 2.0 already used, and 10 of 400 hours worn off.
  UseAssetConsumption(Bundle(), {person->m_stockpile.GetAsset(lamp)}, 10, person);
  EXPECT_FLOAT_EQ(person->m_stockpile.m_usage.at(6101), 2.0f + 10 * 0.2f);
  EXPECT_FLOAT_EQ(person->m_stockpile.GetAsset(lamp).a_condition, 1.0f - 10.0f / 400.0f);
}

TEST_F(AssetsTest, OwnedItemsUseThingsUpEvery26Hours) {
  StartLife();
  const auto person = AddMember(1, 300);
  AddHouseholdItem(20994);  // lamp oil 0.5 an hour
  AddHouseholdItem(20994);
  // Two items at 0.5 oil an hour, each charged for 26 hours: 2 * 13 = 26.
  People().ConsumeHouseholdPassive();
  EXPECT_FLOAT_EQ(People().m_householdStock.m_usage.at(6101), 2 * 13.0f);
  AddPersonItem(person, 20994);
  // At hour 25 nothing is consumed; at 52, a multiple of 26, the one member item is charged 0.5 *
  // 26 = 13.
  Clock().uniCount = 25;
  People().ConsumePersonPassive();
  EXPECT_EQ(person->m_stockpile.m_usage.count(6101), 0u);
  Clock().uniCount = 52;
  People().ConsumePersonPassive();
  EXPECT_FLOAT_EQ(person->m_stockpile.m_usage.at(6101), 13.0f);
}

TEST_F(AssetsTest, ItemsMoveBetweenTheHouseholdAndItsMembers) {
  StartLife();
  const auto a = AddMember(1, 300);
  const auto b = AddMember(2, 300);
  const int mat = AddHouseholdItem(20205);
  People().m_householdStock.m_assets.at(mat).a_condition = 0.75f;
  // The moved item keeps its id as its key in the member's stockpile and is stamped with its
  // holder.
  People().MoveAssetToPerson(a->m_objectID, mat);
  ASSERT_EQ(a->m_stockpile.m_assets.count(mat), 1u);
  EXPECT_EQ(a->m_stockpile.m_assets.at(mat).a_assetPersonID, a->m_objectID);
  EXPECT_EQ(People().m_householdStock.m_assets.count(mat), 0u);
  People().TransferPersonAsset(a->m_objectID, b->m_objectID, mat);
  EXPECT_EQ(a->m_stockpile.m_assets.count(mat), 0u);
  EXPECT_EQ(b->m_stockpile.m_assets.at(mat).a_assetPersonID, b->m_objectID);
  People().MoveAssetToHousehold(b->m_objectID, mat);
  // Back in the household the item keeps its id and its 0.75 condition, and its holder is reset to
  // 0.
  const AssetStack back = People().m_householdStock.GetAsset(mat);
  EXPECT_EQ(back.a_propertyID, mat);
  EXPECT_EQ(back.a_assetPersonID, 0);
  EXPECT_FLOAT_EQ(back.a_condition, 0.75f);

  // Missing items and persons move nothing, and leave no empty item behind.
  People().MoveAssetToPerson(a->m_objectID, 4242);
  People().MoveAssetToHousehold(a->m_objectID, 4242);
  People().TransferPersonAsset(a->m_objectID, b->m_objectID, 4242);
  People().TransferPersonAsset(a->m_objectID, 4243, mat);
  People().MoveAssetToPerson(4243, mat);
  // No call may have made an entry under id 0 or under the missing 4242, and the mat stays the
  // household's only item.
  EXPECT_EQ(People().m_householdStock.m_assets.count(0), 0u);
  EXPECT_EQ(People().m_householdStock.m_assets.count(4242), 0u);
  EXPECT_EQ(a->m_stockpile.m_assets.count(0), 0u);
  EXPECT_EQ(b->m_stockpile.m_assets.count(0), 0u);
  EXPECT_TRUE(a->m_stockpile.m_assets.empty());
  EXPECT_EQ(People().m_householdStock.m_assets.size(), 1u);
}

TEST_F(AssetsTest, SellingAnItemFetchesHalfItsPriceByCondition) {
  StartLife();
  PFM& pfm = *Bundle().a_pfm;
  const int stove = AddHouseholdItem(20204);  // 56000
  People().m_householdStock.m_assets.at(stove).a_condition = 0.5f;
  const long long cash = pfm.m_cashAmtCents;
  // Half the price scaled by condition: 56000 * 0.5 * 0.5 = 14000 cents, and the item leaves the
  // stock.
  People().SellHouseholdAsset(stove);
  EXPECT_EQ(pfm.m_cashAmtCents, cash + 14000);
  EXPECT_TRUE(People().m_householdStock.m_assets.empty());
  People().SellHouseholdAsset(stove);  // gone: nothing more
  EXPECT_EQ(pfm.m_cashAmtCents, cash + 14000);
}

}  // namespace
