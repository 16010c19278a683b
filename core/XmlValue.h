#pragma once
// Reading single values out of XML elements, and finding records in a sheet.
// A sheet is one XML document; its root's children are records whose element
// name is their kind and whose first child element "id" holds their id.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CheckedMath.h"
#include "core/ObjInfo.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The one conversion of a number read from a file (a sheet, the options) to
// a whole number: TruncateToInt, except that NaN gives `fallback`; a NaN or
// a value beyond int logs "WARNING: Number out of range, <what>: <key>
// (<value>)", where key names the file's section and key.
int CheckedToInt(double value, const std::string& key, int fallback = 0);
std::int64_t CheckedToInt64(double value, const std::string& key, std::int64_t fallback = 0);
// A number from a file that must lie in [low, high] (a scale, a size): one
// outside is clamped, NaN gives fallback; either logs the warning above.
double CheckedInRange(double value, double low, double high, double fallback, const std::string& key);

// The element's text; empty when the element is null or holds no text.
std::string ReadElementText(const tinyxml2::XMLElement* element);
// The element's text read as "%d", "%f" or "%lf". A text that does not give one
// value logs "ERROR: Validate...Text not valid" and reads 0; a null element
// reads 0 silently (the float and double forms).
int ValidateIntText(const tinyxml2::XMLElement* element);
float ValidateFloatText(const tinyxml2::XMLElement* element);
double ValidateDoubleText(const tinyxml2::XMLElement* element);

// Attributes: "id" as "%d", the named one as "%f", "cond" as "%lf"; 0 when the
// attribute is absent or does not parse (also for a null element).
int ReadIdAttribute(const tinyxml2::XMLElement* element);
float ReadFloatAttribute(const tinyxml2::XMLElement* element, const char* name);
double ReadCondAttribute(const tinyxml2::XMLElement* element);

// The records of one sheet by kind and id: for each, the first record in
// document order whose "id" element reads as that id, which is the one a scan
// finds (an id that does not read as a number counts as 0). The data store
// makes one for every sheet it loads and hangs it on the document, so that a
// record is found at once instead of by reading every id before it. Mods only
// ever patch inside records, never add or remove a sheet's records, so the
// records stay where they are for the document's life.
//
// The readers of XMLInfo.h keep what they read out of an indexed record here
// (numbers, texts and lists by section and key), so that the values the
// simulation reads every hour are taken out of the sheet once. A patch of the
// sheet forgets them.
class RecordIndex {
 public:
  // Values by section, then key.
  template <class T>
  using BySectionKey = std::unordered_map<std::string, std::unordered_map<std::string, T>>;
  struct Record {
    tinyxml2::XMLElement* element = nullptr;
    BySectionKey<float> floats;
    BySectionKey<std::string> texts;
    BySectionKey<std::vector<ObjInfo>> lists;
  };

  explicit RecordIndex(const tinyxml2::XMLDocument& doc);
  RecordIndex(const RecordIndex&) = delete;
  RecordIndex& operator=(const RecordIndex&) = delete;

  tinyxml2::XMLElement* Find(const char* kind, int id) const;
  // The record with what has been read out of it; null when there is none.
  Record* FindRecord(const char* kind, int id);
  // Drops every value read so far (the sheet was patched).
  void ForgetValues();
  // Hangs the index on the document (it must outlive the document's readers);
  // FindRecordElement and the readers then use it.
  void AttachTo(tinyxml2::XMLDocument& doc);
  // The index hung on the document; null when it has none.
  static RecordIndex* Of(const tinyxml2::XMLDocument* doc);

 private:
  struct Kind {
    std::string name;
    std::unordered_map<int, Record> records;
  };
  const Kind* FindKind(const char* kind) const;
  std::vector<Kind> m_kinds;
  bool m_holdsValues = false;
};

// The first record of this kind whose id element (idTag) reads as id; null when
// none. Through the document's RecordIndex when it has one; otherwise the
// sheet is scanned from its first record, and every id that does not read as a
// number is reported on the way.
tinyxml2::XMLElement* FindRecordElement(const std::string& kind, const std::string& idTag,
                                        const tinyxml2::XMLDocument* doc, int id);
// element/name1[/name2[/name3]] by the deepest non-empty name; null when any
// step is missing or all three names are empty.
tinyxml2::XMLElement* FindChildPath(const tinyxml2::XMLElement* element, const std::string& name1,
                                    const std::string& name2, const std::string& name3);
// One ObjInfo(id) per record of the kind whose (section, key) number, truncated,
// equals value; attribute first, then the child element. Document order.
std::vector<ObjInfo> FindRecordsWithStatValue(int value, const std::string& kind, const std::string& section,
                                              const std::string& key, const tinyxml2::XMLDocument* doc);
