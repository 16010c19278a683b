// Keeping the candidates of automatic play valid while homes, firms, sites
// and passions change.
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

// Keeps each person's automatic-play candidates in m_personToAutoStacks in step with changes to
// homes, firms, sites and passions. Removing a property's candidates puts them aside in
// m_personToRemovedHouseholdStacks, and RestoreHouseholdAutoStacks later re-adds those the new
// home's passions still offer, re-pointed at that home, so removal must come before restoring.
// Firm changes drop or re-site candidates in place. RemoveInvalidActivities prunes activities no
// longer offered and hands them back to the caller. Offers is the membership test behind both
// passion checks.
bool Offers(const std::vector<ObjInfo>& offered, int actionID) {
  return std::any_of(offered.begin(), offered.end(),
                     [actionID](const ObjInfo& entry) { return entry.a_objInfoID == actionID; });
}

}  // namespace

// Drops every person's candidates tied to the property and files them by person as the new
// put-aside list.
void AutoPlay::RemoveAutoStacksOfRestate(int propertyID) {
  std::map<int, std::vector<AutoStack>> removed;
  for (auto& [personID, candidates] : m_personToAutoStacks) {
    // The init-capture copies the map key so removed candidates can be filed under it inside the
    // lambda.
    std::erase_if(candidates, [&, personID = personID](const AutoStack& candidate) {
      if (candidate.a_restateID != propertyID) return false;
      removed[personID].push_back(candidate);
      DebugLogInt("Removing autostack with restateID", propertyID);
      return true;
    });
  }
  // The put-aside list is what the last property left behind, even nothing.
  m_personToRemovedHouseholdStacks = std::move(removed);
}

void AutoPlay::RestoreHouseholdAutoStacks(const HouseStack& home) {
  // Iterates a copy; the put-aside list itself is not cleared here.
  const std::map<int, std::vector<AutoStack>> putAside = m_personToRemovedHouseholdStacks;
  const PeopleM* people = m_infoGen.a_peopleM;
  // Without the action factory or sheets nothing is restored.
  if (!people || !people->m_actionFact || !m_infoGen.a_xmlSheets) return;
  const XMLInfo restate = m_infoGen.a_xmlSheets->GetRestateInfo(false, home.a_objInfo);
  // Without a map an empty Site is used.
  const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(home.a_siteID) : Site{};
  for (const auto& [personID, candidates] : putAside) {
    // Only the home activities the person's passions offer at the new home are eligible.
    const std::vector<ObjInfo> offered = people->m_actionFact->GetPassionActions(
        personID, site.a_siteObjInfoID, restate, home.a_siteID, "home", "activity");
    // Taken by value, so the re-pointing below leaves the put-aside entries unchanged.
    for (AutoStack candidate : candidates) {
      if (!Offers(offered, candidate.a_actionObjInfoID)) continue;
      candidate.a_siteID = home.a_siteID;
      candidate.a_restateID = home.a_propertyID;
      // Re-added at the priority it had before removal.
      AddAutoStack(personID, candidate.a_priority, candidate);
    }
  }
}

// Drops every person's candidates tied to the firm.
void AutoPlay::RemoveAutoStacksOfFirm(int firmID) {
  for (auto& [personID, candidates] : m_personToAutoStacks) {
    std::erase_if(candidates, [firmID](const AutoStack& candidate) {
      if (candidate.a_firmID != firmID) return false;
      DebugLogInt("Removing autostack with firmID", firmID);
      return true;
    });
  }
}

// Drops only candidates that match both the firm and the action.
void AutoPlay::RemoveAutoStacksOfFirmAction(int firmID, int actionObjInfoID) {
  for (auto& [personID, candidates] : m_personToAutoStacks) {
    std::erase_if(candidates, [firmID, actionObjInfoID](const AutoStack& candidate) {
      if (candidate.a_firmID != firmID || candidate.a_actionObjInfoID != actionObjInfoID) return false;
      DebugLogInt("Removing autostack with firmID", firmID);
      return true;
    });
  }
}

// A relocated firm keeps its candidates; only their site is updated.
void AutoPlay::MoveAutoStacksOfFirm(int firmID, int siteID) {
  for (auto& [personID, candidates] : m_personToAutoStacks) {
    for (AutoStack& candidate : candidates) {
      if (candidate.a_firmID == firmID) candidate.a_siteID = siteID;
    }
  }
}

// Checks only kAutoActivity candidates. One stays while the passions still offer its action at its
// site, or at the household's home when there is one. Removed ones are appended to the caller's
// vector, which is not cleared first.
void AutoPlay::RemoveInvalidActivities(int personID, std::vector<AutoStack>& removed) {
  const auto listed = m_personToAutoStacks.find(personID);
  const PeopleM* people = m_infoGen.a_peopleM;
  if (listed == m_personToAutoStacks.end() || !people || !people->m_actionFact || !m_infoGen.a_xmlSheets) return;
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const ActionFact& rules = *people->m_actionFact;
  XMLInfo homeRecord;
  bool hasHome = false;
  // A home counts only when a home stack is set and the property it returns has an ID above 0.
  if (m_infoGen.a_restateM && people->m_currentHomeStackID > 0) {
    const HouseStack home = m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID);
    hasHome = home.a_propertyID > 0;
    if (hasHome) homeRecord = sheets.GetRestateInfo(false, home.a_objInfo);
  }
  std::erase_if(listed->second, [&](const AutoStack& candidate) {
    if (candidate.a_autoActivityType != kAutoActivity) return false;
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
