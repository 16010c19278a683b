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
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StaffStack.h"
#include "core/ArchiveRange.h"
#include "core/RandGen.h"
#include "core/SavedRecordLog.h"
#include "finance/EconomyM.h"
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
constexpr int kStaffFirm = 910002;

// The month turn comes three hours after the save's clock.
void NearTheMonthTurn(SavedObjects& o) { o.a_counter->hours = Counter::kLastHourOfMonth - 2; }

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

class HeldRangesTest : public DamagedSaveTest, public ::testing::WithParamInterface<DamagedNumber> {};

TEST_P(HeldRangesTest, TheSaveLoadsWithTheNumberHeldAndPlaysOnInRange) {
  const DamagedNumber& param = GetParam();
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
        DamagedNumber{"DebtRateAtAFloatsEnd", [](SavedObjects& o) { AddedLoan(o).a_instalmentInterestRate = 3e38f; },
                      {"PFM m_debtInvM m_debts 910001, key a_instalmentInterestRate: 3e+38 is not -10..10, set to 10"},
                      nullptr},
        DamagedNumber{"DebtMonthsAtTheTypesEnd",
                      [](SavedObjects& o) { AddedLoan(o).a_instrumentMonthsToMaturity = -2147483647 - 1; },
                      {"key a_instrumentMonthsToMaturity: -2147483648 is not 0.."}, nullptr},
        // Levels no economy of the game reaches in the save's months: the
        // game goes on from the level its price history booked last.
        DamagedNumber{"PriceLevelOfALongInflation",
                      [](SavedObjects& o) {
                        for (auto& [industry, level] : o.a_economyM->m_industryPriceLevels) level = 9.2e18f;
                      },
                      {"EconomyM, key m_industryPriceLevels: the general level (industry 1531) 9.2e+18 is not 1e-06..",
                       ": 9.2e+18 is not 1e-06..", "set to the price history's level of month "},
                      [](const InfoGen& game) {
                        EXPECT_FLOAT_EQ(game.a_economyM->GetBasePriceLevel(), LastBookedGeneralLevel(game));
                        EXPECT_LT(game.a_economyM->GetPriceScale(), 2.0f);
                      },
                      true},
        DamagedNumber{"PriceLevelAtAFloatsEnd",
                      [](SavedObjects& o) { o.a_economyM->m_industryPriceLevels.rbegin()->second = 3e38f; },
                      {"EconomyM, key m_industryPriceLevels: industry ", ": 3e+38 is not 1e-06..",
                       "set to the price history's level of month "},
                      [](const InfoGen& game) { EXPECT_LT(game.a_economyM->GetPriceScale(), 2.0f); }, true},
        // The end of the range of levels, five centuries of inflation, in a
        // save of a year.
        DamagedNumber{"PriceLevelAtTheEndOfItsRange",
                      [](SavedObjects& o) {
                        for (auto& [industry, level] : o.a_economyM->m_industryPriceLevels) level = kMostPriceLevel;
                      },
                      {"the general level (industry 1531) 1e+09 is not 1e-06..",
                       ": 1e+09 is not 1e-06..", "(what inflation makes by month ",
                       "set to the price history's level of month "},
                      [](const InfoGen& game) {
                        EXPECT_FLOAT_EQ(game.a_economyM->GetBasePriceLevel(), LastBookedGeneralLevel(game));
                      },
                      true},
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
                      {}, nullptr},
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
        DamagedNumber{"AgreedPayAtTheTypesEnd", [](SavedObjects& o) { MembersJob(o).a_jobAgreedPayCents = kLongMost; },
                      {"key a_jobAgreedPayCents: 9223372036854775807 is not 0..",
                       "key a_jobAgreedPayCents: 4611686018427387904 is not 0.."},
                      [](const InfoGen& game) {
                        // The dearest job of the data pays 52 mk an hour.
                        EXPECT_EQ(MembersJob(game).a_jobAgreedPayCents, Most(game).hourPay);
                        EXPECT_LT(Most(game).hourPay, 5 * 5200 * game.a_economyM->GetPriceScale());
                      },
                      true},
        DamagedNumber{"Unchanged", [](SavedObjects&) {}, {}, nullptr, true},
        DamagedNumber{"CashAtTheEndOfItsRange", [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = kMostMoneyCents; }, {},
                      nullptr},
        // An hour's pay the type holds, which the first hour of work once
        // doubled past the end of 64 bits.
        DamagedNumber{"AgreedPayAtTheEndOfTheMoneyRange",
                      [](SavedObjects& o) { MembersJob(o).a_jobAgreedPayCents = kMostMoneyCents; },
                      {"JobM m_personJobs ", " no. 1, key a_jobAgreedPayCents: 4611686018427387904 is not 0.."},
                      [](const InfoGen& game) {
                        EXPECT_EQ(MembersJob(game).a_jobAgreedPayCents, Most(game).hourPay);
                      }},
        DamagedNumber{"AgreedPayOfAnIntsEnd", [](SavedObjects& o) { MembersJob(o).a_jobAgreedPayCents = kIntMost; },
                      {"key a_jobAgreedPayCents: 2147483647 is not 0.."},
                      [](const InfoGen& game) {
                        EXPECT_EQ(MembersJob(game).a_jobAgreedPayCents, Most(game).hourPay);
                      }},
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
                      {}, nullptr},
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
        DamagedNumber{"ClockTicksAtTheEndOfTheirRange", [](SavedObjects& o) { o.a_counter->uniCount = kMostTickIndex; },
                      {}, nullptr},
        DamagedNumber{"DrawsAtTheEndOfTheirRange",
                      [](SavedObjects& o) {
                        for (int stream = 0; stream < RandGen::kStreamCount; ++stream) {
                          o.a_randGen->GetStream(stream).calls = std::int64_t{1} << 62;
                        }
                      },
                      {}, nullptr},
        // The last id a counter gives: the game goes on giving new ones.
        DamagedNumber{"LastIdAtTheEndOfIds", [](SavedObjects& o) { o.a_pfm->m_nextValidFinID = kMostNextID - 100000; },
                      {}, nullptr}),
    [](const ::testing::TestParamInfo<DamagedNumber>& info) { return std::string(info.param.name); });

// A wage of the household's firm beyond a month's pay, which the type holds
// and the month's turn once booked as a debt the household could not pay:
// the wage the job offers the member for its hours, paid as the unchanged
// save's wages are.
TEST_F(DamagedSaveTest, AFirmsStaffWageBeyondAMonthsPayIsPaidAsTheJobOffersIt) {
  ASSERT_TRUE(StartGame());
  const int firm = firm_test::FoundSmokeryIn(Bundle(), 2).a_firmID;
  Bundle().a_counter->hours = Counter::kLastHourOfMonth - 2;
  ASSERT_TRUE(SaveGameFolder(Session().Bundle(), "FirmUnchanged").ok);
  ASSERT_TRUE(LoadGame("FirmUnchanged"));
  PlayAcrossTheMonthTurn();
  const HouseholdMoney unchanged = MoneyOf(*Bundle().a_pfm, Bundle().a_counter->GetTotalMonth() - 1);
  DropGame();

  WriteChangedSave("saves/FirmUnchanged/", "FirmWage",
                   [firm](SavedObjects& o) { o.a_relationM->m_staff.at(firm).front().a_staffWage = kIntMost; });
  ASSERT_TRUE(LoadGame("FirmWage"));
  const std::vector<std::string> errors = SaveErrors("FirmWage");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("RelationM m_staffByFirm " + std::to_string(firm) +
                           " no. 1, key a_staffWage: 2147483647 is not 0.."),
            std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find("set to the job's offered wage for the contracted hours, "), std::string::npos) << errors[0];
  const StaffStack& member = Bundle().a_relationM->m_staff.at(firm).front();
  EXPECT_EQ(member.a_staffWage,
            Bundle().a_jobM->GetOfferedWage(firm_test::kSmoker, member.m_staffExperience, member.a_charID) *
                member.a_staffBaseHours);
  PlayAcrossTheMonthTurn();
  const HouseholdMoney played = MoneyOf(*Bundle().a_pfm, Bundle().a_counter->GetTotalMonth() - 1);
  EXPECT_EQ(played.debts, unchanged.debts);
  EXPECT_LE(std::llabs(played.cash - unchanged.cash), Most(Bundle()).monthPay);
}

}  // namespace
