/*
 * Builds a plain-text report of a running game and writes it to the file named by
 * QUILLMARSH_REPORT. BuildGameReport reads the SimContext's managers in a fixed order: clock,
 * money, members, household items, firms, properties, debts, lifetime wages and rent, activity
 * hours, and pending birthdays. For each section it calls a helper that appends its lines to one
 * shared ostringstream. Any manager pointer may be null; a missing one prints a count of 0 and no
 * detail lines. Member activity hours are gathered into a map while members are written, and are
 * printed only later, after the rent line.
 */
#include "world/GameReport.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "actions/ActivityIds.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "core/DebugLog.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "world/Counter.h"

namespace {

// Returns 0 when there is no job manager or the person has no entry in m_personJobs; otherwise it
// returns the size of that person's job list.
std::size_t HeldJobs(const SimContext& infoGen, int personID) {
  if (!infoGen.a_jobM) return 0;
  const auto held = infoGen.a_jobM->m_personJobs.find(personID);
  return held == infoGen.a_jobM->m_personJobs.end() ? 0 : held->second.size();
}

// Returns 0 when the person has no enrolments; otherwise it returns the education record of the
// entry that begin() yields, not a count.
int FirstEducation(const Person& person) {
  const auto& enrolments = person.m_experience.m_enrolments;
  return enrolments.empty() ? 0 : enrolments.begin()->second.a_eduObjInfoID;
}

// A front action whose record id is 0 or below is reported as kActivityIdle, so the report never
// shows a non-positive activity.
int CurrentActivity(const Person& person) {
  const PlayerAction front = person.m_actionM.GetFrontAction();
  return front.a_actionObjInfoID > 0 ? front.a_actionObjInfoID : kActivityIdle;
}

// Besides writing one line per member, this adds each member's lifetime hours per activity into
// hoursByActivity, which the caller prints later. With no PeopleM the id list is empty, so only
// "members: 0" is written.
void WriteMembers(std::ostringstream& out, const SimContext& infoGen, std::map<int, long long>& hoursByActivity) {
  const PeopleM* people = infoGen.a_peopleM;
  const std::vector<int> ids = people ? people->GetPersonIDs() : std::vector<int>{};
  out << "members: " << ids.size() << "\n";
  for (int id : ids) {
    // The "members" count above includes every id, but an id whose GetPerson lookup comes back
    // empty gets no line of its own.
    const auto person = people->GetPerson(id, false);
    if (!person) continue;
    out << "member: " << id << "; age " << person->m_charStack.a_ageMonths << "; activity " << CurrentActivity(*person)
        << "; jobs " << HeldJobs(infoGen, id) << "; education " << FirstEducation(*person) << "; statuses "
        << person->m_experience.m_statuses.size() << "\n";
    // Hours are summed across members by activity. For example, 10 hours of activity 3 for one
    // member and 6 for another give 16 under key 3.
    for (const auto& [activity, hours] : person->m_activityHours.GetLifetime().m_incomes) {
      hoursByActivity[activity] += hours;
    }
  }
}

// One line a property: owned or rented, its record, what was paid for it or
// its monthly rent, and the months the household has had it.
void WriteProperties(std::ostringstream& out, const RestateM& restate) {
  // Owned properties are listed first, then rented ones. Both maps are taken by pointer so that
  // one loop body serves both.
  for (const auto* houses : {&restate.m_ownedRestates, &restate.m_rentedRestates}) {
    for (const auto& [id, house] : *houses) {
      // Price and rent are printed for every property whatever its type, so an owned one still
      // shows its current rent field and a rented one its buy price field.
      out << "property: " << id << "; " << (house.a_houseType == kHouseTypeOwned ? "owned" : "rented") << "; record "
          << house.a_objInfo.a_objInfoID << "; price " << house.a_buyPriceCents << "; rent " << house.m_currentRentPrice
          << "; months " << house.a_housePlayerOwnedOrRentedMonths << "\n";
    }
  }
}

// One line a debt: its record, what is owed and the months left.
void WriteDebts(std::ostringstream& out, const DebtInvM& debts) {
  for (const auto& [id, debt] : debts.m_debts) {
    out << "debt: " << id << "; record " << debt.a_instrumentObjInfoID << "; principal " << debt.a_instrumentPrinciple
        << "; months " << debt.a_instrumentMonthsToMaturity << "\n";
  }
}

// How many of each ware the household keeps at home, by ware.
void WriteHouseholdItems(std::ostringstream& out, const PeopleM* people) {
  // Counts assets per ware record id. For example, three assets of ware 12 and one of ware 40 give
  // "items: 4", then "item: 12; held 3" and "item: 40; held 1".
  std::map<int, int> held;
  if (people) {
    for (const auto& [id, item] : people->m_householdStock.m_assets) ++held[item.a_objInfo.a_objInfoID];
  }
  out << "items: " << (people ? people->m_householdStock.m_assets.size() : 0) << "\n";
  for (const auto& [ware, count] : held) out << "item: " << ware << "; held " << count << "\n";
}

std::size_t StaffCount(const SimContext& infoGen, int firmID) {
  // Returns 0 when there is no RelationM or the firm has no entry in m_staff.
  if (!infoGen.a_relationM) return 0;
  const auto staff = infoGen.a_relationM->m_staff.find(firmID);
  return staff == infoGen.a_relationM->m_staff.end() ? 0 : staff->second.size();
}

// How many of its units the firm holds for its work, over every ware.
long long StockUnits(const Stockpile& stock) {
  long long units = 0;
  // Adds a_assetAmt over every inventory entry into a long long, so the result is units and not a
  // count of entries.
  for (const auto& [key, ware] : stock.m_inventory) units += ware.a_assetAmt;
  return units;
}

// The months whose sales the firm's own book holds: sales reach the book only
// when the firm settles its accounts.
int SettledSalesMonths(const FirmStack& firm) {
  int months = 0;
  for (const auto& [month, period] : firm.m_incomeBook.GetMonthPeriods()) {
    // A month counts once when its business-sales income is above zero. Months with zero or
    // negative sales are not counted.
    if (period.GetIncome(kMoneyTypeBusinessSales) > 0) ++months;
  }
  return months;
}

// One line a firm: its business, the record of its premises (0 none), open or
// closed, its staff, fittings and units of stock, the contracts it holds, and
// the months its settled sales were booked in.
void WriteFirms(std::ostringstream& out, const SimContext& infoGen) {
  const FirmM* firms = infoGen.a_firmM;
  out << "firms: " << (firms ? firms->m_firms.size() : 0) << "\n";
  // The "firms" line is written even without a FirmM, as 0, so the report always carries that key.
  if (!firms) return;
  for (const auto& [id, firm] : firms->m_firms) {
    // The premises record is looked up only when the firm has a house stack id above 0 and a
    // RestateM exists; otherwise it is printed as 0.
    const int premises = firm.a_houseStackID > 0 && infoGen.a_restateM
                             ? infoGen.a_restateM->GetPlayerRestate(firm.a_houseStackID).a_objInfo.a_objInfoID
                             : 0;
    out << "firm: " << id << "; business " << firm.a_businessObjInfoID << "; premises " << premises << "; open "
        << firm.a_openState << "; staff " << StaffCount(infoGen, id) << "; fittings " << firm.m_stock.m_assets.size()
        << "; stock " << StockUnits(firm.m_stock) << "; contracts " << firm.m_activeContracts.size() << "; salesMonths "
        << SettledSalesMonths(firm) << "\n";
  }
}

}  // namespace

// Each value from PFM, Counter or PeopleM falls back to 0 when its manager is null, so every key
// line appears in every report.
std::string BuildGameReport(const SimContext& infoGen) {
  std::ostringstream out;
  const PFM* pfm = infoGen.a_pfm;
  out << "date: " << (infoGen.a_counter ? infoGen.a_counter->GetTotalMonth() : 0) << "\n";
  out << "cash: " << (pfm ? pfm->m_cashAmtCents : 0) << "\n";
  out << "netWorth: " << (pfm ? pfm->GetNetWorth() : 0) << "\n";
  std::map<int, long long> hoursByActivity;
  WriteMembers(out, infoGen, hoursByActivity);
  WriteHouseholdItems(out, infoGen.a_peopleM);
  WriteFirms(out, infoGen);
  const RestateM* restate = infoGen.a_restateM;
  // The property count is owned plus rented. It is printed before the property lines, and
  // WriteProperties is called only when a RestateM exists.
  out << "properties: " << (restate ? restate->m_ownedRestates.size() + restate->m_rentedRestates.size() : 0) << "\n";
  if (restate) WriteProperties(out, *restate);
  out << "debts: " << (pfm ? pfm->m_debtInvM.m_debts.size() : 0) << "\n";
  if (pfm) WriteDebts(out, pfm->m_debtInvM);
  out << "transactions: " << (pfm ? pfm->m_transactions.size() : 0) << "\n";
  out << "wages: " << (pfm ? pfm->m_statementBook.GetLifetime().GetIncome(kMoneyTypeWages) : 0) << "\n";
  out << "rent: " << (pfm ? pfm->m_statementBook.GetLifetime().GetExpense(kMoneyTypeRent) : 0) << "\n";
  // hoursByActivity is a std::map, so activity lines come out in ascending record id order.
  for (const auto& [activity, hours] : hoursByActivity) out << "activity: " << activity << "; hours " << hours << "\n";
  out << "pendingBirthdays: " << (infoGen.a_peopleM ? infoGen.a_peopleM->m_pendingBirthdays.size() : 0) << "\n";
  return out.str();
}

// Does nothing when the variable is unset or empty. std::ios::trunc replaces any earlier report at
// that path.
void WriteGameReportIfAsked(const SimContext& infoGen) {
  const char* path = std::getenv("QUILLMARSH_REPORT");
  if (!path || !*path) return;
  std::ofstream file(path, std::ios::trunc);
  if (file) file << BuildGameReport(infoGen);
  // This one check covers both a file that failed to open and a write that failed, and either case
  // is logged instead of thrown.
  if (!file) {
    DebugLogText("ERROR: Could not write the game report to", path);
    return;
  }
  DebugLogText("Game report written to", path);
}
