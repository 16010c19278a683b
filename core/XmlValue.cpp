/*
 * Turns the text and attributes of tinyxml2 elements into numbers and strings, narrows doubles
 * read from files to whole numbers with logged warnings, and finds records in a sheet. The
 * Validate readers log a text that does not parse, while the attribute readers and the index
 * builder stay silent. A RecordIndex is built from a document's root children and hung on the
 * document's user data. FindRecordElement then asks it instead of scanning when the id tag is
 * "id". FindRecord marks that cached values may exist, so ForgetValues knows to clear them.
 */
#include "core/XmlValue.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/DebugLog.h"

namespace {
// The first child when it is a text node.
const char* FirstText(const tinyxml2::XMLElement* element) {
  // Only the first child counts: an element whose text follows a comment or a child element reads
  // as having no text, as does an element with no children.
  if (!element) return nullptr;
  const tinyxml2::XMLNode* first = element->FirstChild();
  if (!first || !first->ToText()) return nullptr;
  return first->Value();
}

// ValidateIntText without the report: 0 for a text that is not a number.
int ReadIntTextQuietly(const tinyxml2::XMLElement* element) {
  int value = 0;
  const char* text = FirstText(element);
  // Lets RecordIndex read every id without logging. Like the logging form, sscanf takes a leading
  // number and ignores the rest, so "12px" reads 12.
  if (!text || std::sscanf(text, "%d", &value) != 1) return 0;
  return value;
}
}  // namespace

namespace {

void WarnOutOfRange(const std::string& what, const std::string& key, double value) {
  DebugLogText("WARNING: Number out of range, " + what, key + " (" + std::to_string(value) + ")");
}

}  // namespace

// The result is TruncateToInt's either way; the bounds test only decides whether to warn. It
// compares against INT_MAX + 1 and INT_MIN - 1 because any double strictly between them truncates
// toward zero into int range: 2147483647.9 passes silently, 2147483648.0 warns.
int CheckedToInt(double value, const std::string& key, int fallback) {
  if (std::isnan(value)) {
    WarnOutOfRange("default used", key, value);
    return fallback;
  }
  const int result = TruncateToInt(value);
  if (value >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0 ||
      value <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0) {
    WarnOutOfRange("limit used", key, value);
  }
  return result;
}

std::int64_t CheckedToInt64(double value, const std::string& key, std::int64_t fallback) {
  if (std::isnan(value)) {
    WarnOutOfRange("default used", key, value);
    return fallback;
  }
  // The lower test is strict, unlike the int form: -2^63 is itself a valid int64, and at that
  // magnitude no double lies a fraction below it.
  if (value >= 9223372036854775808.0 || value < -9223372036854775808.0) WarnOutOfRange("limit used", key, value);
  return TruncateToInt64(value);
}

double CheckedInRange(double value, double low, double high, double fallback, const std::string& key) {
  if (std::isnan(value)) {
    WarnOutOfRange("default used", key, value);
    return fallback;
  }
  // A NaN bound makes both comparisons false, so the value passes unchanged. With low 0.5 and high
  // 4, a value of 10 returns 4 and warns.
  if (value < low || value > high) {
    WarnOutOfRange("limit used", key, value);
    return value < low ? low : high;
  }
  return value;
}

std::string ReadElementText(const tinyxml2::XMLElement* element) {
  const char* text = FirstText(element);
  return text ? std::string(text) : std::string();
}

// Unlike the float and double forms, a null element also takes the logged path here, since
// FirstText gives null for it.
int ValidateIntText(const tinyxml2::XMLElement* element) {
  int value = 0;
  const char* text = FirstText(element);
  if (!text || std::sscanf(text, "%d", &value) != 1) {
    DebugLog("ERROR: ValidateIntText not valid");
    return 0;
  }
  return value;
}

float ValidateFloatText(const tinyxml2::XMLElement* element) {
  if (!element) return 0.0f;
  float value = 0.0f;
  const char* text = FirstText(element);
  if (!text || std::sscanf(text, "%f", &value) != 1) {
    DebugLog("ERROR: ValidateFloatText not valid");
    return 0.0f;
  }
  return value;
}

double ValidateDoubleText(const tinyxml2::XMLElement* element) {
  if (!element) return 0.0;
  double value = 0.0;
  const char* text = FirstText(element);
  if (!text || std::sscanf(text, "%lf", &value) != 1) {
    DebugLog("ERROR: ValidateDoubleText not valid");
    return 0.0;
  }
  return value;
}

int ReadIdAttribute(const tinyxml2::XMLElement* element) {
  const char* text = element ? element->Attribute("id") : nullptr;
  int value = 0;
  if (!text || std::sscanf(text, "%d", &value) != 1) return 0;
  return value;
}

float ReadFloatAttribute(const tinyxml2::XMLElement* element, const char* name) {
  const char* text = element ? element->Attribute(name) : nullptr;
  float value = 0.0f;
  if (!text || std::sscanf(text, "%f", &value) != 1) return 0.0f;
  return value;
}

double ReadCondAttribute(const tinyxml2::XMLElement* element) {
  const char* text = element ? element->Attribute("cond") : nullptr;
  double value = 0.0;
  if (!text || std::sscanf(text, "%lf", &value) != 1) return 0.0;
  return value;
}

RecordIndex::RecordIndex(const tinyxml2::XMLDocument& doc) {
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return;
  // Every child element of the root is a record of the kind named by its element name. Kinds are
  // kept in the order first met. A record without an "id" child is left out, so Find never returns
  // it.
  for (const tinyxml2::XMLElement* record = root->FirstChildElement(); record; record = record->NextSiblingElement()) {
    const tinyxml2::XMLElement* idElement = record->FirstChildElement("id");
    if (!idElement) continue;
    const char* name = record->Name();
    auto kind = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const Kind& k) { return k.name == name; });
    if (kind == m_kinds.end()) kind = m_kinds.insert(m_kinds.end(), Kind{name, {}});
    // The first of an id stays, as a scan would stop at it.
    Record entry;
    entry.element = const_cast<tinyxml2::XMLElement*>(record);
    kind->records.emplace(ReadIntTextQuietly(idElement), std::move(entry));
  }
}

const RecordIndex::Kind* RecordIndex::FindKind(const char* kind) const {
  for (const Kind& k : m_kinds) {
    if (k.name == kind) return &k;
  }
  return nullptr;
}

tinyxml2::XMLElement* RecordIndex::Find(const char* kind, int id) const {
  const Kind* k = FindKind(kind);
  if (!k) return nullptr;
  const auto found = k->records.find(id);
  return found == k->records.end() ? nullptr : found->second.element;
}

RecordIndex::Record* RecordIndex::FindRecord(const char* kind, int id) {
  Kind* k = const_cast<Kind*>(FindKind(kind));
  if (!k) return nullptr;
  const auto found = k->records.find(id);
  if (found == k->records.end()) return nullptr;
  // Set on any successful lookup, even if the caller stores nothing, so ForgetValues will walk the
  // records.
  m_holdsValues = true;
  return &found->second;
}

void RecordIndex::ForgetValues() {
  // Skips the walk when no FindRecord succeeded since the last clear. Element pointers stay; only
  // the cached values go.
  if (!m_holdsValues) return;
  for (Kind& kind : m_kinds) {
    for (auto& [id, record] : kind.records) {
      record.floats.clear();
      record.texts.clear();
      record.lists.clear();
    }
  }
  m_holdsValues = false;
}

void RecordIndex::AttachTo(tinyxml2::XMLDocument& doc) { doc.SetUserData(this); }

RecordIndex* RecordIndex::Of(const tinyxml2::XMLDocument* doc) {
  // Whatever the document's user data holds is taken to be a RecordIndex, so nothing else may set
  // user data on a sheet passed here.
  return doc ? static_cast<RecordIndex*>(doc->GetUserData()) : nullptr;
}

tinyxml2::XMLElement* FindRecordElement(const std::string& kind, const std::string& idTag,
                                        const tinyxml2::XMLDocument* doc, int id) {
  if (!doc) return nullptr;
  // The index is keyed by the "id" element only, so any other tag scans. With an index, a kind it
  // does not know gives null without a scan, and a non-number id is found under 0 without a log.
  if (idTag == "id") {
    if (const RecordIndex* index = RecordIndex::Of(doc)) return index->Find(kind.c_str(), id);
  }
  const tinyxml2::XMLElement* root = doc->RootElement();
  if (!root) return nullptr;
  // Visits only root children named kind, in document order, and returns the first match, which is
  // the record the index keeps.
  for (const tinyxml2::XMLElement* record = root->FirstChildElement(kind.c_str()); record;
       record = record->NextSiblingElement(kind.c_str())) {
    const tinyxml2::XMLElement* idElement = record->FirstChildElement(idTag.c_str());
    if (!idElement) continue;
    if (ValidateIntText(idElement) == id) return const_cast<tinyxml2::XMLElement*>(record);
  }
  return nullptr;
}

tinyxml2::XMLElement* FindChildPath(const tinyxml2::XMLElement* element, const std::string& name1,
                                    const std::string& name2, const std::string& name3) {
  if (!element) return nullptr;
  const tinyxml2::XMLElement* at = nullptr;
  if (!name3.empty()) {
    at = element->FirstChildElement(name1.c_str());
    if (at) at = at->FirstChildElement(name2.c_str());
    if (at) at = at->FirstChildElement(name3.c_str());
  } else if (!name2.empty()) {
    at = element->FirstChildElement(name1.c_str());
    if (at) at = at->FirstChildElement(name2.c_str());
  } else if (!name1.empty()) {
    at = element->FirstChildElement(name1.c_str());
  }
  return const_cast<tinyxml2::XMLElement*>(at);
}

std::vector<ObjInfo> FindRecordsWithStatValue(int value, const std::string& kind, const std::string& section,
                                              const std::string& key, const tinyxml2::XMLDocument* doc) {
  std::vector<ObjInfo> found;
  if (!doc || !doc->RootElement()) return found;
  for (const tinyxml2::XMLElement* record = doc->RootElement()->FirstChildElement(kind.c_str()); record;
       record = record->NextSiblingElement(kind.c_str())) {
    const tinyxml2::XMLElement* sectionElement = record->FirstChildElement(section.c_str());
    if (!sectionElement) continue;
    // An absent attribute reads 0, so for value 0 every record with the section matches without
    // the key being read. For value 3, an attribute "3.7" matches after truncation; failing that,
    // a child element whose text is 3.2 does.
    if (TruncateToInt(ReadFloatAttribute(sectionElement, key.c_str())) != value) {
      const tinyxml2::XMLElement* child = sectionElement->FirstChildElement(key.c_str());
      const int childValue = child ? TruncateToInt(ValidateFloatText(child)) : 0;
      if (childValue != value) continue;
    }
    const tinyxml2::XMLElement* idElement = record->FirstChildElement("id");
    // A matching record without an id element is left out; an id that is not a number logs an
    // error and is listed as 0.
    if (!idElement) continue;
    found.emplace_back(ValidateIntText(idElement));
  }
  return found;
}
