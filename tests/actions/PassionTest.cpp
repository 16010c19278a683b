// Passions: goals and outcome weights, the activities that move them, the
// outcomes a goal's action decides once every participant has done it in the
// month, joining and goal sites, and
// the passions a save keeps.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <list>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/NoteStack.h"
#include "tests/people/HouseholdFixture.h"
#include "tests/save/OldPatchArchive.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIPassion.h"
#include "world/MapM.h"

namespace {

// The test's own records sit at 33900 and above because the shipped-content check skips every id
// from 33900 up; a new test id must stay in that range or it is checked as shipped content.
constexpr int kBand = 33911;        // the test passion
constexpr int kBadSound = 33912;    // an outcome whose sound is a path
// Goal 5 uses the same action with a goal site kind the map is expected to lack, which is how the
// site test gets a goal with no usable site.
constexpr int kGoalSong = 70981;    // goal 1's action
constexpr int kPractice = 70982;    // moves goal 1's outcome 1, at tea houses
constexpr int kRareDrill = 70983;   // outcome 2 needs two runs of it
constexpr int kHomeSupper = 70984;  // goal 3's action, at home
// These site kinds are matched through GetSiteIDsOfType and named in the test XML's cond and
// goalSite attributes; several tests assert the map holds at least one tea house.
constexpr int kTeaHouse = 21006;
constexpr int kSmokehouse = 21002;

// The fixture writes its activities, passions and texts into the data folders before Start, so the
// sheets load them together with the shipped content.
class PassionTest : public HouseholdTest {
 protected:
  void SetUp() override {
    HouseholdTest::SetUp();
    // Four one-hour activities exist only so that every id the test passion names resolves to a
    // real activity.
    WriteTextFile("data/activities/passionTest.xml", R"(<activities>
  <activity><id>70981</id><stats active="1"/><desc name="Test goal song"/><action hours="1"/></activity>
  <activity><id>70982</id><stats active="1"/><desc name="Test practice"/><action hours="1"/></activity>
  <activity><id>70983</id><stats active="1"/><desc name="Test rare drill"/><action hours="1"/></activity>
  <activity><id>70984</id><stats active="1"/><desc name="Test home supper"/><action hours="1"/></activity>
</activities>)");
    // Goal 2 has no outcome 1, so it is not a goal; goal 1's outcome 2 starts at -3 and is clamped
    // to 0; goal 4 has no actionGoal; goal 3 is done at home and finishes its goal; the second
    // record's sound is a relative path.
    WriteTextFile("data/passions/passionTest.xml", R"(<passions>
  <passion><id>33911</id><stats active="1"/><desc name="Test band"/>
    <activities><activity id="70982" cond="21006"/></activities>
    <home><activity id="70984"/></home>
    <action minAgeAction="10"/>
    <goal1><actionGoal id="70981"/><goalSite id="21006"/><goalSite id="21002"/></goal1>
    <goal1outcome1 icon="ActionChoir" startWeight="1" translate="testPassionWin" money="1000" finType="2051">
      <impact id="70982" amt="4"/><xpGain id="70982" amt="10"/><wareSpawn id="20101" amt="2"/></goal1outcome1>
    <goal1outcome2 icon="ActionRest" startWeight="-3">
      <minimum id="70983" amt="2"/><impact id="70983" amt="-5"/></goal1outcome2>
    <goal1outcome4 icon="ActionFair" startWeight="0"/>
    <goal2outcome2 icon="ActionRest" startWeight="1"><impact id="70982" amt="1"/></goal2outcome2>
    <goal3 useHome="1"><actionGoal id="70984"/></goal3>
    <goal3outcome1 icon="ActionEat" startWeight="1" finishGoal="1"/>
    <goal4outcome1 icon="ActionEat" startWeight="1"/>
    <goal5><actionGoal id="70981"/><goalSite id="21999"/></goal5>
    <goal5outcome1 icon="ActionEat" startWeight="1"/>
  </passion>
  <passion><id>33912</id><stats active="1"/><desc name="Test noisy band"/>
    <goal1><actionGoal id="70981"/></goal1>
    <goal1outcome1 icon="ActionChoir" startWeight="1" sound="../../music/escape"/>
  </passion>
</passions>)");
    // The text keeps its leading space; the note test expects it straight after "Test goal song:".
    WriteTextFile("modsLanguages/en/passionTest.xml", R"(<texts><passionTest>
  <testPassionWin> the band won the night.</testPassionWin>
</passionTest></texts>)");
    // Start must follow the file writes, or the sheets would not hold the test records.
    Start();
    m_options.a_noPause = true;
    // The first person of the started household is the adult every test embraces passions with.
    m_adult = People().GetPerson(People().GetPersonIDs().front());
  }

  PassionM& Passions() { return People().m_passionM; }
  // at() makes a wrong passion id throw and fail the test instead of inserting an empty stack.
  PassionStack& Live(int passionID) { return Passions().m_passions.at(passionID); }
  // Cash is read in cents, so outcome money is compared in cents as well.
  long long Cash() { return Bundle().a_pfm->m_cashAmtCents; }

  // A passion of the record with the participants (the first starts it) and the goal.
  int Embrace(const std::vector<int>& participants, int goal, int record = kBand) {
    // The starter is passed to AddParticipant again; a duplicate participant is ignored, as the
    // membership test checks, so the list keeps one entry per person. A goal of 0 skips ChooseGoal
    // and leaves the passion without a goal.
    const int id = Passions().CreatePassion(participants.front(), record);
    for (int person : participants) Live(id).AddParticipant(person);
    if (goal > 0) Passions().ChooseGoal(id, goal);
    return id;
  }

  // rfind with a start position of 0 only matches at the front, so this is a prefix count over the
  // top dash notes.
  int CountNotesStartingWith(const std::string& start) {
    int count = 0;
    for (const NoteStack& note : Bundle().a_ui->m_topDash->GetNotes()) {
      if (note.a_noteString.rfind(start, 0) == 0) ++count;
    }
    return count;
  }

  void NextMonth() {
    // Months run 1 to 12: for example 12 % 12 + 1 gives 1 and then the year advances, while 5 % 12
    // + 1 gives 6. No other clock field is touched.
    Clock().months = Clock().months % 12 + 1;
    if (Clock().months == 1) ++Clock().year;
  }

  std::shared_ptr<Person> m_adult;
};

TEST_F(PassionTest, ARecordsGoalsAreThoseWhoseFirstOutcomeHasAnIcon) {
  const XMLInfo band = Sheets().GetPassionInfo(true, ObjInfo(kBand));
  // Goal 2 has an outcome 2 with an icon but no outcome 1: it does not exist.
  EXPECT_EQ(GetPassionGoalList(band), (std::vector<int>{1, 3, 4, 5}));
  // Outcome 3 is missing from goal 1, and the list keeps the gap rather than renumbering.
  EXPECT_EQ(GetGoalOutcomeList(band, 1), (std::vector<int>{1, 2, 4}));
  // The key is built from the numbers alone, so it is formed even for an outcome the record lacks.
  EXPECT_EQ(GetGoalOutcomeKey(2, 3), "goal2outcome3");
  // Practice moves goal 1's outcome 1 and goal 2's outcome 2, but goal 2 is no goal, so only goal
  // 1's action comes back.
  const std::vector<ObjInfo> goals = GetGoalsForAction(Sheets(), band, kPractice);
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals[0].a_objInfoID, kGoalSong);
  // Rare drill appears only in goal 1's outcome 2, as a minimum and an impact, and that is enough
  // to make it goal 1's activity; the home supper is goal 3's action and no part of goal 1.
  EXPECT_TRUE(Passions().IsGoalActivity(kRareDrill, band, 1));
  EXPECT_FALSE(Passions().IsGoalActivity(kHomeSupper, band, 1));
  // Places are read from the activities list and the home list; the practice gets its cond site
  // kind, and a home activity gets site 0.
  const auto places = GetActivitiesAndHome(Sheets(), kBand, "activities", "activity");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places.at(kPractice).front().a_objInfoID, kTeaHouse);
  EXPECT_EQ(places.at(kHomeSupper).front().a_objInfoID, 0);
}

TEST_F(PassionTest, ChoosingAGoalStartsItsOutcomesAfresh) {
  const int id = Embrace({m_adult->m_objectID}, 1);
  // Outcome 2's -3 start weight becomes 0, and outcome 3 has no entry because the record has no
  // such outcome.
  EXPECT_EQ(Live(id).m_outcomeWeights, (std::map<int, float>{{1, 1.0f}, {2, 0.0f}, {4, 0.0f}}))
      << "a negative start weight gives 0";
  Live(id).m_activityCounts[kPractice] = 3;
  Live(id).m_participantGoalMonths[m_adult->m_objectID] = 7;
  Live(id).m_lastOutcome = 1;

  // Choosing goal 0 clears the weights, counts and last outcome, while the per-participant goal
  // months stay.
  Passions().ChooseGoal(id, 0);
  EXPECT_TRUE(Live(id).m_outcomeWeights.empty());
  EXPECT_TRUE(Live(id).m_activityCounts.empty());
  EXPECT_EQ(Live(id).m_lastOutcome, 0);
  EXPECT_EQ(Live(id).m_participantGoalMonths.at(m_adult->m_objectID), 7) << "the goal months outlive a goal";
  EXPECT_EQ(Live(id).GetGoalAction(Passions()).GetObjInfoID(), 0);
}

TEST_F(PassionTest, AnOutcomeWithAMinimumWaitsForItsRuns) {
  const int id = Embrace({m_adult->m_objectID}, 1);
  // Even a large weight does not make an outcome available while its minimum runs are unmet.
  Live(id).m_outcomeWeights[2] = 50.0f;
  EXPECT_FALSE(Live(id).IsOutcomeAvailable(2, Passions()));
  EXPECT_EQ(Live(id).GetAvailableOutcomeWeights(Passions()).count(2), 0u);
  const std::vector<ObjInfo> missing = Live(id).GetOutcomeMinimumRemaining(2, Passions());
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].a_objInfoID, kRareDrill);
  EXPECT_EQ(missing[0].a_amount, 2);

  // The run matches because rare drill is named in outcome 2's impact, and the minimum left drops
  // from 2 to 1 and then to none.
  EXPECT_TRUE(Live(id).ApplyActivityImpact(Passions(), kRareDrill, 1.0f));
  EXPECT_EQ(Live(id).GetOutcomeMinimumRemaining(2, Passions())[0].a_amount, 1);
  EXPECT_TRUE(Live(id).ApplyActivityImpact(Passions(), kRareDrill, 1.0f));
  EXPECT_TRUE(Live(id).IsOutcomeAvailable(2, Passions()));
}

TEST_F(PassionTest, ActivitiesMoveTheWeightsTheirImpactsName) {
  struct Case {
    const char* what;
    int activity;
    float multiplier;
    bool matched;
    int outcome;
    float low, high;  // the outcome's weight after one run from its start weight
  };
  // Practice's impact of 4 on a start weight of 1 lands near 5, and the bounds of 2 to 8 allow for
  // how the impact is scaled; rare drill's -5 from 0 is clamped at 0; a multiplier of 0 still
  // matches and counts but moves nothing; the home supper matches no impact.
  const Case cases[] = {
      {"practice raises outcome 1 by about 4", kPractice, 1.0f, true, 1, 2.0f, 8.0f},
      {"a negative impact stops at 0", kRareDrill, 1.0f, true, 2, 0.0f, 0.0f},
      {"no efficiency, no move", kPractice, 0.0f, true, 1, 1.0f, 1.0f},
      {"an activity no impact names", kHomeSupper, 1.0f, false, 1, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A bare stack outside the manager, carrying only its record id, is enough for weights and
    // impacts.
    PassionStack passion;
    passion.a_passionObjInfoID = kBand;
    passion.InitOutcomeWeights(1, Passions());
    EXPECT_EQ(passion.ApplyActivityImpact(Passions(), c.activity, c.multiplier), c.matched);
    EXPECT_GE(passion.m_outcomeWeights.at(c.outcome), c.low);
    EXPECT_LE(passion.m_outcomeWeights.at(c.outcome), c.high);
    EXPECT_EQ(passion.m_activityCounts.count(c.activity), c.matched ? 1u : 0u) << "a matched run is counted";
  }
}

TEST_F(PassionTest, AOneParticipantPassionDecidesEachRunOfTheGoal) {
  const int id = Embrace({m_adult->m_objectID}, 1);
  long long cash = Cash();
  // With a single participant every run of the goal action decides: outcome 1 is the only
  // available outcome with weight, and it pays its 1000.
  for (int run = 1; run <= 3; ++run) {
    Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kGoalSong);
    EXPECT_GT(Cash(), cash) << "run " << run << " decides an outcome that pays";
    cash = Cash();
    // The last outcome is the pair of the outcome number and the total month in which it was
    // decided.
    EXPECT_EQ(Live(id).GetLastOutcome(), std::make_pair(1, Clock().GetTotalMonth()));
  }
  EXPECT_EQ(CountNotesStartingWith("Test goal song:"), 3);

  NextMonth();
  // The decision is not limited to once a month: the new month decides as the old one did.
  Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kGoalSong);
  EXPECT_GT(Cash(), cash) << "a new month decides too";
}

TEST_F(PassionTest, EveryParticipantDoesTheGoalBeforeItIsDecided) {
  const auto other = AddMember(2, 300, "Bea");
  const int id = Embrace({m_adult->m_objectID, other->m_objectID}, 1);
  const long long before = Cash();
  // The practice run by the same participant is not the goal action, so it cannot complete the
  // round.
  Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kGoalSong);
  Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kPractice);
  EXPECT_EQ(Live(id).m_lastOutcome, 0);
  EXPECT_EQ(Cash(), before);

  // Once Bea runs the goal action too, every participant has done it this month and outcome 1 is
  // decided.
  Passions().ProcessActivityEffectOnPassions(other->m_objectID, kGoalSong);
  EXPECT_EQ(Live(id).m_lastOutcome, 1);
  const long long paid = Cash() - before;
  EXPECT_GT(paid, 0);
  // Every participant's month matches now: each further run decides another.
  Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kGoalSong);
  EXPECT_GT(Cash() - before, paid);
  const long long paidTwice = Cash() - before;
  Passions().ProcessActivityEffectOnPassions(other->m_objectID, kGoalSong);
  EXPECT_GT(Cash() - before, paidTwice);

  // A participant who is no member any more still counts: nothing is decided
  // until it leaves the passion.
  const int waiting = Embrace({m_adult->m_objectID, 987654}, 1);
  NextMonth();
  Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kGoalSong);
  EXPECT_EQ(Live(waiting).m_lastOutcome, 0);
}

TEST_F(PassionTest, ADecidedOutcomeReachesTheHouseholdAndItsParticipants) {
  const int id = Embrace({m_adult->m_objectID}, 1);
  const long long xpBefore = m_adult->m_experience.GetXPBook().GetBalance(kPractice);
  Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kGoalSong);
  // One outcome 1 applies its text, its ware spawn of two, its experience for practice, the
  // passion's last month for the adult and the passion panel's tab.
  EXPECT_EQ(CountNotesStartingWith("Test goal song: the band won the night."), 1);
  // The ware spawn's note starts with the ware's name and the count of two.
  EXPECT_EQ(CountNotesStartingWith("Smoked eel x2"), 1);
  EXPECT_GT(m_adult->m_experience.GetXPBook().GetBalance(kPractice), xpBefore);
  EXPECT_EQ(m_adult->m_actionM.m_actionToLastMonth.at(kBand), Clock().GetTotalMonth());
  EXPECT_EQ(Bundle().a_ui->m_passion->m_requestedTab, "TabGoalOutcomes");
  EXPECT_EQ(Live(id).m_chosenGoal, 1) << "no finishGoal: the goal goes on";

  // Goal 3's action is the home supper, and its outcome 1 carries finishGoal.
  Passions().ChooseGoal(id, 3);
  Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kHomeSupper);
  EXPECT_EQ(Live(id).m_chosenGoal, 0) << "finishGoal ends the goal";
  // Finishing the goal also clears the weights, just as choosing goal 0 does.
  EXPECT_TRUE(Live(id).m_outcomeWeights.empty());
}

TEST_F(PassionTest, ASoundThatIsAPathIsReportedAndNotPlayed) {
  // The first TakeLines drops earlier log lines, so only validation's own errors are counted.
  TakeLines();
  Passions().ValidatePassionOutcomes();
  const std::vector<std::string> errors = LinesStartingWith(TakeLines(), "ERROR: Sound is not a plain sound name");
  ASSERT_EQ(errors.size(), 1u);
  // The error names the file, the record, the outcome key and the attribute, so content authors
  // can find the bad entry.
  for (const char* part : {"data/passions/passionTest.xml", "33912", "goal1outcome1", "\"sound\""}) {
    EXPECT_NE(errors[0].find(part), std::string::npos) << part;
  }
  Embrace({m_adult->m_objectID}, 1, kBadSound);
  Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, kGoalSong);
  // Deciding the outcome reports the bad sound once more and does not play it.
  EXPECT_EQ(LinesStartingWith(TakeLines(), "ERROR: Sound is not a plain sound name").size(), 1u);
  EXPECT_FALSE(m_audio.IsSoundPlaying("../../music/escape"));
}

TEST_F(PassionTest, ValidationDropsWeightsOfOutcomesTheGoalLacks) {
  const int id = Embrace({m_adult->m_objectID}, 1);
  // Goal 1 has outcomes 1, 2 and 4, so the entries for 3 and 9 are dropped; outcomes 2 and 4 are
  // not added back.
  Live(id).m_outcomeWeights = {{1, 2.0f}, {3, 5.0f}, {9, 1.0f}};
  // A passion without a goal has no outcomes, so every weight it holds is dropped.
  const int none = Embrace({m_adult->m_objectID}, 0);
  Live(none).m_outcomeWeights = {{1, 2.0f}};
  Passions().ValidatePassionOutcomes();
  EXPECT_EQ(Live(id).m_outcomeWeights, (std::map<int, float>{{1, 2.0f}}));
  EXPECT_TRUE(Live(none).m_outcomeWeights.empty());
}

TEST_F(PassionTest, PassionsAreMadeOnlyForMembersAndFoundByTheirActivities) {
  // Creating a passion for someone who is not a member returns 0 and stores nothing.
  EXPECT_EQ(Passions().CreatePassion(987654, kBand), 0);
  EXPECT_TRUE(Passions().m_passions.empty());
  const auto other = AddMember(2, 300, "Bea");
  const int first = Embrace({m_adult->m_objectID}, 0);
  const int second = Embrace({other->m_objectID}, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(Passions().GetPassion(first).m_passionStartingPersonID, m_adult->m_objectID);
  // Both passions are found through the record's home activity, in the order of their ids.
  EXPECT_EQ(Passions().GetPassionsForActivity(kHomeSupper), (std::vector<int>{first, second}));
  EXPECT_TRUE(Passions().GetPassionsForActivity(kGoalSong).empty()) << "a goal action alone is no activity";
  Live(first).AddParticipant(other->m_objectID);
  // Adding the same participant twice leaves the starter plus one.
  Live(first).AddParticipant(other->m_objectID);
  EXPECT_EQ(Live(first).m_participants.size(), 2u);
  Passions().RemovePassion(first);
  // A removed passion is looked up as an empty stack with id 0, and Bea stays in her own passion.
  EXPECT_EQ(Passions().GetPassion(first).a_passionID, 0);
  EXPECT_EQ(Passions().GetPassionsOfPerson(other->m_objectID).size(), 1u);
}

TEST_F(PassionTest, JoiningNamesAPassionAlreadyEmbracedBesideTheRecordsRequirements) {
  const auto child = AddMember(1, 60, "Cas");
  Embrace({m_adult->m_objectID, child->m_objectID}, 0);
  // This character exists only in the relations and has no person on the map, so only the record's
  // requirements can apply to it.
  CharStack offMap;
  offMap.a_charID = 555001;
  offMap.a_ageMonths = 48;
  Relations().m_charStacks[offMap.a_charID] = offMap;
  struct Case {
    const char* what;
    int person;
    std::vector<std::string> problems;
  };
  const std::string already = Sheets().Translate("passionAlreadyEmbraced");
  const std::string young = Sheets().Translate("tooYoung");
  // Problems come in a fixed order, the passion already embraced first and the age problem after
  // it, and the comparison depends on that order.
  const Case cases[] = {
      {"a member in the passion", m_adult->m_objectID, {already}},
      {"a child in the passion", child->m_objectID, {already, young}},
      {"a young character off the map", offMap.a_charID, {young}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::list<ActionProblem> problems;
    Passions().CheckJoinPassion(c.person, kBand, problems);
    std::vector<std::string> texts;
    for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
    EXPECT_EQ(texts, c.problems);
  }
}

TEST_F(PassionTest, AGoalsSiteIsPickedHomeKeptOrDrawnFromItsKinds) {
  MapSites& sites = Bundle().a_mapM->m_mapSites;
  const std::vector<int> teaHouses = sites.GetSiteIDsOfType(kTeaHouse);
  const std::vector<int> smokehouses = sites.GetSiteIDsOfType(kSmokehouse);
  ASSERT_FALSE(teaHouses.empty());
  std::vector<int> goalSites = teaHouses;
  goalSites.insert(goalSites.end(), smokehouses.begin(), smokehouses.end());
  const XMLInfo band = Sheets().GetPassionInfo(true, ObjInfo(kBand));
  // The goal's sites are the tea houses followed by the smokehouses, in the order of the goal's
  // goalSite entries.
  EXPECT_EQ(Passions().GetGoalSite(band, 1), goalSites);
  const int home = People().GetCurrentHome().a_siteID;
  ASSERT_GT(home, 0);

  struct Case {
    const char* what;
    int goal, previousSite, asked;
    std::vector<int> allowed;
  };
  // A requested site is kept whatever its kind; a home goal takes the home; a previous site that
  // still stands is kept; a vanished one gives a site drawn from the goal's kinds; a goal whose
  // kinds have no site, or a goal with no action, gives 0.
  const Case cases[] = {
      {"a picked site, of any kind", 1, 0, 4444, {4444}},
      {"a goal done at home", 3, teaHouses.back(), 0, {home}},
      {"the previous site while it stands", 1, smokehouses.empty() ? teaHouses.back() : smokehouses.front(), 0,
       {smokehouses.empty() ? teaHouses.back() : smokehouses.front()}},
      {"a site of the goal's kinds", 1, 987654, 0, goalSites},
      {"no site of the goal's kinds", 5, 987654, 0, {0}},
      {"a goal without an action", 4, teaHouses.front(), 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = Embrace({m_adult->m_objectID}, 0);
    // Weights are set directly instead of calling ChooseGoal, which picks a site itself; the
    // previous site is then forced, so only SetPassionSite decides.
    Live(id).InitOutcomeWeights(c.goal, Passions());
    Live(id).m_chosenSiteID = c.previousSite;
    Passions().SetPassionSite(id, c.asked);
    const int chosen = Live(id).m_chosenSiteID;
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), chosen), c.allowed.end()) << chosen;
  }
}

TEST_F(PassionTest, AGoalsPutAsideCandidatesComeBackAtItsNewSite) {
  AutoPlay& autoPlay = *People().m_autoPlay;
  const int person = m_adult->m_objectID;
  // Clearing the person's candidates means any candidate found later came back through the site
  // change.
  autoPlay.m_personToAutoStacks.erase(person);
  const auto putAside = [&](int activity) {
    AutoStack candidate;
    candidate.a_autoActivityType = kAutoActivity;
    candidate.a_actionObjInfoID = activity;
    // Every field that comes back changed (site, desires, count and problem string) is set to a
    // non-default value, so each reset shows.
    candidate.a_autoStackID = 900000 + activity;
    candidate.a_siteID = 5;
    candidate.a_priority = 2;
    candidate.a_desireComponents = {{1, 3.0f}};
    candidate.a_lastUniCount = 99;
    candidate.a_lastDesireProblemString = "too far";
    autoPlay.m_personToRemovedPassionStacks[person][activity] = candidate;
  };
  putAside(kPractice);     // moves goal 1's outcomes
  putAside(kHomeSupper);   // no part of goal 1
  // The new site is a tea house of the map: the candidates' upkeep drops a
  // tea-house activity at a site that is none.
  const std::vector<int> teaHouses = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kTeaHouse);
  ASSERT_FALSE(teaHouses.empty());
  const int teaHouse = teaHouses.back();
  const int id = Embrace({person}, 0);
  Live(id).InitOutcomeWeights(1, Passions());
  Passions().SetPassionSite(id, teaHouse);

  // Only practice returns, because it moves goal 1's outcomes; the home supper is no part of goal
  // 1 and stays put aside.
  const std::vector<AutoStack> candidates = autoPlay.m_personToAutoStacks[person];
  ASSERT_EQ(candidates.size(), 1u);
  const AutoStack& moved = candidates.front();
  EXPECT_EQ(moved.a_actionObjInfoID, kPractice);
  EXPECT_EQ(moved.a_siteID, teaHouse);
  EXPECT_EQ(moved.a_priority, 2);
  // The priority survives, while desires, the last count and the problem string are reset for the
  // new site.
  EXPECT_TRUE(moved.a_desireComponents.empty());
  EXPECT_EQ(moved.a_lastUniCount, 0);
  EXPECT_TRUE(moved.a_lastDesireProblemString.empty());
  EXPECT_EQ(autoPlay.m_personToRemovedPassionStacks[person].size(), 2u) << "the put-aside ones stay";

  autoPlay.m_personToAutoStacks.erase(person);
  // Goal 4 has no action, so the site becomes 0 and no candidate returns.
  Live(id).InitOutcomeWeights(4, Passions());  // a goal without an action: site 0, nothing comes back
  Passions().SetPassionSite(id, 0);
  EXPECT_EQ(Live(id).m_chosenSiteID, 0);
  EXPECT_EQ(autoPlay.m_personToAutoStacks.count(person), 0u);
}

TEST_F(PassionTest, RefreshingSitesKeepsAChosenSiteEvenWhenItIsGone) {
  const int kept = Embrace({m_adult->m_objectID}, 0);
  Live(kept).InitOutcomeWeights(1, Passions());
  Live(kept).m_chosenSiteID = 987654;
  const int open = Embrace({m_adult->m_objectID}, 0);
  Live(open).InitOutcomeWeights(1, Passions());
  // A site already chosen is kept even though no such site exists, while a passion with no site
  // yet gets one.
  Passions().RefreshPassionSites();
  EXPECT_EQ(Live(kept).m_chosenSiteID, 987654);
  EXPECT_GT(Live(open).m_chosenSiteID, 0);
}

TEST_F(PassionTest, SavesOfEveryPatchLoadAndTheCurrentOneKeepsEverything) {
  PassionStack passion;
  passion.a_passionID = 41;
  passion.a_passionObjInfoID = kBand;
  passion.m_participants = {3, 4};
  passion.m_passionStartingPersonID = 3;
  passion.m_outcomeWeights = {{1, 2.5f}};
  passion.m_chosenGoal = 1;
  passion.m_chosenSiteID = 17;
  passion.m_lastOutcome = 1;
  passion.m_lastOutcomeTotalMonth = 30;
  passion.m_participantGoalMonths = {{3, 30}};
  passion.m_activityCounts = {{kPractice, 2}};
  // Each patch up to the current one reloads; fields added after a patch come back as zero or
  // empty, the chosen site from kPatchSite on and the rest from kPatchKept on.
  for (int patch = 0; patch <= PassionStack::kPatch; ++patch) {
    SCOPED_TRACE(patch);
    PassionStack loaded;
    ASSERT_TRUE(ReloadAtPatch(passion, patch, loaded));
    const bool kept = patch >= PassionStack::kPatchKept;
    EXPECT_EQ(loaded.a_passionObjInfoID, kBand);
    EXPECT_EQ(loaded.m_participants, passion.m_participants);
    EXPECT_EQ(loaded.m_chosenGoal, 1);
    EXPECT_EQ(loaded.m_chosenSiteID, patch >= PassionStack::kPatchSite ? 17 : 0);
    EXPECT_EQ(loaded.a_passionID, kept ? 41 : 0);
    EXPECT_EQ(loaded.m_passionStartingPersonID, kept ? 3 : 0);
    EXPECT_EQ(loaded.m_outcomeWeights.size(), kept ? 1u : 0u);
    EXPECT_EQ(loaded.GetLastOutcome(), kept ? std::make_pair(1, 30) : std::make_pair(0, 0));
    EXPECT_EQ(loaded.m_participantGoalMonths.size(), kept ? 1u : 0u);
    EXPECT_EQ(loaded.m_activityCounts.size(), kept ? 1u : 0u);
  }
  PassionM manager;
  manager.m_passions[41] = passion;
  PassionM old;
  // At patch 0 the passion itself has no id, so the loaded manager takes the map key as the id.
  ASSERT_TRUE(ReloadAtPatch(manager, 0, old));
  EXPECT_EQ(old.m_passions.at(41).a_passionID, 41) << "an old save's passion takes its key as its id";
}

// Every shipped passion's goal names an activity that exists, sites that
// exist and texts the language folder has; every outcome's activities,
// text and sound exist too.
TEST_F(PassionTest, TheShippedPassionsNameWhatExists) {
  const auto& texts = Sheets().GetTranslations();
  const auto hasText = [&texts](const std::string& key) { return texts.count(key) == 1; };
  // An activity counts as existing when its lookup returns a record carrying that same id.
  const auto isActivity = [this](int id) { return Sheets().GetActionInfo(false, ObjInfo(id)).GetObjInfoID() == id; };
  int goals = 0;
  for (const auto& [id, passion] : Sheets().GetKindIndex(kKindPassion)) {
    if (id >= 33900) continue;  // this test's own records
    for (int goal : GetPassionGoalList(passion)) {
      SCOPED_TRACE(GetGoalOutcomeKey(goal, 0) + " of " + std::to_string(id));
      ++goals;
      EXPECT_TRUE(isActivity(passion.GetObjInfo(GetGoalKey(goal), "actionGoal").a_objInfoID));
      EXPECT_TRUE(hasText(passion.GetText(GetGoalKey(goal), "translate")));
      for (const ObjInfo& site : ReadObjInfoList(passion, GetGoalKey(goal), "goalSite")) {
        EXPECT_EQ(Sheets().GetSiteInfo(false, site).GetObjInfoID(), site.a_objInfoID);
      }
      for (int outcome : GetGoalOutcomeList(passion, goal)) {
        const std::string key = GetGoalOutcomeKey(goal, outcome);
        SCOPED_TRACE(key);
        EXPECT_TRUE(hasText(passion.GetText(key, "translate")));
        for (const char* list : {"minimum", "impact"}) {
          for (const ObjInfo& entry : ReadObjInfoList(passion, key, list)) EXPECT_TRUE(isActivity(entry.a_objInfoID));
        }
        const std::string sound = passion.GetText(key, "sound");
        // An outcome with no sound is skipped; one with a sound needs an ogg or a wav file of that
        // name under audio/fx.
        if (sound.empty()) continue;
        const boost::filesystem::path fx = boost::filesystem::path(QM_SOURCE_DIR) / "audio" / "fx";
        EXPECT_TRUE(boost::filesystem::exists(fx / (sound + ".ogg")) || boost::filesystem::exists(fx / (sound + ".wav")))
            << sound;
      }
    }
  }
  // The lower bound of 8 goals keeps the loops from passing because nothing was checked.
  EXPECT_GE(goals, 8);
}

// A seeded game of the shipped content: a member takes up punt racing,
// trains through the month and races; the regatta's outcome is decided.
TEST_F(PassionTest, ASeededGameDecidesAPuntRacersRegatta) {
  const int id = Passions().CreatePassion(m_adult->m_objectID, 33005);
  ASSERT_GT(id, 0);
  // Choosing the goal picks the site itself, and it must be one of the harbour offices.
  Passions().ChooseGoal(id, 1);
  const std::vector<int> harbourOffices = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(21005);
  ASSERT_FALSE(harbourOffices.empty());
  EXPECT_NE(std::find(harbourOffices.begin(), harbourOffices.end(), Live(id).m_chosenSiteID), harbourOffices.end());
  // The loop stops early once the goal is finished, so the note check runs only while goal 1 is
  // still chosen.
  for (int month = 0; month < 3 && Live(id).m_chosenGoal == 1; ++month) {
    for (int run = 0; run < 3; ++run) {
      Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, 70309);
      Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, 70310);
    }
    const int notes = CountNotesStartingWith("Race in the regatta:");
    // After three runs of both training activities the goal action decides exactly one outcome
    // each month, adding a single note.
    Passions().ProcessActivityEffectOnPassions(m_adult->m_objectID, 70311);
    EXPECT_EQ(CountNotesStartingWith("Race in the regatta:"), notes + 1) << "month " << month;
    NextMonth();
  }
  // No warning may come from processing: each activity of the run has to be one that the passion
  // knows.
  EXPECT_TRUE(LinesStartingWith(TakeLines(), "WARNING: ProcessActivityEffectOnPassions").empty());
}

}  // namespace
