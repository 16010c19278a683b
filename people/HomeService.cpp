/*
 * Keeps a household's subscribed home services and spends each one's hour budget on purchases and
 * activities done for the household. UpdateServices clears each service's problems and runs
 * BuyThroughService and UseServiceForActivities on it. Every attempt there must pass affordability
 * and HasRoom before AddServiceUse books its hours into the monthly usage history and the
 * used-hours total. A refused attempt replaces the service's stored problems. PayServiceHours
 * charges the used hours at the service's hourly rate, and CancelService calls it before the
 * service is dropped.
 */
#include "core/CheckedMath.h"
#include "people/HomeService.h"

#include "actions/AutoPlay.h"
#include "business/StackM.h"
#include "business/StockRules.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"

namespace {

// Hours booked per purchase when the buying action lists none.
constexpr int kDefaultPurchaseHours = 5;
// Added to each activity's desire. Without auto-play the desire is 5, which passes.
constexpr float kActivityDesireBase = 5.0f;

}  // namespace

// True only for a subscribed service whose used hours plus hours fit its maximum. For example,
// with 8 used of 10, 2 hours fit and 3 do not. Without sheets, the added problem text is empty.
bool HomeService::HasRoom(int serviceID, int hours, std::list<ActionProblem>& problems) const {
  const auto it = m_services.find(serviceID);
  if (it != m_services.end() && it->second.a_serviceUsedHours + hours <= it->second.a_serviceMaxHours) return true;
  problems.push_back(
      ActionProblem{m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("serviceMaxHoursUsed") : ""});
  return false;
}

void HomeService::UpdateServices() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  std::vector<int> ids;
  for (const auto& [id, service] : m_services) ids.push_back(id);
  for (int id : ids) {
    const XMLInfo record = sheets->GetTagInfo(true, ObjInfo(id));
    m_services[id].a_serviceProblems.clear();
    // No person is passed, so wares of the character type are skipped here.
    BuyThroughService(nullptr, record);
    UseServiceForActivities(record);
    // Added to what the purchases and activities found, not in their place.
    std::list<ActionProblem> capacity;
    // Probes whether even one more hour fits. A full service gets the max-hours problem after any
    // others already found.
    HasRoom(id, 1, capacity);
    std::list<ActionProblem>& problems = m_services[id].a_serviceProblems;
    problems.insert(problems.end(), capacity.begin(), capacity.end());
  }
  m_infoGen.View().MarkDirty(ViewKind::HouseholdItems);
}

// Each purchase entry needs a positive auto-play desire, then both the affordability and room
// checks. A refused entry stores its problems and the loop moves on. A passing one books hours
// under the buying action, records the payment, and hands the wares to the household or the
// person.
void HomeService::BuyThroughService(const std::shared_ptr<Person>& person, const XMLInfo& service) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!sheets || !people) return;
  const int serviceID = service.GetObjInfoID();
  const int buyingAction = service.GetInt("homeService", "purchaseType");
  int hours = sheets->GetActionInfo(false, ObjInfo(buyingAction)).GetInt("action", "hours");
  if (hours <= 0) hours = kDefaultPurchaseHours;
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(service, 0, "homeService", "purchase")) {
    const XMLInfo ware = sheets->GetWareInfo(true, entry);
    const std::string owner = ware.GetText("shop", "type");
    // A person's own wares need a person to receive them.
    if (owner == "character" && !person) continue;
    AutoStack purchase;
    purchase.a_autoItemActionType = kActionPersonBuy;
    purchase.a_autoItemObjInfoID = entry.a_objInfoID;
    purchase.a_autoItemAmt = static_cast<int>(entry.a_amount);
    if (!people->m_autoPlay || !(people->m_autoPlay->GetBuyItemDesire(person, purchase) > 0.0f)) continue;
    const long long unitPrice = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(
                                                           ware, static_cast<long long>(ware.GetFloat("shop", "money")))
                                                     : static_cast<long long>(ware.GetFloat("shop", "money"));
    // Quantity times the inflated unit price, e.g. 3 × 40 gives 120.
    const long long cost = entry.a_amount * unitPrice;
    std::list<ActionProblem> problems;
    if (m_infoGen.a_pfm) m_infoGen.a_pfm->CanAfford(-cost, problems, 0, "");
    // Both checks add to one list, so a refusal shows every reason at once.
    HasRoom(serviceID, hours, problems);
    if (!problems.empty()) {
      SetServiceProblems(serviceID, problems);
      continue;
    }
    AddServiceUse(serviceID, buyingAction, hours);
    if (cost != 0 && m_infoGen.a_pfm) {
      m_infoGen.a_pfm->AddTransaction(cost, ware.GetInt("shop", "finType"), cost > 0, 0, 0);
    }
    // A ware of any other type is paid for and booked, but no asset is added.
    if (owner == "household") {
      AddHouseholdAssets(entry.a_objInfoID, m_infoGen, cost, entry.a_amount);
    } else if (owner == "character") {
      AddPersonAssets(entry.a_objInfoID, m_infoGen, person, cost, entry.a_amount);
    }
  }
}

// An activity needs a positive desire, affordability, room for its hours, and every required ware
// by tag and by id from the household's usable stock. If all pass, the hours are booked, the taken
// wares are used for those hours, and each spawn roll can add household wares. Hours are truncated
// to whole hours, e.g. 2.5 books 2.
void HomeService::UseServiceForActivities(const XMLInfo& service) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!sheets || !people) return;
  const int serviceID = service.GetObjInfoID();
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(service, 0, "homeService", "activity")) {
    const XMLInfo activity = sheets->GetActionInfo(true, entry);
    const float hours = activity.GetFloat("action", "hours");
    const long long price = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(activity, "action", "money")
                                                 : static_cast<long long>(activity.GetFloat("action", "money"));
    const float desire =
        (people->m_autoPlay ? people->m_autoPlay->GetWareSpawnDesire(nullptr, activity) : 0.0f) + kActivityDesireBase;
    if (!(desire > 0.0f)) continue;
    std::list<ActionProblem> problems;
    if (m_infoGen.a_pfm) m_infoGen.a_pfm->CanAfford(-price, problems, 0, "");
    HasRoom(serviceID, static_cast<int>(hours), problems);
    std::map<int, AssetStack> usable = people->m_householdStock.GetUsableByPower(0, sheets);
    std::vector<AssetStack> taken;
    if (StackM* stacks = m_infoGen.a_stackM) {
      // Wares are sought even after earlier problems, so every missing ware adds its own problem.
      taken = stacks->TakeWaresByTag(ReadObjInfoList(activity, "action", "wareTagReq"), usable, problems, false);
      const std::vector<AssetStack> byID =
          stacks->TakeWaresByID(ReadObjInfoList(activity, "action", "wareReq"), usable, problems, false);
      taken.insert(taken.end(), byID.begin(), byID.end());
    }
    if (!problems.empty()) {
      SetServiceProblems(serviceID, problems);
      continue;
    }
    AddServiceUse(serviceID, entry.a_objInfoID, static_cast<int>(hours));
    UseAssetConsumption(m_infoGen, taken, static_cast<int>(hours), nullptr);
    for (const ObjInfo& spawn : sheets->GetObjInfoListWithGroups(activity, 0, "action", "wareSpawn")) {
      // Without a random generator the draw is 1.0, so a spawn with a probability of at most 1
      // never happens.
      const float draw = m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPeople).RandFloat() : 1.0f;
      if (!(spawn.a_probability > draw)) continue;
      if (sheets->GetWareInfo(true, spawn).GetText("shop", "type") == "household") {
        AddHouseholdAssets(spawn.a_objInfoID, m_infoGen, 0, spawn.a_amount);
      }
    }
  }
}

// Usage history is kept newest first. The scan stops at the first entry older than this month. A
// repeat of the same action this month adds to its entry, and anything else goes in front, with
// the history cut to kServiceUsageEntries. An unknown service is ignored.
void HomeService::AddServiceUse(int serviceID, int actionID, int hours) {
  const auto it = m_services.find(serviceID);
  if (it == m_services.end()) return;
  ServiceStack& service = it->second;
  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  bool counted = false;
  for (BrandHist& entry : service.a_serviceUsage) {
    if (entry.a_brandTotalMonth < month) break;
    if (entry.a_brandTotalMonth == month && entry.a_brandObjInfoID == actionID) {
      entry.a_brandChange += static_cast<float>(hours);
      counted = true;
      break;
    }
  }
  if (!counted) {
    service.a_serviceUsage.push_front(BrandHist{actionID, static_cast<float>(hours), month});
    while (service.a_serviceUsage.size() > kServiceUsageEntries) service.a_serviceUsage.pop_back();
  }
  service.a_serviceUsedHours += hours;
}

void HomeService::PayServiceHours(int serviceID) {
  const auto it = m_services.find(serviceID);
  if (it == m_services.end() || !m_infoGen.a_xmlSheets) return;
  const XMLInfo record = m_infoGen.a_xmlSheets->GetTagInfo(true, ObjInfo(serviceID));
  const long long hourly = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(record, "homeService", "money")
                                                : MoneyFromDouble(record.GetFloat("homeService", "money"));
  // Hourly rate times used hours, e.g. 25 × 12 gives 300.
  const long long amount = MoneyTimes(hourly, it->second.a_serviceUsedHours);
  if (m_infoGen.a_pfm) {
    m_infoGen.a_pfm->AddTransaction(amount, record.GetInt("homeService", "finType"), amount > 0, 0,
                                    0);
  }
}

void HomeService::SetServiceProblems(int serviceID, const std::list<ActionProblem>& problems) {
  const auto it = m_services.find(serviceID);
  if (it != m_services.end()) it->second.a_serviceProblems = problems;
}

// The inner break only leaves the current service's activity list. The last service in order with
// room for an hour and a baby activity is returned as (service id, activity id), or (0, 0) if none
// qualifies.
std::pair<int, int> HomeService::FindBabyCareService() const {
  std::pair<int, int> found{0, 0};
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return found;
  for (const auto& [id, service] : m_services) {
    std::list<ActionProblem> ignored;
    if (!HasRoom(id, 1, ignored)) continue;
    const XMLInfo record = sheets->GetTagInfo(false, ObjInfo(id));
    for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(record, 0, "homeService", "activity")) {
      if (sheets->GetActionInfo(false, entry).GetFloat("action", "requireBaby") != 0.0f) {
        found = {id, entry.a_objInfoID};
        break;
      }
    }
  }
  return found;
}

ServiceStack HomeService::GetService(int serviceID) const {
  const auto it = m_services.find(serviceID);
  return it == m_services.end() ? ServiceStack{} : it->second;
}

// Subscribing again replaces the entry with fresh defaults, clearing its used hours, history and
// problems.
void HomeService::SubscribeService(int serviceID) {
  ServiceStack service;
  service.a_serviceObjInfoID = serviceID;
  m_services[serviceID] = service;
}

// The used hours are paid before the entry is erased. An unknown id does neither.
void HomeService::CancelService(int serviceID) {
  PayServiceHours(serviceID);
  m_services.erase(serviceID);
}
