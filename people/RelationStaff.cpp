// The staff of the household's firms: finding and removing them, the monthly
// wages, quits and raise requests, the cost of letting them go, their hours
// by job, and a firm's automatic purchase of its supplies.
#include <algorithm>

#include "business/FirmM.h"
#include "business/JobM.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/RelationM.h"
#include "world/Counter.h"

namespace {

// A member must have worked more than this many months before a personal quit or a raise request
// can happen. With 6, both need at least 7 months since a_staffStartMonth.
constexpr int kMonthsBeforePersonalQuit = 6;
constexpr float kPersonalQuitChance = 0.01f;
// A raise request needs GetPayRatio to fall below kRaiseRatio. kRaiseMean and kRaiseDeviation are
// fractions of the member's current wage, used as the mean and deviation of the normal draw for
// the raise.
constexpr float kRaiseRatio = 0.8f;
constexpr float kRaiseChance = 0.1f;
constexpr double kRaiseMean = 0.24;
constexpr double kRaiseDeviation = 0.04;
// Caps the severance paid per member at this many monthly wages; see GetStaffClosingCost.
constexpr int kMaxSeveranceMonths = 3;
// When a ware was used up faster than its default order amount, the restock order is this multiple
// of the usage.
constexpr float kRestockMargin = 1.2f;

}  // namespace

// Returns a copy of the first member of firmID whose a_charID matches. If the firm has no entry or
// no such member, it returns a default-constructed StaffStack, so callers must tell "not found"
// apart by its default fields.
StaffStack RelationM::GetStaffMember(int firmID, int charID) const {
  const auto firm = m_staff.find(firmID);
  if (firm == m_staff.end()) return StaffStack{};
  for (const StaffStack& member : firm->second) {
    if (member.a_charID == charID) return member;
  }
  return StaffStack{};
}

// Erases only the first matching entry. The later firm refresh still runs when nobody matched, as
// long as a firm manager exists.
void RelationM::RemoveStaffMember(int firmID, int charID) {
  const auto staff = m_staff.find(firmID);
  if (staff != m_staff.end()) {
    auto& list = staff->second;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [charID](const StaffStack& member) { return member.a_charID == charID; });
    if (it != list.end()) list.erase(it);
  }
  if (!m_infoGen.a_firmM) return;
  const auto firm = m_infoGen.a_firmM->m_firms.find(firmID);
  // Furnishing and asset tag power are recomputed only for a firm that exists and has a business
  // object, meaning a_businessObjInfoID is not 0.
  if (firm == m_infoGen.a_firmM->m_firms.end() || firm->second.a_businessObjInfoID == 0) return;
  firm->second.UpdateFurnishing();
  firm->second.UpdateAssetTagPower();
}

void RelationM::RemoveFirmStaff(int firmID) {
  // operator[] creates an empty list for a firm that had no entry, so the firm always has one
  // after this call.
  m_staff[firmID].clear();
  if (m_infoGen.a_firmM) m_infoGen.a_firmM->RefreshFirmAssets(firmID);
}

// Severance is one wage per started block of three months worked, capped at kMaxSeveranceMonths.
// Example: 2 months gives 2/3+1 = 1 wage, and 7 months gives 7/3+1 = 3 wages. The sum uses
// AddMoney and MoneyTimes rather than plain + and *.
long long RelationM::GetStaffClosingCost(int firmID) const {
  const auto staff = m_staff.find(firmID);
  if (staff == m_staff.end()) return 0;
  // Without a counter, "now" is month 0.
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  long long cost = 0;
  for (const StaffStack& member : staff->second) {
    const int months = SaturatingIntSub(now, member.a_staffStartMonth);
    cost = AddMoney(cost, MoneyTimes(member.a_staffWage, std::min(kMaxSeveranceMonths, months / 3 + 1)));
  }
  return cost;
}

// Adds up contracted base hours per job ID. For example, two cooks on 40 and 20 hours give
// {cookJob: 60}. An unknown firm gives an empty map.
std::map<int, int> RelationM::GetStaffHoursByJob(int firmID) const {
  std::map<int, int> hours;
  const auto staff = m_staff.find(firmID);
  if (staff == m_staff.end()) return hours;
  for (const StaffStack& member : staff->second) hours[member.a_staffJobObjInfoID] += member.a_staffBaseHours;
  return hours;
}

void RelationM::RecordStaffNotice(const StaffStack& staff, const std::string& key, const std::string& image, int type,
                                  const std::string& jobTitle, const std::string& firmName) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_peopleM) return;
  IssueStack notice;
  notice.a_issueDescription =
      sheets->Translate(key, "STAFFNAME", staff.GetFullName(), "JOBTITLE", jobTitle, "FIRMNAME", firmName);
  notice.a_issueImage = image;
  notice.a_issueTooltip = sheets->Translate("clickOpen");
  notice.a_issueFirmID = staff.a_firmID;
  notice.a_issuePropertyID = staff.a_charID;
  notice.a_issueType = type;
  m_infoGen.a_peopleM->AddIssue(notice, true);
}

// Runs once per month for every firm: it pays wages, handles quits and raise requests, and resets
// each member's hours.
void RelationM::MonthlyStaffEvents() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  for (auto& [firmID, staff] : m_staff) {
    // The name is used only in notice texts and stays empty when there is no firm manager or the
    // firm is missing.
    std::string firmName;
    if (m_infoGen.a_firmM) {
      const auto firm = m_infoGen.a_firmM->m_firms.find(firmID);
      if (firm != m_infoGen.a_firmM->m_firms.end()) firmName = firm->second.a_firmName;
    }
    long long wages = 0;
    std::vector<int> leavers;
    for (StaffStack& member : staff) {
      const std::string jobTitle =
          sheets ? sheets->GetJobInfo(true, ObjInfo(member.a_staffJobObjInfoID)).GetName() : std::string();
      const int months = SaturatingIntSub(now, member.a_staffStartMonth);
      // Every member's wage, including those quitting this month, goes into the month's wage bill.
      wages = AddMoney(wages, member.a_staffWage);
      // A member paid below their own request always quits. A raise request below stores a request
      // above the wage, so unless the wage is raised to meet it by next month, this check fires
      // and the member leaves.
      if (member.a_staffWage < member.a_staffWageRequest) {
        leavers.push_back(member.a_charID);
        RecordStaffNotice(member, "employeeQuitWage", "UIIconResign", kIssueEmployeeQuit, jobTitle, firmName);
      } else if (months > kMonthsBeforePersonalQuit && kPersonalQuitChance > DrawFraction()) {
        leavers.push_back(member.a_charID);
        RecordStaffNotice(member, "employeeQuitPersonal", "UIIconResign", kIssueEmployeeQuit, jobTitle, firmName);
      } else {
        // Contracted hours of 0 cannot be paid too little for.
        const float ratio = member.a_staffBaseHours > 0 && m_infoGen.a_jobM
                                ? m_infoGen.a_jobM->GetPayRatio(member.a_staffWage / member.a_staffBaseHours,
                                                                member.m_staffExperience, member.a_staffJobObjInfoID)
                                : 1.0f;
        // A member who stays may ask for a raise, with a 10% chance, when they have been employed
        // long enough and are paid under 80% of what GetPayRatio treats as the going rate.
        if (months > kMonthsBeforePersonalQuit && ratio < kRaiseRatio && kRaiseChance > DrawFraction()) {
          DebugLogFloat("wageRatio", ratio);
          const auto wage = static_cast<double>(member.a_staffWage);
          const double raise =
              m_infoGen.a_randGen
                  ? m_infoGen.a_randGen->GetStream(kRandPeople).RandNormal(kRaiseMean * wage, kRaiseDeviation * wage)
                  : kRaiseMean * wage;
          const long long most =
              m_infoGen.a_economyM ? m_infoGen.a_economyM->GetMoneyBounds().monthPay : MoneyBounds{}.monthPay;
          // Example: for a wage of 1000, the raise is drawn around 240 with deviation 40, giving a
          // request near 1240. That value is held against the economy's monthPay bound.
          member.a_staffWageRequest = MoneyBounds::Held(MoneyFromDouble(static_cast<float>(wage + raise)), most);
          RecordStaffNotice(member, "employeeWageDemand", "UIIconWage", kIssueRaiseRequest, jobTitle, firmName);
          m_infoGen.View().OpenWageRequestPopup(member);
        }
      }
      // Hours changed during the month go back to the contracted base hours for every member,
      // including those about to be removed.
      member.a_staffHours = member.a_staffBaseHours;
    }
    // One negative wage transaction is booked per firm, tagged with the firmID.
    if (m_infoGen.a_pfm) m_infoGen.a_pfm->AddTransaction(-wages, kMoneyTypeWages, true, firmID, 0);
    // Leavers are removed only after the loop, because RemoveStaffMember erases from the same
    // vector the loop walks.
    for (int id : leavers) RemoveStaffMember(firmID, id);
  }
}

// Buys wareID for the firm only if some member holds jobID; the first such member is credited as
// the buyer. Nothing happens without the XML sheets or the PFM.
void RelationM::FirmAutoPurchase(const FirmStack& firm, int jobID, int wareID) {
  const auto staff = m_staff.find(firm.a_firmID);
  if (staff == m_staff.end()) return;
  const auto buyer = std::find_if(staff->second.begin(), staff->second.end(),
                                  [jobID](const StaffStack& member) { return member.a_staffJobObjInfoID == jobID; });
  if (buyer == staff->second.end()) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PFM* pfm = m_infoGen.a_pfm;
  if (!sheets || !pfm) return;
  const XMLInfo ware = sheets->GetWareInfo(true, ObjInfo(wareID));
  const int moneyType = ware.GetInt("shop", "finType");
  // The order is the ware's default amount, or 1.2 times the usage since the last supply when
  // usage was larger. Example: a default of 10 and usage of 25 orders 30.
  long long amount = static_cast<long long>(ware.GetFloat("shop", "defaultAmt"));
  const auto used = firm.m_inventoryUsageSinceLastSupply.find(wareID);
  if (used != firm.m_inventoryUsageSinceLastSupply.end() && used->second > amount) {
    amount = static_cast<long long>(kRestockMargin * static_cast<float>(used->second));
  }
  // With no economy manager the unit price is 0, so the purchase is free.
  const long long unitPrice = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(ware, "shop", "money") : 0;
  // Shop prices are costs (negative); the purchase costs their negation.
  const long long cost = -amount * unitPrice;
  const std::string text = sheets->Translate("firmAutoPurchase", "FIRMNAME", firm.a_firmName);
  std::list<ActionProblem> problems;
  // CanAfford fills problems when the money is not there. In that case the problem strings become
  // error notes and no inventory is added.
  if (pfm->CanAfford(cost, problems, 0, text + " ")) {
    AssetStack asset;
    asset.a_objInfo = ObjInfo(wareID);
    asset.a_propertyID = pfm->GetNextValidFinID();
    asset.a_assetAmt = static_cast<int>(amount);
    // The asset records the positive total paid, and the PFM transaction books its negation.
    asset.a_buyPriceCents = cost;
    if (m_infoGen.a_firmM) m_infoGen.a_firmM->AddInventoryToFirm(firm.a_firmID, asset);
    pfm->AddTransaction(-cost, moneyType, true, firm.a_firmID, 0);
    // The firm's inventory view and the buyer's row are marked for redraw.
    m_infoGen.View().MarkDirty(ViewKind::FirmInventory, firm.a_firmID);
    m_infoGen.View().MarkDirty(ViewKind::FirmRow, firm.a_firmID, buyer->a_charID);
  } else if (!problems.empty() && m_infoGen.a_notesM) {
    std::vector<std::string> texts;
    for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
    m_infoGen.a_notesM->PushErrorNotes(texts);
  }
}
