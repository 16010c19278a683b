// What each hour of an action does: experience by chance and childhood (and
// the developer switches), potentials, the wares it uses up hour by hour, and
// the wares tested again at its start and its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "business/StockRules.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "finance/MoneyType.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "tests/actions/ActionFixture.h"
#include "ui/framework/AnimM.h"

namespace {

const char* const kEffectActivities = R"(<?xml version="1.0" encoding="UTF-8"?>
<activities>
  <activity><id>70985</id><stats active="1"/><desc name="Practise knots"/>
    <action hours="3"><xpGain id="70985" amt="2"/><potential id="12301" amt="5" prob="0.5"/></action></activity>
  <activity><id>70986</id><stats active="1"/><desc name="Wade the dykes"/>
    <action hours="3"><wareReq id="20201" amt="1"/></action></activity>
  <activity><id>70989</id><stats active="1"/><desc name="Sell the boots"/>
    <action hours="3" money="500" finType="2041"><wareRemove id="20201" amt="1"/></action></activity>
  <activity><id>70990</id><stats active="1"/><desc name="Cry the catch"/>
    <action hours="3"><brandAwareness id="12001" amt="100"/><brandReputation id="12002" amt="100"/>
      <brandReputation id="12003" amt="-100"/></action></activity>
</activities>
)";

class TickEffectsTest : public ActionFixture {
 protected:
  void WriteTestData() override { WriteTextFile("data/activities/effectsTest.xml", kEffectActivities); }
  long long Experience(const std::shared_ptr<Person>& person) {
    return person->m_experience.m_experienceBook.GetBalance(70985);
  }
  OptionsData& Options() { return *Bundle().a_optionsData; }
};

TEST_F(TickEffectsTest, ExperienceGrowsByTheHourAndTheDeveloperSwitches) {
  const struct {
    bool godMode, fasterXP;
    long long perHour;
  } cases[] = {{false, false, 2}, {false, true, 48}, {true, false, 20}, {true, true, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.godMode) + " " + std::to_string(c.fasterXP));
    Options().a_godMode = c.godMode;
    Options().a_fasterXP = c.fasterXP;
    const long long before = Experience(m_adult);
    Queue().m_actions.clear();
    Queue(70985);
    Tick();
    EXPECT_EQ(Experience(m_adult) - before, c.perHour);
  }
  Options().a_godMode = false;
  Options().a_fasterXP = false;
  // Potential grows by amt x 0.01 x prob each hour.
  EXPECT_FLOAT_EQ(m_adult->m_experience.m_potentialStatuses[12301], 4 * 5 * 0.01f * 0.5f);
}

TEST_F(TickEffectsTest, ChildrenLearnByHowFarTheyAreThroughChildhood) {
  const auto baby = AddMember(2, 6, "Pip", "Reed");
  const int childMonths = Sheets().GetCachedAgeGroupMonths(kStageChild);
  const int babyMonths = Sheets().GetCachedAgeGroupMonths(kStageBaby);
  const auto child = AddMember(1, (babyMonths + childMonths) / 2, "Tam", "Reed");
  for (int hour = 0; hour < 300; ++hour) {
    for (const auto& person : {baby, child}) {
      if (person->m_actionM.m_actions.empty()) {
        std::list<ActionProblem> ignored;
        PlayerAction action = People().m_actionFact->CheckActionRequirements(
            person->m_objectID, 70985, 0, 70985, &ignored, 0, 0, 0, 0, kActionGen, ActionCheckOptions{});
        action.a_requireAdult = 0;  // a baby practising alone, for the test
        person->m_actionM.AddAction(action, true);
      }
      Tick(person);
    }
  }
  EXPECT_EQ(Experience(baby), 0);
  // Halfway through childhood: about every other hour.
  EXPECT_GT(Experience(child), 2 * 100);
  EXPECT_LT(Experience(child), 2 * 200);
}

TEST_F(TickEffectsTest, AnHourWithoutTheWaresItNeedsEndsTheAction) {
  TakeLines();
  Queue(70986);
  Tick();
  EXPECT_TRUE(Queue().m_actions.empty());  // cancelled in its first hour, without end effects
  bool logged = false;
  for (const std::string& line : TakeLines()) logged = logged || line == "Didn't pass checks, cancelling action";
  EXPECT_TRUE(logged);

  AddPersonAssets(20201, Bundle(), m_adult, 0, 1);
  const int bootsID = m_adult->m_stockpile.m_assets.begin()->first;
  Queue(70986);
  Tick();
  Tick();
  ASSERT_EQ(Queue().m_actions.size(), 1u);
  EXPECT_EQ(Queue().m_actions.front().a_actionPassTicks, 2);
  EXPECT_LT(m_adult->m_stockpile.m_assets.at(bootsID).a_condition, 1.0f);  // worn by two hours of use
}

TEST_F(TickEffectsTest, WaresGoneByTheEndTakeTheEndEffectsAway) {
  const int month = Clock().GetTotalMonth();
  AddPersonAssets(20201, Bundle(), m_adult, 0, 1);
  Queue(70989);
  Tick();
  Tick();
  m_adult->m_stockpile.m_assets.clear();  // sold elsewhere in the meantime
  Tick();
  EXPECT_TRUE(Queue().m_actions.empty());
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(month).GetIncome(2041), 0);

  AddPersonAssets(20201, Bundle(), m_adult, 0, 1);
  Queue(70989);
  for (int hour = 0; hour < 3; ++hour) Tick();
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(month).GetIncome(2041), 500);
}

TEST_F(TickEffectsTest, AFirmsBrandChangesByTheHourScaledByWhatItHolds) {
  const struct {
    int defaultJob;
    float awareness, reputation;
    float awarenessGain, reputationGain, reputationLoss;  // pending after one hour
  } cases[] = {
      {5, 0.0f, 1.0f, 0.01f, 0.0025f, -0.0075f},  // well regarded: a quarter of a gain, most of a loss
      {5, 0.0f, 0.0f, 0.01f, 0.01f, 0.0f},        // unknown: gains whole, nothing to lose
      {5, 1.0f, 0.5f, 0.0025f, 0.00625f, -0.00375f},
      {0, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f},  // no main job chosen: no brand to change
  };
  FirmM& firms = *Bundle().a_firmM;
  for (const auto& c : cases) {
    FirmStack firm;
    firm.a_firmID = 4242;
    firm.m_defaultJob = c.defaultJob;
    firm.m_brandAwareness = c.awareness;
    firm.m_brandReputation = c.reputation;
    firms.m_firms[firm.a_firmID] = firm;
    Queue().m_actions.clear();
    Queue(70990);
    Queue().m_actions.back().a_actionFirmID = firm.a_firmID;
    Tick();
    const FirmStack& after = firms.m_firms.at(firm.a_firmID);
    const auto pending = [](const std::map<int, float>& changes, int source) {
      const auto it = changes.find(source);
      return it == changes.end() ? 0.0f : it->second;
    };
    EXPECT_FLOAT_EQ(pending(after.m_pendingAwarenessChanges, 12001), c.awarenessGain) << c.reputation;
    EXPECT_FLOAT_EQ(pending(after.m_pendingReputationChanges, 12002), c.reputationGain) << c.reputation;
    EXPECT_FLOAT_EQ(pending(after.m_pendingReputationChanges, 12003), c.reputationLoss) << c.reputation;
  }
}

TEST_F(TickEffectsTest, APersonAtAnActionNowAndThenBouncesOrShakesUnderItsIcon) {
  ASSERT_NE(m_adult->m_sprite, nullptr);
  // The icon is made only while frames are seen (here, as by a test's record of them).
  engine::Renderer& renderer = *engine::Director::getInstance()->getRenderer();
  renderer.setDrawRecordEnabled(true);
  Queue(70905);  // ten hours
  Tick();        // its start: no animation
  EXPECT_EQ(m_adult->m_sprite->getNumberOfRunningActions(), 0u);
  int hours = 0;
  while (m_adult->m_sprite->getNumberOfRunningActions() == 0 && hours < 8) {
    Tick();
    ++hours;
  }
  EXPECT_EQ(m_adult->m_sprite->getNumberOfRunningActions(), 1u);  // one bounce or shake
  EXPECT_FALSE(Bundle().a_animM->GetNamedTimers().empty());      // and the activity's icon in flight
  // No new animation starts while one runs.
  Tick();
  EXPECT_EQ(m_adult->m_sprite->getNumberOfRunningActions(), 1u);
  renderer.setDrawRecordEnabled(false);
}

// The figure's motion runs on real time: whether it still moves must not
// change what the game draws from its streams, or a loaded game (whose
// figures stand still) would go another way than the game never saved.
TEST_F(TickEffectsTest, TheFiguresMotionDoesNotSteerTheGamesStreams) {
  const auto draws = [this](bool moving) {
    Bundle().a_randGen->GetStream(kRandPeople).Reseed(99);
    Bundle().a_randGen->GetStream(kRandPresentation).Reseed(98);
    m_adult->m_sprite->stopAllActions();
    if (moving) m_adult->m_sprite->runAction(engine::DelayTime::create(1000.0f));
    Queue().m_actions.clear();
    Queue(70905);
    for (int hour = 0; hour < 8; ++hour) Tick();
    return std::vector<std::int64_t>{Bundle().a_randGen->GetStream(kRandPeople).calls,
                                     Bundle().a_randGen->GetStream(kRandPresentation).calls};
  };
  EXPECT_EQ(draws(true), draws(false));
}

}  // namespace
