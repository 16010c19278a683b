// A new player's first game, by its rules alone: the household an
// unattended new game of seed 7 gives (two adults and a child of Fenholt).
//
// Left to itself it does nothing, for nobody has anything to do until the
// player gives it: its needs run out within days, and empty needs cost
// health and happiness every hour and bring on the statuses they lead to.
//
// Set up as the tutorial teaches (the everyday activities of the home given
// a priority for the whole household, as a Shift-click on a priority does, a
// job, and what cooking needs brought in: by the grocer's delivery, or kept
// in stock from the hawkers at the home's door), it lives: nobody goes
// hungry, the cash never runs out, washing takes a small part of its hours
// and meals are cooked day after day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "actions/AutoStack.h"
#include "business/JobM.h"
#include "business/Shopping.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "tests/support/FirstGame.h"
#include "tests/support/PlayerCandidates.h"
#include "tests/support/SimFixture.h"
#include "world/GOM.h"
#include "world/MapM.h"

namespace {

constexpr int kSeed = 7;
constexpr int kHoursADay = 24;
constexpr int kHoursAMonth = 728;

constexpr int kHunger = 1101;
constexpr int kEnergy = 1103;
constexpr int kHygiene = 1111;
constexpr int kMalnourished = 12101;
constexpr int kExhausted = 12201;

constexpr int kCookAMeal = 70101;
constexpr int kEatAtHome = 70131;
constexpr int kGrocersDelivery = 4901;

constexpr int kWash = 70103;
constexpr int kSmokedEel = 20101;
constexpr int kBread = 20102;
constexpr int kStockKept = 1;  // the amount a row's button starts at
constexpr int kTravels[] = {70011, 70014, 70017};

// What the tutorial has a player give the whole household at home: sleep
// first; a cooked meal, a wash and the simple meal at home (for the days the
// larder is empty and for a child too young to cook) next.
constexpr int kFirstPriority[] = {70102};
constexpr int kSecondPriority[] = {kCookAMeal, kWash, kEatAtHome};

class FirstHouseholdTest : public SimFixture {
 protected:
  void SetUp() override {
    setenv("QUILLMARSH_SEED", std::to_string(kSeed).c_str(), 1);
    SimFixture::SetUp();
    m_options.a_noPause = true;
    // The unattended start's household: two adults and a child drawn from the seed.
    XMLSheets sheets;
    GameSession::ReadWholeDataStore(sheets, kCityFenholt, m_options);
    SetSeededHousehold(m_settings, sheets, kSeed);
  }
  void TearDown() override {
    SimFixture::TearDown();
    unsetenv("QUILLMARSH_SEED");
  }

  PeopleM& People() { return *Bundle().a_peopleM; }
  std::vector<std::shared_ptr<Person>> Members() {
    std::vector<std::shared_ptr<Person>> members;
    for (int id : People().GetPersonIDs()) {
      if (auto person = People().GetPerson(id, false)) members.push_back(person);
    }
    return members;
  }

  void RunHours(int hours) {
    for (int hour = 0; hour < hours; ++hour) {
      Session().RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
  }

  // A priority on an activity of the home's tab, with Shift held: the
  // clicked member's candidate, given to every member the home offers it to.
  void SetHouseholdPriority(int activity, int priority) {
    const HouseStack home = People().GetCurrentHome();
    ASSERT_GT(home.a_propertyID, 0);
    const XMLInfo homeRecord = Bundle().a_xmlSheets->GetRestateInfo(false, home.a_objInfo);
    const int clicked = People().GetPersonIDs().front();
    bool existed = false;
    const AutoStack candidate = People().m_autoPlay->CreateAutoStack(kAutoActivity, clicked, home.a_siteID, activity,
                                                                     0, home.a_propertyID, 0, existed);
    for (int member : People().GetPersonIDs()) {
      for (const ObjInfo& offered : People().m_actionFact->GetPassionActions(
               member, home.a_objInfo.a_objInfoID, homeRecord, home.a_siteID, "home", "activity")) {
        if (offered.a_objInfoID == activity) People().m_autoPlay->AddAutoStack(member, priority, candidate);
      }
    }
  }


  // What the tutorial asks of a new household: the priorities at home, for everyone.
  void SetUpAsTheLessonsTeach() {
    for (int activity : kFirstPriority) SetHouseholdPriority(activity, 1);
    for (int activity : kSecondPriority) SetHouseholdPriority(activity, 2);
  }

  // A ware kept in stock for the member from the site's shop, as a
  // Shift-click on its row keeps it (at priority 1).
  void KeepInStock(int personID, int ware, int siteID, int amount) {
    ASSERT_NE(People().GetPerson(personID, false), nullptr);
    const Site site = Bundle().a_mapM->m_mapSites.GetSite(siteID);
    ASSERT_EQ(site.a_siteID, siteID);
    const XMLInfo shop = Bundle().a_xmlSheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
    const int buyAction = shop.GetObjInfo("purchases", "actionBuy").a_objInfoID;
    ASSERT_NE(buyAction, 0) << "nothing is sold at site " << siteID;
    bool existed = false;
    AutoStack candidate =
        People().m_autoPlay->CreateAutoStack(kAutoShopping, personID, siteID, buyAction, ware, 0, 0, existed);
    candidate.a_autoItemObjInfoID = ware;
    candidate.a_autoItemAmt = amount;
    candidate.a_autoItemActionType = kActionPersonBuy;
    People().m_autoPlay->AddAutoStack(personID, 1, candidate);
  }
  // What cooking needs kept in stock as the larder's lesson teaches: a
  // Shift-click on smoked eel and on bread in the basket tab of the home.
  void KeepTheLarderAtHome(int personID) {
    const int home = People().GetCurrentHome().a_siteID;
    for (int ware : {kSmokedEel, kBread}) KeepInStock(personID, ware, home, kStockKept);
  }

  // Hours the household spent on the activity, and on anything, so far.
  long long HoursOf(int activity) {
    long long hours = 0;
    for (const auto& person : Members()) hours += person->m_activityHours.GetBalance(activity);
    return hours;
  }
  long long AllHours() {
    long long hours = 0;
    for (const auto& person : Members()) {
      for (const auto& [activity, spent] : person->m_activityHours.GetLifetime().m_incomes) hours += spent;
    }
    return hours;
  }

  // Every member's hours by activity since the game began.
  std::map<int, long long> HoursByActivity() {
    std::map<int, long long> hours;
    for (const auto& person : Members()) {
      for (const auto& [activity, spent] : person->m_activityHours.GetLifetime().m_incomes) hours[activity] += spent;
    }
    return hours;
  }

  long long MealsCooked() {
    long long cooked = 0;
    for (const auto& person : Members()) cooked += person->m_activityHours.GetBalance(kCookAMeal);
    return cooked;
  }

  // One line of the household for a failure message.
  std::string Describe() {
    std::string text = "cash " + std::to_string(Bundle().a_pfm->m_cashAmtCents);
    for (const auto& person : Members()) {
      text += " | member " + std::to_string(person->m_objectID) + ":";
      for (const auto& [need, value] : person->m_needs.GetNeedValues()) {
        text += " " + std::to_string(need) + "=" + std::to_string(static_cast<int>(value));
      }
      text += " health " + std::to_string(static_cast<int>(person->m_experience.m_healthPoints)) + " happiness " +
              std::to_string(static_cast<int>(person->m_experience.m_happinessPoints));
      for (const auto& [status, levels] : person->m_experience.m_statuses) {
        text += " status " + std::to_string(status) + "x" + std::to_string(levels.size());
      }
    }
    return text;
  }
};

TEST_F(FirstHouseholdTest, AHouseholdLeftAloneRunsOutOfEveryNeedAndSuffersForIt) {
  ASSERT_TRUE(StartGame());
  ASSERT_EQ(Members().size(), 3u);

  // Within twelve days every need every member starts with is empty.
  RunHours(12 * kHoursADay);
  for (const auto& person : Members()) {
    for (int need : {kHunger, kEnergy, kHygiene}) {
      EXPECT_EQ(person->m_needs.m_needs.at(need), 0.0f) << need << ": " << Describe();
    }
  }

  // Three months of empty needs: health and happiness fall every hour, far
  // below the 1000 each member began with, and hunger and want of sleep
  // have brought on their statuses at the month ends.
  std::map<int, std::map<int, bool>> gained;  // member -> status -> held at a month's end
  for (int month = 0; month < 3; ++month) {
    RunHours(kHoursAMonth);
    for (const auto& person : Members()) {
      for (int status : {kMalnourished, kExhausted}) {
        if (person->m_experience.GetStatusLevel(status) > 0) gained[person->m_objectID][status] = true;
      }
    }
  }
  for (const auto& person : Members()) {
    SCOPED_TRACE(Describe());
    EXPECT_LT(person->m_experience.m_healthPoints, 0.0f);
    EXPECT_LT(person->m_experience.m_happinessPoints, -1000.0f);
    EXPECT_TRUE(gained[person->m_objectID][kMalnourished]);
    EXPECT_TRUE(gained[person->m_objectID][kExhausted]);
  }
}

TEST_F(FirstHouseholdTest, AHouseholdSetUpAsTheTutorialTeachesLivesTenYears) {
  ASSERT_TRUE(StartGame());
  ASSERT_EQ(Members().size(), 3u);
  for (int activity : kFirstPriority) SetHouseholdPriority(activity, 1);
  for (int activity : kSecondPriority) SetHouseholdPriority(activity, 2);
  ASSERT_TRUE(player_candidates::TakeFirstOpenJob(Bundle(), People().GetPersonIDs().front()))
      << "no open job for the member";
  People().m_homeService.SubscribeService(kGrocersDelivery);
  if (HasFatalFailure()) return;

  const int days = 10 * 12 * kHoursAMonth / kHoursADay;
  long long cookedBefore = MealsCooked();
  int daysWithoutCooking = 0;
  int daysInARowWithoutCooking = 0;
  for (int day = 1; day <= days; ++day) {
    RunHours(kHoursADay);
    ASSERT_EQ(Members().size(), 3u) << "day " << day << ": " << Describe();
    ASSERT_GT(Bundle().a_pfm->m_cashAmtCents, 0) << "day " << day << ": " << Describe();
    for (const auto& person : Members()) {
      ASSERT_GT(person->m_needs.m_needs.at(kHunger), 0.0f) << "day " << day << ": " << Describe();
      ASSERT_EQ(person->m_experience.GetStatusLevel(kMalnourished), 0) << "day " << day << ": " << Describe();
    }
    // A meal is cooked on most days, more than one a day in all, and never
    // three days running without one (in the first week the delivery is
    // only starting): the household eats when it is hungry, not whenever
    // it has nothing else to do.
    const long long cooked = MealsCooked();
    if (cooked == cookedBefore && day > 7) {
      ++daysWithoutCooking;
      ASSERT_LT(++daysInARowWithoutCooking, 3) << "day " << day << ": " << Describe();
    } else {
      daysInARowWithoutCooking = 0;
    }
    cookedBefore = cooked;
  }
  EXPECT_LT(daysWithoutCooking, days / 3) << Describe();
  EXPECT_GT(MealsCooked(), days) << Describe();
}

// The lessons' everyday round with what cooking needs brought in either way
// the lesson names, and a job: over two years the household never goes
// bankrupt and nobody goes hungry; in the first year washing takes less than
// a fifth of its hours and a cooked meal is eaten at least every other day.
TEST_F(FirstHouseholdTest, AHouseholdRunAsTheLessonsTeachWashesLittleCooksAndNeverGoesBankrupt) {
  enum class Larder { Delivery, StockKept };
  for (const Larder larder : {Larder::Delivery, Larder::StockKept}) {
    SCOPED_TRACE(larder == Larder::Delivery ? "the grocer's delivery" : "kept in stock at home");
    DropGame();
    ASSERT_TRUE(StartGame());
    ASSERT_EQ(Members().size(), 3u);
    SetUpAsTheLessonsTeach();
    const int first = People().GetPersonIDs().front();
    ASSERT_TRUE(player_candidates::TakeFirstOpenJob(Bundle(), first)) << "no open job for the member";
    if (larder == Larder::Delivery) {
      People().m_homeService.SubscribeService(kGrocersDelivery);
    } else {
      KeepTheLarderAtHome(first);
    }
    if (HasFatalFailure()) return;

    const int daysAYear = 12 * kHoursAMonth / kHoursADay;
    for (int day = 1; day <= 2 * daysAYear; ++day) {
      RunHours(kHoursADay);
      ASSERT_EQ(Bundle().a_pfm->m_lastBankruptMonth, -1000) << "day " << day << ": " << Describe();
      ASSERT_GT(Bundle().a_pfm->m_cashAmtCents, 0) << "day " << day << ": " << Describe();
      for (const auto& person : Members()) {
        ASSERT_GT(person->m_needs.m_needs.at(kHunger), 0.0f) << "day " << day << ": " << Describe();
      }
      if (day == daysAYear) {
        EXPECT_LT(HoursOf(kWash) * 5, AllHours()) << HoursOf(kWash) << " of " << AllHours();
        EXPECT_GE(MealsCooked() * 2, daysAYear) << MealsCooked();
      }
    }
  }
}

// What each home activity of a starting home needs is sold at a site of the
// city the new game made, by ware or by the tag it is asked for, and a month
// of it, the rent included, costs less than the fewest hours of the worst
// paid job open to a newcomer bring in.
TEST_F(FirstHouseholdTest, EveryActivityOfAStartingHomeCanBeSuppliedFromTheCitysShopsOnAStartingWage) {
  ASSERT_TRUE(StartGame());
  const XMLSheets& sheets = *Bundle().a_xmlSheets;
  std::set<int> sold;
  for (const auto& [siteID, site] : Bundle().a_mapM->m_mapSites.m_sites) {
    for (const ObjInfo& ware : GetShopWares(Bundle(), siteID)) sold.insert(ware.a_objInfoID);
  }
  ASSERT_FALSE(sold.empty());
  const auto price = [&sheets](int ware) {
    return static_cast<long long>(-sheets.GetWareInfo(false, ObjInfo(ware)).GetFloat("shop", "money"));
  };

  // The worst paid job a member who has done nothing yet could take, at
  // the fewest hours a month a job gives (a casual one: 60).
  long long lowestPay = 0;
  const auto newcomer = Members().front();
  for (const auto& [id, job] : Bundle().a_jobM->m_openJobs) {
    std::list<ActionProblem> problems;
    People().m_actionFact->CheckActionPersonRequirements(sheets.GetJobInfo(false, ObjInfo(job.a_jobInfoID)), problems,
                                                         newcomer);
    if (problems.empty() && (lowestPay == 0 || job.a_jobBasePayCents < lowestPay)) lowestPay = job.a_jobBasePayCents;
  }
  ASSERT_GT(lowestPay, 0);
  const long long monthlyWage = lowestPay * 60;

  const std::vector<ObjInfo> homes = sheets.GetGameplayConstantList("startConditions", "restate");
  ASSERT_FALSE(homes.empty());
  for (const ObjInfo& home : homes) {
    const XMLInfo homeRecord = sheets.GetRestateInfo(false, home);
    SCOPED_TRACE(homeRecord.GetName());
    long long monthlyCost = static_cast<long long>(homeRecord.GetFloat("property", "rentK")) * 1000;
    const std::vector<ObjInfo> activities = ReadObjInfoList(homeRecord, "home", "activity");
    ASSERT_FALSE(activities.empty());
    for (const ObjInfo& entry : activities) {
      const XMLInfo activity = sheets.GetActionInfo(false, entry);
      SCOPED_TRACE(activity.GetName());
      ASSERT_EQ(activity.GetObjInfoID(), entry.a_objInfoID);
      // Wares asked for by id, their groups named in the lists included.
      for (const char* key : {"wareReq", "wareRemove"}) {
        for (const ObjInfo& ware : sheets.GetObjInfoListWithGroups(activity, 0, "action", key)) {
          EXPECT_TRUE(sold.count(ware.a_objInfoID)) << key << " " << ware.a_objInfoID << " is sold nowhere";
        }
      }
      // Wares asked for by a tag: some ware sold carries it.
      for (const char* key : {"wareTagReq", "wareTagRemove"}) {
        for (const ObjInfo& tag : sheets.GetObjInfoListWithGroups(activity, 0, "action", key)) {
          bool any = false;
          for (const ObjInfo& ware : sheets.GetPowerTagWares(tag.a_objInfoID)) any = any || sold.count(ware.a_objInfoID);
          EXPECT_TRUE(any) << key << " " << tag.a_objInfoID << ": no ware of the tag is sold";
        }
      }
      // Used up: bought again for every day it is done; only needed: bought once.
      for (const ObjInfo& ware : sheets.GetObjInfoListWithGroups(activity, 0, "action", "wareRemove")) {
        monthlyCost += 30 * price(ware.a_objInfoID);
      }
      for (const ObjInfo& ware : sheets.GetObjInfoListWithGroups(activity, 0, "action", "wareReq")) {
        monthlyCost += price(ware.a_objInfoID);
      }
    }
    EXPECT_LT(monthlyCost, monthlyWage);
  }
}

// The first game's household of one, set up as the lessons teach it (the
// home's priorities, a job, and smoked eel and bread kept in stock from the
// hawkers at its door), over two years: never bankrupt, and in each year
// more than a hundredth of its hours cooking and less than a tenth travelling.
TEST_F(FirstHouseholdTest, TheFirstGamesHouseholdKeepsItsLarderAtHomeCooksAndTravelsLittle) {
  XMLSheets sheets;
  GameSession::ReadWholeDataStore(sheets, kCityFenholt, m_options);
  RandUnit stream(RandGen::StreamSeed(kSeed, kRandPeople));
  m_settings.a_customCharacters.clear();
  m_settings.a_customCharacters[1] = CreateRandomCityCharacter(sheets, stream, kCityFenholt, 25 * 12, 2);
  ASSERT_TRUE(StartGame());
  ASSERT_EQ(Members().size(), 1u);
  const int member = People().GetPersonIDs().front();
  SetUpAsTheLessonsTeach();
  ASSERT_TRUE(player_candidates::TakeFirstOpenJob(Bundle(), member)) << "no open job for the member";
  KeepTheLarderAtHome(member);
  if (HasFatalFailure()) return;

  const int daysAYear = 12 * kHoursAMonth / kHoursADay;
  std::map<int, long long> before;
  for (int year = 1; year <= 2; ++year) {
    for (int day = 1; day <= daysAYear; ++day) {
      RunHours(kHoursADay);
      ASSERT_EQ(Bundle().a_pfm->m_lastBankruptMonth, -1000) << "year " << year << " day " << day << ": " << Describe();
      ASSERT_GT(Bundle().a_pfm->m_cashAmtCents, 0) << "year " << year << " day " << day << ": " << Describe();
    }
    std::map<int, long long> hours = HoursByActivity();
    long long all = 0;
    long long travel = 0;
    for (auto& [activity, spent] : hours) {
      const long long inTheYear = spent - before[activity];
      all += inTheYear;
      if (std::find(std::begin(kTravels), std::end(kTravels), activity) != std::end(kTravels)) travel += inTheYear;
      RecordProperty("year" + std::to_string(year) + "_activity" + std::to_string(activity), std::to_string(inTheYear));
    }
    const long long cooking = hours[kCookAMeal] - before[kCookAMeal];
    SCOPED_TRACE("year " + std::to_string(year) + ": " + std::to_string(cooking) + " hours cooking, " +
                 std::to_string(travel) + " travelling of " + std::to_string(all));
    EXPECT_GT(cooking * 100, all);
    EXPECT_LT(travel * 10, all);
    before = hours;
  }
}

}  // namespace
