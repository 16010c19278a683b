// Keeping the candidates of automatic play valid while homes, firms, sites
// and passions change, and the everyday round and the stock a new member
// starts with.
#include <algorithm>
#include <string>
#include <utility>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/MapM.h"

namespace {

// The everyday round's usual priority: an errand to restock does not come
// before a pressing need.
constexpr int kStockKeepingPriority = 2;

bool Offers(const std::vector<ObjInfo>& offered, int actionID) {
  return std::any_of(offered.begin(), offered.end(),
                     [actionID](const ObjInfo& entry) { return entry.a_objInfoID == actionID; });
}

}  // namespace

void AutoPlay::RemoveAutoStacksOfRestate(int propertyID) {
  std::map<int, std::vector<AutoStack>> removed;
  for (auto& [personID, candidates] : m_personToAutoStacks) {
    std::erase_if(candidates, [&, personID = personID](const AutoStack& candidate) {
      if (candidate.a_restateID != propertyID) return false;
      removed[personID].push_back(candidate);
      DebugLogInt("Removing autostack with restateID", propertyID);
      return true;
    });
  }
  // A property without candidates (a let flat, a workshop) leaves what the
  // household put aside when it left its home, so that the next home still
  // gets it back.
  if (!removed.empty()) m_personToRemovedHouseholdStacks = std::move(removed);
}

void AutoPlay::RestoreHouseholdAutoStacks(const HouseStack& home) {
  const std::map<int, std::vector<AutoStack>> putAside = m_personToRemovedHouseholdStacks;
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_actionFact || !m_infoGen.a_xmlSheets) return;
  const XMLInfo restate = m_infoGen.a_xmlSheets->GetRestateInfo(false, home.a_objInfo);
  const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(home.a_siteID) : Site{};
  for (const auto& [personID, candidates] : putAside) {
    const std::vector<ObjInfo> offered = people->m_actionFact->GetPassionActions(
        personID, site.a_siteObjInfoID, restate, home.a_siteID, "home", "activity");
    for (AutoStack candidate : candidates) {
      if (!Offers(offered, candidate.a_actionObjInfoID)) continue;
      candidate.a_siteID = home.a_siteID;
      candidate.a_restateID = home.a_propertyID;
      AddAutoStack(personID, candidate.a_priority, candidate);
    }
  }
}

void AutoPlay::RemoveAutoStacksOfFirm(int firmID) {
  for (auto& [personID, candidates] : m_personToAutoStacks) {
    std::erase_if(candidates, [firmID](const AutoStack& candidate) {
      if (candidate.a_firmID != firmID) return false;
      DebugLogInt("Removing autostack with firmID", firmID);
      return true;
    });
  }
}

void AutoPlay::RemoveAutoStacksOfFirmAction(int firmID, int actionObjInfoID) {
  for (auto& [personID, candidates] : m_personToAutoStacks) {
    std::erase_if(candidates, [firmID, actionObjInfoID](const AutoStack& candidate) {
      if (candidate.a_firmID != firmID || candidate.a_actionObjInfoID != actionObjInfoID) return false;
      DebugLogInt("Removing autostack with firmID", firmID);
      return true;
    });
  }
}

void AutoPlay::MoveAutoStacksOfFirm(int firmID, int siteID) {
  for (auto& [personID, candidates] : m_personToAutoStacks) {
    for (AutoStack& candidate : candidates) {
      if (candidate.a_firmID == firmID) candidate.a_siteID = siteID;
    }
  }
}

void AutoPlay::RemoveInvalidActivities(int personID, std::vector<AutoStack>& removed) {
  const auto listed = m_personToAutoStacks.find(personID);
  const PeopleM* people = m_infoGen.a_peopleM;
  if (listed == m_personToAutoStacks.end() || !people || !people->m_actionFact || !m_infoGen.a_xmlSheets) return;
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const ActionFact& rules = *people->m_actionFact;
  XMLInfo homeRecord;
  bool hasHome = false;
  if (m_infoGen.a_restateM && people->m_currentHomeStackID > 0) {
    const HouseStack home = m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID);
    hasHome = home.a_propertyID > 0;
    if (hasHome) homeRecord = sheets.GetRestateInfo(false, home.a_objInfo);
  }
  std::erase_if(listed->second, [&](const AutoStack& candidate) {
    if (candidate.a_autoActivityType != kAutoActivity) return false;
    // Job hunting and starting school are built by automatic play itself at
    // the site of the job or course it finds; no site offers them.
    if (IsBuiltByAutoPlay(candidate.a_actionObjInfoID)) return false;
    const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(candidate.a_siteID) : Site{};
    const XMLInfo siteRecord = sheets.GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
    std::vector<ObjInfo> offered = rules.GetPassionActions(personID, site.a_siteObjInfoID, siteRecord,
                                                           candidate.a_siteID, "activities", "activity");
    if (hasHome) {
      const std::vector<ObjInfo> atHome =
          rules.GetPassionActions(personID, site.a_siteObjInfoID, homeRecord, candidate.a_siteID, "home", "activity");
      offered.insert(offered.end(), atHome.begin(), atHome.end());
    }
    if (Offers(offered, candidate.a_actionObjInfoID)) return false;
    removed.push_back(candidate);
    DebugLogInt("Invalid activity, deleting", candidate.a_actionObjInfoID);
    return true;
  });
}

void AutoPlay::AddStartingAutoStacks(int personID) {
  AddEverydayRound(personID);
  AddStockKeeping(personID);
}

void AutoPlay::AddEverydayRound(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const auto person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !sheets) return;
  const HouseStack home = people->GetCurrentHome();
  std::vector<AutoStack>& listed = m_personToAutoStacks[personID];
  for (const ObjInfo& entry : sheets->GetGameplayConstantList("everyday", "activity")) {
    const int siteKind = static_cast<int>(entry.a_cond);
    const int priority = std::clamp(static_cast<int>(entry.a_amount), kHighestPriority, kLowestPriority);
    const auto held = [&entry](const std::vector<AutoStack>& candidates) {
      return std::any_of(candidates.begin(), candidates.end(), [&entry](const AutoStack& candidate) {
        return candidate.a_autoActivityType == kAutoActivity && candidate.a_actionObjInfoID == entry.a_objInfoID;
      });
    };
    if (held(listed)) continue;  // the player has it already
    if (siteKind > 0) {
      const int siteID = NearestSiteOfKind(*person, siteKind);
      if (siteID == 0) continue;
      AutoStack candidate = NewCandidate(kAutoActivity, siteID, entry.a_objInfoID, 0, 0, 0, true);
      candidate.a_priority = priority;
      listed.push_back(candidate);
      continue;
    }
    // Activities at home go with the household from home to home; without a
    // home they wait, put aside, for the next one.
    AutoStack candidate = NewCandidate(kAutoActivity, home.a_siteID, entry.a_objInfoID, 0, home.a_propertyID, 0, true);
    candidate.a_priority = priority;
    if (home.a_propertyID > 0) {
      listed.push_back(candidate);
    } else {
      m_personToRemovedHouseholdStacks[personID].push_back(candidate);
    }
  }
  if (listed.empty()) m_personToAutoStacks.erase(personID);
}

void AutoPlay::AddStockKeeping(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const auto person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !sheets || !m_infoGen.a_mapM) return;
  for (const ObjInfo& entry : sheets->GetGameplayConstantList("stock", "ware")) {
    const int siteKind = static_cast<int>(entry.a_cond);
    const XMLInfo shop = sheets->GetSiteInfo(false, ObjInfo(siteKind));
    const int buyAction = shop.GetObjInfo("purchases", "actionBuy").a_objInfoID;
    if (buyAction == 0) {
      DebugLog("ERROR: gameplayConstants.xml, stock, ware " + std::to_string(entry.a_objInfoID) + ": the site " +
               std::to_string(siteKind) + " names no purchases/actionBuy");
      continue;
    }
    const XMLInfo ware = sheets->GetWareInfo(false, ObjInfo(entry.a_objInfoID));
    if (ware.GetObjInfoID() == 0) {
      DebugLog("ERROR: gameplayConstants.xml, stock, ware " + std::to_string(entry.a_objInfoID) + ": no such ware");
      continue;
    }
    const int siteID = NearestSiteOfKind(*person, siteKind);
    if (siteID == 0) continue;  // no such shop in this city
    bool existed = false;
    AutoStack candidate =
        CreateAutoStack(kAutoShopping, personID, siteID, buyAction, entry.a_objInfoID, 0, 0, existed);
    if (existed) continue;  // the player keeps it in stock already
    candidate.a_autoItemObjInfoID = entry.a_objInfoID;
    candidate.a_autoItemAmt = std::max(static_cast<int>(entry.a_amount), 1);
    candidate.a_autoItemActionType = kActionPersonBuy;
    AddAutoStack(personID, kStockKeepingPriority, candidate);
  }
}

void AutoPlay::InitAfterLoad() {
  if (m_loadedPatch >= kPatch || !m_infoGen.a_peopleM) return;
  const int patch = std::exchange(m_loadedPatch, kPatch);
  for (int id : m_infoGen.a_peopleM->GetPersonIDs()) {
    if (patch < kPatchEverydayRound) AddEverydayRound(id);
    if (patch < kPatchStockKeeping) AddStockKeeping(id);
  }
}

int AutoPlay::NearestSiteOfKind(const Person& person, int siteKind) const {
  if (!m_infoGen.a_mapM) return 0;
  const MapSites& sites = m_infoGen.a_mapM->m_mapSites;
  const int width = m_infoGen.a_mapM->m_mapSize.x;
  int nearest = 0;
  int nearestTiles = 0;
  for (int siteID : sites.GetSiteIDsOfType(siteKind)) {
    const int tile = sites.GetSite(siteID).a_siteIntPos;
    if (width <= 0 || tile < 0) continue;
    const int tiles = HexDistance(person.m_pos.x, person.m_pos.y, tile % width, tile / width);
    if (nearest == 0 || tiles < nearestTiles) {
      nearest = siteID;
      nearestTiles = tiles;
    }
  }
  return nearest;
}
