// Firms in a running game of Fenholt: founding, names, the staff's work and
// sales, passive consumption, the sale review, selling and closing, the
// branding cost and a year of a smokery's books.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "actions/ActionProblem.h"
#include "actions/AutoPlay.h"
#include "actions/PlayerAction.h"
#include "finance/Instrument.h"
#include "tests/business/FirmFixture.h"
#include "world/GameReport.h"

namespace {

using namespace firm_test;

TEST_F(FirmGameTest, FirmsFoundedInARowTakeTheNextIdsAndTheTitleWithTheIdAppended) {
  StartFirms();
  Finance().m_nextValidFinID = 40;
  const FirmStack& first = Firms().CreateFirm(FirmStack{});
  const FirmStack& second = Firms().CreateFirm(FirmStack{});
  const std::string title = Sheets().Translate("businessTitle");
  EXPECT_EQ(first.a_firmID, 41);
  EXPECT_EQ(Firms().GetFirm(41).a_firmName, title + "41");
  EXPECT_EQ(second.a_firmName, title + "42");
  EXPECT_EQ(Firms().GetFirm(42).m_infoGen.a_firmM, &Firms());
}

TEST_F(FirmGameTest, PassiveConsumptionFallsOnTicksStaggeredByTheFirmsId) {
  StartFirms();
  for (int id : {26, 30}) {
    Firms().m_firms[id].a_firmID = id;
    AssetStack kiln;
    kiln.a_objInfo = ObjInfo(kKiln);
    kiln.a_propertyID = 1;
    Firms().AddAssetToFirm(id, kiln);
  }
  // The kiln is kept smouldering: peat every 26 hours, at the firm's own hour.
  const struct {
    int firm;
    std::vector<long long> ticks;
  } cases[] = {{30, {22, 48, 74}}, {26, {0, 26, 52}}};
  for (const auto& c : cases) {
    std::vector<long long> booked;
    for (long long tick = 0; tick < 78; ++tick) {
      Clock().uniCount = tick;
      const std::map<int, float> before = Firms().m_firms[c.firm].m_stock.m_usage;
      Firms().ApplyPassiveConsumption();
      if (Firms().m_firms[c.firm].m_stock.m_usage != before) booked.push_back(tick);
    }
    EXPECT_EQ(booked, c.ticks) << c.firm;
  }
}

TEST_F(FirmGameTest, AFirmWorthNothingGetsNoOfferEveryMonthItIsOnSale) {
  StartFirms();
  Firms().m_firms[41].a_firmID = 41;
  Firms().m_firms[41].a_firmName = "Empty Eel";
  Firms().m_firms[41].m_infoGen = Bundle();
  Firms().SetFirmSaleState(41, 1);
  for (int month = 0; month < 3; ++month) Firms().NewMonthUpdate();
  EXPECT_EQ(NoticesWith("No offers for Empty Eel this month."), 3u);
  EXPECT_EQ(Firms().GetFirm(41).a_firmOfferBuyPrice, 0);
}

TEST_F(FirmGameTest, ASaleOfAHundredMillionCentsEarnsTheAchievement) {
  StartFirms();
  const struct {
    long long offer;
    bool unlocked;
  } cases[] = {{99999999LL, false}, {100000000LL, true}};
  for (const auto& c : cases) {
    m_steam.unlocked.clear();
    FirmStack& firm = FoundSmokery(1);
    firm.a_firmOfferBuyPrice = c.offer;
    const long long cash = Finance().m_cashAmtCents;
    const int id = firm.a_firmID;
    const int premises = firm.a_houseStackID;
    firm.SellFirm();
    Firms().RemoveFirm(id);
    EXPECT_EQ(m_steam.unlocked.count("ach_sell_firm"), c.unlocked ? 1u : 0u) << c.offer;
    EXPECT_EQ(Finance().m_cashAmtCents, cash + c.offer);
    EXPECT_TRUE(Relations().m_staff[id].empty());
    EXPECT_EQ(Bundle().a_restateM->GetOwnedRestate(premises).a_propertyID, 0);
    EXPECT_EQ(Firms().m_removedFirms.count(id), 1u);
  }
}

TEST_F(FirmGameTest, ClosingAFirmPaysItsStaffsSeveranceAndMovesItToTheRemoved) {
  StartFirms();
  FirmStack& firm = FoundSmokery(2);
  const int id = firm.a_firmID;
  const long long cash = Finance().m_cashAmtCents;
  Firms().CloseFirmPermanently(id);
  EXPECT_EQ(Finance().m_cashAmtCents, cash - 300000);  // two months' wages of the new staff
  EXPECT_EQ(Firms().m_firms.count(id), 0u);
  EXPECT_EQ(Firms().m_removedFirms.count(id), 1u);
  EXPECT_TRUE(Relations().m_staff[id].empty());
  Firms().CloseFirmPermanently(id);  // already gone: nothing
  EXPECT_EQ(Finance().m_cashAmtCents, cash - 300000);
}

TEST_F(FirmGameTest, ReputationAndBrandingScaleTheRevenueOfWorkHours) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const XMLInfo business = Sheets().GetBusinessInfo(false, ObjInfo(kSmokery));
  const JobStack job = firm.GetJobByInfoID(kSmoker);
  const long long base = Bundle().a_economyM->GetInflatedPrice(business, 2400);
  const struct {
    float reputation;
    double factor;
  } cases[] = {{0.25f, 0.8}, {1.0f, 1.1}, {2.0f, 1.5}};
  for (const auto& c : cases) {
    firm.m_brandReputation = c.reputation;
    const long long revenue = Firms().GetJobRevenue(firm.a_firmID, business, job, 1);
    EXPECT_NEAR(static_cast<double>(revenue), static_cast<double>(base) * c.factor, 1.0) << c.reputation;
  }
  EXPECT_EQ(Firms().GetJobRevenue(999, business, job, 1), 0);

  // Branding activities add their sales modifiers (0.02 + 0.05 here).
  firm.m_brandReputation = 1.0f;
  firm.m_activities = {ObjInfo(4531), ObjInfo(4532)};
  EXPECT_NEAR(firm.GetActivitiesSalesMod(), 0.07f, 1e-5);
  const double branded = static_cast<double>(base) * 1.1 * 1.07;
  EXPECT_NEAR(static_cast<double>(Firms().GetJobRevenue(firm.a_firmID, business, job, 1)), branded, 2.0);
}

TEST_F(FirmGameTest, AJobWithoutHoursOrItsAssetsCannotBeWorked) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const int id = firm.a_firmID;
  const XMLInfo smoker = Sheets().GetJobInfo(false, ObjInfo(kSmoker));
  std::list<ActionProblem> problems;
  std::vector<AssetStack> assets;
  std::vector<ObjInfo> inputs;
  Firms().CheckWorkProblems(id, smoker, problems, assets, inputs, 0);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front().a_problemString, Sheets().Translate("noWorkHoursRemaining"));
  EXPECT_EQ(assets.size(), 1u);  // the kiln serves the smoking
  // Without the kiln the smoker's tag is not met; a worn-out one serves nobody.
  for (auto& [key, asset] : firm.m_stock.m_assets) {
    if (asset.a_objInfo.a_objInfoID == kKiln) asset.a_condition = 0.0f;
  }
  problems.clear();
  EXPECT_TRUE(Firms().CheckJobAssets(id, smoker, problems).empty());
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(FirmGameTest, AYearOfASmokeryShowsHoursSalesUpkeepAndReviewsInItsBooks) {
  StartFirms();
  FirmStack& founded = FoundSmokery(2);
  const int id = founded.a_firmID;
  Firms().SetFirmActivity(id, 4531, 1);
  // A year of wages while the brand is young: the household has the money.
  Finance().m_cashAmtCents += 100000000;
  const int firstMonth = Clock().GetTotalMonth();
  TakeLines();
  long long hoursWorked = 0;
  for (int tick = 0; tick < 12 * 728; ++tick) {
    std::vector<int> before;
    for (const StaffStack& member : Relations().m_staff[id]) before.push_back(member.a_staffHours);
    m_scene->RunTick();
    // The month's end gives the staff their hours again: only what they spent counts.
    std::size_t n = 0;
    for (const StaffStack& member : Relations().m_staff[id]) {
      if (n < before.size()) hoursWorked += std::max(0, before[n++] - member.a_staffHours);
    }
    if (Firms().m_firms.count(id) == 0) break;
  }
  ASSERT_EQ(Firms().m_firms.count(id), 1u);
  const FirmStack& firm = Firms().m_firms.at(id);
  int salesMonths = 0;
  int usageMonths = 0;
  for (int month = firstMonth; month < firstMonth + 12; ++month) {
    const IncomePeriod period = firm.m_incomeBook.GetMonthPeriod(month);
    if (period.GetIncome(kMoneyTypeBusinessSales) > 0) ++salesMonths;
    if (period.GetExpense(kMoneyTypeUsage) > 0) ++usageMonths;
  }
  EXPECT_GE(salesMonths, 11);
  EXPECT_GE(usageMonths, 11);
  // A new brand draws a fifth of the main job's 160 hours, and more as it
  // becomes known; the work brings hours of the jobs it needs.
  EXPECT_GT(hoursWorked, 12 * 32);
  EXPECT_GT(firm.m_incomeBook.GetLifetime().GetExpense(kMoneyTypeWages), 0);
  EXPECT_GT(firm.m_incomeBook.GetLifetime().GetExpense(2531), 0);  // the handbills
  // Every month end reviewed the hours and decayed the brand.
  const bool reviewed = std::any_of(firm.m_reputationHistory.begin(), firm.m_reputationHistory.end(),
                                    [](const BrandHist& entry) {
                                      return entry.a_brandObjInfoID == 4056 || entry.a_brandObjInfoID == 4058;
                                    });
  EXPECT_TRUE(reviewed);
  EXPECT_TRUE(firm.m_pendingIncome.empty() || Clock().uniCount % 91 != 0);
  for (const std::string& line : TakeLines()) EXPECT_EQ(line.find("ERROR: "), std::string::npos) << line;
}

// The maker of the save with a running firm judges the firm by the game's
// report: its line names the kind of the premises (not the property's id),
// counts units of stock, and counts a month's sales only once they are settled.
TEST_F(FirmGameTest, TheReportTellsAFirmsSetUpAndTheMonthsWhoseSalesWereSettled) {
  StartFirms();
  const int id = FoundSmokery(2).a_firmID;
  Finance().m_cashAmtCents += 100000000;
  const auto firmLine = [this]() {
    std::istringstream report(BuildGameReport(Bundle()));
    for (std::string line; std::getline(report, line);) {
      if (line.rfind("firm: ", 0) == 0) return line;
    }
    return std::string();
  };
  const std::string setUp = "firm: " + std::to_string(id) + "; business " + std::to_string(kSmokery) +
                            "; premises 57201; open 1; staff 2; fittings 2; stock ";
  EXPECT_EQ(firmLine(), setUp + "200000; contracts 0; salesMonths 0");
  const int month = Clock().GetTotalMonth();
  for (int tick = 0; tick < 2 * 728 && Clock().GetTotalMonth() == month; ++tick) m_scene->RunTick();
  ASSERT_EQ(Clock().GetTotalMonth(), month + 1);
  const std::string turned = firmLine();
  EXPECT_EQ(turned.rfind(setUp, 0), 0u) << turned;
  EXPECT_NE(turned.find("; contracts 0; salesMonths 1"), std::string::npos) << turned;
}

TEST_F(FirmGameTest, StaffPerformanceMovesAReputationJobsBrandDampedByWhatItHasWon) {
  StartFirms();
  const struct {
    float performance;
    float awareness;
    float reputation;
    float awarenessChange;
  } cases[] = {
      {1.0f, 0.0f, 0.0f, 0.0f},
      {2.0f, 0.0f, 0.01f * (1.0f - 0.25f * 0.75f), 0.005f * (1.0f - 0.25f * 0.75f)},
      {2.0f, 0.5f, 0.01f * (1.0f - 0.25f * 0.75f), 0.005f * (1.0f - 0.25f * 0.75f) * 0.625f},
      {0.5f, 0.5f, -0.005f * 0.25f * 0.75f, -0.0025f * 0.25f * 0.75f},
  };
  for (const auto& c : cases) {
    FirmStack& firm = FoundSmokery(0);
    firm.m_brandAwareness = c.awareness;
    firm.ApplyJobReputation(c.performance, firm.GetJobByInfoID(kSmoker).a_jobID);
    EXPECT_FLOAT_EQ(firm.m_pendingReputationChanges[4051], c.reputation) << c.performance;
    EXPECT_FLOAT_EQ(firm.m_pendingAwarenessChanges[4086], c.awarenessChange) << c.performance;
  }
  // A job that is neither a default job nor named for reputation moves nothing.
  FirmStack& firm = FoundSmokery(0);
  const int other = firm.AddJobHoursAllowed(30013, 0) == 0 ? firm.GetJobByInfoID(30013).a_jobID : 0;
  firm.ApplyJobReputation(2.0f, other);
  EXPECT_TRUE(firm.m_pendingReputationChanges.empty());
}

TEST_F(FirmGameTest, SellingAFirmInRentedPremisesBooksTheWholeOfferAsGain) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  HouseStack rented;
  rented.a_propertyID = Finance().GetNextValidFinID();
  rented.a_objInfo = ObjInfo(57201);
  Bundle().a_restateM->AddRentedRestate(rented, 10000);
  firm.a_houseStackID = rented.a_propertyID;
  firm.a_firmOfferBuyPrice = 750000;
  const int month = Clock().GetTotalMonth();
  const long long before = Finance().m_taxableBook.GetMonthPeriod(month).GetIncome(kMoneyTypeBusinessSale);
  firm.SellFirm();
  EXPECT_EQ(Finance().m_taxableBook.GetMonthPeriod(month).GetIncome(kMoneyTypeBusinessSale) - before, 750000);
  EXPECT_EQ(Bundle().a_restateM->GetRentedRestate(rented.a_propertyID).a_propertyID, 0);
}

TEST_F(FirmGameTest, AMemberCanBeSentToWorkAtTheFirmsJob) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  firm.AddJobHoursAllowed(kSmoker, 40);
  const int member = People().m_personIDs.front();
  std::list<ActionProblem> problems;
  const PlayerAction action = Firms().MakeWorkAction(member, firm.a_firmID, problems, firm.GetJobByInfoID(kSmoker));
  EXPECT_EQ(action.a_actionFirmID, firm.a_firmID);
  std::list<ActionProblem> none;
  EXPECT_EQ(Firms().MakeWorkAction(member, 999, none, firm.GetJobByInfoID(kSmoker)).a_actionFirmID, 0);
  EXPECT_TRUE(none.empty());
}

// A firm founded in the month has not taken the month's supply hours: a game
// saved and loaded then buys its stock automatically just as the game never
// saved, not as a save of the versions before the game kept the mark.
TEST_F(FirmGameTest, ALoadedGameTakesTheMonthsSupplyHoursAsTheGameNeverSaved) {
  StartFirms();
  const int id = FoundSmokery(0).a_firmID;
  Firms().m_firms.at(id).a_firmAutoInventoryEnabled = true;
  for (int tick = 0; tick < 100; ++tick) m_scene->RunTick();
  ASSERT_FALSE(Firms().GetFirm(id).m_isAutoSupplyHoursTaken);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Smokery"));
  const auto playOn = [&] {
    for (int tick = 0; tick < 48; ++tick) m_scene->RunTick();
    return Firms().GetFirm(id);
  };
  const FirmStack neverSaved = playOn();

  ASSERT_TRUE(LoadGame("Smokery"));
  EXPECT_FALSE(Firms().GetFirm(id).m_isAutoSupplyHoursTaken);
  const FirmStack loaded = playOn();
  EXPECT_EQ(loaded.m_isAutoSupplyHoursTaken, neverSaved.m_isAutoSupplyHoursTaken);
  EXPECT_EQ(loaded.m_stock.GetInventoryAmount(kEel), neverSaved.m_stock.GetInventoryAmount(kEel));
  EXPECT_EQ(loaded.m_stock.GetInventoryAmount(kAlder), neverSaved.m_stock.GetInventoryAmount(kAlder));
  EXPECT_EQ(loaded.m_inventoryUsageSinceLastSupply, neverSaved.m_inventoryUsageSinceLastSupply);
}

// The member walks to the smokery and works its shifts as staff would: the
// firm gets the output hours and their sales, its stores and reputation
// move, and the member earns no wage of the firm's own job.
TEST_F(FirmGameTest, AMemberAtTheFirmsJobWorksItsHoursIntoTheFirmsOutput) {
  StartFirms();
  const int id = FoundSmokery(0).a_firmID;
  Firms().m_firms.at(id).AddJobHoursAllowed(kSmoker, 160);
  const int jobID = Firms().GetFirm(id).GetJobByInfoID(kSmoker).a_jobID;
  const std::shared_ptr<Person> member = People().GetPerson(People().m_personIDs.front(), false);
  ASSERT_TRUE(member);
  const long long wages = member->m_accruedWages;
  const int eel = Firms().GetFirm(id).m_stock.GetInventoryAmount(kEel);
  const int month = Clock().GetTotalMonth();
  const auto sales = [&] {
    const FirmStack firm = Firms().GetFirm(id);
    const auto pending = firm.m_pendingIncome.find(kMoneyTypeBusinessSales);
    return firm.m_incomeBook.GetMonthPeriod(month).GetIncome(kMoneyTypeBusinessSales) +
           (pending == firm.m_pendingIncome.end() ? 0 : pending->second);
  };
  const long long salesBefore = sales();
  for (int shift = 0; shift < 4; ++shift) {
    std::list<ActionProblem> problems;
    const PlayerAction action =
        Firms().MakeWorkAction(member->m_objectID, id, problems, Firms().GetFirmJob(id, jobID));
    // The member lacks the smokehouse certificate: the panel would say so,
    // but a shift already queued is worked.
    member->m_actionM.AddAction(action, true);
  }
  for (int tick = 0; tick < 400 && Clock().GetTotalMonth() == month; ++tick) m_scene->RunTick();

  const FirmStack firm = Firms().GetFirm(id);
  const int worked = firm.GetJob(jobID).a_jobHoursWorked;
  // Unskilled and in a bare shed, the member loses most hours' output.
  EXPECT_GT(worked, 0);
  EXPECT_LT(worked, 160);
  EXPECT_EQ(member->m_experience.m_hoursSpentByActivity[kSmoker], 160);
  EXPECT_LT(firm.m_stock.GetInventoryAmount(kEel), eel);
  EXPECT_GT(sales(), salesBefore);
  // A few of the 160 hours moved the brand by the member's work.
  const bool moved = firm.m_pendingReputationChanges.count(4051) != 0 ||
                     std::any_of(firm.m_reputationHistory.begin(), firm.m_reputationHistory.end(),
                                 [](const BrandHist& entry) { return entry.a_brandObjInfoID == 4051; });
  EXPECT_TRUE(moved);
  EXPECT_EQ(member->m_accruedWages, wages);
  for (const std::string& line : TakeLines()) EXPECT_EQ(line.find("ERROR: "), std::string::npos) << line;
}

TEST_F(FirmGameTest, BankruptcySellsAFirmAtHalfItsValueWithItsPremises) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const int id = firm.a_firmID;
  const int shed = firm.a_houseStackID;
  const long long half = firm.GetFirmValue(true) / 2;
  ASSERT_GT(half, 0);
  Instrument debt;
  debt.a_instalmentType = 2;
  debt.a_instrumentTotalMonths = 3;
  debt.a_instrumentObjInfoID = 2161;
  debt.a_instrumentPrinciple = 900000000000LL;
  debt.a_instrumentBankruptable = true;
  Finance().m_debtInvM.AddInstrument(debt);
  Finance().m_cashAmtCents = 0;
  const int month = Clock().GetTotalMonth();
  const long long before = Finance().m_taxableBook.GetMonthPeriod(month).GetIncome(kMoneyTypeBusinessSale);
  Finance().DeclareBankruptcy();
  EXPECT_EQ(Firms().m_firms.count(id), 0u);
  EXPECT_EQ(Firms().m_removedFirms.count(id), 1u);
  EXPECT_EQ(Bundle().a_restateM->GetOwnedRestate(shed).a_propertyID, 0);
  // The gain over the premises' price is taxable.
  EXPECT_EQ(Finance().m_taxableBook.GetMonthPeriod(month).GetIncome(kMoneyTypeBusinessSale) - before,
            std::max(0LL, half - 500000));
}

}  // namespace
