// Two properties of the whole simulation, over seeded years of one household
// that has a bit of everything the game keeps: members with a job, a smokery
// in an owned shed with staff and contracts, a loan, shares, a passion, a
// home service, quests, influence and a stance on the city's policies, and
// the automatic play of every member.
//
// The ledger: at every month's end the cash is the sum of every transfer
// ever booked (the log keeps them all), and no price level, rate or weight
// of the economy, the market or the household is not a number.
//
// The round trip: the game saved after months 1, 13 and 61, loaded and
// played twelve months more is the game never saved, by the state digest
// (everything a save holds, the play time and the unique id masked).
//
// One game runs for both: its ten years and the three loaded years take a
// few seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/PassionM.h"
#include "actions/QuestM.h"
#include "business/JobM.h"
#include "finance/EconomyM.h"
#include "finance/MarketM.h"
#include "finance/RichM.h"
#include "tests/business/FirmFixture.h"
#include "tests/save/SaveGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/panels/UILoan.h"
#include "world/GameData.h"

namespace {

constexpr int kYears = 10;
constexpr int kSaveMonths[] = {1, 13, 61};
constexpr int kMonthsAfterLoad = 12;

constexpr int kLoanRecord = 70401;
constexpr int kPuntRacing = 33005;
constexpr int kLaundryService = 4901;
constexpr int kMostStaff = 3;

class WholeSimulationTest : public SaveGameFixture {
 protected:
  PFM& Finance() { return *Bundle().a_pfm; }
  FirmM& Firms() { return *Bundle().a_firmM; }
  std::vector<int> Members() { return Bundle().a_peopleM->GetPersonIDs(); }

  // What the new game's household is given and takes up before its first
  // hour: enough money to be heard in the city, a job, a smokery with one
  // smoker, a loan, shares, a passion and a home service.
  void FurnishHousehold() {
    const long long rich = 3 * Finance().GetNetWorthBaseline() - Finance().GetNetWorth();
    Finance().AddTransaction(std::max(rich, 0LL) + 10000000, kMoneyTypeGifts, false, 0, 0);
    const int adult = Members().front();
    TakeFirstOpenJob(adult);
    m_firmID = firm_test::FoundSmokeryIn(Bundle(), 1).a_firmID;
    ASSERT_TRUE(Bundle().a_ui->m_loan->TakeLoan(kLoanRecord, 500000, 36));
    const MarketM& market = *Bundle().a_marketM;
    ASSERT_FALSE(market.m_listedMassets.empty());
    ASSERT_TRUE(Bundle().a_marketM->BuyShares(market.m_listedMassets.begin()->first, 200));
    const int passion = Bundle().a_peopleM->m_passionM.CreatePassion(adult, kPuntRacing);
    ASSERT_GT(passion, 0);
    Bundle().a_peopleM->m_passionM.ChooseGoal(passion, 1);
    Bundle().a_peopleM->m_homeService.SubscribeService(kLaundryService);
  }

  // The first open job (by id) the member may take, as an interview would give it.
  void TakeFirstOpenJob(int personID) {
    JobM& jobs = *Bundle().a_jobM;
    const auto person = Bundle().a_peopleM->GetPerson(personID, false);
    ASSERT_NE(person, nullptr);
    for (const auto& [id, job] : jobs.m_openJobs) {
      std::list<ActionProblem> problems;
      const XMLInfo record = Bundle().a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
      Bundle().a_peopleM->m_actionFact->CheckActionPersonRequirements(record, problems, person);
      if (!problems.empty()) continue;
      const JobStack taken = job;
      jobs.RemoveOpenJob(id);
      jobs.StartJob(personID, taken);
      return;
    }
    FAIL() << "no open job for the member";
  }

  // What the household does at the start of every month: the smokery takes
  // the contracts it has room for and hires while it has open hours, and
  // once the household is heard it speaks for the first policy put to the vote.
  void RunTheHousehold() {
    const auto found = Firms().m_firms.find(m_firmID);
    if (found != Firms().m_firms.end()) {
      FirmStack& firm = found->second;
      for (const auto& [id, offer] : std::map<int, ContractStack>(firm.m_offeredContracts)) {
        if (firm.GetFreeContractSlots() == 0) break;
        Firms().AcceptContract(m_firmID, offer);
      }
      const auto& staff = Bundle().a_relationM->m_staff[m_firmID];
      if (firm.GetRemainingJobHours() > 0 && staff.size() < static_cast<std::size_t>(kMostStaff)) {
        const std::vector<StaffStack> applicants = Firms().GenerateApplicants(m_firmID, firm_test::kSmoker);
        if (!applicants.empty()) Firms().HireApplicant(m_firmID, firm_test::kSmoker, applicants.front().a_charID);
      }
    }
    RichM& rich = *Bundle().a_richM;
    if (rich.IsInfluenceUnlocked() && !rich.m_votables.empty() && rich.m_votableStances.empty()) {
      rich.SetVotableStance(rich.m_votables.begin()->first, kStanceFor);
    }
  }

  // A month of play and the household's start of the next.
  void PlayMonth() {
    RunMonths(1);
    RunTheHousehold();
  }

  // The cash is what every booked transfer brought, less what it took.
  void ExpectLedgerBalances(int month) {
    long long booked = 0;
    for (const Transaction& transfer : Finance().m_transactions) booked += transfer.amt;
    EXPECT_EQ(Finance().m_cashAmtCents, booked) << "month " << month;
  }

  static bool Finite(float value) { return std::isfinite(value); }

  void ExpectFiniteFigures(int month) {
    SCOPED_TRACE("month " + std::to_string(month));
    const EconomyM& economy = *Bundle().a_economyM;
    for (const auto& [id, level] : economy.m_industryPriceLevels) {
      EXPECT_TRUE(Finite(level) && level > 0.0f) << "price level of " << id << ": " << level;
    }
    for (const auto& [id, growth] : economy.m_industryGrowth) EXPECT_TRUE(Finite(growth)) << id;
    EXPECT_TRUE(Finite(economy.m_economicGrowth) && Finite(economy.m_neutralRate) &&
                Finite(economy.m_reserveInterestRate));
    for (const auto& [id, effect] : Bundle().a_gameData->m_policyEffects) EXPECT_TRUE(Finite(effect)) << id;
    for (const auto& [id, company] : Bundle().a_marketM->m_listedMassets) {
      EXPECT_GT(company.massetCents, 0) << company.a_massetRealName;
      EXPECT_TRUE(Finite(company.swingMod) && Finite(company.a_lastLeadership) &&
                  Finite(company.a_lastCorpSizeImpact) && Finite(company.a_lastDivergence))
          << company.a_massetRealName;
    }
    for (const auto& [id, debt] : Finance().m_debtInvM.m_debts) EXPECT_TRUE(Finite(debt.a_instalmentInterestRate));
    EXPECT_TRUE(Finite(Finance().m_monthlyWithholdingRate));
    for (const auto& [kind, influence] : Bundle().a_richM->m_influence) EXPECT_TRUE(Finite(influence)) << kind;
    for (const auto& [id, passion] : Bundle().a_peopleM->m_passionM.m_passions) {
      for (const auto& [outcome, weight] : passion.m_outcomeWeights) EXPECT_TRUE(Finite(weight)) << outcome;
    }
  }

  // Every saved class is in play by the second save's month.
  void ExpectEverythingInPlay() {
    ASSERT_EQ(Firms().m_firms.count(m_firmID), 1u);
    const FirmStack& firm = Firms().m_firms.at(m_firmID);
    EXPECT_FALSE(firm.m_activeContracts.empty()) << "a contract";
    EXPECT_FALSE(Bundle().a_relationM->m_staff[m_firmID].empty()) << "staff";
    EXPECT_FALSE(Bundle().a_marketM->m_sharesHeld.empty()) << "shares";
    EXPECT_FALSE(Bundle().a_peopleM->m_passionM.m_passions.empty()) << "a passion";
    EXPECT_FALSE(Finance().m_debtInvM.m_debts.empty()) << "a loan";
    EXPECT_FALSE(Bundle().a_jobM->m_personJobs[Members().front()].empty()) << "a job";
    EXPECT_FALSE(Bundle().a_peopleM->m_homeService.m_services.empty()) << "a home service";
    EXPECT_TRUE(Bundle().a_richM->IsInfluenceUnlocked()) << "influence";
    EXPECT_FALSE(Bundle().a_richM->m_votables.empty()) << "policies to vote on";
    EXPECT_FALSE(Bundle().a_richM->m_votableStances.empty()) << "the household's stance";
    EXPECT_FALSE(Bundle().a_questM->GetActiveQuests().empty() && Bundle().a_questM->GetCompletedQuests().empty())
        << "quests";
    EXPECT_FALSE(Bundle().a_peopleM->m_autoPlay->m_personToAutoStacks.empty()) << "automatic play";
  }

  static std::string SaveName(int month) { return "Month" + std::to_string(month); }

  int m_firmID = 0;
};

TEST_F(WholeSimulationTest, SeededYearsBalanceTheLedgerAndAGameLoadedPlaysAsTheGameNeverSaved) {
  UseCityHousehold();
  ASSERT_TRUE(StartNewGame());
  FurnishHousehold();
  ExpectLedgerBalances(0);

  std::map<int, std::string> digests;  // month -> the state twelve months after a save
  for (int month = 1; month <= kYears * 12; ++month) {
    PlayMonth();
    ExpectLedgerBalances(month);
    ExpectFiniteFigures(month);
    if (month == kSaveMonths[1]) ExpectEverythingInPlay();
    for (const int save : kSaveMonths) {
      if (month == save) {
        ASSERT_TRUE(m_scene->SaveGameToDirectory(SaveName(save)));
      }
      if (month == save + kMonthsAfterLoad) digests[save] = StateDigest();
    }
    if (HasFailure()) return;
  }
  ASSERT_EQ(digests.size(), std::size(kSaveMonths));

  for (const int save : kSaveMonths) {
    SCOPED_TRACE("saved after month " + std::to_string(save));
    ASSERT_TRUE(LoadGame(SaveName(save)));
    for (int month = 1; month <= kMonthsAfterLoad; ++month) {
      PlayMonth();
      ExpectLedgerBalances(save + month);
    }
    EXPECT_EQ(FirstDifference(digests.at(save), StateDigest()), "");
  }
}

}  // namespace
