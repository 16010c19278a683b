// A loaded game's money held to what its own books, prices, dates and rules
// make (HoldMoneyToSavedPrices, save/SaveGame.h): each amount beyond gets its
// "ERROR: " line naming the save's file, the record and the key, and is set
// to what the rules make of the record where they make anything of it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "business/JobM.h"
#include "business/JobTypes.h"
#include "business/StaffStack.h"
#include "business/Stockpile.h"
#include "core/ArchiveRange.h"
#include "core/CentsMath.h"
#include "core/CheckedMath.h"
#include "core/GameTime.h"
#include "core/SavedRecordLog.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "finance/HouseStack.h"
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
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/GOM.h"

namespace {

// ---- Money held to the save's own prices ----

// How many times today's the prices of any industry stood at most in the
// price history's months from the given one on (1 when never higher).
double HigherPricesSince(const EconomyM& economy, int firstMonth) {
  double higher = 1.0;
  const auto& months = economy.GetPriceHistory().GetMonthPeriods();
  for (auto month = months.lower_bound(firstMonth); month != months.end(); ++month) {
    for (const auto& [industry, booked] : month->second.m_incomes) {
      const float level = economy.GetIndustryPriceLevel(industry);
      const double scale = industry == kBaseIndustry ? 100.0 : 10000.0;
      const double now = industry == kBaseIndustry ? economy.GetBasePriceLevel() : level;
      if (now > 0.0 && booked > 0) higher = std::max(higher, (static_cast<double>(booked) + 1.0) / scale / now);
    }
  }
  return std::min(higher, 1e6);
}

// The "instrument" of a loan's record.
constexpr float kLoanInstrument = 1.0f;

// A sum the rules work out in single precision may come out this much
// above the same sum in double precision.
constexpr double kSinglePrecisionSlack = 1.0 + 1e-5;

// A loaded amount held to the most of its kind at the save's prices, with
// its line; one beyond it is set to what stands in for it (held too) when
// the rules make something of the record, else to the nearest end.
struct StandIn {
  long long cents = 0;
  std::string what;  // what the rules make it of; empty: nothing stands in
};

void HoldMoney(SavedRecordLog& log, const std::string& record, const char* key, long long& cents, long long most,
               const StandIn& standIn = {}, const char* bound = "at the save's prices") {
  const SavedRange<long long> range = MoneyBounds::UpTo(most);
  if (range.Holds(cents)) return;
  const bool stands = !standIn.what.empty() && cents > most;
  const long long held = range.Held(stands ? standIn.cents : cents);
  log.Error(record, key,
            RangeValueText(cents) + " is not " + range.Text() + " " + bound + ", set to " +
                (stands ? standIn.what + ", " : "") + RangeValueText(held));
  cents = held;
}

long long TimesHours(long long hourCents, int hours) {
  return MoneyTimes(std::max(0LL, hourCents), static_cast<long long>(std::max(0, hours)));
}

// Who holds a job: nobody (an open job, whose pay is agreed when it is
// taken, or a firm's own job, whose staff are paid their wage), or the
// member of that id.
constexpr int kNobodyHolds = 0;

// A pay beyond the most stands at what the rules pay for the job: its
// record's base pay at the save's prices, and, agreed with the member who
// holds it, the wage the job offers that member, as when it was taken (so
// the member's standing at work goes on as before; at the most the sheets
// pay, a member paid far beyond what the job offers falls short of what it
// then expects and is fired at the month's turn).
void HoldJobPay(const SimContext& game, JobStack& job, int holder, const std::string& record, const MoneyBounds& most,
                SavedRecordLog& log) {
  if (job.a_jobBasePayCents > most.hourPay) {
    const bool firms = job.a_jobType == kJobTypeFirm;
    const StandIn base{firms || !game.a_jobM ? 0 : game.a_jobM->GetJobBasePay(job.a_jobInfoID),
                       firms ? "a firm's own job's, which is none" : "the job record's base pay at the save's prices"};
    HoldMoney(log, record, "a_jobBasePayCents", job.a_jobBasePayCents, most.hourPay, base);
  }
  HoldMoney(log, record, "a_jobBasePayCents", job.a_jobBasePayCents, most.hourPay);
  if (job.a_jobAgreedPayCents > most.hourPay) {
    StandIn agreed{0, "a job nobody holds, whose pay is agreed when it is taken"};
    const auto* person =
        holder != kNobodyHolds && game.a_gom ? dynamic_cast<Person*>(game.a_gom->GetObject(holder).get()) : nullptr;
    if (person && game.a_jobM) {
      agreed = {game.a_jobM->GetOfferedWage(job.a_jobInfoID, person->m_experience.m_experienceBook, job.a_jobID),
                "the wage the job offers the member who holds it"};
    }
    HoldMoney(log, record, "a_jobAgreedPayCents", job.a_jobAgreedPayCents, most.hourPay, agreed);
  }
  HoldMoney(log, record, "a_jobAgreedPayCents", job.a_jobAgreedPayCents, most.hourPay);
}

// A member's wage beyond the most: the wage the member's job offers such a
// worker for the contracted hours, as at hiring.
StandIn StaffWageStandIn(const SimContext& game, StaffStack& member) {
  if (!game.a_jobM || member.a_staffJobObjInfoID <= 0) return {};
  const long long hour =
      game.a_jobM->GetOfferedWage(member.a_staffJobObjInfoID, member.m_staffExperience, member.a_charID);
  return {TimesHours(hour, member.a_staffBaseHours), "the job's offered wage for the contracted hours"};
}

// A member's wage is drawn at hiring around the job's offered wage for the
// contracted hours, a twelfth of it as its deviation; a raise is asked only
// by a member paid below four fifths of what the job expects, and lifts the
// wage by a quarter, give or take. The draw's far end, eight deviations out,
// stays beyond both.
constexpr double kMostStaffWageDraw = 1.0 + 8.0 / 12.0;

// The most a member can be paid for the contracted hours: what the job
// offers the member under the most generous wage policy, drawn at its
// most, at the save's prices (and as much more as prices stood higher since
// the member was hired). A member's experience only grows, and the offer
// with it.
long long MostStaffWage(const SimContext& game, StaffStack& member, const MoneyBounds& most) {
  if (!game.a_jobM || !game.a_economyM || member.a_staffJobObjInfoID <= 0) return most.monthPay;
  const double hour = static_cast<double>(game.a_jobM->GetMostOfferedWage(member.a_staffJobObjInfoID,
                                                                         member.m_staffExperience, member.a_charID)) *
                      HigherPricesSince(*game.a_economyM, member.a_staffStartMonth);
  const double wage = hour * static_cast<double>(std::clamp(member.a_staffBaseHours, 0, kHoursPerMonth)) *
                      kMostStaffWageDraw * kSinglePrecisionSlack;
  return std::min(most.monthPay, MoneyFromDouble(wage));
}

void HoldStaffPay(const SimContext& game, StaffStack& member, const std::string& record, const MoneyBounds& most,
                  SavedRecordLog& log) {
  // The stand-in is worked out only for a wage beyond the most.
  const long long mostWage = MostStaffWage(game, member, most);
  const bool beyond = member.a_staffWage > mostWage;
  HoldMoney(log, record, "a_staffWage", member.a_staffWage, mostWage,
            beyond ? StaffWageStandIn(game, member) : StandIn{}, "for the job's contracted hours at the save's prices");
  // A request beyond stands at the wage paid: no raise asked.
  HoldMoney(log, record, "a_staffWageRequest", member.a_staffWageRequest, mostWage,
            {member.a_staffWage, "the wage it is paid"}, "for the job's contracted hours at the save's prices");
}

// A rent beyond the most: the property's rent at the save's prices.
StandIn RentStandIn(const SimContext& game, const HouseStack& house) {
  if (!game.a_restateM) return {};
  return {game.a_restateM->GetPrice(house, false, "rentK"), "the property's rent at the save's prices"};
}

// The most a property's rent can have been agreed at: its rent under the
// most a policy makes of rents, at the far end of the draw, and as much more
// as prices stood higher since the household took it (tenants pay less:
// they refuse a rent far above the fair one).
long long MostRent(const SimContext& game, const HouseStack& house, const MoneyBounds& most) {
  if (!game.a_restateM || !game.a_economyM || !game.a_xmlSheets) return most.monthRent;
  const int month = game.a_counter ? game.a_counter->GetTotalMonth() : 0;
  const double rent = static_cast<double>(game.a_restateM->GetMostRent(house)) *
                      HigherPricesSince(*game.a_economyM, month - std::max(0, house.a_housePlayerOwnedOrRentedMonths)) *
                      kSinglePrecisionSlack;
  return std::min(most.monthRent, MoneyFromDouble(rent));
}

// A buyer's offer for a property on the market is drawn at the month's turn
// around its price: one beyond the most the draw reaches stands at the
// property's price.
void HoldPropertySaleOffer(const SimContext& game, HouseStack& house, const std::string& record,
                           const MoneyBounds& most, SavedRecordLog& log) {
  const long long mostOffer = game.a_restateM ? game.a_restateM->GetMostSaleOffer(house) : most.propertyPrice;
  const bool beyond = house.m_offerBuyPrice > mostOffer && game.a_restateM != nullptr;
  HoldMoney(log, record, "m_offerBuyPrice", house.m_offerBuyPrice, mostOffer,
            beyond
                ? StandIn{game.a_restateM->GetPrice(house, false, "buyK"), "the property's price at the save's prices"}
                : StandIn{},
            "(what a buyer can offer for the property this month)");
}

void HoldHouseMoney(const SimContext& game, HouseStack& house, const std::string& record, const MoneyBounds& most,
                    SavedRecordLog& log) {
  HoldMoney(log, record, "a_buyPriceCents", house.a_buyPriceCents, most.propertyPrice);
  HoldPropertySaleOffer(game, house, record, most, log);
  const long long mostRent = MostRent(game, house, most);
  const bool beyond = house.m_currentRentPrice > mostRent;
  HoldMoney(log, record, "m_currentRentPrice", house.m_currentRentPrice, mostRent,
            beyond ? RentStandIn(game, house) : StandIn{}, "for the property at the save's prices");
}

// A debt's principal beyond the most: what the household's books show it
// was lent on the debt's record, when they show it anything.
StandIn PrincipalStandIn(const SimContext& game, const Instrument& debt) {
  if (!game.a_pfm) return {};
  const long long lent = game.a_pfm->m_statementBook.GetBalance(debt.a_instrumentObjInfoID);
  if (lent <= 0) return {};
  return {lent, "what the books show was lent on its record"};
}

double MostYearlyRate(const SimContext& game, int recordID);
long long GrownAtMost(const SimContext& game, long long cents, double yearlyRate);

// The loans the rules book as an income of their record when they lend:
// those of the loans window (a record of "instrument" 1) and a new game's
// starting loans.
bool IsLoanRecord(const SimContext& game, int recordID) {
  if (!game.a_xmlSheets) return false;
  const XMLSheets& sheets = *game.a_xmlSheets;
  if (sheets.GetActionInfo(false, ObjInfo(recordID)).GetStat("instrument") == kLoanInstrument) return true;
  const std::vector<ObjInfo> starting = sheets.GetGameplayConstantList("startConditions", "loan");
  return std::any_of(starting.begin(), starting.end(),
                     [recordID](const ObjInfo& loan) { return loan.a_objInfoID == recordID; });
}

// A debt owes at most the bank's most; a loan (and the penalty for its
// unpaid instalment, which keeps its record) at most what was lent on its
// record, grown by the interest of the game's months.
long long MostPrincipal(const SimContext& game, const Instrument& debt, const MoneyBounds& most) {
  if (!game.a_pfm || !IsLoanRecord(game, debt.a_instrumentObjInfoID)) return most.debt;
  const long long lent = std::max(0LL, game.a_pfm->m_statementBook.GetBalance(debt.a_instrumentObjInfoID));
  const double rate = std::max(MostYearlyRate(game, debt.a_instrumentObjInfoID),
                               static_cast<double>(std::fabs(debt.a_instalmentInterestRate)));
  return std::min(most.debt, GrownAtMost(game, lent, rate));
}

// The "instrument" of a mortgage's record: the only debt the bank fixes a
// rate for (an unpaid instalment's penalty debt keeps its record and rate).
constexpr float kMortgageInstrument = 2.0f;

// A fixed rate is the rate the bank fixed a mortgage at: at most what it
// fixes at the highest central-bank rate of the economy's history. One
// beyond stands at what the bank fixes on the record today (a loan of
// another kind floats, as the bank lends it).
void HoldFixedRate(const SimContext& game, Instrument& debt, const std::string& record, SavedRecordLog& log) {
  const float rate = debt.a_instalmentInterestRate;
  if (rate == 0.0f || !game.a_xmlSheets || !game.a_economyM) return;
  const double most =
      DebtInvM::FixedMortgageRate(MostYearlyRate(game, debt.a_instrumentObjInfoID)) * kSinglePrecisionSlack;
  if (std::fabs(static_cast<double>(rate)) <= most) return;
  const XMLInfo info = game.a_xmlSheets->GetActionInfo(false, ObjInfo(debt.a_instrumentObjInfoID));
  const bool mortgage = info.GetStat("instrument") == kMortgageInstrument;
  const float held =
      mortgage ? static_cast<float>(DebtInvM::FixedMortgageRate(game.a_economyM->GetInterestRate(1.0f, info))) : 0.0f;
  log.Error(record, "a_instalmentInterestRate",
            RangeValueText(rate) + " is not within " + RangeValueText(static_cast<float>(most)) +
                " either way (the bank's fixed rate at the highest rate of the economy's history), set to " +
                (mortgage ? "the rate the bank fixes today, " : "the floating rate, ") + RangeValueText(held));
  debt.a_instalmentInterestRate = held;
}

void HoldDebt(const SimContext& game, Instrument& debt, const std::string& record, const MoneyBounds& most,
              SavedRecordLog& log) {
  const long long mostPrincipal = MostPrincipal(game, debt, most);
  const bool beyond = debt.a_instrumentPrinciple > mostPrincipal;
  HoldMoney(log, record, "a_instrumentPrinciple", debt.a_instrumentPrinciple, mostPrincipal,
            beyond ? PrincipalStandIn(game, debt) : StandIn{});
  HoldMoney(log, record, "a_instrumentDepositCents", debt.a_instrumentDepositCents, most.debt);
  HoldMoney(log, record, "a_instrumentMaxBorrowCents", debt.a_instrumentMaxBorrowCents, most.debt);
  HoldFixedRate(game, debt, record, log);
}

void HoldJobsMoney(const SimContext& game, const MoneyBounds& most, SavedRecordLog& log) {
  if (game.a_jobM) {
    for (auto& [id, job] : game.a_jobM->m_openJobs) {
      HoldJobPay(game, job, kNobodyHolds, "JobM m_openJobs " + std::to_string(id), most, log);
    }
    for (auto& [person, jobs] : game.a_jobM->m_personJobs) {
      std::size_t place = 0;
      for (JobStack& job : jobs) {
        HoldJobPay(game, job, person, "JobM m_personJobs " + std::to_string(person) + " no. " + std::to_string(++place),
                   most, log);
      }
    }
  }
  if (!game.a_firmM) return;
  for (auto* firms : {&game.a_firmM->m_firms, &game.a_firmM->m_removedFirms}) {
    const char* name = firms == &game.a_firmM->m_firms ? "FirmM m_firms " : "FirmM m_removedFirms ";
    for (auto& [firmID, firm] : *firms) {
      for (auto& [jobID, job] : firm.m_jobs) {
        HoldJobPay(game, job, kNobodyHolds, name + std::to_string(firmID) + " a_jobs " + std::to_string(jobID), most,
                   log);
      }
    }
  }
}

void HoldStaffMoney(const SimContext& game, const MoneyBounds& most, SavedRecordLog& log) {
  if (game.a_relationM) {
    for (auto& [firm, staff] : game.a_relationM->m_staff) {
      std::size_t place = 0;
      for (StaffStack& member : staff) {
        HoldStaffPay(game, member,
                     "RelationM m_staffByFirm " + std::to_string(firm) + " no. " + std::to_string(++place), most, log);
      }
    }
  }
  if (!game.a_firmM) return;
  for (auto& [firm, byJob] : game.a_firmM->m_applicants) {
    for (auto& [job, applicants] : byJob) {
      std::size_t place = 0;
      for (StaffStack& applicant : applicants) {
        HoldStaffPay(game, applicant,
                     "FirmM m_applicants " + std::to_string(firm) + " " + std::to_string(job) + " no. " +
                         std::to_string(++place),
                     most, log);
      }
    }
  }
}

// Wages owed to a member: at most the month's hours at the most an hour
// pays; beyond, what the member's jobs booked this month at their pay.
void HoldWagesOwed(const SimContext& game, const MoneyBounds& most, SavedRecordLog& log) {
  if (!game.a_gom) return;
  const long long mostOwed = TimesHours(most.hourPay, kHoursPerMonth);
  for (const auto& [id, object] : game.a_gom->GetObjects()) {
    auto* person = dynamic_cast<Person*>(object.get());
    if (!person || MoneyBounds::UpTo(mostOwed).Holds(person->m_accruedWages)) continue;
    StandIn worked{0, "the month's hours worked at the agreed pay"};
    if (game.a_jobM) {
      const auto jobs = game.a_jobM->m_personJobs.find(id);
      if (jobs != game.a_jobM->m_personJobs.end()) {
        for (const JobStack& job : jobs->second) {
          worked.cents = AddMoney(worked.cents, TimesHours(job.a_jobAgreedPayCents, job.a_jobHoursWorked));
        }
      }
    }
    HoldMoney(log, "Person " + std::to_string(id), "m_accruedWages", person->m_accruedWages, mostOwed, worked);
  }
}

// The yearly rate of a savings or investment record at the highest rate the
// central bank stood at in the economy's history (or stands at now).
double MostYearlyRate(const SimContext& game, int recordID) {
  if (!game.a_xmlSheets || !game.a_economyM) return 0.0;
  // Of any kind, as the bank finds it: a new game's starting loan is a money type's record.
  const XMLInfo record = game.a_xmlSheets->GetAvailableData(ObjInfo(recordID));
  double bank = game.a_economyM->m_reserveInterestRate;
  for (const auto& [month, period] : game.a_economyM->GetGrowthHistory().GetMonthPeriods()) {
    // The history keeps the rate in whole hundredths of a percent, cut down.
    bank = std::max(bank, static_cast<double>(period.GetIncome(kHistoryReserveRate) + 1) / 10000.0);
  }
  bank = std::min(bank, kMostEconomyFigure);
  return std::max(0.0, bank * record.GetStat("interestXer") + record.GetStat("interestMod"));
}

// What money put away from everything the household ever took in could grow
// to at the rate, a twelfth of it each month of the game (and the month under
// way): savings earn their interest monthly, investments yearly, which is
// less.
long long MostSaved(const SimContext& game, double yearlyRate) {
  if (!game.a_pfm) return 0;
  return GrownAtMost(game, std::max(0LL, game.a_pfm->m_statementBook.GetLifetime().totalInc), yearlyRate);
}

// An amount grown by a twelfth of the yearly rate each month of the game
// (and the month under way).
long long GrownAtMost(const SimContext& game, long long cents, double yearlyRate) {
  const int months = game.a_counter ? std::max(0, game.a_counter->GetTotalMonth()) : 0;
  const double monthly = 1.0 + std::min(yearlyRate, kMostEconomyFigure) / kMonthsPerYear;
  return MoneyFromDouble(static_cast<double>(cents) * kSinglePrecisionSlack * std::pow(monthly, months + 1));
}

// An investment's earnings beyond what its record pays on its principal for
// its term: what the record pays at the rate of today.
void HoldInvestmentEarnings(const SimContext& game, Instrument& investment, const std::string& record,
                            SavedRecordLog& log) {
  const double yearly = MostYearlyRate(game, investment.a_instrumentObjInfoID);
  const int years = std::max(0, investment.a_instrumentTotalMonths) / 12;
  const double principal = static_cast<double>(std::max(0LL, investment.a_instrumentPrinciple));
  // The rules work the value out in single precision: a little more.
  const long long most = MoneyFromDouble(principal * (std::pow(1.0 + yearly, years) - 1.0) * kSinglePrecisionSlack) + 1;
  if (investment.a_instrumentEarnings <= most && investment.a_instrumentEarnings >= 0) return;
  StandIn rules{0, "what its record pays on the principal for its term"};
  if (game.a_xmlSheets && game.a_economyM) {
    const XMLInfo info = game.a_xmlSheets->GetActionInfo(false, ObjInfo(investment.a_instrumentObjInfoID));
    const double factor = 1.0 + static_cast<double>(game.a_economyM->GetInterestRate(1.0f, info));
    rules.cents = MoneyFromDouble(principal * (std::pow(std::max(0.0, factor), years) - 1.0));
  }
  HoldMoney(log, record, "a_instrumentEarnings", investment.a_instrumentEarnings, most, rules);
}

// The household's debts, savings and investments are found by their ids,
// each the key it is kept under.
void HoldInstrumentID(int key, Instrument& instrument, const std::string& record, SavedRecordLog& log) {
  if (instrument.a_instrumentID == key) return;
  log.Error(record, "a_instrumentID",
            "instrument id " + std::to_string(instrument.a_instrumentID) + " under the key " + std::to_string(key) +
                ", set to the key");
  instrument.a_instrumentID = key;
}

void HoldSavedMoney(const SimContext& game, SavedRecordLog& log) {
  if (!game.a_pfm) return;
  DebtInvM& books = game.a_pfm->m_debtInvM;
  const std::pair<const char*, std::map<int, Instrument>*> kinds[] = {{"m_savingsAccounts", &books.m_savingsAccounts},
                                                                      {"m_investments", &books.m_investments}};
  for (const auto& [name, instruments] : kinds) {
    for (auto& [id, instrument] : *instruments) {
      const std::string record = std::string("PFM m_debtInvM ") + name + " " + std::to_string(id);
      HoldInstrumentID(id, instrument, record, log);
      const long long most = MostSaved(game, MostYearlyRate(game, instrument.a_instrumentObjInfoID));
      HoldMoney(log, record, "a_instrumentPrinciple", instrument.a_instrumentPrinciple, most);
      if (instruments == &books.m_investments) HoldInvestmentEarnings(game, instrument, record, log);
    }
  }
}

void HoldPropertyMoney(const SimContext& game, const MoneyBounds& most, SavedRecordLog& log) {
  if (!game.a_restateM) return;
  RestateM& restate = *game.a_restateM;
  const std::pair<const char*, std::map<int, HouseStack>*> maps[] = {{"m_ownedRestates", &restate.m_ownedRestates},
                                                                       {"m_rentedRestates", &restate.m_rentedRestates},
                                                                       {"m_saleOffers", &restate.m_restatesForSale},
                                                                       {"m_rentOffers", &restate.m_restatesForRent}};
  for (const auto& [name, houses] : maps) {
    for (auto& [id, house] : *houses) {
      HoldHouseMoney(game, house, std::string("RestateM ") + name + " " + std::to_string(id), most, log);
    }
  }
}

// A mortgage offer's deposit is paid from the cash when the offer is taken,
// and comes back when the month's instalments find the offer unused: an offer
// lasts the month it was taken in, so its deposit is at most what the
// household paid for property this month (and the last, for an offer the
// month's turn has not yet dropped). One beyond, or below nothing, stands at
// all it paid, which the month's turn then gives back.
void HoldMortgageDeposit(const SimContext& game, Instrument& offer, SavedRecordLog& log) {
  // An offer of no record is none: the month's turn neither drops it nor
  // gives its deposit back, so what it holds goes with it.
  if (offer.a_instrumentObjInfoID <= 0) {
    if (offer.a_instrumentDepositCents == 0 && offer.a_instrumentMaxBorrowCents == 0) return;
    log.Error("PFM m_debtInvM m_pendingMortgage", "a_instrumentObjInfoID",
              "record " + std::to_string(offer.a_instrumentObjInfoID) + " is no mortgage's, the offer (a deposit of " +
                  std::to_string(offer.a_instrumentDepositCents) + ") is dropped");
    offer = Instrument{};
    return;
  }
  if (!game.a_counter) return;
  const IncomeSt& book = game.a_pfm->m_statementBook;
  const int month = game.a_counter->GetTotalMonth();
  const auto paidIn = [&book](int key) {
    return std::max(0LL, book.GetMonthPeriod(key).GetExpense(kMoneyTypeProperty));
  };
  const long long paid = AddMoney(paidIn(month), paidIn(month - 1));
  long long& deposit = offer.a_instrumentDepositCents;
  if (MoneyBounds::UpTo(paid).Holds(deposit)) return;
  log.Error("PFM m_debtInvM m_pendingMortgage", "a_instrumentDepositCents",
            RangeValueText(deposit) + " is not " + MoneyBounds::UpTo(paid).Text() +
                " (what the household paid for property this month and the last), set to all it paid, " +
                RangeValueText(paid));
  deposit = paid;
}

void HoldDebts(const SimContext& game, const MoneyBounds& most, SavedRecordLog& log) {
  if (!game.a_pfm) return;
  DebtInvM& debts = game.a_pfm->m_debtInvM;
  for (auto& [id, debt] : debts.m_debts) {
    const std::string record = "PFM m_debtInvM m_debts " + std::to_string(id);
    HoldInstrumentID(id, debt, record, log);
    HoldDebt(game, debt, record, most, log);
  }
  // The offer's deposit has its own bound, what the household paid: a debt's
  // general one would set a deposit below nothing to nothing first.
  HoldMortgageDeposit(game, debts.m_pendingMortgage, log);
  HoldDebt(game, debts.m_pendingMortgage, "PFM m_debtInvM m_pendingMortgage", most, log);
  HoldDebt(game, debts.m_pendingEducationLoan, "PFM m_debtInvM m_pendingEducationLoan", most, log);
}

// ---- A firm's pending sales and its contracts' payouts ----

// The most a brand's reputation makes of a contract's value (the best
// reputation times 0.4, and 0.7).
constexpr double kBestReputationPayout = static_cast<double>(kMaxReputation) * 0.4 + 0.7;

// A sale's draw lies within this many times its expected sales (a normal
// draw with an eighth of them as its deviation, eight deviations out).
constexpr double kMostSalesDraw = 2.0;

// The sales a running firm has not yet settled: what the hours its jobs
// worked this month sold for. Only sales wait for the settlement; whatever
// else a save holds there the rules never put there. A sum beyond the most
// the hours sell for (the hours worked, with the overtime the month allows
// them beyond their hours and the hour a worker may be at, every product
// sold), or below nothing, stands at what the hours worked sell for.
void HoldPendingSales(const SimContext& game, FirmStack& firm, const std::string& record, SavedRecordLog& log) {
  for (auto it = firm.m_pendingIncome.begin(); it != firm.m_pendingIncome.end();) {
    if (it->first == kMoneyTypeBusinessSales || it->second == 0) {
      ++it;
      continue;
    }
    log.Error(record, "m_pendingIncome",
              "money type " + std::to_string(it->first) + " amount " + std::to_string(it->second) +
                  " is not a firm's sales, the only income that waits for the settlement, dropped");
    it = firm.m_pendingIncome.erase(it);
  }
  const auto sales = firm.m_pendingIncome.find(kMoneyTypeBusinessSales);
  if (sales == firm.m_pendingIncome.end() || sales->second == 0) return;
  long long most = 0;
  long long worked = 0;
  for (const auto& [id, job] : firm.m_jobs) {
    const int hours = std::max(0, job.a_jobHoursWorked) + std::max(0, job.a_jobHoursOvertime) + 2;
    most = AddMoney(most, game.a_firmM->GetMostJobRevenue(firm, job, hours));
    worked = AddMoney(worked, game.a_firmM->GetMostJobRevenue(firm, job, std::max(0, job.a_jobHoursWorked)));
  }
  most = MoneyFromDouble(static_cast<double>(most) * kMostSalesDraw);
  // A sale never takes money back: sales below nothing are as far from what
  // the hours sell for as sales beyond it.
  if (sales->second > 0 && sales->second <= most) return;
  log.Error(record, "m_pendingIncome",
            "money type " + std::to_string(kMoneyTypeBusinessSales) + " amount " + std::to_string(sales->second) +
                " is not 0.." + std::to_string(most) +
                " (what the hours its jobs worked this month sell for at most), set to what the hours worked sell "
                "for, " +
                std::to_string(std::min(worked, most)));
  sales->second = std::min(worked, most);
}

// A firm's pending expenses wait for the settlement of each upkeep (or of
// the month's turn), as its pending sales do: its branding, booked at each
// upkeep for the hours to come at each activity's cost, and the hours it
// buys outside, one hour of each outsourced job each hour. Nothing else
// waits there.
struct PendingCosts {
  long long least = 0;    // an activity of the data that pays rather than costs books below nothing
  long long most = 0;
  long long standIn = 0;  // what the firm's branding and bought hours book as it stands
};

// Each type's figures: every activity its business offers (and any it runs)
// at the largest scale of its jobs, and every job of the firm bought outside
// each hour of an upkeep, at the prices of this month and the last. Every
// job, not only those bought outside now: a job switched back since the last
// upkeep leaves its bought hours waiting with no trace in the save. Beyond,
// the hours stand at what the jobs still bought outside cost for the hours
// each worked since the last settlement.
std::map<int, PendingCosts> FirmPendingCosts(const SimContext& game, const FirmStack& firm) {
  const XMLSheets& sheets = *game.a_xmlSheets;
  const FirmM& firms = *game.a_firmM;
  const int month = game.a_counter ? game.a_counter->GetTotalMonth() : 0;
  const double higher = HigherPricesSince(*game.a_economyM, month - 1) * kSinglePrecisionSlack;
  const XMLInfo business = sheets.GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID));
  double scale = std::fabs(firms.GetBusinessJobScale(business, firm.m_defaultJob));
  for (const auto& [id, job] : firm.m_jobs) {
    scale = std::max(scale, static_cast<double>(std::fabs(firms.GetBusinessJobScale(business, job.a_jobInfoID))));
  }
  std::vector<int> adverts;
  for (const ObjInfo& advert : sheets.GetCachedObjInfoList(firm.a_businessObjInfoID, "brand", "advert")) {
    adverts.push_back(advert.a_objInfoID);
  }
  for (const ObjInfo& running : firm.m_activities) adverts.push_back(running.a_objInfoID);
  std::sort(adverts.begin(), adverts.end());
  adverts.erase(std::unique(adverts.begin(), adverts.end()), adverts.end());
  std::map<int, PendingCosts> costs;
  for (int advert : adverts) {
    const XMLInfo tag = sheets.GetTagInfo(false, ObjInfo(advert));
    // A price is a money flow: a cost is below nothing and books an expense above it.
    const double price = static_cast<double>(game.a_economyM->GetInflatedValue(tag, "branding", "money"));
    const long long booked =
        AddMoney(MoneyFromDouble(std::fabs(price) * scale * FirmM::kUpkeepHours * higher), FirmM::kUpkeepHours);
    PendingCosts& type = costs[static_cast<int>(tag.GetFloat("branding", "finType"))];
    if (price <= 0.0) {
      type.most = AddMoney(type.most, booked);
    } else {
      type.least = SubMoney(type.least, booked);
    }
  }
  // What the running activities book at an upkeep, as the upkeep books it.
  for (const ObjInfo& running : firm.m_activities) {
    if (firm.m_defaultJob <= 0) break;
    const XMLInfo tag = sheets.GetTagInfo(false, ObjInfo(running.a_objInfoID));
    const long long cost = firms.GetBrandingCost(firm.a_firmID, running.a_objInfoID);
    PendingCosts& type = costs[static_cast<int>(tag.GetFloat("branding", "finType"))];
    type.standIn = AddMoney(type.standIn, MoneyFromDouble(-static_cast<double>(cost) * FirmM::kUpkeepHours));
  }
  PendingCosts& bought = costs[kMoneyTypeOutsourced];
  // The hours since the last settlement (an upkeep's or the month's turn's).
  const long long sinceSettled =
      game.a_counter
          ? std::min<long long>(game.a_counter->uniCount % FirmM::kUpkeepHours, std::max(0, game.a_counter->hours))
          : 0;
  for (const auto& [id, job] : firm.m_jobs) {
    const long long hour = std::max(0LL, game.a_economyM->GetOutsourceCost(job.a_jobInfoID));
    bought.most =
        AddMoney(bought.most, MoneyFromDouble(static_cast<double>(hour) * FirmM::kUpkeepHours * higher) + 1);
    // A bought hour is an hour the job worked, and the month's turn that
    // sets its hours worked back settles: it bought at most the hours it
    // worked this month, one an hour.
    if (job.a_jobOutsourced <= 0) continue;
    const long long worked = std::min<long long>(sinceSettled, std::max(0, job.a_jobHoursWorked));
    bought.standIn = AddMoney(bought.standIn, MoneyTimes(hour, worked));
  }
  return costs;
}

void HoldPendingExpenses(const SimContext& game, FirmStack& firm, const std::string& record, SavedRecordLog& log) {
  if (firm.m_pendingExpense.empty()) return;
  const std::map<int, PendingCosts> costs = FirmPendingCosts(game, firm);
  for (auto it = firm.m_pendingExpense.begin(); it != firm.m_pendingExpense.end();) {
    const auto type = costs.find(it->first);
    if (type == costs.end()) {
      if (it->second != 0) {
        log.Error(record, "m_pendingExpenses",
                  "money type " + std::to_string(it->first) + " amount " + std::to_string(it->second) +
                      " is not a firm's branding or bought hours, the only expenses that wait for the settlement, "
                      "dropped");
      }
      it = firm.m_pendingExpense.erase(it);
      continue;
    }
    const PendingCosts& held = type->second;
    if (it->second < held.least || it->second > held.most) {
      const long long standIn = std::clamp(held.standIn, held.least, held.most);
      log.Error(record, "m_pendingExpenses",
                "money type " + std::to_string(it->first) + " amount " + std::to_string(it->second) + " is not " +
                    std::to_string(held.least) + ".." + std::to_string(held.most) +
                    " (what the firm's branding and bought hours book between two settlements at most), set to what "
                    "they book as the firm stands, " +
                    std::to_string(standIn));
      it->second = standIn;
    }
    ++it;
  }
}

// The most a contract could have been agreed at: what it pays at today's
// prices with the best of brands, and as much more as prices stood higher
// at any month since it was offered.
long long MostContractValue(const SimContext& game, int firmID, const ContractStack& contract) {
  const long long today = game.a_firmM->GetContractPayout(firmID, contract);
  return MoneyFromDouble(static_cast<double>(today) * kBestReputationPayout *
                         HigherPricesSince(*game.a_economyM, contract.a_contractStartMonth) * kSinglePrecisionSlack);
}

// A contract's payouts are its agreed value split as the offer split it:
// half at its end and the other half in its milestones, the whole at the
// end of a contract too short for a milestone; what remains is what has not
// yet been paid of the whole. Each is held to what the contract's other
// figures make of it, and the end's payout to the most it could have been
// agreed at (standing at what it would be agreed at today).
constexpr const char* kMostAgreed = "(the most it could have been agreed at)";
constexpr const char* kSplitOfTheWhole = "(as its agreed whole splits)";

void HoldContractPayouts(const SimContext& game, const FirmStack& firm, ContractStack& contract, int monthIndex,
                         const std::string& record, SavedRecordLog& log) {
  const int firmID = firm.a_firmID;
  const int milestones = std::max(0, (contract.a_contractLengthMonths - kMilestoneMonths) / kMilestoneMonths);
  const int paid = std::clamp((monthIndex - contract.a_contractStartMonth) / kMilestoneMonths, 0,
                              std::max(0, (contract.a_contractLengthMonths - 1) / kMilestoneMonths));
  const long long most = MostContractValue(game, firmID, contract);
  const long long endMost = milestones > 0 ? most / 2 + 1 : most;
  if (contract.a_contractFinalPayout > endMost) {
    const double reputation = static_cast<double>(firm.m_brandReputation * 0.4f + 0.7f);
    const long long today =
        MoneyFromDouble(static_cast<double>(game.a_firmM->GetContractPayout(firmID, contract)) * reputation);
    HoldMoney(log, record, "a_contractFinalPayout", contract.a_contractFinalPayout, endMost,
              {milestones > 0 ? MoneyFromDouble(static_cast<double>(today) * 0.5) : today,
               "what it would be agreed at today"},
              kMostAgreed);
  }
  HoldMoney(log, record, "a_contractFinalPayout", contract.a_contractFinalPayout, endMost, {}, kMostAgreed);
  const long long half = contract.a_contractFinalPayout;
  const long long milestoneMost = milestones > 0 ? half / milestones : 0;
  HoldMoney(log, record, "a_contractMilestonePayout", contract.a_contractMilestonePayout, milestoneMost,
            {milestoneMost, milestones > 0 ? "its share of the half its end's payout makes" : "none, as it has no milestone"},
            kSplitOfTheWhole);
  const long long whole = milestones > 0 ? AddMoney(half, half + 1) : half;
  const long long remainingMost = std::max(0LL, SubMoney(whole, MoneyTimes(contract.a_contractMilestonePayout, paid)));
  HoldMoney(log, record, "a_contractRemainingPayout", contract.a_contractRemainingPayout, remainingMost,
            {std::max(0LL, SubMoney(milestones > 0 ? half * 2 : half, MoneyTimes(contract.a_contractMilestonePayout, paid))),
             "the whole less the milestones paid"},
            kSplitOfTheWhole);
}

// A buyer's offer for a firm on the market is drawn at the month's turn
// around what the firm is worth: one beyond the most the draw reaches stands
// at the firm's value as it stands. Its books are held first.
void HoldFirmSaleOffers(const SimContext& game, SavedRecordLog& log) {
  if (!game.a_firmM || !game.a_economyM) return;
  for (auto& [id, firm] : game.a_firmM->m_firms) {
    if (firm.a_firmOfferBuyPrice == 0) continue;
    // The firm reads the loaded game's prices, stock and premises through its
    // managers, which it is given only once the game is set up.
    FirmStack priced = firm;
    priced.m_infoGen = game;
    const long long most = priced.GetMostSaleOffer();
    const bool beyond = firm.a_firmOfferBuyPrice > most;
    HoldMoney(
        log, "FirmM firm " + std::to_string(id), "a_firmOfferBuyPrice", firm.a_firmOfferBuyPrice, most,
        beyond ? StandIn{priced.GetFirmValue(true), "the firm's value, which a buyer offers on the whole"} : StandIn{},
        "(what a buyer can offer for the firm this month)");
  }
}

void HoldFirmsPendingMoney(const SimContext& game, SavedRecordLog& log) {
  if (!game.a_firmM || !game.a_economyM || !game.a_xmlSheets) return;
  const int monthIndex = game.a_counter ? game.a_counter->GetTotalMonth() : 0;
  // A firm no longer running settles nothing and pays out no contract.
  for (auto& [id, firm] : game.a_firmM->m_firms) {
    const std::string record = "FirmM firm " + std::to_string(id);
    HoldPendingSales(game, firm, record, log);
    HoldPendingExpenses(game, firm, record, log);
    for (auto* contracts : {&firm.m_activeContracts, &firm.m_offeredContracts}) {
      const char* kind = contracts == &firm.m_activeContracts ? " active contract " : " offered contract ";
      for (auto& [contractID, contract] : *contracts) {
        HoldContractPayouts(game, firm, contract, monthIndex, record + kind + std::to_string(contractID), log);
      }
    }
  }
}

// ---- The tax books against the household's income book ----

// Tax time is the end of this month; a financial year ends with it.
constexpr int kTaxMonth = 6;
// The months the income book keeps (it drops older ones at each new month).
constexpr int kStatementMonthsKept = 120;

// The money types booked in the taxable book alone, outside the cash: a
// sale's gain or loss (its proceeds are in the income book under the same
// type), savings interest and deductible interest.
bool IsTaxableOnly(int type) {
  return type == kMoneyTypeInterest || type == kMoneyTypeBusinessSale || type == kMoneyTypeProperty ||
         type == kMoneyTypeShareTrade;
}

// The most interest the household's savings can earn in a month: each
// account at the most it could hold, at the highest rate of its record.
long long MostMonthsSavingsInterest(const SimContext& game) {
  long long most = 0;
  for (const auto& [id, account] : game.a_pfm->m_debtInvM.m_savingsAccounts) {
    const double rate = MostYearlyRate(game, account.a_instrumentObjInfoID);
    most = AddMoney(most, MoneyFromDouble(static_cast<double>(MostSaved(game, rate)) * rate / kMonthsPerYear) + 1);
  }
  return most;
}

// Every taxable amount passes through the household's income book (the
// statement book) in the same month under the same type, but for what the
// taxable book alone sees: a sale's gain is at most its proceeds, savings
// interest at most what the savings earn. An income (or a withholding) of a
// month beyond what the income book shows stands at what it shows; months
// the income book no longer keeps cannot tell.
void HoldTaxableBook(const SimContext& game, SavedRecordLog& log) {
  PFM& pfm = *game.a_pfm;
  const int monthIndex = game.a_counter ? game.a_counter->GetTotalMonth() : 0;
  const long long interest = MostMonthsSavingsInterest(game);
  const std::map<int, IncomePeriod> months = pfm.m_taxableBook.GetMonthPeriods();
  for (const auto& [month, period] : months) {
    if (month <= monthIndex - kStatementMonthsKept) continue;
    const IncomePeriod income = pfm.m_statementBook.GetMonthPeriod(month);
    const auto hold = [&](int type, long long amount, bool isIncome) {
      const long long shown = isIncome ? income.GetIncome(type) : income.GetExpense(type);
      long long most = shown;
      if (isIncome && type == kMoneyTypeInterest) most = AddMoney(most, interest);
      if (amount >= 0 && amount <= most) return;
      // The book takes each amount in on the side its sign makes, so no entry
      // is below nothing: one below (a withholding that would come back as
      // tax owed) stands at what the income book shows, as one beyond does.
      const long long held = std::clamp(shown, 0LL, std::max(0LL, most));
      pfm.m_taxableBook.SetMonthAmount(month, type, isIncome, held);
      log.Error("PFM m_taxableBook month " + std::to_string(month), isIncome ? "m_income" : "m_expenses",
                "type " + std::to_string(type) + " amount " + std::to_string(amount) + " is not 0.." +
                    std::to_string(most) + " (what the income book shows " + (isIncome ? "came in" : "went out") +
                    " that month), set to what it shows, " + std::to_string(held));
    };
    for (const auto& [type, amount] : period.m_incomes) hold(type, amount, true);
    // A loss the taxable book alone sees lowers the tax and pays nothing out;
    // below nothing it would be a gain.
    for (const auto& [type, amount] : period.m_expenses) {
      if (!IsTaxableOnly(type)) {
        hold(type, amount, false);
      } else if (amount < 0) {
        pfm.m_taxableBook.SetMonthAmount(month, type, false, 0);
        log.Error("PFM m_taxableBook month " + std::to_string(month), "m_expenses",
                  "type " + std::to_string(type) + " amount " + std::to_string(amount) +
                      " is below nothing (a loss the book takes in above it), set to 0");
      }
    }
  }
}

// Every withholding is taxable: the taxable book withheld in a month what
// the household's income book shows withheld then. A month of the taxable
// book's years (from its first month kept) withholding less, or none,
// stands at what the income book shows, so a damaged type or month of the
// taxable book does not turn the year's withholding into tax owed.
void HoldTaxableWithholding(const SimContext& game, SavedRecordLog& log) {
  PFM& pfm = *game.a_pfm;
  const std::map<int, IncomePeriod>& kept = pfm.m_taxableBook.GetMonthPeriods();
  if (kept.empty()) return;
  const int first = kept.begin()->first;
  const int monthIndex = game.a_counter ? game.a_counter->GetTotalMonth() : 0;
  for (const auto& [month, period] : pfm.m_statementBook.GetMonthPeriods()) {
    if (month < first || month > monthIndex) continue;
    const long long withheld = period.GetExpense(kMoneyTypeTaxWithheld);
    const long long booked = pfm.m_taxableBook.GetMonthPeriod(month).GetExpense(kMoneyTypeTaxWithheld);
    if (withheld <= 0 || booked >= withheld) continue;
    pfm.m_taxableBook.AddExpense(kMoneyTypeTaxWithheld, month, static_cast<double>(SubMoney(withheld, booked)));
    log.Error("PFM m_taxableBook month " + std::to_string(month), "m_expenses",
              "type " + std::to_string(kMoneyTypeTaxWithheld) + " amount " + std::to_string(booked) +
                  " is below what the income book shows withheld that month (every withholding is taxable), set to "
                  "it, " +
                  std::to_string(withheld));
  }
}

// The tax book holds each financial year the household settled at tax
// time, as the taxable book's months of that year add up; a year not yet
// settled has nothing in it (tax time books the whole year into it).
void HoldTaxBook(const SimContext& game, SavedRecordLog& log) {
  PFM& pfm = *game.a_pfm;
  if (!game.a_counter) return;
  const Counter& clock = *game.a_counter;
  const int unsettled = clock.months > kTaxMonth ? clock.year + 1 : clock.year;
  const std::map<int, IncomePeriod> years = pfm.m_taxBook.GetMonthPeriods();
  for (const auto& [year, period] : years) {
    const std::string record = "PFM m_taxBook year " + std::to_string(year);
    // The game's first financial year is year 0.
    const std::string unheld = year < 0 ? "is before the game's first"
                               : year >= unsettled
                                   ? "is not settled yet (the year " + std::to_string(unsettled) +
                                         " under way settles at tax time)"
                                   : "";
    if (!unheld.empty()) {
      log.Error(record, "m_months",
                "financial year " + std::to_string(year) + " " + unheld + ", its figures are dropped");
      pfm.m_taxBook.DropMonthPeriod(year);
      continue;
    }
    std::map<int, long long> incomes;
    std::map<int, long long> expenses;
    for (int month = (year - 1) * kMonthsPerYear + kTaxMonth + 1; month <= year * kMonthsPerYear + kTaxMonth; ++month) {
      const IncomePeriod booked = pfm.m_taxableBook.GetMonthPeriod(month);
      for (const auto& [type, amount] : booked.m_incomes) incomes[type] = AddMoney(incomes[type], amount);
      for (const auto& [type, amount] : booked.m_expenses) expenses[type] = AddMoney(expenses[type], amount);
    }
    // Years whose months the taxable book no longer keeps cannot tell.
    if (pfm.m_taxableBook.GetMonthPeriods().empty() ||
        pfm.m_taxableBook.GetMonthPeriods().begin()->first > (year - 1) * kMonthsPerYear + kTaxMonth + 1) {
      continue;
    }
    const auto hold = [&](int type, long long amount, bool isIncome) {
      const long long most = isIncome ? incomes[type] : expenses[type];
      if (amount >= 0 && amount <= most) return;
      pfm.m_taxBook.SetMonthAmount(year, type, isIncome, most);
      log.Error(record, isIncome ? "m_income" : "m_expenses",
                "type " + std::to_string(type) + " amount " + std::to_string(amount) + " is not 0.." +
                    std::to_string(most) + " (what the taxable book's months of the year add up to), set to it");
    };
    for (const auto& [type, amount] : period.m_incomes) hold(type, amount, true);
    for (const auto& [type, amount] : period.m_expenses) hold(type, amount, false);
  }
}

// ---- The firms' books against the household's income book ----

// Every amount of a firm's book is booked in the household's income book in
// the same month, as a business income or expense, each above nothing: an
// entry of a running firm's month (its value sums its book) is 0..what the
// household booked of its firms that month. One beyond stands at what that
// leaves after the firms' other entries of the month; months the income
// book no longer keeps cannot tell. A closed firm's book is only read.
struct FirmBook {
  IncomeSt* book;
  std::string record;
};

long long OtherFirmEntries(const std::vector<FirmBook>& books, const IncomeSt* own, int month, int type, bool isIncome,
                           long long most) {
  long long others = 0;
  for (const FirmBook& firm : books) {
    const IncomePeriod period = firm.book->GetMonthPeriod(month);
    for (const auto& [entryType, amount] : isIncome ? period.m_incomes : period.m_expenses) {
      if (firm.book == own && entryType == type) continue;
      others = AddMoney(others, std::clamp(amount, 0LL, most));
    }
  }
  return others;
}

void HoldFirmBooks(const SimContext& game, SavedRecordLog& log) {
  if (!game.a_firmM) return;
  const IncomeSt& household = game.a_pfm->m_statementBook;
  const int monthIndex = game.a_counter ? game.a_counter->GetTotalMonth() : 0;
  std::vector<FirmBook> books;
  for (auto& [id, firm] : game.a_firmM->m_firms) {
    books.push_back({&firm.m_incomeBook, "FirmM firm " + std::to_string(id) + " a_firmBook"});
  }
  for (const FirmBook& firm : books) {
    const std::map<int, IncomePeriod> months = firm.book->GetMonthPeriods();
    for (const auto& [month, period] : months) {
      if (month <= monthIndex - kStatementMonthsKept) continue;
      const IncomePeriod booked = household.GetMonthPeriod(month);
      const auto hold = [&](int type, long long amount, bool isIncome) {
        const long long most = std::max(0LL, isIncome ? booked.GetIncome(kMoneyTypeBusinessIncome)
                                                      : booked.GetExpense(kMoneyTypeBusinessExpense));
        if (amount >= 0 && amount <= most) return;
        const long long left =
            std::clamp(SubMoney(most, OtherFirmEntries(books, firm.book, month, type, isIncome, most)), 0LL, most);
        firm.book->SetMonthAmount(month, type, isIncome, left);
        log.Error(firm.record + " month " + std::to_string(month), isIncome ? "m_income" : "m_expenses",
                  "type " + std::to_string(type) + " amount " + std::to_string(amount) + " is not 0.." +
                      std::to_string(most) + " (what the household's income book shows its firms " +
                      (isIncome ? "took in" : "spent") +
                      " that month), set to what it leaves after the firms' other entries, " + std::to_string(left));
      };
      for (const auto& [type, amount] : period.m_incomes) hold(type, amount, true);
      for (const auto& [type, amount] : period.m_expenses) hold(type, amount, false);
    }
  }
}

// ---- What the stocks used since the last usage bill ----

// Each utility's use an hour as the data makes it: by every ware of the data
// in use at once (as a member's hour uses its wares, or a firm's job its
// tools), and by the premises that use most of it merely standing.
struct UtilityRates {
  std::map<int, double> everyWareInUse;
  std::map<int, double> mostPremises;
};

UtilityRates DataUtilityRates(const XMLSheets& sheets) {
  UtilityRates rates;
  for (const auto& [id, ware] : sheets.GetKindIndex(kKindWare)) {
    for (const char* key : {"consumption", "consumptionPassive"}) {
      for (const ObjInfo& use : sheets.GetObjInfoListWithGroups(ware, 0, "tags", key)) {
        // A firm's job uses the amount of each use, a member's hour one.
        const double amount = static_cast<double>(std::max<std::int64_t>(1, use.a_amount));
        rates.everyWareInUse[use.a_objInfoID] += std::fabs(static_cast<double>(use.a_probability)) * amount;
      }
    }
  }
  for (const auto& [id, premises] : sheets.GetKindIndex(kKindRestate)) {
    for (const ObjInfo& use : sheets.GetObjInfoListWithGroups(premises, 0, "tags", "consumptionPassive")) {
      double& most = rates.mostPremises[use.a_objInfoID];
      most = std::max(most, std::fabs(static_cast<double>(use.a_probability)));
    }
  }
  return rates;
}

// Who uses a stock: the hours of use its users can have had since the last
// bill (each also every ware of the data at once), its premises and the
// hours the month has run.
struct StockUse {
  double userHours = 0.0;
  int premisesRecord = 0;  // the record of its home or premises; 0: none
  double hours = 0.0;      // the month's hours so far
};

// Sums in single precision over a month's hours come out a little above
// the same sums in double precision.
constexpr double kUsageSlack = 1.0 + 1e-3;

// What a ware or premises of the record uses of the utility an hour merely
// standing.
double StandingUse(const XMLSheets& sheets, const XMLInfo& record, int tag) {
  double rate = 0.0;
  for (const ObjInfo& use : sheets.GetObjInfoListWithGroups(record, 0, "tags", "consumptionPassive")) {
    if (use.a_objInfoID == tag) rate += std::fabs(static_cast<double>(use.a_probability));
  }
  return rate;
}

double OwnedUse(const XMLSheets& sheets, const Stockpile& stock, int tag) {
  double rate = 0.0;
  for (const auto& [key, asset] : stock.m_assets) rate += StandingUse(sheets, sheets.GetWareInfo(false, asset.a_objInfo), tag);
  return rate;
}

double PremisesUse(const XMLSheets& sheets, int premisesRecord, int tag) {
  if (premisesRecord <= 0) return 0.0;
  return StandingUse(sheets, sheets.GetRestateInfo(false, ObjInfo(premisesRecord)), tag);
}

// A stock's use of each utility since the last usage bill, which the month's
// turn bills: at most what its users' hours make with every ware of the data
// in use, with its items and the most using premises standing, over the
// month's hours so far (and the hours a premises' use is booked ahead). A use
// beyond, or below nothing, stands at what its own items and premises use
// merely standing over those hours.
void HoldStockUsage(const SimContext& game, const UtilityRates& rates, Stockpile& stock, const StockUse& users,
                    const std::string& record, SavedRecordLog& log) {
  const XMLSheets& sheets = *game.a_xmlSheets;
  const double ahead = users.hours + kPassiveConsumptionHours;
  for (auto& [tag, used] : stock.m_usage) {
    const auto inUse = rates.everyWareInUse.find(tag);
    const auto premises = rates.mostPremises.find(tag);
    const double owned = OwnedUse(sheets, stock, tag);
    const double most = (users.userHours * (inUse == rates.everyWareInUse.end() ? 0.0 : inUse->second) +
                         ahead * (owned + (premises == rates.mostPremises.end() ? 0.0 : premises->second))) *
                        kUsageSlack;
    if (used >= 0.0f && static_cast<double>(used) <= most) continue;
    const auto standing = static_cast<float>(
        std::min(most, users.hours * (owned + PremisesUse(sheets, users.premisesRecord, tag))));
    log.Error(record, "m_usage",
              "tag " + std::to_string(tag) + ": " + RangeValueText(used) + " is not 0.." +
                  RangeValueText(static_cast<float>(most)) +
                  " (what its users' hours, items and premises can use of it in the month so far), set to what its "
                  "items and premises use of it merely standing those hours, " +
                  RangeValueText(standing));
    used = standing;
  }
}

void HoldStocksUsage(const SimContext& game, SavedRecordLog& log) {
  if (!game.a_xmlSheets || !game.a_counter) return;
  const UtilityRates rates = DataUtilityRates(*game.a_xmlSheets);
  const double hours = static_cast<double>(std::max(0, game.a_counter->hours) + 1);
  const double ahead = hours + kPassiveConsumptionHours;
  const auto premises = [&game](int propertyID) {
    return game.a_restateM ? game.a_restateM->GetPlayerRestate(propertyID).a_objInfo.a_objInfoID : 0;
  };
  if (PeopleM* people = game.a_peopleM) {
    // Each member's hours and every service's hours of work this month.
    double serviceHours = 0.0;
    for (const auto& [id, service] : people->m_homeService.m_services) {
      serviceHours += static_cast<double>(std::max(0, service.a_serviceUsedHours));
    }
    const double members = static_cast<double>(people->m_personIDs.size());
    HoldStockUsage(game, rates, people->m_householdStock,
                   {(members + 1.0) * ahead + serviceHours, premises(people->m_currentHomeStackID), hours},
                   "PeopleM m_householdStockpile", log);
  }
  if (game.a_gom) {
    for (const auto& [id, object] : game.a_gom->GetObjects()) {
      auto* person = dynamic_cast<Person*>(object.get());
      if (!person) continue;
      HoldStockUsage(game, rates, person->m_stockpile, {2.0 * ahead, 0, hours},
                     "Person " + std::to_string(id) + " m_personStockpile", log);
    }
  }
  if (!game.a_firmM) return;
  for (auto& [id, firm] : game.a_firmM->m_firms) {
    // Each staff hour works each of the firm's jobs, and each job uses a
    // tool for each of its tool tags; the hours its jobs booked this month
    // count too, for staff who have left since.
    const XMLSheets& sheets = *game.a_xmlSheets;
    const std::size_t extraTools =
        sheets.GetObjInfoListWithGroups(sheets.GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID)), 0,
                                        "jobExtras", "assetTag")
            .size();
    double toolsAnHour = 0.0;
    double bookedToolHours = 0.0;
    for (const auto& [jobID, job] : firm.m_jobs) {
      const XMLInfo record = sheets.GetJobInfo(false, ObjInfo(job.a_jobInfoID));
      const auto tools =
          static_cast<double>(sheets.GetObjInfoListWithGroups(record, 0, "business", "assetTag").size() + extraTools);
      toolsAnHour += tools;
      bookedToolHours +=
          tools * (static_cast<double>(std::max(0, job.a_jobHoursWorked)) + std::max(0, job.a_jobHoursOvertime));
    }
    double workers = 0.0;
    if (game.a_relationM) {
      const auto staff = game.a_relationM->m_staff.find(id);
      if (staff != game.a_relationM->m_staff.end()) workers = static_cast<double>(staff->second.size());
    }
    HoldStockUsage(game, rates, firm.m_stock,
                   {(workers * toolsAnHour + 1.0) * ahead + bookedToolHours, premises(firm.a_houseStackID), hours},
                   "FirmM m_firms " + std::to_string(id) + " a_firmStockpile", log);
  }
}

// ---- The new game's difficulty ----

// Each difficulty modifier is what the new game's slider or a difficulty
// preset of the data set: one beyond both stands at a new game's, 1.
void HoldDifficultyModifiers(const SimContext& game, SavedRecordLog& log) {
  if (!game.a_gameData || !game.a_xmlSheets) return;
  CustomData& settings = game.a_gameData->a_customData;
  struct Modifier {
    const char* key;
    const char* presetStat;
    float& value;
    SavedRange<float> slider;
  };
  const Modifier modifiers[] = {
      {"a_badStatusModifier", "badStatusDecayMod", settings.a_badStatusModifier, CustomData::kDifficultySliderRange},
      {"a_pointsChangeModifier", "pointsMod", settings.a_pointsChangeModifier, CustomData::kDifficultySliderRange},
      {"a_industryStabilityModifier", "industryStabilityMod", settings.a_industryStabilityModifier,
       CustomData::kDifficultySliderRange},
      {"a_businessRevenueModifier", "businessRevenueMod", settings.a_businessRevenueModifier,
       CustomData::kRevenueSliderRange},
  };
  const std::map<int, XMLInfo> presets = game.a_xmlSheets->GetTagsWithStat(1, "difficulty");
  for (const Modifier& modifier : modifiers) {
    SavedRange<float> allowed = modifier.slider;
    for (const auto& [id, preset] : presets) {
      const float set = preset.GetStat(modifier.presetStat);
      if (!std::isfinite(set)) continue;
      allowed.lowest = std::min(allowed.lowest, set);
      allowed.highest = std::max(allowed.highest, set);
    }
    if (allowed.Holds(modifier.value)) continue;
    log.Error("GameData a_customData", modifier.key,
              RangeValueText(modifier.value) + " is not " + allowed.Text() +
                  " (what the new game's slider or a difficulty preset sets), set to a new game's, 1");
    modifier.value = 1.0f;
  }
}

// ---- The income book's lifetime ----

// The income book books every amount into its month and into the lifetime
// alike, an income and an expense each as an amount above 0: the lifetime's
// totals are at least what the months the book keeps add up to. A total
// below stands at that sum.
void HoldStatementLifetime(const SimContext& game, SavedRecordLog& log) {
  IncomeSt& book = game.a_pfm->m_statementBook;
  long long cameIn = 0;
  long long wentOut = 0;
  for (const auto& [month, period] : book.GetMonthPeriods()) {
    cameIn = AddMoney(cameIn, std::max(0LL, period.totalInc));
    wentOut = AddMoney(wentOut, std::max(0LL, period.totalExp));
  }
  IncomePeriod lifetime = book.GetLifetime();
  bool held = false;
  const auto hold = [&](const char* key, long long& total, long long least) {
    if (total >= least) return;
    log.Error("PFM m_statementBook m_lifetimePeriod", key,
              std::to_string(total) + " is not at least " + std::to_string(least) +
                  " (what the months the book keeps add up to), set to it");
    total = least;
    held = true;
  };
  hold("totalInc", lifetime.totalInc, cameIn);
  hold("totalExp", lifetime.totalExp, wentOut);
  if (held) book.SetLifetime(lifetime);
}

// ---- The listed companies' industries ----

// A company's earnings follow the industries its type lists, each weighted
// as the type weighs it, two either way (as the company was founded). A
// weight beyond stands at its type's; an industry its type does not list
// (or a company of a type the data does not know) at most the widest any
// type of the data gives, two either way, and set to 0.
constexpr std::int64_t kCompanyWeightSpread = 2;

void HoldCompanyWeights(const SimContext& game, SavedRecordLog& log) {
  if (!game.a_marketM || !game.a_xmlSheets) return;
  const XMLSheets& sheets = *game.a_xmlSheets;
  std::int64_t widest = 0;
  for (const auto& [id, tag] : sheets.GetKindIndex(kKindTag)) {
    for (const ObjInfo& industry : ReadObjInfoList(tag, "earnings", "industry")) {
      widest = std::max(widest, std::min<std::int64_t>(std::llabs(industry.a_amount), kMostAmount));
    }
  }
  for (auto* companies : {&game.a_marketM->m_listedMassets, &game.a_marketM->m_delistedMassets}) {
    const char* name = companies == &game.a_marketM->m_listedMassets ? "MarketM m_listedMassets " : "MarketM m_delistedMassets ";
    for (auto& [id, company] : *companies) {
      const XMLInfo type = sheets.GetTagInfo(false, ObjInfo(company.m_companyType.a_objInfoID));
      const std::vector<ObjInfo> listed = ReadObjInfoList(type, "earnings", "industry");
      std::size_t place = 0;
      for (ObjInfo& industry : company.m_earningsIndustries) {
        ++place;
        const auto own = std::find_if(listed.begin(), listed.end(), [&industry](const ObjInfo& entry) {
          return entry.a_objInfoID == industry.a_objInfoID;
        });
        const std::int64_t weight = own == listed.end() ? 0 : own->a_amount;
        const std::int64_t spread = own == listed.end() ? widest + kCompanyWeightSpread : kCompanyWeightSpread;
        if (industry.a_amount >= weight - spread && industry.a_amount <= weight + spread) continue;
        const std::string bound = own == listed.end()
                                      ? " (an industry its type does not list: the widest weight of the data, two either "
                                        "way), set to 0"
                                      : " (its type's weight, two either way), set to its type's, " + std::to_string(weight);
        log.Error(std::string(name) + std::to_string(id), "m_earningsIndustries",
                  "no. " + std::to_string(place) + ", industry " + std::to_string(industry.a_objInfoID) + ": weight " +
                      std::to_string(industry.a_amount) + " is not " + std::to_string(weight - spread) + ".." +
                      std::to_string(weight + spread) + bound);
        industry.a_amount = weight;
      }
    }
  }
}

// ---- The cash ----

// All the cash the household has came in through its income book: at most
// everything the book shows ever came in. Cash beyond, or below nothing,
// stands at what the book shows is left of it.
void HoldCash(const SimContext& game, SavedRecordLog& log) {
  PFM& pfm = *game.a_pfm;
  const IncomePeriod& lifetime = pfm.m_statementBook.GetLifetime();
  const long long cameIn = std::max(0LL, lifetime.totalInc);
  if (pfm.m_cashAmtCents >= 0 && pfm.m_cashAmtCents <= cameIn) return;
  const long long left = std::clamp(SubMoney(lifetime.totalInc, lifetime.totalExp), 0LL, cameIn);
  log.Error("PFM", "m_cashAmtCents",
            std::to_string(pfm.m_cashAmtCents) + " is not 0.." + std::to_string(cameIn) +
                " (what the income book shows ever came in), set to what it shows is left, " + std::to_string(left));
  pfm.m_cashAmtCents = left;
}

}  // namespace

int HoldMoneyToSavedPrices(const SimContext& game, SavedRecordLog& log) {
  const int before = log.Errors();
  HoldDifficultyModifiers(game, log);
  // What the income book shows ever came in bounds the savings, the
  // investments and the cash: its lifetime is held before they are read.
  if (game.a_pfm) HoldStatementLifetime(game, log);
  const MoneyBounds most = game.a_economyM ? game.a_economyM->GetMoneyBounds() : MoneyBounds{};
  HoldJobsMoney(game, most, log);
  HoldStaffMoney(game, most, log);
  HoldWagesOwed(game, most, log);
  HoldSavedMoney(game, log);
  HoldPropertyMoney(game, most, log);
  HoldDebts(game, most, log);
  HoldFirmsPendingMoney(game, log);
  HoldStocksUsage(game, log);
  HoldCompanyWeights(game, log);
  if (game.a_pfm) {
    HoldTaxableBook(game, log);
    HoldTaxableWithholding(game, log);
    HoldTaxBook(game, log);
    HoldFirmBooks(game, log);
    HoldCash(game, log);
  }
  HoldFirmSaleOffers(game, log);
  return log.Errors() - before;
}
