// The person's month: wages, pregnancy to birth, milestones, death with the
// inheritance; and two years of a household at the fastest speed.
#include <gtest/gtest.h>

#include "core/OptionsData.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleIds.h"
#include "platform/engine/Sprite.h"
#include "tests/people/HouseholdFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GOM.h"

namespace {

// Full-scene fixture: popups, the top bar and sprites exist, so births, milestones and deaths can
// be checked on screen as well as in the rules.
class PersonMonthTest : public HouseholdTest {
 protected:
  // A woman and a man who think well of each other, she with him as partner.
  void MakeCouple(float opinion) {
    m_mother = AddMember(2, 300, "Ada", "Reed");
    m_father = AddMember(1, 300, "Bo", "Marsh");
    Relations().ChangeRelation(m_mother->m_objectID, m_father->m_objectID, kCauseHousehold, 0, opinion);
    // Only the mother gets a partner list, so each conception runs through her MonthlyUpdate.
    Relations().m_procreationPartners[m_mother->m_objectID] = {m_father->m_objectID};
  }
  std::size_t Members() { return People().m_personIDs.size(); }
  // True only for a popup that is both visible and carries the id; a hidden popup with the id does
  // not count.
  bool PopupOpen(const std::string& popupID) {
    for (const auto& [key, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_popupID == popupID) return true;
    }
    return false;
  }
  std::shared_ptr<Person> m_mother;
  std::shared_ptr<Person> m_father;
};

TEST_F(PersonMonthTest, WagesArePaidWithTaxWithheldAndTheMonthMovesOn) {
  Start();
  const auto person = AddMember(1, 300);
  PFM& pfm = *Bundle().a_pfm;
  const long long cash = pfm.m_cashAmtCents;
  // Each MonthlyUpdate adds a month of age, so 300 becomes 301.
  person->MonthlyUpdate();  // nothing earned: nothing booked
  EXPECT_EQ(pfm.m_cashAmtCents, cash);
  EXPECT_EQ(person->m_charStack.a_ageMonths, 301);

  // With 20 % withheld, 10000 accrued pays 10000 - 2000 = 8000 into cash. The wages are zeroed,
  // the queued work action goes, and this month's work flag moves into WorkedLastMonth.
  pfm.m_monthlyWithholdingRate = 0.2f;
  person->m_accruedWages = 10000;
  person->m_workedThisMonth = 1;
  PlayerAction action;
  action.a_actionType = "ActionWork";
  person->m_actionM.AddAction(action, true);
  person->MonthlyUpdate();
  EXPECT_EQ(pfm.m_cashAmtCents, cash + 8000);
  EXPECT_EQ(person->m_accruedWages, 0);
  EXPECT_TRUE(person->m_actionM.m_actions.empty());
  EXPECT_TRUE(person->WorkedLastMonth());
  EXPECT_EQ(person->m_workedThisMonth, 0);

  // Someone allergic to work counts what they earned anyway.
  person->m_charStack.m_preferences[10005] = -3;
  // The stat counts the wages as accrued, 500, with none withheld, though the 20 % rate still
  // applies.
  person->m_accruedWages = 500;
  person->MonthlyUpdate();
  EXPECT_EQ(Bundle().a_achieveM->m_pendingStats.at("stat_earn_allergic_work"), 500);
}

TEST_F(PersonMonthTest, PregnancyLastsNineMonthsAndEndsInABirth) {
  Start();
  MakeCouple(0.8f);
  // Fertilities of 1 make conception certain, so the first month always conceives.
  m_mother->m_charStack.m_fertility = 1.0f;
  m_father->m_charStack.m_fertility = 1.0f;
  const std::size_t before = Members();

  m_mother->MonthlyUpdate();  // conceived: counter 0, then 1
  EXPECT_EQ(m_mother->m_charStack.a_pregnantShooter, m_father->m_objectID);
  // Conceiving empties her partner list and sets her fertility to 0.
  EXPECT_TRUE(Relations().m_procreationPartners.at(m_mother->m_objectID).empty());
  EXPECT_EQ(NoticesWith("is expecting a baby"), 1u);
  EXPECT_EQ(m_mother->m_experience.m_statuses.at(12611), std::list<int>{9});
  EXPECT_EQ(m_mother->m_charStack.m_fertility, 0.0f);

  // Status levels of 6 and 3 months join at counters 3 and 6.
  const struct {
    int counter;
    std::list<int> levels;
  } months[] = {{1, {8}},    {2, {7}},       {3, {6, 6}},    {4, {5, 5}},
                {5, {4, 4}}, {6, {3, 3, 3}}, {7, {2, 2, 2}}, {8, {1, 1, 1}}};
  // The household keeps its size each month until the counter reaches 9.
  for (const auto& m : months) {
    m_mother->MonthlyUpdate();
    EXPECT_EQ(m_mother->m_experience.m_statuses.at(12611), m.levels) << m.counter;
    EXPECT_EQ(Members(), before) << m.counter;
  }
  People().m_issues.clear();
  m_mother->MonthlyUpdate();  // the counter reads 9: the birth
  EXPECT_EQ(Members(), before + 1);
  // -1 marks no pregnancy. The birth also clears the status and adds a notice, a top-bar note, the
  // tip popup's alert and a refresh of the character select.
  EXPECT_EQ(m_mother->m_charStack.a_pregnantMonths, -1);
  EXPECT_EQ(m_mother->m_experience.m_statuses.count(12611), 0u);
  const auto baby = People().GetPerson(People().m_personIDs.back());
  ASSERT_TRUE(baby);
  EXPECT_EQ(baby->m_charStack.GetFullName(), "Baby Reed");
  EXPECT_EQ(NoticesWith("Baby Reed is born!"), 1u);
  EXPECT_EQ(Bundle().a_ui->m_topDash->GetNotes().front().a_noteString, "Baby Reed is born!");
  EXPECT_TRUE(Bundle().a_notesM->GetAlertsShown().count("BabyBornTipPopup"));
  EXPECT_TRUE(Bundle().a_ui->m_dash->m_charSelectDirty);
}

TEST_F(PersonMonthTest, ALowOpinionStopsThePregnancyAndIsNoticedOnce) {
  Start();
  // 0.4 does not lead to conception, where 0.8 does. Two months give one notice, not two, and the
  // partner list is emptied.
  MakeCouple(0.4f);
  m_mother->MonthlyUpdate();
  m_mother->MonthlyUpdate();
  EXPECT_EQ(NoticesWith("does not think highly enough of Bo Marsh"), 1u);
  EXPECT_TRUE(Relations().m_procreationPartners.at(m_mother->m_objectID).empty());
  EXPECT_EQ(m_mother->m_charStack.a_pregnantMonths, -1);
}

TEST_F(PersonMonthTest, OnlyOnePartnerAMonthAndTheChanceInTheNotice) {
  Start();
  MakeCouple(0.8f);
  const auto second = AddMember(1, 300, "Cy", "Fen");
  Relations().ChangeRelation(m_mother->m_objectID, second->m_objectID, kCauseHousehold, 0, 0.9f);
  // Two partners are listed, both thought well of. The father, the first, is the one she conceives
  // with, and no failure notice is filed.
  Relations().m_procreationPartners[m_mother->m_objectID] = {m_father->m_objectID, second->m_objectID};
  m_mother->m_charStack.m_fertility = 1.0f;
  m_father->m_charStack.m_fertility = 1.0f;
  m_mother->MonthlyUpdate();
  EXPECT_EQ(m_mother->m_charStack.a_pregnantShooter, m_father->m_objectID);
  EXPECT_EQ(NoticesWith("No baby"), 0u);

  // Fertilities of 0.5 and 0.5: a chance of 25 %, in the notice of a month that fails.
  bool failed = false;
  // Each try adds a new woman with the second man as partner and stops at the first failure. At 25
  // % a try succeeds, so all 40 succeed only with a chance of 0.25 to the 40th.
  for (int attempt = 0; attempt < 40 && !failed; ++attempt) {
    const auto woman = AddMember(2, 300, "Di", "Reed");
    Relations().ChangeRelation(woman->m_objectID, second->m_objectID, kCauseHousehold, 0, 0.9f);
    Relations().m_procreationPartners[woman->m_objectID] = {second->m_objectID};
    woman->m_charStack.m_fertility = 0.5f;
    second->m_charStack.m_fertility = 0.5f;
    People().m_issues.clear();
    woman->MonthlyUpdate();
    failed = woman->m_charStack.a_pregnantMonths < 0;
  }
  ASSERT_TRUE(failed);
  // The notice shows the chance with two decimals: 0.5 × 0.5 = 25.00 %.
  EXPECT_EQ(NoticesWith("No baby for Di Reed and Cy Fen this month (25.00% chance)."), 1u);
}

TEST_F(PersonMonthTest, MilestonesOnWholeYearsUnlessNoPause) {
  Start();
  // 59 and 35 months become 60 and 36 after the update.
  const auto child = AddMember(1, 59);
  const auto baby = AddMember(2, 35);
  const std::size_t babyLayers = baby->m_sprite->getChildrenCount();
  child->MonthlyUpdate();
  baby->MonthlyUpdate();
  EXPECT_EQ(People().m_pendingBirthdays, (std::vector<int>{child->m_objectID}));  // 36 is below 60
  // Grown out of babyhood (at 36 months, before any whole-year milestone):
  // the popup, and the hair is drawn now (hair and its back layer).
  EXPECT_TRUE(PopupOpen("CreateBabyToGrownupPopup" + std::to_string(baby->m_objectID)));
  // Two more sprite layers: the hair and its back layer.
  EXPECT_EQ(baby->m_sprite->getChildrenCount(), babyLayers + 2);

  const auto twelve = AddMember(1, 143);
  // 143 months become 144, twelve whole years: a birthday and the puberty popup.
  twelve->MonthlyUpdate();
  EXPECT_EQ(People().m_pendingBirthdays.back(), twelve->m_objectID);
  EXPECT_TRUE(PopupOpen("CreatePubertyPopup" + std::to_string(twelve->m_objectID)));

  // With no pause, 71 reaching 72 queues no birthday, and 35 reaching 36 still adds the hair
  // layers but opens no popup.
  m_options.a_noPause = true;
  People().m_pendingBirthdays.clear();
  const auto another = AddMember(1, 71);
  another->MonthlyUpdate();
  EXPECT_TRUE(People().m_pendingBirthdays.empty());
  // Without popups a baby still grows into a child's looks.
  const auto quiet = AddMember(2, 35);
  const std::size_t quietLayers = quiet->m_sprite->getChildrenCount();
  quiet->MonthlyUpdate();
  EXPECT_EQ(quiet->m_sprite->getChildrenCount(), quietLayers + 2);
  EXPECT_FALSE(PopupOpen("CreateBabyToGrownupPopup" + std::to_string(quiet->m_objectID)));
}

TEST_F(PersonMonthTest, TheDeadLeaveAndTheSelectedPersonInherits) {
  Start();
  const auto first = People().GetPerson(People().m_personIDs.front());
  first->m_charStack.a_name = {"Fay", "Reed"};
  const auto dying = AddMember(1, 900, "Old", "Reed");
  const auto other = AddMember(2, 300, "Ada", "Reed");
  AssetStack boat;
  boat.a_objInfo = ObjInfo(20202);
  boat.a_propertyID = 777;
  boat.a_assetPersonID = dying->m_objectID;
  dying->m_stockpile.m_assets[777] = boat;
  People().m_passionM.m_passions[1].m_participants = {dying->m_objectID};
  People().m_passionM.m_passions[2].m_participants = {dying->m_objectID, other->m_objectID};

  dying->Die();  // not decided: nothing happens
  EXPECT_TRUE(People().GetPerson(dying->m_objectID, false));

  // The dying person is selected: the selection moves to the first member, who inherits.
  People().m_selectedPerson = dying->m_objectID;
  // A non-zero death cause lets Die go ahead; for 12011 the notice names Frailty.
  dying->m_isDead = 12011;
  People().m_issues.clear();
  dying->Die();
  EXPECT_FALSE(People().GetPerson(dying->m_objectID, false));
  // The selection passes to the first member, who takes the boat with its owner id rewritten.
  EXPECT_EQ(People().m_selectedPerson, first->m_objectID);
  ASSERT_EQ(first->m_stockpile.m_assets.count(777), 1u);
  EXPECT_EQ(first->m_stockpile.m_assets.at(777).a_assetPersonID, first->m_objectID);
  EXPECT_EQ(NoticesWith("Old Reed has died (Frailty)."), 1u);
  EXPECT_EQ(People().m_issues.back().a_issueImage, "UIIconGrave");
  // A passion whose only participant died is removed; a shared one drops the dead member.
  EXPECT_EQ(People().m_passionM.m_passions.count(1), 0u);
  EXPECT_EQ(People().m_passionM.m_passions.at(2).m_participants, std::vector<int>{other->m_objectID});
  EXPECT_EQ(Bundle().a_ui->m_topDash->GetNotes().front().a_noteString, "Fay Reed inherits the belongings of Old Reed.");
  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "Dying!!"));

  // Another member selected: that member inherits.
  const auto second = AddMember(1, 900, "Gus", "Reed");
  second->m_stockpile.m_assets[778] = boat;
  // With a living member selected, that member inherits instead of the first.
  People().m_selectedPerson = other->m_objectID;
  second->m_isDead = 12011;
  second->Die();
  EXPECT_EQ(other->m_stockpile.m_assets.count(778), 1u);
}

// Two in-game years of a household of three at the fastest speed, one tick a
// frame: everyone ages, needs stay in bounds, nothing goes wrong.
TEST_F(PersonMonthTest, AHouseholdLivesThroughTwoYearsAtTheFastestSpeed) {
  // Set before Start here, so whole-year milestones open no popups during the run.
  m_options.a_noPause = true;
  Start();
  AddMember(2, 300, "Ada", "Reed");
  AddMember(1, 40, "Bo", "Reed");
  std::map<int, int> ages;
  for (int id : People().m_personIDs) ages[id] = People().GetPerson(id)->m_charStack.a_ageMonths;
  TakeLines();
  m_scene->infoGen.a_counter->m_isPaused = false;
  // Unpaused at a game speed of 72, the speed this run counts as fastest.
  m_scene->infoGen.a_counter->m_gameSpeed = 72.0f;
  const int hours = 2 * 12 * Counter::kHoursPerMonth;
  // The frame count only caps the loop; it ends once the total month reaches 25.
  for (int frame = 0; frame < hours + 100 && Clock().GetTotalMonth() < 25; ++frame) {
    Frame(14);
    // Every 500 frames, each member's needs are checked to stay within 0 to 1000.
    if (frame % 500 == 0) {
      for (int id : People().m_personIDs) {
        for (const auto& [need, value] : People().GetPerson(id)->m_needs.m_needs) {
          ASSERT_GE(value, 0.0f) << need;
          ASSERT_LE(value, 1000.0f) << need;
        }
      }
    }
  }
  EXPECT_EQ(Clock().year, 2);
  ASSERT_EQ(People().m_personIDs.size(), ages.size());
  // Two years add 24 months to each member's age.
  for (const auto& [id, age] : ages) EXPECT_EQ(People().GetPerson(id)->m_charStack.a_ageMonths, age + 24) << id;
  const std::vector<std::string> lines = TakeLines();
  // One month-end line per month: 24 over the two years.
  EXPECT_EQ(LinesStartingWith(lines, "Month ending, processing stuff").size(), 24u);
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(LinesStartingWith(lines, "BUG: "), std::vector<std::string>{});
}

}  // namespace
