#pragma once
// A located data record and the readers that take values, lists and texts out
// of records by (section, key).
//
// A value (section, key) is the attribute key of the record's first section
// element, or, when that is absent or empty (for numbers: 0), the text of the
// section's first child element key. A list (section, key) is every child
// element key of the section; each entry gives "id", "amt", "prob" and "cond"
// as attributes or child elements (see ReadObjInfoListFromData).
#include <string>
#include <vector>

#include "core/ObjInfo.h"
#include "core/V2i.h"
#include "platform/engine/Types.h"

namespace tinyxml2 {
class XMLDocument;
}

// What a data lookup returns. The document belongs to the data store that made
// this value and must not be used after that store is gone. A default XMLInfo
// (nothing found) reads as empty everywhere.
struct XMLInfo {
  ObjInfo a_objInfo;
  tinyxml2::XMLDocument* a_xmlDoc = nullptr;
  std::string a_kind;

  int GetObjInfoID() const { return a_objInfo.a_objInfoID; }
  // ("desc", "name")
  std::string GetName() const;
  std::string GetText(const std::string& section, const std::string& key) const;
  std::string GetStatText(const std::string& key) const;
  float GetFloat(const std::string& section, const std::string& key) const;
  float GetStat(const std::string& key) const;
  // GetFloat as a whole number through CheckedToInt, the warning naming the
  // record's kind, id, section and key.
  int GetInt(const std::string& section, const std::string& key) const;
  int GetStatInt(const std::string& key) const { return GetInt("stats", key); }
  ObjInfo GetObjInfo(const std::string& section, const std::string& key) const;
  // ("image", key), or "HexagonBlank" when that is empty.
  std::string GetImage(const std::string& key) const;
  std::string GetSound(const std::string& key) const;
  // The non-empty texts (section, prefix + n) for n = first .. last, in order.
  std::vector<std::string> GetNumberedTexts(const std::string& section, const std::string& prefix, int first,
                                            int last) const;
};

// Readers on a sheet: (document, record id, kind, section, key). A value missing
// anywhere along the way gives the neutral result without a message.
std::string ReadTextFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                             const std::string& section, const std::string& key);
float ReadFloatFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                        const std::string& section, const std::string& key);
// Entries: amount truncated toward zero (0 becomes 1), probability (0 becomes
// 1.0), condition (0.0 when absent); entries whose id is not above 0 are dropped.
std::vector<ObjInfo> ReadObjInfoListFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                                             const std::string& section, const std::string& key);
// The first key element of the section, from its attributes only.
ObjInfo ReadObjInfoFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                            const std::string& section, const std::string& key);
// The texts of every key element of the section, empty texts left out.
std::vector<std::string> ReadTextListFromData(const tinyxml2::XMLDocument* doc, int id, const std::string& kind,
                                              const std::string& section, const std::string& key);

std::vector<ObjInfo> ReadObjInfoList(XMLInfo info, const std::string& section, const std::string& key);
// ReadObjInfoList with key "item".
std::vector<ObjInfo> ReadItemList(XMLInfo info, const std::string& section);
// The entries whose condition, truncated toward zero, equals cond.
std::vector<ObjInfo> ReadObjInfoListWithCond(XMLInfo info, const std::string& section, const std::string& key,
                                             int cond);

// The text (section, key + "RGB") as "red,green,blue"; each part clamped to
// 0..255. Any other number of parts gives black and a warning.
engine::Color3B ReadColourFromData(XMLInfo info, const std::string& section, const std::string& key);
// The text (section, key + "VEC") as "x,y"; (0, 0) when it is not two parts.
v2i ReadVector2FromData(XMLInfo info, const std::string& section, const std::string& key);
// False for an empty name, "HexagonBlank" and "HexagonBlankSquare".
bool HasImage(const std::string& name);
