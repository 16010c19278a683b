// Quests on small quest sheets: starting stages under their activation rules,
// events meeting objectives, the quest update moving stages on, waiting
// times, the timer, and quest data that would otherwise loop for ever.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actions/QuestM.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "save/SaveArchive.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/SheetStoreFixture.h"
#include "tests/save/OldPatchArchive.h"

namespace {

// A quest record: id, active, the extra stats, then the sections.
std::string Quest(int id, const std::string& sections = "", const std::string& stats = "") {
  // Builds one quest record as sheet text. For example, Quest(97100) gives an id of 97100, an
  // active stats element and a desc named "Q97100", so every record has a non-empty name. The
  // stats string lands inside the stats element, which is how callers mark a record with
  // tutorial="1", questRepeat="1" or a passTime.
  return "<quest><id>" + std::to_string(id) + "</id><stats active=\"1\" " + stats + "/><desc name=\"Q" +
         std::to_string(id) + "\"/>" + sections + "</quest>";
}

// Objective n waiting for the event; attributes and inner elements as given.
std::string Objective(int n, const std::string& event, const std::string& attributes = "",
                      const std::string& inner = "") {
  // Objective n lives in the section nextStage1 to nextStage4. nextStage0, which the end button
  // follows, is written by hand in the tests that need it.
  const std::string section = "nextStage" + std::to_string(n);
  // The attributes follow questType inside the opening tag. The inner text carries the objective's
  // candidate items or its condition elements, such as nsQuestRequire, nsQuestBlock or nsNewQuest.
  return "<" + section + " questType=\"" + event + "\" " + attributes + ">" + inner + "</" + section + ">";
}

// Writes one self-closing element per id under the given key, so Items({97101, 97102}) gives two
// item elements. Keys such as preQuest, blockQuest, tsNewQuest or nsNewQuest reuse it for other
// lists. An empty vector gives an empty string.
std::string Items(const std::vector<int>& ids, const std::string& key = "item") {
  std::string out;
  for (int id : ids) out += "<" + key + " id=\"" + std::to_string(id) + "\"/>";
  return out;
}

// Fields are passed in the order name, object id, amount, stage id, choice. The last field is
// fixed at -1 for every event built here.
QuestEventStack Event(const std::string& name, int typeID = 0, int amount = 0, int questID = 0, int choice = 0) {
  return QuestEventStack{name, typeID, amount, questID, choice, -1};
}

// Each test writes its own quest sheet and drives one QuestM directly, with no scene or UI around
// it.
class QuestTest : public SheetStoreTest {
 protected:
  // The bundle must point at the built store, the random stream and the options before SetInfoGen,
  // and InitQuestTypes runs after that. Tests that replace m_quests with a fresh QuestM call Start
  // again so the new manager is wired the same way.
  void Start(const std::string& records) {
    WriteRecords("data/quests", "quest", records);
    Build();
    m_bundle.a_xmlSheets = m_store.get();
    m_bundle.a_randGen = &m_rand;
    m_bundle.a_optionsData = &m_options;
    m_quests.SetInfoGen(m_bundle);
    m_quests.InitQuestTypes();
  }
  // The stage id of the record's first stage; 0 when it has none.
  int StageOf(int record) const { return m_quests.FindQuestByRecord(record).m_questID; }
  // at() throws when the record has no active stage (StageOf then gives 0), so a missing stage
  // fails the test instead of reading an absent entry.
  const QuestStack& Active(int record) const { return m_quests.GetActiveQuests().at(StageOf(record)); }
  bool IsActive(int record) const { return m_quests.IsQuestTypeActive(record); }
  // Finished stages are found by record id in the completed map, with a linear scan.
  bool IsFinished(int record) const {
    for (const auto& [id, stage] : m_quests.GetCompletedQuests()) {
      if (stage.m_questObjInfoID == record) return true;
    }
    return false;
  }
  // Several calls are needed because the manager skips updates after a queued start.
  void Update(int calls) {
    for (int i = 0; i < calls; ++i) m_quests.UpdateQuests();
  }

  // The bundle keeps pointers to m_rand and m_options, so a flag changed on m_options after Start
  // is still seen by the manager.
  InfoGen m_bundle;
  RandGen m_rand;
  OptionsData m_options;
  QuestM m_quests;
};

// ---- Starting stages ----

TEST_F(QuestTest, AStageStartsOnlyWhenItsRulesAndTheTutorialSwitchAllowIt) {
  // before prepares the manager ahead of the CreateQuest under test, and parent is passed as its
  // second argument. started is both the expected return value and whether the active count grows
  // by one.
  struct Case {
    const char* name;
    std::function<void(QuestM&)> before;
    int record;
    int parent;
    bool tutorials;
    bool started;
  };
  // 97100 cannot start twice on its own, but can with a parent or, for 97102, with questRepeat.
  // 97103 needs 97100's stage to have passed. 97104 is refused once it has passed.
  const std::vector<Case> cases = {
      {"a plain record", nullptr, 97100, 0, true, true},
      {"a tutorial record with tutorials on", nullptr, 97101, 0, true, true},
      {"a tutorial record with tutorials off", nullptr, 97101, 0, false, false},
      {"the same record again", [](QuestM& q) { q.CreateQuest(97100, 0); }, 97100, 0, true, false},
      {"again with a parent", [](QuestM& q) { q.CreateQuest(97100, 0); }, 97100, 1, true, true},
      {"again with questRepeat", [](QuestM& q) { q.CreateQuest(97102, 0); }, 97102, 0, true, true},
      {"a preQuest record without a stage", nullptr, 97103, 0, true, false},
      {"a preQuest record whose stage waits", [](QuestM& q) { q.CreateQuest(97100, 0); }, 97103, 0, true, false},
      {"a preQuest record whose stage passed",
       [](QuestM& q) {
         // The "GO" event passes 97100's only objective, which is what the preQuest and blockQuest
         // cases test.
         q.CreateQuest(97100, 0);
         q.QuestEvent("GO");
       },
       97103, 0, true, true},
      {"a blockQuest record whose stage passed",
       [](QuestM& q) {
         q.CreateQuest(97100, 0);
         q.QuestEvent("GO");
       },
       97104, 0, true, false},
      {"a blockQuest record whose stage waits", [](QuestM& q) { q.CreateQuest(97100, 0); }, 97104, 0, true, true},
  };
  const std::string records =
      Quest(97100, Objective(1, "GO")) + Quest(97101, "", "tutorial=\"1\"") + Quest(97102, "", "questRepeat=\"1\"") +
      Quest(97103, "<triggerConditions>" + Items({97100}, "preQuest") + "</triggerConditions>") +
      Quest(97104, "<triggerConditions>" + Items({97100}, "blockQuest") + "</triggerConditions>");
  // Every case starts from an empty manager, since a stage left by an earlier case would change
  // whether the same record may start again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_quests = QuestM();
    Start(records);
    // This is set after Start; it works because the manager reads the options through the bundle's
    // pointer.
    m_options.a_enableTutorial = c.tutorials;
    if (c.before) c.before(m_quests);
    // The count is taken after the setup so that only the stage under test is counted.
    const std::size_t stages = m_quests.GetActiveQuests().size();
    EXPECT_EQ(m_quests.CreateQuest(c.record, c.parent), c.started);
    EXPECT_EQ(m_quests.GetActiveQuests().size(), stages + (c.started ? 1 : 0));
  }
}

// With two preQuests both unmet, the refusal logs a "For quest" line and a refusal line for each
// missing condition, not one pair for the record.
TEST_F(QuestTest, ARefusedPreQuestNamesTheRecordAndEveryMissingCondition) {
  Start(Quest(97100) + Quest(97101) +
        Quest(97103, "<triggerConditions>" + Items({97100, 97101}, "preQuest") + "</triggerConditions>"));
  // Drains the lines logged while loading, so only those from the refused CreateQuest are counted.
  TakeLines();
  EXPECT_FALSE(m_quests.CreateQuest(97103, 0));
  const std::vector<std::string> lines = TakeLines();
  EXPECT_EQ(LinesStartingWith(lines, "For quest").size(), 2u);
  EXPECT_EQ(LinesStartingWith(lines, "PreQuest objectives not passed, not activating quest").size(), 2u);
}

TEST_F(QuestTest, AStageTakesItsObjectivesAndWaitingTimeFromItsRecord) {
  // questTypeAmt 3.9 is stored as 3, and objectives 2 and 4, which are absent, still get map
  // entries of 0 for keys 1 to 4.
  Start(Quest(97100,
              Objective(1, "QUESTFOUNDJOBS", "questTypeID=\"30101\" questTypeAmt=\"3.9\"") +
                  Objective(3, "QUESTCLICKNEXT") + "<subQuest>" + Items({97101, 97102}) + "</subQuest>",
              "passTime=\"12\"") +
        Quest(97101) + Quest(97102));
  ASSERT_TRUE(m_quests.CreateQuest(97100, 0));
  const QuestStack& stage = Active(97100);
  // A fresh manager numbers stages from 1. The two sub-quests, started after their parent, take
  // ids 2 and 3.
  EXPECT_EQ(stage.m_questID, 1);
  EXPECT_EQ(stage.m_stageTypeIDs, (std::map<int, int>{{1, 30101}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(stage.m_stageTypeAmts, (std::map<int, int>{{1, 3}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(stage.m_passTime, 12);
  EXPECT_TRUE(stage.a_isQuestActive);
  // Sub-quests start after their parent is stored, so it lists them.
  EXPECT_EQ(stage.m_subQuestIDs, (std::vector<int>{2, 3}));
  EXPECT_EQ(Active(97101).m_parentQuestID, 1);
  EXPECT_EQ(Active(97102).m_parentQuestID, 1);
}

// A record missing from the sheets still yields an active stage and an ERROR line. The stage has
// no objectives, so even a click on next passes nothing and QuestEvent returns false.
TEST_F(QuestTest, ARecordTheDataLacksGivesAStageThatNeverAdvances) {
  Start(Quest(97100));
  TakeLines();
  EXPECT_TRUE(m_quests.CreateQuest(97999, 0));
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: "));
  ASSERT_TRUE(IsActive(97999));
  EXPECT_FALSE(m_quests.QuestEvent("QUESTCLICKNEXT", 0, 1));
}

// Three shapes of records that start themselves, directly, through tsNewQuest or through a
// partner. Each stops with exactly kMaxStartDepth stages and an error, and the first CreateQuest
// still reports success.
TEST_F(QuestTest, RecordsThatStartThemselvesStopAtTheNestingLimit) {
  const struct {
    const char* name;
    std::string records;
  } cases[] = {
      {"a sub-quest of itself", Quest(97100, "<subQuest>" + Items({97100}) + "</subQuest>")},
      {"a new quest of its own start", Quest(97100, "<thisStage>" + Items({97100}, "tsNewQuest") + "</thisStage>",
                                             "questRepeat=\"1\"")},
      {"two records starting each other",
       Quest(97100, "<subQuest>" + Items({97101}) + "</subQuest>") +
           Quest(97101, "<subQuest>" + Items({97100}) + "</subQuest>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_quests = QuestM();
    Start(c.records);
    EXPECT_TRUE(m_quests.CreateQuest(97100, 0));
    EXPECT_EQ(m_quests.GetActiveQuests().size(), static_cast<std::size_t>(QuestM::kMaxStartDepth));
    EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: Quest starts nest deeper than"));
  }
}

// Only a bare registry name is accepted. Names with parent steps or slashes, whether relative or
// absolute, are refused with one error, and the stage starts all the same.
TEST_F(QuestTest, AStartSoundIsARegistryNameNeverAPath) {
  const struct {
    const char* sound;
    bool refused;
  } cases[] = {{"sfxNotifyWarm4", false}, {"../../secret", true}, {"fx/sfxClick", true}, {"/etc/passwd", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound);
    m_quests = QuestM();
    Start(Quest(97100, std::string("<sound default=\"") + c.sound + "\"/>"));
    EXPECT_TRUE(m_quests.CreateQuest(97100, 0));
    const std::vector<std::string> errors = LinesStartingWith(TakeLines(), "ERROR: Sound name is not a plain name");
    ASSERT_EQ(errors.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      // The error names both the quest record and the sound attribute's key, so the bad entry can
      // be found in the data.
      EXPECT_NE(errors[0].find("quest record 97100"), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("\"default\""), std::string::npos) << errors[0];
    }
  }
}

// Numbers outside int range are clamped with a warning: 1e30 becomes INT_MAX, and a passTime of
// -1e12 stays negative.
TEST_F(QuestTest, OutOfRangeNumbersOfARecordAreHeldAndProgressDoesNotOverflow) {
  Start(Quest(97100, Objective(1, "EVT", "questTypeAmt=\"1e30\" questTypeID=\"-7\""), "passTime=\"-1e12\""));
  ASSERT_TRUE(m_quests.CreateQuest(97100, 0));
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "WARNING: Number out of range"));
  EXPECT_EQ(Active(97100).m_stageTypeAmts.at(1), INT_MAX);
  EXPECT_LT(Active(97100).m_passTime, 0);
  // Only a positive waiting time counts down, so this call leaves the negative value alone.
  m_quests.CountDownPassTime();  // a negative waiting time stays as it is
  // INT_MAX plus INT_MAX-1 would overflow an int. Progress is held at INT_MAX, which meets the
  // clamped amount, so the stage passes.
  m_quests.QuestEvent("EVT", 0, INT_MAX);
  m_quests.QuestEvent("EVT", 0, INT_MAX - 1);
  EXPECT_EQ(Active(97100).m_stageProgress.at(1), INT_MAX);
  EXPECT_TRUE(Active(97100).m_objInfoCheckPassed);
}

// ---- Objectives ----

TEST_F(QuestTest, ObjectivesCountTheirEventsByTheAmountRules) {
  // passed and choice are read straight from the stage; choice is the objective number passed
  // through, or 0 for the end button or for no pass. progress lists only the non-zero entries.
  struct Case {
    const char* name;
    std::string objectives;
    std::vector<QuestEventStack> events;
    bool passed;
    int choice;
    std::map<int, int> progress;
  };
  // Worked rules in these cases: with amount 5, events of 3 then 2 give a progress of 5 and pass
  // through objective 1. A tag event replaces the progress, so 4 then 2 leaves 2. An objective
  // without an object id passes on any id without counting it, and an event of amount 0 passes at
  // once.
  const std::vector<Case> cases = {
      {"an event meeting objectives 2 and 4 counts for both and passes through 2",
       Objective(2, "EVT", "questTypeAmt=\"3\"") + Objective(4, "EVT", "questTypeAmt=\"2\""),
       {Event("EVT", 0, 3)},
       true,
       2,
       {{2, 3}, {4, 3}}},
      {"an event without an object id adds its amount up to the objective's",
       Objective(1, "EVT", "questTypeAmt=\"5\""),
       {Event("EVT", 0, 3), Event("EVT", 0, 2)},
       true,
       1,
       {{1, 5}}},
      {"short of the amount the stage waits",
       Objective(1, "EVT", "questTypeAmt=\"5\""),
       {Event("EVT", 0, 3)},
       false,
       0,
       {{1, 3}}},
      {"amount 0 without an object id passes whatever the objective's amount",
       Objective(1, "EVT", "questTypeAmt=\"10\""),
       {Event("EVT", 0, 0)},
       true,
       1,
       {}},
      {"amount 0 with the required object id passes likewise",
       Objective(1, "EVT", "questTypeID=\"20101\" questTypeAmt=\"10\""),
       {Event("EVT", 20101, 0)},
       true,
       1,
       {}},
      {"the required object id counts its amounts",
       Objective(1, "EVT", "questTypeID=\"20101\" questTypeAmt=\"4\""),
       {Event("EVT", 20101, 3), Event("EVT", 20101, 1)},
       true,
       1,
       {{1, 4}}},
      {"another object id neither counts nor passes",
       Objective(1, "EVT", "questTypeID=\"20101\" questTypeAmt=\"1\""),
       {Event("EVT", 20102, 5)},
       false,
       0,
       {}},
      {"an objective for any object passes on one without counting",
       Objective(1, "EVT", "questTypeAmt=\"10\""),
       {Event("EVT", 77, 3)},
       true,
       1,
       {}},
      {"a tag's total replaces the progress, so selling lowers it",
       Objective(1, "QUESTHOUSEHOLDITEMTAG", "questTypeID=\"4101\" questTypeAmt=\"5\""),
       {Event("QUESTHOUSEHOLDITEMTAG", 4101, 4), Event("QUESTHOUSEHOLDITEMTAG", 4101, 2)},
       false,
       0,
       {{1, 2}}},
      {"a tag's total reaching the amount passes",
       Objective(1, "QUESTHOUSEHOLDITEMTAG", "questTypeID=\"4101\" questTypeAmt=\"5\""),
       {Event("QUESTHOUSEHOLDITEMTAG", 4101, 2), Event("QUESTHOUSEHOLDITEMTAG", 4101, 6)},
       true,
       1,
       {{1, 6}}},
      {"an event naming another stage does not pass this one",
       Objective(1, "QUESTCLICKNEXT"),
       {Event("QUESTCLICKNEXT", 0, 1, 99)},
       false,
       0,
       {{1, 1}}},
      {"an event naming this stage passes it",
       Objective(1, "QUESTCLICKNEXT"),
       {Event("QUESTCLICKNEXT", 0, 1, 1)},
       true,
       1,
       {{1, 1}}},
      {"the end button passes a stage with no objective met through 0",
       Objective(1, "QUESTCLICKNEXT"),
       {Event("QUESTENDPOPUP", 0, 1, 1)},
       true,
       0,
       {}},
      {"the end button of another stage does nothing",
       Objective(1, "QUESTCLICKNEXT"),
       {Event("QUESTENDPOPUP", 0, 1, 2)},
       false,
       0,
       {}},
      {"a choice meets only the objective of its number",
       Objective(1, "QUESTCHOICE") + Objective(2, "QUESTCHOICE"),
       {Event("QUESTCHOICE", 0, 0, 1, 2)},
       true,
       2,
       {}},
      {"an event of another name does nothing", Objective(1, "EVT"), {Event("OTHER", 0, 1)}, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_quests = QuestM();
    Start(Quest(97100, c.objectives));
    ASSERT_TRUE(m_quests.CreateQuest(97100, 0));
    // Events go through the QuestEventStack overload, so a stage id and a choice can be set on
    // them.
    for (const QuestEventStack& event : c.events) m_quests.QuestEvent(event, false);
    const QuestStack& stage = Active(97100);
    EXPECT_EQ(stage.m_objInfoCheckPassed, c.passed);
    EXPECT_EQ(stage.m_questChoice, c.choice);
    // Stage maps hold a zero entry for each objective number, so zeros are dropped before
    // comparing.
    std::map<int, int> progress;
    for (const auto& [n, amount] : stage.m_stageProgress) {
      if (amount != 0) progress[n] = amount;
    }
    EXPECT_EQ(progress, c.progress);
  }
}

// The end button passes the stage and marks it as ended by the player, and QuestEvent returns
// true.
TEST_F(QuestTest, TheEndButtonMarksTheStageEndedByThePlayer) {
  Start(Quest(97100, Objective(1, "QUESTCLICKNEXT")));
  m_quests.CreateQuest(97100, 0);
  EXPECT_TRUE(m_quests.QuestEvent("QUESTENDPOPUP", 0, 1, StageOf(97100)));
  EXPECT_TRUE(Active(97100).m_endQuestSelected);
}

TEST_F(QuestTest, ObjectiveConditionsOpenAndCloseWithOtherRecordsPassing) {
  // nsQuestRequire keeps an objective open while none of its records has
  // passed; nsQuestBlock closes it while none has.
  const struct {
    const char* name;
    const char* key;
    bool otherPassed;
    bool passes;
  } cases[] = {
      {"require, other not passed", "nsQuestRequire", false, true},
      {"require, other passed", "nsQuestRequire", true, false},
      {"block, other not passed", "nsQuestBlock", false, false},
      {"block, other passed", "nsQuestBlock", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_quests = QuestM();
    // Objective 1 of 97100 carries the condition element naming 97101, which passes on "OTHER".
    Start(Quest(97100, Objective(1, "EVT", "", Items({97101}, c.key))) + Quest(97101, Objective(1, "OTHER")));
    // 97101 must have a stage before "OTHER" is raised, or nothing would pass.
    m_quests.CreateQuest(97101, 0);
    if (c.otherPassed) m_quests.QuestEvent("OTHER");
    m_quests.CreateQuest(97100, 0);
    // QuestEvent's return value reports whether this event passed 97100's objective.
    EXPECT_EQ(m_quests.QuestEvent("EVT"), c.passes);
  }
}

// The sub-quests are marked failed within the same QuestEvent call that passes the parent, before
// any update runs.
TEST_F(QuestTest, AStageThatPassesFailsItsActiveSubQuestsInTheSameEvent) {
  Start(Quest(97100, Objective(1, "GO") + "<subQuest>" + Items({97101, 97102}) + "</subQuest>") + Quest(97101) +
        Quest(97102));
  m_quests.CreateQuest(97100, 0);
  EXPECT_TRUE(m_quests.QuestEvent("GO"));
  EXPECT_TRUE(Active(97101).m_questFailed);
  EXPECT_TRUE(Active(97102).m_questFailed);
}

// "ONE" passes 97100 through objective 1, and its completion passes 97101 in the same call. A
// passed stage still hears events until an update finishes it, so "TWO" moves its choice to 2.
TEST_F(QuestTest, AWaitingStagePassesAgainOnALaterEvent) {
  Start(Quest(97100, Objective(1, "ONE") + Objective(2, "TWO")) + Quest(97101, Objective(1, "QUESTCOMPLETED")));
  m_quests.CreateQuest(97100, 0);
  m_quests.CreateQuest(97101, 0);
  m_quests.QuestEvent("ONE");
  EXPECT_EQ(Active(97100).m_questChoice, 1);
  EXPECT_TRUE(Active(97101).m_objInfoCheckPassed);
  m_quests.QuestEvent("TWO");
  EXPECT_EQ(Active(97100).m_questChoice, 2);
}

// ---- Quest data that waits in a ring ----

TEST_F(QuestTest, TwoQuestsCompletingEachOtherPassOnceAndReturn) {
  // "GO" passes 97100, whose completion passes 97101. 97101's completion then returns to 97100's
  // objective 2, but 97100 has already passed, so its choice stays at 1 and a warning is logged.
  Start(Quest(97100, Objective(1, "GO") + Objective(2, "QUESTCOMPLETED", "questTypeID=\"97101\"")) +
        Quest(97101, Objective(1, "QUESTCOMPLETED", "questTypeID=\"97100\"")));
  m_quests.CreateQuest(97100, 0);
  m_quests.CreateQuest(97101, 0);
  TakeLines();
  EXPECT_TRUE(m_quests.QuestEvent("GO"));
  EXPECT_TRUE(Active(97100).m_objInfoCheckPassed);
  EXPECT_TRUE(Active(97101).m_objInfoCheckPassed);
  // The completion of 97101 comes back to 97100, which passed already.
  EXPECT_EQ(Active(97100).m_questChoice, 1);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "WARNING: Quest stage 1 of quest record 97100 passed already"));
  // A later dispatch may pass it again.
  m_quests.QuestEvent(Event("QUESTCOMPLETED", 97101), false);
  EXPECT_EQ(Active(97100).m_questChoice, 2);
}

// Objective 2 waits for any completion, but the one raised by 97100 passing is not counted for
// 97100 itself.
TEST_F(QuestTest, AStageWaitingForAnyCompletionDoesNotHearItsOwn) {
  Start(Quest(97100, Objective(1, "GO") + Objective(2, "QUESTCOMPLETED")));
  m_quests.CreateQuest(97100, 0);
  EXPECT_TRUE(m_quests.QuestEvent("GO"));
  EXPECT_EQ(Active(97100).m_questChoice, 1);
}

// With a limit D, 97100 passes at depth 0 and each successor passes one level deeper. So D+1
// stages pass, the last 7 keep waiting, and an error is logged.
TEST_F(QuestTest, ALongChainOfCompletionsStopsAtTheDepthLimitAndSaysSo) {
  // Record 97100 waits for "GO", each later one for its predecessor's completion.
  const int length = QuestM::kMaxEventDepth + 8;
  std::string records = Quest(97100, Objective(1, "GO"));
  for (int i = 1; i < length; ++i) {
    records += Quest(97100 + i, Objective(1, "QUESTCOMPLETED", "questTypeID=\"" + std::to_string(97100 + i - 1) + "\""));
  }
  Start(records);
  for (int i = 0; i < length; ++i) m_quests.CreateQuest(97100 + i, 0);
  TakeLines();
  EXPECT_TRUE(m_quests.QuestEvent("GO"));
  int passed = 0;
  // Counts every active stage that passed during the single "GO" dispatch.
  for (const auto& [id, stage] : m_quests.GetActiveQuests()) passed += stage.m_objInfoCheckPassed ? 1 : 0;
  EXPECT_EQ(passed, QuestM::kMaxEventDepth + 1);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: Quest events nest deeper than"));
}

// ---- The quest update ----

TEST_F(QuestTest, OfThreeCandidatesTheFirstToBeatItsDrawIsTakenElseTheLast) {
  // Candidate ids count up from 97201, each with the probability given.
  auto candidates = [](std::vector<float> probabilities) {
    std::vector<ObjInfo> list;
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
      ObjInfo entry(97201 + static_cast<int>(i));
      entry.a_probability = probabilities[i];
      list.push_back(entry);
    }
    return list;
  };
  // Probabilities of only 0 and 1 make the expected pick independent of the stream: 1 is expected
  // to win and 0 to lose whatever the draw. When none wins, the last is taken, and an empty list
  // gives 0.
  const struct {
    const char* name;
    std::vector<float> probabilities;
    int taken;
  } cases[] = {
      {"0, 0, 0: the third", {0.0f, 0.0f, 0.0f}, 97203},
      {"1, 0, 0: the first", {1.0f, 0.0f, 0.0f}, 97201},
      {"0, 1, 0: the second", {0.0f, 1.0f, 0.0f}, 97202},
      {"a single one with 0", {0.0f}, 97201},
      {"none", {}, 0},
  };
  // One stream is shared by all cases, which works only because no case depends on the draw's
  // value.
  RandUnit stream(4242);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuestM::PickStageCandidate(candidates(c.probabilities), stream), c.taken);
  }
}

TEST_F(QuestTest, AfterAQueuedStartFourUpdatesAreSkipped) {
  // Two stages pass in one event: the lower id is finished first, its
  // follow-up starts, and the other waits out four updates.
  Start(Quest(97100, Objective(1, "GO", "", Items({97102}))) + Quest(97101, Objective(1, "GO")) + Quest(97102));
  m_quests.CreateQuest(97100, 0);
  m_quests.CreateQuest(97101, 0);
  m_quests.QuestEvent("GO");
  // The first update finishes 97100 and starts its candidate 97102, which sets the skip counter to
  // kTicksAfterStart.
  Update(1);
  EXPECT_TRUE(IsFinished(97100));
  EXPECT_TRUE(IsActive(97102));
  EXPECT_EQ(m_quests.GetTicksToTrigger(), QuestM::kTicksAfterStart);
  // 97101 has passed already but is still active after these skipped updates; the next update
  // finishes it.
  Update(4);
  EXPECT_TRUE(IsActive(97101));
  Update(1);
  EXPECT_TRUE(IsFinished(97101));
}

TEST_F(QuestTest, FinishedStagesLeadToTheirFollowUps) {
  // activeAfter lists record ids in the active map's order, which is by stage id.
  struct Case {
    const char* name;
    std::string records;
    std::vector<QuestEventStack> events;
    std::vector<int> activeAfter;
  };
  // In the nsNewQuest case, 97102 starts during the event and takes the lower stage id. The
  // candidate 97101 starts at the update's end, hence the order {97102, 97101}.
  const std::vector<Case> cases = {
      {"an objective's candidate follows", Quest(97100, Objective(1, "GO", "", Items({97102}))) + Quest(97102),
       {Event("GO")}, {97102}},
      {"an empty candidate list ends the quest", Quest(97100, Objective(1, "GO")), {Event("GO")}, {}},
      {"the objective passed through decides",
       Quest(97100, Objective(1, "ONE", "", Items({97101})) + Objective(2, "TWO", "", Items({97102}))) + Quest(97101) +
           Quest(97102),
       {Event("TWO")}, {97102}},
      {"the end button follows nextStage0",
       Quest(97100, Objective(1, "GO", "", Items({97101})) + "<nextStage0>" + Items({97102}) + "</nextStage0>") +
           Quest(97101) + Quest(97102),
       {Event("QUESTENDPOPUP", 0, 1, 1)}, {97102}},
      {"new quests of the objective start at once besides the candidate",
       Quest(97100, Objective(1, "GO", "", Items({97101}) + Items({97102}, "nsNewQuest"))) + Quest(97101) + Quest(97102),
       {Event("GO")}, {97102, 97101}},  // the new quest at once, the candidate at the update's end
      {"a failed sub-quest follows its failStage",
       Quest(97100, Objective(1, "GO") + "<subQuest>" + Items({97101}) + "</subQuest>") +
           Quest(97101, "<failStage>" + Items({97102}) + "</failStage>") + Quest(97102),
       {Event("GO")}, {97102}},
      {"a stage of a refused record is dropped",
       Quest(97100, Objective(1, "GO", "", Items({97101}))) +
           Quest(97101, "<triggerConditions>" + Items({97103}, "preQuest") + "</triggerConditions>") + Quest(97103),
       {Event("GO")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_quests = QuestM();
    Start(c.records);
    m_quests.CreateQuest(97100, 0);
    for (const QuestEventStack& event : c.events) m_quests.QuestEvent(event, false);
    // Twenty updates outlast the updates skipped after any queued start.
    Update(20);
    std::vector<int> active;
    for (const auto& [id, stage] : m_quests.GetActiveQuests()) active.push_back(stage.m_questObjInfoID);
    EXPECT_EQ(active, c.activeAfter);
    // In every case 97100 ends finished and no start is left queued.
    EXPECT_TRUE(IsFinished(97100));
    EXPECT_TRUE(m_quests.GetQuestsToActivate().empty());
  }
}

// The parent has no objectives of its own. Each sub-quest has completeParent set, and the parent
// passes only on the update after the last of them finishes. It is then finished on the next
// update, which follows nextStage0.
TEST_F(QuestTest, SubQuestsCompleteTheirParentWhenAllAreDone) {
  Start(Quest(97100, "<subQuest>" + Items({97101, 97102}) + "</subQuest><nextStage0>" + Items({97103}) +
                         "</nextStage0>") +
        Quest(97101, Objective(1, "ONE", "completeParent=\"1\"")) +
        Quest(97102, Objective(1, "TWO", "completeParent=\"1\"")) + Quest(97103));
  m_quests.CreateQuest(97100, 0);
  m_quests.QuestEvent("ONE");
  Update(1);
  EXPECT_TRUE(IsFinished(97101));
  EXPECT_FALSE(Active(97100).m_objInfoCheckPassed);  // 97102 is not done yet
  m_quests.QuestEvent("TWO");
  Update(1);
  EXPECT_TRUE(Active(97100).m_objInfoCheckPassed);
  Update(1);
  EXPECT_TRUE(IsFinished(97100));
  EXPECT_TRUE(IsActive(97103));
  // The stage that follows a top-level parent is itself top-level, with parent id 0.
  EXPECT_EQ(Active(97103).m_parentQuestID, 0);
}

TEST_F(QuestTest, TheStageAfterASubQuestsStageIsASubQuestOfTheSameParent) {
  // 97101 is the only sub-quest of 97100, and its objective's candidate is 97102.
  Start(Quest(97100, "<subQuest>" + Items({97101}) + "</subQuest>") +
        Quest(97101, Objective(1, "GO", "", Items({97102}))) + Quest(97102));
  m_quests.CreateQuest(97100, 0);
  m_quests.QuestEvent("GO");
  Update(1);
  ASSERT_TRUE(IsActive(97102));
  EXPECT_EQ(Active(97102).m_parentQuestID, StageOf(97100));
  // The parent's list grows: 97101 is stage 2 and its follow-up, 97102, is stage 3.
  EXPECT_EQ(Active(97100).m_subQuestIDs, (std::vector<int>{2, 3}));
}

// ---- Waiting time and the timer ----

TEST_F(QuestTest, APendingChoiceArrivesWhenItsStagesWaitingTimeRunsOut) {
  // A passTime of 2 holds a pending choice for two count-downs. At 0 the stage passes through that
  // choice, and the time then stays at 0.
  Start(Quest(97100, Objective(1, "QUESTCHOICE") + Objective(2, "QUESTCHOICE"), "passTime=\"2\""));
  m_quests.CreateQuest(97100, 0);
  m_quests.SetPendingChoice(StageOf(97100), 2);
  m_quests.CountDownPassTime();
  EXPECT_EQ(Active(97100).m_passTime, 1);
  EXPECT_FALSE(Active(97100).m_objInfoCheckPassed);
  m_quests.CountDownPassTime();
  EXPECT_EQ(Active(97100).m_passTime, 0);
  EXPECT_TRUE(Active(97100).m_objInfoCheckPassed);
  EXPECT_EQ(Active(97100).m_questChoice, 2);
  m_quests.CountDownPassTime();
  EXPECT_EQ(Active(97100).m_passTime, 0);  // stays at 0
}

TEST_F(QuestTest, TheTimerReachesTheStagesEverySixtyHours) {
  // Hourly events count only in steps of 60. After 59 hours the progress is still 0; the 60th hour
  // adds 60, and at 120 it meets the amount of 100.
  Start(Quest(97100, Objective(1, "QUESTTIMER", "questTypeAmt=\"100\"")));
  m_quests.CreateQuest(97100, 0);
  const struct {
    int hours;
    int progress;
    bool passed;
  } steps[] = {{59, 0, false}, {1, 60, false}, {59, 60, false}, {1, 120, true}};
  for (const auto& step : steps) {
    // Each call is one hour of amount 1.
    for (int i = 0; i < step.hours; ++i) m_quests.QuestEvent("QUESTTIMER", 0, 1);
    const std::map<int, int>& progress = Active(97100).m_stageProgress;
    // The entry may be absent before the first step, which is read as 0.
    EXPECT_EQ(progress.count(1) ? progress.at(1) : 0, step.progress);
    EXPECT_EQ(Active(97100).m_objInfoCheckPassed, step.passed);
  }
  // An hourly event of amount 0 never reaches them.
  m_quests = QuestM();
  // Without questTypeAmt the objective still never passes, since amount-0 timer events are not
  // counted.
  Start(Quest(97100, Objective(1, "QUESTTIMER")));
  m_quests.CreateQuest(97100, 0);
  for (int i = 0; i < 200; ++i) m_quests.QuestEvent("QUESTTIMER");
  EXPECT_FALSE(Active(97100).m_objInfoCheckPassed);
}

// ---- Lookups ----

TEST_F(QuestTest, LookupsPreferTheActiveStageOfARecord) {
  // questRepeat lets 97100 start again once its first stage has finished. Objective 3 gives a
  // second event type to query.
  Start(Quest(97100, Objective(1, "GO") + Objective(3, "QUESTCHARHASJOB"), "questRepeat=\"1\"") + Quest(97101));
  m_quests.CreateQuest(97100, 0);
  m_quests.QuestEvent("GO");
  m_quests.UpdateQuests();
  m_quests.CreateQuest(97100, 0);
  // The record lookup returns active stage 2, while GetQuest(1) still finds the finished stage 1,
  // and an unknown id gives a stage with id 0.
  EXPECT_EQ(StageOf(97100), 2);  // the new active stage, not the finished one
  EXPECT_FALSE(m_quests.FindQuestByRecord(97100).m_objInfoCheckPassed);
  EXPECT_TRUE(m_quests.GetQuest(1).m_objInfoCheckPassed);
  EXPECT_EQ(m_quests.GetQuest(99).m_questID, 0);
  // IsQuestWaitingForEvent looks at one record's objectives; IsEventAwaited looks across all
  // stages.
  EXPECT_TRUE(m_quests.IsQuestWaitingForEvent(97100, "QUESTCHARHASJOB"));
  EXPECT_FALSE(m_quests.IsQuestWaitingForEvent(97101, "QUESTCHARHASJOB"));
  EXPECT_TRUE(m_quests.IsEventAwaited("QUESTCHARHASJOB"));
  EXPECT_FALSE(m_quests.IsEventAwaited("QUESTFOUNDJOBS"));
}

// ---- Saving ----

TEST_F(QuestTest, StagesQueueAndCountersComeBackFromASave) {
  // 97100 gets stage 1 and 97103 stage 2. EVT leaves 4 of 9 on stage 2. The update finishes stage
  // 1 with choice 1 and starts or queues one of its two candidates.
  Start(Quest(97100, Objective(1, "GO", "", Items({97101, 97102}))) + Quest(97101) + Quest(97102) +
        Quest(97103, Objective(1, "EVT", "questTypeAmt=\"9\"")));
  m_quests.CreateQuest(97100, 0);
  m_quests.CreateQuest(97103, 0);
  m_quests.QuestEvent("EVT", 0, 4);
  m_quests.QuestEvent("QUESTTIMER", 0, 7);
  m_quests.QuestEvent("GO");
  m_quests.UpdateQuests();
  QuestM loaded;
  // ReloadAtPatch writes the manager and reads it back as the given patch would, here the current
  // one.
  ASSERT_TRUE(ReloadAtPatch(m_quests, QuestM::kPatch, loaded));
  EXPECT_EQ(loaded.GetActiveQuests().size(), m_quests.GetActiveQuests().size());
  EXPECT_EQ(loaded.GetCompletedQuests().at(1).m_questChoice, 1);
  EXPECT_EQ(loaded.GetActiveQuests().at(2).m_stageProgress.at(1), 4);
  EXPECT_EQ(loaded.GetTicksToTrigger(), m_quests.GetTicksToTrigger());
  EXPECT_EQ(loaded.GetQuestsToActivate(), m_quests.GetQuestsToActivate());
  EXPECT_EQ(loaded.GetNextValidQuestID(), m_quests.GetNextValidQuestID());
  // New stages of the loaded game continue after the saved ids.
  loaded.SetInfoGen(m_bundle);
  loaded.InitQuestTypes();
  // One candidate already has a stage from the pick. A record without questRepeat cannot start
  // twice, so whichever is still free is started.
  ASSERT_TRUE(loaded.CreateQuest(97102, 0) || loaded.CreateQuest(97101, 0));
  // The new stage's id is one past the saved next id, so stage ids do not restart after loading.
  EXPECT_EQ(loaded.GetActiveQuests().rbegin()->first, m_quests.GetNextValidQuestID() + 1);
}

// Patch 0 predates the saved quest data, so the load yields no stages and a next id of 0.
TEST_F(QuestTest, ASaveFromBeforeQuestsWereKeptLoadsWithNone) {
  Start(Quest(97100));
  m_quests.CreateQuest(97100, 0);
  QuestM old;
  ASSERT_TRUE(ReloadAtPatch(m_quests, 0, old));
  EXPECT_TRUE(old.GetActiveQuests().empty());
  EXPECT_EQ(old.GetNextValidQuestID(), 0);
}

}  // namespace
