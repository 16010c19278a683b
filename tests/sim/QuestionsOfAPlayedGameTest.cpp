// The questions a played game puts to its player, by the rules' own odds,
// headless: a household of Fenholt (a woman and a man as seed 7 draws them,
// and a child) at work and fed as the lessons teach, that owns a quay
// shopfront it advertises for a tenant and a workshop it puts up for sale,
// runs a firm from a second workshop and offers the firm for sale, goes to
// the Lantern dance now and then open to meeting people, and whose couple is
// to have children, meets in three years each of those questions at least
// once: an offer for a property, an offer for a firm, a tenant's
// application, a stranger and a birth; the baby, cared for as the birth's
// tip asks, lives. Each comes only once the player has taken its first
// step: a property or firm on the market gets an offer or an application
// every month; a stranger is met only by a person open to meeting people, at
// the end of a social activity (in Fenholt, the Lantern dance); a pregnancy
// starts only with a partner chosen on the relations panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "actions/AutoPlay.h"
#include "actions/AutoStack.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobM.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/CharStack.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "tests/support/PlayerCandidates.h"
#include "tests/support/RecordingGameView.h"
#include "tests/support/SimFixture.h"
#include "world/GOM.h"
#include "world/MapM.h"

namespace questions_of_a_played_game {

constexpr int kSeed = 7;
constexpr int kHoursAMonth = 728;
constexpr int kLanternTeaHouse = 21006;
constexpr int kQuayShopfront = 57202;
constexpr int kBoardwalkWorkshop = 57201;
constexpr int kLanternDance = 70229;
constexpr int kGrocersDelivery = 4901;
constexpr int kSleep = 70102;
constexpr int kBabysFeed = 70134;
constexpr int kLookAfterBaby = 70110;

class QuestionsOfAPlayedGameTest : public SimFixture {
 protected:
  void SetUp() override {
    setenv("QUILLMARSH_SEED", std::to_string(kSeed).c_str(), 1);
    SimFixture::SetUp();
    m_options.a_noPause = true;
    m_view = &m_screen;
    XMLSheets sheets;
    GameSession::ReadWholeDataStore(sheets, kCityFenholt, m_options);
    RandUnit stream(RandGen::StreamSeed(kSeed, kRandPeople));
    // A woman and a man, as the seed draws them, and a child.
    m_settings.a_customCharacters.clear();
    const CharStack first = CreateRandomCityCharacter(sheets, stream, kCityFenholt, 25 * 12, 2);
    CharStack second = CreateRandomCityCharacter(sheets, stream, kCityFenholt, 27 * 12, 2);
    for (int draw = 0; draw < 50 && second.a_XChromosomes == first.a_XChromosomes; ++draw) {
      second = CreateRandomCityCharacter(sheets, stream, kCityFenholt, 27 * 12, 2);
    }
    m_settings.a_customCharacters[1] = first;
    m_settings.a_customCharacters[2] = second;
    m_settings.a_customCharacters[3] = CreateRandomCityCharacter(sheets, stream, kCityFenholt, 4 * 12, 2);
  }
  void TearDown() override {
    SimFixture::TearDown();
    unsetenv("QUILLMARSH_SEED");
  }
  PeopleM& People() { return *Bundle().a_peopleM; }

  // A property of the record, made at the first site that offers such
  // property, and owned as if bought; 0 when no site offers it.
  int Own(int restateRecord) {
    RestateM& restate = *Bundle().a_restateM;
    const XMLSheets& sheets = *Bundle().a_xmlSheets;
    for (const auto& [siteID, site] : Bundle().a_mapM->m_mapSites.m_sites) {
      const XMLInfo record = sheets.GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
      for (const ObjInfo& spawn : sheets.GetObjInfoListWithGroups(record, 0, "spawn", "restate")) {
        if (spawn.a_objInfoID != restateRecord) continue;
        HouseStack offer;
        restate.CreateOffer(offer, site, ObjInfo(restateRecord));
        restate.AddOwnedRestate(offer, offer.a_buyPriceCents);
        return offer.a_propertyID;
      }
    }
    return 0;
  }
  // The lessons' round at home, for everyone, and a night out for the adults.
  void SetUpTheRound() {
    const HouseStack home = People().GetCurrentHome();
    for (int member : People().GetPersonIDs()) {
      for (const auto& [activity, priority] : std::map<int, int>{{70102, 1}, {70101, 2}, {70103, 2}, {70131, 2}}) {
        player_candidates::RaisePriority(*People().m_autoPlay, member, kAutoActivity, home.a_siteID, activity,
                                         home.a_propertyID, priority);
      }
      const std::shared_ptr<Person> person = People().GetPerson(member, false);
      const int dance = player_candidates::NearestSiteOfKind(Bundle(), *person, kLanternTeaHouse);
      player_candidates::RaisePriority(*People().m_autoPlay, member, kAutoActivity, dance, kLanternDance, 0, 2);
      // Open to meeting people, as the relations panel's switch sets it.
      person->a_openToMeetPeople = 1;
    }
    People().m_homeService.SubscribeService(kGrocersDelivery);
  }

  RecordingGameView m_screen;
};

TEST_F(QuestionsOfAPlayedGameTest, ThreeYearsWithAPropertyToLetAndAFirmMeetEveryQuestion) {
  ASSERT_TRUE(StartGame());
  const std::vector<int> members = People().GetPersonIDs();
  ASSERT_EQ(members.size(), 3u);
  SetUpTheRound();
  for (int adult : {members[0], members[1]}) {
    ASSERT_TRUE(player_candidates::TakeFirstOpenJob(Bundle(), adult)) << "no open job for " << adult;
  }

  // The property to let, and another to sell.
  RestateM& restate = *Bundle().a_restateM;
  const int shopfront = Own(kQuayShopfront);
  const int forSale = Own(kBoardwalkWorkshop);
  ASSERT_NE(shopfront, 0);
  ASSERT_NE(forSale, 0);
  restate.SetRentState(shopfront, 1);
  restate.SetSaleState(forSale, 1);
  // A firm in a workshop of its own, for sale.
  FirmM& firms = *Bundle().a_firmM;
  const int premises = Own(kBoardwalkWorkshop);
  ASSERT_NE(premises, 0);
  const int firm = firms.CreateFirm(FirmStack{}).a_firmID;
  const HouseStack house = restate.GetOwnedRestate(premises);
  firms.SetFirmLocation(firm, house.a_siteID, house.a_siteIntPos, premises);
  firms.SetFirmSaleState(firm, 1);
  // The couple: the woman's partner chosen, and each fond of the other.
  int woman = 0, man = 0;
  for (int adult : {members[0], members[1]}) {
    (People().GetPerson(adult, false)->m_charStack.a_XChromosomes == 2 ? woman : man) = adult;
  }
  if (woman != 0 && man != 0) {
    Bundle().a_relationM->m_procreationPartners[woman] = {man};
    Bundle().a_relationM->ChangeRelation(woman, man, 0, 0, 0.5f);
  }

  std::map<int, int> asked;  // notice type -> months it came in
  std::vector<int> babies;
  for (int month = 1; month <= 36; ++month) {
    for (int hour = 0; hour < kHoursAMonth; ++hour) {
      Session().RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
    // A baby born is cared for as the birth's tip asks: its feed and sleep,
    // and the adults looking after it, given their priorities at home.
    for (int member : People().GetPersonIDs()) {
      if (std::find(members.begin(), members.end(), member) != members.end() ||
          std::find(babies.begin(), babies.end(), member) != babies.end()) {
        continue;
      }
      babies.push_back(member);
      const HouseStack home = People().GetCurrentHome();
      for (int activity : {kBabysFeed, kSleep}) {
        player_candidates::RaisePriority(*People().m_autoPlay, member, kAutoActivity, home.a_siteID, activity,
                                         home.a_propertyID, 1);
      }
      for (int adult : {woman, man}) {
        player_candidates::RaisePriority(*People().m_autoPlay, adult, kAutoActivity, home.a_siteID, kLookAfterBaby,
                                         home.a_propertyID, 1);
      }
    }
    for (const IssueStack& notice : People().m_issues) {
      if (notice.a_issueType == kIssuePropertySaleOffer || notice.a_issueType == kIssueTenantApplication) {
        ++asked[notice.a_issueType];
      }
      if (notice.a_issueType == 10 && Bundle().a_firmM->GetFirm(firm).a_firmOfferBuyPrice > 0) ++asked[10];
    }
  }
  const std::size_t strangers = m_screen.CallsStartingWith("character popup MeetStranger").size();
  std::cout << "[ questions ] in 36 months: property offers " << asked[kIssuePropertySaleOffer]
            << ", firm offers " << asked[10] << ", tenant applications " << asked[kIssueTenantApplication]
            << ", strangers met " << strangers << ", births " << babies.size() << "\n";
  EXPECT_GE(asked[kIssuePropertySaleOffer], 1);
  EXPECT_GE(asked[10], 1);
  EXPECT_GE(asked[kIssueTenantApplication], 1);
  EXPECT_GE(strangers, 1u);
  ASSERT_GE(babies.size(), 1u);
  EXPECT_EQ(m_screen.CallsStartingWith("alert BabyBornTipPopup").size(), 1u);  // the tip, once
  for (int baby : babies) EXPECT_NE(People().GetPerson(baby, false), nullptr) << "the baby " << baby << " died";
}

}  // namespace questions_of_a_played_game
