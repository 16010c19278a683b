// New characters from the data: names from the city's name lists, the
// default preference levels and a body type for the character art.
#include "core/NameLists.h"
#include "core/RandUnit.h"
#include "core/RecordHelpers.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

ObjInfo XMLSheets::ChooseLastNameFile(int cityID, RandUnit& stream) const {
  const XMLInfo city = GetCityInfo(true, ObjInfo(cityID));
  const std::vector<ObjInfo> nameTags = GetObjInfoListWithGroups(city, 0, "fileNames", "lastName");
  const float r = static_cast<float>(stream.RandInt()) / static_cast<float>(kRandRange);
  return PickWeightedObjInfo(nameTags, r);
}

std::pair<std::string, std::string> XMLSheets::GetFirstNames(int sex, RandUnit& stream, const ObjInfo& nameTag) const {
  if (nameTag.a_objInfoID == 0) return {};
  const XMLInfo tag = GetTagInfo(true, nameTag);
  // The last name is drawn first: the order of the stream's draws is part of the game.
  std::string lastName = PickNameFromFile(stream, tag.GetStatText("fileName"));
  std::string firstName = PickNameFromFile(stream, tag.GetStatText(sex == 2 ? "female" : "male"));
  return {std::move(firstName), std::move(lastName)};
}

std::map<int, int> XMLSheets::GetPreferenceDefaults() const {
  std::map<int, int> defaults;
  for (const auto& [id, tag] : m_kindIndex[kKindTag]) {
    if (tag.GetStat("preference") != 0.0f)
      defaults.emplace_hint(defaults.end(), id, TruncateToInt(tag.GetStat("default")));
  }
  return defaults;
}

XMLInfo XMLSheets::PickBodyType(int bodyType, int sex, float r) const {
  const std::map<int, XMLInfo> tags = GetTagsWithStat(bodyType, "bodyType");
  std::vector<ObjInfo> candidates;
  for (const auto& [id, tag] : tags) {
    const float male = tag.GetStat("male");
    const float female = tag.GetStat("female");
    float weight = 1.0f;
    if (male != 0.0f || female != 0.0f) {
      if (sex == 1) weight = male;
      if (sex == 2) weight = female;
      if ((sex == 1 || sex == 2) && !(weight > 0.0f)) continue;
    }
    ObjInfo candidate(id);
    candidate.a_probability = weight;
    candidates.push_back(candidate);
  }
  const auto chosen = tags.find(PickWeightedObjInfo(candidates, r).a_objInfoID);
  return chosen == tags.end() ? XMLInfo() : chosen->second;
}
