// Applicants for a firm's jobs and their hiring, and a smokery's two years
// of contracts and hiring.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "actions/PlayerAction.h"
#include "finance/MoneyType.h"
#include "tests/business/FirmFixture.h"
#include "scene/TileEngine.h"

namespace firm_test {
namespace {

// Every test starts from the base game with the firms already started, so FoundSmokery and the
// applicant calls have a running firm manager to act on.
class ApplicantTest : public FirmGameTest {
 protected:
  void SetUp() override {
    FirmGameTest::SetUp();
    StartFirms();
  }
  // Ticks the scene until the clock's total month changes, so it returns on the first tick that
  // moves the month. It loops for as long as ticks leave the month unchanged.
  void NextMonth() {
    const int month = Clock().GetTotalMonth();
    while (Clock().GetTotalMonth() == month) m_scene->RunTick();
  }
};

TEST_F(ApplicantTest, ApplicantsAreOfWorkingAgeWithUniqueIdsAndAskAWage) {
  const int id = FoundSmokery(0).a_firmID;
  const std::vector<StaffStack> applicants = Firms().GenerateApplicants(id, kSmoker);
  ASSERT_FALSE(applicants.empty());
  // A firm's list for one job holds one to five applicants.
  EXPECT_LE(applicants.size(), 5u);
  std::set<int> ids;
  // The working age is read in years, but ages are kept in months, hence the factor of twelve. A
  // working age of 16, for example, means at least 192 months.
  const int workingAge = static_cast<int>(Sheets().GetGameplayConstant("gameplay", "workingAge"));
  for (const StaffStack& applicant : applicants) {
    ids.insert(applicant.a_charID);
    EXPECT_GE(applicant.a_ageMonths, workingAge * 12);
    EXPECT_EQ(applicant.a_firmID, id);
    EXPECT_EQ(applicant.a_staffJobObjInfoID, kSmoker);
    EXPECT_GT(applicant.a_staffBaseHours, 0);
    EXPECT_GT(applicant.a_staffWage, 0);
    EXPECT_FALSE(applicant.a_name.first.empty());
  }
  // The set drops repeated ids, so equal sizes mean no character appears twice in the list.
  EXPECT_EQ(ids.size(), applicants.size());
  // Asked again the same month: the same list.
  EXPECT_EQ(Firms().GenerateApplicants(id, kSmoker).front().a_charID, applicants.front().a_charID);
  EXPECT_EQ(Firms().GetApplicant(id, kSmoker, applicants.front().a_charID).a_charID, applicants.front().a_charID);
  // An id that is not on the list gives back an applicant whose a_charID is 0.
  EXPECT_EQ(Firms().GetApplicant(id, kSmoker, -5).a_charID, 0);
}

TEST_F(ApplicantTest, HiringJoinsTheStaffOnceAndTheListOnlyLosesThoseHired) {
  const int id = FoundSmokery(0).a_firmID;
  const std::vector<StaffStack> applicants = Firms().GenerateApplicants(id, kSmoker);
  ASSERT_GE(applicants.size(), 2u);
  Firms().HireApplicant(id, kSmoker, applicants.front().a_charID);
  // The first call has already taken this applicant off the list, so the second finds no one and
  // the staff stays at one.
  Firms().HireApplicant(id, kSmoker, applicants.front().a_charID);  // a second time finds nobody
  ASSERT_EQ(Relations().m_staff[id].size(), 1u);
  EXPECT_EQ(Relations().m_staff[id].back().a_staffStartMonth, Clock().GetTotalMonth());

  NextMonth();
  const std::vector<StaffStack> later = Firms().GenerateApplicants(id, kSmoker);
  // The new month keeps the old list minus the hired applicant, in the same order, so the former
  // second applicant is now first.
  ASSERT_EQ(later.size(), applicants.size() - 1) << "a new month draws nobody new";
  EXPECT_EQ(later.front().a_charID, applicants[1].a_charID);
  for (const StaffStack& applicant : later) Firms().HireApplicant(id, kSmoker, applicant.a_charID);
  // Hiring everyone who is left brings the staff up to the size of the first list.
  EXPECT_EQ(Relations().m_staff[id].size(), applicants.size());
  NextMonth();
  EXPECT_TRUE(Firms().GenerateApplicants(id, kSmoker).empty()) << "an emptied list stays empty";
}

TEST_F(ApplicantTest, AListWhoseDrawsAllFailStaysEmptyWithoutDrawingAgain) {
  const int id = FoundSmokery(0).a_firmID;
  // operator[] creates an empty list for the job. GenerateApplicants treats this as a list already
  // drawn, not as one still to draw.
  Firms().m_applicants[id][kSmoker];  // five draws that all failed the requirements
  // The next financial id is noted, so any new draw would show up as a changed counter.
  const int nextID = Finance().m_nextValidFinID;
  EXPECT_TRUE(Firms().GenerateApplicants(id, kSmoker).empty());
  EXPECT_EQ(Finance().m_nextValidFinID, nextID) << "nothing drawn";
}

// Hiring for job 30007 leaves the flag false. Only the kSmoker hire sets it.
TEST_F(ApplicantTest, HiringForTheMainJobTakesTheAutomaticSupplyHours) {
  FirmStack& firm = FoundSmokery(0);
  firm.a_firmAutoInventoryEnabled = true;
  firm.m_isAutoSupplyHoursTaken = false;
  const std::vector<StaffStack> others = Firms().GenerateApplicants(firm.a_firmID, 30007);
  ASSERT_FALSE(others.empty());
  Firms().HireApplicant(firm.a_firmID, 30007, others.front().a_charID);
  EXPECT_FALSE(firm.m_isAutoSupplyHoursTaken);
  const std::vector<StaffStack> smokers = Firms().GenerateApplicants(firm.a_firmID, kSmoker);
  ASSERT_FALSE(smokers.empty());
  Firms().HireApplicant(firm.a_firmID, kSmoker, smokers.front().a_charID);
  EXPECT_TRUE(firm.m_isAutoSupplyHoursTaken);
}

TEST_F(ApplicantTest, AFirmTheManagerLacksStillGetsApplicantsButHiresNobody) {
  // Firm 777777 was never founded, yet it still gets a non-empty list.
  const std::vector<StaffStack> applicants = Firms().GenerateApplicants(777777, kSmoker);
  ASSERT_FALSE(applicants.empty());
  Firms().HireApplicant(777777, kSmoker, applicants.front().a_charID);
  // The hire is dropped, and no staff entry is even created for the unknown firm.
  EXPECT_EQ(Relations().m_staff.count(777777), 0u);
}

TEST_F(ApplicantTest, TwoYearsOfASmokeryTakeContractsPayMilestonesAndHire) {
  FirmStack& founded = FoundSmokery(1);
  const int id = founded.a_firmID;
  // This adds 300000000 cents, which is 3,000,000 in whole units.
  Finance().m_cashAmtCents += 300000000;
  long long payouts = 0;
  int accepted = 0;
  int hiredMonths = 0;
  for (int month = 0; month < 24; ++month) {
    NextMonth();
    FirmStack& firm = Firms().m_firms.at(id);
    // The owner takes what the firm has room for and staffs its open hours.
    for (const auto& [cid, offer] : std::map<int, ContractStack>(firm.m_offeredContracts)) {
      if (firm.GetFreeContractSlots() == 0) break;
      Firms().AcceptContract(id, offer);
      ++accepted;
    }
    // Hires at most one applicant a month, and only while the firm has job hours unfilled and
    // fewer than six staff.
    if (firm.GetRemainingJobHours() > 0 && Relations().m_staff[id].size() < 6) {
      const std::vector<StaffStack> applicants = Firms().GenerateApplicants(id, kSmoker);
      if (!applicants.empty()) {
        Firms().HireApplicant(id, kSmoker, applicants.front().a_charID);
        ++hiredMonths;
      }
    }
    // This is overwritten every month, so after the loop it holds the lifetime contract payouts at
    // the end of the second year.
    payouts = Firms().m_firms.at(id).m_incomeBook.GetLifetime().GetIncome(kMoneyTypeContractPayout);
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(hiredMonths, 0);
  EXPECT_GT(payouts, 0);
}

}  // namespace
}  // namespace firm_test
