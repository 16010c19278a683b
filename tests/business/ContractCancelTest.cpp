// A household firm walks away from an active contract: the hours it owed
// count as worked, no final payout, and the reputation change shown.
#include <gtest/gtest.h>

#include <map>

#include "business/ContractStack.h"
#include "business/FirmTypes.h"
#include "tests/business/FirmFixture.h"

namespace contract_cancel_test {

using firm_test::kSmoker;

// Fixture that founds a smokery and builds contracts for the smoker job alone.
class ContractCancelTest : public firm_test::FirmGameTest {
 protected:
  FirmStack& Smokery() {
    StartFirms();
    return FoundSmokery(0);
  }
  // Builds an active contract of kind 31001, six months long with a 90000 final payout, that holds
  // required and done hours for the smoker only and a single hours-worked progress mark.
  static ContractStack Contract(int id, int required, int done, float progress) {
    ContractStack contract;
    contract.a_contractID = id;
    contract.a_contractInfoID = 31001;
    contract.a_contractLengthMonths = 6;
    contract.a_contractFinalPayout = 90000;
    contract.m_requiredJobHours = {{kSmoker, required}};
    contract.m_doneJobHours = {{kSmoker, done}};
    contract.m_progressMarks = {{kBrandSourceHoursWorked, progress}};
    return contract;
  }
  JobStack& Smoker(FirmStack& firm) {
    for (auto& [id, job] : firm.m_jobs) {
      if (job.a_jobInfoID == kSmoker) return job;
    }
    // The failure is recorded, but the first job is still returned so the test can carry on.
    ADD_FAILURE() << "no smoker job";
    return firm.m_jobs.begin()->second;
  }
};

TEST_F(ContractCancelTest, TheReputationChangeIsTheProgressLessThatOfAContractOnTrack) {
  FirmStack& firm = Smokery();
  const struct {
    float progress;
    float change;
  } cases[] = {{0.1f, 0.0f}, {-0.05f, -0.15f}, {0.0f, -0.1f}};
  int id = 70;
  for (const auto& c : cases) {
    // Each case gets a fresh id, so every contract is a separate entry in the active map.
    ++id;
    firm.m_activeContracts[id] = Contract(id, 100, 0, c.progress);
    EXPECT_NEAR(Firms().GetCancelReputationChange(firm.a_firmID, id), c.change, 1e-6) << c.progress;
  }
}

TEST_F(ContractCancelTest, CancellingCreditsTheOwedHoursPaysNothingAndCostsTheReputationShown) {
  FirmStack& firm = Smokery();
  const int firmID = firm.a_firmID;
  JobStack& job = Smoker(firm);
  job.a_jobHoursAllowed = 200;
  job.a_jobHoursWorked = 20;
  firm.m_brandReputation = 1.0f;
  // 100 hours are required and 40 done, so 60 are owed: worked rises from 20 to 80, within the 200
  // allowed, and reputation falls from 1.0 by 0.15.
  firm.m_activeContracts[81] = Contract(81, 100, 40, -0.05f);
  const long long cash = Finance().m_cashAmtCents;
  const float change = Firms().GetCancelReputationChange(firmID, 81);
  EXPECT_TRUE(Firms().CancelContract(firmID, 81, change));
  EXPECT_EQ(firm.m_activeContracts.count(81), 0u);
  EXPECT_EQ(Smoker(firm).a_jobHoursWorked, 80);  // 60 owed hours credited
  EXPECT_EQ(Finance().m_cashAmtCents, cash);     // no final payout
  EXPECT_NEAR(firm.m_brandReputation, 0.85f, 1e-6);
  ASSERT_FALSE(firm.m_reputationHistory.empty());
  EXPECT_EQ(firm.m_reputationHistory.front().a_brandObjInfoID, kBrandSourceContractCancelled);
  EXPECT_NEAR(firm.m_reputationHistory.front().a_brandChange, -0.15f, 1e-6);
}

TEST_F(ContractCancelTest, OwedHoursAreCappedAtTheJobsAllowedHoursAndNoneOwedCreditNothing) {
  FirmStack& firm = Smokery();
  JobStack& job = Smoker(firm);
  job.a_jobHoursAllowed = 50;
  job.a_jobHoursWorked = 20;
  // Contract 82 owes 100 hours, but 20 + 100 is capped at the 50 allowed; contract 83 has done all
  // 30 of its hours and owes none.
  firm.m_activeContracts[82] = Contract(82, 100, 0, 0.1f);
  firm.m_activeContracts[83] = Contract(83, 30, 30, 0.1f);
  EXPECT_TRUE(Firms().CancelContract(firm.a_firmID, 82, 0.0f));
  EXPECT_EQ(Smoker(firm).a_jobHoursWorked, 50);
  Smoker(firm).a_jobHoursWorked = 10;
  EXPECT_TRUE(Firms().CancelContract(firm.a_firmID, 83, 0.0f));
  EXPECT_EQ(Smoker(firm).a_jobHoursWorked, 10);
  EXPECT_EQ(firm.m_activeContracts.count(83), 0u);
  // With a change of 0, no contract-cancelled entry may head the reputation history.
  EXPECT_TRUE(firm.m_reputationHistory.empty() ||
              firm.m_reputationHistory.front().a_brandObjInfoID != kBrandSourceContractCancelled);
}

TEST_F(ContractCancelTest, AContractOrFirmGoneChangesNothing) {
  FirmStack& firm = Smokery();
  firm.m_brandReputation = 1.0f;
  const int worked = Smoker(firm).a_jobHoursWorked;
  // Answered after the contract ended: the reputation shown is not taken.
  EXPECT_FALSE(Firms().CancelContract(firm.a_firmID, 999, -0.1f));
  EXPECT_FLOAT_EQ(firm.m_brandReputation, 1.0f);
  EXPECT_EQ(Smoker(firm).a_jobHoursWorked, worked);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: Contract not found with ID"));
  // An unknown firm id returns false as well.
  EXPECT_FALSE(Firms().CancelContract(424242, 999, -0.1f));
}

}  // namespace contract_cancel_test
