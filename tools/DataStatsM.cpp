// The designer reports' entry and the id map: one line per record of the
// data, headed by the checks of the data that a designer should look at.
#include "tools/DataStatsM.h"

#include <algorithm>

#include "actions/PassionM.h"
#include "business/CityCatalogue.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "tools/ReportText.h"

namespace {

// The id map's details end at this column.
constexpr int kIdMapDetailsColumn = 50;
// Heading for the warning that lists one passion's goal activities which neither the city nor the
// passion itself offers.
constexpr const char* kUnfoundedPassionHeader = "Unfounded passion activities on map";

// Linear scan over the entries' ids; an empty list yields false.
bool IdMapHasID(const std::vector<ObjInfo>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const ObjInfo& entry) { return entry.a_objInfoID == id; });
}

// Appends in order and keeps duplicates; lookups only ask whether an id is present.
void IdMapAppend(std::vector<ObjInfo>& list, const std::vector<ObjInfo>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

// Both pointers are used without further checks below, so the whole run stops here if either is
// missing. The firm report runs first because it walks the catalogue's sub-jobs, which records the
// loop lines that the id map, written last, puts at its head.
void DataStatsM::WriteDataReports() {
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_cityCatalogue) {
    DebugLog("ERROR: Data reports not written, the game has no data store or city catalogue");
    return;
  }
  WriteFirmStats();
  WriteJobStats();
  WriteXPStats();
  WriteWareStats();
  WriteStatusStats();
  WriteFloorWealthStats();
  WriteReportFile(kIdMapReport, IdMapText());
}

std::string DataStatsM::RecordName(int id) const {
  return m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(id)).GetName();
}

// ---- The id map ----

std::string DataStatsM::IdMapText() {
  // The sorted record list is built once and shared by the warnings and the per-record lines.
  const std::vector<const XMLInfo*> records = AllRecords();
  // The text runs in this order: loop lines, warnings, then one line per record, each ending in a
  // space before the newline.
  std::string text = LoopLinesText();
  for (const std::string& warning : DataWarnings(records)) text += warning + "\n";
  for (const XMLInfo* record : records)
    text += std::to_string(record->GetObjInfoID()) + " " + IdMapLine(*record) + " \n";
  return text;
}

std::vector<const XMLInfo*> DataStatsM::AllRecords() const {
  std::vector<const XMLInfo*> records;
  // Each kind index is walked in turn, and the pointers refer into the sheets' own maps. Sorting
  // then merges the kinds, so ware 7 comes before business 12; records sharing an id across kinds
  // come in no set order.
  for (int kind = 0; kind < kKindCount; ++kind) {
    for (const auto& [id, record] : m_infoGen.a_xmlSheets->GetKindIndex(kind)) records.push_back(&record);
  }
  std::sort(records.begin(), records.end(),
            [](const XMLInfo* a, const XMLInfo* b) { return a->GetObjInfoID() < b->GetObjInfoID(); });
  return records;
}

std::string DataStatsM::LoopLinesText() const {
  std::string text;
  for (const std::string& line : m_infoGen.a_cityCatalogue->GetLoopReports()) text += line + "\n";
  return text;
}

std::string DataStatsM::IdMapLine(const XMLInfo& record) const {
  const std::string label = "(" + record.GetText("desc", "category") + ") " + record.GetName();
  std::string details;
  // Each section with a nonzero floorspace adds its own "FLR" piece, at two decimals.
  for (const char* section : {"stats", "property"}) {
    const float floorspace = record.GetFloat(section, "floorspace");
    if (floorspace != 0.0f) details += "FLR " + FloatToString(floorspace, 2);
  }
  // Pay is cut toward zero, so 12.9 prints as "PAY 12" and 0.4 prints nothing.
  const long long pay = TruncateToInt64(record.GetFloat("employment", "money"));
  if (pay != 0) details += "PAY " + LongLongToString(pay);
  // The label is padded with spaces so the details begin at the fixed column.
  return PadTextToWidthWith(label, details, " ", kIdMapDetailsColumn);
}

std::vector<std::string> DataStatsM::DataWarnings(const std::vector<const XMLInfo*>& records) const {
  // Warnings come in a fixed order: duplicates found at load, self references, courses, passions.
  std::vector<std::string> warnings = m_infoGen.a_xmlSheets->GetDuplicateWarnings();
  AddSelfReferenceWarnings(records, warnings);
  AddEducationWarnings(warnings);
  AddPassionWarnings(warnings);
  return warnings;
}

void DataStatsM::AddSelfReferenceWarnings(const std::vector<const XMLInfo*>& records,
                                          std::vector<std::string>& warnings) const {
  // A record's work or study action is the record itself; naming another
  // record sends people to the wrong one.
  static const std::pair<const char*, const char*> kSelfActions[] = {{"employment", "actionWork"},
                                                                     {"special", "actionStudy"}};
  for (const XMLInfo* record : records) {
    const int id = record->GetObjInfoID();
    for (const auto& [section, key] : kSelfActions) {
      // Only a positive id counts as named. Record 40 naming 41 gives "WARNING: actionWork not
      // self-referencing 40 41".
      const int named = record->GetObjInfo(section, key).a_objInfoID;
      if (named > 0 && named != id) {
        warnings.push_back("WARNING: " + std::string(key) + " not self-referencing " + std::to_string(id) + " " +
                           std::to_string(named));
      }
    }
  }
}

void DataStatsM::AddEducationWarnings(std::vector<std::string>& warnings) const {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const CityCatalogue& catalogue = *m_infoGen.a_cityCatalogue;
  // Only jobs that the city's catalogue holds are checked.
  for (const ObjInfo& entry : catalogue.m_cityJobs) {
    const XMLInfo job = sheets.GetJobInfo(true, entry);
    for (const ObjInfo& required : sheets.GetCachedObjInfoList(entry.a_objInfoID, "requires", "xpReq")) {
      // A requirement that is not an education record is experience and cannot be missing from the
      // city.
      if (sheets.GetEduInfo(false, required).GetObjInfoID() <= 0) continue;  // experience, not a course
      // A course offered in any of the city's educations satisfies the requirement.
      if (IdMapHasID(catalogue.m_cityEducations, required.a_objInfoID)) continue;
      warnings.push_back("WARNING: edu " + std::to_string(required.a_objInfoID) + " required by job " +
                         std::to_string(job.GetObjInfoID()) + " but is not available anywhere");
    }
  }
}

void DataStatsM::AddPassionWarnings(std::vector<std::string>& warnings) const {
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const CityCatalogue& catalogue = *m_infoGen.a_cityCatalogue;
  // The city's actions are gathered once and reused for every passion.
  const std::vector<ObjInfo> cityActions = catalogue.GetAllActionObjects();
  for (const ObjInfo& entry : catalogue.GetPlayerPassions()) {
    const XMLInfo passion = sheets.GetPassionInfo(true, entry);
    // A passion's own activity lists, together with its home activity lists, also found a goal
    // activity.
    std::vector<ObjInfo> own = sheets.GetObjInfoListWithGroups(passion, 0, "activities", "activity");
    IdMapAppend(own, sheets.GetObjInfoListWithGroups(passion, 0, "home", "activity"));
    std::vector<ObjInfo> unfounded;
    for (int goal : GetPassionGoalList(passion)) {
      for (int outcome : GetGoalOutcomeList(passion, goal)) {
        const std::string section = GetGoalOutcomeKey(goal, outcome);
        for (const char* key : {"minimum", "impact"}) {
          for (const ObjInfo& named : sheets.GetObjInfoListWithGroups(passion, 0, section, key)) {
            // Each goal outcome's "minimum" and "impact" lists are searched. An id unfounded in
            // several places is pushed once per place.
            if (!IdMapHasID(cityActions, named.a_objInfoID) && !IdMapHasID(own, named.a_objInfoID))
              unfounded.push_back(named);
          }
        }
      }
    }
    // A passion adds at most one warning line, and only when something is unfounded.
    if (unfounded.empty()) continue;
    warnings.push_back(sheets.ObjInfoNamesText(unfounded, false, 0, -1, 0, 0, kUnfoundedPassionHeader, " ", "", 1.0f));
  }
}
