#pragma once
// What a player sets up for a member before leaving it to automatic play,
// through the operations behind the panels: the priority control of the
// actions panel's rows (an activity at home or at a site) and the stock a
// player keeps through the shopping panel. The game gives no member any
// candidate of its own; the long runs give their members these.
#include <algorithm>
#include <memory>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "business/JobM.h"
#include "core/RecordHelpers.h"
#include "core/HexGeometry.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/InfoGen.h"
#include "world/MapM.h"

namespace player_candidates {

// An activity at home (site kind 0) or at the nearest site of the kind, at a priority.
struct RoundEntry {
  int a_activity;
  int a_siteKind;
  int a_priority;
};
// A ware kept at an amount, bought at the nearest shop of the kind.
struct StockEntry {
  int a_ware;
  int a_shopKind;
  int a_amount;
};

// Sleep, meals, washing, play and care at home, shopping and the park nearby.
inline constexpr RoundEntry kRound[] = {
    {70202, 0, 1},     {70102, 0, 2},     {70101, 0, 2},     {70442, 0, 2},     {70131, 0, 2},
    {70103, 0, 2},     {70132, 0, 2},     {70111, 0, 2},     {70133, 0, 2},     {70105, 0, 2},
    {70134, 0, 2},     {70110, 0, 2},     {70114, 0, 2},     {70104, 21001, 2}, {70113, 21001, 2},
    {70106, 21006, 2}, {70115, 21006, 2}, {70116, 21006, 2},
};
inline constexpr StockEntry kStock[] = {{20101, 21001, 4}, {20102, 21007, 4}, {20209, 21007, 2}};
inline constexpr int kStockPriority = 2;

inline int NearestSiteOfKind(const InfoGen& bundle, const Person& person, int siteKind) {
  if (!bundle.a_mapM) return 0;
  const MapSites& sites = bundle.a_mapM->m_mapSites;
  const int width = bundle.a_mapM->m_mapSize.x;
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

// The priority control of one row: the candidate is found or made, then set.
inline void RaisePriority(AutoPlay& autoPlay, int personID, int kind, int siteID, int activity, int restateID,
                          int priority) {
  bool existed = false;
  const AutoStack candidate = autoPlay.CreateAutoStack(kind, personID, siteID, activity, 0, restateID, 0, existed);
  autoPlay.AddAutoStack(personID, priority, candidate);
}

// The round at the household's home and the nearest sites; nothing at home without one.
inline void SetUpRound(const InfoGen& bundle, int personID) {
  PeopleM* people = bundle.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !people->m_autoPlay) return;
  const HouseStack home = people->GetCurrentHome();
  for (const RoundEntry& entry : kRound) {
    if (entry.a_siteKind == 0) {
      if (home.a_propertyID <= 0) continue;
      RaisePriority(*people->m_autoPlay, personID, kAutoActivity, home.a_siteID, entry.a_activity, home.a_propertyID,
                    entry.a_priority);
      continue;
    }
    const int siteID = NearestSiteOfKind(bundle, *person, entry.a_siteKind);
    if (siteID != 0) {
      RaisePriority(*people->m_autoPlay, personID, kAutoActivity, siteID, entry.a_activity, 0, entry.a_priority);
    }
  }
}

// The stock a player keeps for the member, as the shopping panel adds it.
inline void SetUpStock(const InfoGen& bundle, int personID) {
  PeopleM* people = bundle.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !people->m_autoPlay || !bundle.a_xmlSheets) return;
  for (const StockEntry& entry : kStock) {
    const XMLInfo shop = bundle.a_xmlSheets->GetSiteInfo(false, ObjInfo(entry.a_shopKind));
    const int buyAction = shop.GetObjInfo("purchases", "actionBuy").a_objInfoID;
    const int siteID = NearestSiteOfKind(bundle, *person, entry.a_shopKind);
    if (buyAction == 0 || siteID == 0) continue;
    bool existed = false;
    AutoStack candidate =
        people->m_autoPlay->CreateAutoStack(kAutoShopping, personID, siteID, buyAction, entry.a_ware, 0, 0, existed);
    candidate.a_autoItemObjInfoID = entry.a_ware;
    candidate.a_autoItemAmt = entry.a_amount;
    candidate.a_autoItemActionType = kActionPersonBuy;
    people->m_autoPlay->AddAutoStack(personID, kStockPriority, candidate);
  }
}

// Both, for a member the player leaves to automatic play.
inline void SetUpEveryday(const InfoGen& bundle, int personID) {
  SetUpRound(bundle, personID);
  SetUpStock(bundle, personID);
}

// The enrol row of the actions panel's education tab for a child: the first
// course of the data it may take, at the first site that teaches it, queued
// at the back. False when there is none.
inline bool QueueFirstSchool(const InfoGen& bundle, int personID) {
  PeopleM* people = bundle.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !people->m_actionFact || !bundle.a_xmlSheets || !bundle.a_mapM) return false;
  XMLSheets& sheets = *bundle.a_xmlSheets;
  const int age = person->m_charStack.a_ageMonths;
  const IncomeSt& book = person->m_experience.m_experienceBook;
  for (const auto& [eduID, education] : sheets.GetKindIndex(kKindEducation)) {
    if (IsUnderMinAgeAction(education, age) || IsOverMaxAgeAction(education, age)) continue;
    const std::vector<ObjInfo> required = ReadObjInfoList(education, "requires", "xpReq");
    const bool qualified = std::all_of(required.begin(), required.end(), [&book](const ObjInfo& entry) {
      return book.GetBalance(entry.a_objInfoID) >= entry.a_amount;
    });
    if (!qualified) continue;
    for (const auto& [siteID, site] : bundle.a_mapM->m_mapSites.m_sites) {
      const std::vector<ObjInfo> courses =
          ReadObjInfoList(sheets.GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)), "education", "course");
      const bool teaches = std::any_of(courses.begin(), courses.end(),
                                       [id = eduID](const ObjInfo& course) { return course.a_objInfoID == id; });
      if (!teaches) continue;
      std::list<ActionProblem> reasons;
      PlayerAction enrol = people->m_actionFact->CheckActionRequirements(
          personID, kActivityStartSchool, siteID, eduID, &reasons, 0, 0, 0, 0, kActionGen,
          ActionCheckOptions{true, 0, true});
      enrol.a_actionXMLSubType = "actionEnrol";
      person->m_actionM.AddAction(enrol, true);
      return true;
    }
  }
  return false;
}

// The first open job the member qualifies for, taken as a successful
// interview gives it. False when there is none (or no such member).
inline bool TakeFirstOpenJob(const InfoGen& bundle, int personID) {
  PeopleM* people = bundle.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !people->m_actionFact || !bundle.a_jobM || !bundle.a_xmlSheets) return false;
  JobM& jobs = *bundle.a_jobM;
  for (const auto& [id, job] : jobs.m_openJobs) {
    std::list<ActionProblem> problems;
    const XMLInfo record = bundle.a_xmlSheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
    people->m_actionFact->CheckActionPersonRequirements(record, problems, person);
    if (!problems.empty()) continue;
    const JobStack taken = job;
    jobs.RemoveOpenJob(id);
    jobs.StartJob(personID, taken);
    return true;
  }
  return false;
}

}  // namespace player_candidates
