/*
 * Writes the XML record sheets the detail-box tests read, then gives each test a layout on the
 * interface and helpers for reading a box's icons. BeforeStart writes the activities, the lamp
 * ware, the utility and industry tags, three sites and three homes as files under data/. SetUp
 * runs after it and adds the layout. Tests look records up through Record and T, make people
 * through Member or NewMember, and check the icon lists from UIInfoBuilder with IconNames, TipOf
 * and Count. BoxesTest extends BeforeStart and must call this one first so that both sets of
 * sheets are written.
 */
#pragma once
// A running game with records made for the detail boxes (activities, a
// ware, a utility, a site and a home kind whose keys each show one icon),
// a layout to put boxes and rows on, and helpers that read a box's icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/CharStack.h"
#include "people/Person.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/TempDir.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/info/UIInfoBuilder.h"

namespace infobox {

// Activities.
inline constexpr int kSocialTea = 99801;        // only the preference for company
inline constexpr int kStillHour = 99802;        // only "freezeNeeds"
inline constexpr int kLeaflets = 99803;         // only "brandAwareness"
inline constexpr int kTalkUp = 99804;           // "brandReputation" and "brandAwareness"
inline constexpr int kPersonalWait = 99805;     // interval 3, from the last go
inline constexpr int kFixedWait = 99806;        // interval 12 on set months
inline constexpr int kOddWait = 99807;          // interval 2 of an unknown kind
inline constexpr int kHouseholdWait = 99808;    // interval 3, "intervalGlobal" 2
// The literal ids inside the sheets below are these shipped records: currentJob 30001 is
// kKnownJob, xpReq and xpGain 70104 are kKnownExperience, and wareReq and wareSpawn 20206 are
// kKnownWare, so a change to one must follow the other.
inline constexpr int kJobOnly = 99811;          // only "requires"/"currentJob"
inline constexpr int kUnderThirtyOne = 99812;   // "maxAgeAction" 30
inline constexpr int kNeedsExperience = 99813;  // "requires"/"xpReq"
inline constexpr int kNeedsWares = 99814;       // ware and property lists with shares
inline constexpr int kPoliceReport = 99815;     // "policeReport" and a hint
inline constexpr int kBabyCare = 99816;         // "requireAdult"
inline constexpr int kFreeButVolatile = 99821;  // "money" 0 with a variance
inline constexpr int kLessons = 99822;          // "xpGain"
inline constexpr int kSmokeEels = 99823;        // "wareSpawn", household size counts
inline constexpr int kOutcomeRecord = 99824;    // a spawn under a goal's outcome, "autoIgnoreSpawn"
inline constexpr int kPaidWork = 99825;         // "money" 500 and a hint
// Other records.
inline constexpr int kLampWare = 99831;      // uses the utility while owned
inline constexpr int kCheapUtility = 99841;  // "baseCost" 10
inline constexpr int kTestIndustry = 99842;
inline constexpr int kItemsOnlySite = 99851;   // sells single wares only
inline constexpr int kBankSite = 99852;        // jobs with an amount, "financial" 0.5
inline constexpr int kBareSite = 99853;        // no lists at all
inline constexpr int kRoomyHome = 99861;       // floorspace 100, home activities
inline constexpr int kNoRoomHome = 99862;      // floorspace 0
inline constexpr int kIndustriesOnly = 99863;  // "tags"/"industry" only
inline constexpr int kKnownJob = 30001;        // the shipped fish seller
inline constexpr int kKnownWare = 20206;       // the shipped oil lamp
inline constexpr int kKnownExperience = 70104;

// The action argument must close the action element itself, either as attributes ending in "/>" or
// as ">" plus children and "</action>"; more is appended after it. For example, the action
// "freezeNeeds=\"1\"/>" gives <action hours="1" freezeNeeds="1"/>. stats lands inside the stats
// element after active="1".
inline std::string Activity(int id, const std::string& name, const std::string& action, const std::string& more = "",
                            const std::string& stats = "") {
  return "<activity><id>" + std::to_string(id) + "</id><stats active=\"1\" " + stats + "/><desc name=\"" + name +
         "\"/><image icon=\"ActionRest\"/><action hours=\"1\" " + action + more + "</activity>";
}

// Each sheet gets its own file name, infoBoxes.xml, so the shipped sheets in the same folders stay
// as they are.
inline void WriteInfoBoxSheets() {
  WriteTextFile(
      "data/activities/infoBoxes.xml",
      "<activities>" + Activity(kSocialTea, "Social tea", "><pref id=\"10065\" amt=\"1\"/></action>") +
          Activity(kStillHour, "Still hour", "freezeNeeds=\"1\"/>") +
          Activity(kLeaflets, "Hand out leaflets", "><brandAwareness id=\"1532\" amt=\"5\"/></action>") +
          Activity(kTalkUp, "Talk up the firm",
                   "><brandAwareness id=\"1532\" amt=\"5\"/><brandReputation id=\"1533\" amt=\"5\"/></action>") +
          Activity(kPersonalWait, "Personal wait", "interval=\"3\" intervalType=\"0\"/>") +
          Activity(kFixedWait, "Fixed wait", "interval=\"12\" intervalType=\"2\" intervalStart=\"9\"/>") +
          Activity(kOddWait, "Odd wait", "interval=\"2\" intervalType=\"3\"/>") +
          Activity(kHouseholdWait, "Household wait", "interval=\"3\" intervalType=\"0\" intervalGlobal=\"2\"/>") +
          Activity(kJobOnly, "Job only", "/>", "<requires><currentJob id=\"30001\"/></requires>") +
          Activity(kUnderThirtyOne, "Under thirty-one", "maxAgeAction=\"30\"/>") +
          Activity(kNeedsExperience, "Needs experience", "/>",
                   "<requires><xpReq id=\"70104\" amt=\"40\" prob=\"1\"/></requires>") +
          Activity(kNeedsWares, "Needs wares",
                   "><wareReq id=\"20206\" amt=\"2\" prob=\"0.5\"/><restateReq id=\"57201\" amt=\"1\" "
                   "prob=\"0.5\"/></action>") +
          Activity(kPoliceReport, "Report a burglary", "policeReport=\"1\"/>", "", "tip=\"The police may help.\"") +
          Activity(kBabyCare, "Crawl about", "requireAdult=\"1\"/>") +
          Activity(kFreeButVolatile, "Free but volatile", "money=\"0\" moneyVariance=\"0.5\"/>") +
          Activity(kLessons, "Lessons", "><xpGain id=\"70104\" amt=\"3\" prob=\"0.5\"/></action>") +
          Activity(kSmokeEels, "Smoke eels",
                   "autoHouseholdSizeSpawnMod=\"1\"><wareSpawn id=\"20206\" amt=\"1\"/></action>") +
          Activity(kOutcomeRecord, "Outcome record", "autoIgnoreSpawn=\"1\"/>",
                   "<goal1outcome1><wareSpawn id=\"20206\" amt=\"2\"/></goal1outcome1>") +
          Activity(kPaidWork, "Paid work", "money=\"500\" finType=\"2041\"/>", "", "tip=\"Bring gloves.\"") +
          "</activities>");
  // The lamp costs 100 (money -100 in the shop) and lists the cheap utility under
  // consumptionPassive at 0.5, which is what links kLampWare to kCheapUtility.
  WriteTextFile("data/wares/infoBoxes.xml",
                "<wares><ware><id>" + std::to_string(kLampWare) +
                    "</id><stats active=\"1\"/><desc name=\"Test lamp\"/><shop money=\"-100\" finType=\"2112\"/>"
                    "<tags><consumptionPassive id=\"" +
                    std::to_string(kCheapUtility) + "\" prob=\"0.5\"/></tags></ware></wares>");
  // The industry stat of 1 marks kTestIndustry as an industry tag; kIndustriesOnly points at it
  // with prob 0.6.
  WriteTextFile("data/misc/infoBoxes.xml",
                "<tags><tag><id>" + std::to_string(kCheapUtility) +
                    "</id><stats active=\"1\" baseCost=\"10\"/><desc name=\"Cheap oil\"/></tag>"
                    "<tag><id>" +
                    std::to_string(kTestIndustry) +
                    "</id><stats active=\"1\" industry=\"1\"/><desc name=\"Test trade\"/></tag></tags>");
  // All three sites share the fish market icon, so only their lists differ: single wares for one,
  // a financial enable of 0.5 and two fish-seller jobs for the bank, nothing for the bare site.
  WriteTextFile("data/sites/infoBoxes.xml",
                "<sites><site><id>" + std::to_string(kItemsOnlySite) +
                    "</id><stats active=\"1\"/><desc name=\"Items only\"/><image icon=\"SiteFishMarket\"/>"
                    "<purchases><asset id=\"20206\"/></purchases></site>"
                    "<site><id>" +
                    std::to_string(kBankSite) +
                    "</id><stats active=\"1\"/><desc name=\"Test bank\"/><image icon=\"SiteFishMarket\"/>"
                    "<financial enable=\"0.5\"/><work><job id=\"30001\" amt=\"2\"/></work></site>"
                    "<site><id>" +
                    std::to_string(kBareSite) +
                    "</id><stats active=\"1\"/><desc name=\"Bare site\"/><image icon=\"SiteFishMarket\"/></site>"
                    "</sites>");
  // kRoomyHome's home activity is kSocialTea; kNoRoomHome keeps a property element at floorspace
  // 0; kIndustriesOnly has no property element at all.
  WriteTextFile("data/restate/infoBoxes.xml",
                "<restates><restate><id>" + std::to_string(kRoomyHome) +
                    "</id><stats active=\"1\"/><desc name=\"Roomy home\"/><property floorspace=\"100\"/>"
                    "<home><activity id=\"" +
                    std::to_string(kSocialTea) +
                    "\"/></home></restate>"
                    "<restate><id>" +
                    std::to_string(kNoRoomHome) +
                    "</id><stats active=\"1\"/><desc name=\"No room\"/><property floorspace=\"0\"/></restate>"
                    "<restate><id>" +
                    std::to_string(kIndustriesOnly) +
                    "</id><stats active=\"1\"/><desc name=\"Industries only\"/>"
                    "<tags><industry id=\"" +
                    std::to_string(kTestIndustry) +
                    "\" prob=\"0.6\"/></tags></restate>"
                    "</restates>");
}

}  // namespace infobox

// The shared base for the detail-box tests; derived fixtures such as BoxesTest add their own
// sheets and price settings on top of it.
class InfoBoxTest : public LayerTest {
 protected:
  // Runs before the game starts, so the written sheets are there to be read.
  void BeforeStart() override { infobox::WriteInfoBoxSheets(); }
  void SetUp() override {
    // The base setup runs first, before Ui() is given the layout.
    LayerTest::SetUp();
    // m_parent is placed at (400, 300) and added at z-order 100, so boxes built on it sit over the
    // interface's lower layers.
    m_parent = engine::ui::Layout::create();
    m_parent->setPosition(400.0f, 300.0f);
    Ui().addChild(m_parent, 100);
  }

  UIInfoBuilder& Builder() { return *Bundle().a_uiInfoBuilder; }
  XMLSheets& Sheets() { return *Bundle().a_xmlSheets; }
  // Looks the id up through GetAvailableData on an ObjInfo made from it, so the record comes back
  // as the sheets hold it.
  XMLInfo Record(int id) { return Sheets().GetAvailableData(ObjInfo(id)); }
  // placeholder and value go straight to Translate; with both empty, this is the plain translation
  // of the key.
  std::string T(const std::string& key, const std::string& placeholder = "", const std::string& value = "") {
    return Sheets().Translate(key, placeholder, value);
  }
  // place indexes the list from GetPersonIDs; at() throws std::out_of_range when there are place
  // or fewer members.
  std::shared_ptr<Person> Member(int place = 0) { return People().GetPerson(People().GetPersonIDs().at(place)); }
  // A new member of the age, with a name.
  std::shared_ptr<Person> NewMember(int ageMonths) {
    CharStack character;
    character.SetTypedName("Ada", "Reed");
    character.a_ageMonths = ageMonths;
    return People().CreatePerson(character, 5, 5);
  }

  // Keeps the icons' order and any repeats, so a test can compare the whole row against a list.
  static std::vector<std::string> IconNames(const InfoIcons& icons) {
    std::vector<std::string> names;
    for (const InfoIcon& icon : icons) names.push_back(icon.a_icon);
    return names;
  }
  // The text of the first icon of that name; "" without one.
  static std::string TipOf(const InfoIcons& icons, const std::string& name) {
    // find_if stops at the first match, so a later icon of the same name is never read.
    const auto found =
        std::find_if(icons.begin(), icons.end(), [&name](const InfoIcon& icon) { return icon.a_icon == name; });
    return found == icons.end() ? std::string() : found->a_tip;
  }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    // The search resumes past each match, so matches never overlap: "aa" in "aaaa" counts 2, not
    // 3.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
  }

  // Null until SetUp creates it; after addChild the interface holds it, and tests put boxes and
  // rows on it.
  engine::ui::Layout* m_parent = nullptr;
};
