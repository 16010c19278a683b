// The firm report: for every business type of the data, what each of its
// default jobs and the jobs they generate cost and earn in a month as the
// sheets define them, with totals and the income to expense ratio.
#include "business/CityCatalogue.h"
#include "core/CheckedMath.h"
#include "core/GameTime.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "tools/DataStatsM.h"
#include "tools/ReportText.h"

namespace {

// A property's passive consumption runs every hour of the month.
constexpr float kFirmReportMonthHours = static_cast<float>(kHoursPerMonth);

// The columns of the firm report.
enum FirmColumn : int {
  kFirmHoursColumn = 30,
  kFirmWagesColumn = 45,
  kFirmInventoryColumn = 60,
  kFirmAssetsColumn = 75,
  kFirmUtilitiesColumn = 90,
  kFirmRentColumn = 105,
  kFirmIncomeColumn = 120
};

std::string FirmHeaderLine() {
  return ColumnsLine("Jobs", {{"Hours", kFirmHoursColumn},
                              {"Wages", kFirmWagesColumn},
                              {"Inventory", kFirmInventoryColumn},
                              {"Assets", kFirmAssetsColumn},
                              {"Utilities", kFirmUtilitiesColumn},
                              {"Rent", kFirmRentColumn},
                              {"Income", kFirmIncomeColumn}});
}

// A month of a job (or of all a job brings with it) for one business.
struct FirmJobFigures {
  long long hours = 0;
  long long wages = 0;
  long long inventory = 0;
  long long assets = 0;
  long long utilities = 0;
  long long income = 0;

  void Add(const FirmJobFigures& other) {
    wages = SaturatingAdd(wages, other.wages);
    inventory = SaturatingAdd(inventory, other.inventory);
    assets = SaturatingAdd(assets, other.assets);
    utilities = SaturatingAdd(utilities, other.utilities);
    income = SaturatingAdd(income, other.income);
  }
};

// A row of the figures: the rent column only for the total row.
std::string FirmRow(const std::string& label, const FirmJobFigures& figures, const std::string& rent) {
  std::vector<ReportCell> cells = {{LongLongToString(figures.hours), kFirmHoursColumn},
                                   {LongLongToString(figures.wages), kFirmWagesColumn},
                                   {LongLongToString(figures.inventory), kFirmInventoryColumn},
                                   {LongLongToString(figures.assets), kFirmAssetsColumn},
                                   {LongLongToString(figures.utilities), kFirmUtilitiesColumn}};
  if (!rent.empty()) cells.push_back({rent, kFirmRentColumn});
  cells.push_back({LongLongToString(figures.income), kFirmIncomeColumn});
  return ColumnsLine(label, cells);
}

}  // namespace

void DataStatsM::WriteFirmStats() { WriteReportFile(kFirmReport, FirmStatsText()); }

std::string DataStatsM::FirmStatsText() {
  std::string text;
  for (const auto& [id, business] : m_infoGen.a_xmlSheets->GetKindIndex(kKindBusiness)) {
    // Each block once ended with a line of its own in the file.
    text += FirmBlock(business) + "\n";
  }
  // The file's own closing "\n" is the last block's.
  if (!text.empty()) text.pop_back();
  return text;
}

std::string DataStatsM::FirmBlock(const XMLInfo& business) {
  std::string text = business.GetName() + "\n" + FirmHeaderLine() + "\n";
  std::map<int, long long> incomeGen;
  for (const ObjInfo& entry : ReadObjInfoList(business, "jobExtras", "incomeGen")) {
    incomeGen[entry.a_objInfoID] = TruncateToInt64(static_cast<float>(entry.a_amount) * entry.a_probability);
  }
  for (const ObjInfo& job : ReadObjInfoList(business, "work", "jobDefault")) {
    text += GetFirmIncomeExpense(business, job, incomeGen) + "\n";
  }
  CityCatalogue& catalogue = *m_infoGen.a_cityCatalogue;
  const long long maxContracts = catalogue.GetMaxContracts(business);
  const long long averageHours = catalogue.GetAverageContractHours(business);
  text += "Max contracts " + LongLongToString(maxContracts) + "\n";
  text += "Avg hours at max contracts " + LongLongToString(SaturatingMul(averageHours, maxContracts)) + "\n\n";
  return text;
}

std::string DataStatsM::GetFirmIncomeExpense(const XMLInfo& business, const ObjInfo& job,
                                             std::map<int, long long>& incomeGen) {
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  // The rent of the first property type the business expects for the job,
  // with what the property uses up in a month.
  long long rent = 0;
  const std::vector<ObjInfo> expected = ReadObjInfoListWithCond(business, "work", "expectedRestate", job.a_objInfoID);
  if (!expected.empty()) {
    const XMLInfo restate = sheets.GetRestateInfo(true, expected.front());
    rent = TruncateToInt64(restate.GetFloat("property", "rentK") * 1000.0f);
    for (const ObjInfo& use : sheets.GetObjInfoListWithGroups(restate, 0, "tags", "consumptionPassive")) {
      const float month = static_cast<float>(TagBaseCost(use.a_objInfoID)) * use.a_probability * kFirmReportMonthHours;
      rent = TruncateToInt64(month + static_cast<float>(rent));
    }
  }
  // One row for the job and one for each job it generates, in the
  // catalogue's depth-first order, the amounts scaled down the tree.
  std::vector<ObjInfo> rows = {job};
  const XMLInfo record = sheets.GetJobInfo(true, job);
  m_infoGen.a_cityCatalogue->GetSubJobs(business, record, rows, static_cast<float>(job.a_amount), true, false);
  std::string text;
  FirmJobFigures total;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ObjInfo& row = rows[i];
    const XMLInfo rowJob = i == 0 ? record : sheets.GetJobInfo(true, row);
    FirmJobFigures figures;
    figures.hours = row.a_amount;
    figures.wages = SaturatingMul(row.a_amount, TruncateToInt64(rowJob.GetFloat("employment", "money")));
    figures.inventory = SaturatingMul(GetInventoryCost(business, rowJob), row.a_amount);
    const std::vector<ObjInfo> assets = CheapestAssets(business, rowJob);
    figures.assets = SaturatingMul(AssetCostOf(assets), row.a_amount);
    figures.utilities = SaturatingMul(ConsumptionCostOf(assets), row.a_amount);
    figures.income = SaturatingMul(incomeGen[row.a_objInfoID], row.a_amount);
    total.Add(figures);
    const std::string label = (i == 0 ? "" : "-") + std::to_string(row.a_objInfoID) + " " + rowJob.GetName();
    text += FirmRow(label, figures, "") + "\n";
  }
  total.hours = sheets.GetBusinessJobBase(business.GetObjInfoID(), job.a_objInfoID);
  text += FirmRow("Total", total, LongLongToString(rent)) + "\n";
  long long expenses = 0;
  for (long long cost : {total.utilities, rent, total.assets, total.inventory, total.wages}) {
    expenses = SaturatingAdd(expenses, cost);
  }
  const std::string ratio =
      QuotientText(static_cast<float>(SaturatingMul(total.income, 100)), static_cast<float>(expenses), 2);
  text += "Income/Expense Ratio " + ratio + (ratio == "-" ? "" : "%") + "\n";
  return text;
}
