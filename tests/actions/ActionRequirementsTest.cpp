// Whether a person may do an action and why not: how often it may be done
// (the interval types and their dates), age, employment, studying, a recent
// burglary, working and retirement age, the experience asked for with its
// qualification text, a current job, wares and property, the work and study
// hours that may still be queued, research, the activities passions offer,
// taxes, and picture names from the data.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "business/AssetStack.h"
#include "business/JobStack.h"
#include "business/StockRules.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/EduStack.h"
#include "people/PeopleM.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "tests/actions/ActionFixture.h"
#include "ui/framework/UI.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAutoPlay.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

// Activity records used only by these tests, each built to exercise one rule. They cover interval
// types, age bounds, employment, study, burglary, working and retirement age, experience asked
// for, current jobs, wares, tags, property, a large cost, tax flags, a goal-only flag and an icon
// name with folders.
const char* const kRuleActivities = R"(<?xml version="1.0" encoding="UTF-8"?>
<activities>
  <activity><id>70951</id><stats active="1"/><desc name="Tar the boat"/>
    <action hours="1" interval="3"/></activity>
  <activity><id>70952</id><stats active="1"/><desc name="Spring regatta"/>
    <action hours="1" interval="12" intervalType="2" intervalStart="3"/></activity>
  <activity><id>70953</id><stats active="1"/><desc name="Town feast"/>
    <action hours="1" interval="12" intervalType="1"/></activity>
  <activity><id>70954</id><stats active="1"/><desc name="Sweep the chimney"/>
    <action hours="1" interval="2" intervalGlobal="1"/></activity>
  <activity><id>70955</id><stats active="1"/><desc name="Odd count"/>
    <action hours="1" interval="4" intervalType="5"/></activity>
  <activity><id>70960</id><stats active="1"/><desc name="Youth club"/>
    <action hours="1" maxAgeAction="17"/></activity>
  <activity><id>70961</id><stats active="1"/><desc name="Harbour tavern"/>
    <action hours="1" minAgeAction="18"/></activity>
  <activity><id>70962</id><stats active="1"/><desc name="Ask for poor relief"/>
    <action hours="1" mustBeUnemployed="1"/></activity>
  <activity><id>70963</id><stats active="1"/><desc name="Revise"/>
    <action hours="1" mustBeStudying="1"/></activity>
  <activity><id>70964</id><stats active="1"/><desc name="Claim the insurance"/>
    <action hours="1" mustBeRobbed="1"/></activity>
  <activity><id>70965</id><stats active="1"/><desc name="Sign on a boat"/>
    <action hours="1" useWorkingAge="1"/></activity>
  <activity><id>70966</id><stats active="1"/><desc name="Paper round"/>
    <action hours="1" useWorkingAge="-1"/></activity>
  <activity><id>70967</id><stats active="1"/><desc name="Bowls"/>
    <action hours="1" useRetirementAge="1"/></activity>
  <activity><id>70970</id><stats active="1"/><desc name="Mend nets for pay"/>
    <action hours="1"/><requires><xpReq id="70104" amt="100" prob="1"/></requires></activity>
  <activity><id>70971</id><stats active="1"/><desc name="Smoke and sell"/>
    <action hours="1"/><requires><xpReq id="70104" amt="100" prob="0.5"/>
      <xpReq id="70105" amt="100" prob="0.5"/></requires></activity>
  <activity><id>70972</id><stats active="1"/><desc name="Run the harbour"/>
    <action hours="1"/><requires>
      <xpReq id="70101" amt="10"/><xpReq id="70102" amt="10"/><xpReq id="70103" amt="10"/>
      <xpReq id="70104" amt="10"/><xpReq id="70105" amt="10"/><xpReq id="70106" amt="10"/>
      <xpReq id="70107" amt="10"/></requires></activity>
  <activity><id>70973</id><stats active="1"/><desc name="Harbour errand"/>
    <action hours="1"/><requires><currentJob id="30001"/><currentJob id="30002"/>
      <currentJob id="30003"/></requires></activity>
  <activity><id>70980</id><stats active="1"/><desc name="Eel supper"/>
    <action hours="1"><wareReq id="20101" amt="2"/><wareRemove id="20101" amt="1"/></action></activity>
  <activity><id>70979</id><stats active="1"/><desc name="Sleep two to a bed"/>
    <action hours="1"><wareTagReq id="4502" amt="2"/></action></activity>
  <activity><id>70981</id><stats active="1"/><desc name="Weave in the workshop"/>
    <action hours="1"><restateReq id="57201" amt="1"/></action></activity>
  <activity><id>70982</id><stats active="1"/><desc name="Put down a deposit"/>
    <action hours="1" money="-400000" extra="mortgage"/></activity>
  <activity><id>70987</id><stats active="1" nonTaxableEarn="1" taxDeductibleSpend="1"/>
    <desc name="Tax-free odd job"/><action hours="1"/></activity>
  <activity><id>70988</id><stats active="1"/><desc name="Sing for the goal"/>
    <action hours="1" goalOnly="1"/></activity>
  <activity><id>70990</id><stats active="1"/><desc name="Sneaky"/><image icon="../../etc/passwd"/>
    <action hours="1"/></activity>
</activities>
)";

// One passion lists 70107 twice: once bound by cond to site type 21001 and once without. It also
// lists the goal-only 70988 and 70105. This order shapes what GetPassionActions returns below.
const char* const kRulePassions = R"(<?xml version="1.0" encoding="UTF-8"?>
<passions>
  <passion><id>33901</id><stats active="1"/><desc name="Harbour lore"/>
    <activities><activity id="70107" cond="21001"/><activity id="70988"/><activity id="70105"/>
      <activity id="70107"/></activities></passion>
</passions>
)";

class ActionRequirementsTest : public ActionFixture {
 protected:
  // Called through the fixture's hook, so these files are read alongside the shipped data when the
  // game starts.
  void WriteTestData() override {
    WriteTextFile("data/activities/rulesTest.xml", kRuleActivities);
    WriteTextFile("data/passions/rulesTest.xml", kRulePassions);
  }

  ActionFact& Rules() { return *People().m_actionFact; }
  std::string T(const std::string& key) { return Sheets().Translate(key); }
  // Inverts GetTotalMonth for indexes from 1 upward: the year is (index - 1) / 12 and the month is
  // the remainder in 1..12. Worked: 12 gives year 0, month 12, and 13 gives year 1, month 1. The
  // assert stops the test at once if the clock counts months differently.
  void SetMonthIndex(int index) {
    Clock().year = (index - 1) / 12;
    Clock().months = index - 12 * Clock().year;
    ASSERT_EQ(Clock().GetTotalMonth(), index);
  }
  // Runs the same full check that the fixture's Queue uses and keeps only the problem texts, in
  // the order they were found. An empty vector means the person may do the action.
  std::vector<std::string> Reasons(int activityID, const std::shared_ptr<Person>& person, int siteID = 0,
                                   ActionCheckOptions options = ActionCheckOptions{}) {
    std::list<ActionProblem> problems;
    Rules().CheckActionRequirements(person->m_objectID, activityID, siteID, activityID, &problems, 0, 0, 0, 0,
                                    kActionGen, options);
    return Texts(problems);
  }
  static std::vector<std::string> Texts(const std::list<ActionProblem>& problems) {
    std::vector<std::string> texts;
    for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
    return texts;
  }
  XMLInfo Record(int id) { return Sheets().GetActionInfo(true, ObjInfo(id)); }
  // Counts non-overlapping matches, because each search resumes past the end of the last one.
  // Worked: "aaaa" with "aa" gives 2.
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
  }
};

// The return is the first month the action is allowed, with one reason added when that is after
// now. Type 0 counts from the last done month: 10 + 3 = 13, so 12 is refused and 13 is allowed.
// Never done means now. Type 2 uses yearly slots from month 3 (3, 15, ..., 111): at 100 the next
// is 111, and once 111 is used the next is 123. Type 5 is unknown and gives now.
TEST_F(ActionRequirementsTest, AnIntervalRefusesTheActionUntilItsNextMonth) {
  const struct {
    int activity, lastMonth, now;
    std::string reason;
    int available;
  } cases[] = {
      {70951, 10, 12, "Done too recently; it cannot be done again yet.", 13},  // type 0: 3 months after
      {70951, 10, 13, "", 13},
      {70951, kNeverDoneMonth, 12, "", 12},
      {70952, kNeverDoneMonth, 100, "Next possible in March 2039.", 111},  // type 2: months 3, 15, ... 111
      {70952, kNeverDoneMonth, 111, "", 111},
      {70952, 111, 111, "Next possible in March 2040.", 123},  // that slot is used
      {70955, 100, 101, "", 101},                              // an unknown type sets no limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.activity) + " last done " + std::to_string(c.lastMonth) + ", now " +
                 std::to_string(c.now));
    SetMonthIndex(c.now);
    std::list<ActionProblem> problems;
    EXPECT_EQ(Rules().CheckActionInterval(Record(c.activity), c.lastMonth, problems), c.available);
    EXPECT_EQ(Texts(problems), c.reason.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.reason});
  }
  // Slots of no length align to nothing: the current month, no division by 0.
  EXPECT_EQ(Rules().GetNextAlignedMonth(5, 3, 0), Clock().GetTotalMonth());
}

// For type 1, the first slot falls within the 12 months from now and repeats on a second call. In
// that month, an action never done is allowed with no reason. Once done there, the next slot is 12
// months later, with one reason.
TEST_F(ActionRequirementsTest, ACitysOwnSlotsRepeatEveryIntervalOncePerSlot) {
  SetMonthIndex(200);
  std::list<ActionProblem> problems;
  const int first = Rules().CheckActionInterval(Record(70953), kNeverDoneMonth, problems);
  ASSERT_GE(first, 200);
  ASSERT_LT(first, 212);
  // The same city gives the same slot in every game.
  EXPECT_EQ(Rules().CheckActionInterval(Record(70953), kNeverDoneMonth, problems), first);
  SetMonthIndex(first);
  problems.clear();
  EXPECT_EQ(Rules().CheckActionInterval(Record(70953), kNeverDoneMonth, problems), first);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(Rules().CheckActionInterval(Record(70953), first, problems), first + 12);
  EXPECT_EQ(problems.size(), 1u);
}

// The last-done month is kept per person unless intervalGlobal is set, in which case it is kept
// for the household. So the adult's record blocks only the adult for 70951, but blocks the other
// member too for 70954.
TEST_F(ActionRequirementsTest, TheIntervalIsThePersonsOrTheHouseholdsAndQueuesOnce) {
  SetMonthIndex(20);
  const auto other = AddMember(2, 300, "Bo", "Marsh");
  Queue().SetActionLastMonth(70951);
  EXPECT_EQ(Reasons(70951, m_adult), std::vector<std::string>{T("alreadyDoneRecently")});
  EXPECT_TRUE(Reasons(70951, other).empty());  // the person's own
  People().SetGlobalActionLastMonth(70954);
  EXPECT_EQ(Reasons(70954, other), std::vector<std::string>{T("alreadyDoneRecently")});  // the household's

  // An interval makes the queued check the person's own, or the household's when global.
  People().m_globalActionToLastMonth.clear();
  Queue(70954);
  EXPECT_EQ(Reasons(70954, other), std::vector<std::string>{T("alreadyQueuedAnyone")});
}

// Each case sets age in months and last month's work, then expects exactly one reason or none.
// Worked bounds: a maximum of 17 years ends at 215 months, and a minimum of 18 starts at 216.
// Working age 16 is 192 months and retirement at 65 is 780. A burglary two months back is refused,
// while one month back, set after the loop, is accepted.
TEST_F(ActionRequirementsTest, ThePersonsOwnConditionsGiveTheirReasons) {
  Bundle().a_gameData->a_unreportedRobberyMonth = Clock().GetTotalMonth() - 2;
  const struct {
    int activity, ageMonths;
    bool workedLastMonth;
    std::string reason;
  } cases[] = {
      {70960, 215, false, ""},  // "maxAgeAction" 17: up to 17 years and 11 months
      {70960, 216, false, "Too old for this."},
      {70961, 215, false, "Too young for this."},  // "minAgeAction" 18
      {70961, 216, false, ""},
      {70962, 300, true, "Only for those who did no paid work last month."},
      {70962, 300, false, ""},
      {70963, 300, false, "Only for those enrolled in a course."},
      {70964, 300, false, "Only in the month after a burglary."},  // robbed two months ago
      {70965, 191, false, "Only from the working age of 16."},
      {70965, 192, false, ""},
      {70966, 193, false, "Only below the working age of 16."},
      {70966, 192, false, ""},
      {70967, 779, false, "Only from the retirement age of 65."},
      {70967, 780, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.activity) + " at " + std::to_string(c.ageMonths) + " months");
    m_adult->m_charStack.a_ageMonths = c.ageMonths;
    m_adult->m_workedLastMonth = c.workedLastMonth ? 1 : 0;
    EXPECT_EQ(Reasons(c.activity, m_adult), c.reason.empty() ? std::vector<std::string>{}
                                                              : std::vector<std::string>{c.reason});
  }
  Bundle().a_gameData->a_unreportedRobberyMonth = Clock().GetTotalMonth() - 1;
  EXPECT_TRUE(Reasons(70964, m_adult).empty());
  // Without checkCurrentJob none of these run.
  ActionCheckOptions rulesOnly;
  rulesOnly.checkCurrentJob = false;
  m_adult->m_charStack.a_ageMonths = 100;
  EXPECT_TRUE(Reasons(70965, m_adult, 0, rulesOnly).empty());
}

// The checks keep what a record says between calls: a mod patched in later
// is read by the next check all the same.
TEST_F(ActionRequirementsTest, ARecordPatchedAfterACheckIsReadAgain) {
  // 215 months is just under the 18 years asked.
  m_adult->m_charStack.a_ageMonths = 215;
  EXPECT_EQ(Reasons(70961, m_adult), std::vector<std::string>{"Too young for this."});
  const auto patchMinAge = [this](const char* years) {
    tinyxml2::XMLDocument mod;
    const std::string text = std::string("<activity><id>70961</id><action minAgeAction=\"") + years +
                             "\"/></activity>";
    ASSERT_EQ(mod.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    // The mod is applied in place to the stored record's document, so the next check reads the new
    // minimum. Patching back to 18 brings the refusal back.
    Sheets().PatchRecordFromMod(Record(70961).a_xmlDoc, mod.FirstChildElement("activity"), "activity");
  };
  patchMinAge("10");
  EXPECT_TRUE(Reasons(70961, m_adult).empty());
  patchMinAge("18");
  EXPECT_EQ(Reasons(70961, m_adult), std::vector<std::string>{"Too young for this."});
}

// Needing 100 hours with probability 1 and having 40 gives a fraction of 0.4. The text is a red
// total line, then the name padded so that the leading space, name, padding and the
// three-character "40%" fill 36 characters, then the hours line. The same text is the one problem.
// The practised result also reports the practice hours it was given.
TEST_F(ActionRequirementsTest, AShortQualificationIsShownInRedWithWhatIsMissing) {
  IncomeSt book;
  book.AddIncome(70104, 1, 40);
  std::list<ActionProblem> problems;
  const QualificationResult result = Rules().CheckPersonRequirements(Record(70970), problems, book, 300, false, false, 0);
  EXPECT_FLOAT_EQ(result.qualified, 0.4f);
  EXPECT_EQ(result.practiceMark, 0);
  const std::string name = Sheets().GetActionInfo(true, ObjInfo(70104)).GetName();
  const std::string expected = "@RED@Qualified 40.00%@@\n@RED@ " + name +
                               std::string(36 - 1 - name.size() - 3, ' ') + "40%@@\n  @RED@40/100@@";
  EXPECT_EQ(result.qualificationText, expected);
  EXPECT_EQ(Texts(problems), std::vector<std::string>{expected});

  // 50 hours of practice lift the experience asked for, not the other rules.
  problems.clear();
  const QualificationResult practised =
      Rules().CheckPersonRequirements(Record(70970), problems, IncomeSt{}, 300, false, false, 50);
  EXPECT_FLOAT_EQ(practised.qualified, 1.0f);
  EXPECT_EQ(practised.practiceMark, 50);
  EXPECT_TRUE(problems.empty());

  // Nothing asked: fully qualified, no text.
  const QualificationResult free = Rules().CheckPersonRequirements(Record(70951), problems, book, 300, false, false, 0);
  EXPECT_FLOAT_EQ(free.qualified, 1.0f);
  EXPECT_TRUE(free.qualificationText.empty());
}

// Two requirements weighted 0.5 each, with 100 of 100 and 50 of 100, give 0.5 + 0.25 = 0.75. The
// met one's lines come in blue before the unmet one's red lines. With seven unmet requirements,
// only five line pairs are written, followed by a red line saying more items follow.
TEST_F(ActionRequirementsTest, WhatIsMetIsListedFirstInBlueAndALongListIsCutShort) {
  IncomeSt book;
  book.AddIncome(70104, 1, 100);
  book.AddIncome(70105, 1, 50);
  float fraction = 0.0f;
  bool any = false;
  const std::string two = Rules().CheckQualifications(Record(70971), book, fraction, any);
  EXPECT_TRUE(any);
  EXPECT_FLOAT_EQ(fraction, 0.75f);
  EXPECT_EQ(Count(two, "@BLUE@"), 2u);  // the met one's two lines
  EXPECT_LT(two.find("@BLUE@"), two.find("@RED@ "));
  EXPECT_NE(two.find("75.00"), std::string::npos);

  fraction = 0.0f;
  const std::string seven = Rules().CheckQualifications(Record(70972), IncomeSt{}, fraction, any);
  EXPECT_FLOAT_EQ(fraction, 0.0f);
  EXPECT_EQ(Count(seven, "/10@@"), 5u);  // five line pairs
  EXPECT_EQ(Count(seven, "\n  @RED@0/10@@"), 5u);
  const std::string more = " @RED@" + T("qualifiedMoreItems") + "@@";
  ASSERT_GE(seven.size(), more.size());
  EXPECT_EQ(seven.substr(seven.size() - more.size()), more);
}

// For each shipped job, the course points alone give half the qualification. Adding the earlier
// job's points gives full qualification and an empty text.
TEST_F(ActionRequirementsTest, AShippedJobOfTwoRequirementsNeedsBoth) {
  const struct {
    int job, course, coursePoints, earlierJob, jobPoints;
  } cases[] = {{30005, 45201, 500, 30004, 2000}, {30016, 45301, 500, 30015, 960}};
  for (const auto& c : cases) {
    const XMLInfo job = Sheets().GetJobInfo(true, ObjInfo(c.job));
    IncomeSt book;
    book.AddIncome(c.course, 1, c.coursePoints);
    float fraction = 0.0f;
    bool any = false;
    Rules().CheckQualifications(job, book, fraction, any);
    EXPECT_FLOAT_EQ(fraction, 0.5f) << c.job << ": the course alone is half of it";
    book.AddIncome(c.earlierJob, 1, c.jobPoints);
    fraction = 0.0f;
    EXPECT_TRUE(Rules().CheckQualifications(job, book, fraction, any).empty()) << c.job;
    EXPECT_FLOAT_EQ(fraction, 1.0f) << c.job;
  }
}

// Holding any one of the listed jobs meets this rule. While none is held, the single reason starts
// with the bracketed tip and names the jobs, checked here for the second one.
TEST_F(ActionRequirementsTest, AJobAskedForIsAnyOfTheListedOnes) {
  const std::vector<std::string> reasons = Reasons(70973, m_adult);
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_EQ(reasons[0].rfind("[" + T("currentJobTip") + "]", 0), 0u);
  EXPECT_NE(reasons[0].find(Sheets().GetJobInfo(true, ObjInfo(30002)).GetName()), std::string::npos);
  Bundle().a_jobM->m_personJobs[m_adult->m_objectID].push_back(MakeJobStack(5, 30003, 0));
  EXPECT_TRUE(Reasons(70973, m_adult).empty());
}

// The eel rule asks for two to be held and one to be removed, and each unmet part is a reason. The
// person's and the household's items add up, and checking removes nothing. The property reason
// names the property type with its count until an owned one of that type stands on the site being
// checked.
TEST_F(ActionRequirementsTest, WaresAndPropertyMustBeAtHandTogether) {
  EXPECT_EQ(Reasons(70980, m_adult).size(), 2u);  // two eels to have, one to take away
  AddPersonAssets(20101, Bundle(), m_adult, 0, 1);
  EXPECT_EQ(Reasons(70980, m_adult).size(), 1u);
  AddHouseholdAssets(20101, Bundle(), 0, 1);  // the household's count too
  EXPECT_TRUE(Reasons(70980, m_adult).empty());
  EXPECT_EQ(m_adult->m_stockpile.m_assets.size(), 1u);  // nothing was taken

  const MapSites& sites = Bundle().a_mapM->m_mapSites;
  const std::vector<int> halls = sites.GetSiteIDsOfType(21003);
  ASSERT_FALSE(halls.empty());
  const std::vector<std::string> missing = Reasons(70981, m_adult, halls.front());
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find(Sheets().GetRestateInfo(true, ObjInfo(57201)).GetName()), std::string::npos);
  EXPECT_NE(missing[0].find("x1"), std::string::npos);
  HouseStack workshop;
  workshop.a_propertyID = 777;
  workshop.a_objInfo = ObjInfo(57201);
  workshop.a_siteID = halls.front();
  Bundle().a_restateM->m_ownedRestates[777] = workshop;
  EXPECT_TRUE(Reasons(70981, m_adult, halls.front()).empty());
}

// A tag asked for is met by the sound items whose ware provides it, the
// person's own and the household's it may use; a worn-out one does not count.
TEST_F(ActionRequirementsTest, ATagAskedForIsMetBySoundItemsThatProvideIt) {
  const auto missing = [this] { return Reasons(70979, m_adult); };
  ASSERT_EQ(missing().size(), 1u);
  EXPECT_NE(missing()[0].find("x2"), std::string::npos);
  // Each sound item counts once toward the 2 asked for, so holding one leaves x1 missing.
  AddPersonAssets(20203, Bundle(), m_adult, 0, 1);  // a box bed: power 4502
  ASSERT_EQ(missing().size(), 1u);
  EXPECT_NE(missing()[0].find("x1"), std::string::npos);
  AddPersonAssets(20204, Bundle(), m_adult, 0, 1);  // a stove provides other tags
  EXPECT_EQ(missing().size(), 1u);
  AddHouseholdAssets(20203, Bundle(), 0, 1);
  EXPECT_TRUE(missing().empty());
  // Wearing out only the person's box bed leaves one sound item, so the reason returns.
  for (auto& [key, item] : m_adult->m_stockpile.m_assets) {
    if (item.a_objInfo.a_objInfoID == 20203) item.a_condition = 0.0f;
  }
  EXPECT_EQ(missing().size(), 1u);
}

// A caller checking many actions in a row (the automatic choice) counts the
// person's items once; the check then reads those counts, not the stocks.
TEST_F(ActionRequirementsTest, WaresCountedOnceByTheCallerStandForThePersons) {
  AddPersonAssets(20101, Bundle(), m_adult, 0, 1);
  AddHouseholdAssets(20101, Bundle(), 0, 1);
  WareCounts usable;
  // The counts are filled once from the usable stock, and checking with them gives the same
  // reasons as checking without them. An empty count gives both ware reasons even though the
  // stocks hold the eels, so the stocks are not read when counts are given.
  Bundle().a_stackM->CountUsableWares(*m_adult, usable);
  ActionCheckOptions options;
  options.usableWares = &usable;
  EXPECT_TRUE(Reasons(70980, m_adult, 0, options).empty());
  EXPECT_EQ(Reasons(70980, m_adult, 0, options), Reasons(70980, m_adult));
  const WareCounts none;
  options.usableWares = &none;
  EXPECT_EQ(Reasons(70980, m_adult, 0, options).size(), 2u);
}

// A cost of 400000 against 100000 cash is refused. Setting the pending mortgage's borrowable
// amount and deposit lets the same check pass.
TEST_F(ActionRequirementsTest, APendingMortgageCountsAsMoneyForItsAction) {
  m_pfm->m_cashAmtCents = 100000;
  EXPECT_EQ(Reasons(70982, m_adult), std::vector<std::string>{T("cannotAfford")});
  m_pfm->m_debtInvM.m_pendingMortgage.a_instrumentMaxBorrowCents = 250000;
  m_pfm->m_debtInvM.m_pendingMortgage.a_instrumentDepositCents = 60000;
  EXPECT_TRUE(Reasons(70982, m_adult).empty());
}

// The result is the work hours still allowed, less those worked, less the ticks of queued work
// actions with the job's tag. Worked: 60 - 50 - 8 = 2. With 12 queued nothing is left, so the
// result is 0 with a reason. 160 allowed with none worked gives only 40, so a limit applies beyond
// the allowance.
TEST_F(ActionRequirementsTest, WorkAndStudyHoursAreCappedByWhatIsLeftAndQueued) {
  const struct {
    int allowed, worked, queued, expected;
    bool refused;
  } work[] = {
      {60, 50, 0, 10, false}, {60, 50, 8, 2, false}, {60, 50, 12, 0, true}, {160, 0, 0, 40, false},
  };
  for (const auto& c : work) {
    SCOPED_TRACE(std::to_string(c.allowed) + " allowed, " + std::to_string(c.worked) + " worked, " +
                 std::to_string(c.queued) + " queued");
    JobStack job = MakeJobStack(9, 30001, 0);
    job.a_jobHoursAllowed = c.allowed;
    job.a_jobHoursWorked = c.worked;
    Queue().m_actions.clear();
    if (c.queued > 0) {
      PlayerAction shift;
      shift.a_actionType = kActionWork;
      // The tag is the same 9 passed to MakeJobStack, so the shift counts against this job.
      shift.a_actionTagID = 9;
      shift.a_actionTicks = c.queued;
      Queue().m_actions.push_back(shift);
    }
    std::list<ActionProblem> problems;
    EXPECT_EQ(Rules().CheckWorkHours(m_adult->m_objectID, job, problems), c.expected);
    EXPECT_EQ(Texts(problems), c.refused ? std::vector<std::string>{T("maxHoursQueued")} : std::vector<std::string>{});
  }

  Queue().m_actions.clear();
  EduStack enrolment;
  enrolment.a_eduID = 4;
  enrolment.a_eduObjInfoID = 45001;
  // In the month of enrolment, the check still gives 40 hours but adds a reason.
  enrolment.a_eduEnrolMonth = Clock().GetTotalMonth();  // lessons begin next month
  std::list<ActionProblem> problems;
  EXPECT_EQ(Rules().CheckStudyHours(m_adult->m_objectID, enrolment, problems), 40);
  EXPECT_EQ(Texts(problems), std::vector<std::string>{T("eduStartNextMonth")});
  enrolment.a_eduEnrolMonth = 0;
  const XMLInfo education = Sheets().GetEduInfo(true, ObjInfo(45001));
  // Seven hours short of the course's maximum leaves 7, and reaching the maximum leaves 0 with a
  // reason.
  enrolment.m_eduTicksCompleted = GetMaxStudyHours(education, true) - 7;
  problems.clear();
  EXPECT_EQ(Rules().CheckStudyHours(m_adult->m_objectID, enrolment, problems), 7);
  enrolment.m_eduTicksCompleted += 7;
  EXPECT_EQ(Rules().CheckStudyHours(m_adult->m_objectID, enrolment, problems), 0);
  EXPECT_EQ(Texts(problems), std::vector<std::string>{T("maxHoursStudied")});
}

// Research passes with a rented home set and a listed company not yet researched. After
// researching it and clearing the home, both reasons appear, the already-done one first.
TEST_F(ActionRequirementsTest, ResearchNeedsAHomeAndACompanyNotResearchedYet) {
  HouseStack flat;
  flat.a_propertyID = 778;
  flat.a_objInfo = ObjInfo(57101);
  Bundle().a_restateM->m_rentedRestates[778] = flat;
  People().SetCurrentHome(778);
  Masset company;
  company.massetID = 5001;
  Bundle().a_marketM->m_listedMassets[5001] = company;
  std::list<ActionProblem> problems;
  Rules().CheckResearchAction(5001, problems);
  EXPECT_TRUE(problems.empty());
  People().AddResearchedSite(5001);
  People().SetCurrentHome(0);
  Rules().CheckResearchAction(5001, problems);
  EXPECT_EQ(Texts(problems), (std::vector<std::string>{T("alreadyDone"), T("homeless")}));
}

// The passion member's entries come before the site's own, which come from the record passed in,
// not from the type argument. An entry with cond is offered only when the type argument matches,
// so the plain 70107 stands after 70105 at a tea house. At type 21001, the conditional 70107 leads
// and the duplicate is left out. The goal-only 70988 appears at the chosen site 4444 and in the
// 21001 call, but not at the tea house with id 17.
TEST_F(ActionRequirementsTest, PassionsOfferTheirActivitiesBySiteKindAndGoalSite) {
  PassionStack passion;
  passion.a_passionObjInfoID = 33901;
  passion.m_participants = {m_adult->m_objectID};
  passion.m_chosenSiteID = 4444;
  People().m_passionM.m_passions[1] = passion;
  const XMLInfo teaHouse = Sheets().GetSiteInfo(true, ObjInfo(21006));
  const auto ids = [](const std::vector<ObjInfo>& list) {
    std::vector<int> found;
    for (const ObjInfo& entry : list) found.push_back(entry.a_objInfoID);
    return found;
  };
  // At a tea house: the fish market's entry is not offered, the goal's only at the chosen site.
  EXPECT_EQ(ids(Rules().GetPassionActions(m_adult->m_objectID, 21006, teaHouse, 17, "activities", "activity")),
            (std::vector<int>{70105, 70107, 70106, 70115, 70116, 70229}));
  EXPECT_EQ(ids(Rules().GetPassionActions(m_adult->m_objectID, 21006, teaHouse, 4444, "activities", "activity")),
            (std::vector<int>{70988, 70105, 70107, 70106, 70115, 70116, 70229}));
  EXPECT_EQ(ids(Rules().GetPassionActions(m_adult->m_objectID, 21001, teaHouse, 0, "activities", "activity")),
            (std::vector<int>{70107, 70988, 70105, 70106, 70115, 70116, 70229}));
  // Someone without the passion gets the place's own.
  const auto other = AddMember(2, 300, "Bo", "Marsh");
  EXPECT_EQ(ids(Rules().GetPassionActions(other->m_objectID, 21006, teaHouse, 0, "activities", "activity")),
            (std::vector<int>{70106, 70115, 70116, 70229}));
}

// A positive amount is taxable unless nonTaxableEarn is set. A negative or zero amount counts only
// when taxDeductibleSpend is set.
TEST_F(ActionRequirementsTest, EarningIsTaxedUnlessExemptAndSpendingDeductibleOnlyWhenSet) {
  const XMLInfo exempt = Record(70987);
  const XMLInfo plain = Record(70951);
  EXPECT_FALSE(Rules().IsMoneyTaxable(exempt, 500));
  EXPECT_TRUE(Rules().IsMoneyTaxable(plain, 500));
  EXPECT_TRUE(Rules().IsMoneyTaxable(exempt, -500));
  EXPECT_FALSE(Rules().IsMoneyTaxable(plain, -500));
  EXPECT_TRUE(Rules().IsMoneyTaxable(exempt, 0));  // nothing counts as spending
  EXPECT_FALSE(Rules().IsMoneyTaxable(plain, 0));
}

TEST_F(ActionRequirementsTest, APictureNameWithAFolderIsRefused) {
  // Clears earlier log lines so that only this call's output is read below.
  TakeLines();
  // An icon name with folder parts is not used. The blank picture takes its place, and one line
  // starting with ERROR: and the activity id is logged. A plain shipped icon name is kept as it
  // is.
  const PlayerAction action = Rules().MakePlayerAction(70990, -1, 0, 0, 1, kActionGen);
  EXPECT_EQ(action.a_secondImage, "HexagonBlank");
  const std::vector<std::string> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("ERROR: ", 0), 0u);
  EXPECT_NE(lines[0].find("70990"), std::string::npos);
  EXPECT_EQ(Rules().MakePlayerAction(70131, -1, 0, 0, 1, kActionGen).a_secondImage, "ActionEat");
}

// Revalidating the selected person rebuilds the open action list, which drops a child added to the
// old list, and rebuilds the automatic-play panel exactly once.
TEST_F(ActionRequirementsTest, RevalidatingAPersonRebuildsItsActionPanels) {
  UI& ui = *Bundle().a_ui;
  ASSERT_TRUE(ui.m_aLayout && ui.m_autoPlay);
  Bundle().a_peopleM->m_selectedPerson = m_adult->m_objectID;
  // Opened at the first site in the map's list; which site is used does not matter here.
  ui.m_aLayout->OpenActionLayout(Bundle().a_mapM->m_mapSites.m_sites.begin()->first, m_adult->m_objectID,
                                 "TabGeneralActions");
  ASSERT_NE(ui.m_aLayout->m_listLayout, nullptr);
  ui.m_autoPlay->OpenAutoPlay(m_adult->m_objectID);
  engine::Node* stale = engine::Node::create();
  stale->setName("stale");
  ui.m_aLayout->m_listLayout->addChild(stale);
  const int listed = ui.m_autoPlay->m_rebuilds;
  Rules().RevalidatePersonActivities(m_adult->m_objectID);
  // The shown person's list was built anew, at any site.
  EXPECT_EQ(ui.m_aLayout->m_listLayout->getChildByName("stale"), nullptr);
  EXPECT_EQ(ui.m_autoPlay->m_rebuilds, listed + 1);
}

}  // namespace
