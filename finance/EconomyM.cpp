#include "finance/EconomyM.h"

#include <cmath>

#include "business/AssetStack.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"

long long EconomyM::GetInflatedValue(const XMLInfo& record, const std::string& section, const std::string& key) const {
  return GetInflatedPrice(record, static_cast<long long>(record.GetFloat(section, key)));
}

long long EconomyM::GetStudyCost(const XMLInfo& education) const {
  return -GetInflatedValue(education, "study", "money");
}

long long EconomyM::GetSkilledMoneyAmount(const XMLInfo& record, int personID, const std::string& section,
                                          const std::string& key) const {
  const float skill = record.GetFloat(section, key + "Skill");
  float mult = 1.0f;
  if (skill != 0.0f && m_infoGen.a_peopleM && m_infoGen.a_peopleM->GetPerson(personID, true)) mult = skill;
  auto amount = static_cast<long long>(static_cast<float>(GetInflatedValue(record, section, key)) * mult);
  const float variance = record.GetFloat(section, key + "Variance");
  if (variance != 0.0f && m_infoGen.a_randGen) {
    const double deviation = std::fabs(static_cast<double>(amount) * static_cast<double>(variance));
    amount = static_cast<long long>(
        m_infoGen.a_randGen->GetStream(kRandPeople).RandNormal(static_cast<double>(amount), deviation));
  }
  return amount;
}

long long EconomyM::GetAssetSaleValue(const AssetStack& asset) const {
  if (!m_infoGen.a_xmlSheets) return 0;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(true, asset.a_objInfo);
  const long long price = GetInflatedValue(ware, "shop", "money");
  return static_cast<long long>(static_cast<double>(price) * (static_cast<double>(asset.a_condition) * -0.5));
}
