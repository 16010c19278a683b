// The employment box (pay agreed or offered with its skill factor, hours,
// performance) and the contract box (payouts with the firm's reputation,
// dates and milestones, job hours, performance).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobM.h"
#include "business/JobStack.h"
#include "people/Person.h"
#include "tests/ui/info/BoxesFixture.h"

namespace {

using namespace boxes;
using Names = std::vector<std::string>;

// Registered in the firm manager by Firm(). A copy under another id is absent from it and counts
// as a firm that is gone.
constexpr int kWorkBoxFirm = 8801;

class WorkBoxTest : public BoxesTest {
 protected:
  // With 160 hours allowed, 100 worked and 10 of overtime, the full-time tip reports 70 hours
  // remaining once a wage is agreed.
  static JobStack Job(int type, long long basePay, long long agreedPay) {
    JobStack job = MakeJobStack(4242, kTrainedJob, 0);
    job.a_jobType = type;
    job.a_jobBasePayCents = basePay;
    job.a_jobAgreedPayCents = agreedPay;
    job.a_jobHoursAllowed = 160;
    job.a_jobHoursWorked = 100;
    job.a_jobHoursOvertime = 10;
    return job;
  }
  // The person is always the first member; showPerformance is passed through to decide the
  // performance row.
  InfoIcons Icons(const JobStack& job, int showPerformance = 0) {
    return Builder().GetEmploymentIcons(FirstMember(), job, showPerformance);
  }
  // The contract completes at its start plus its length, so a start of 10 and a length of 24 ends
  // at month 34.
  static ContractStack Contract(int start, int length) {
    ContractStack contract;
    contract.a_contractInfoID = kTestContract;
    contract.a_contractID = 77;
    contract.a_contractStartMonth = start;
    contract.a_contractLengthMonths = length;
    contract.a_contractFinalPayout = 90000;
    contract.a_contractRemainingPayout = 120000;
    return contract;
  }
  // The firm is stored in the manager before it is returned, so the reputation lookups in the
  // contract tips find it.
  FirmStack Firm() {
    FirmStack firm;
    firm.a_firmID = kWorkBoxFirm;
    firm.a_businessObjInfoID = kIncomeBusiness;
    Bundle().a_firmM->m_firms[kWorkBoxFirm] = firm;
    return firm;
  }
  // The value of a label line of the text.
  std::string ValueOf(const std::string& text, const std::string& key) {
    const std::string label = T(key);
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return "?";
    std::string value = text.substr(at + label.size());
    value.erase(0, value.find_first_not_of(' '));
    return value.substr(0, value.find('\n'));
  }
};

// Type 1 is full time, 2 part time, 3 casual, and 0 gives no hours row. A casual job with a base
// pay of 0 or less has no wage row, and it gets no speed row even with showPerformance 2.
TEST_F(WorkBoxTest, RowsByPayKindAndWhetherThePersonExists) {
  const struct {
    int type;
    long long basePay;
    int showPerformance;
    Names rows;
  } cases[] = {
      {1, 100, 0, {"UIIconWage", "UIIconWorkFullTime"}},
      {2, 100, 1, {"UIIconWage", "UIIconWorkPartTime", "UIIconSpeed"}},
      {3, 0, 0, {"UIIconWorkCasual"}},
      {3, -5, 2, {"UIIconWorkCasual"}},
      {0, 100, 0, {"UIIconWage"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.basePay));
    EXPECT_EQ(IconNames(Icons(Job(c.type, c.basePay, 0), c.showPerformance)), c.rows);
  }
  EXPECT_EQ(TipOf(Icons(Job(0, 100, 0)), "UIIconWage"), "");
  // Nobody to see it: no row at all, not even the hours.
  EXPECT_TRUE(Builder().GetEmploymentIcons(999999, Job(1, 100, 0), 1).empty());
  engine::Vec2 cursor;
  Builder().AddEmploymentInfo(999999, Job(1, 100, 0), m_parent, engine::Vec2(), cursor, 1);
  EXPECT_EQ(m_parent->getChildrenCount(), 0u);
}

TEST_F(WorkBoxTest, AnAgreedWageAddsTheHoursLeftAndNoReasons) {
  // An agreed pay of 130 shows only the agreed wage, with no skill factor lines after it.
  const InfoIcons icons = Icons(Job(1, 100, 130));
  EXPECT_EQ(TipOf(icons, "UIIconWage"), T("payWageTip") + "\n\n" + Line("agreedWage", Money(130)));
  EXPECT_EQ(TipOf(icons, "UIIconWorkFullTime"),
            T("fullTimeTip") + "\n\n" + Line("monthlyHoursTitle", Sheets().FormatDuration(160, false)) + "\n" +
                Line("remainingHours", Sheets().FormatDuration(70, false)) + "\n");
  // Without an agreed pay the hours tip has no remaining-hours line.
  EXPECT_FALSE(Has(TipOf(Icons(Job(1, 100, 0)), "UIIconWorkFullTime"), T("remainingHours")));
}

TEST_F(WorkBoxTest, AnOfferShowsOneSignForEveryFivePercentSkillMovesIt) {
  const struct {
    float points;  // experience of the job's own stat (sub-effective at 1000)
    const char* signs;
  } cases[] = {{600.0f, "@RED@----@@"}, {5000.0f, "@BLUE@++++++@@"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    // A new member for each case keeps the experience added in one case out of the next.
    const std::shared_ptr<Person> person = NewMember(300);
    // 600 points give four red minus signs and 5000 give six blue plus signs, each sign standing
    // for five percent that skill moves the offer.
    person->m_experience.AddXP(kTrainedJob, c.points);
    const JobStack job = Job(1, 100, 0);
    const std::string tip = TipOf(Builder().GetEmploymentIcons(person->m_objectID, job, 0), "UIIconWage");
    const long long offered =
        Bundle().a_jobM->GetOfferedWage(kTrainedJob, person->m_experience.GetXPBook(), job.a_jobID);
    EXPECT_EQ(tip.rfind(T("payWageTip") + "\n\n" + Line("offeredWage", Money(offered)) + "\n\n" +
                            Line("skillModifierTitle", c.signs),
                        0),
              0u)
        << tip;
  }
}

TEST_F(WorkBoxTest, ThePerformanceRowTellsTheHoursThatMayBeMissed) {
  const struct {
    float performance;
    float minimum;
    int hours;
  } cases[] = {{0.40f, 0.37f, 10}, {0.37f, 0.37f, 0}, {0.30f, 0.37f, -23}, {1.0f, 0.25f, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.performance);
    EXPECT_EQ(UIInfoBuilder::GetMissableHours(c.performance, c.minimum), c.hours);
  }
  JobStack job = Job(1, 100, 130);
  job.a_jobPerformance = 0.6f;
  // After five months worked, the next review falls at now minus 5 plus 12, twelve months after
  // the job's first month.
  job.a_jobWorkedMonths = 5;
  const std::shared_ptr<Person> person = Member();
  const std::string tip = TipOf(Icons(job, 1), "UIIconSpeed");
  const float minimum = Bundle().a_jobM->GetBasePerformance(job, person->m_experience.GetXPBook());
  const int now = Bundle().a_counter->GetTotalMonth();
  EXPECT_EQ(ValueOf(tip, "nextPerformanceReview"), Builder().GetDateString(now - 5 + 12, false));
  // ValueOf takes the first "currentPerformance" line, the value line, not the factor row further
  // down.
  EXPECT_EQ(ValueOf(tip, "currentPerformance"), "60%");
  EXPECT_EQ(ValueOf(tip, "minimumPerformance"), FloatToString(minimum * 100.0, 0) + "%");
  EXPECT_TRUE(Has(tip, "\n\n" +
                           Sheets().Translate("jobMissableHoursTip", "PERSONNAME", person->m_charStack.GetFullName(),
                                              "HOURS", IntToString(UIInfoBuilder::GetMissableHours(0.6f, minimum))) +
                           "\n"))
      << tip;
  // Performance 0.6 leaves a gain factor of 0.7: two plus signs over a half.
  EXPECT_TRUE(Has(tip, PadTextToWidth(" " + T("currentPerformance"), "@BLUE@++@@"))) << tip;
}

// Milestones fall every six months after the start of 10, at 16, 22 and 28, and the end at 34 is
// not one. Before the start the next is the start itself, and from 28 on it is never. The months
// remaining are 34 minus now, so month 40 shows -6.
TEST_F(WorkBoxTest, AContractsNextMilestoneFallsEverySixMonthsBeforeItsEnd) {
  const struct {
    int now;
    int next;  // 0: never
  } cases[] = {{8, 10}, {10, 16}, {15, 16}, {16, 22}, {28, 0}, {40, 0}};
  const FirmStack firm = Firm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    SetMonthIndex(c.now);
    const std::string dates = TipOf(Builder().GetContractIcons(firm, Contract(10, 24), false), "UIIconTime");
    EXPECT_EQ(dates, T("contractPaymentsTip") + "\n\n" + Line("signedOn", Builder().GetDateString(10, false)) + "\n" +
                         Line("nextMilestone", c.next > 0 ? Builder().GetDateString(c.next, false) : T("never")) +
                         "\n" + Line("completeOn", Builder().GetDateString(34, false)) + "\n" +
                         Line("monthsRemaining", IntToString(34 - c.now)));
  }
}

TEST_F(WorkBoxTest, AnOfferShowsItsTotalAndReputationAndAContractWorkedOnItsPerformance) {
  const FirmStack firm = Firm();  // reputation 0.25: a payout factor of 0.8
  SetMonthIndex(10);
  ContractStack contract = Contract(10, 24);
  contract.a_contractMilestonePayout = 15000;
  // true builds the offer's view. It shows the payout total and the reputation factor, and its
  // dates have no signing line.
  const InfoIcons offer = Builder().GetContractIcons(firm, contract, true);
  ASSERT_EQ(IconNames(offer), (Names{"UIIconIncome", "UIIconTime", "UIIconWork"}));
  EXPECT_EQ(TipOf(offer, "UIIconIncome"),
            T("contractHasPayoutsTip") + "\n\n" + Line("contractCompletePayout", Money(90000)) + "\n" +
                Line("contractMilestonePayout", Money(15000)) + "\n" + Line("contractTotalPayout", Money(120000)) +
                "\n" + PadTextToWidth(" " + T("reputationTitle"), "@RED@----@@"));
  EXPECT_FALSE(Has(TipOf(offer, "UIIconTime"), T("signedOn")));
  // A firm that is gone pays nothing: twenty signs.
  FirmStack gone = firm;
  gone.a_firmID = 999;
  // A firm missing from the manager gets the full twenty red minus signs.
  EXPECT_TRUE(Has(TipOf(Builder().GetContractIcons(gone, contract, true), "UIIconIncome"),
                  "@RED@" + std::string(20, '-') + "@@"));
  // The difficulty's revenue modifier, only when it moves payouts.
  Bundle().a_gameData->a_customData.a_businessRevenueModifier = 1.1f;
  EXPECT_TRUE(Has(TipOf(Builder().GetContractIcons(firm, contract, true), "UIIconIncome"),
                  PadTextToWidth(" " + Sheets().GetCatalogueText(5211), "@BLUE@++@@")));

  // false builds the view of a contract being worked. It adds the speed row and the remaining
  // payout, and it drops the reputation factor.
  const InfoIcons active = Builder().GetContractIcons(firm, contract, false);
  ASSERT_EQ(IconNames(active), (Names{"UIIconIncome", "UIIconTime", "UIIconWork", "UIIconSpeed"}));
  EXPECT_TRUE(Has(TipOf(active, "UIIconIncome"), Line("contractRemainingPayout", Money(120000)) + "\n"));
  EXPECT_FALSE(Has(TipOf(active, "UIIconIncome"), T("reputationTitle")));
}

// Performance drifts down by a tenth over the whole length: 12 of 24 months in gives 95%. A mark
// of -0.2 takes that to 75%. A length of 0 or less applies no drift, so only the mark counts, and
// 0.1 gives 110%.
TEST_F(WorkBoxTest, AContractsPerformanceDriftsATenthOverItsLengthAndNeverDividesByZero) {
  const struct {
    int length;
    int now;
    float marks;
    const char* shown;
  } cases[] = {{24, 10, 0.0f, "100%"},
               {24, 22, 0.0f, "95%"},
               {24, 22, -0.2f, "75%"},
               {0, 15, 0.0f, "100%"},
               {-3, 15, 0.1f, "110%"}};
  const FirmStack firm = Firm();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " at " + std::to_string(c.now));
    SetMonthIndex(c.now);
    ContractStack contract = Contract(10, c.length);
    // The mark is set only when non-zero, so the zero cases leave the marks empty.
    if (c.marks != 0.0f) contract.m_progressMarks[1] = c.marks;
    EXPECT_EQ(TipOf(Builder().GetContractIcons(firm, contract, false), "UIIconSpeed"),
              T("contractPerformanceTip") + "\n\n" + Line("currentPerformance", c.shown));
  }
}

TEST_F(WorkBoxTest, AContractListsTheJobHoursItAsksForEveryMonth) {
  const FirmStack firm = Firm();
  ContractStack contract = Contract(10, 24);
  // With no monthly hours asked, the tip is the sentence and a blank line and nothing else.
  EXPECT_EQ(TipOf(Builder().GetContractIcons(firm, contract, true), "UIIconWork"), T("contractAddHoursTip") + "\n\n");
  // Twenty hours a month of the trained job add an hours section. The staff section that follows
  // reports 0 hours for that job.
  contract.m_monthlyJobHours = {{kTrainedJob, 20}};
  // Then the hours the firm's staff work at that job: none are hired for it.
  EXPECT_EQ(TipOf(Builder().GetContractIcons(firm, contract, true), "UIIconWork"),
            T("contractAddHoursTip") + "\n\n[" + T("hoursTitle") + "]\n" +
                PadTextToWidth(" Trained job", Sheets().FormatDuration(20, false)) + "\n\n[" +
                T("contractStaffTitle") + "]\n" + PadTextToWidth(" Trained job", Sheets().FormatDuration(0, false)) +
                "\n");
}

}  // namespace
