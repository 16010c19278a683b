#pragma once
// A running game with the records of the property, study, people, work,
// firm, shop and passion boxes: courses, jobs, a contract, businesses, wares,
// a utility, a home service, a home and a passion whose keys each show the
// icons the tests read. Prices follow no trade, no policy and a general level
// of 1, so a record's cents are the cents shown.
#include <gtest/gtest.h>

#include <string>

#include "world/GameData.h"
#include "core/TextConv.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "tests/ui/info/InfoBoxFixture.h"
#include "world/Counter.h"

namespace boxes {

using infobox::kBankSite;
using infobox::kSocialTea;
using infobox::kStillHour;

// Courses.
inline constexpr int kLongCourse = 99901;    // 24 months, 120 hours by default, a fee, a follow-up
inline constexpr int kFollowUp = 99902;      // no months, "hours" -5
inline constexpr int kFreeCourse = 99903;    // 6 months of 80 hours, free
inline constexpr int kPayingCourse = 99904;  // pays 200 instead of costing it
// Jobs and contracts.
inline constexpr int kTrainedJob = 99911;  // pays 100 an hour, trains itself (sub-effective at 1000)
inline constexpr int kBringsJobs = 99912;  // brings half an hour of kHelperJob an hour
inline constexpr int kHelperJob = 99913;
inline constexpr int kWellPaidJob = 99914;  // pays 1,234,567 an hour
inline constexpr int kTestContract = 99921;
// Businesses, with the ware tag and the ware their premises need.
inline constexpr int kStartupBusiness = 99931;  // 16 hours of kTrainedJob, a bench of 500
inline constexpr int kBareBusiness = 99932;     // no lists at all
inline constexpr int kIncomeBusiness = 99933;   // kTrainedJob sells 2000 an hour half the time
inline constexpr int kWellPaidBusiness = 99934;  // 17 hours of kWellPaidJob, nothing else
inline constexpr int kLicencedBusiness = 99935;  // kStartupBusiness with a licence of one cent
inline constexpr int kBenchTag = 99941;
inline constexpr int kBenchWare = 99942;
// Wares, a utility and home services.
inline constexpr int kFullWare = 99951;    // every stat of the shop box, a personal purchase
inline constexpr int kBaseCost12 = 99952;  // "baseCost" 12
inline constexpr int kPlainWare = 99953;   // no price, "usageHours" only, crowding 0.8, household
inline constexpr int kService = 99961;     // 5 an active hour, covers the social tea
inline constexpr int kNoService = 99962;   // costs nothing, covers nothing
// A home and a passion.
inline constexpr int kCottage = 99981;  // 50 square metres at 12,345 thousand cents
inline constexpr int kTestPassion = 99991;
// Shipped records.
inline constexpr int kLoanRecord = 70401;      // a loan at the bank's rate + 0.04
inline constexpr int kMortgageRecord = 70402;  // interest deductible

inline std::string Id(int id) { return std::to_string(id); }
inline std::string Record(const std::string& kind, int id, const std::string& name, const std::string& body,
                          const std::string& stats = "") {
  return "<" + kind + "><id>" + Id(id) + "</id><stats active=\"1\" " + stats + "/><desc name=\"" + name + "\"/>" +
         body + "</" + kind + ">";
}

inline void WriteBoxSheets() {
  WriteTextFile("data/educations/boxes.xml",
                "<educations>" +
                    Record("education", kLongCourse, "Long course",
                           "<study months=\"24\" money=\"-3000\"><autoEnrol id=\"" + Id(kFollowUp) + "\"/></study>") +
                    Record("education", kFollowUp, "Follow-up", "<study months=\"0\" hours=\"-5\"/>") +
                    Record("education", kFreeCourse, "Free course", "<study months=\"6\" hours=\"80\"/>") +
                    Record("education", kPayingCourse, "Paying course", "<study months=\"2\" money=\"200\"/>") +
                    "</educations>");
  WriteTextFile("data/jobs/boxes.xml",
                "<jobs>" +
                    Record("job", kTrainedJob, "Trained job",
                           "<employment money=\"100\" fullTime=\"1\"/><action><xpGain id=\"" + Id(kTrainedJob) +
                               "\" amt=\"1\"/></action>",
                           "subEffective=\"1000\" effective=\"2000\" superEffective=\"3000\"") +
                    Record("job", kBringsJobs, "Brings jobs",
                           "<employment money=\"50\"/><business><jobGen id=\"" + Id(kHelperJob) +
                               "\" amt=\"1\" prob=\"0.5\"/></business>") +
                    Record("job", kHelperJob, "Helper job", "<employment money=\"40\"/>") +
                    Record("job", kWellPaidJob, "Well paid job", "<employment money=\"1234567\"/>") + "</jobs>");
  WriteTextFile("data/contracts/boxes.xml",
                "<contracts>" +
                    Record("contract", kTestContract, "Test order",
                           "<business><contractJobGen id=\"" + Id(kTrainedJob) + "\" amt=\"20\"/></business>") +
                    "</contracts>");
  WriteTextFile(
      "data/business/boxes.xml",
      "<businesses>" +
          Record("business", kStartupBusiness, "Startup",
                 "<work><jobDefault id=\"" + Id(kTrainedJob) + "\" amt=\"16\"/></work><tags><furnish id=\"" +
                     Id(kBenchTag) + "\"/></tags>") +
          Record("business", kLicencedBusiness, "Licenced startup",
                 "<work><jobDefault id=\"" + Id(kTrainedJob) + "\" amt=\"16\"/></work><tags><furnish id=\"" +
                     Id(kBenchTag) + "\"/></tags>",
                 "startupCostOffset=\"1\"") +
          Record("business", kBareBusiness, "Bare business", "") +
          Record("business", kIncomeBusiness, "Income business",
                 "<work><jobDefault id=\"" + Id(kTrainedJob) + "\" amt=\"160\"/></work><jobExtras><incomeGen id=\"" +
                     Id(kTrainedJob) + "\" amt=\"2000\" prob=\"0.5\"/></jobExtras>") +
          Record("business", kWellPaidBusiness, "Well paid business",
                 "<work><jobDefault id=\"" + Id(kWellPaidJob) + "\" amt=\"17\"/></work>") +
          "</businesses>");
  WriteTextFile("data/misc/boxes.xml",
                "<tags>" + Record("tag", kBenchTag, "Bench", "") +
                    Record("tag", kBaseCost12, "Test peat", "", "baseCost=\"12\"") +
                    Record("tag", kService, "Test laundry",
                           "<homeService money=\"5\"><activity id=\"" + Id(kSocialTea) + "\"/></homeService>") +
                    Record("tag", kNoService, "Nothing much", "") + "</tags>");
  WriteTextFile("data/wares/boxes.xml",
                "<wares>" +
                    Record("ware", kBenchWare, "Test bench",
                           "<shop money=\"-500\"/><tags><power id=\"" + Id(kBenchTag) + "\" amt=\"1\"/></tags>") +
                    Record("ware", kFullWare, "Full ware",
                           "<shop money=\"-250\" type=\"character\"/><tags><consumption id=\"" + Id(kBaseCost12) +
                               "\" prob=\"0.5\"/></tags>",
                           "decayHours=\"500\" usageHours=\"30\" vehicleSpeed=\"1.5\" floorspace=\"2\" "
                           "floorspaceDesireOffset=\"1.5\" fixedAsset=\"1\"") +
                    Record("ware", kPlainWare, "Plain ware", "<shop type=\"household\"/>",
                           "usageHours=\"40\" floorspaceDesireOffset=\"0.8\"") +
                    "</wares>");
  WriteTextFile("data/restate/boxes.xml", "<restates>" +
                                              Record("restate", kCottage, "Test cottage",
                                                     "<property floorspace=\"50\" buyK=\"12345\" rentK=\"100\"/>") +
                                              "</restates>");
  WriteTextFile(
      "data/passions/boxes.xml",
      "<passions>" +
          Record("passion", kTestPassion, "Test passion",
                 "<activities><activity id=\"" + Id(kSocialTea) + "\" cond=\"" + Id(kBankSite) +
                     "\"/></activities><home><activity id=\"" + Id(kSocialTea) + "\"/></home><education><course id=\"" +
                     Id(kLongCourse) + "\" cond=\"" + Id(kBankSite) +
                     "\"/></education>"
                     "<goal1 useHome=\"1\"><actionGoal id=\"" +
                     Id(kStillHour) +
                     "\"/></goal1>"
                     "<goal1outcome1 icon=\"ActionRest\" startWeight=\"1\"><minimum id=\"" +
                     Id(kSocialTea) + "\" amt=\"3\"/></goal1outcome1>" +
                     "<goal1outcome2 icon=\"ActionRest\" startWeight=\"1\" relationChange=\"0.155\"><impact id=\"" +
                     Id(kSocialTea) + "\" amt=\"1\" prob=\"0.6\"/></goal1outcome2>" +
                     "<goal1outcome3 icon=\"ActionRest\" startWeight=\"1\" relationChange=\"-0.05\" finishGoal=\"1\" "
                     "goalEnding=\"Special\"/>"
                     "<goal2><actionGoal id=\"" +
                     Id(kSocialTea) + "\"/></goal2>") +
          "</passions>");
}

}  // namespace boxes

class BoxesTest : public InfoBoxTest {
 protected:
  void BeforeStart() override {
    InfoBoxTest::BeforeStart();
    boxes::WriteBoxSheets();
  }
  void SetUp() override {
    InfoBoxTest::SetUp();
    // The general level at 1 and every policy leaving prices as they are.
    Bundle().a_economyM->m_industryPriceLevels[kBaseIndustry] = 1.0f;
    for (auto& [id, effect] : Bundle().a_gameData->m_policyEffects) effect = 1.0f;
    Bundle().a_gameData->m_policyEffects[kPolicyRents] = 1.0f;
    Bundle().a_gameData->m_policyEffects[kPolicyPropertyPrices] = 1.0f;
  }

  // The clock at a month index (months 1..12 of a year).
  void SetMonthIndex(int monthIndex) {
    Counter& clock = *Bundle().a_counter;
    clock.months = (monthIndex - 1) % 12 + 1;
    clock.year = (monthIndex - clock.months) / 12;
  }
  std::string Money(long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, false); }
  std::string Line(const std::string& key, const std::string& value) { return PadTextToWidth(T(key), value); }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};
