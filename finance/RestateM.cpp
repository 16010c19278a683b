#include "finance/RestateM.h"

#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"

HouseStack RestateM::GetPlayerRestate(int propertyID) const {
  if (const auto it = m_playerOwned.find(propertyID); it != m_playerOwned.end()) return it->second;
  if (const auto it = m_playerRented.find(propertyID); it != m_playerRented.end()) return it->second;
  return HouseStack{};
}

void RestateM::SetOccupantState(int propertyID, int state) {
  if (auto it = m_playerOwned.find(propertyID); it != m_playerOwned.end()) it->second.a_occupantState = state;
  if (auto it = m_playerRented.find(propertyID); it != m_playerRented.end()) it->second.a_occupantState = state;
}

void RestateM::GetRequiredRestates(std::vector<int>& out, int siteID, const std::vector<ObjInfo>& requirements,
                                   std::list<ActionProblem>& problems) const {
  const std::vector<HouseStack> owned = GetOwnedRestatesAtSite(siteID);
  for (const ObjInfo& requirement : requirements) {
    long long missing = requirement.a_amount;
    for (const HouseStack& house : owned) {
      if (missing <= 0) break;
      if (house.a_objInfoID != requirement.a_objInfoID) continue;
      out.push_back(house.a_propertyID);
      --missing;
    }
    if (missing <= 0) continue;
    const std::string name = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetRestateInfo(true, requirement).GetName() : "";
    const std::string text = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("noObjectAvailable", "OBJECTNAME", name)
                                                   : std::string("noObjectAvailable");
    problems.push_back(ActionProblem{PadTextToWidth(text, "x" + LongLongToString(missing))});
  }
}
