// The tooltip texts that read a person, in a running game of the shipped
// content with a few records of the test's own: an action's money, items,
// needs, statuses, experience and company; a course's progress; automatic
// play's thoughts; a site's jobs, courses and firms; an item's users; a
// job's terms; and the hover of a status icon.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StockRules.h"
#include "core/ActionProblemsText.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "people/Person.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UITooltip.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

constexpr int kHaulNets = 70991;
constexpr int kBurnLantern = 70992;  // needs a lantern and uses it up
constexpr int kLantern = 20991;
constexpr int kRope = 20992;
constexpr int kNetCourse = 45991;
constexpr int kCourseWithoutMonths = 45992;
constexpr int kHarbourJob = 30001;
constexpr int kMalnourished = 12101;

class TipsInGameTest : public LayerTest {
 protected:
  void BeforeStart() override {
    // A second member, to share items with.
    m_settings.a_customCharacters[2] = m_settings.a_customCharacters[1];
    WriteTextFile("data/misc/tipTests.xml",
                  "<tags><tag><id>4991</id><stats active=\"1\"/><desc name=\"Test light\"/></tag></tags>");
    WriteTextFile("data/wares/tipTests.xml",
                  "<wares><ware><id>20991</id><stats active=\"1\"/><desc name=\"Test lantern\"/>"
                  "<shop money=\"-100\" type=\"household\"/><tags><power id=\"4991\" amt=\"1\"/></tags></ware>"
                  "<ware><id>20992</id><stats active=\"1\"/><desc name=\"Test rope\"/>"
                  "<shop money=\"-100\" type=\"household\"/></ware></wares>");
    WriteTextFile("data/activities/tipTests.xml",
                  "<activities><activity><id>70991</id><stats active=\"1\" tip=\"Haul the nets in.\"/>"
                  "<desc name=\"Haul nets\"/>"
                  "<action hours=\"2\" money=\"12345\" moneyVariance=\"0.2\">"
                  "<need id=\"1101\" amt=\"-10\"/><pref id=\"10030\" amt=\"1\"/>"
                  "<wareTagReq id=\"4991\" amt=\"1\" prob=\"0.5\"/><wareReq id=\"20992\" amt=\"1\"/>"
                  "<restateReq id=\"57201\" amt=\"1\"/><wareSpawn id=\"20991\" amt=\"2\"/>"
                  "<potential id=\"12101\" amt=\"1\" prob=\"0.5\"/><status id=\"12301\" amt=\"2\"/>"
                  "<xpGain id=\"70101\" amt=\"10\"/></action></activity>"
                  "<activity><id>70992</id><stats active=\"1\"/><desc name=\"Burn the lantern\"/>"
                  "<action hours=\"1\"><wareReq id=\"20991\" amt=\"1\"/><wareRemove id=\"20991\" amt=\"1\"/>"
                  "</action></activity></activities>");
    WriteTextFile("data/educations/tipTests.xml",
                  "<educations><education><id>45991</id><stats active=\"1\"/><desc name=\"Net school\"/>"
                  "<study hours=\"120\" months=\"12\"/></education>"
                  "<education><id>45992</id><stats active=\"1\"/><desc name=\"Open lessons\"/>"
                  "<study hours=\"120\"/></education></educations>");
  }
  void SetUp() override {
    LayerTest::SetUp();
    People().m_selectedPerson = FirstMember();
    // Prices at the level of a new game, so that the data's money shows as it is.
    Bundle().a_economyM->m_industryPriceLevels[1531] = 1.0f;
    Bundle().a_economyM->ClearPriceCache();
  }

  TipM& Tips() { return *Bundle().a_tipM; }
  XMLSheets& Sheets() { return *Bundle().a_xmlSheets; }
  std::string T(const std::string& key) { return Sheets().Translate(key); }
  std::string Money(long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, false); }
  std::string Hours(int hours) { return Sheets().FormatDuration(hours, false); }
  static std::string Pad(const std::string& left, const std::string& right) {
    return PadTextToWidth(left, right) + "\n";
  }
  Person& Selected() { return *People().GetSelectedPerson(); }
  XMLInfo Record(int id) { return Sheets().GetAvailableData(ObjInfo(id)); }
  PlayerAction HaulNets(int siteID = 0) {
    PlayerAction action;
    action.a_actionObjInfoID = kHaulNets;
    action.a_actionTicks = 2;
    action.a_actionSiteID = siteID;
    return action;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  int CurrentMonth() { return Bundle().a_counter->GetTotalMonth(); }
};

// ---- Actions ----

TEST_F(TipsInGameTest, AnActionTipOpensWithItsDescriptionTitleMoneyAndHours) {
  const std::string head = "Haul the nets in.\n\n" + T("activityTitle") + ": Haul nets\n";
  const std::string hours = Pad(" " + T("hoursTitle"), Hours(2));
  // Money that varies is an estimate of its first two digits.
  const std::string estimated = Tips().GetActionTip(HaulNets(), kHaulNets, TipM::kMoneyFromData, 1.0f, {}, "Money");
  EXPECT_EQ(estimated.rfind(head + Pad(" Money", "~" + Money(12000)) + hours, 0), 0u) << estimated;
  EXPECT_NE(estimated.back(), '\n');
  // A caller's own amount is shown as it is, negative ones with the minus sign.
  const std::string paid = Tips().GetActionTip(HaulNets(), kHaulNets, -5000, 1.0f, {}, "Price");
  EXPECT_EQ(paid.rfind(head + Pad(" Price", Money(-5000)) + hours, 0), 0u) << paid;
  EXPECT_EQ(Money(-5000).front(), '-');
  // A list that shows no money.
  EXPECT_EQ(Tips().GetActionTip(HaulNets(), kHaulNets, TipM::kNoMoneyLine, 1.0f, {}, "Money").rfind(head + hours, 0),
            0u);
  // Nothing to describe, or no one to describe it for.
  EXPECT_EQ(Tips().GetActionTip(HaulNets(), 0, 0, 1.0f, {}, "Money"), "");
  People().m_selectedPerson = 0;
  EXPECT_EQ(Tips().GetActionTip(HaulNets(), kHaulNets, 0, 1.0f, {}, "Money"), "");
  EXPECT_EQ(Tips().GetActionDetailsTip(0, Record(kHaulNets), 1.0f, {}), "");
}

TEST_F(TipsInGameTest, TheItemsBlockShowsWhatIsUsedOrWhatIsAskedFor) {
  AddHouseholdAssets(kLantern, Bundle(), 0, 1);
  const XMLInfo action = Record(kHaulNets);
  const std::string asked = "[" + T("needItemsTagTitle") + "]\n" + Pad(" Test light {50%}", "x1") + "[" +
                            T("needItemsTitle") + "]\n" + Pad(" Test rope", "x1");

  // Doable: the lantern the take would use, once although two lists could take it.
  const std::string doable = Tips().GetActionDetailsTip(0, action, 1.0f, {});
  EXPECT_TRUE(Has(doable, "[" + T("usingItemsTitle") + "]\n" + Pad(" Test lantern", "x1") + "[")) << doable;
  EXPECT_FALSE(Has(doable, asked));
  // An action that needs a lantern and uses it up, two in stock: the lantern
  // needed is the one used up (the action's own check lets one item serve
  // both lists), not one lantern each.
  AddHouseholdAssets(kLantern, Bundle(), 0, 1);
  const std::string twoInStock = Tips().GetActionDetailsTip(0, Record(kBurnLantern), 1.0f, {});
  EXPECT_TRUE(Has(twoInStock, "[" + T("usingItemsTitle") + "]\n" + PadTextToWidth(" Test lantern", "x1")))
      << twoInStock;
  EXPECT_FALSE(Has(twoInStock, "x2")) << twoInStock;

  // Not doable: what it asks for instead.
  const std::string refused = Tips().GetActionDetailsTip(0, action, 1.0f, {ActionProblem{"Too tired"}});
  EXPECT_TRUE(Has(refused, asked)) << refused;
  EXPECT_FALSE(Has(refused, T("usingItemsTitle")));

  // At a site where the household owns none of the property it needs.
  const int siteID = Bundle().a_mapM->m_mapSites.m_sites.begin()->first;
  EXPECT_TRUE(Has(Tips().GetActionDetailsTip(siteID, action, 1.0f, {}), asked));

  // What it makes, the statuses it brings on and those it adds time to.
  EXPECT_TRUE(Has(doable, "[" + T("spawnItemsTitle") + "]\n" + Pad(" Test lantern", "x2")));
  const std::string malnourished = Sheets().GetStatusInfo(true, ObjInfo(kMalnourished)).GetName();
  EXPECT_TRUE(Has(doable, "[" + T("potentialStatusTitle") + "]\n@RED@" + PadTextToWidth(" " + malnourished, "+1.00%")))
      << doable;
  EXPECT_TRUE(Has(doable, "[" + T("statusTimeChangeTitle") + "]\n@BLUE@"));
}

// "Cook a meal" asks for its food through a group: the tip lists the group's
// wares as the detail box does, and a ware both needed and used up is one
// red reason, not two.
TEST_F(TipsInGameTest, AMealsFoodComesThroughItsGroupAndEachMissingFoodIsSaidOnce) {
  const XMLInfo meal = Record(70101);
  const std::string bread = Record(20101).GetName();
  const std::string eel = Record(20102).GetName();
  const std::string refused = Tips().GetActionDetailsTip(0, meal, 1.0f, {ActionProblem{"Too tired"}});
  EXPECT_TRUE(Has(refused, "[" + T("needItemsTitle") + "]\n" + Pad(" " + bread, "x1") + Pad(" " + eel, "x1")))
      << refused;
  EXPECT_TRUE(Has(refused, "[" + T("removeItemsTitle") + "]\n" + Pad(" " + bread, "x1") + Pad(" " + eel, "x1")))
      << refused;

  People().m_householdStock.m_assets.clear();
  for (int id : People().GetPersonIDs()) People().GetPerson(id, false)->m_stockpile.m_assets.clear();
  std::list<ActionProblem> problems;
  People().m_actionFact->CheckWaresAndProperty(meal, Selected(), 0, problems);
  ASSERT_FALSE(problems.empty());
  const std::string reasons = ActionProblemsText(problems);
  for (const ActionProblem& problem : problems) {
    const std::string line = "@RED@" + problem.a_problemString + "@@\n";
    const std::size_t first = reasons.find(line);
    ASSERT_NE(first, std::string::npos) << reasons;
    EXPECT_EQ(reasons.find(line, first + 1), std::string::npos) << reasons;
  }
}

TEST_F(TipsInGameTest, NeedsExperienceAndCompanyAreForTheSelectedPerson) {
  const XMLInfo action = Record(kHaulNets);
  const std::string hunger = Sheets().GetTagInfo(true, ObjInfo(1101)).GetName();
  const std::string xp = Record(70101).GetName();
  Selected().a_openToMeetPeople = 1;
  const std::string adult = Tips().GetActionDetailsTip(0, action, 1.0f, {});
  // Hunger falls by 10 an hour for two hours: a loss, in red.
  EXPECT_TRUE(Has(adult, "[" + hunger + "]\n@RED@" + PadTextToWidth(" " + T("baseTitle"), "-20") + "@@\n")) << adult;
  EXPECT_TRUE(Has(adult, "[" + T("experienceTitle") + "]\n" + Pad(" " + xp, "+20")));
  // Cooking brings people together at 0.5: the square root of it.
  EXPECT_TRUE(Has(adult, "\n\n" + PadTextToWidth(T("chanceToMeetTitle"), "70.71%"))) << adult;

  // A baby learns nothing, and someone who keeps to themselves meets no one.
  Selected().m_charStack.a_ageMonths = 0;
  Selected().a_openToMeetPeople = 0;
  const std::string baby = Tips().GetActionDetailsTip(0, action, 1.0f, {});
  EXPECT_TRUE(Has(baby, "[" + T("experienceTitle") + "]\n" + PadTextToWidth(" " + xp, "0"))) << baby;
  EXPECT_FALSE(Has(baby, T("chanceToMeetTitle")));
}

// ---- Study ----

TEST_F(TipsInGameTest, StudyProgressExpectsTheChangeOfTheHoursStudied) {
  EduStack enrolment;
  enrolment.a_eduID = 901;
  enrolment.a_eduObjInfoID = kNetCourse;
  enrolment.a_eduEnrolMonth = CurrentMonth() - 1;
  const struct {
    int studied;
    const char* change;
  } cases[] = {{60, "-8.33"}, {180, "4.17"}, {120, "0.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.studied);
    enrolment.m_eduTicksCompleted = c.studied;
    Selected().m_experience.m_enrolments[901] = enrolment;
    const std::string tip = Tips().GetStudyProgressTip(FirstMember(), 901);
    EXPECT_TRUE(Has(tip, Pad(" " + T("expectedChange"), c.change))) << tip;
    EXPECT_TRUE(Has(tip, Pad(" " + T("minimum"), Hours(120)) + Pad(" " + T("maximum"), Hours(240))));
    EXPECT_EQ(tip.back(), '\n');
  }
  // A course of no months expects nothing rather than dividing by zero.
  enrolment.a_eduObjInfoID = kCourseWithoutMonths;
  Selected().m_experience.m_enrolments[901] = enrolment;
  const std::string endless = Tips().GetStudyProgressTip(FirstMember(), 901);
  EXPECT_FALSE(Has(endless, T("expectedChange"))) << endless;
  EXPECT_TRUE(Has(endless, "[" + T("thisMonth") + "]"));

  // Lessons that begin next month.
  enrolment.a_eduEnrolMonth = CurrentMonth();
  Selected().m_experience.m_enrolments[901] = enrolment;
  EXPECT_EQ(Tips().GetStudyProgressTip(FirstMember(), 901),
            T("graduateXPTip") + "\n\n" + Pad(T("eduTotalPerformance"), "50.00") + T("eduStartNextMonth"));
  EXPECT_EQ(Tips().GetStudyProgressTip(-5, 901), "");
}

// ---- Thoughts ----

TEST_F(TipsInGameTest, ThoughtsShowTheReasonsOfTheLastWeighingAndItsAge) {
  const std::string title =
      Sheets().Translate("priorityThoughts", "PERSONNAME", Selected().m_charStack.GetFullName()) + "\n\n";
  AutoStack candidate;
  candidate.a_lastDesireProblemString = "@RED@Too far@@\n------------\n";
  EXPECT_EQ(Tips().GetThoughtsTip(FirstMember(), candidate),
            title + candidate.a_lastDesireProblemString + "@RED@" + PadTextToWidth("Priority", "-1000") + "@@\n");

  candidate.a_priority = 2;
  candidate.a_lastDesireProblemString.clear();
  candidate.a_desireComponents = {{4041, 12.6f}, {4016, 0.0f}, {4021, -3.2f}};
  Bundle().a_counter->uniCount = 5012;
  candidate.a_lastUniCount = 5000;
  EXPECT_EQ(Tips().GetThoughtsTip(FirstMember(), candidate),
            title + "@RED@" + PadTextToWidth("Distance", "-3") + "@@\n@BLUE@" + PadTextToWidth("Needs", "+12") +
                "@@\n\n" + Sheets().Translate("hoursAgo", "HOURS", "12") + "\n");
  // Counted on the clock's low 32 bits, where the tick was kept; no count overflows.
  const struct {
    long long now;
    int last;
    const char* hours;
  } ages[] = {{(1LL << 32) + 12, 0, "12"}, {3000000000LL, 2147483000, "852517000"}, {10, 2147483647, "-2147483637"}};
  for (const auto& age : ages) {
    Bundle().a_counter->uniCount = age.now;
    candidate.a_lastUniCount = age.last;
    const std::string tip = Tips().GetThoughtsTip(FirstMember(), candidate);
    EXPECT_TRUE(Has(tip, Sheets().Translate("hoursAgo", "HOURS", age.hours))) << age.now << " " << tip;
  }
  candidate.a_lastUniCount = -1;
  const std::string never = Tips().GetThoughtsTip(FirstMember(), candidate);
  EXPECT_EQ(never.substr(never.size() - T("never").size() - 2), "\n" + T("never") + "\n");
  EXPECT_EQ(Tips().GetThoughtsTip(-5, candidate), "");
}

// ---- Sites, items, jobs ----

TEST_F(TipsInGameTest, ASiteListsThePersonsJobsCoursesAndItsFirms) {
  const Site site = Bundle().a_mapM->m_mapSites.m_sites.begin()->second;
  const std::shared_ptr<Person> person = People().GetSelectedPerson();
  EXPECT_EQ(Tips().GetSiteWorkTip(person, site, true), "");
  EXPECT_EQ(Tips().GetSiteFirmsTip(person, site, true), "");

  JobStack job;
  job.a_jobInfoID = kHarbourJob;
  job.a_jobSiteID = site.a_siteID;
  job.a_jobPerformance = 0.25f;
  JobM& jobs = *Bundle().a_jobM;
  jobs.m_personJobs[FirstMember()] = {job, job};
  jobs.m_personJobs[FirstMember()].back().a_jobPerformance = 1.0f;
  const std::string jobTitle = T("workTitle") + ": " + Sheets().GetJobInfo(true, ObjInfo(kHarbourJob)).GetName() + "\n";
  const std::string performance = " " + T("workPerformanceTitle") + " ";
  EXPECT_EQ(Tips().GetSiteWorkTip(person, site, true), "------------\n" + jobTitle + Pad(performance, "25%") +
                                                           "------------\n" + jobTitle +
                                                           PadTextToWidth(performance, "100%"));

  EduStack enrolment;
  enrolment.a_eduObjInfoID = kNetCourse;
  enrolment.a_eduSiteID = site.a_siteID;
  Selected().m_experience.m_enrolments[902] = enrolment;
  // One course is a course, its name apart from the colon.
  EXPECT_EQ(Tips().GetSiteEducationTip(site, false, person), T("courseTitle") + ": Net school");

  for (int id : {801, 802, 803}) {
    FirmStack firm;
    firm.a_firmID = id;
    firm.a_siteID = site.a_siteID;
    firm.a_firmName = "Firm " + std::to_string(id);
    Bundle().a_firmM->m_firms[id] = firm;
  }
  EXPECT_EQ(Tips().GetSiteFirmsTip(person, site, false), "Firm 801\nFirm 802\nFirm 803");
  const std::string hover = Ui().GetSiteHoverTip(site, "Quay");
  EXPECT_EQ(hover, "Quay\n" + Tips().GetSiteWorkTip(person, site, true) + "\n------------\n" + T("courseTitle") +
                       ": Net school\n------------\nFirm 801\n------------\nFirm 802\n------------\nFirm 803");
}

TEST_F(TipsInGameTest, AnItemNamesItsUsersWithoutATrailingComma) {
  const std::vector<int> members = People().GetPersonIDs();
  ASSERT_GE(members.size(), 2u);
  AssetStack item = AddHouseholdAssets(kLantern, Bundle(), 0, 1).front();
  item.m_assetUsers = {{members[0], 1}, {members[1], 3}};
  const std::string names = People().GetPerson(members[0])->m_charStack.GetFullName() + ", " +
                            People().GetPerson(members[1])->m_charStack.GetFullName();
  EXPECT_EQ(Tips().GetItemUsersTip(item), "@BLUE@" + T("itemUsers") + " (1):  " + names + "@@");
}

// An owned item wears out with time and with use, both from one condition:
// its tip's time and hours of use are that condition's share of the ware's
// (in whole hours, the last part-hour counting as one), and a new item's are
// the shop's figures for the ware.
TEST_F(TipsInGameTest, AnItemsLifeAndUseAgreeWithItsConditionAndTheShop) {
  UIInfoBuilder& builder = *Bundle().a_uiInfoBuilder;
  const auto shopLines = [&](int ware) {
    for (const InfoIcon& icon : builder.GetShopItemIcons(FirstMember(), 0, ObjInfo(ware))) {
      if (icon.a_icon == "UIIconWarranty") return icon.a_tip;
    }
    return std::string();
  };
  const auto share = [](float condition, int hours) {
    return static_cast<int>(std::ceil(std::round(static_cast<double>(condition) * hours * 1.0e4) / 1.0e4));
  };
  // Smoked eel and bread (eaten in an hour, they keep two weeks and one), boots (worn for 2000 hours).
  for (const int ware : {20101, 20102, 20201}) {
    const XMLInfo record = Record(ware);
    const int life = record.GetStatInt("decayHours");
    const int use = record.GetStatInt("usageHours");
    ASSERT_GT(life, 0);
    ASSERT_GT(use, 0);
    for (const float condition : {1.0f, 0.5833f, 0.25f, 0.001f}) {
      SCOPED_TRACE(std::to_string(ware) + " at " + std::to_string(condition));
      AssetStack item;
      item.a_objInfo = ObjInfo(ware);
      item.a_condition = condition;
      const std::string tip = Tips().GetItemTip(item);
      EXPECT_TRUE(Has(tip, Pad(T("condition"), FloatToString(static_cast<double>(condition) * 100.0, 2) + "%"))) << tip;
      const std::string lifeText = Hours(share(condition, life));
      const std::string useText = Sheets().FormatDuration(share(condition, use), true);
      EXPECT_TRUE(Has(tip, Pad(" " + T("expectedLifeTimeTitle"), lifeText))) << tip;
      EXPECT_TRUE(Has(tip, PadTextToWidth(" " + T("expectedUsageTimeTitle"), useText))) << tip;
      if (condition == 1.0f) {
        const std::string shop = shopLines(ware);
        EXPECT_TRUE(Has(shop, PadTextToWidth(T("expectedLifeTimeTitle"), lifeText))) << shop;
        EXPECT_TRUE(Has(shop, PadTextToWidth(T("expectedUsageTimeTitle"), useText))) << shop;
      }
    }
  }
}

TEST_F(TipsInGameTest, AJobShowsItsWageHoursAndPerformanceByItsKind) {
  const std::string title =
      "------------\n" + T("jobDetailsTitle") + ": " + Sheets().GetJobInfo(true, ObjInfo(kHarbourJob)).GetName() + "\n";
  JobStack job;
  job.a_jobID = 991;
  job.a_jobInfoID = kHarbourJob;
  job.a_jobType = 3;
  job.a_jobHoursAllowed = 80;
  job.a_jobPerformance = 0.25f;
  job.a_jobAgreedPayCents = 1500;
  Bundle().a_jobM->m_openJobs[991] = job;
  EXPECT_EQ(Tips().GetJobDetailsTip(kHarbourJob, 991, TipM::kWageAgreed),
            title + "[" + T("casualTitle") + "]\n" + Pad(" " + T("agreedWage"), Money(1500)) +
                Pad(" " + T("monthlyHoursApproxTitle"), Hours(80)) +
                PadTextToWidth(" " + T("workPerformanceTitle"), "25%"));
  Bundle().a_jobM->m_openJobs[991].a_jobType = 2;
  EXPECT_TRUE(
      Has(Tips().GetJobDetailsTip(kHarbourJob, 991, TipM::kWageAgreed), Pad(" " + T("monthlyHoursTitle"), Hours(80))));
  // No wage to show: an empty line in its place.
  Bundle().a_jobM->m_openJobs[991].a_jobType = 1;
  EXPECT_EQ(Tips().GetJobDetailsTip(kHarbourJob, 991, 0),
            title + "[" + T("fullTimeTitle") + "]\n\n" + PadTextToWidth(" " + T("monthlyHoursTitle"), Hours(80)));
  EXPECT_TRUE(Has(Tips().GetJobDetailsTip(kHarbourJob, 991, TipM::kWageOffered), " " + T("offeredWage")));
  People().m_selectedPerson = 0;
  EXPECT_EQ(Tips().GetJobDetailsTip(kHarbourJob, 991, TipM::kWageOffered),
            title + "[" + T("fullTimeTitle") + "]\n\n" + PadTextToWidth(" " + T("monthlyHoursTitle"), Hours(80)));
  // A job no one has: its default record.
  EXPECT_EQ(Tips().GetJobDetailsTip(kHarbourJob, 12345, TipM::kWageAgreed),
            title + "[]\n" + PadTextToWidth(" " + T("workPerformanceTitle"), "25%"));
}

// ---- The status icon's hover ----

TEST_F(TipsInGameTest, AStatusIconAsksForItsTipOnlyWhenThePointerIsOnIt) {
  engine::Sprite* icon = engine::Sprite::create();
  icon->setContentSize(engine::Size(40.0f, 40.0f));
  icon->setPosition(engine::Vec2(600.0f, 400.0f));
  Ui().addChild(icon, 100);
  Tips().AddStatusHoverListener(icon, kMalnourished, {2, 1});
  Move(ScreenMiddle(icon));
  const std::string expected = Tips().GetStatusTipText(kMalnourished, {2, 1});
  EXPECT_EQ(Ui().m_tooltip->GetText(), expected);
  EXPECT_EQ(expected.rfind(Sheets().GetStatusInfo(true, ObjInfo(kMalnourished)).GetName() + " x2\n", 0), 0u);
  Move(engine::Vec2(1200.0f, 650.0f));
  EXPECT_FALSE(Has(Ui().m_tooltip->GetText(), expected));
}

// ---- Every text the tips ask for is in the shipped language sheets ----

TEST_F(TipsInGameTest, TheShippedTextsHoldEveryKeyTheTipsRead) {
  AddHouseholdAssets(kLantern, Bundle(), 0, 1);
  AssetStack item = AddHouseholdAssets(20206, Bundle(), 1000, 1).front();
  const Site site = Bundle().a_mapM->m_mapSites.m_sites.begin()->second;
  const std::shared_ptr<Person> person = People().GetSelectedPerson();
  TakeLines();
  std::string all = Tips().GetActionTip(HaulNets(site.a_siteID), kHaulNets, 0, 1.0f, {}, "Money");
  all += Tips().GetActionDetailsTip(0, Record(kHaulNets), 1.0f, {ActionProblem{"No"}});
  all += Tips().GetItemTip(item) + Tips().GetItemUsersTip(item) + Tips().GetWareTip(Record(kLantern));
  all += Tips().GetStatusTipText(12011, {1, 2}) + Tips().GetPotentialTip(Record(kMalnourished), true, 0.1f);
  all += Tips().GetCourseTip(kNetCourse) + Tips().GetStudyProgressTip(FirstMember(), 1);
  all += Tips().GetPolicyImpactTip(T("crimeModifier"), 1.2f) + Tips().GetCityPolicyImpactTip({5021}, 1, T("cityTitle"));
  all += Tips().GetPolicyEffectsTip(Record(5112), 1.0f) + Tips().GetContractAwarenessTip(1, 0.5f);
  all += Tips().GetTenantRenewTip(HouseStack{}) + Tips().GetValidSitesTip(33001, 70101);
  all += Tips().GetHomeServiceUsesTip(4901) + Tips().GetShortcutTip("keyOpenAssetWindow");
  all += Tips().GetGoalSitesTip(Record(33001), 1, T("validSitesTitle"));
  all += Tips().GetJobDetailsTip(kHarbourJob, 1, 1) + Tips().GetSiteWorkTip(person, site, true);
  all += Ui().GetSiteHoverTip(site, "Quay");
  AutoStack candidate;
  candidate.a_priority = 1;
  candidate.a_desireComponents = {{4041, 3.0f}};
  all += Tips().GetThoughtsTip(FirstMember(), candidate);
  ContractStack contract;
  contract.m_requiredJobHours = {{kHarbourJob, 10}};
  all += Tips().GetContractTip(contract);
  EXPECT_FALSE(all.empty());
  EXPECT_EQ(LinesStartingWith(TakeLines(), "WARNING: translation does not exist"), std::vector<std::string>{});
}

}  // namespace
