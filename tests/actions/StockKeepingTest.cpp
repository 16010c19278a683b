// What a household keeps in stock on automatic play: every new member starts
// with the wares of the gameplay constants as shopping candidates, runs the
// errand while the household is short of them, not while it has enough or
// another member is already on the way, and older saves gain the stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "tests/actions/ActionFixture.h"
#include "tests/save/OldPatchArchive.h"
#include "tests/support/ShippedIds.h"
#include "tests/support/PlayerCandidates.h"
#include "world/MapM.h"

namespace {

constexpr int kStockEel = 20101;
constexpr int kStockBread = 20102;

class StockKeepingTest : public ActionFixture {
 protected:
  AutoPlay& Auto() { return *People().m_autoPlay; }
  std::vector<AutoStack> Stock(const std::shared_ptr<Person>& person) {
    std::vector<AutoStack> stock;
    for (const AutoStack& candidate : Auto().m_personToAutoStacks[person->m_objectID]) {
      if (candidate.a_autoActivityType == kAutoShopping) stock.push_back(candidate);
    }
    return stock;
  }
  int CountEveryday(const std::shared_ptr<Person>& person) {
    const std::vector<AutoStack>& listed = Auto().m_personToAutoStacks[person->m_objectID];
    return static_cast<int>(std::count_if(listed.begin(), listed.end(), [](const AutoStack& candidate) {
      return candidate.a_autoActivityType == kAutoActivity;
    }));
  }
  // Every need met, so that only the errand is worth an hour.
  void Satisfy(const std::shared_ptr<Person>& person) {
    for (auto& [need, level] : person->m_needs.m_needs) level = 1000.0f;
  }
  void Stockpile(int wareID, int count) {
    for (int n = 0; n < count; ++n) {
      AssetStack item;
      item.a_objInfo = ObjInfo(wareID);
      item.a_propertyID = m_pfm->GetNextValidFinID();
      People().m_householdStock.m_assets[item.a_propertyID] = item;
    }
  }
  int NearestOfKind(int siteKind) {
    const std::vector<int> sites = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(siteKind);
    return sites.empty() ? 0 : sites.front();
  }
};

TEST_F(StockKeepingTest, AKeptWareIsOneErrandCandidateAtTheNearestShop) {
  player_candidates::SetUpEveryday(Bundle(), m_adult->m_objectID);
  const std::vector<AutoStack> stock = Stock(m_adult);
  ASSERT_EQ(stock.size(), 3u);
  const struct {
    int ware;
    int siteKind;
    int amount;
  } expected[] = {{kStockEel, 21001, 4}, {kStockBread, 21007, 4}, {kSoap, 21007, 2}};
  for (std::size_t n = 0; n < stock.size(); ++n) {
    SCOPED_TRACE(expected[n].ware);
    EXPECT_EQ(stock[n].a_autoItemObjInfoID, expected[n].ware);
    EXPECT_EQ(stock[n].a_relatedFinID, expected[n].ware);
    EXPECT_EQ(stock[n].a_autoItemAmt, expected[n].amount);
    EXPECT_EQ(stock[n].a_autoItemActionType, kActionPersonBuy);
    EXPECT_EQ(stock[n].a_actionObjInfoID, kGoShopping);
    EXPECT_EQ(stock[n].a_priority, 2);
    const Site shop = Bundle().a_mapM->m_mapSites.GetSite(stock[n].a_siteID);
    EXPECT_EQ(shop.a_siteObjInfoID, expected[n].siteKind);
  }
  // Raising it again changes nothing.
  player_candidates::SetUpEveryday(Bundle(), m_adult->m_objectID);
  EXPECT_EQ(Stock(m_adult).size(), 3u);
}

TEST_F(StockKeepingTest, AMemberBuysWhatTheHouseholdIsShortOfAndNoMore) {
  People().m_householdStock.m_assets.clear();
  player_candidates::SetUpEveryday(Bundle(), m_adult->m_objectID);
  Satisfy(m_adult);
  const long long cash = m_pfm->m_cashAmtCents;
  const PlayerAction errand = Auto().ChooseNextAction(m_adult->m_objectID);
  ASSERT_EQ(errand.a_actionType, kActionPersonBuy);
  EXPECT_EQ(errand.a_actionObjInfoID, kGoShopping);
  const int ware = errand.a_actionTagID;
  ASSERT_TRUE(ware == kStockEel || ware == kStockBread || ware == kSoap) << ware;

  // Walked to the shop and back with the wares, paid for.
  m_adult->m_actionM.AddAction(errand, true);
  for (int hour = 0; hour < 500 && !m_adult->m_actionM.m_actions.empty(); ++hour) Tick();
  ASSERT_TRUE(m_adult->m_actionM.m_actions.empty());
  const int bought = static_cast<int>(People().m_householdStock.GetAssetsOfType(ware).size());
  EXPECT_EQ(bought, errand.a_actionAmt);
  EXPECT_LT(m_pfm->m_cashAmtCents, cash);

  // Enough of every ware at home: no errand, and each says why.
  Stockpile(kStockEel, 4);
  Stockpile(kStockBread, 4);
  Stockpile(kSoap, 2);
  Satisfy(m_adult);
  EXPECT_NE(Auto().ChooseNextAction(m_adult->m_objectID).a_actionType, kActionPersonBuy);
  for (const AutoStack& candidate : Stock(m_adult)) {
    EXPECT_NE(candidate.a_lastDesireProblemString.find(Sheets().Translate("itemOwnedEnough")), std::string::npos);
  }
}

// The purchase is the rules' own: a game without an in-game layer (no
// shopping panel, no detail-box builder) runs the same errand.
TEST_F(StockKeepingTest, AutomaticPlayShopsWithoutAnyPanel) {
  People().m_householdStock.m_assets.clear();
  player_candidates::SetUpEveryday(Bundle(), m_adult->m_objectID);
  Satisfy(m_adult);
  const PlayerAction withPanel = Auto().ChooseNextAction(m_adult->m_objectID);
  InfoGen headless = Bundle();
  headless.a_ui = nullptr;
  headless.a_uiInfoBuilder = nullptr;
  Auto().Init(headless);
  Satisfy(m_adult);
  const PlayerAction errand = Auto().ChooseNextAction(m_adult->m_objectID);
  Auto().Init(Bundle());
  ASSERT_EQ(errand.a_actionType, kActionPersonBuy);
  EXPECT_EQ(errand.a_actionObjInfoID, kGoShopping);
  EXPECT_EQ(errand.a_actionTagID, withPanel.a_actionTagID);
  EXPECT_EQ(errand.a_actionAmt, withPanel.a_actionAmt);
}

TEST_F(StockKeepingTest, OneErrandIsEnoughForTheHousehold) {
  People().m_householdStock.m_assets.clear();
  Stockpile(kStockEel, 4);
  Stockpile(kStockBread, 4);  // only the soap is short
  const auto other = AddMember(2, 320, "Bea", "Reed");
  for (const auto& person : {m_adult, other}) {
    player_candidates::SetUpEveryday(Bundle(), person->m_objectID);
    Satisfy(person);
  }
  const PlayerAction errand = Auto().ChooseNextAction(m_adult->m_objectID);
  ASSERT_EQ(errand.a_actionTagID, kSoap);
  m_adult->m_actionM.AddAction(errand, true);
  Satisfy(other);
  EXPECT_NE(Auto().ChooseNextAction(other->m_objectID).a_actionType, kActionPersonBuy);
  const std::vector<AutoStack> stock = Stock(other);
  const auto soap = std::find_if(stock.begin(), stock.end(),
                                 [](const AutoStack& candidate) { return candidate.a_autoItemObjInfoID == kSoap; });
  ASSERT_NE(soap, stock.end());
  EXPECT_NE(soap->a_lastDesireProblemString.find(Sheets().Translate("alreadyQueuedAnyone")), std::string::npos);
}

TEST_F(StockKeepingTest, SavesOfEveryPatchLoadTheirCandidatesAsTheyAre) {
  // Saves of patches 5 and 6 hold the round and stock the game once gave
  // every member: they load as the member's own candidates, and nothing is added.
  player_candidates::SetUpEveryday(Bundle(), m_adult->m_objectID);
  const std::vector<AutoStack> held = Auto().m_personToAutoStacks.at(m_adult->m_objectID);
  for (const int patch : {4, 5, AutoPlay::kPatch}) {
    SCOPED_TRACE(patch);
    ASSERT_TRUE(ReloadAtPatch(AutoPlay(Auto()), patch, Auto()));
    Auto().InitAfterLoad();
    ASSERT_EQ(Auto().m_personToAutoStacks.size(), 1u);
    const std::vector<AutoStack>& loaded = Auto().m_personToAutoStacks.at(m_adult->m_objectID);
    ASSERT_EQ(loaded.size(), held.size());
    for (std::size_t n = 0; n < held.size(); ++n) EXPECT_EQ(loaded[n].a_autoStackID, held[n].a_autoStackID);
  }
  // A member of a new household starts with nothing the player did not give it.
  Auto().m_personToAutoStacks.clear();
  Auto().InitAfterLoad();
  EXPECT_TRUE(Auto().m_personToAutoStacks.empty());
}

}  // namespace
