// Contracts of a firm: their price and payouts, the work that goes into them,
// the month-end review, milestones, accepting offers and lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "business/FirmTypes.h"
#include "business/UtilityCosts.h"
#include "core/RandGen.h"
#include "finance/EconomyM.h"
#include "ui/framework/UI.h"
#include "tests/business/FirmFixture.h"
#include "ui/panels/UIFirm.h"
#include "core/XMLSheets.h"
#include "ui/info/UIInfoBuilder.h"
#include "people/NotesM.h"
#include "tests/core/DataStoreFixture.h"
#include "scene/TileEngine.h"

namespace firm_test {
namespace {

constexpr int kRoundJob = 30011;     // pays 2000 cents an hour and uses up no wares
constexpr int kEelOrder = 31001;     // a contract kind of the smokery
constexpr int kBarrelOrder = 31003;  // another one

class ContractTest : public FirmGameTest {
 protected:
  ContractStack Contract(int id, int start, int length, std::map<int, int> hours) {
    ContractStack contract;
    contract.a_contractID = id;
    contract.a_contractInfoID = kEelOrder;
    contract.a_contractStartMonth = start;
    contract.a_contractLengthMonths = length;
    contract.m_monthlyJobHours = hours;
    contract.m_requiredJobHours = hours;
    return contract;
  }
  // Sets the clock to the month index.
  void SetMonth(int month) {
    Clock().months = month % 12 == 0 ? 12 : month % 12;
    Clock().year = (month - Clock().months) / 12;
    ASSERT_EQ(Clock().GetTotalMonth(), month);
  }
};

TEST_F(ContractTest, SixMonthsOfAHundredHoursArePricedByTheirWagesAndUtilities) {
  StartFirms();
  const int id = FoundSmokery(0).a_firmID;
  ASSERT_EQ(Sheets().GetGameplayConstant("business", "contractJobHoursPayoutXer"), 1.5f);
  ASSERT_EQ(Sheets().GetGameplayConstant("business", "contractUtilityPayoutXer"), 1.2f);
  const XMLInfo job = Sheets().GetJobInfo(false, ObjInfo(kRoundJob));
  ASSERT_EQ(Bundle().a_economyM->GetInflatedPrice(job, 2000), 2000);
  // The bookkeeper's desk burns lamp oil: 40 cents x 0.1 an hour.
  const XMLInfo smokery = Sheets().GetBusinessInfo(false, ObjInfo(kSmokery));
  ASSERT_EQ(JobConsumptionCost(&Sheets(), Bundle().a_cityCatalogue, smokery, job), 4);
  // The designer report prints the figure the firms price with.
  ASSERT_EQ(m_scene->m_dataStats.GetConsumptionCost(smokery, job), 4);
  // 100 x (2000 x 1.5 + 4 x 1.2) x 6.
  EXPECT_EQ(Firms().GetContractPayout(id, Contract(1, 0, 6, {{kRoundJob, 100}})), 1802880);
  // Twice the length is twice the worth; a firm the manager lacks is worth nothing.
  EXPECT_EQ(Firms().GetContractPayout(id, Contract(1, 0, 12, {{kRoundJob, 100}})), 3605760);
  EXPECT_EQ(Firms().GetContractPayout(id + 999, Contract(1, 0, 6, {{kRoundJob, 100}})), 0);
}

TEST_F(ContractTest, AContractIsPricedWithTheUtilitiesOfTheFittingsItsJobsNeed) {
  // The smokery's storage crates, which every one of its jobs needs, now burn
  // lamp oil while in use (40 x 0.25) and let water in all the time (5 x 0.2):
  // 11 cents an hour on top of the desk's 4.
  EditDataFile("data/wares/trade.xml", R"(<power id="4518" amt="2"/>)",
               R"(<power id="4518" amt="2"/><consumption id="6101" prob="0.25"/>)"
               R"(<consumptionPassive id="6102" prob="0.2"/>)");
  StartFirms();
  const int id = FoundSmokery(0).a_firmID;
  // 100 x (2000 x 1.5 + 15 x 1.2) x 6.
  EXPECT_EQ(Firms().GetContractPayout(id, Contract(1, 0, 6, {{kRoundJob, 100}})), 1810800);
}

TEST_F(ContractTest, ReputationSetsThePayoutFactor) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const struct {
    float reputation;
    float factor;
  } cases[] = {{0.25f, 0.8f}, {2.0f, 1.5f}, {0.01f, 0.704f}};
  for (const auto& c : cases) {
    firm.m_brandReputation = c.reputation;
    EXPECT_NEAR(Firms().GetReputationPayoutFactor(firm.a_firmID), c.factor, 1e-5) << c.reputation;
  }
}

TEST_F(ContractTest, OffersSplitTheirWorthIntoMilestonesAndAFinalPayout) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  firm.m_brandAwareness = 1.0f;  // every try makes an offer
  int seen6 = 0;
  int seen24 = 0;
  for (int month = 0; month < 40 && (seen6 == 0 || seen24 == 0); ++month) {
    firm.GenerateContractOffers();
    ASSERT_EQ(firm.m_offeredContracts.size(), 3u);
    EXPECT_TRUE(firm.a_newContractsFlag);
    for (const auto& [cid, offer] : firm.m_offeredContracts) {
      const long long total = static_cast<long long>(
          static_cast<double>(Firms().GetContractPayout(firm.a_firmID, offer)) * (firm.m_brandReputation * 0.4f + 0.7f));
      EXPECT_EQ(offer.a_contractRemainingPayout, total);
      EXPECT_EQ(offer.GetRemainingHours(), 0);  // an offer owes nothing yet
      EXPECT_TRUE(offer.a_contractInfoID == kEelOrder || offer.a_contractInfoID == kBarrelOrder);
      if (offer.a_contractLengthMonths == 6) {
        ++seen6;
        EXPECT_EQ(offer.a_contractMilestonePayout, 0);
        EXPECT_EQ(offer.a_contractFinalPayout, total);
      }
      if (offer.a_contractLengthMonths == 24) {
        ++seen24;
        EXPECT_EQ(offer.a_contractMilestonePayout, (total / 2) / 3);
        EXPECT_EQ(offer.a_contractFinalPayout, total / 2);
      }
    }
  }
  EXPECT_GT(seen6, 0);
  EXPECT_GT(seen24, 0);
}

TEST_F(ContractTest, TheSameContractIdAlwaysDrawsTheSameSizeFactor) {
  StartFirms();
  RandGen& rand = *Bundle().a_randGen;
  const double first = rand.StandardNormalFromSeed(4711);
  rand.GetStream(kRandPeople).RandInt();
  EXPECT_EQ(rand.StandardNormalFromSeed(4711), first);
  EXPECT_NE(rand.StandardNormalFromSeed(4712), first);
}

TEST_F(ContractTest, AFirmWithoutAwarenessIsOfferedLess) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  firm.m_brandAwareness = 0.01f;
  int offers = 0;
  const int months = 200;
  for (int month = 0; month < months; ++month) {
    firm.GenerateContractOffers();
    ASSERT_LE(firm.m_offeredContracts.size(), 3u);
    offers += static_cast<int>(firm.m_offeredContracts.size());
  }
  // 0.208 a try, three tries a month.
  EXPECT_NEAR(static_cast<double>(offers) / (3.0 * months), 0.208, 0.05);
}

TEST_F(ContractTest, MilestonesFallEverySixMonthsButNotAtTheEnd) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  ContractStack contract = Contract(7, 40, 18, {});
  contract.a_contractMilestonePayout = 1000;
  contract.a_contractRemainingPayout = 5000;
  firm.m_activeContracts[7] = contract;
  std::vector<int> paidAt;
  for (int month = 41; month <= 58; ++month) {
    const long long before = firm.m_activeContracts[7].a_contractRemainingPayout;
    SetMonth(month);
    Firms().NewMonthUpdate();
    if (firm.m_activeContracts[7].a_contractRemainingPayout != before) paidAt.push_back(month);
  }
  EXPECT_EQ(paidAt, (std::vector<int>{46, 52}));
  EXPECT_EQ(firm.m_activeContracts[7].a_contractRemainingPayout, 3000);
  const struct {
    int month;
    int next;
  } milestones[] = {{30, 40}, {40, 46}, {45, 46}, {46, 52}, {52, 0}, {57, 0}};
  for (const auto& m : milestones) EXPECT_EQ(contract.GetNextMilestoneMonth(m.month), m.next) << m.month;
}

TEST_F(ContractTest, WorkGoesToTheLowestContractIdUntilItsHoursAreDone) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  ContractStack first = Contract(20, 0, 6, {{kSmoker, 10}});
  ContractStack second = Contract(30, 0, 6, {{kSmoker, 10}});
  firm.m_activeContracts[30] = second;
  firm.m_activeContracts[20] = first;
  // The firm panel shows the firm: its contract rows follow the work.
  UIFirm& panel = *Bundle().a_ui->m_firm;
  panel.OpenFirm(firm.a_firmID);
  EXPECT_EQ(firm.AddContractWork(kSmoker, 6), (std::pair<int, int>{20, 6}));
  EXPECT_EQ(firm.AddContractWork(kSmoker, 6), (std::pair<int, int>{20, 4}));
  EXPECT_EQ(firm.AddContractWork(kSmoker, 6), (std::pair<int, int>{30, 6}));
  EXPECT_EQ(firm.AddContractWork(kRoundJob, 6), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(firm.GetActiveContractWork(), 4);
  EXPECT_EQ(firm.GetActiveContractWorkByJob(), (std::map<int, int>{{kSmoker, 4}}));
  EXPECT_EQ(panel.m_hoursTarget[20], 0);
  EXPECT_EQ(panel.m_hoursTarget[30], 4);
}

TEST_F(ContractTest, TheMonthEndReviewMarksProgressFailsLaggardsAndPaysCompletions) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const int now = Clock().GetTotalMonth();
  // Missed every hour of its first full month: 0.1/6 - 1/6 against 0.1/6.
  ContractStack missed = Contract(101, now - 1, 6, {{kSmoker, 60}});
  missed.m_progressMarks[kBrandSourceHoursWorked] = 0.1f / 6.0f;
  // All hours done, and a kind that asks for no hours at all: both on track.
  ContractStack done = Contract(102, now - 1, 6, {{kSmoker, 60}});
  done.m_doneJobHours[kSmoker] = 60;
  ContractStack empty = Contract(103, now - 1, 6, {});
  // Its last month: completed and paid.
  ContractStack ending = Contract(104, now - 6, 6, {{kSmoker, 60}});
  ending.a_contractFinalPayout = 250000;
  for (const ContractStack& c : {missed, done, empty, ending}) firm.m_activeContracts[c.a_contractID] = c;
  const long long cashBefore = Finance().m_cashAmtCents;
  firm.MonthlyContracts();
  EXPECT_EQ(firm.m_activeContracts.count(101), 0u);
  EXPECT_EQ(firm.m_activeContracts.count(104), 0u);
  ASSERT_EQ(firm.m_activeContracts.count(102), 1u);
  ASSERT_EQ(firm.m_activeContracts.count(103), 1u);
  EXPECT_NEAR(firm.m_activeContracts[102].GetTotalProgress(), 0.1f / 6.0f, 1e-6);
  EXPECT_NEAR(firm.m_activeContracts[103].GetTotalProgress(), 0.1f / 6.0f, 1e-6);
  // The next month's hours are owed again and given to the firm's jobs.
  EXPECT_EQ(firm.m_activeContracts[102].GetRemainingHours(), 60);
  EXPECT_GE(firm.GetJobByInfoID(kSmoker).a_jobHoursAllowed, 60);
  EXPECT_EQ(Finance().m_cashAmtCents - cashBefore, 250000);
  EXPECT_EQ(NoticesWith("completed the order"), 1u);
  EXPECT_EQ(NoticesWith("fell too far behind"), 1u);
}

// A lost order is an urgent note, one the ticker never thins out of the
// month end's backlog; a completed one is a normal note.
TEST_F(ContractTest, ALostOrderIsAnUrgentNoteAndACompletedOneANormalNote) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const int now = Clock().GetTotalMonth();
  ContractStack missed = Contract(101, now - 1, 6, {{kSmoker, 60}});
  ContractStack ending = Contract(104, now - 6, 6, {{kSmoker, 60}});
  for (const ContractStack& c : {missed, ending}) firm.m_activeContracts[c.a_contractID] = c;
  Bundle().a_notesM->GetNotes().clear();
  firm.MonthlyContracts();
  const struct {
    const char* text;
    int priority;
  } cases[] = {{"fell too far behind", 1}, {"completed the order", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::list<NoteStack>& notes = Bundle().a_notesM->GetNotes();
    const auto note = std::find_if(notes.begin(), notes.end(), [&](const NoteStack& n) {
      return n.a_noteString.find(c.text) != std::string::npos;
    });
    ASSERT_NE(note, notes.end());
    EXPECT_EQ(note->a_notePriority, c.priority);
  }
}

// An offer's work tip says how many hours the firm's staff work at each job
// the order needs: a job no one is hired for shows none.
TEST_F(ContractTest, AnOffersWorkTipShowsTheStaffHoursOfEveryJobItNeeds) {
  StartFirms();
  FirmStack& firm = FoundSmokery(2);  // two smokers of 160 hours a month
  const ContractStack offer = Contract(105, Clock().GetTotalMonth(), 6, {{kSmoker, 60}, {kRoundJob, 10}});
  std::string tip;
  for (const InfoIcon& icon : Bundle().a_uiInfoBuilder->GetContractIcons(firm, offer, true)) {
    if (icon.a_icon == "UIIconWork") tip = icon.a_tip;
  }
  const std::string staffed = tip.substr(tip.find(Bundle().a_xmlSheets->Translate("contractStaffTitle")));
  const struct {
    int job;
    const char* hours;
  } cases[] = {{kSmoker, "320h"}, {kRoundJob, "0h"}};
  for (const auto& c : cases) {
    const std::string name = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(c.job)).GetName();
    SCOPED_TRACE(name);
    const std::size_t line = staffed.find(" " + name);
    ASSERT_NE(line, std::string::npos);
    const std::string rest = staffed.substr(line, staffed.find('\n', line) - line);
    EXPECT_EQ(rest.substr(rest.size() - std::string(c.hours).size()), c.hours);
  }
}

TEST_F(ContractTest, AContractOnTrackForItsWholeLengthCompletes) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const int start = Clock().GetTotalMonth();
  firm.m_activeContracts[300] = Contract(300, start, 6, {{kSmoker, 30}});
  firm.m_activeContracts[300].m_doneJobHours[kSmoker] = 30;  // the month of acceptance counts
  for (int month = start; month < start + 6; ++month) {
    SetMonth(month);
    firm.MonthlyContracts();
    ASSERT_EQ(firm.m_activeContracts.count(300), 1u) << month;
    const ContractStack& c = firm.m_activeContracts[300];
    EXPECT_NEAR(c.GetTotalProgress() - (month - start) * (0.1f / 6.0f), 0.1f / 6.0f, 1e-5);
    firm.AddContractWork(kSmoker, 30);
  }
  SetMonth(start + 6);
  firm.MonthlyContracts();
  EXPECT_EQ(firm.m_activeContracts.count(300), 0u);
}

TEST_F(ContractTest, AcceptingTwiceKeepsOneContractAndRaisesItsKindEachTime) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  firm.m_brandAwareness = 1.0f;
  firm.GenerateContractOffers();
  ASSERT_FALSE(firm.m_offeredContracts.empty());
  const ContractStack offer = firm.m_offeredContracts.begin()->second;
  const float weight = firm.a_contractWeighting[offer.a_contractInfoID];
  Firms().AcceptContract(firm.a_firmID, offer);
  Firms().AcceptContract(firm.a_firmID, offer);
  EXPECT_EQ(firm.m_activeContracts.size(), 1u);
  EXPECT_EQ(firm.m_offeredContracts.count(offer.a_contractID), 0u);
  EXPECT_FLOAT_EQ(firm.a_contractWeighting[offer.a_contractInfoID], weight + 6.0f);
  EXPECT_EQ(Firms().GetFirmContract(firm.a_firmID, offer.a_contractID).a_contractID, offer.a_contractID);
}

// The offer passed may be the very one held in the firm's offers, which
// accepting erases: the contract is taken whole before it goes.
TEST_F(ContractTest, AnOfferAcceptedStraightFromTheOffersIsTakenWhole) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  firm.m_brandAwareness = 1.0f;
  firm.GenerateContractOffers();
  ASSERT_FALSE(firm.m_offeredContracts.empty());
  const ContractStack copy = firm.m_offeredContracts.begin()->second;
  const float weight = firm.a_contractWeighting[copy.a_contractInfoID];
  Firms().AcceptContract(firm.a_firmID, firm.m_offeredContracts.begin()->second);
  ASSERT_EQ(firm.m_activeContracts.count(copy.a_contractID), 1u);
  EXPECT_EQ(firm.m_activeContracts.at(copy.a_contractID).a_contractInfoID, copy.a_contractInfoID);
  EXPECT_FLOAT_EQ(firm.a_contractWeighting[copy.a_contractInfoID], weight + 3.0f);
}

TEST_F(ContractTest, AContractNeitherActiveNorOfferedIsADefaultWithAnErrorLine) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  TakeLines();
  const ContractStack missing = Firms().GetFirmContract(firm.a_firmID, 424242);
  EXPECT_EQ(missing.a_contractLengthMonths, 0);
  EXPECT_EQ(missing.a_contractFinalPayout, 0);
  EXPECT_EQ(missing.a_contractMilestonePayout, 0);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: Contract not found with ID"));
}

TEST_F(ContractTest, FreeSlotsNeverFallBelowZero) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const int most = firm.GetFreeContractSlots();
  ASSERT_GT(most, 0);
  for (int n = 1; n <= most + 2; ++n) firm.m_activeContracts[n] = Contract(n, 0, 6, {});
  EXPECT_EQ(firm.GetFreeContractSlots(), 0);
}

}  // namespace
}  // namespace firm_test
