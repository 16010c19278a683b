// The action a queue would hold for an activity, with the reasons against it
// (hours left in the month, money, babies, what is queued already), what an
// activity does to needs, and the everyday choice of a person on automatic
// play.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "tests/actions/ActionFixture.h"
#include "tests/support/PlayerCandidates.h"
#include "world/MapM.h"

namespace {

class ActionRulesTest : public ActionFixture {
 protected:
  // The reasons against the activity for the person, and the action built.
  std::vector<std::string> Reasons(int activityID, const std::shared_ptr<Person>& person, PlayerAction* built = nullptr,
                                   ActionCheckOptions options = ActionCheckOptions{}, int hours = 0,
                                   long long money = 0) {
    std::list<ActionProblem> problems;
    const PlayerAction action = People().m_actionFact->CheckActionRequirements(
        person->m_objectID, activityID, 0, activityID, &problems, money, hours, 0, 0, kActionGen, options);
    if (built) *built = action;
    std::vector<std::string> texts;
    for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
    return texts;
  }
  // Every need of the person at the level, then the one need at its own.
  // Health and happiness are as high as they count, and the larder holds the
  // eels the fishing would bring: only the needs decide.
  void SetNeeds(const std::shared_ptr<Person>& person, float level, int needID = 0, float needLevel = 0.0f) {
    for (auto& [id, value] : person->m_needs.m_needs) value = level;
    if (needID != 0) person->m_needs.m_needs[needID] = needLevel;
    person->m_experience.m_healthPoints = 500.0f;
    person->m_experience.m_happinessPoints = 500.0f;
    while (People().m_householdStock.GetAssetsOfType(20101).size() < 2) {
      AssetStack eel;
      eel.a_objInfo = ObjInfo(20101);
      eel.a_propertyID = Bundle().a_pfm->GetNextValidFinID();
      People().m_householdStock.m_assets[eel.a_propertyID] = eel;
    }
  }
  // The choice of a member with the everyday round as its candidates.
  int Choice(const std::shared_ptr<Person>& person) {
    AutoPlay& autoPlay = *People().m_autoPlay;
    if (!autoPlay.m_personToAutoStacks.contains(person->m_objectID)) player_candidates::SetUpEveryday(Bundle(), person->m_objectID);
    return People().m_autoPlay->ChooseNextAction(person->m_objectID).a_actionObjInfoID;
  }
};

TEST_F(ActionRulesTest, AnActionIsBuiltFromItsRecordAndItsSite) {
  const MapSites& sites = Bundle().a_mapM->m_mapSites;
  ASSERT_FALSE(sites.m_sites.empty());
  const Site& site = sites.m_sites.begin()->second;
  const PlayerAction action = People().m_actionFact->MakePlayerAction(70131, site.a_siteIntPos, site.a_siteID, 70131,
                                                                      4, kActionGen);
  EXPECT_EQ(action.a_actionObjInfoID, 70131);
  EXPECT_EQ(action.a_actionTimeTypeID, 70131);
  EXPECT_EQ(action.a_actionTicks, 4);
  EXPECT_EQ(action.a_actionPos, site.a_siteIntPos);
  EXPECT_EQ(action.a_secondImage, "ActionEat");
  EXPECT_EQ(action.a_firstImage, Sheets().GetSiteInfo(true, ObjInfo(site.a_siteObjInfoID)).GetImage("icon"));
  EXPECT_EQ(action.a_actionID, 0);

  const PlayerAction care = People().m_actionFact->MakePlayerAction(70907, -1, 0, 0, 1, kActionGen);
  EXPECT_EQ(care.a_requireAdult, 1);
  EXPECT_TRUE(care.a_firstImage.empty());
  EXPECT_EQ(People().m_actionFact->MakePlayerAction(70908, -1, 0, 0, 1, kActionGen).a_requireBaby, 1);

  TakeLines();
  const PlayerAction unknown = People().m_actionFact->MakePlayerAction(70999, -1, 0, 0, 1, kActionGen);
  EXPECT_EQ(unknown.a_actionTimeTypeID, 0);
  EXPECT_EQ(unknown.a_secondImage, "HexagonBlank");
}

TEST_F(ActionRulesTest, TheRequirementServiceFillsWhatTheCallerLeavesOpen) {
  PlayerAction built;
  EXPECT_TRUE(Reasons(70905, m_adult, &built).empty());
  EXPECT_EQ(built.a_actionTicks, 10);  // the record's hours
  EXPECT_EQ(built.a_actionTagID, 70905);
  EXPECT_EQ(built.a_actionPos, -1);  // no site
  Reasons(70905, m_adult, &built, ActionCheckOptions{}, 3);
  EXPECT_EQ(built.a_actionTicks, 3);

  std::list<ActionProblem> problems;
  const PlayerAction full = People().m_actionFact->CheckActionRequirements(
      m_adult->m_objectID, 70905, 0, 5, &problems, 0, 0, 88, 7, kActionGen, ActionCheckOptions{});
  EXPECT_EQ(full.a_actionPropertyID, 88);
  EXPECT_EQ(full.a_actionFirmID, 7);

  // Nobody of the household: a default action and no reasons.
  problems.clear();
  const PlayerAction none = People().m_actionFact->CheckActionRequirements(4242, 70905, 0, 0, &problems, 0, 0, 0, 0,
                                                                           kActionGen, ActionCheckOptions{});
  EXPECT_TRUE(none.a_actionType.empty());
  EXPECT_TRUE(problems.empty());
}

TEST_F(ActionRulesTest, OnlyWhatMustEndThisMonthNeedsTheHoursLeft) {
  const struct {
    int hour, activity, hours;
    bool refused;
  } cases[] = {
      {700, 70910, 8, false},  // an ending, 28 hours left
      {700, 70910, 30, true},
      {727, 70905, 10, false},  // no ending, no interval: never refused
      {720, 70904, 0, true},    // an interval: its 10 hours do not fit in 8
      {0, 70904, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.activity) + " at hour " + std::to_string(c.hour));
    Clock().hours = c.hour;
    const std::vector<std::string> reasons = Reasons(c.activity, m_adult, nullptr, ActionCheckOptions{}, c.hours);
    EXPECT_EQ(reasons, c.refused ? std::vector<std::string>{"Not enough hours left this month."}
                                 : std::vector<std::string>{});
  }
}

TEST_F(ActionRulesTest, MoneyBabiesAndQueuedActionsGiveTheirReasons) {
  Bundle().a_pfm->m_cashAmtCents = 250;
  EXPECT_EQ(Reasons(70902, m_adult), std::vector<std::string>{"Not enough money."});  // costs 300
  ActionCheckOptions noMoney;
  noMoney.checkMoney = false;
  EXPECT_TRUE(Reasons(70902, m_adult, nullptr, noMoney).empty());
  // A money amount given replaces the record's, a positive one being a cost.
  EXPECT_TRUE(Reasons(70902, m_adult, nullptr, ActionCheckOptions{}, 0, 200).empty());
  EXPECT_EQ(Reasons(70905, m_adult, nullptr, ActionCheckOptions{}, 0, 251).size(), 1u);

  const auto baby = AddMember(2, 6, "Pip", "Reed");
  EXPECT_TRUE(Reasons(70906, baby).empty());  // allowed for babies
  EXPECT_TRUE(Reasons(70907, baby).empty());  // with someone to look after it
  EXPECT_EQ(Reasons(70905, baby),
            std::vector<std::string>{"Babies younger than 3 years, 0 months cannot do this on their own."});

  const auto other = AddMember(2, 300, "Bo", "Marsh");
  Queue(70905);
  ActionCheckOptions byPerson;
  byPerson.queuedCheck = 1;
  EXPECT_EQ(Reasons(70905, m_adult, nullptr, byPerson), std::vector<std::string>{"Ada Reed already has this queued."});
  EXPECT_TRUE(Reasons(70905, other, nullptr, byPerson).empty());
  ActionCheckOptions byAnyone;
  byAnyone.queuedCheck = 2;
  EXPECT_EQ(Reasons(70905, other, nullptr, byAnyone),
            std::vector<std::string>{"Someone in the household already has this queued."});
  // Without an interval no queued check runs unless asked; with one, the person's own.
  EXPECT_TRUE(Reasons(70905, m_adult).empty());
  Queue(70904);
  EXPECT_EQ(Reasons(70904, m_adult), std::vector<std::string>{"Ada Reed already has this queued."});
}

TEST_F(ActionRulesTest, AnActivityChangesNeedsByItsOwnAndItsPreferences) {
  m_adult->m_charStack.m_preferences[10060] = 1;  // likes company
  const XMLInfo socialise = Sheets().GetActionInfo(true, ObjInfo(70133));
  const auto effects = People().m_actionFact->GetActionNeedPrefEffects(socialise, m_adult);
  const std::map<int, std::map<int, float>> expected = {{1105, {{0, 30.0f}, {10060, 20.0f}}},
                                                        {1152, {{0, 0.5f}, {10060, 1.0f}}}};
  EXPECT_EQ(effects, expected);
  // Without a person only the activity's own needs.
  EXPECT_EQ(People().m_actionFact->GetActionNeedPrefEffects(socialise, nullptr).size(), 2u);

  const float hunger = m_adult->m_needs.m_needs.at(1101);
  Queue(70131);
  Tick();
  EXPECT_FLOAT_EQ(m_adult->m_needs.m_needs.at(1101), std::min(1000.0f, hunger + 200.0f));
}

TEST_F(ActionRulesTest, APersonOnAutomaticPlayMeetsItsMostPressingNeed) {
  const struct {
    int need;
    int chosen;
  } cases[] = {{1101, 70131}, {1103, 70102}, {1111, 70103}};
  // The house was scrubbed this month: a wash at the pump is left for cleanliness.
  People().SetGlobalActionLastMonth(70114);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.need);
    SetNeeds(m_adult, 1000.0f, c.need, 100.0f);
    EXPECT_EQ(Choice(m_adult), c.chosen);
  }
  // A baby is fed rather than eating alone.
  const auto baby = AddMember(2, 6, "Pip", "Reed");
  SetNeeds(baby, 1000.0f, 1101, 100.0f);
  EXPECT_EQ(Choice(baby), 70134);
}

TEST_F(ActionRulesTest, AnAdultLooksAfterAWaitingBabyFirst) {
  const auto baby = AddMember(2, 6, "Pip", "Reed");
  SetNeeds(m_adult, 1000.0f, 1101, 50.0f);
  EXPECT_EQ(Choice(m_adult), 70131);  // the baby wants nothing
  Queue(70907, baby);                 // needs an adult
  EXPECT_EQ(Choice(m_adult), 70110);
  Tick(baby);  // and waits for one
  ASSERT_EQ(Queue(baby).m_actions.front().a_actionObjInfoID, kActivityWaitForCare);
  EXPECT_EQ(Choice(m_adult), 70110);
  const auto child = AddMember(1, 100, "Tam", "Reed");
  EXPECT_NE(Choice(child), 70110);  // too young to look after a baby
}

}  // namespace
