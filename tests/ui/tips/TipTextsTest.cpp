// The tooltip texts that need no person, built from small sheets whose
// texts are their own keys: statuses and potentials, policies, money with
// skill and volatility, contracts, courses, items and wares, home services,
// goal and activity sites, lease renewals, thought lines, firm supply and
// contract awareness, and the economy texts of the detail boxes.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "business/AssetStack.h"
#include "business/CityCatalogue.h"
#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/StackM.h"
#include "business/StaffStack.h"
#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "people/RelationM.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/SheetStoreFixture.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/InfoGen.h"
#include "scene/KeyMap.h"

namespace {

// Ids of the records and tags that SetUp writes below; each must match the id in the XML text,
// e.g. kFever is the status 12901, kCourse the education 45901 and kKiln the ware 20901, or the
// lookups in the tests find nothing.
constexpr int kFever = 12901;
constexpr int kCalm = 12902;
constexpr int kHunger = 1101;
constexpr int kEnergy = 1103;
constexpr int kFun = 1105;
constexpr int kSweets = 10901;
constexpr int kLamps = 5901;
constexpr int kCourse = 45901;
constexpr int kBareCourse = 45902;
constexpr int kKiln = 20901;
constexpr int kPlainWare = 20902;
constexpr int kCook = 30901;
constexpr int kSmoking = 31901;
constexpr int kService = 4901;
constexpr int kPassion = 33901;
constexpr int kFishing = 70901;
constexpr int kMarket = 21901;
constexpr int kQuay = 21902;
constexpr int kFishIndustry = 1532;
constexpr int kReedIndustry = 1533;

// Keys read as themselves; those with placeholders keep them.
const char* const kPlainKeys[] = {"policyImpactTitle",
                                  "crimeModifier",
                                  "multipliersTitle",
                                  "modifiersTitle",
                                  "industryInflationTitle",
                                  "cityTitle",
                                  "timeTitle",
                                  "needsTitle",
                                  "needsDecayTitle",
                                  "prefImpactTitle",
                                  "potentialStatusPerMonthTitle",
                                  "statusForcedActivity",
                                  "potentialNeedsEffects",
                                  "potentialPreferenceEffects",
                                  "rawPotentialPerMonth",
                                  "moneyTitle",
                                  "skillModifierTitle",
                                  "volatility",
                                  "contractCompletePayout",
                                  "contractMilestonePayout",
                                  "monthsRemaining",
                                  "jobHoursTitle",
                                  "educationTitle",
                                  "courseTitle",
                                  "priceTitle",
                                  "hoursPerMonth",
                                  "totalMonths",
                                  "requiredQualsTitle",
                                  "condition",
                                  "expectedLifeTimeTitle",
                                  "expectedUsageTimeTitle",
                                  "purchasePrice",
                                  "desiredSpaceTitle",
                                  "consumptionActive",
                                  "consumptionPassive",
                                  "itemUsers",
                                  "none",
                                  "tagsAbilitiesTitle",
                                  "homeServicePurchasesTitle",
                                  "homeServiceActivitiesTitle",
                                  "home",
                                  "validSitesTitle",
                                  "shortcut",
                                  "firmAutoInventoryNoEmployees",
                                  "firmAutoInventory",
                                  "firmBaseJobTitle",
                                  "firmAutoInventoryHoursRequired",
                                  "firmAutoInventoryHoursTaken",
                                  "yes",
                                  "no",
                                  "awarenessContractTip",
                                  "awarenessModifier",
                                  "weightingsNextMonthTip",
                                  "spawnWeightings",
                                  "industryImpactTitle",
                                  "overallEconomy",
                                  "inflationRateImpactTitle",
                                  "netWorthTitle"};

// Builds the text sheet: each plain key translates to itself, e.g.
// "<needsTitle>needsTitle</needsTitle>", so the expected strings can use the keys literally.
std::string Texts() {
  std::string texts;
  for (const char* key : kPlainKeys) texts += "<" + std::string(key) + ">" + key + "</" + key + ">";
  // These texts carry placeholders (HOURS, MONTHS, YEARS, PERCENT, HOUSEADDRESS, RENTMONTHS,
  // RENTPRICE) that the tip code fills. The expected "3m", "1y 3m" and "Death 2.00%" come from
  // them.
  texts +=
      "<timeHoursTranslate>HOURSh</timeHoursTranslate><timeMonthsTranslate>MONTHSm</timeMonthsTranslate>"
      "<timeYearsTranslate>YEARSy</timeYearsTranslate>"
      "<chanceToDie>Death PERCENT%</chanceToDie>"
      "<tenantRenewLease>The tenant of HOUSEADDRESS would renew the lease for RENTMONTHS months at RENTPRICE "
      "a month.</tenantRenewLease>";
  // The result is one string of sibling elements with no enclosing root, handed whole to
  // WriteTexts.
  return texts;
}

// One padded column line ending in a line break. A tip's last line has no break, so the tests call
// PadTextToWidth directly for it.
std::string Pad(const std::string& left, const std::string& right) { return PadTextToWidth(left, right) + "\n"; }

// Writes small sheets of needs, economy values, services, statuses, activities, sites, educations,
// wares, jobs, contracts and passions, builds them, and wires the managers that the tips read
// through one InfoGen bundle.
class TipTextsTest : public SheetStoreTest {
 protected:
  // The base SetUp must run first, since the writes and Build below use the sheet store it
  // prepares.
  void SetUp() override {
    SheetStoreTest::SetUp();
    WriteTexts(Texts());
    // All four needs carry a consequence. Sweets is also a preference, so it is the one entry
    // shown under prefImpactTitle in the status and potential tips.
    WriteTags("needs", Tag(kHunger, "Hunger", "", "consequence=\"1\"") +
                           Tag(kEnergy, "Energy", "", "consequence=\"1\"") + Tag(kFun, "Fun", "", "consequence=\"1\"") +
                           Tag(kSweets, "Sweets", "", "preference=\"1\" consequence=\"1\""));
    // Economy values named by the policy tests. Fishing and Reeds are industries for the
    // detail-box tests. Lamps has one multiplier (xer, whose prob 1.2 shows as "x1.200") and two
    // modifiers (mod amt, shown signed, e.g. "-2.000"). 5902 has only a multiplier, so its tip has
    // no modifiers header.
    WriteTags("economy",
              Tag(5021, "Lessons") + Tag(5026, "Doctors") + Tag(5029, "Alms") + Tag(5036, "Ferries") +
                  Tag(5016, "Dues") + Tag(5041, "Crime") + Tag(5011, "Support") +
                  Tag(kFishIndustry, "Fishing", "", "industry=\"1\"") +
                  Tag(kReedIndustry, "Reeds", "", "industry=\"1\"") +
                  Tag(kLamps, "Lamps",
                      "<policyEffects><xer id=\"5021\" amt=\"1\" prob=\"1.2\"/>"
                      "<mod id=\"5041\" amt=\"-2\"/><mod id=\"5011\" amt=\"2\"/></policyEffects>") +
                  Tag(5902, "Only multiplies", "<policyEffects><xer id=\"5021\" prob=\"0.9\"/></policyEffects>"));
    // The Cook service lists a purchase of two kilns and the Fishing activity. Idle (4902) has no
    // homeService, so its uses tip is empty.
    WriteTags("services", Tag(kService, "Cook",
                              "<homeService><purchase id=\"" + std::to_string(kKiln) +
                                  "\" amt=\"2\"/>"
                                  "<activity id=\"" +
                                  std::to_string(kFishing) + "\"/></homeService>") +
                              Tag(4902, "Idle"));
    // Fever has death level 2 with risk 0.01, money -500 cents, a base hunger effect, three decay
    // multipliers (below, above and equal to 1), a preference, a potential of Calm and a forced
    // activity. Calm has none of these, so its tip is only its title and time.
    WriteRecords(
        "data/status", "status",
        "<status><id>12901</id><stats active=\"1\" consequence=\"-2\" deathLevel=\"2\" deathRisk=\"0.01\" "
        "tip=\"Hot and shivering.\"/><desc name=\"Fever\"/>"
        "<effects money=\"-500\"><base id=\"1101\" amt=\"-5\"/>"
        "<decayXer id=\"1101\" prob=\"0.9\"/><decayXer id=\"1103\" prob=\"1.2\"/><decayXer id=\"1105\" prob=\"1\"/>"
        "<pref id=\"10901\" amt=\"1\"/><potential id=\"12902\" amt=\"1\" prob=\"0.01\"/>"
        "<forceActivity id=\"70901\"/></effects></status>"
        "<status><id>12902</id><stats active=\"1\" consequence=\"2\"/><desc name=\"Calm\"/></status>");
    // 70902 has money with variance and skill, for the estimate. 70903 has variance but no money,
    // so its money text is empty. 70904 sets four policy flags and netWorthMod. 70905 sets
    // nothing. 70906 has a sum large enough to test the precision of scaling.
    WriteRecords("data/activities", "activity",
                 "<activity><id>70901</id><stats active=\"1\"/><desc name=\"Fishing\"/></activity>"
                 "<activity><id>70902</id><stats active=\"1\"/><desc name=\"Sell\"/>"
                 "<action money=\"12345\" moneyVariance=\"0.1\" moneySkill=\"1\"/></activity>"
                 "<activity><id>70903</id><stats active=\"1\"/><desc name=\"Nothing\"/>"
                 "<action moneyVariance=\"0.5\"/></activity>"
                 "<activity><id>70904</id><stats active=\"1\" healthPolicy=\"1\" transitPolicy=\"1\" "
                 "welfarePolicy=\"1\" eduPolicy=\"1\" netWorthMod=\"1\"/><desc name=\"Cure\"/></activity>"
                 "<activity><id>70905</id><stats active=\"1\"/><desc name=\"Walk\"/></activity>"
                 "<activity><id>70906</id><stats active=\"1\"/><desc name=\"Sell the boat\"/>"
                 "<action money=\"10000001\"/></activity>");
    // Market and Quay are named by the passion's goals and activity conditions below.
    WriteRecords("data/sites", "site",
                 "<site><id>21901</id><stats active=\"1\"/><desc name=\"Market\"/></site>"
                 "<site><id>21902</id><stats active=\"1\"/><desc name=\"Quay\"/></site>");
    // Net school costs -2500 cents, shown as $25.00, and requires Reading at amt 500 with prob
    // 0.5, shown as "Reading {50%}" and "500". Reading has no hours and no description, for the
    // defaults the course test expects.
    WriteRecords(
        "data/educations", "education",
        "<education><id>45901</id><stats active=\"1\" tip=\"Knots and nets.\"/><desc name=\"Net school\"/>"
        "<study hours=\"100\" months=\"12\" money=\"-2500\"/>"
        "<requires><xpReq id=\"45902\" amt=\"500\" prob=\"0.5\"/></requires></education>"
        "<education><id>45902</id><stats active=\"1\"/><desc name=\"Reading\"/><study months=\"6\"/></education>");
    // The Kiln gives the item tip its life (decayHours), its use (usageHours), its room factor,
    // two powers in order Idle then Cook, and one consumption. The Eel names Fishing twice, with
    // prob 0.3 and then 1. The Stone has no tags at all.
    WriteRecords("data/wares", "ware",
                 "<ware><id>20901</id><stats active=\"1\" decayHours=\"100\" usageHours=\"3\" "
                 "floorspaceDesireOffset=\"0.9\" tip=\"Smokes eel.\"/><desc name=\"Kiln\"/>"
                 "<tags><power id=\"4902\" amt=\"1\"/><power id=\"4901\" amt=\"4\"/>"
                 "<consumption id=\"1103\" prob=\"0.5\"/></tags></ware>"
                 "<ware><id>20902</id><stats active=\"1\"/><desc name=\"Pebble\"/>"
                 "<tags><power id=\"4902\" amt=\"2\"/></tags></ware>"
                 "<ware><id>20903</id><stats active=\"1\"/><desc name=\"Eel\"/>"
                 "<tags><industry id=\"1533\" prob=\"0.5\"/><industry id=\"1532\" prob=\"0.3\"/>"
                 "<industry id=\"1532\" prob=\"1\"/></tags></ware>"
                 "<ware><id>20904</id><stats active=\"1\"/><desc name=\"Stone\"/></ware>");
    // The job whose name is the firm's base job and the contract's job hours line.
    WriteRecords("data/jobs", "job", "<job><id>30901</id><stats active=\"1\"/><desc name=\"Cook\"/></job>");
    WriteRecords("data/contracts", "contract",
                 "<contract><id>31901</id><stats active=\"1\"/><desc name=\"Smoked eel order\"/></contract>");
    // goal1 uses the home, goal2 names the Quay, and Fishing is allowed at the Market, the Quay
    // and at home. This gives the three lines of the valid-sites tip in that order.
    WriteRecords(
        "data/passions", "passion",
        "<passion><id>33901</id><stats active=\"1\"/><desc name=\"Angling\"/>"
        "<goal1 useHome=\"1\"/><goal2><goalSite id=\"21902\"/></goal2>"
        "<activities><activity id=\"70901\" cond=\"21901\"/><activity id=\"70901\" cond=\"21902\"/></activities>"
        "<home><activity id=\"70901\"/></home></passion>");
    // Caches the power lists of the kiln and the pebble, the kiln's two hour stats and the
    // course's requirement list from the built sheets, before the tests that show them.
    XMLSheets& sheets = Build();
    for (int ware : {kKiln, kPlainWare}) sheets.CacheObjInfoList(ware, "tags", "power");
    for (const char* key : {"decayHours", "usageHours"}) sheets.CacheFloat(kKiln, "stats", key);
    sheets.CacheObjInfoList(kCourse, "requires", "xpReq");
    // The bundle holds pointers to this fixture's own members, so they live exactly as long as
    // each test. Every pointer is set before any SetInfoGen or Init call below, so each manager is
    // handed the full bundle.
    m_bundle.a_xmlSheets = &sheets;
    m_bundle.a_gameData = &m_gameData;
    m_bundle.a_counter = &m_clock;
    m_bundle.a_economyM = &m_economy;
    m_bundle.a_cityCatalogue = &m_catalogue;
    m_bundle.a_firmM = &m_firms;
    m_bundle.a_relationM = &m_relations;
    m_bundle.a_stackM = &m_stacks;
    m_bundle.a_optionsData = &m_options;
    m_bundle.a_keyMap = &m_keys;
    m_bundle.a_uiInfoBuilder = &m_boxes;
    m_bundle.a_tipM = &m_tips;
    // These managers reach one another only through the bundle, e.g. the tips read the firms, the
    // staff and the clock set here.
    m_economy.SetInfoGen(m_bundle);
    m_catalogue.SetInfoGen(m_bundle);
    m_firms.SetInfoGen(m_bundle);
    m_relations.SetInfoGen(m_bundle);
    m_stacks.Init(m_bundle);
    m_boxes.SetInfoGen(m_bundle);
    m_tips.Init(m_bundle);
  }

  // The record of an id as the sheets make it available, the form that the tips taking an XMLInfo
  // expect.
  XMLInfo Record(int id) { return m_bundle.a_xmlSheets->GetAvailableData(ObjInfo(id)); }

  // Shared by every manager through the pointers set in SetUp; tests change state through the
  // members themselves, such as m_gameData, m_clock, m_firms and m_options.
  InfoGen m_bundle;
  GameData m_gameData;
  Counter m_clock;
  EconomyM m_economy;
  CityCatalogue m_catalogue;
  FirmM m_firms;
  RelationM m_relations;
  StackM m_stacks;
  OptionsData m_options;
  KeyMap m_keys;
  UIInfoBuilder m_boxes;
  TipM m_tips;
};

// ---- Statuses and potentials ----

TEST_F(TipTextsTest, AStatusTipShowsDeathTitleTimeAndEveryEffectByLevel) {
  // Each list entry is one stacked instance: "x3" counts the entries and timeTitle lists each
  // one's months, 15 reading "1y 3m". The decay factors are raised to the level: 0.9^3 = 0.729,
  // shown x0.73; 1.2^3 = 1.728, shown x1.73. Money is -500 x 3 = -1500 cents.
  EXPECT_EQ(m_tips.GetStatusTipText(kFever, {3, 15, 1}),
            "@RED@Death 2.00%@@\n\n"  // level 3 from death level 2: 2 x 0.01
            "Fever x3\n" +
                Pad(" timeTitle", "3m,1y 3m,1m") + "\n" + Pad("moneyTitle", "-$15.00") +  // -500 x 3
                "[needsTitle]\n" + Pad(" Hunger", "@RED@---@@") +                         // -5 x 3 x 0.2
                "[needsDecayTitle]\n" + "@BLUE@" + PadTextToWidth(" Hunger", "x0.73") + "@@\n" + "@RED@" +
                PadTextToWidth(" Energy", "x1.73") + "@@\n" + "@GREY@" + PadTextToWidth(" Fun", "x1.00") + "@@\n" +
                "[prefImpactTitle]\n" + Pad(" Sweets", "@BLUE@+++@@") + "[potentialStatusPerMonthTitle]\n" + "@BLUE@" +
                PadTextToWidth(" Calm", "+7.28%") + "@@\n" + "[statusForcedActivity]\n" + Pad(" Fishing", "") +
                "\nHot and shivering.");
}

// At level 2 the factors are squared: 0.9^2 = 0.81 and 1.2^2 = 1.44. Blue marks a factor below 1,
// red one above, grey exactly 1.
TEST_F(TipTextsTest, DecayMultipliersFollowTheLevelAndTheirColourTheFactor) {
  const struct {
    int level;
    const char* hunger;
    const char* energy;
  } cases[] = {{1, "x0.90", "x1.20"}, {2, "x0.81", "x1.44"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // c.level entries of one month each, so the level equals the number of entries.
    const std::string text = m_tips.GetStatusTipText(kFever, std::list<int>(c.level, 1));
    EXPECT_NE(text.find("@BLUE@" + PadTextToWidth(" Hunger", c.hunger) + "@@"), std::string::npos) << text;
    EXPECT_NE(text.find("@RED@" + PadTextToWidth(" Energy", c.energy) + "@@"), std::string::npos) << text;
    EXPECT_NE(text.find("@GREY@" + PadTextToWidth(" Fun", "x1.00") + "@@"), std::string::npos) << text;
    // Below the death level the tip starts with its title.
    if (c.level == 1) {
      // rfind with position 0 tests that the text starts with the title. Level 1 is below death
      // level 2, so no death line comes before it.
      EXPECT_EQ(text.rfind("Fever x1\n", 0), 0u) << text;
    }
  }
  // A status without decay entries has no decay header, and no text ends in a line break.
  const std::string calm = m_tips.GetStatusTipText(kCalm, {2});
  // A single entry of two months gives one time "2m", and nothing follows the time line.
  EXPECT_EQ(calm, "Calm x1\n" + PadTextToWidth(" timeTitle", "2m"));
  // Fever's tip ends with its description, so the last character is its full stop.
  EXPECT_EQ(m_tips.GetStatusTipText(kFever, {1}).back(), '.');
}

// One level only: money -500 cents reads -$5.00 and the decay factors appear unraised. The
// untitled tip starts with a line break, and a potential shows no forced activity.
TEST_F(TipTextsTest, APotentialTipShowsTheEffectsOfOneLevel) {
  const std::string plain = m_tips.GetPotentialTip(Record(kFever), false, 0.0f);
  EXPECT_EQ(plain.rfind("\n" + Pad("moneyTitle", "-$5.00") + "[potentialNeedsEffects]\n", 0), 0u) << plain;
  EXPECT_NE(plain.find("@BLUE@" + PadTextToWidth(" Hunger", "x0.90") + "@@"), std::string::npos);
  EXPECT_NE(plain.find("@RED@" + PadTextToWidth(" Energy", "x1.20") + "@@"), std::string::npos);
  EXPECT_NE(plain.find("[potentialPreferenceEffects]\n" + Pad(" Sweets", "@BLUE@+@@")), std::string::npos);
  EXPECT_EQ(plain.find("statusForcedActivity"), std::string::npos);
  EXPECT_NE(plain.back(), '\n');

  // With a title, the name and description come first, then a blank line, then the raw chance:
  // 0.05 reads "5.0%".
  const std::string titled = m_tips.GetPotentialTip(Record(kFever), true, 0.05f);
  EXPECT_EQ(titled.rfind("Fever\nHot and shivering.\n\n" + Pad("rawPotentialPerMonth", "5.0%"), 0), 0u) << titled;
}

// ---- Policies ----

TEST_F(TipTextsTest, APolicyImpactShowsOneSignForEachStartedTenth) {
  // Above 1 the signs are red pluses, below 1 blue minuses, one for each tenth begun: 1.25 gives
  // three and 0.8 gives two.
  const struct {
    float multiplier;
    const char* signs;
  } cases[] = {
      {1.25f, "@RED@+++@@"}, {0.8f, "@BLUE@--@@"}, {0.95f, "@BLUE@-@@"}, {1.1f, "@RED@+@@"}, {1.2f, "@RED@++@@"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiplier);
    EXPECT_EQ(m_tips.GetPolicyImpactTip("Crime", c.multiplier),
              "\n[policyImpactTitle]\n" + PadTextToWidth(" Crime", c.signs));
  }
  // A multiplier of exactly 1 gives no text at all, not even the header.
  EXPECT_EQ(m_tips.GetPolicyImpactTip("Crime", 1.0f), "");
}

// Only 5021 (1.25) and 5026 (0.8) change a value. 5036 is set to 1 and 5029 is not set, so neither
// gets a line.
TEST_F(TipTextsTest, ACityPolicyImpactListsOnlyTheValuesThePoliciesChange) {
  m_gameData.m_policyEffects = {{5021, 1.25f}, {5036, 1.0f}, {5026, 0.8f}};
  // Each line is prefixed with the label passed in, "City: ".
  EXPECT_EQ(m_tips.GetCityPolicyImpactTip({5021, 5036, 5026, 5029}, -1, "City"),
            "\n[policyImpactTitle]\n" + Pad(" City: Lessons", "@RED@+++@@") + Pad(" City: Doctors", "@BLUE@--@@"));
  // A value no policy sets is unchanged, not multiplied by 0.
  EXPECT_EQ(m_tips.GetCityPolicyImpactTip({5036, 5029}, 1, "City"), "");
  // An id missing from m_policyEffects reads as 1, while a set one reads as stored.
  EXPECT_FLOAT_EQ(m_gameData.GetPolicyMultiplier(5029), 1.0f);
  EXPECT_FLOAT_EQ(m_gameData.GetPolicyMultiplier(5026), 0.8f);
}

TEST_F(TipTextsTest, APolicysEffectsListItsMultipliersModifiersAndIndustries) {
  // Multipliers show with an "x" and three decimals, modifiers signed with three decimals, each
  // under its own header.
  EXPECT_EQ(m_tips.GetPolicyEffectsTip(Record(kLamps), 1.0f), "[multipliersTitle]\n" + Pad(" Lessons", "x1.200") +
                                                                  "[modifiersTitle]\n" + Pad(" Crime", "-2.000") +
                                                                  Pad(" Support", "+2.000"));
  // With no modifiers, the multipliers header and its line are the whole tip, with no empty
  // modifiers header.
  EXPECT_EQ(m_tips.GetPolicyEffectsTip(Record(5902), 1.0f), "[multipliersTitle]\n" + Pad(" Lessons", "x0.900"));
}

// ---- Money, firm supply, contract awareness ----

TEST_F(TipTextsTest, MoneyWithVolatilityIsAnEstimateOfTwoDigits) {
  // With variance the sum is rounded to two digits and marked "~": 12345 cents, $123.45, reads
  // ~$120.00. At scale 3, $370.35 reads ~$370.00.
  const XMLInfo sell = Record(70902);
  EXPECT_EQ(m_tips.GetMoneySkillText(sell, nullptr, "action", "money", 1.0f),
            Pad("moneyTitle", "~$120.00") + Pad(" volatility", "++"));
  // Scaled in double: no cent is lost on a large scale.
  EXPECT_EQ(m_tips.GetMoneySkillText(sell, nullptr, "action", "money", 3.0f),
            Pad("moneyTitle", "~$370.00") + Pad(" volatility", "++"));
  // A record with variance but no money gives an empty string.
  EXPECT_EQ(m_tips.GetMoneySkillText(Record(70903), nullptr, "action", "money", 1.0f), "");
  // 30000003 cents, which single precision would make 30000004.
  EXPECT_EQ(m_tips.GetMoneySkillText(Record(70906), nullptr, "action", "money", 3.0f),
            Pad("moneyTitle", "$300,000.03"));
}

// WrapText is given "@#" along with the width, so that colour markup is not counted.
TEST_F(TipTextsTest, LinesOf36ColumnsPassTheTooltipsWrapWhole) {
  // The tooltip wraps at 37 characters, colour markup not counted.
  constexpr int kTooltipWrap = 37;
  // The same tip as the first status test, with every kind of column line in it.
  const std::string status = m_tips.GetStatusTipText(kFever, {3, 15, 1});
  // Wrapping must leave the whole tip unchanged, so no line of it may exceed the wrap.
  EXPECT_EQ(WrapText(status, kTooltipWrap, "@#"), status);
  int columnLines = 0;
  for (const std::string& line : SplitString(status, "\n")) {
    // Column lines are told apart by the run of blanks that the padding puts between label and
    // value.
    if (line.find("  ") == std::string::npos) continue;  // a title or a header
    // Each column line is exactly 36 visible characters once markup is stripped, one less than the
    // wrap.
    EXPECT_EQ(Utf8Length(StripColourMarkup(line)), 36) << line;
    ++columnLines;
  }
  // At least nine such lines make sure the loop actually checked column lines rather than finding
  // none.
  EXPECT_GE(columnLines, 9);
  // A label as wide as the column keeps one blank before its value (run
  // together they would read as one word); the tooltip breaks it at a blank.
  const std::string label = "A name much too long for the column of a tip";
  // A label longer than the column keeps a single blank before its signs instead of padding.
  const std::string line = m_tips.GetPolicyImpactTip(label, 1.25f);
  EXPECT_EQ(line, "\n[policyImpactTitle]\n " + label + " @RED@+++@@");
  // The wrap breaks at the blank after "column", carrying "of a tip" and the signs to the next
  // line.
  EXPECT_EQ(WrapText(line, kTooltipWrap, "@#"),
            "\n[policyImpactTitle]\n A name much too long for the column\nof a tip @RED@+++@@");
}

// Firm 7 has Cook as its base job but no staff yet, so the tip opens with the red warning, then
// the title passed in, then the base job, the hours required (20) and whether they are taken.
TEST_F(TipTextsTest, AFirmsSupplyTipWarnsWithoutStaffOnItsBaseJob) {
  FirmStack firm;
  firm.a_firmID = 7;
  firm.m_defaultJob = kCook;
  // The firm is copied into the map, so later changes go through m_firms.m_firms[7], not through
  // firm.
  m_firms.m_firms[7] = firm;
  const std::string tail = Pad("firmBaseJobTitle", "Cook") + Pad("firmAutoInventoryHoursRequired", "20") +
                           PadTextToWidth("firmAutoInventoryHoursTaken", "no");
  EXPECT_EQ(m_tips.GetFirmAutoSupplyTip(7, "firmAutoInventory"),
            "@RED@firmAutoInventoryNoEmployees@@\n\nfirmAutoInventory\n\n" + tail);

  // One Cook on 160 base hours is filed as firm 7's staff and the hours are marked taken. The
  // warning goes and the last line reads "yes", while the hours required still read 20.
  StaffStack cook;
  cook.a_staffJobObjInfoID = kCook;
  cook.a_staffBaseHours = 160;
  m_relations.m_staff[7].push_back(cook);
  m_firms.m_firms[7].m_isAutoSupplyHoursTaken = true;
  EXPECT_EQ(m_tips.GetFirmAutoSupplyTip(7, "firmAutoInventory"),
            "firmAutoInventory\n\n" + Pad("firmBaseJobTitle", "Cook") + Pad("firmAutoInventoryHoursRequired", "20") +
                PadTextToWidth("firmAutoInventoryHoursTaken", "yes"));

  // Without a base job, its line shows a red "none".
  m_firms.m_firms[7].m_defaultJob = 0;
  EXPECT_NE(m_tips.GetFirmAutoSupplyTip(7, "firmAutoInventory").find(Pad("firmBaseJobTitle", "@RED@none@@")),
            std::string::npos);
  // An unknown firm id yields an empty tip.
  EXPECT_EQ(m_tips.GetFirmAutoSupplyTip(8, "firmAutoInventory"), "");  // no such firm
}

// 0.6 reads "60%". With no firm 7 known, the tip ends with the next-month line. Once firm 7 has a
// contract weighting, a header with the contract's name and its weight to two decimals takes that
// place.
TEST_F(TipTextsTest, ContractAwarenessShowsThePercentAndTheWeights) {
  const std::string head = "awarenessContractTip\n\n" + Pad("awarenessModifier", "60%") + "\n";
  EXPECT_EQ(m_tips.GetContractAwarenessTip(7, 0.6f), head + "weightingsNextMonthTip");
  FirmStack firm;
  firm.a_firmID = 7;
  firm.a_contractWeighting = {{kSmoking, 0.25f}};
  m_firms.m_firms[7] = firm;
  EXPECT_EQ(m_tips.GetContractAwarenessTip(7, 0.6f), head + "[spawnWeightings]\n" + Pad(" Smoked eel order", "0.25"));
}

// ---- Work and study ----

TEST_F(TipTextsTest, AContractCountsItsMonthsAndHoursAsTheyAre) {
  // The contract runs from month 24 for 12 months, so it ends at month 36. Payouts are in cents,
  // 500000 reading $5,000.00. Job hours read done/required, 130/120, even when done exceeds
  // required.
  ContractStack contract;
  contract.a_contractInfoID = kSmoking;
  contract.a_contractStartMonth = 24;
  contract.a_contractLengthMonths = 12;
  contract.a_contractFinalPayout = 500000;
  contract.a_contractMilestonePayout = 25000;
  contract.m_requiredJobHours = {{kCook, 120}};
  contract.m_doneJobHours = {{kCook, 130}};
  // The clock's month is year x 12 + months: 2 x 12 + 6 = 30, leaving 36 - 30 = 6 months.
  m_clock.months = 6;
  m_clock.year = 2;  // month 30
  EXPECT_EQ(m_tips.GetContractTip(contract), "Smoked eel order\n" + Pad(" contractCompletePayout", "$5,000.00") +
                                                 Pad(" contractMilestonePayout", "$250.00") +
                                                 Pad(" monthsRemaining", "6") + "[jobHoursTitle]\n" +
                                                 PadTextToWidth(" Cook", "130/120"));
  // At month 42 the remaining months go negative (36 - 42 = -6) and are not clipped to 0. With no
  // required hours the job hours header is gone, so the months line is last.
  m_clock.year = 3;  // month 42: after its end
  contract.m_requiredJobHours.clear();
  EXPECT_EQ(m_tips.GetContractTip(contract), "Smoked eel order\n" + Pad(" contractCompletePayout", "$5,000.00") +
                                                 Pad(" contractMilestonePayout", "$250.00") +
                                                 PadTextToWidth(" monthsRemaining", "-6"));
}

TEST_F(TipTextsTest, ACourseShowsItsPriceHoursMonthsAndRequirements) {
  EXPECT_EQ(m_tips.GetCourseTip(kCourse), "courseTitle: Net school\nKnots and nets.\n\n" +
                                              Pad("priceTitle", "$25.00") + Pad("hoursPerMonth", "100h") +
                                              Pad("totalMonths", "12") + "[requiredQualsTitle]\n" +
                                              PadTextToWidth(" Reading {50%}", "500"));
  // No description: still an empty line after the title; no hours: 120.
  EXPECT_EQ(m_tips.GetCourseTip(kBareCourse), "courseTitle: Reading\n\n" + Pad("priceTitle", "$0.00") +
                                                  Pad("hoursPerMonth", "120h") + PadTextToWidth("totalMonths", "6"));
}

// ---- Items and wares ----

TEST_F(TipTextsTest, AnItemShowsConditionLifeUsePriceRoomAndAbilities) {
  // Condition 0.5 reads 50.00%. Life is 0.5 of decayHours 100, so 50h. Use is ceil(0.5 x 3) = 2h.
  // The price -1000 cents reads $10.00. Abilities follow the record's order, Idle then Cook.
  AssetStack item;
  item.a_objInfo = ObjInfo(kKiln);
  item.a_condition = 0.5f;
  item.a_buyPriceCents = -1000;
  EXPECT_EQ(m_tips.GetItemTip(item), "Kiln\nSmokes eel.\n\n" + Pad("condition", "50.00%") +
                                         Pad(" expectedLifeTimeTitle", "50h") +  // 0.5 of 100 hours
                                         Pad(" expectedUsageTimeTitle", "2h") +  // ceil(0.5 x 3)
                                         Pad("purchasePrice", "$10.00") + Pad("desiredSpaceTitle", "x0.90") +
                                         "[tagsAbilitiesTitle]\n" + Pad(" Idle", "LVL 1") + Pad(" Cook", "LVL 4") +
                                         "[consumptionActive]\n" + PadTextToWidth(" Energy", "0.50"));
  // New, a gift: full condition and no price; a whole life counts exactly.
  item.a_condition = 1.0f;
  // With no purchase price the price line is left out. Condition 1 gives the full 100h of life.
  item.a_buyPriceCents = 0;
  const std::string gift = m_tips.GetItemTip(item);
  EXPECT_NE(gift.find(Pad("condition", "100.00%")), std::string::npos);
  EXPECT_NE(gift.find(Pad(" expectedLifeTimeTitle", "100h")), std::string::npos) << gift;
  EXPECT_EQ(gift.find("purchasePrice"), std::string::npos);
}

// The ware tip of the Pebble lists only its abilities. The Kiln's description comes with a leading
// blank, unlike in the item tip.
TEST_F(TipTextsTest, WaresShowTheirAbilitiesAndHowManyMayShareThem) {
  EXPECT_EQ(m_tips.GetWareTip(Record(kPlainWare)),
            "Pebble\n\n[tagsAbilitiesTitle]\n" + PadTextToWidth(" Idle", "LVL 2"));
  EXPECT_EQ(m_tips.GetWareTip(Record(kKiln)).rfind("Kiln\n Smokes eel.\n\n[tagsAbilitiesTitle]\n", 0), 0u);
  AssetStack item;
  item.a_objInfo = ObjInfo(kKiln);
  // With no users the list reads "none", after two blanks.
  EXPECT_EQ(m_tips.GetItemUsersTip(item), "@BLUE@itemUsers (4):  none@@");
  // A user id that names nobody known to the fixture yields an empty list after the colon, and
  // "none" is not shown either.
  item.m_assetUsers[99] = 1;  // someone no longer in the household
  EXPECT_EQ(m_tips.GetItemUsersTip(item), "@BLUE@itemUsers (4): @@");
}

// ---- Shortcuts, leases, goals, home services ----

TEST_F(TipTextsTest, SmallTipsOfPassionsServicesLeasesAndKeys) {
  // Purchases show their amount as "x2", activities an empty value.
  EXPECT_EQ(m_tips.GetHomeServiceUsesTip(kService), "[homeServicePurchasesTitle]\n" + Pad(" Kiln", "x2") +
                                                        "[homeServiceActivitiesTitle]\n" + Pad(" Fishing", ""));
  // A service without homeService gives no text.
  EXPECT_EQ(m_tips.GetHomeServiceUsesTip(4902), "");

  // The goal number selects goal1, goal2 and so on. A home goal reads "home", a site goal lists
  // its sites under the header passed in, and goal 3 does not exist so its tip is empty.
  const XMLInfo passion = Record(kPassion);
  EXPECT_EQ(m_tips.GetGoalSitesTip(passion, 1, "Where"), "home\n");
  EXPECT_EQ(m_tips.GetGoalSitesTip(passion, 2, "Where"), "[Where]\n" + Pad(" Quay", ""));
  EXPECT_EQ(m_tips.GetGoalSitesTip(passion, 3, "Where"), "");
  // Fishing's sites come in the record's order, Market then Quay, and the home entry last. An id
  // that is no activity of the passion gives no text.
  EXPECT_EQ(m_tips.GetValidSitesTip(kPassion, kFishing),
            "[validSitesTitle]\n" + Pad(" Market", "") + Pad(" Quay", "") + Pad(" home", ""));
  EXPECT_EQ(m_tips.GetValidSitesTip(kPassion, kCourse), "");

  // Rent is 45000 cents, $450.00. The filled lease text is broken into lines of at most 36
  // characters, more than two of them, and joining them with blanks gives back the whole sentence.
  HouseStack house;
  house.houseAddress = "12 Eel Walk";
  house.m_currentRentPrice = 45000;
  house.a_ownedRentOutMonthsTotal = 12;
  const std::string renew = m_tips.GetTenantRenewTip(house);
  EXPECT_EQ(ReplaceAll(renew, "\n", " "),
            "The tenant of 12 Eel Walk would renew the lease for 12 months at $450.00 a month.");
  for (const std::string& line : SplitString(renew, "\n")) EXPECT_LE(Utf8Length(line), 36) << line;
  EXPECT_GT(SplitString(renew, "\n").size(), 2u);

  // A key action with no binding leaves nothing after "shortcut: ".
  EXPECT_EQ(m_tips.GetShortcutTip("keyNoSuchAction"), "shortcut: ");
}

// ---- Thoughts ----

TEST_F(TipTextsTest, ThoughtLinesAreWholeSignedNumbersOrTwoDecimalsInDebug) {
  // Outside debug the value is cut to a whole number with its sign, 12.6 giving +12 (not +13), and
  // 0 shows unsigned in grey. In debug it shows two decimals with no plus sign.
  const struct {
    float value;
    bool debug;
    const char* colour;
    const char* number;
  } cases[] = {
      {12.6f, false, "@BLUE@", "+12"},  {-3.2f, false, "@RED@", "-3"},   {0.0f, false, "@GREY@", "0"},
      {12.6f, true, "@BLUE@", "12.60"}, {-3.2f, true, "@RED@", "-3.20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.debug ? " debug" : ""));
    // m_options is the bundle's options, so this switch changes how the tips format the number.
    m_options.a_isDebug = c.debug;
    EXPECT_EQ(m_tips.FormatThoughtLine("Needs", c.value),
              std::string(c.colour) + PadTextToWidth("Needs", c.number) + "@@\n");
  }
}

// ---- The economy texts of the detail boxes ----

TEST_F(TipTextsTest, IndustriesAreMeasuredAgainstTheGeneralLevel) {
  // The entry at 1531 is the general level that the industries are measured against (see the loop
  // at the end). Fishing stands 0.07 above it and Reeds 0.1 below.
  m_economy.m_industryPriceLevels = {{1531, 1.0f}, {kFishIndustry, 1.07f}, {kReedIndustry, 0.9f}};
  m_economy.m_industryGrowth = {{kFishIndustry, 0.05f}, {kReedIndustry, -0.02f}};
  // The Eel names Reeds at 0.5, and Fishing at 0.3 and then at 1.
  const XMLInfo eel = Record(20903);

  std::string text = "Price";
  // The text is extended with a blank line, a header and one signed line per industry. With -1 a
  // rise in price is red.
  m_boxes.AddIndustryImpactText(eel, text, -1);
  // The later entry of an industry counts: 1 x 0.07 x 20 = 1.4, two signs, red for a price;
  // 0.5 x -0.1 x 20 is one sign, however the float rounds.
  EXPECT_EQ(text,
            "Price\n\n[industryImpactTitle]\n" + Pad(" Fishing", "@RED@++@@") + PadTextToWidth(" Reeds", "@BLUE@-@@"));

  text = "Growth";
  // Growth scales by 40 where the price level scaled by 20, and a rise is blue even with -1.
  m_boxes.AddInflationImpactText(eel, text, -1);
  // Growth shows as good whoever asks: 1 x 0.05 x 40 = 2, 0.5 x -0.02 x 40 = -0.4.
  EXPECT_EQ(text, "Growth\n\n[inflationRateImpactTitle]\n" + Pad(" Fishing", "@BLUE@++@@") + Pad(" Reeds", "@RED@-@@"));

  // Nothing to show: only the trailing line breaks go, and inflation leaves them.
  text = "Stone\n\n";
  // The Stone names no industry, so the price text only drops the trailing line breaks of the text
  // passed in.
  m_boxes.AddIndustryImpactText(Record(20904), text, 1);
  EXPECT_EQ(text, "Stone");
  text = "Stone\n";
  // The inflation text leaves the text passed in untouched when there is nothing to add.
  m_boxes.AddInflationImpactText(Record(20904), text);
  EXPECT_EQ(text, "Stone\n");

  // Without a general level, or at 0, the industries cannot be measured.
  for (bool absent : {false, true}) {
    if (absent) {
      m_economy.m_industryPriceLevels.erase(1531);
    } else {
      m_economy.m_industryPriceLevels[1531] = 0.0f;
    }
    text = "Price\n";
    m_boxes.AddIndustryImpactText(eel, text, 1);
    EXPECT_EQ(text, "Price") << absent;
  }
}

TEST_F(TipTextsTest, PoliciesAndTheWealthSurchargeOfARecord) {
  // Every multiplier is 1.1 (one red plus) except 5041 at 0.9 (one blue minus).
  m_gameData.m_policyEffects = {{5026, 1.1f}, {5036, 1.1f}, {5029, 1.1f}, {5021, 1.1f}, {5041, 0.9f}};
  std::string text = "Cure\n";
  // 70904's four policy flags bring Doctors, Ferries, Alms and Lessons, in that order. The extra
  // id list adds Crime last. Each label is prefixed with the translated cityTitle.
  m_boxes.AddCityPolicyText(Record(70904), text, -1, {5041});
  EXPECT_EQ(text, "Cure\n\n[policyImpactTitle]\n" + Pad(" cityTitle: Doctors", "@RED@+@@") +
                      Pad(" cityTitle: Ferries", "@RED@+@@") + Pad(" cityTitle: Alms", "@RED@+@@") +
                      Pad(" cityTitle: Lessons", "@RED@+@@") + PadTextToWidth(" cityTitle: Crime", "@BLUE@-@@"));

  text = "Cure";
  // Since 70904 sets netWorthMod, a grey net worth line is added after a line break.
  m_boxes.AddNetWorthText(Record(70904), text, -1);
  EXPECT_EQ(text, "Cure\n@GREY@" + PadTextToWidth(" netWorthTitle", "x1.00") + "@@");
  text = "Walk\n";
  // 70905 sets no netWorthMod, so its text is left as it was, trailing break included.
  m_boxes.AddNetWorthText(Record(70905), text, -1);
  EXPECT_EQ(text, "Walk\n");
  // With no policy flags and an empty extra list, nothing is added and only the trailing break is
  // dropped.
  m_boxes.AddCityPolicyText(Record(70905), text, -1, {});
  EXPECT_EQ(text, "Walk");
}

}  // namespace
