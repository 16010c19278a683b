// The statistics tables of the data: jobs (qualification pressure, wage,
// months of preparation, weight of preferences, the sites that offer them),
// the experience each job trains, wares, statuses by life stage, and the
// floorspace and price rules of wealth.
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/CheckedMath.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "tools/DataStatsM.h"
#include "tools/ReportText.h"

namespace {

// Below this the requirements of a job can be met by chance alone.
constexpr float kQualificationAlarm = 1.0f;
// Put on both sides of a qualification sum that is below kQualificationAlarm but not zero. For
// example, 0.50 is shown as "!!!!!!!!0.50!!!!!!!!".
constexpr const char* kQualificationMarks = "!!!!!!!!";
// Ware names and money types are cut to these many characters in the tables.
constexpr int kWareFinTypeChars = 6;
// Each piece of an ObjInfo list shows at most this many characters of the record's name.
constexpr int kListPieceNameChars = 9;
// The column is stepped before each piece is placed. The first piece therefore starts at column
// 34, the second at 58, and so on, 24 apart.
constexpr int kListFirstColumn = 10;
constexpr int kListColumnStep = 24;

// The stage labels of the status table, in the order of kLifeStages.
constexpr const char* kStageLabels[] = {"Baby", "Child", "AdultYoung", "AdultOld", "Senior", "Ancient"};
// Stage i goes at column 30 + 10 * i, so the six stages fill columns 30 to 80.
constexpr int kStatusFirstColumn = 30;
constexpr int kStatusColumnStep = 10;

// The columns of the job table and of the ware table.
enum JobColumn : int { kJobQualificationColumn = 45, kJobWageColumn = 60, kJobMonthsColumn = 75, kJobPrefColumn = 90 };
enum WareColumn : int {
  kWareMoneyColumn = 45,
  kWareFinTypeColumn = 60,
  kWareDecayColumn = 75,
  kWareUsageColumn = 90,
  kWareFloorspaceColumn = 105
};

// The rows of both wealth tables, from 1,000,000 to 1,000,000,000. Each row prints its value with
// no decimals.
constexpr long long kWealthLadder[] = {1000000,   5000000,   10000000,  50000000,  100000000,
                                       200000000, 400000000, 600000000, 800000000, 1000000000};
// kHouseholdSizes and kHouseholdLabels are read by the same index, so they must keep the same
// length and order.
constexpr int kHouseholdSizes[] = {1, 2, 4, 6, 8, 12};
constexpr const char* kHouseholdLabels[] = {"1 person", "2 people", "4 people", "6 people", "8 people", "12 people"};
// kNetWorthMods and kNetWorthModLabels are read by the same index, so they must keep the same
// length and order.
constexpr float kNetWorthMods[] = {-1.0f, -0.5f, -0.2f, 0.2f, 0.5f, 1.0f, 2.0f, 5.0f};
constexpr const char* kNetWorthModLabels[] = {"-1.0", "-0.5", "-0.2", "0.2", "0.5", "1.0", "2.0", "5.0"};
// The floorspace columns start at 30 and step by 15 (30, 45, ... 105). The price columns start at
// 30 and step by 10 (30 ... 100).
constexpr int kFloorspaceFirstColumn = 30;
constexpr int kFloorspaceColumnStep = 15;
constexpr int kPriceFirstColumn = 30;
constexpr int kPriceColumnStep = 10;

}  // namespace

// ---- Jobs ----

void DataStatsM::WriteJobStats() { WriteReportFile(kJobReport, JobStatsText()); }

// Writes the header line first. Each job in the kind index's order then adds its row, a line of
// the sites that offer it (empty when none do), and a blank line.
std::string DataStatsM::JobStatsText() {
  std::string text = ColumnsLine("Job", {{"MinQualProb", kJobQualificationColumn},
                                         {"Wage", kJobWageColumn},
                                         {"~XP Months", kJobMonthsColumn},
                                         {"Abs Pref", kJobPrefColumn}});
  // The site list is built once for all jobs, rather than scanning every site again for each job.
  const std::map<int, std::string> sites = SitesByJob();
  for (const auto& [id, job] : m_infoGen.a_xmlSheets->GetKindIndex(kKindJob)) {
    const auto offered = sites.find(id);
    text += "\n" + JobRow(job) + "\n" + (offered == sites.end() ? std::string() : offered->second) + "\n";
  }
  return text;
}

std::map<int, std::string> DataStatsM::SitesByJob() const {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  std::map<int, std::string> sites;
  for (const auto& [id, site] : sheets.GetKindIndex(kKindSite)) {
    for (const ObjInfo& job : sheets.GetObjInfoListWithGroups(site, 0, "work", "job")) {
      sites[job.a_objInfoID] += site.GetName() + " " + FloatToString(job.a_probability, 2) + ",";
    }
  }
  for (auto& [job, text] : sites) TrimTrailingChar(text, ",");
  return sites;
}

// The preference weight is the sum of the absolute "action"/"pref" amounts, so amounts -3 and 5
// give 8. SaturatingAdd stops the sum at the type's limit instead of overflowing.
std::string DataStatsM::JobRow(const XMLInfo& job) const {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const int id = job.GetObjInfoID();
  long long preferenceWeight = 0;
  for (const ObjInfo& preference : ReadObjInfoList(job, "action", "pref")) {
    preferenceWeight = SaturatingAdd(preferenceWeight, AbsLongLong(preference.a_amount));
  }
  return ColumnsLine(
      std::to_string(id) + " " + job.GetName(),
      {{QualificationText(sheets.GetCachedObjInfoList(id, "requires", "xpReq")), kJobQualificationColumn},
       {LongLongToString(TruncateToInt64(job.GetFloat("employment", "money"))), kJobWageColumn},
       {IntToString(sheets.GetEducationRequirements(job)), kJobMonthsColumn},
       {LongLongToString(preferenceWeight), kJobPrefColumn}});
}

// A requirement with no education record (ID 0 or less) adds its probability as it stands. One
// with an education record adds probability * 99 / amount; for example, 0.5 with amount 33 adds
// 1.5. An amount of 0 makes the whole cell "-" at once, and no requirements at all give a plain
// "0.00".
std::string DataStatsM::QualificationText(const std::vector<ObjInfo>& requirements) const {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  float qualification = 0.0f;
  for (const ObjInfo& required : requirements) {
    if (sheets.GetEduInfo(false, required).GetObjInfoID() <= 0) {
      qualification += required.a_probability;
    } else if (required.a_amount == 0) {
      return "-";
    } else {
      qualification += required.a_probability * 99.0f / static_cast<float>(required.a_amount);
    }
  }
  const std::string text = FloatToString(qualification, 2);
  // The alarm test uses the unrounded sum, not the two-decimal text.
  if (qualification < kQualificationAlarm && qualification != 0.0f)
    return kQualificationMarks + text + kQualificationMarks;
  return text;
}

// ---- Experience ----

void DataStatsM::WriteXPStats() { WriteReportFile(kXPReport, XPStatsText()); }

// Turns the jobs' "action"/"xpGain" lists around so that each experience ID maps to the names of
// the jobs that train it, in job order. Only experiences some job trains appear, in ascending ID
// order.
std::string DataStatsM::XPStatsText() {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  std::map<int, std::vector<std::string>> trainedBy;
  for (const auto& [id, job] : sheets.GetKindIndex(kKindJob)) {
    for (const ObjInfo& gain : sheets.GetCachedObjInfoList(id, "action", "xpGain")) {
      trainedBy[gain.a_objInfoID].push_back(job.GetName());
    }
  }
  std::string text = "\n";
  // An experience is a tag or, for the experience of doing a job, the job
  // itself: named whatever its kind.
  for (const auto& [experience, jobs] : trainedBy) text += RecordName(experience) + "\n" + NameGridText(jobs) + "\n";
  return text;
}

// ---- Wares ----

void DataStatsM::WriteWareStats() { WriteReportFile(kWareReport, WareStatsText()); }

std::string DataStatsM::WareStatsText() {
  std::string text = ColumnsLine("Ware", {{"Money", kWareMoneyColumn},
                                          {"FinType", kWareFinTypeColumn},
                                          {"Decay", kWareDecayColumn},
                                          {"Usage", kWareUsageColumn},
                                          {"Floorspace", kWareFloorspaceColumn}});
  // Each ware row is set off by blank lines, under a single header.
  for (const auto& [id, ware] : m_infoGen.a_xmlSheets->GetKindIndex(kKindWare)) text += "\n" + WareRow(ware) + "\n";
  return text;
}

// The money type is stored as a float, truncated to an int and looked up as a tag. Its name is cut
// to kWareFinTypeChars. Decay and usage hours are shown as durations.
std::string DataStatsM::WareRow(const XMLInfo& ware) {
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const XMLInfo finType = sheets.GetTagInfo(false, ObjInfo(TruncateToInt(ware.GetFloat("shop", "finType"))));
  std::string row =
      ColumnsLine(std::to_string(ware.GetObjInfoID()) + ware.GetName(),
                  {{LongLongToString(TruncateToInt64(ware.GetFloat("shop", "money"))), kWareMoneyColumn},
                   {Utf8Prefix(finType.GetName(), kWareFinTypeChars), kWareFinTypeColumn},
                   {sheets.FormatDuration(TruncateToInt(ware.GetStat("decayHours")), false), kWareDecayColumn},
                   {sheets.FormatDuration(TruncateToInt(ware.GetStat("usageHours")), false), kWareUsageColumn},
                   {FloatToString(ware.GetStat("floorspace"), 2), kWareFloorspaceColumn}});
  // The industry, power and consumption lists each take their own line. The line starts with a
  // space, so an empty list leaves a line holding only that space.
  row += "\n " + FormatObjInfoList(ReadObjInfoList(ware, "tags", "industry"), "Ind");
  row += "\n " + FormatObjInfoList(ReadObjInfoList(ware, "tags", "power"), "Pow");
  row += "\n " + FormatObjInfoList(sheets.GetObjInfoListWithGroups(ware, 0, "tags", "consumption"), "Con");
  return row;
}

// Each entry becomes "A:<amount> P:<probability> <name>" with the name cut to kListPieceNameChars.
// The entries are placed at columns 34, 58, 82, ... after the prefix and colon.
std::string DataStatsM::FormatObjInfoList(const std::vector<ObjInfo>& list, const std::string& prefix) const {
  if (list.empty()) return {};
  std::string text = prefix + ":";
  int column = kListFirstColumn;
  for (const ObjInfo& entry : list) {
    column += kListColumnStep;
    const std::string piece = "A:" + LongLongToString(entry.a_amount) + " P:" + FloatToString(entry.a_probability, 2) +
                              " " + Utf8Prefix(RecordName(entry.a_objInfoID), kListPieceNameChars);
    AppendAtColumn(text, piece, column);
  }
  return text;
}

// ---- Statuses ----

void DataStatsM::WriteStatusStats() { WriteReportFile(kStatusReport, StatusStatsText()); }

// Records each record's ID under every ID its section/key list names. Users build up across calls,
// so the order of the calls decides the order of the names under each entry.
void DataStatsM::CollectListUsers(const std::map<int, XMLInfo>& records, ListUsers& users, const std::string& section,
                                  const std::string& key) const {
  for (const auto& [id, record] : records) {
    for (const ObjInfo& entry : m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(record, 0, section, key)) {
      users[entry.a_objInfoID].push_back(ObjInfo(id));
    }
  }
}

// Gives one "ID name" line for each used ID in ascending order, followed by the names of the
// records that use it.
std::string DataStatsM::FormatListUsers(const ListUsers& users) const {
  std::string text;
  for (const auto& [id, records] : users) {
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const ObjInfo& record : records) names.push_back(RecordName(record.a_objInfoID));
    text += std::to_string(id) + " " + RecordName(id) + "\n" + NameGridText(names) + "\n";
  }
  return text;
}

// Has two parts. The first lists, for each status, the activities, educations and jobs whose
// "action"/"potential" list names it, in that kind order. The second is a table of each status's
// lifetime potential at the age that ends each life stage.
std::string DataStatsM::StatusStatsText() {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  ListUsers users;
  for (int kind : {kKindActivity, kKindEducation, kKindJob}) {
    CollectListUsers(sheets.GetKindIndex(kind), users, "action", "potential");
  }
  std::string text = FormatListUsers(users);
  // What each status builds up to by the age that ends each life stage.
  std::vector<std::map<int, float>> byStage;
  // A fresh CharStack is used for each stage, with only its age set. byStage[i] therefore lines up
  // with kLifeStages[i] and kStageLabels[i], and kStageLabels has six entries.
  for (const char* stage : kLifeStages) {
    CharStack character;
    character.a_ageMonths = sheets.GetAgeGroupMonths(stage);
    byStage.push_back(character.GetLifetimeStatusPotentials(sheets));
  }
  std::string header;
  for (std::size_t i = 0; i < byStage.size(); ++i) {
    AppendAtColumn(header, kStageLabels[i], kStatusFirstColumn + kStatusColumnStep * static_cast<int>(i));
  }
  std::string rows;
  for (const auto& [id, status] : sheets.GetKindIndex(kKindStatus)) {
    std::string row = status.GetName();
    for (std::size_t i = 0; i < byStage.size(); ++i) {
      const auto level = byStage[i].find(id);
      // A status missing from a stage's map shows 0. Values are shown times 100, so 0.125 appears
      // as "12.50".
      const float value = level == byStage[i].end() ? 0.0f : level->second;
      AppendAtColumn(row, FloatToString(value * 100.0f, 2),
                     kStatusFirstColumn + kStatusColumnStep * static_cast<int>(i));
    }
    rows += row + "\n";
  }
  return text + header + "\n" + rows;
}

// ---- Floorspace and wealth ----

void DataStatsM::WriteFloorWealthStats() { WriteReportFile(kFloorWealthReport, FloorWealthStatsText()); }

// Both tables share the wealth ladder as rows. The floorspace table asks GetWealthFloorspace for
// each household size. The price table scales the distance of the wealth multiplier from 1 by each
// net-worth modifier.
std::string DataStatsM::FloorWealthStatsText() {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  // A constant of 0 or less gives the rules nothing to divide by: "-".
  const long long minimum = TruncateToInt64(sheets.GetGameplayConstant("gameplay", "overcrowdingMinimumWealth"));
  const long long reference = TruncateToInt64(sheets.GetGameplayConstant("gameplay", "priceIncreaseMinimumWealth"));
  std::string text = "Wealth/Household";
  for (std::size_t i = 0; i < std::size(kHouseholdSizes); ++i) {
    AppendAtColumn(text, kHouseholdLabels[i], kFloorspaceFirstColumn + kFloorspaceColumnStep * static_cast<int>(i));
  }
  text += "\n";
  for (long long wealth : kWealthLadder) {
    std::string row = FloatToString(static_cast<double>(wealth), 0);
    for (std::size_t i = 0; i < std::size(kHouseholdSizes); ++i) {
      const std::string value =
          minimum <= 0 ? "-" : FloatToString(GetWealthFloorspace(kHouseholdSizes[i], 0, wealth, minimum), 2);
      AppendAtColumn(row, value, kFloorspaceFirstColumn + kFloorspaceColumnStep * static_cast<int>(i));
    }
    text += "\n" + row;
  }
  std::string header = "Wealth/NetWorthMod";
  for (std::size_t i = 0; i < std::size(kNetWorthMods); ++i) {
    AppendAtColumn(header, kNetWorthModLabels[i], kPriceFirstColumn + kPriceColumnStep * static_cast<int>(i));
  }
  text += "\n\n" + header + "\n";
  for (long long wealth : kWealthLadder) {
    std::string row = FloatToString(static_cast<double>(wealth), 0);
    // Computed once per row and shared by every modifier. It is computed even when reference is 0
    // or less, but then only "-" is shown.
    const double multiplier = GetWealthPriceMultiplier(wealth, reference);
    for (std::size_t i = 0; i < std::size(kNetWorthMods); ++i) {
      // For example, with a multiplier of 1.4, modifier 0.5 gives 1 + 0.4 * 0.5 = 1.2 and modifier
      // -1.0 gives 0.6.
      const auto value = static_cast<float>(1.0 + (multiplier - 1.0) * static_cast<double>(kNetWorthMods[i]));
      AppendAtColumn(row, reference <= 0 ? "-" : FloatToString(value, 2),
                     kPriceFirstColumn + kPriceColumnStep * static_cast<int>(i));
    }
    text += "\n" + row;
  }
  return text;
}
