#include "people/PeopleM.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/GameData.h"
#include "core/XMLSheets.h"
#include "finance/RestateM.h"
#include "people/Person.h"
#include "world/GOM.h"
#include "world/MapM.h"

PeopleM::PeopleM() : m_autoPlay(std::make_unique<AutoPlay>()), m_actionFact(std::make_unique<ActionFact>()) {}

PeopleM::~PeopleM() = default;

void PeopleM::SetInfoGen(const InfoGen& infoGen) {
  m_infoGen = infoGen;
  m_autoPlay->Init(infoGen);
  m_actionFact->Init(infoGen);
  m_homeService.SetInfoGen(infoGen);
  m_passionM.SetInfoGen(infoGen);
}

void PeopleM::InitNeeds() {
  if (m_infoGen.a_xmlSheets) {
    for (const auto& [id, tag] : m_infoGen.a_xmlSheets->GetAllTags()) {
      const float decayRate = tag.GetFloat("stats", "decayRate");
      if (decayRate > 0.0f) m_needDecayRates[id] = decayRate;
      auto keep = [id = id](std::map<int, std::vector<ObjInfo>>& lists, std::vector<ObjInfo> list) {
        if (!list.empty()) lists[id] = std::move(list);
      };
      keep(m_needImpactZero, ReadObjInfoList(tag, "need", "impactZero"));
      keep(m_needImpactFull, ReadObjInfoList(tag, "need", "impactFull"));
      keep(m_potentialImpactZero, m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(tag, 0, "potential", "impactZero"));
      keep(m_potentialImpactFull, m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(tag, 0, "potential", "impactFull"));
    }
  }
  m_autoPlay->InitAfterNeeds();
  m_actionFact->InitAfterNeeds();
  // TODO(people): the household's tag powers and their quest events.
}

void PeopleM::PostLoadInit() {
  // TODO(people): obsolete preferences of the members.
  m_autoPlay->InitAfterLoad();
  m_actionFact->InitAfterLoad();
  m_passionM.ValidatePassionOutcomes();
}

std::shared_ptr<Person> PeopleM::GetPerson(int personID, bool warn) const {
  if (std::find(m_personIDs.begin(), m_personIDs.end(), personID) == m_personIDs.end()) {
    if (warn) DebugLogInt("ERROR: No person found with id", personID);
    return nullptr;
  }
  if (!m_infoGen.a_gom) return nullptr;
  return std::dynamic_pointer_cast<Person>(m_infoGen.a_gom->GetObject(personID));
}

HouseStack PeopleM::GetCurrentHome() const {
  return m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPlayerRestate(m_currentHomeStackID) : HouseStack{};
}

int PeopleM::GetHomeTile() const {
  const HouseStack home = GetCurrentHome();
  return home.a_propertyID < 1 ? -1 : home.a_siteIntPos;
}

void PeopleM::SetCurrentHome(int propertyID) {
  if (m_infoGen.a_restateM) m_infoGen.a_restateM->SetOccupantState(m_currentHomeStackID, 0);
  m_currentHomeStackID = propertyID;
  if (m_infoGen.a_restateM) m_infoGen.a_restateM->SetOccupantState(propertyID, 1);
}

void PeopleM::AddIssue(const IssueStack& issue, bool atBack) {
  if (atBack) {
    m_issues.push_back(issue);
  } else {
    m_issues.push_front(issue);
  }
}

std::shared_ptr<Person> PeopleM::CreatePerson(const CharStack& character, int column, int row) {
  std::shared_ptr<Person> person;
  Person::Create(person, m_infoGen, character, column, row, ObjInfo(kPersonRecordID));
  return person;
}

v2i PeopleM::GetStartPosition() const {
  if (m_infoGen.a_xmlSheets && m_infoGen.a_gameData) {
    const XMLInfo city =
        m_infoGen.a_xmlSheets->GetCityInfo(true, ObjInfo(m_infoGen.a_gameData->a_customData.a_cityObjInfoID));
    const int x = static_cast<int>(city.GetFloat("startConditions", "startX"));
    const int y = static_cast<int>(city.GetFloat("startConditions", "startY"));
    if (x != 0 || y != 0) return v2i(x, y);
    // TODO(business): the city catalogue's fixed sites, read from the city here.
    const std::vector<ObjInfo> fixedSites = ReadObjInfoList(city, "siteFixed", "site");
    if (!fixedSites.empty()) {
      return v2i(static_cast<int>(fixedSites.front().a_probability), static_cast<int>(fixedSites.front().a_cond));
    }
  }
  const v2i size = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize : v2i();
  return v2i(size.x / 2, size.y / 2);
}
