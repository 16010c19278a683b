/*
 * Reads typed values, lists and texts out of data records by (section, key). Each read first
 * locates the record: through the RecordIndex hung on the document when there is one, which also
 * remembers every value read from that record, or else by searching the document. The section
 * readers take an attribute, fall back to a child element, and give a neutral value when anything
 * is absent. XMLInfo's getters only pass their document, id and kind to these free readers, so
 * they read no state of their own.
 */
#include "core/XMLInfo.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/XmlValue.h"

namespace {

// The record a reader reads and, in a sheet the store indexed, what has been
// read out of it before.
struct Located {
  // Null when no record with the id and kind was found; every reader then gives its neutral
  // result.
  const tinyxml2::XMLElement* element = nullptr;
  // Null for a document without a RecordIndex; values are then read afresh on every call.
  RecordIndex::Record* remembered = nullptr;
};

Located Locate(const tinyxml2::XMLDocument* doc, int id, const std::string& kind) {
  // With an index, a miss is final: the document is not searched as well.
  if (RecordIndex* index = RecordIndex::Of(doc)) {
    RecordIndex::Record* record = index->FindRecord(kind.c_str(), id);
    return record ? Located{record->element, record} : Located{};
  }
  return Located{FindRecordElement(kind, "id", doc, id), nullptr};
}

// The value read before under (section, key), or read now and kept.
template <class T, class Read>
T Remembered(RecordIndex::BySectionKey<T>& values, const std::string& section, const std::string& key, Read read) {
  // operator[] creates the section's map on first use.
  auto& bySection = values[section];
  const auto found = bySection.find(key);
  if (found != bySection.end()) return found->second;
  // The read value is stored even when it is neutral, so a missing value is not sought again for
  // this record.
  return bySection.emplace(key, read()).first->second;
}

template <class T, class Read>
T ReadValue(const Located& at, RecordIndex::BySectionKey<T> RecordIndex::Record::*values, const std::string& section,
            const std::string& key, Read readSection) {
  if (!at.element) return T();
  // The section element may be null; every section reader returns its neutral value for it.
  auto read = [&] { return readSection(at.element->FirstChildElement(section.c_str())); };
  // The remembered value is returned by copy, so callers may change what they get.
  return at.remembered ? Remembered(at.remembered->*values, section, key, read) : read();
}

std::string TextOfSection(const tinyxml2::XMLElement* sectionElement, const std::string& key) {
  if (!sectionElement) return {};
  std::string result;
  if (const char* attribute = sectionElement->Attribute(key.c_str())) result = attribute;
  // An attribute that is present but empty counts as absent, and the child element is tried.
  if (result.empty()) {
    if (const tinyxml2::XMLElement* child = sectionElement->FirstChildElement(key.c_str())) {
      result = ReadElementText(child);
    }
  }
  // Tabs are removed whether the text came from the attribute or from the child.
  return WithoutTabs(std::move(result));
}

float FloatOfSection(const tinyxml2::XMLElement* sectionElement, const std::string& key) {
  if (!sectionElement) return 0.0f;
  float result = ReadFloatAttribute(sectionElement, key.c_str());
  // A zero attribute cannot be told from a missing one: with attribute "0" and a child element
  // key, the child's value wins.
  if (result == 0.0f) {
    if (const tinyxml2::XMLElement* child = sectionElement->FirstChildElement(key.c_str())) {
      result = ValidateFloatText(child);
    }
  }
  return result;
}

ObjInfo ListEntry(const tinyxml2::XMLElement* entry) {
  ObjInfo info;
  info.a_objInfoID = ReadIdAttribute(entry);
  // An id of 0, from a missing or zero attribute, falls back to the child element "id".
  if (info.a_objInfoID == 0) {
    if (const tinyxml2::XMLElement* child = entry->FirstChildElement("id")) info.a_objInfoID = ValidateIntText(child);
  }
  // Truncated toward zero: an amount of 2.7 gives 2, and one of 0.5 gives 0, which becomes 1
  // below.
  info.a_amount = TruncateToInt64(ReadFloatAttribute(entry, "amt"));
  if (info.a_amount == 0) {
    if (const tinyxml2::XMLElement* child = entry->FirstChildElement("amt")) {
      info.a_amount = TruncateToInt64(ValidateFloatText(child));
    }
  }
  if (info.a_amount == 0) info.a_amount = 1;
  info.a_probability = ReadFloatAttribute(entry, "prob");
  if (info.a_probability == 0.0f) {
    if (const tinyxml2::XMLElement* child = entry->FirstChildElement("prob")) {
      info.a_probability = ValidateFloatText(child);
    }
  }
  // An explicit probability of 0 reads the same as none: 1.0.
  if (info.a_probability == 0.0f) info.a_probability = 1.0f;
  info.a_cond = ReadCondAttribute(entry);
  // Unlike amount and probability, a condition of 0 stays 0.
  if (info.a_cond == 0.0) {
    if (const tinyxml2::XMLElement* child = entry->FirstChildElement("cond")) info.a_cond = ValidateDoubleText(child);
  }
  return info;
}

std::vector<ObjInfo> ListOfSection(const tinyxml2::XMLElement* sectionElement, const std::string& key) {
  std::vector<ObjInfo> list;
  if (!sectionElement) return list;
  for (const tinyxml2::XMLElement* entry = sectionElement->FirstChildElement(key.c_str()); entry;
       entry = entry->NextSiblingElement(key.c_str())) {
    const ObjInfo info = ListEntry(entry);
    // A missing id reads 0, so entries without one never reach the list.
    if (info.a_objInfoID > 0) list.push_back(info);
  }
  return list;
}

const tinyxml2::XMLElement* FindSection(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                                        const std::string& section) {
  // Goes through Locate for the index lookup but not through the remembered values, so its callers
  // always read the document.
  const tinyxml2::XMLElement* record = Locate(doc, id, kind).element;
  return record ? record->FirstChildElement(section.c_str()) : nullptr;
}

}  // namespace

std::string ReadTextFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                             const std::string& section, const std::string& key) {
  return ReadValue(Locate(doc, id, kind), &RecordIndex::Record::texts, section, key,
                   [&](const tinyxml2::XMLElement* sectionElement) { return TextOfSection(sectionElement, key); });
}

float ReadFloatFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                        const std::string& section, const std::string& key) {
  return ReadValue(Locate(doc, id, kind), &RecordIndex::Record::floats, section, key,
                   [&](const tinyxml2::XMLElement* sectionElement) { return FloatOfSection(sectionElement, key); });
}

std::vector<ObjInfo> ReadObjInfoListFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                                             const std::string& section, const std::string& key) {
  return ReadValue(Locate(doc, id, kind), &RecordIndex::Record::lists, section, key,
                   [&](const tinyxml2::XMLElement* sectionElement) { return ListOfSection(sectionElement, key); });
}

ObjInfo ReadObjInfoFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                            const std::string& section, const std::string& key) {
  ObjInfo info;
  const tinyxml2::XMLElement* sectionElement = FindSection(doc, id, kind, section);
  const tinyxml2::XMLElement* entry = sectionElement ? sectionElement->FirstChildElement(key.c_str()) : nullptr;
  // No section or no entry gives a default ObjInfo.
  if (!entry) return info;
  // Only attributes are read here and nothing is remembered; the amount and probability defaults
  // match ListEntry.
  info.a_objInfoID = ReadIdAttribute(entry);
  info.a_amount = TruncateToInt64(ReadFloatAttribute(entry, "amt"));
  if (info.a_amount == 0) info.a_amount = 1;
  info.a_probability = ReadFloatAttribute(entry, "prob");
  if (info.a_probability == 0.0f) info.a_probability = 1.0f;
  info.a_cond = ReadCondAttribute(entry);
  return info;
}

std::vector<std::string> ReadTextListFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                                              const std::string& section, const std::string& key) {
  std::vector<std::string> texts;
  const tinyxml2::XMLElement* sectionElement = FindSection(doc, id, kind, section);
  if (!sectionElement) return texts;
  for (const tinyxml2::XMLElement* entry = sectionElement->FirstChildElement(key.c_str()); entry;
       entry = entry->NextSiblingElement(key.c_str())) {
    std::string text = ReadElementText(entry);
    // Entries without text are skipped, so positions in the result need not match positions in the
    // section.
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

std::string XMLInfo::GetName() const { return GetText("desc", "name"); }

std::string XMLInfo::GetText(const std::string& section, const std::string& key) const {
  return ReadTextFromData(a_xmlDoc, GetObjInfoID(), a_kind, section, key);
}

std::string XMLInfo::GetStatText(const std::string& key) const { return GetText("stats", key); }

float XMLInfo::GetFloat(const std::string& section, const std::string& key) const {
  return ReadFloatFromData(a_xmlDoc, GetObjInfoID(), a_kind, section, key);
}

float XMLInfo::GetStat(const std::string& key) const { return GetFloat("stats", key); }

int XMLInfo::GetInt(const std::string& section, const std::string& key) const {
  // The float is widened to double so the bounds one past each end of int are exact; a value that
  // passes truncates toward zero into int range, while NaN or 3e9 go to CheckedToInt with the
  // record named.
  const double value = GetFloat(section, key);
  // The record is named only in the warning of a value that does not fit:
  // building its name on every read showed in the hourly choices.
  const bool fits = !std::isnan(value) && value < static_cast<double>(std::numeric_limits<int>::max()) + 1.0 &&
                    value > static_cast<double>(std::numeric_limits<int>::min()) - 1.0;
  if (fits) return TruncateToInt(value);
  return CheckedToInt(value, a_kind + " " + std::to_string(GetObjInfoID()) + ", " + section + "/" + key);
}

ObjInfo XMLInfo::GetObjInfo(const std::string& section, const std::string& key) const {
  return ReadObjInfoFromData(a_xmlDoc, GetObjInfoID(), a_kind, section, key);
}

std::string XMLInfo::GetImage(const std::string& key) const {
  std::string image = GetText("image", key);
  // HasImage treats this fallback name as no image.
  return image.empty() ? std::string("HexagonBlank") : image;
}

std::string XMLInfo::GetSound(const std::string& key) const { return GetText("sound", key); }

std::vector<std::string> XMLInfo::GetNumberedTexts(const std::string& section, const std::string& prefix, int first,
                                                   int last) const {
  std::vector<std::string> texts;
  // A first above last gives an empty list.
  for (int n = first; n <= last; ++n) {
    std::string text = GetText(section, prefix + IntToString(n));
    if (!text.empty()) texts.push_back(std::move(text));
    if (n == last) break;  // keeps n from overflowing when last is the largest int
  }
  return texts;
}

std::vector<ObjInfo> ReadObjInfoList(XMLInfo info, const std::string& section, const std::string& key) {
  // Only the document, id and kind of info are used; the rest of its ObjInfo plays no part.
  return ReadObjInfoListFromData(info.a_xmlDoc, info.GetObjInfoID(), info.a_kind, section, key);
}

std::vector<ObjInfo> ReadItemList(XMLInfo info, const std::string& section) {
  return ReadObjInfoList(std::move(info), section, "item");
}

std::vector<ObjInfo> ReadObjInfoListWithCond(XMLInfo info, const std::string& section, const std::string& key,
                                             int cond) {
  std::vector<ObjInfo> kept;
  for (const ObjInfo& entry : ReadObjInfoList(std::move(info), section, key)) {
    // Truncation toward zero: a condition of 2.9 matches cond 2, and -0.5 matches 0.
    if (TruncateToInt(entry.a_cond) == cond) kept.push_back(entry);
  }
  return kept;
}

engine::Color3B ReadColourFromData(XMLInfo info, const std::string& section, const std::string& key) {
  // For key "colour" the text read is (section, "colourRGB"), such as "255,128,0".
  const std::vector<std::string> parts = SplitString(info.GetText(section, key + "RGB"), ",");
  // A missing text also ends here, and the warning logs its part count.
  if (parts.size() != 3) {
    DebugLogInt("WARNING: ReadColourFromData RGB size not 3", static_cast<int>(parts.size()));
    return engine::Color3B(0, 0, 0);
  }
  // A part outside 0..255 is clamped to the nearest end rather than wrapped.
  auto channel = [](const std::string& part) {
    // "300" gives 255 and "-4" gives 0.
    return static_cast<engine::GLubyte>(std::clamp(StringToInt(part), 0, 255));
  };
  return engine::Color3B(channel(parts[0]), channel(parts[1]), channel(parts[2]));
}

v2i ReadVector2FromData(XMLInfo info, const std::string& section, const std::string& key) {
  const std::vector<std::string> parts = SplitString(info.GetText(section, key + "VEC"), ",");
  // For key "pos" the text read is (section, "posVEC"), such as "12,-3".
  if (parts.size() != 2) return v2i(0, 0);
  return v2i(StringToInt(parts[0]), StringToInt(parts[1]));
}

bool HasImage(const std::string& name) {
  return !name.empty() && name != "HexagonBlank" && name != "HexagonBlankSquare";
}
