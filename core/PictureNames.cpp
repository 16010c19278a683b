/*
 * Collects the picture names that the game's record data holds and checks them against the art on
 * disk. For each kind of record in the sheets, ListPictureUses finds the record's XML element and
 * asks PictureKeys which (section, key) pairs hold pictures. It then reads each name through the
 * record's own readers and keeps those that HasImage accepts. ReportMissingPictures runs that list
 * against the art scanner and logs each use that has no picture.
 */
#include "core/PictureNames.h"

#include <tinyxml2.h>

#include <cstring>
#include <set>
#include <utility>

#include "core/ArtFolders.h"
#include "core/DebugLog.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

namespace {

// "goal<g>outcome<o>": a passion goal's outcome, whose "icon" is a picture.
bool IsGoalOutcomeSection(const char* name) {
  // The name must start with "goal" and contain "outcome" somewhere after the goal's text:
  // "goal1outcome2" passes, while "goaloutcome" fails because "outcome" comes right at name + 4.
  if (std::strncmp(name, "goal", 4) != 0) return false;
  const char* outcome = std::strstr(name, "outcome");
  return outcome && outcome != name + 4;
}

// The (section, key) pairs of a record that hold picture names.
std::set<std::pair<std::string, std::string>> PictureKeys(const tinyxml2::XMLElement* record) {
  // As a set, a key given both as an attribute and as a child element is listed once, and the
  // pairs come back sorted by section, then key.
  std::set<std::pair<std::string, std::string>> keys;
  for (const tinyxml2::XMLElement* section = record->FirstChildElement(); section;
       section = section->NextSiblingElement()) {
    const char* name = section->Name();
    if (std::strcmp(name, "image") == 0) {
      // Only the first "image" section is read; each of its keys names a picture.
      if (section != record->FirstChildElement("image")) continue;
      // Both attributes and child elements of the section count as picture keys.
      for (const tinyxml2::XMLAttribute* a = section->FirstAttribute(); a; a = a->Next()) keys.insert({name, a->Name()});
      for (const tinyxml2::XMLElement* child = section->FirstChildElement(); child;
           child = child->NextSiblingElement()) {
        keys.insert({name, child->Name()});
      }
    } else if (IsGoalOutcomeSection(name)) {
      keys.insert({name, "icon"});
    } else if (std::strcmp(name, "thisStage") == 0) {
      keys.insert({name, "HLImage"});
    }
  }
  return keys;
}

}  // namespace

std::vector<PictureUse> ListPictureUses(const XMLSheets& sheets) {
  std::vector<PictureUse> uses;
  for (int kind = 0; kind < kKindCount; ++kind) {
    const char* kindName = GetXMLKinds()[kind].kind;
    for (const auto& [id, record] : sheets.GetKindIndex(kind)) {
      // The record index is used when the document has one; otherwise the element is looked up by
      // its "id".
      const RecordIndex* index = RecordIndex::Of(record.a_xmlDoc);
      const tinyxml2::XMLElement* element =
          index ? index->Find(kindName, id) : FindRecordElement(kindName, "id", record.a_xmlDoc, id);
      // A record whose element cannot be found adds no uses.
      if (!element) continue;
      for (const auto& [section, key] : PictureKeys(element)) {
        // "image" keys go through GetImage and other sections through GetText, so the name is the
        // one the game itself would use.
        const std::string name = section == "image" ? record.GetImage(key) : record.GetText(section, key);
        if (!HasImage(name)) continue;
        uses.push_back({sheets.GetRecordFile(record), kindName, id, section, key, name});
      }
    }
  }
  return uses;
}

int ReportMissingPictures(const XMLSheets& sheets, const ArtFolderScanner& art) {
  int missing = 0;
  for (const PictureUse& use : ListPictureUses(sheets)) {
    // Only names the art scanner does not have are counted and logged.
    if (art.HasPicture(use.name)) continue;
    ++missing;
    // One line per use, so a name missing in two records is logged twice.
    DebugLog("ERROR: No picture art/<folder>/" + use.name + ".png, the blank hexagon shows instead: " + use.file +
             ", " + use.kind + " record " + std::to_string(use.id) + ", " + use.section + "/" + use.key);
  }
  return missing;
}
