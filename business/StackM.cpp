/*
 * Implements the StackM wares service and the WareCounts tally. Requirements are met in two ways:
 * TakeWaresByTag and TakeWaresByID pick concrete items from a stock map, while CountUsableWares
 * fills a sorted WareCounts once, so that CheckWaresByTag and CheckWaresByID answer counts by
 * binary search. Both ways report shortfalls through ShortfallText, which caches lines per counter
 * tick, sheet store and content stamp. RemoveWares uses the take functions all or nothing, and
 * MonthlyStockCheck draws a burglary and moves items to the stolen maps. SpawnWares and
 * PickSpawnSites create wares and sites by chance, with every draw taken from the kRandPeople
 * stream.
 */
#include "business/StackM.h"

#include <algorithm>

#include <cmath>

#include "actions/QuestM.h"
#include "business/StockRules.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

// A ware without hours (or with nonsense below zero) does not wear that way.
float InverseOf(float hours) { return hours > 0.0f ? 1.0f / hours : 0.0f; }

// The industry growth scale of a search and the sites it turns up at the least.
constexpr float kSpawnGrowthScale = 20.0f;
constexpr float kSpawnBaseSites = 3.0f;

// Burglars take half of an inventory entry; the quest that explains a burglary.
constexpr float kInventoryTheftShare = 0.5f;

}  // namespace

AssetStack PickRandomStockEntry(const std::map<int, AssetStack>& entries, int r) {
  if (entries.empty()) return AssetStack();
  auto it = entries.begin();
  // The draw is made unsigned before the modulo, so a negative r still lands in range; with a
  // 32-bit unsigned, r = -1 and three entries pick position 0.
  std::advance(it, static_cast<long>(static_cast<unsigned>(r) % entries.size()));
  return it->second;
}

float StackM::GetStolenItemsChance(float used, float capacity) const {
  const float crime = m_infoGen.a_gameData ? m_infoGen.a_gameData->GetPolicyEffect(kPolicyEffectCrime) : 0.0f;
  // For example, used 150, capacity 100 and crime 0.2 give 0.2 x 0.5 = 0.1.
  const float ratio = capacity > 0.0f ? used / capacity - 1.0f : 1.0f;
  return crime * ratio;
}

bool StackM::MonthlyStockCheck(Stockpile& stock, int firmID, const HouseStack& property,
                               const std::string& ownerName, float used) {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!m_infoGen.a_randGen) return false;
  std::map<int, AssetStack> spaceItems;
  // Only assets whose ware has a nonzero "floorspace" stat can be taken as items; without sheets
  // none qualify.
  for (const auto& [key, item] : stock.m_assets) {
    if (sheets && sheets->GetWareInfo(false, item.a_objInfo).GetStat("floorspace") != 0.0f) spaceItems[key] = item;
  }
  // A copy, so the pick and its amount come from the inventory as it was before StealInventory
  // changes the stock.
  const std::map<int, AssetStack> inventory = stock.m_inventory;
  const float capacity = property.a_houseFloorspace;
  // At or under capacity no draw is taken, so the random stream does not advance.
  if (used <= capacity) return false;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  if (!stream.Chance(GetStolenItemsChance(used, capacity))) return false;

  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  std::vector<std::string> names;
  if (!spaceItems.empty()) {
    const AssetStack pick = PickRandomStockEntry(spaceItems, stream.RandInt());
    stock.m_assets.erase(pick.a_propertyID);
    stock.m_stolenAssets[pick.a_propertyID] = pick;
    MarkRobbery(month);
    names.push_back(WareName(pick));
  }
  if (!inventory.empty()) {
    const AssetStack pick = PickRandomStockEntry(inventory, stream.RandInt());
    // Truncated: an entry of 5 loses 2, and an entry of 1 loses nothing.
    const int stolen = static_cast<int>(static_cast<float>(pick.a_assetAmt) * kInventoryTheftShare);
    // Half of a single unit is nothing: no theft, no notice, no robbery month.
    if (stolen >= 1) {
      StealInventory(stock, pick, stolen);
      MarkRobbery(month);
      names.push_back(WareName(pick));
    }
  }
  if (!names.empty()) PostBurglaryNotice(names, firmID, ownerName.empty() ? std::string("??") : ownerName);
  // True whenever the draw passed, even when both picks took nothing.
  return true;
}

void StackM::StealInventory(Stockpile& stock, const AssetStack& pick, int stolen) const {
  const int wareID = pick.a_objInfo.a_objInfoID;
  stock.RemoveInventory(wareID, stolen);
  bool merged = false;
  // Every stolen entry of the same ware grows by the units, saturating and capped at kMostAmount:
  // 4 held and 2 stolen make 6.
  for (auto& [key, held] : stock.m_stolenInventory) {
    if (held.a_objInfo.a_objInfoID != wareID) continue;
    held.a_assetAmt = std::min(SaturatingIntAdd(held.a_assetAmt, stolen), kMostAmount);
    merged = true;
  }
  if (merged) return;
  AssetStack taken = pick;
  taken.a_assetAmt = stolen;
  // A new entry is keyed by the picked entry's propertyID and holds only the stolen units.
  stock.m_stolenInventory[taken.a_propertyID] = taken;
}

void StackM::MarkRobbery(int month) const {
  // Each robbery overwrites the month, so only the latest one is kept.
  if (m_infoGen.a_gameData) m_infoGen.a_gameData->a_unreportedRobberyMonth = month;
}

std::string StackM::WareName(const AssetStack& item) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetWareInfo(true, item.a_objInfo).GetName() : std::string();
}

void StackM::PostBurglaryNotice(const std::vector<std::string>& names, int firmID,
                                const std::string& place) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_peopleM) return;
  std::string joined;
  for (const std::string& name : names) joined += name + ",";
  while (!joined.empty() && joined.back() == ',') joined.pop_back();
  IssueStack notice;
  notice.a_issueDescription = sheets->Translate("itemStolen", "ITEMNAME", joined, "LOCATIONNAME", place);
  notice.a_issueTooltip = sheets->Translate("itemLackFloorspace") + "\n\n" + sheets->Translate("clickView");
  notice.a_issueImage = "UIIconBurglary";
  // A firm notice points at the firm; a household notice opens the household assets tab instead.
  if (firmID > 0) {
    notice.a_issueFirmID = firmID;
    notice.a_issueType = kIssueFirmNotice;
  } else {
    notice.a_issueTabToOpen = "TabHouseholdAssets";
    notice.a_issueType = kIssueHouseholdItems;
  }
  notice.a_issueSuperImportant = true;
  m_infoGen.a_peopleM->AddIssue(notice, true);
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kBurglaryQuest, 0);
}

float StackM::GetUsageRate(int wareID) const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  // A usageHours of 200 gives 0.005 condition per hour of use.
  return InverseOf(m_infoGen.a_xmlSheets->GetCachedFloat(wareID, "stats", "usageHours"));
}

float StackM::GetDecayRate(int wareID) const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  return InverseOf(m_infoGen.a_xmlSheets->GetCachedFloat(wareID, "stats", "decayHours"));
}

long long StackM::GetUsageCost(const std::map<int, float>& usage) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return 0;
  long long total = 0;
  for (const auto& [tagID, amount] : usage) {
    const XMLInfo tag = sheets->GetTagInfo(true, ObjInfo(tagID));
    // The base cost is truncated before the multiplication: 12.7 becomes 12, and with an amount of
    // 1.5 that gives 18 before conversion.
    const int base = TruncateToInt(tag.GetStat("baseCost"));
    const long long cost = MoneyFromDouble(static_cast<float>(base) * amount);
    // Inflation is applied per tag, and the results are then summed with AddMoney.
    total = AddMoney(total, m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(tag, cost) : cost);
  }
  return total;
}

// ---- Taking wares ----

ActionProblem StackM::ShortfallLine(const std::string& name, int missing) const {
  ActionProblem problem;
  problem.a_problemString =
      PadTextToWidth(m_infoGen.a_xmlSheets->Translate("noObjectAvailable", "OBJECTNAME", name), "x" + IntToString(missing));
  return problem;
}

const std::string& StackM::ShortfallText(int kindIndex, const XMLInfo& record, int missing) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const long long tick = m_infoGen.a_counter ? m_infoGen.a_counter->uniCount : -1;
  const std::uint64_t stamp = sheets ? sheets->GetContentStamp() : 0;
  // The cache empties when the counter tick, the sheet store or its content stamp changes, so a
  // line is rebuilt after any of the three. Without a counter the tick stays -1.
  if (tick != m_shortfallTick || sheets != m_shortfallSheets || stamp != m_shortfallStamp) {
    m_shortfallTexts.clear();
    m_shortfallTick = tick;
    m_shortfallSheets = sheets;
    m_shortfallStamp = stamp;
  }
  // The number missing is part of the key, so the same tag short by 1 and short by 2 are separate
  // lines.
  const auto key = std::make_tuple(kindIndex, record.GetObjInfoID(), missing);
  auto found = m_shortfallTexts.find(key);
  if (found == m_shortfallTexts.end()) {
    found = m_shortfallTexts.emplace(key, ShortfallLine(record.GetName(), missing).a_problemString).first;
  }
  // A std::map reference survives later insertions but not the next clear; callers copy it into an
  // ActionProblem at once.
  return found->second;
}

bool StackM::Applies(const ObjInfo& requirement, bool useChance) const {
  if (!useChance) return true;
  if (!m_infoGen.a_randGen) return false;
  // Strictly greater: a probability of 0.3 applies when the draw is below 0.3. With useChance set
  // and no generator, nothing applies.
  return requirement.a_probability > m_infoGen.a_randGen->GetStream(kRandPeople).RandFloat();
}

void WareCounts::Clear() {
  m_wares.clear();
  m_tags.clear();
}

void WareCounts::AddItem(const AssetStack& item, const std::vector<ObjInfo>& power) {
  // The negated test also drops an item whose condition is NaN.
  if (!(item.a_condition > 0.0f)) return;
  m_wares.push_back(item.a_objInfo.a_objInfoID);
  // Each power entry adds one tag id, so an item with two entries for the same tag counts twice.
  for (const ObjInfo& entry : power) m_tags.push_back(entry.a_objInfoID);
}

void WareCounts::Sort() {
  std::sort(m_wares.begin(), m_wares.end());
  std::sort(m_tags.begin(), m_tags.end());
}

int WareCounts::Count(const std::vector<int>& ids, int id) {
  // equal_range needs sorted ids, so Sort must have run after the last AddItem.
  const auto [first, last] = std::equal_range(ids.begin(), ids.end(), id);
  return static_cast<int>(last - first);
}

void StackM::CountUsableWares(const Person& person, WareCounts& counts) const {
  counts.Clear();
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !m_infoGen.a_xmlSheets) return;
  people->ForEachItemUsableBy(
      person, [this](int wareID) -> const std::vector<ObjInfo>& { return PowerListOf(wareID); },
      [&counts](const AssetStack& item, const std::vector<ObjInfo>& power) { counts.AddItem(item, power); });
  counts.Sort();
}

const std::vector<ObjInfo>& StackM::PowerListOf(int wareID) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // No null check here: the only caller, CountUsableWares, returns early without sheets.
  const std::uint64_t stamp = sheets->GetContentStamp();
  if (sheets != m_powerListsSheets || stamp != m_powerListsStamp) {
    m_powerLists.clear();
    m_powerListsSheets = sheets;
    m_powerListsStamp = stamp;
  }
  const auto found = m_powerLists.find(wareID);
  if (found != m_powerLists.end()) return *found->second;
  const std::vector<ObjInfo>& list = sheets->CachedObjInfoList(wareID, "tags", "power");
  // The stored pointer refers to the store's own list and is dropped whenever the store or its
  // stamp changes.
  m_powerLists.emplace(wareID, &list);
  return list;
}

void StackM::CheckWaresByTag(const std::vector<ObjInfo>& requirements, const WareCounts& counts,
                             std::list<ActionProblem>& errors) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  for (const ObjInfo& requirement : requirements) {
    const XMLInfo tag = sheets->GetTagInfo(true, requirement);
    // A negative result means a surplus and gives no line: an amount of 2 with one item counted is
    // 1 missing.
    const int missing = static_cast<int>(requirement.a_amount) - counts.OfTag(requirement.a_objInfoID);
    if (missing > 0) errors.push_back(ActionProblem{ShortfallText(kKindTag, tag, missing)});
  }
}

void StackM::CheckWaresByID(const std::vector<ObjInfo>& requirements, const WareCounts& counts,
                            std::list<ActionProblem>& errors) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  for (const ObjInfo& requirement : requirements) {
    const XMLInfo ware = sheets->GetWareInfo(true, requirement);
    const int wanted = static_cast<int>(requirement.a_amount);
    // The clamp keeps the number missing between 0 and the amount wanted.
    const int missing = wanted - std::min(wanted, counts.OfWare(requirement.a_objInfoID));
    if (missing > 0) errors.push_back(ActionProblem{ShortfallText(kKindWare, ware, missing)});
  }
}

std::vector<AssetStack> StackM::TakeWaresByTag(const std::vector<ObjInfo>& requirements,
                                               const std::map<int, AssetStack>& stock,
                                               std::list<ActionProblem>& errors, bool useChance) {
  std::vector<AssetStack> taken;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return taken;
  // Each ware's power list is read in place, not copied for every requirement and item.
  auto powerOf = [&](int wareID) -> const std::vector<ObjInfo>& {
    return sheets->CachedObjInfoList(wareID, "tags", "power");
  };
  for (const ObjInfo& requirement : requirements) {
    if (!Applies(requirement, useChance)) continue;
    const XMLInfo tag = sheets->GetTagInfo(true, requirement);
    // Power -> the items providing the tag at that power, in stock order.
    std::map<int, std::vector<const AssetStack*>> candidates;
    int available = 0;
    for (const auto& [key, item] : stock) {
      if (!(item.a_condition > 0.0f)) continue;
      for (const ObjInfo& power : powerOf(item.a_objInfo.a_objInfoID)) {
        if (power.a_objInfoID != requirement.a_objInfoID) continue;
        // An item with several entries for this tag is listed once per entry and may be taken more
        // than once.
        candidates[static_cast<int>(power.a_amount)].push_back(&item);
        ++available;
      }
    }
    const int need = static_cast<int>(requirement.a_amount);
    // The shortfall is reported, but picking still goes on and takes every item available.
    if (need - available > 0) errors.push_back(ActionProblem{ShortfallText(kKindTag, tag, need - available)});
    // The stop is tested after each item, so a need below 1 still takes one.
    int remaining = need;
    bool done = false;
    // For example, with a need of 2, item A at power 3 and items B and C at power 1, A and then B
    // are taken. A need of 0 still takes A and leaves remaining at -1, which logs the warning.
    for (auto level = candidates.rbegin(); level != candidates.rend() && !done; ++level) {
      for (const AssetStack* item : level->second) {
        taken.push_back(*item);
        done = --remaining <= 0;
        if (done) break;
      }
    }
    if (remaining < 0) DebugLog("WARNING: RemainingReq negative, trying to take less than available");
  }
  return taken;
}

std::vector<AssetStack> StackM::TakeWaresByID(const std::vector<ObjInfo>& requirements,
                                              const std::map<int, AssetStack>& stock,
                                              std::list<ActionProblem>& errors, bool useChance) {
  std::vector<AssetStack> taken;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return taken;
  for (const ObjInfo& requirement : requirements) {
    if (!Applies(requirement, useChance)) continue;
    const XMLInfo ware = sheets->GetWareInfo(true, requirement);
    int remaining = static_cast<int>(requirement.a_amount);
    for (const auto& [key, item] : stock) {
      // The stop is tested before each item, so unlike the tag pick a requirement of 0 takes
      // nothing.
      if (remaining <= 0) break;
      if (!(item.a_condition > 0.0f)) continue;
      if (item.a_objInfo.a_objInfoID != requirement.a_objInfoID) continue;
      taken.push_back(item);
      --remaining;
    }
    // The name is read only for the line: most requirements are met.
    if (remaining > 0) errors.push_back(ActionProblem{ShortfallText(kKindWare, ware, remaining)});
  }
  return taken;
}

void StackM::RemoveWares(int personID, const XMLInfo& record, const std::string& section,
                         const std::string& keySuffix) {
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!people || !sheets) return;
  const auto person = people->GetPerson(personID, true);
  if (!person) return;
  const std::vector<ObjInfo> byTag = sheets->GetObjInfoListWithGroups(record, 0, section, "wareTagRemove" + keySuffix);
  const std::vector<ObjInfo> byID = sheets->GetObjInfoListWithGroups(record, 0, section, "wareRemove" + keySuffix);
  if (byTag.empty() && byID.empty()) return;
  // Both picks read the same unchanged stock, so an item picked by two requirements is erased only
  // once.
  const std::map<int, AssetStack> stock = people->GetItemsUsableBy(*person);
  std::list<ActionProblem> errors;
  std::vector<AssetStack> taken = TakeWaresByTag(byTag, stock, errors, true);
  const std::vector<AssetStack> takenByID = TakeWaresByID(byID, stock, errors, true);
  taken.insert(taken.end(), takenByID.begin(), takenByID.end());
  // All or nothing: a removal that falls short takes none of the others.
  if (!errors.empty()) return;
  bool householdChanged = false;
  for (const AssetStack& item : taken) {
    // An owner id of 0 marks a household item; an item of any other person is picked but left in
    // place.
    if (item.a_assetPersonID == 0) {
      householdChanged |= people->m_householdStock.m_assets.erase(item.a_propertyID) > 0;
    } else if (item.a_assetPersonID == personID) {
      person->m_stockpile.m_assets.erase(item.a_propertyID);
    }
  }
  // Household tags are refreshed only when an erase actually removed an entry.
  if (householdChanged) people->RefreshHouseholdTags();
}

std::vector<AssetStack> StackM::SpawnWares(int personID, const XMLInfo& record, const std::string& section) {
  std::vector<AssetStack> made;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_randGen) return made;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(record, 0, section, "wareSpawn")) {
    // The same strict test as Applies: an entry of chance 0 never spawns.
    if (!(entry.a_probability > stream.RandFloat())) continue;
    const std::string type = sheets->GetWareInfo(true, entry).GetText("shop", "type");
    const auto count = static_cast<int>(entry.a_amount);
    std::vector<AssetStack> items;
    // "household" wares go to the household and "character" wares to the person when found; any
    // other type is logged, and the entry adds nothing.
    if (type == "household") {
      items = AddHouseholdAssets(entry.a_objInfoID, m_infoGen, 0, count);
    } else if (type == "character") {
      const auto person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, false) : nullptr;
      if (person) items = AddPersonAssets(entry.a_objInfoID, m_infoGen, person, 0, count);
    } else {
      DebugLogText("WARNING: itemType not specified correctly", record.GetName());
    }
    made.insert(made.end(), items.begin(), items.end());
  }
  return made;
}

std::vector<Site> StackM::PickSpawnSites(int recordID, const std::string& section, const std::string& key,
                                         const std::string& groupKey) {
  std::vector<Site> picked;
  MapM* map = m_infoGen.a_mapM;
  if (!map || !m_infoGen.a_randGen) return picked;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  MapSites& sites = map->m_mapSites;
  std::map<int, Site> candidates = sites.FindSitesInGroup(recordID, section, key, groupKey, true);
  const float growth = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetIndustryModifier(recordID, kSpawnGrowthScale)
                                            : 0.0f;
  // The fractional part of the level is the chance of one more site: a growth of 1.4 gives a level
  // of 4.4, so 4 sites, plus a fifth when the draw is below 0.4. A level below 0 gives no sites.
  const float level = growth + kSpawnBaseSites;
  int count = static_cast<int>(std::floor(level));
  if (level - static_cast<float>(count) > stream.RandFloat()) ++count;
  DebugLogInt("Spawn total from inflation", count);
  for (int n = 0; n < count; ++n) {
    if (!candidates.empty()) {
      auto candidate = candidates.begin();
      std::advance(candidate, stream.RandInt() % static_cast<int>(candidates.size()));
      const Site site = candidate->second;
      // Erased so that the same existing site cannot be picked twice.
      candidates.erase(candidate);
      // A candidate with site id 0 falls through to spawning a new site.
      if (site.a_siteID != 0) {
        picked.push_back(site);
        continue;
      }
    }
    const int siteID = sites.SpawnRandomSiteFromGroup(ObjInfo(recordID), section, key, groupKey);
    // A failed spawn just drops that site, so the result can hold fewer than count sites.
    if (siteID <= 0) continue;
    const auto made = sites.m_sites.find(siteID);
    if (made != sites.m_sites.end() && made->second.a_siteID > 0) picked.push_back(made->second);
  }
  return picked;
}
