// Every number a save holds has the range the rules can make of it. A save
// with a number outside loads with that number set right and an "ERROR: "
// line naming the save's file, the record and the key; numbers inside their
// range load as they are, however large; and either way the game plays on
// across its month turn without its arithmetic leaving the ranges: the game
// it then holds, written and read back, has nothing to set right. Price
// levels stop where no economy of the game goes, and the money of an hour,
// a month, a property or a debt at what the save's own prices make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StaffStack.h"
#include "core/ArchiveRange.h"
#include "core/RandGen.h"
#include "core/SavedRecordLog.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "finance/IncomeSt.h"
#include "finance/Instrument.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "save/SaveGame.h"
#include "tests/business/Smokery.h"
#include "tests/save/ChangedSave.h"
#include "tests/support/SimFixture.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/MoodM.h"

namespace {

constexpr long long kLongMost = std::numeric_limits<long long>::max();
constexpr int kIntMost = std::numeric_limits<int>::max();
constexpr int kAddedDebt = 910001;
constexpr int kStartingLoan = 2161;  // a new game's starting loan, a money type's record
constexpr int kStaffFirm = 910002;
constexpr int kFreshWater = 6102;  // a utility, billed by the bucket
constexpr int kPeat = 6103;        // a utility, billed by the turf

// The month turn comes three hours after the save's clock (its ticks run on with its hours).
void NearTheMonthTurn(Counter& clock) { clock.FastForward(Counter::kLastHourOfMonth - 2 - clock.hours); }
void NearTheMonthTurn(SavedObjects& o) { NearTheMonthTurn(*o.a_counter); }

Instrument& AddedLoan(SavedObjects& o) {
  Instrument& loan = o.a_pfm->m_debtInvM.m_debts[kAddedDebt];
  loan.a_instrumentID = kAddedDebt;
  loan.a_instrumentObjInfoID = 70401;  // a loan repaid in instalments
  loan.a_instalmentType = kAnnuity;
  loan.a_instrumentTotalMonths = 24;
  loan.a_instrumentMonthsToMaturity = 20;
  loan.a_instrumentPrinciple = 500000;
  // Lent as the loans window lends: booked as the record's income.
  o.a_pfm->m_statementBook.AddIncome(70401, o.a_counter->GetTotalMonth(), 500000.0);
  return loan;
}

HouseStack& RentedHome(SavedObjects& o) {
  EXPECT_FALSE(o.a_restateM->m_rentedRestates.empty()) << "the year-old household rents no home";
  return o.a_restateM->m_rentedRestates.begin()->second;
}

// Eel in the household's store.
AssetStack& HouseholdInventory(SavedObjects& o) {
  constexpr int kStoreKey = 910003;
  AssetStack& entry = o.a_peopleM->m_householdStock.m_inventory[kStoreKey];
  entry.a_objInfo = ObjInfo(20501);
  entry.a_propertyID = kStoreKey;
  entry.a_assetAmt = 12;
  return entry;
}

// Changes the household's first member.
void ChangeFirstMember(SavedObjects& o, const std::function<void(Person&)>& change) {
  for (const auto& [id, object] : o.a_gom->GetObjects()) {
    if (auto* person = dynamic_cast<Person*>(object.get())) return change(*person);
  }
  ADD_FAILURE() << "the year-old save holds nobody";
}

// A held member's job, the first of the save's.
JobStack& MembersJob(SavedObjects& o) {
  for (auto& [person, jobs] : o.a_jobM->m_personJobs) {
    if (!jobs.empty()) return jobs.front();
  }
  ADD_FAILURE() << "the year-old save holds no member's job";
  static JobStack none;
  return none;
}

const JobStack& MembersJob(const InfoGen& game) {
  for (const auto& [person, jobs] : game.a_jobM->m_personJobs) {
    if (!jobs.empty()) return jobs.front();
  }
  static const JobStack none;
  return none;
}

// A member's job whose month was worked whole by a good worker: at the pay
// the job offers, the month's turn keeps the member in it.
JobStack& WorkedWell(JobStack& job) {
  job.a_jobHoursWorked = job.a_jobHoursAllowed;
  job.a_jobPerformance = 0.75f;
  return job;
}

// The wage the first held job offers the member who holds it, as when it was taken.
long long OfferedWage(const InfoGen& game) {
  for (const auto& [person, jobs] : game.a_jobM->m_personJobs) {
    if (jobs.empty()) continue;
    const auto* member = dynamic_cast<Person*>(game.a_gom->GetObject(person).get());
    if (!member) break;
    return game.a_jobM->GetOfferedWage(jobs.front().a_jobInfoID, member->m_experience.m_experienceBook,
                                       jobs.front().a_jobID);
  }
  ADD_FAILURE() << "no member holds a job";
  return 0;
}

// The first held job as the save loaded it, and whether its member still
// holds it after the month's turn.
struct HeldJob {
  int person = 0;
  int jobID = 0;
};
HeldJob g_heldJob;

void RememberTheHeldJob(const InfoGen& game) {
  for (const auto& [person, jobs] : game.a_jobM->m_personJobs) {
    if (jobs.empty()) continue;
    g_heldJob = {person, jobs.front().a_jobID};
    return;
  }
}

void ExpectTheHeldJobKept(const InfoGen& game) {
  EXPECT_EQ(game.a_jobM->GetPersonJob(g_heldJob.person, g_heldJob.jobID).a_jobID, g_heldJob.jobID)
      << "member " << g_heldJob.person << " lost the job";
}

// Ten shares of the first listed company, held in a lot at its booked price.
constexpr int kHeldShares = 10;

Masset& HeldShares(SavedObjects& o) {
  Masset& company = o.a_marketM->m_listedMassets.begin()->second;
  o.a_marketM->m_sharesHeld[company.massetID] = kHeldShares;
  o.a_marketM->m_shareLots[company.massetID] = {Transaction{company.massetCents, kHeldShares, kMoneyTypeShareTrade}};
  return company;
}

// An item of the household's (its first).
AssetStack& HouseholdItem(SavedObjects& o) {
  std::map<int, AssetStack>& items = o.a_peopleM->m_householdStock.m_assets;
  EXPECT_FALSE(items.empty()) << "the year-old household owns no item";
  return items.begin()->second;
}

// The household's savings account and investment, added.
constexpr int kAddedSavings = 910004;
constexpr int kAddedInvestment = 910005;

Instrument& AddedSavings(SavedObjects& o) {
  Instrument& account = o.a_pfm->m_debtInvM.m_savingsAccounts[kAddedSavings];
  account.a_instrumentID = kAddedSavings;
  account.a_instrumentObjInfoID = 70405;  // a savings account
  account.a_instrumentPrinciple = 100000;
  return account;
}

// A fixed investment that matures at the month's turn.
Instrument& AddedInvestment(SavedObjects& o) {
  Instrument& investment = o.a_pfm->m_debtInvM.m_investments[kAddedInvestment];
  investment.a_instrumentID = kAddedInvestment;
  investment.a_instrumentObjInfoID = 70403;  // a fixed investment
  investment.a_instalmentType = kRepaidAtMaturity;
  investment.a_instrumentTotalMonths = 24;
  investment.a_instrumentMonthsToMaturity = 1;
  investment.a_instrumentPrinciple = 300000;
  investment.a_instrumentEarnings = 30000;
  return investment;
}

// The general price level the year-old save's history booked last.
float LastBookedGeneralLevel(const InfoGen& game) {
  const auto& months = game.a_economyM->GetPriceHistory().GetMonthPeriods();
  return months.empty() ? 0.0f : static_cast<float>(months.rbegin()->second.GetIncome(kHistoryBasePriceLevel)) / 100.0f;
}

// The last month the household's taxable book booked a withholding in.
int LastWithholdingMonth(const PFM& finance) {
  const auto& months = finance.m_taxableBook.GetMonthPeriods();
  for (auto month = months.rbegin(); month != months.rend(); ++month) {
    if (month->second.GetExpense(kMoneyTypeTaxWithheld) > 0) return month->first;
  }
  ADD_FAILURE() << "the save's household never had tax withheld";
  return 0;
}

// The most of a kind of money at the loaded game's prices.
MoneyBounds Most(const InfoGen& game) { return game.a_economyM->GetMoneyBounds(); }

struct DamagedNumber {
  const char* name;
  std::function<void(SavedObjects&)> damage;
  // What its "ERROR: " lines say after the save's file: each line holds one
  // of these, and each of these is in a line; none for a number in range.
  std::vector<std::string> errors;
  std::function<void(const InfoGen&)> loaded;  // what the loaded game holds
  // The household's money after the month's turn stays within a hundred
  // times the unchanged save's (its cash, net worth and every debt).
  bool nearTheSavesMoney = false;
  // Played across the month's turn as the unchanged save is: its cash, net
  // worth and largest debt within twice the unchanged game's, and no debt
  // more (a figure set right at what the rules make of it plays as the
  // save would have).
  bool playsAsTheUnchangedSave = false;
  std::function<void(const InfoGen&)> played = nullptr;  // what the game holds after the month's turn
};

class DamagedSaveTest : public SimFixture {
 protected:
  // The save's "ERROR: " lines, each without its "ERROR: saves/<name>/misc.txt, " start.
  std::vector<std::string> SaveErrors(const std::string& name) {
    const std::string start = "ERROR: saves/" + name + "/misc.txt, ";
    std::vector<std::string> errors;
    for (const std::string& line : TakeLines()) {
      if (line.rfind(start, 0) == 0) errors.push_back(line.substr(start.size()));
    }
    return errors;
  }

  // Plays until the month turn has passed.
  void PlayAcrossTheMonthTurn() {
    bool turned = false;
    for (int hour = 0; hour < Counter::kHoursPerMonth + 1 && HasGame() && !turned; ++hour) {
      turned = Session().RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
    EXPECT_TRUE(turned);
  }

  // The game written as a save and read back: how many of its numbers the
  // reading sets right, with their lines.
  int NumbersOutOfRange(std::vector<std::string>& lines) {
    std::string text;
    EXPECT_TRUE(SaveInfoGen(Bundle(), text).ok);
    SavedObjects objects;
    int errors = 0;
    {
      SavedRecordLog log("played");
      const ArchiveResult read = LoadSavedObjects(text, objects, &log);
      EXPECT_TRUE(read) << read.error;
      CheckSavedRecords(objects, log, *Bundle().a_xmlSheets);
      errors = log.Errors();
    }
    for (const std::string& line : TakeLines()) {
      if (line.rfind("ERROR: played", 0) == 0) lines.push_back(line);
    }
    return errors;
  }
};

// The household's money, as the month's turn books it.
struct HouseholdMoney {
  long long cash = 0;
  long long netWorth = 0;
  long long largestDebt = 0;
  std::size_t debts = 0;
};

HouseholdMoney MoneyOf(const PFM& finance, int monthIndex) {
  HouseholdMoney money{finance.m_cashAmtCents,
                       finance.m_netWorthBook.GetMonthPeriod(monthIndex).GetIncome(kNetWorthTotal), 0};
  for (const auto& [id, debt] : finance.m_debtInvM.m_debts) {
    money.largestDebt = std::max(money.largestDebt, debt.a_instrumentPrinciple);
  }
  money.debts = finance.m_debtInvM.m_debts.size();
  return money;
}

// A hundred times the unchanged save's amount (or its most of an hour's
// pay for a month, where the save holds next to nothing).
long long HundredTimes(long long unchanged, long long floor) { return 100 * std::max(std::llabs(unchanged), floor); }

// Within twice the unchanged game's amount (or a thousand marks, where it
// holds next to nothing).
bool WithinTwice(long long played, long long unchanged) {
  return std::llabs(played) <= 2 * std::max(std::llabs(unchanged), 100000LL);
}

class HeldRangesTest : public DamagedSaveTest, public ::testing::WithParamInterface<DamagedNumber> {
 protected:
  // The unchanged year-old save played across its month's turn, once.
  const HouseholdMoney& UnchangedPlayed() {
    static HouseholdMoney money;
    static bool played = false;
    if (played) return money;
    WriteChangedYearOldSave("UnchangedPlayed", [](SavedObjects& o) { NearTheMonthTurn(o); });
    EXPECT_TRUE(LoadGame("UnchangedPlayed"));
    TakeLines();
    PlayAcrossTheMonthTurn();
    money = MoneyOf(*Bundle().a_pfm, Bundle().a_counter->GetTotalMonth() - 1);
    played = true;
    DropGame();
    return money;
  }
};

TEST_P(HeldRangesTest, TheSaveLoadsWithTheNumberHeldAndPlaysOnInRange) {
  const DamagedNumber& param = GetParam();
  const HouseholdMoney unchanged = param.playsAsTheUnchangedSave ? UnchangedPlayed() : HouseholdMoney{};
  HouseholdMoney saved;
  WriteChangedYearOldSave(param.name, [&param, &saved](SavedObjects& o) {
    NearTheMonthTurn(o);
    saved = MoneyOf(*o.a_pfm, o.a_counter->GetTotalMonth() - 1);
    param.damage(o);
    saved.debts = o.a_pfm->m_debtInvM.m_debts.size();  // a debt the damage adds among them
  });
  ASSERT_TRUE(LoadGame(param.name));
  const std::vector<std::string> errors = SaveErrors(param.name);
  const auto holds = [](const std::string& line, const std::string& fragment) {
    return line.find(fragment) != std::string::npos;
  };
  for (const std::string& line : errors) {
    EXPECT_TRUE(std::any_of(param.errors.begin(), param.errors.end(),
                            [&](const std::string& fragment) { return holds(line, fragment); }))
        << "unexpected line: " << line;
  }
  for (const std::string& fragment : param.errors) {
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& line) { return holds(line, fragment); }))
        << "no line says: " << fragment;
  }
  if (param.errors.empty()) {
    EXPECT_EQ(errors, std::vector<std::string>{});
  }
  if (param.loaded) param.loaded(Bundle());
  PlayAcrossTheMonthTurn();
  ASSERT_TRUE(HasGame());
  const PFM& finance = *Bundle().a_pfm;
  const long long netWorth =
      finance.m_netWorthBook.GetMonthPeriod(Bundle().a_counter->GetTotalMonth() - 1).GetIncome(kNetWorthTotal);
  EXPECT_LE(std::abs(netWorth), kMostMoneyCents);
  if (param.nearTheSavesMoney) {
    const HouseholdMoney played = MoneyOf(finance, Bundle().a_counter->GetTotalMonth() - 1);
    const long long floor = Most(Bundle()).monthPay;
    EXPECT_LE(std::llabs(played.cash), HundredTimes(saved.cash, floor));
    EXPECT_LE(std::llabs(played.netWorth), HundredTimes(saved.netWorth, floor));
    EXPECT_LE(played.largestDebt, HundredTimes(saved.largestDebt, floor));
    // No payment the household cannot make turns into a debt.
    EXPECT_LE(played.debts, saved.debts);
  }
  if (param.playsAsTheUnchangedSave) {
    const HouseholdMoney played = MoneyOf(finance, Bundle().a_counter->GetTotalMonth() - 1);
    EXPECT_TRUE(WithinTwice(played.cash, unchanged.cash)) << played.cash << " against " << unchanged.cash;
    EXPECT_TRUE(WithinTwice(played.netWorth, unchanged.netWorth)) << played.netWorth << " against " << unchanged.netWorth;
    EXPECT_TRUE(WithinTwice(played.largestDebt, unchanged.largestDebt))
        << played.largestDebt << " against " << unchanged.largestDebt;
    EXPECT_LE(played.debts, std::max(unchanged.debts, saved.debts));
  }
  if (param.played) param.played(Bundle());
  std::vector<std::string> lines;
  EXPECT_EQ(NumbersOutOfRange(lines), 0) << (lines.empty() ? "" : lines.front());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, HeldRangesTest,
    ::testing::Values(
        DamagedNumber{"DebtPrincipalAtTheTypesEnd",
                      [](SavedObjects& o) { AddedLoan(o).a_instrumentPrinciple = kLongMost; },
                      {"PFM m_debtInvM m_debts 910001, key a_instrumentPrinciple: 9223372036854775807 is not "
                       "0..4611686018427387904, set to 4611686018427387904",
                       "PFM m_debtInvM m_debts 910001, key a_instrumentPrinciple: 4611686018427387904 is not 0..",
                       "set to what the books show was lent on its record, "},
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_pfm->m_debtInvM.m_debts.at(kAddedDebt).a_instrumentPrinciple,
                                  game.a_pfm->m_statementBook.GetBalance(70401));
                      },
                      true},
        // A loan the bank could lend, but far beyond what the books show it
        // lent: what it lent, paid off as the unchanged save's loan.
        DamagedNumber{"LoanPrincipalOfAnIntsEnd", [](SavedObjects& o) { AddedLoan(o).a_instrumentPrinciple = kIntMost; },
                      {"PFM m_debtInvM m_debts 910001, key a_instrumentPrinciple: 2147483647 is not 0..",
                       "set to what the books show was lent on its record, "},
                      nullptr, true},
        // A principal the type holds but the bank never lends: no new
        // loans of the same size follow from it.
        DamagedNumber{"DebtPrincipalBeyondTheBanksLimit",
                      [](SavedObjects& o) { AddedLoan(o).a_instrumentPrinciple = kMostMoneyCents; },
                      {"PFM m_debtInvM m_debts 910001, key a_instrumentPrinciple: 4611686018427387904 is not 0.."},
                      [](const InfoGen& game) {
                        for (const auto& [id, debt] : game.a_pfm->m_debtInvM.m_debts) {
                          EXPECT_LE(debt.a_instrumentPrinciple, Most(game).debt) << "debt " << id;
                        }
                      }},
        DamagedNumber{"NegativeDebtPrincipal", [](SavedObjects& o) { AddedLoan(o).a_instrumentPrinciple = -5; },
                      {"key a_instrumentPrinciple: -5 is not 0..4611686018427387904, set to 0"}, nullptr},
        // A fixed rate beyond what the bank fixes at the highest rate of the
        // economy's history: a loan floats, as the bank lends it, and no
        // unpaid instalment becomes a penalty debt.
        DamagedNumber{"DebtRateAtAFloatsEnd", [](SavedObjects& o) { AddedLoan(o).a_instalmentInterestRate = 3e38f; },
                      {"PFM m_debtInvM m_debts 910001, key a_instalmentInterestRate: 3e+38 is not -10..10, set to 10",
                       "PFM m_debtInvM m_debts 910001, key a_instalmentInterestRate: 10 is not within ",
                       "set to the floating rate, 0"},
                      nullptr, false, true},
        DamagedNumber{"FixedRateAtItsRangesEnd", [](SavedObjects& o) { AddedLoan(o).a_instalmentInterestRate = 10.0f; },
                      {"PFM m_debtInvM m_debts 910001, key a_instalmentInterestRate: 10 is not within ",
                       " either way (the bank's fixed rate at the highest rate of the economy's history), set to the "
                       "floating rate, 0"},
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_pfm->m_debtInvM.m_debts.at(kAddedDebt).a_instalmentInterestRate, 0.0f);
                      },
                      false, true},
        // A debt is repaid, and its unpaid instalment found, by its id.
        DamagedNumber{"DebtUnderAnotherKey",
                      [](SavedObjects& o) {
                        std::map<int, Instrument>& debts = o.a_pfm->m_debtInvM.m_debts;
                        debts[kIntMost] = AddedLoan(o);
                        debts.erase(kAddedDebt);
                      },
                      {"PFM m_debtInvM m_debts 2147483647, key a_instrumentID: instrument id 910001 under the key "
                       "2147483647, set to the key"},
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_pfm->m_debtInvM.m_debts.at(kIntMost).a_instrumentID, kIntMost);
                      }},
        DamagedNumber{"DebtMonthsAtTheTypesEnd",
                      [](SavedObjects& o) { AddedLoan(o).a_instrumentMonthsToMaturity = -2147483647 - 1; },
                      {"key a_instrumentMonthsToMaturity: -2147483648 is not 0.."}, nullptr},
        // Levels no economy of the game reaches in the save's months: the
        // game goes on from the level its price history booked last.
        DamagedNumber{"PriceLevelOfALongInflation",
                      [](SavedObjects& o) {
                        for (auto& [industry, level] : o.a_economyM->m_industryPriceLevels) level = 9.2e18f;
                      },
                      {"EconomyM, key m_industryPriceLevels: the general level (industry 1531) 9.2e+18 is not ",
                       ": 9.2e+18 is not ", "set to the price history's level of month "},
                      [](const InfoGen& game) {
                        EXPECT_FLOAT_EQ(game.a_economyM->GetBasePriceLevel(), LastBookedGeneralLevel(game));
                        EXPECT_LT(game.a_economyM->GetPriceScale(), 2.0f);
                      },
                      true, true},
        DamagedNumber{"PriceLevelAtAFloatsEnd",
                      [](SavedObjects& o) { o.a_economyM->m_industryPriceLevels.rbegin()->second = 3e38f; },
                      {"EconomyM, key m_industryPriceLevels: industry ", ": 3e+38 is not ",
                       "set to the price history's level of month "},
                      [](const InfoGen& game) { EXPECT_LT(game.a_economyM->GetPriceScale(), 2.0f); }, true, true},
        // The end of the range of levels, five centuries of inflation, in a
        // save of a year.
        DamagedNumber{"PriceLevelAtTheEndOfItsRange",
                      [](SavedObjects& o) {
                        for (auto& [industry, level] : o.a_economyM->m_industryPriceLevels) level = kMostPriceLevel;
                      },
                      {"the general level (industry 1531) 1e+09 is not ", ": 1e+09 is not ",
                       "(a month's most growth on from the price history's level of month ",
                       "set to the price history's level of month "},
                      [](const InfoGen& game) {
                        EXPECT_FLOAT_EQ(game.a_economyM->GetBasePriceLevel(), LastBookedGeneralLevel(game));
                      },
                      true, true},
        // An industry's prices a hundred times what its history booked, far
        // below what inflation makes in centuries: the month's prices, wages
        // and shop go on from the level it booked.
        DamagedNumber{"IndustryLevelAHundredfold",
                      [](SavedObjects& o) { o.a_economyM->m_industryPriceLevels.rbegin()->second *= 100.0f; },
                      {"EconomyM, key m_industryPriceLevels: industry ",
                       "(a month's most growth on from the price history's level of month 13), set to the price "
                       "history's level of month 13, "},
                      [](const InfoGen& game) { EXPECT_LT(game.a_economyM->GetPriceScale(), 2.0f); }, false, true},
        DamagedNumber{"GeneralLevelOfAFourThousandfoldInflation",
                      [](SavedObjects& o) { o.a_economyM->m_industryPriceLevels.at(kBaseIndustry) = 4000.0f; },
                      {"EconomyM, key m_industryPriceLevels: the general level (industry 1531) 4000 is not ",
                       "set to the price history's level of month 13, "},
                      [](const InfoGen& game) {
                        EXPECT_FLOAT_EQ(game.a_economyM->GetBasePriceLevel(), LastBookedGeneralLevel(game));
                      },
                      false, true},
        DamagedNumber{"PriceLevelNotPositive",
                      [](SavedObjects& o) { o.a_economyM->m_industryPriceLevels.rbegin()->second = -1.0f; },
                      {"EconomyM, key m_industryPriceLevels: industry "}, nullptr},
        DamagedNumber{"GrowthAndBankRateAtTheEndsOfTheirRange",
                      [](SavedObjects& o) {
                        o.a_economyM->m_economicGrowth = static_cast<float>(kMostEconomyFigure);
                        o.a_economyM->m_reserveInterestRate = static_cast<float>(kMostEconomyFigure);
                        for (auto& [industry, growth] : o.a_economyM->m_industryGrowth) {
                          growth = static_cast<float>(kMostEconomyFigure);
                        }
                      },
                      // Growth at its end is no month's move from the growth
                      // booked, and the bank moves its rate by a quarter of the
                      // gap a month, not to the end at once.
                      {"EconomyM, key m_reserveInterestRate: 10 is not within ",
                       " of the rate the history booked in month 13, ",
                       "EconomyM, key m_economicGrowth: 10 is not within 1 of the growth the history booked in month 13",
                       "EconomyM, key m_industryGrowth: industry "},
                      [](const InfoGen& game) {
                        EXPECT_LT(std::fabs(game.a_economyM->m_economicGrowth), 1.0f);
                        for (const auto& [industry, growth] : game.a_economyM->m_industryGrowth) {
                          EXPECT_LT(std::fabs(growth), 1.0f) << "industry " << industry;
                        }
                      }},
        // An industry shrinking a thousand percent a year, which the rules
        // hold but no month's move from its booked growth makes: prices of
        // the industry fell below nothing within two months.
        DamagedNumber{"IndustryGrowthAtItsRangesEnd",
                      [](SavedObjects& o) {
                        o.a_economyM->m_industryGrowth.rbegin()->second = -static_cast<float>(kMostEconomyFigure);
                      },
                      {"EconomyM, key m_industryGrowth: industry ",
                       ": -10 is not within 1 of the growth the history booked in month 13 (the most the months since "
                       "move it), set to it, "},
                      [](const InfoGen& game) {
                        EXPECT_LT(std::fabs(game.a_economyM->m_industryGrowth.rbegin()->second), 1.0f);
                      },
                      true, true},
        // A damaged figure of the history is passed over: the loaded rate,
        // which the months before agree with, stands, with no line.
        DamagedNumber{"BankRateBookedAtAnIntsEnd",
                      [](SavedObjects& o) {
                        IncomeSt& history = o.a_economyM->m_growthHistory;
                        history.AddIncome(kHistoryReserveRate, history.GetMonthPeriods().rbegin()->first, kIntMost);
                      },
                      {},
                      [](const InfoGen& game) { EXPECT_LT(game.a_economyM->m_reserveInterestRate, 0.2f); }, true,
                      true},
        DamagedNumber{"BankRateBookedBeyondTheBanksMoves",
                      [](SavedObjects& o) {
                        IncomeSt& history = o.a_economyM->m_growthHistory;
                        history.AddIncome(kHistoryReserveRate, history.GetMonthPeriods().rbegin()->first, 99000.0);
                      },
                      {},
                      [](const InfoGen& game) { EXPECT_LT(game.a_economyM->m_reserveInterestRate, 0.2f); }, true,
                      true},
        DamagedNumber{"PriceLevelBookedFarFromItsNeighbours",
                      [](SavedObjects& o) {
                        IncomeSt& history = o.a_economyM->m_priceHistory;
                        const int month = history.GetMonthPeriods().rbegin()->first;
                        history.AddIncome(kBaseIndustry, month,
                                          99.0 * static_cast<double>(history.GetMonthPeriod(month).GetIncome(kBaseIndustry)));
                      },
                      {},
                      [](const InfoGen& game) { EXPECT_LT(game.a_economyM->GetPriceScale(), 2.0f); }, true, true},
        // A month long before the game began: its figures are dropped rather
        // than counted month by month from there.
        DamagedNumber{"HistoryMonthLongBeforeTheGame",
                      [](SavedObjects& o) {
                        o.a_economyM->m_growthHistory.AddIncome(kHistoryReserveRate, -kIntMost, 500.0);
                      },
                      {"EconomyM m_economyHistory, key m_months: month -2147483647 is not 0..13 (the months played), its "
                       "figures are dropped",
                       "EconomyM m_economyHistory, key m_years: year -178956970 is not 0..1 (the years played), its "
                       "figures are dropped"},
                      nullptr, true, true},
        // The month under way moved before the game by a damaged key: dropped,
        // and booked again from the figures the game goes on with, as the
        // month booked them when it began (the bounds of savings and
        // investments go by the rates booked).
        DamagedNumber{"MonthUnderWayMovedBeforeTheGame",
                      [](SavedObjects& o) {
                        IncomeSt& history = o.a_economyM->m_growthHistory;
                        const int month = history.GetMonthPeriods().rbegin()->first;
                        const long long rate = history.GetMonthPeriod(month).GetIncome(kHistoryReserveRate);
                        history.DropMonthPeriod(month);
                        history.AddIncome(kHistoryReserveRate, -5, static_cast<double>(rate));
                      },
                      {"EconomyM m_economyHistory, key m_months: month -5 is not 0..13 (the months played), its "
                       "figures are dropped"},
                      [](const InfoGen& game) {
                        const IncomePeriod month = game.a_economyM->GetGrowthHistory().GetMonthPeriod(13);
                        EXPECT_EQ(month.GetIncome(kHistoryReserveRate),
                                  static_cast<long long>(game.a_economyM->m_reserveInterestRate * 10000.0f));
                        EXPECT_EQ(month.m_incomes.count(kHistoryEconomicGrowth), 1u);
                      },
                      true, true},
        // A central-bank rate of a thousand percent in a save whose history
        // booked five: the loan's interest goes on at the rate booked.
        DamagedNumber{"BankRateFarFromItsHistory",
                      [](SavedObjects& o) {
                        AddedLoan(o);
                        o.a_economyM->m_reserveInterestRate = static_cast<float>(kMostEconomyFigure);
                      },
                      {"EconomyM, key m_reserveInterestRate: 10 is not within ",
                       " (the central bank's moves since), set to it, "},
                      [](const InfoGen& game) { EXPECT_LT(game.a_economyM->m_reserveInterestRate, 0.2f); }, true, true},
        // Wages owed beyond the month's hours at the dearest pay: the hours
        // the member's jobs booked this month, at their pay.
        DamagedNumber{"WagesOwedAtMoneysEnd",
                      [](SavedObjects& o) {
                        ChangeFirstMember(o, [](Person& p) { p.m_accruedWages = kMostMoneyCents; });
                      },
                      {"key m_accruedWages: 4611686018427387904 is not 0..",
                       " at the save's prices, set to the month's hours worked at the agreed pay, "},
                      [](const InfoGen& game) {
                        for (const int id : game.a_peopleM->m_personIDs) {
                          EXPECT_LE(game.a_peopleM->GetPerson(id, false)->m_accruedWages,
                                    Most(game).hourPay * Counter::kHoursPerMonth);
                        }
                      },
                      true},
        DamagedNumber{"WagesOwedOfAnIntsEnd",
                      [](SavedObjects& o) {
                        ChangeFirstMember(o, [](Person& p) { p.m_accruedWages = kIntMost; });
                      },
                      {"key m_accruedWages: 2147483647 is not 0.."}, nullptr, true},
        // Owed less than nothing: no debt is made of it.
        DamagedNumber{"WagesOwedBelowNothing",
                      [](SavedObjects& o) {
                        ChangeFirstMember(o, [](Person& p) { p.m_accruedWages = -kMostMoneyCents; });
                      },
                      {"key m_accruedWages: -4611686018427387904 is not 0.."}, nullptr, true},
        DamagedNumber{"SavingsAtMoneysEnd", [](SavedObjects& o) { AddedSavings(o).a_instrumentPrinciple = kMostMoneyCents; },
                      {"PFM m_debtInvM m_savingsAccounts 910004, key a_instrumentPrinciple: 4611686018427387904 is not "
                       "0.."},
                      nullptr, true},
        DamagedNumber{"InvestmentAtMoneysEnd",
                      [](SavedObjects& o) { AddedInvestment(o).a_instrumentPrinciple = kMostMoneyCents; },
                      {"PFM m_debtInvM m_investments 910005, key a_instrumentPrinciple: 4611686018427387904 is not 0.."},
                      nullptr, true},
        // Earnings beyond what the record pays on the principal: what it
        // pays, paid out at the month's turn.
        DamagedNumber{"InvestmentEarningsAtMoneysEnd",
                      [](SavedObjects& o) { AddedInvestment(o).a_instrumentEarnings = kMostMoneyCents; },
                      {"PFM m_debtInvM m_investments 910005, key a_instrumentEarnings: 4611686018427387904 is not 0..",
                       "set to what its record pays on the principal for its term, "},
                      [](const InfoGen& game) {
                        const Instrument& investment = game.a_pfm->m_debtInvM.m_investments.at(kAddedInvestment);
                        EXPECT_LT(investment.a_instrumentEarnings, investment.a_instrumentPrinciple);
                      },
                      true},
        // A pay far beyond the dearest the job sheets state, which the type
        // holds: held to what the sheets make at the save's prices.
        DamagedNumber{"AgreedPayAtTheTypesEnd",
                      [](SavedObjects& o) { WorkedWell(MembersJob(o)).a_jobAgreedPayCents = kLongMost; },
                      {"key a_jobAgreedPayCents: 9223372036854775807 is not 0..",
                       "key a_jobAgreedPayCents: 4611686018427387904 is not 0.."},
                      [](const InfoGen& game) {
                        // The dearest job of the data pays 52 mk an hour.
                        EXPECT_LT(Most(game).hourPay, 5 * 5200 * game.a_economyM->GetPriceScale());
                        EXPECT_EQ(MembersJob(game).a_jobAgreedPayCents, OfferedWage(game));
                        RememberTheHeldJob(game);
                      },
                      true, true, ExpectTheHeldJobKept},
        DamagedNumber{"Unchanged", [](SavedObjects&) {}, {}, nullptr, true},
        // Cash beyond all the income book shows ever came in: what it shows
        // is left of it.
        DamagedNumber{"CashAtTheEndOfItsRange", [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = kMostMoneyCents; },
                      {"PFM, key m_cashAmtCents: 4611686018427387904 is not 0..",
                       " (what the income book shows ever came in), set to what it shows is left, "},
                      [](const InfoGen& game) {
                        const IncomePeriod& lifetime = game.a_pfm->m_statementBook.GetLifetime();
                        EXPECT_EQ(game.a_pfm->m_cashAmtCents, lifetime.totalInc - lifetime.totalExp);
                      },
                      true, true},
        // A lifetime of income below what the book's own months add up to:
        // the cash's bound would stand at nothing after any month of play.
        DamagedNumber{"IncomeLifetimeBelowItsMonths",
                      [](SavedObjects& o) {
                        IncomePeriod lifetime = o.a_pfm->m_statementBook.GetLifetime();
                        lifetime.totalInc = -2147483647LL - 1;
                        o.a_pfm->m_statementBook.SetLifetime(lifetime);
                      },
                      {"PFM m_statementBook m_lifetimePeriod, key totalInc: -2147483648 is not at least ",
                       " (what the months the book keeps add up to), set to it"},
                      [](const InfoGen& game) { EXPECT_GT(game.a_pfm->m_statementBook.GetLifetime().totalInc, 0); },
                      true},
        DamagedNumber{"CashBelowNothing", [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = -5; },
                      {"PFM, key m_cashAmtCents: -5 is not 0.."}, nullptr, true, true},
        // An hour's pay the type holds, which the first hour of work once
        // doubled past the end of 64 bits.
        DamagedNumber{"AgreedPayAtTheEndOfTheMoneyRange",
                      [](SavedObjects& o) { WorkedWell(MembersJob(o)).a_jobAgreedPayCents = kMostMoneyCents; },
                      {"JobM m_personJobs ", " no. 1, key a_jobAgreedPayCents: 4611686018427387904 is not 0..",
                       "set to the wage the job offers the member who holds it, "},
                      [](const InfoGen& game) {
                        EXPECT_EQ(MembersJob(game).a_jobAgreedPayCents, OfferedWage(game));
                        RememberTheHeldJob(game);
                      },
                      false, true, ExpectTheHeldJobKept},
        DamagedNumber{"AgreedPayOfAnIntsEnd",
                      [](SavedObjects& o) { WorkedWell(MembersJob(o)).a_jobAgreedPayCents = kIntMost; },
                      {"key a_jobAgreedPayCents: 2147483647 is not 0.."},
                      [](const InfoGen& game) {
                        EXPECT_EQ(MembersJob(game).a_jobAgreedPayCents, OfferedWage(game));
                        RememberTheHeldJob(game);
                      },
                      false, true, ExpectTheHeldJobKept},
        // A base pay beyond the most: the job record's, at the save's prices.
        DamagedNumber{"BasePayAtMoneysEnd", [](SavedObjects& o) { MembersJob(o).a_jobBasePayCents = kMostMoneyCents; },
                      {"key a_jobBasePayCents: 4611686018427387904 is not 0..",
                       "set to the job record's base pay at the save's prices, "},
                      [](const InfoGen& game) {
                        EXPECT_EQ(MembersJob(game).a_jobBasePayCents,
                                  game.a_jobM->GetJobBasePay(MembersJob(game).a_jobInfoID));
                      },
                      false, true},
        DamagedNumber{"BasePayOfAnIntsEnd", [](SavedObjects& o) { MembersJob(o).a_jobBasePayCents = kIntMost; },
                      {"key a_jobBasePayCents: 2147483647 is not 0.."}, nullptr},
        // Months in a job at the end of their range, the month's hours worked
        // well, so that the job goes on: the month turn counts no further.
        DamagedNumber{"MonthsInAJobOfAnIntsEnd",
                      [](SavedObjects& o) {
                        JobStack& job = MembersJob(o);
                        job.a_jobWorkedMonths = kIntMost;
                        job.a_jobHoursWorked = job.a_jobHoursAllowed;
                        job.a_jobPerformance = 1.0f;
                      },
                      {"key a_jobWorkedMonths: 2147483647 is not 0.."},
                      [](const InfoGen& game) { EXPECT_EQ(MembersJob(game).a_jobWorkedMonths, kMostMonthIndex); }},
        // A listed company's books at the end of what money holds: its month
        // of trading keeps them there.
        DamagedNumber{"ShareCompanyBooksAtMoneysEnd",
                      [](SavedObjects& o) {
                        ASSERT_FALSE(o.a_marketM->m_listedMassets.empty());
                        Masset& company = o.a_marketM->m_listedMassets.begin()->second;
                        company.earningsCents = kMostMoneyCents;
                        company.equityCents = kMostMoneyCents;
                        company.massetCents = kMostMoneyCents;
                      },
                      {"key earningsCents: 4611686018427387904 is not within ",
                       "key equityCents: 4611686018427387904 is not within ",
                       "key massetCents: 4611686018427387904 is not within ",
                       " either way (what its books make of its figures), set to the one booked in month 13, "},
                      [](const InfoGen& game) {
                        const Masset& company = game.a_marketM->m_listedMassets.begin()->second;
                        const IncomePeriod booked = game.a_marketM->m_companyHistory.at(company.massetID).GetMonthPeriod(13);
                        EXPECT_EQ(company.massetCents, booked.GetIncome(kHistorySharePrice));
                        EXPECT_EQ(company.earningsCents, booked.GetIncome(kHistoryShareEarnings));
                        EXPECT_EQ(company.equityCents, booked.GetIncome(kHistoryShareEquity));
                      },
                      false, true},
        // A share price far beyond what its company's books make, of shares
        // the household holds: their worth as the books last priced them.
        DamagedNumber{"SharePriceOfAnIntsEnd",
                      [](SavedObjects& o) { HeldShares(o).massetCents = kIntMost; },
                      {"MarketM company ", "key massetCents: 2147483647 is not within ",
                       "set to the one booked in month 13, "},
                      [](const InfoGen& game) {
                        EXPECT_LT(game.a_marketM->GetSharesValue(), 100LL * kHeldShares * 100000);
                      },
                      false, true},
        // An industry's weight in a company's earnings far beyond what its
        // type gives: the month's trading would lift its price, and the
        // shares held, beyond anything.
        DamagedNumber{"CompanyIndustryWeightOfAnIntsEnd",
                      [](SavedObjects& o) {
                        Masset& company = HeldShares(o);
                        ASSERT_FALSE(company.m_earningsIndustries.empty());
                        company.m_earningsIndustries.front().a_amount = -2147483647LL - 1;
                      },
                      {"MarketM m_listedMassets ", "key m_earningsIndustries: no. 1, industry ",
                       ": weight -2147483648 is not ", " (its type's weight, two either way), set to its type's, "},
                      nullptr, true, true},
        DamagedNumber{"DividendAtMoneysEnd",
                      [](SavedObjects& o) { HeldShares(o).m_dividendCents = kMostMoneyCents; },
                      {"key m_dividendCents: 4611686018427387904 is not within "}, nullptr, false, true},
        // A holding of every share the company issued, where its lots show
        // ten were bought.
        DamagedNumber{"HoldingOfEveryIssuedShare",
                      [](SavedObjects& o) {
                        const Masset& company = HeldShares(o);
                        o.a_marketM->m_sharesHeld[company.massetID] = static_cast<int>(company.totalShares);
                      },
                      {"MarketM holding of company ",
                       "key m_holdings: ", " shares is not 1..10 (what its lots show was bought), set to it"},
                      [](const InfoGen& game) {
                        for (const auto& [company, held] : game.a_marketM->m_sharesHeld) EXPECT_EQ(held, kHeldShares);
                      },
                      false, true},
        // A taxable income beyond what came in that month: tax time would
        // have made a debt of it.
        DamagedNumber{"TaxableIncomeAtMoneysEnd",
                      [](SavedObjects& o) {
                        o.a_pfm->m_taxableBook.AddIncome(kMoneyTypeWages, o.a_counter->GetTotalMonth(), 4.6e18);
                      },
                      {"PFM m_taxableBook month 13, key m_income: type 2041 amount ",
                       " (what the income book shows came in that month), set to what it shows, "},
                      [](const InfoGen& game) {
                        const int month = game.a_counter->GetTotalMonth();
                        EXPECT_EQ(game.a_pfm->m_taxableBook.GetMonthPeriod(month).GetIncome(kMoneyTypeWages),
                                  game.a_pfm->m_statementBook.GetMonthPeriod(month).GetIncome(kMoneyTypeWages));
                      },
                      false, true},
        // Withheld tax beyond what was withheld: tax time would have refunded it.
        DamagedNumber{"TaxWithheldAtMoneysEnd",
                      [](SavedObjects& o) {
                        o.a_pfm->m_taxableBook.AddExpense(kMoneyTypeTaxWithheld, o.a_counter->GetTotalMonth(), 4.6e18);
                      },
                      {"PFM m_taxableBook month 13, key m_expenses: type 2311 amount ",
                       " (what the income book shows went out that month), set to what it shows, "},
                      nullptr, false, true},
        // The financial year under way is booked into the tax book at tax time only.
        DamagedNumber{"TaxYearNotYetSettled",
                      [](SavedObjects& o) {
                        o.a_pfm->m_taxBook.AddIncome(kMoneyTypeWages, o.a_counter->year, 4.6e18);
                      },
                      {"PFM m_taxBook year 1, key m_months: financial year 1 is not settled yet",
                       "its figures are dropped"},
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_pfm->m_taxBook.GetMonthPeriods().count(game.a_counter->year), 0u);
                      },
                      false, true},
        // A year long before the game's first: its months would be counted
        // past the end of an int.
        DamagedNumber{"TaxYearBeforeTheGame",
                      [](SavedObjects& o) {
                        o.a_pfm->m_taxBook.AddIncome(kMoneyTypeWages, -kIntMost - 1, 1000.0);
                      },
                      {"PFM m_taxBook year -2147483648, key m_months: financial year -2147483648 is before the game's "
                       "first, its figures are dropped"},
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_pfm->m_taxBook.GetMonthPeriods().count(-kIntMost - 1), 0u);
                      },
                      false, true},
        // An item's condition a billion times a new one's.
        // Utilities used this month far beyond what the household's hours,
        // items and home can use, or below nothing: the month's turn bills
        // what its items and home use merely standing, as the unchanged
        // save's bill.
        DamagedNumber{"UtilityUseOfAFigure",
                      [](SavedObjects& o) { o.a_peopleM->m_householdStock.m_usage[kFreshWater] = 1e9f; },
                      {"PeopleM m_householdStockpile, key m_usage: tag 6102: 1e+09 is not 0..",
                       "(what its users' hours, items and premises can use of it in the month so far), set to what its "
                       "items and premises use of it merely standing those hours, "},
                      [](const InfoGen& game) {
                        EXPECT_LT(game.a_peopleM->m_householdStock.m_usage.at(kFreshWater), 1000.0f);
                      },
                      true, true},
        DamagedNumber{"UtilityUseBelowNothing",
                      [](SavedObjects& o) { o.a_peopleM->m_householdStock.m_usage[kFreshWater] = -1e9f; },
                      {"PeopleM m_householdStockpile, key m_usage: tag 6102: -1e+09 is not 0.."},
                      [](const InfoGen& game) {
                        EXPECT_GE(game.a_peopleM->m_householdStock.m_usage.at(kFreshWater), 0.0f);
                      },
                      true, true},
        DamagedNumber{"ItemConditionOfAFigure", [](SavedObjects& o) { HouseholdItem(o).a_condition = 1e9f; },
                      {"PeopleM m_householdStockpile m_assets ", "key a_condition: 1e+09 is not 0..1, set to 1"},
                      nullptr, false, true},
        DamagedNumber{
            "StaffWageAtTheTypesEnd",
            [](SavedObjects& o) {
              for (int n = 0; n < 3; ++n) {
                StaffStack member;
                member.a_charID = 920000 + n;
                member.a_firmID = kStaffFirm;
                member.a_staffWage = n == 0 ? kLongMost : n == 1 ? kMostMoneyCents : 1'000'000'000'000'000;
                o.a_relationM->m_staff[kStaffFirm].push_back(member);
              }
            },
            {"RelationM m_staffByFirm 910002 no. 1, key a_staffWage: 9223372036854775807 is not "
             "0..4611686018427387904, set to 4611686018427387904",
             "RelationM m_staffByFirm 910002 no. 1, key a_staffWage: 4611686018427387904 is not 0..",
             "RelationM m_staffByFirm 910002 no. 2, key a_staffWage: 4611686018427387904 is not 0..",
             "RelationM m_staffByFirm 910002 no. 3, key a_staffWage: 1000000000000000 is not 0.."},
            [](const InfoGen& game) {
              for (const StaffStack& member : game.a_relationM->m_staff.at(kStaffFirm)) {
                EXPECT_EQ(member.a_staffWage, Most(game).monthPay) << member.a_charID;
              }
            }},
        // A rent beyond the most: the home's rent at the save's prices, which
        // the household pays as it paid the unchanged save's.
        DamagedNumber{"RentOfAnIntsEnd", [](SavedObjects& o) { RentedHome(o).m_currentRentPrice = kIntMost; },
                      {"RestateM m_rentedRestates ", "key m_currentRentPrice: 2147483647 is not 0..",
                       "set to the property's rent at the save's prices, "},
                      [](const InfoGen& game) {
                        const HouseStack& home = game.a_restateM->m_rentedRestates.begin()->second;
                        EXPECT_EQ(home.m_currentRentPrice, game.a_restateM->GetPrice(home, false, "rentK"));
                      },
                      true},
        // A rent twenty times the home's, far within the most rent of the
        // data, but beyond what the home is let for under any policy and draw.
        DamagedNumber{"RentBeyondWhatTheHomeLetsFor", [](SavedObjects& o) { RentedHome(o).m_currentRentPrice *= 20; },
                      {"RestateM m_rentedRestates ", "key m_currentRentPrice: ",
                       " for the property at the save's prices, set to the property's rent at the save's prices, "},
                      nullptr, true, true},
        DamagedNumber{"RentAtTheEndOfTheMoneyRange",
                      [](SavedObjects& o) { RentedHome(o).m_currentRentPrice = kMostMoneyCents; },
                      {"key m_currentRentPrice: 4611686018427387904 is not 0.."}, nullptr},
        DamagedNumber{"HomePriceOfAnIntsEnd", [](SavedObjects& o) { RentedHome(o).a_buyPriceCents = kIntMost; },
                      {"RestateM m_rentedRestates ", "key a_buyPriceCents: 2147483647 is not 0.."}, nullptr},
        DamagedNumber{"HomeOfferAtTheEndOfTheMoneyRange",
                      [](SavedObjects& o) { RentedHome(o).m_offerBuyPrice = kMostMoneyCents; },
                      {"key m_offerBuyPrice: 4611686018427387904 is not 0.."}, nullptr},
        DamagedNumber{"NegativeRent", [](SavedObjects& o) { RentedHome(o).m_currentRentPrice = -5; },
                      {"key m_currentRentPrice: -5 is not 0..4611686018427387904, set to 0"}, nullptr},
        DamagedNumber{"NegativePropertyPrice", [](SavedObjects& o) { RentedHome(o).a_buyPriceCents = -5; },
                      {"key a_buyPriceCents: -5 is not 0..4611686018427387904, set to 0"}, nullptr},
        DamagedNumber{"NegativePropertyOffer", [](SavedObjects& o) { RentedHome(o).m_offerBuyPrice = -5; },
                      {"key m_offerBuyPrice: -5 is not 0..4611686018427387904, set to 0"}, nullptr},
        DamagedNumber{"ItemAmountOfAnIntsEnd", [](SavedObjects& o) { HouseholdInventory(o).a_assetAmt = kIntMost; },
                      {"PeopleM m_householdStockpile m_inventory 910003, key a_assetAmt: 2147483647 is not "
                       "0..16777216, set to 16777216"},
                      nullptr},
        DamagedNumber{"ItemRecordAmountOfAnIntsEnd",
                      [](SavedObjects& o) { HouseholdInventory(o).a_objInfo.a_amount = kIntMost; },
                      {"PeopleM m_householdStockpile m_inventory 910003, key a_amount: 2147483647 is not 1..1, set to 1"},
                      nullptr},
        DamagedNumber{"NegativeItemAmount", [](SavedObjects& o) { HouseholdInventory(o).a_assetAmt = -5; },
                      {"key a_assetAmt: -5 is not 0..16777216, set to 0"}, nullptr},
        DamagedNumber{"MoodAtAnIntsEnd", [](SavedObjects& o) { o.a_moodM->m_moods[1] = kIntMost; },
                      {"MoodM, key m_moods: entry 1: 2147483647 is not 0..100, set to 100"}, nullptr},
        DamagedNumber{"BrandAwarenessAtAFloatsEnd",
                      [](SavedObjects& o) {
                        FirmStack& firm = o.a_firmM->m_removedFirms[kStaffFirm];
                        firm.a_firmID = kStaffFirm;
                        firm.m_brandAwareness = 3e38f;
                      },
                      {"FirmM m_removedFirms 910002, key m_brandAwareness: 3e+38 is not 0..1000, set to 1000"},
                      nullptr},
        DamagedNumber{"BrandReputationBelowNothing",
                      [](SavedObjects& o) {
                        FirmStack& firm = o.a_firmM->m_removedFirms[kStaffFirm];
                        firm.a_firmID = kStaffFirm;
                        firm.m_brandReputation = -3e38f;
                      },
                      {"FirmM m_removedFirms 910002, key m_brandReputation: -3e+38 is not 0..2, set to 0"}, nullptr},
        DamagedNumber{"StatusMonthsAtTheTypesEnd",
                      [](SavedObjects& o) {
                        ChangeFirstMember(o, [](Person& p) { p.m_experience.m_statuses[12101] = {-2147483647 - 1}; });
                      },
                      {"m_experience, key m_statuses: entry 12101: -2147483648 is not 0.."}, nullptr},
        DamagedNumber{"AgeAtTheEndOfItsRange",
                      [](SavedObjects& o) {
                        ChangeFirstMember(o, [](Person& p) { p.m_charStack.a_ageMonths = 2 * kMostMonthIndex; });
                      },
                      {}, nullptr},
        // Hours spent at each activity, at the most a game's life holds: the
        // month's hours stop there.
        DamagedNumber{"HoursSpentAtTheEndOfTheirRange",
                      [](SavedObjects& o) {
                        ChangeFirstMember(o, [](Person& p) {
                          for (auto& [activity, hours] : p.m_experience.m_hoursSpentByActivity) hours = kMostHourCount;
                        });
                      },
                      {}, nullptr},
        // Ticks of five centuries in a game of a year: its books booked the
        // date's month.
        DamagedNumber{"ClockTicksAtTheEndOfTheirRange", [](SavedObjects& o) { o.a_counter->uniCount = kMostTickIndex; },
                      {"Counter, key uniCount: ", " ticks does not agree with the date (month 1 of year 1, hour 725), "
                                                  "set to the date's ticks, which the books agree with, 9461"},
                      [](const InfoGen& game) { EXPECT_EQ(game.a_counter->uniCount, game.a_counter->TicksOfDate()); },
                      false, true},
        // A year forty on from what the ticks and the books say: every bound
        // that grows with the months played would widen with it.
        DamagedNumber{"ClockYearAheadOfItsTicks", [](SavedObjects& o) { o.a_counter->year += 39; },
                      {"Counter, key year: 40 does not agree with the tick count 9461 (month 1 of year 40, hour 725), "
                       "set to what the tick count makes, which the books agree with, 1"},
                      [](const InfoGen& game) { EXPECT_EQ(game.a_counter->GetTotalMonth(), 13); }, false, true},
        DamagedNumber{"DrawsAtTheEndOfTheirRange",
                      [](SavedObjects& o) {
                        for (int stream = 0; stream < RandGen::kStreamCount; ++stream) {
                          o.a_randGen->GetStream(stream).calls = std::int64_t{1} << 62;
                        }
                      },
                      {}, nullptr},
        // A business revenue factor no slider or preset of the new game sets
        // multiplies every sale: the game goes on at a new game's, 1.
        DamagedNumber{"RevenueFactorNoNewGameSets",
                      [](SavedObjects& o) { o.a_gameData->a_customData.a_businessRevenueModifier = 1000.0f; },
                      {"GameData a_customData, key a_businessRevenueModifier: 1000 is not 0.75..1.25 ",
                       "(what the new game's slider or a difficulty preset sets), set to a new game's, 1"},
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_gameData->a_customData.a_businessRevenueModifier, 1.0f);
                      },
                      true, true},
        // A withholding below nothing would come back at tax time as tax
        // owed beyond the year's tax: it stands at what the income book
        // shows was withheld that month.
        DamagedNumber{"WithholdingBelowNothing",
                      [](SavedObjects& o) {
                        o.a_pfm->m_taxableBook.SetMonthAmount(LastWithholdingMonth(*o.a_pfm), kMoneyTypeTaxWithheld,
                                                              false, -kMostMoneyCents);
                      },
                      {"PFM m_taxableBook month ",
                       ", key m_expenses: type 2311 amount -4611686018427387904 is not 0..",
                       "(what the income book shows went out that month), set to what it shows, "},
                      [](const InfoGen& game) {
                        PFM& finance = *game.a_pfm;
                        const int month = LastWithholdingMonth(finance);
                        EXPECT_EQ(finance.m_taxableBook.GetMonthPeriod(month).GetExpense(kMoneyTypeTaxWithheld),
                                  finance.m_statementBook.GetMonthPeriod(month).GetExpense(kMoneyTypeTaxWithheld));
                        const int year = (month + 5) / 12;  // its financial year, which ends in month 6
                        EXPECT_LE(finance.GetTaxOwed(year), finance.CalculateIncomeTax(year));
                      },
                      true, true},
        // A withholding under a damaged type is none the year counts: at tax
        // time the year's tax would be owed whole. The withholding stands at
        // what the income book shows withheld that month.
        DamagedNumber{"WithholdingUnderAnotherType",
                      [](SavedObjects& o) {
                        IncomeSt& book = o.a_pfm->m_taxableBook;
                        const int month = LastWithholdingMonth(*o.a_pfm);
                        const long long withheld = book.GetMonthPeriod(month).GetExpense(kMoneyTypeTaxWithheld);
                        book.SetMonthAmount(month, kMoneyTypeTaxWithheld, false, 0);
                        book.AddExpense(kIntMost, month, static_cast<double>(withheld));
                      },
                      {"PFM m_taxableBook month ", ", key m_expenses: type 2147483647 amount ",
                       "(what the income book shows went out that month), set to what it shows, 0",
                       ", key m_expenses: type 2311 amount 0 is below what the income book shows withheld that month "
                       "(every withholding is taxable), set to it, "},
                      [](const InfoGen& game) {
                        const PFM& finance = *game.a_pfm;
                        const int first = finance.m_taxableBook.GetMonthPeriods().begin()->first;
                        for (const auto& [month, period] : finance.m_statementBook.GetMonthPeriods()) {
                          if (month < first) continue;
                          EXPECT_EQ(finance.m_taxableBook.GetMonthPeriod(month).GetExpense(kMoneyTypeTaxWithheld),
                                    period.GetExpense(kMoneyTypeTaxWithheld))
                              << "month " << month;
                        }
                      },
                      true, true},
        // A mortgage offer's deposit comes back when the month's turn finds
        // the offer unused: at most what the household paid for it.
        DamagedNumber{"MortgageOfferDepositNeverPaid",
                      [](SavedObjects& o) {
                        Instrument& offer = o.a_pfm->m_debtInvM.m_pendingMortgage;
                        offer.a_instrumentObjInfoID = 70402;  // a mortgage
                        offer.a_instrumentDepositCents = 10'000'000'000;
                      },
                      {"PFM m_debtInvM m_pendingMortgage, key a_instrumentDepositCents: 10000000000 is not 0..",
                       " (what the household paid for property this month and the last), set to "},
                      [](const InfoGen& game) {
                        const IncomeSt& book = game.a_pfm->m_statementBook;
                        const int month = game.a_counter->GetTotalMonth();
                        EXPECT_LE(game.a_pfm->m_debtInvM.m_pendingMortgage.a_instrumentDepositCents,
                                  book.GetMonthPeriod(month).GetExpense(kMoneyTypeProperty) +
                                      book.GetMonthPeriod(month - 1).GetExpense(kMoneyTypeProperty));
                      },
                      true, true},
        // A mortgage offer of no record is none: the month's turn would
        // neither drop it nor give its deposit back.
        DamagedNumber{"MortgageOfferOfNoRecord",
                      [](SavedObjects& o) {
                        Instrument& offer = o.a_pfm->m_debtInvM.m_pendingMortgage;
                        offer.a_instrumentObjInfoID = 0;
                        offer.a_instrumentDepositCents = 300000;
                      },
                      {"PFM m_debtInvM m_pendingMortgage, key a_instrumentObjInfoID: record 0 is no mortgage's, the "
                       "offer (a deposit of 300000) is dropped"},
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_pfm->m_debtInvM.m_pendingMortgage.a_instrumentDepositCents, 0);
                      },
                      true, true},
        // A new game's starting loan (a money type's record, at its rate)
        // repaid at maturity grows by its interest each month: the loaded
        // game's own interest is within what the loader holds it to.
        DamagedNumber{"StartingLoanRepaidAtMaturity",
                      [](SavedObjects& o) {
                        IncomeSt& book = o.a_pfm->m_statementBook;
                        if (book.GetBalance(kStartingLoan) <= 0) {
                          book.AddIncome(kStartingLoan, o.a_counter->GetTotalMonth(), 400000.0);
                        }
                        Instrument& loan = AddedLoan(o);
                        loan.a_instrumentObjInfoID = kStartingLoan;
                        loan.a_instalmentType = kRepaidAtMaturity;
                        // All the books show was lent on its record.
                        loan.a_instrumentPrinciple = book.GetBalance(kStartingLoan);
                      },
                      {},
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_pfm->m_debtInvM.m_debts.at(kAddedDebt).a_instrumentPrinciple,
                                  game.a_pfm->m_statementBook.GetBalance(kStartingLoan));
                      },
                      false, false,
                      [](const InfoGen& game) {
                        EXPECT_GT(game.a_pfm->m_debtInvM.m_debts.at(kAddedDebt).a_instrumentPrinciple,
                                  game.a_pfm->m_statementBook.GetBalance(kStartingLoan));
                      }},
        // The last id a counter gives: the game goes on giving new ones.
        DamagedNumber{"LastIdAtTheEndOfIds", [](SavedObjects& o) { o.a_pfm->m_nextValidFinID = kMostNextID - 100000; },
                      {}, nullptr}),
    [](const ::testing::TestParamInfo<DamagedNumber>& info) { return std::string(info.param.name); });

// The first branding activity the firm's business offers.
int FirstAdvert(const InfoGen& game, int firmID) {
  const FirmStack& firm = game.a_firmM->m_firms.at(firmID);
  const std::vector<ObjInfo> adverts = game.a_xmlSheets->GetCachedObjInfoList(firm.a_businessObjInfoID, "brand", "advert");
  EXPECT_FALSE(adverts.empty());
  return adverts.empty() ? 0 : adverts.front().a_objInfoID;
}

// The household's firm: a smokery with two smokers, a month's order taken
// four months ago, whose milestone falls due at the month's turn, a week's
// sales not yet settled, and the next hours of its handbills booked to be
// paid at the next settlement.
struct FirmSave {
  int firm = 0;
  int contract = 0;
  int brandingType = 0;                // the money type of the handbills' cost
  long long smokingBoughtOutside = 0;  // an hour of the smokers' job bought outside
  long long firmValue = 0;             // what the firm is worth, around which a buyer's offer is drawn
  int shed = 0;                        // the smokery's premises, owned
  long long shedPrice = 0;             // the price of a small shed like them (kSmallShedFloorspace)
};

// The smokery's shed is as large as the dearest property's price allows; a
// shed of this floor space is far from it.
constexpr float kSmallShedFloorspace = 50.0f;

// One figure of the firm's damaged: the line it loads with and what the game
// holds instead; played across the month's turn as the unchanged save is.
struct DamagedFirmFigure {
  const char* name;
  std::function<void(SavedObjects&, const FirmSave&)> damage;
  std::vector<std::string> errors;  // fragments of its one line; none: it loads with no line
  std::function<void(const InfoGen&, const FirmSave&)> loaded;
};

class FirmFiguresTest : public DamagedSaveTest, public ::testing::WithParamInterface<DamagedFirmFigure> {
 protected:
  // The firm's save near its month's turn, written once as "FirmUnchanged",
  // and the household's money after it played across the turn.
  static FirmSave s_save;
  static HouseholdMoney s_unchanged;
  static std::string s_misc;
  static std::string s_paths;

  // The firm's save in the test's own folder, made in the suite's first test.
  void MakeTheFirmsSave() {
    if (s_save.firm != 0) {
      boost::filesystem::create_directories("saves/FirmUnchanged");
      WriteTextFile("saves/FirmUnchanged/misc.txt", s_misc);
      WriteTextFile("saves/FirmUnchanged/pathM.txt", s_paths);
      return;
    }
    ASSERT_TRUE(StartGame());
    const int firmID = firm_test::FoundSmokeryIn(Bundle(), 2).a_firmID;
    const int advert = FirstAdvert(Bundle(), firmID);
    Bundle().a_firmM->SetFirmActivity(firmID, advert, 1);
    const int brandingType = static_cast<int>(
        Bundle().a_xmlSheets->GetTagInfo(false, ObjInfo(advert)).GetFloat("branding", "finType"));
    // Work until sales wait for the settlement (work for an order would
    // go to the order, not to sales), and an upkeep has booked the
    // handbills' next hours.
    for (int hour = 0; hour < 300; ++hour) {
      Session().RunTick();
      const FirmStack& working = Bundle().a_firmM->m_firms.at(firmID);
      const auto sales = working.m_pendingIncome.find(kMoneyTypeBusinessSales);
      const auto branding = working.m_pendingExpense.find(brandingType);
      if (hour > 20 && sales != working.m_pendingIncome.end() && sales->second > 0 &&
          branding != working.m_pendingExpense.end() && branding->second > 0) {
        break;
      }
    }
    FirmStack& firm = Bundle().a_firmM->m_firms.at(firmID);
    ASSERT_GT(firm.m_pendingIncome[kMoneyTypeBusinessSales], 0);
    ASSERT_GT(firm.m_pendingExpense[brandingType], 0);
    firm.m_brandAwareness = 1.0f;  // every try makes an offer
    const int month = Bundle().a_counter->GetTotalMonth();
    FirmSave made{firmID, 0, brandingType, Bundle().a_economyM->GetOutsourceCost(firm_test::kSmoker)};
    for (int tries = 0; tries < 40 && made.contract == 0; ++tries) {
      firm.GenerateContractOffers();
      for (const auto& [id, offer] : firm.m_offeredContracts) {
        if (offer.a_contractLengthMonths < 12 || offer.a_contractMilestonePayout <= 0) continue;
        made.contract = id;
        break;
      }
      if (made.contract == 0) continue;
      // Taken as offered, but five months ago (accepting it drops the offer).
      ContractStack taken = firm.m_offeredContracts.at(made.contract);
      taken.a_contractStartMonth = std::max(0, month - 5);
      Bundle().a_firmM->AcceptContract(firm.a_firmID, taken);
    }
    ASSERT_NE(made.contract, 0) << "no order of a year or more was offered";
    NearTheMonthTurn(*Bundle().a_counter);
    made.firmValue = firm.GetFirmValue(true);
    made.shed = firm.a_houseStackID;
    HouseStack shed = Bundle().a_restateM->GetOwnedRestate(made.shed);
    shed.a_houseFloorspace = kSmallShedFloorspace;
    made.shedPrice = Bundle().a_restateM->GetPrice(shed, false, "buyK");
    ASSERT_TRUE(SaveGameFolder(Session().Bundle(), "FirmUnchanged").ok);
    s_misc = ReadWholeFile("saves/FirmUnchanged/misc.txt");
    s_paths = ReadWholeFile("saves/FirmUnchanged/pathM.txt");
    ASSERT_TRUE(LoadGame("FirmUnchanged"));
    // A real save's firm loads as it was.
    EXPECT_EQ(SaveErrors("FirmUnchanged"), std::vector<std::string>{});
    PlayAcrossTheMonthTurn();
    s_unchanged = MoneyOf(*Bundle().a_pfm, Bundle().a_counter->GetTotalMonth() - 1);
    DropGame();
    s_save = made;
  }
};

FirmSave FirmFiguresTest::s_save;
HouseholdMoney FirmFiguresTest::s_unchanged;
std::string FirmFiguresTest::s_misc;
std::string FirmFiguresTest::s_paths;

// The handbills' cost for the hours an upkeep books, as the upkeep books it.
long long BrandingBooked(const InfoGen& game, const FirmSave& save) {
  const long long cost = game.a_firmM->GetBrandingCost(save.firm, FirstAdvert(game, save.firm));
  return MoneyFromDouble(-static_cast<double>(cost) * FirmM::kUpkeepHours);
}

// The firm's pending cost of its handbills set to the amount.
std::function<void(SavedObjects&, const FirmSave&)> PendingBrandingOf(long long amount) {
  return [amount](SavedObjects& o, const FirmSave& save) {
    o.a_firmM->m_firms.at(save.firm).m_pendingExpense[save.brandingType] = amount;
  };
}

void ExpectPendingBrandingAsBooked(const InfoGen& game, const FirmSave& save) {
  EXPECT_EQ(game.a_firmM->m_firms.at(save.firm).m_pendingExpense.at(save.brandingType), BrandingBooked(game, save));
}

// The firm's latest month of its book: its sales, or its handbills' cost,
// set to the amount.
std::function<void(SavedObjects&, const FirmSave&)> FirmBookEntryOf(bool income, long long amount) {
  return [income, amount](SavedObjects& o, const FirmSave& save) {
    IncomeSt& book = o.a_firmM->m_firms.at(save.firm).m_incomeBook;
    ASSERT_FALSE(book.GetMonthPeriods().empty());
    const int month = book.GetMonthPeriods().rbegin()->first;
    book.SetMonthAmount(month, income ? kMoneyTypeBusinessSales : save.brandingType, income, amount);
  };
}

// The firm is the household's only one: each entry of its latest month
// stands at what the household booked of its firms that month, less the
// firm's other entries.
void ExpectFirmBookAsTheHouseholds(const InfoGen& game, const FirmSave& save) {
  const IncomeSt& book = game.a_firmM->m_firms.at(save.firm).m_incomeBook;
  const int month = book.GetMonthPeriods().rbegin()->first;
  const IncomePeriod firms = book.GetMonthPeriod(month);
  const IncomePeriod household = game.a_pfm->m_statementBook.GetMonthPeriod(month);
  EXPECT_EQ(firms.totalInc, household.GetIncome(kMoneyTypeBusinessIncome));
  EXPECT_EQ(firms.totalExp, household.GetExpense(kMoneyTypeBusinessExpense));
}

// The hours the smokers' job has been bought outside since the last upkeep
// (a few: the household pays them at the month's turn as it pays the rest).
constexpr long long kHoursBoughtOutside = 3;

// The smokers' job bought outside, and its hours since the last upkeep
// waiting for the settlement, as the firm's hours book them.
void SmokersBoughtOutside(SavedObjects& o, const FirmSave& save) {
  FirmStack& firm = o.a_firmM->m_firms.at(save.firm);
  for (auto& [id, job] : firm.m_jobs) {
    if (job.a_jobInfoID == firm_test::kSmoker) job.a_jobOutsourced = 1;
  }
  firm.m_pendingExpense[kMoneyTypeOutsourced] = save.smokingBoughtOutside * kHoursBoughtOutside;
}

// Every job of the firm bought outside, and a thousand hours of the smokers'
// waiting for the settlement: more than all of them buy between two
// settlements.
void ManyMoreBoughtHoursThanAllJobsBuy(SavedObjects& o, const FirmSave& save) {
  FirmStack& firm = o.a_firmM->m_firms.at(save.firm);
  for (auto& [id, job] : firm.m_jobs) job.a_jobOutsourced = 1;
  firm.m_pendingExpense[kMoneyTypeOutsourced] = save.smokingBoughtOutside * 1000;
}

// They stand at what each job bought outside costs for the hours it worked
// since the last upkeep: a job that worked none this month bought none.
void ExpectBoughtHoursAsWorked(const InfoGen& game, const FirmSave& save) {
  const FirmStack& firm = game.a_firmM->m_firms.at(save.firm);
  const Counter& clock = *game.a_counter;
  const long long sinceUpkeep = std::min<long long>(clock.uniCount % FirmM::kUpkeepHours, clock.hours);
  long long worked = 0;
  bool idle = false;  // a job that worked fewer hours this month than have passed since the upkeep
  for (const auto& [id, job] : firm.m_jobs) {
    const long long hours = std::min<long long>(sinceUpkeep, job.a_jobHoursWorked);
    worked += game.a_economyM->GetOutsourceCost(job.a_jobInfoID) * hours;
    idle = idle || hours < sinceUpkeep;
  }
  EXPECT_TRUE(idle) << "every job worked every hour since the upkeep: the case tells nothing";
  EXPECT_EQ(firm.m_pendingExpense.at(kMoneyTypeOutsourced), worked);
}

const ContractStack& Contract(const InfoGen& game, const FirmSave& save) {
  return game.a_firmM->m_firms.at(save.firm).m_activeContracts.at(save.contract);
}

TEST_P(FirmFiguresTest, TheSaveLoadsWithTheFigureHeldAndPlaysAsTheUnchangedSave) {
  const DamagedFirmFigure& param = GetParam();
  MakeTheFirmsSave();
  ASSERT_NE(s_save.firm, 0);
  WriteChangedSave("saves/FirmUnchanged/", param.name,
                   [&param](SavedObjects& o) { param.damage(o, s_save); });
  ASSERT_TRUE(LoadGame(param.name));
  const std::vector<std::string> errors = SaveErrors(param.name);
  ASSERT_EQ(errors.size(), param.errors.empty() ? 0u : 1u) << ::testing::PrintToString(errors);
  for (const std::string& fragment : param.errors) {
    EXPECT_NE(errors[0].find(fragment), std::string::npos) << errors[0] << "\nhas not: " << fragment;
  }
  if (param.loaded) param.loaded(Bundle(), s_save);
  PlayAcrossTheMonthTurn();
  const HouseholdMoney played = MoneyOf(*Bundle().a_pfm, Bundle().a_counter->GetTotalMonth() - 1);
  EXPECT_EQ(played.debts, s_unchanged.debts);
  EXPECT_LE(std::llabs(played.cash - s_unchanged.cash), Most(Bundle()).monthPay) << played.cash << " against "
                                                                                 << s_unchanged.cash;
  EXPECT_TRUE(WithinTwice(played.netWorth, s_unchanged.netWorth))
      << played.netWorth << " against " << s_unchanged.netWorth;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FirmFiguresTest,
    ::testing::Values(
        // A wage beyond a month's pay, which the type holds and the month's
        // turn once booked as a debt the household could not pay: the wage
        // the job offers the member for its hours, paid as the unchanged
        // save's wages are.
        DamagedFirmFigure{"FirmWage",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_relationM->m_staff.at(save.firm).front().a_staffWage = kIntMost;
                          },
                          {" no. 1, key a_staffWage: 2147483647 is not 0..",
                           "set to the job's offered wage for the contracted hours, "},
                          [](const InfoGen& game, const FirmSave& save) {
                            const StaffStack& member = game.a_relationM->m_staff.at(save.firm).front();
                            EXPECT_EQ(member.a_staffWage, game.a_jobM->GetOfferedWage(firm_test::kSmoker,
                                                                                      member.m_staffExperience,
                                                                                      member.a_charID) *
                                                              member.a_staffBaseHours);
                          }},
        // A wage twenty times the member's, within the most the dearest job
        // of the data pays, but beyond what the job offers under any wage
        // policy and draw: the job's offered wage, as for the wage above.
        DamagedFirmFigure{"FirmWageBeyondWhatTheJobOffers",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_relationM->m_staff.at(save.firm).front().a_staffWage *= 20;
                          },
                          {" no. 1, key a_staffWage: ", " for the job's contracted hours at the save's prices, set to "
                                                        "the job's offered wage for the contracted hours, "},
                          nullptr},
        // Sales beyond what the month's hours sell for: what the hours
        // worked sell for, settled at the turn.
        DamagedFirmFigure{"PendingSalesAtMoneysEnd",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_pendingIncome[kMoneyTypeBusinessSales] = kMostMoneyCents;
                          },
                          {"key m_pendingIncome: money type 2517 amount 4611686018427387904 is not 0..",
                           "(what the hours its jobs worked this month sell for at most), set to what the hours "
                           "worked sell for, "},
                          [](const InfoGen& game, const FirmSave& save) {
                            EXPECT_LT(game.a_firmM->m_firms.at(save.firm).m_pendingIncome.at(kMoneyTypeBusinessSales),
                                      Most(game).monthPay);
                          }},
        // Sales below nothing would take money back at the settlement.
        DamagedFirmFigure{"PendingSalesBelowNothing",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_pendingIncome[kMoneyTypeBusinessSales] =
                                -2147483647LL - 1;
                          },
                          {"key m_pendingIncome: money type 2517 amount -2147483648 is not 0..",
                           "set to what the hours worked sell for, "},
                          [](const InfoGen& game, const FirmSave& save) {
                            EXPECT_GE(game.a_firmM->m_firms.at(save.firm).m_pendingIncome.at(kMoneyTypeBusinessSales), 0);
                          }},
        // The smokery's peat burnt this month, far beyond what its staff,
        // tools and premises can burn, or below nothing.
        DamagedFirmFigure{"FirmUtilityUseOfAFigure",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_stock.m_usage[kPeat] = 1e9f;
                          },
                          {" a_firmStockpile, key m_usage: tag 6103: 1e+09 is not 0..",
                           "set to what its items and premises use of it merely standing those hours, "},
                          nullptr},
        DamagedFirmFigure{"FirmUtilityUseBelowNothing",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_stock.m_usage[kPeat] = -1e9f;
                          },
                          {" a_firmStockpile, key m_usage: tag 6103: -1e+09 is not 0.."},
                          nullptr},
        DamagedFirmFigure{"PendingIncomeNotOfSales",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_pendingIncome[kMoneyTypeWages] = kIntMost;
                          },
                          {"key m_pendingIncome: money type 2041 amount 2147483647 is not a firm's sales"},
                          nullptr},
        // A milestone beyond the half its contract's end pays, due at the
        // turn: the share of that half the offer made it.
        DamagedFirmFigure{"MilestoneAtMoneysEnd",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_activeContracts.at(save.contract).a_contractMilestonePayout =
                                kMostMoneyCents;
                          },
                          {"key a_contractMilestonePayout: 4611686018427387904 is not 0..",
                           "set to its share of the half its end's payout makes, "},
                          [](const InfoGen& game, const FirmSave& save) {
                            const ContractStack& contract = Contract(game, save);
                            const int milestones = (contract.a_contractLengthMonths - 6) / 6;
                            EXPECT_EQ(contract.a_contractMilestonePayout, contract.a_contractFinalPayout / milestones);
                          }},
        DamagedFirmFigure{"FinalPayoutOfAnIntsEnd",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_activeContracts.at(save.contract).a_contractFinalPayout =
                                kIntMost;
                          },
                          {"key a_contractFinalPayout: 2147483647 is not 0..", "set to what it would be agreed at today, "},
                          nullptr},
        // Handbills' costs below nothing would pay out at the settlement,
        // beyond what they cost between two settlements take a debt: what
        // the running handbills book at an upkeep, as they booked it.
        DamagedFirmFigure{"PendingBrandingBelowAnInt", PendingBrandingOf(-kIntMost),
                          {"key m_pendingExpenses: money type 2531 amount -2147483647 is not 0..",
                           "(what the firm's branding and bought hours book between two settlements at most), set to "
                           "what they book as the firm stands, "},
                          ExpectPendingBrandingAsBooked},
        DamagedFirmFigure{"PendingBrandingAtMoneysEnd", PendingBrandingOf(-kMostMoneyCents),
                          {"key m_pendingExpenses: money type 2531 amount -4611686018427387904 is not 0.."},
                          ExpectPendingBrandingAsBooked},
        DamagedFirmFigure{"PendingBrandingOfAnIntsEnd", PendingBrandingOf(kIntMost),
                          {"key m_pendingExpenses: money type 2531 amount 2147483647 is not 0.."},
                          ExpectPendingBrandingAsBooked},
        // The hours the firm buys outside wait for the settlement: those of
        // a job it buys outside load as they are; beyond what every job of
        // the firm buys between two settlements, they stand at what the
        // hours the jobs bought outside worked since cost.
        DamagedFirmFigure{"BoughtHoursOfAJobBoughtOutside", SmokersBoughtOutside, {},
                          [](const InfoGen& game, const FirmSave& save) {
                            EXPECT_EQ(game.a_firmM->m_firms.at(save.firm).m_pendingExpense.at(kMoneyTypeOutsourced),
                                      save.smokingBoughtOutside * kHoursBoughtOutside);
                          }},
        DamagedFirmFigure{"BoughtHoursBeyondWhatEveryJobBuys", ManyMoreBoughtHoursThanAllJobsBuy,
                          {"key m_pendingExpenses: money type 2541 amount ",
                           " (what the firm's branding and bought hours book between two settlements at most), set "
                           "to what they book as the firm stands, "},
                          ExpectBoughtHoursAsWorked},
        DamagedFirmFigure{"PendingExpenseNotOfBrandingOrBoughtHours",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_pendingExpense[kMoneyTypeWages] = -kIntMost;
                          },
                          {"key m_pendingExpenses: money type 2041 amount -2147483647 is not a firm's branding or "
                           "bought hours"},
                          [](const InfoGen& game, const FirmSave& save) {
                            EXPECT_EQ(game.a_firmM->m_firms.at(save.firm).m_pendingExpense.count(kMoneyTypeWages), 0u);
                          }},
        // The firm's value sums its book's last two years: an entry beyond
        // what the household booked of its firms that month, or below
        // nothing, stands at what that leaves after the firm's other entries.
        DamagedFirmFigure{"FirmBookSalesAtMoneysEnd", FirmBookEntryOf(true, kMostMoneyCents),
                          {" a_firmBook month ", ", key m_income: type 2517 amount 4611686018427387904 is not 0..",
                           "(what the household's income book shows its firms took in that month), set to what it "
                           "leaves after the firms' other entries, "},
                          ExpectFirmBookAsTheHouseholds},
        DamagedFirmFigure{"FirmBookExpenseBelowNothing", FirmBookEntryOf(false, -kMostMoneyCents),
                          {" a_firmBook month ", ", key m_expenses: type 2531 amount -4611686018427387904 is not 0.."},
                          ExpectFirmBookAsTheHouseholds},
        DamagedFirmFigure{"RemainingPayoutAtMoneysEnd",
                          [](SavedObjects& o, const FirmSave& save) {
                            o.a_firmM->m_firms.at(save.firm).m_activeContracts.at(save.contract).a_contractRemainingPayout =
                                kMostMoneyCents;
                          },
                          {"key a_contractRemainingPayout: 4611686018427387904 is not 0..",
                           "set to the whole less the milestones paid, "},
                          nullptr}),
    [](const ::testing::TestParamInfo<DamagedFirmFigure>& info) { return std::string(info.param.name); });

// ---- A buyer's offer for the firm, or for a shed like its premises ----

// An amount of the firm's save: an offer, or what accepting it pays.
using SaveAmount = long long (*)(const FirmSave&);

// A buyer offers around what the firm is worth (or the shed's price), a
// twelfth of it (a twenty-fifth) as the draw's deviation.
long long FirmValue(const FirmSave& save) { return save.firmValue; }
long long HalfAgainTheFirmsValue(const FirmSave& save) { return save.firmValue * 3 / 2; }
long long ShedPrice(const FirmSave& save) { return save.shedPrice; }
long long AFifthAboveTheShedsPrice(const FirmSave& save) { return save.shedPrice * 6 / 5; }
long long TenTimesTheShedsPrice(const FirmSave& save) { return save.shedPrice * 10; }
long long ATrillion(const FirmSave&) { return 1'000'000'000'000; }
long long MoneysEnd(const FirmSave&) { return kMostMoneyCents; }

// The firm on the market, with a buyer's offer of the amount.
std::function<void(SavedObjects&, const FirmSave&)> FirmOfferOf(SaveAmount offer) {
  return [offer](SavedObjects& o, const FirmSave& save) {
    FirmStack& firm = o.a_firmM->m_firms.at(save.firm);
    firm.a_firmSaleState = 1;
    firm.a_firmOfferBuyPrice = offer(save);
  };
}

// An empty small shed like the smokery's beside it, on the market with a
// buyer's offer of the amount (the smokery's own would not be sold from
// under it).
std::function<void(SavedObjects&, const FirmSave&)> ShedOfferOf(SaveAmount offer) {
  return [offer](SavedObjects& o, const FirmSave& save) {
    HouseStack shed = o.a_restateM->m_ownedRestates.at(save.shed);
    shed.a_houseFloorspace = kSmallShedFloorspace;
    shed.a_propertyID = o.a_pfm->GetNextValidFinID();
    shed.a_occupantState = kOccupantEmpty;
    shed.a_houseSaleState = 1;
    shed.m_offerBuyPrice = offer(save);
    o.a_restateM->m_ownedRestates[shed.a_propertyID] = shed;
  };
}

// What accepting the offer paid the household, by the money type of the sale.
long long PaidFor(const PFM& finance, int type) {
  for (auto it = finance.m_transactions.rbegin(); it != finance.m_transactions.rend(); ++it) {
    if (it->type == type && it->amt > 0) return it->amt;
  }
  return 0;
}

// Accepting the firm's offer pays what it stands at.
std::function<void(const InfoGen&, const FirmSave&)> FirmSoldFor(SaveAmount paid) {
  return [paid](const InfoGen& game, const FirmSave& save) {
    const long long expected = paid(save);
    EXPECT_EQ(game.a_firmM->m_firms.at(save.firm).a_firmOfferBuyPrice, expected);
    ASSERT_TRUE(game.a_firmM->AcceptFirmSaleOffer(save.firm));
    EXPECT_EQ(PaidFor(*game.a_pfm, kMoneyTypeBusinessSale), expected);
  };
}

// Accepting the shed's offer pays what it stands at.
std::function<void(const InfoGen&, const FirmSave&)> ShedSoldFor(SaveAmount paid) {
  return [paid](const InfoGen& game, const FirmSave& save) {
    int shed = 0;
    for (const auto& [id, house] : game.a_restateM->m_ownedRestates) {
      if (house.a_houseSaleState == 1) shed = id;
    }
    ASSERT_NE(shed, 0);
    const long long expected = paid(save);
    EXPECT_EQ(game.a_restateM->m_ownedRestates.at(shed).m_offerBuyPrice, expected);
    ASSERT_TRUE(game.a_restateM->AcceptSaleOffer(shed));
    EXPECT_EQ(PaidFor(*game.a_pfm, kMoneyTypeProperty), expected);
  };
}

class SaleOffersTest : public FirmFiguresTest {};

// The offer loads with its line (none within what a buyer can offer), and
// accepting it pays what it stands at: an offer beyond what a buyer can
// offer once paid more than the household could ever own.
TEST_P(SaleOffersTest, TheOfferLoadsHeldAndAcceptingItPaysWhatItStandsAt) {
  const DamagedFirmFigure& param = GetParam();
  MakeTheFirmsSave();
  ASSERT_NE(s_save.firm, 0);
  ASSERT_GT(s_save.firmValue, 0);
  WriteChangedSave("saves/FirmUnchanged/", param.name, [&param](SavedObjects& o) { param.damage(o, s_save); });
  ASSERT_TRUE(LoadGame(param.name));
  const std::vector<std::string> errors = SaveErrors(param.name);
  ASSERT_EQ(errors.size(), param.errors.empty() ? 0u : 1u) << ::testing::PrintToString(errors);
  for (const std::string& fragment : param.errors) {
    EXPECT_NE(errors[0].find(fragment), std::string::npos) << errors[0] << "\nhas not: " << fragment;
  }
  param.loaded(Bundle(), s_save);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, SaleOffersTest,
    ::testing::Values(
        DamagedFirmFigure{"FirmOfferAtMoneysEnd", FirmOfferOf(MoneysEnd),
                          {"key a_firmOfferBuyPrice: 4611686018427387904 is not 0..",
                           " (what a buyer can offer for the firm this month), set to the firm's value, "},
                          FirmSoldFor(FirmValue)},
        DamagedFirmFigure{"FirmOfferOfATrillion", FirmOfferOf(ATrillion),
                          {"key a_firmOfferBuyPrice: 1000000000000 is not 0.."}, FirmSoldFor(FirmValue)},
        // Half as much again as the firm is worth: six deviations of the draw.
        DamagedFirmFigure{"FirmOfferWithinTheDraw", FirmOfferOf(HalfAgainTheFirmsValue), {},
                          FirmSoldFor(HalfAgainTheFirmsValue)},
        DamagedFirmFigure{"ShedOfferAtMoneysEnd", ShedOfferOf(MoneysEnd),
                          {"key m_offerBuyPrice: 4611686018427387904 is not 0..",
                           " (what a buyer can offer for the property this month), set to the property's price at "
                           "the save's prices, "},
                          ShedSoldFor(ShedPrice)},
        // Within what the dearest property costs, but ten times the shed's price.
        DamagedFirmFigure{"ShedOfferTenTimesItsPrice", ShedOfferOf(TenTimesTheShedsPrice),
                          {"key m_offerBuyPrice: "}, ShedSoldFor(ShedPrice)},
        // A fifth above its price: five deviations of the draw.
        DamagedFirmFigure{"ShedOfferWithinTheDraw", ShedOfferOf(AFifthAboveTheShedsPrice), {},
                          ShedSoldFor(AFifthAboveTheShedsPrice)}),
    [](const ::testing::TestParamInfo<DamagedFirmFigure>& info) { return std::string(info.param.name); });

// The offers the month's turn draws for the firm and its shed, both on the
// market, load as the game saved them, with no line.
TEST_F(DamagedSaveTest, OffersTheMonthsTurnDrewLoadAsSaved) {
  ASSERT_TRUE(StartGame());
  const FirmStack& founded = firm_test::FoundSmokeryIn(Bundle(), 2);
  const int firmID = founded.a_firmID;
  const int shed = founded.a_houseStackID;
  Bundle().a_firmM->SetFirmSaleState(firmID, 1);
  Bundle().a_restateM->SetSaleState(shed, 1);
  NearTheMonthTurn(*Bundle().a_counter);
  PlayAcrossTheMonthTurn();
  const long long firmOffer = Bundle().a_firmM->m_firms.at(firmID).a_firmOfferBuyPrice;
  const long long shedOffer = Bundle().a_restateM->m_ownedRestates.at(shed).m_offerBuyPrice;
  ASSERT_GT(firmOffer, 0);
  ASSERT_GT(shedOffer, 0);
  ASSERT_TRUE(SaveGameFolder(Session().Bundle(), "Offered").ok);

  ASSERT_TRUE(LoadGame("Offered"));
  EXPECT_EQ(SaveErrors("Offered"), std::vector<std::string>{});
  EXPECT_EQ(Bundle().a_firmM->m_firms.at(firmID).a_firmOfferBuyPrice, firmOffer);
  EXPECT_EQ(Bundle().a_restateM->m_ownedRestates.at(shed).m_offerBuyPrice, shedOffer);
}

// ---- Hours bought outside, the job switched back before the settlement ----

// The last payment of the money type out of the household's cash.
long long PaidOut(const PFM& finance, int type) {
  for (auto it = finance.m_transactions.rbegin(); it != finance.m_transactions.rend(); ++it) {
    if (it->type == type && it->amt < 0) return it->amt;
  }
  return 0;
}

class BoughtHoursSaveTest : public DamagedSaveTest {};

// The smokery buys its smokers' hours outside from just after an upkeep;
// a day and a half later the player switches the job back and saves. The
// hours bought wait for the next settlement with no trace of the job in the
// save: it loads as saved, with no line, and the settlement pays them.
TEST_F(BoughtHoursSaveTest, ASaveMadeJustAfterAJobIsSwitchedBackLoadsAsSavedAndPaysAtTheSettlement) {
  ASSERT_TRUE(StartGame());
  const int firmID = firm_test::FoundSmokeryIn(Bundle(), 0).a_firmID;
  for (int hour = 0; hour < FirmM::kUpkeepHours && Bundle().a_counter->uniCount % FirmM::kUpkeepHours != 1; ++hour) {
    Session().RunTick();
  }
  FirmStack& firm = Bundle().a_firmM->m_firms.at(firmID);
  int smokers = 0;
  for (auto& [id, job] : firm.m_jobs) {
    if (job.a_jobInfoID != firm_test::kSmoker) continue;
    smokers = id;
    job.a_jobHoursAllowed = 100;  // the month's hours, to buy outside
  }
  ASSERT_NE(smokers, 0);
  Bundle().a_firmM->SetJobOutsourced(firmID, smokers, 1);
  for (int hour = 0; hour < 36; ++hour) Session().RunTick();
  Bundle().a_firmM->SetJobOutsourced(firmID, smokers, 0);
  const long long bought = firm.m_pendingExpense[kMoneyTypeOutsourced];
  ASSERT_GT(bought, 0);
  ASSERT_TRUE(SaveGameFolder(Session().Bundle(), "SwitchedBack").ok);

  ASSERT_TRUE(LoadGame("SwitchedBack"));
  EXPECT_EQ(SaveErrors("SwitchedBack"), std::vector<std::string>{});
  const FirmStack& loaded = Bundle().a_firmM->m_firms.at(firmID);
  EXPECT_EQ(loaded.m_pendingExpense.at(kMoneyTypeOutsourced), bought);
  for (int hour = 0; hour < FirmM::kUpkeepHours && loaded.m_pendingExpense.count(kMoneyTypeOutsourced) != 0; ++hour) {
    Session().RunTick();
  }
  EXPECT_EQ(loaded.m_pendingExpense.count(kMoneyTypeOutsourced), 0u);
  EXPECT_EQ(-PaidOut(*Bundle().a_pfm, kMoneyTypeOutsourced), bought);
}

}  // namespace
