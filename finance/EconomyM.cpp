// The economy's record: set-up, the monthly step, the histories and the
// interest rates that follow the central bank.
#include "finance/EconomyM.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "business/JobM.h"
#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/RandGen.h"
#include "core/SavedRecordLog.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/MarketM.h"
#include "world/Counter.h"

namespace {

constexpr int kWarmUpMonths = 12;
// The yearly growth moves by a normal step of this size each month.
constexpr double kGrowthMonthlyDeviation = 0.005;
constexpr float kBaseLevelOfNewGame = 1.0f;
constexpr float kBaseGrowthOfNewGame = 0.02f;

bool IsUsableLevel(float level) { return std::isfinite(level) && level > 0.0f; }

// A positive level held to the range of price levels.
float HeldLevel(float level) { return kPriceLevelRange.Held(level); }

// A rate or level in whole hundredths of a percent (or whatever the scale
// says), as the history books keep them: single precision, cut toward zero.
double HistoryValue(float value, float scale) { return std::trunc(value * scale); }

}  // namespace

int EconomyM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

void EconomyM::ReportOnce(const std::string& text, int id) const {
  if (m_reportedIDs.insert(id).second) DebugLogInt(text, id);
}

float EconomyM::HeldRate(float rate) {
  const auto most = static_cast<float>(kMostEconomyFigure);
  if (std::isnan(rate)) return 0.0f;
  return std::clamp(rate, -most, most);
}

// ---- Set-up ----

namespace {

// A level grows by a twelfth of its industry's yearly growth a month, and
// the rules hold that growth within kMostEconomyFigure: the most a level
// can grow in a month.
constexpr double kMostMonthlyLevelGrowth = 1.0 + kMostEconomyFigure / kMonthsPerYear;
// And the least: the most yearly shrinking.
constexpr double kLeastMonthlyLevelGrowth = 1.0 - kMostEconomyFigure / kMonthsPerYear;

// The price history books the general level in hundredths, the others in
// ten-thousandths.
float HistoryScale(int industryID) { return industryID == kBaseIndustry ? 100.0f : 10000.0f; }

}  // namespace

SavedRange<float> EconomyM::LevelsReachableBy(int monthIndex) {
  // A new game's levels start at 1 and run twelve months of warm-up before
  // the clock's first month.
  const int months = std::max(0, monthIndex) + kWarmUpMonths;
  const double most = std::pow(kMostMonthlyLevelGrowth, months);
  return {kLeastPriceLevel, most < double{kMostPriceLevel} ? static_cast<float>(most) : kMostPriceLevel};
}

EconomyM::BookedFigure EconomyM::LastAgreedFigure(const IncomeSt& history, int type, double scale,
                                                  SavedRange<double> sound, const BookedFigure& loaded,
                                                  const FiguresAgree& agree) {
  std::vector<BookedFigure> booked;
  for (const auto& [month, period] : history.GetMonthPeriods()) {
    if (month > loaded.month) break;
    if (period.m_incomes.count(type) == 0) continue;
    const double value = static_cast<double>(period.GetIncome(type)) / scale;
    if (sound.Holds(value)) booked.push_back({value, month});
  }
  for (std::size_t i = booked.size(); i-- > 0;) {
    const bool withEarlier = i > 0 && agree(booked[i - 1], booked[i]);
    const BookedFigure& next = i + 1 < booked.size() ? booked[i + 1] : loaded;
    if (withEarlier || agree(booked[i], next)) return booked[i];
  }
  return booked.empty() ? BookedFigure{} : booked.back();
}

EconomyM::BookedLevel EconomyM::LastSoundBookedLevel(int industryID, int monthIndex, float loaded) const {
  const SavedRange<float> reachable = LevelsReachableBy(monthIndex);
  // A level booked at 0 is no level: the least a level holds is above it.
  const SavedRange<double> sound{std::max(double{reachable.lowest}, 1.0 / HistoryScale(industryID)),
                                 double{reachable.highest}};
  const auto agree = [industryID](const BookedFigure& earlier, const BookedFigure& later) {
    const BookedLevel from{static_cast<float>(earlier.value), earlier.month};
    return LevelsGrownFrom(from, industryID, later.month).Holds(static_cast<float>(later.value));
  };
  const BookedFigure found = LastAgreedFigure(m_priceHistory, industryID, HistoryScale(industryID), sound,
                                              {static_cast<double>(loaded), monthIndex}, agree);
  if (found.month < 0) return {};
  return {static_cast<float>(found.value), found.month};
}

SavedRange<float> EconomyM::LevelsGrownFrom(const BookedLevel& booked, int industryID, int monthIndex) {
  // The history keeps a level cut down to its unit; a month's growth from
  // it (or a month more for each month it was not booked) reaches at most
  // the most a twelfth of the most yearly growth makes, and at least the
  // least.
  const int months = std::max(1, monthIndex - booked.month + 1);
  const double unit = 1.0 / static_cast<double>(HistoryScale(industryID));
  const double most = (static_cast<double>(booked.level) + unit) * std::pow(kMostMonthlyLevelGrowth, months);
  const double least = static_cast<double>(booked.level) * std::pow(kLeastMonthlyLevelGrowth, months);
  return {kPriceLevelRange.Held(static_cast<float>(least)),
          kPriceLevelRange.Held(static_cast<float>(std::min(most, double{kMostPriceLevel})))};
}

float EconomyM::SetRightLevel(int industryID, float level, int monthIndex, SavedRecordLog& log) {
  const BookedLevel booked = LastSoundBookedLevel(industryID, monthIndex, level);
  // With a history, a level goes on from the last one it booked; a save
  // without one (older saves) can only be held to what inflation makes in
  // the months played.
  const SavedRange<float> reachable =
      booked.month < 0 ? LevelsReachableBy(monthIndex) : LevelsGrownFrom(booked, industryID, monthIndex);
  if (reachable.Holds(level)) return level;
  float held = booked.level;
  std::string from = "the price history's level of month " + std::to_string(booked.month);
  const std::string bound = booked.month < 0 ? "what inflation makes by month " + std::to_string(monthIndex)
                                             : "a month's most growth on from the price history's level of month " +
                                                   std::to_string(booked.month);
  if (booked.month < 0) {
    // Nothing booked to go by: the nearest level the months can reach; one
    // that is no positive number, the general level (or a new game's).
    held = IsUsableLevel(level) ? reachable.Held(level)
                                : (industryID == kBaseIndustry ? kBaseLevelOfNewGame : GetBasePriceLevel());
    from = IsUsableLevel(level) ? "the nearest" : (industryID == kBaseIndustry ? "a new game's" : "the general level");
  }
  const std::string which = industryID == kBaseIndustry
                                ? "the general level (industry " + std::to_string(kBaseIndustry) + ")"
                                : "industry " + std::to_string(industryID) + ":";
  log.Error("EconomyM", "m_industryPriceLevels",
            which + " " + RangeValueText(level) + " is not " + reachable.Text() + " (" + bound + "), set to " + from +
                ", " + RangeValueText(held));
  return held;
}

void EconomyM::CheckLoaded(int monthIndex, SavedRecordLog& log) {
  bool dropped = m_growthHistory.DropPeriodsNotPlayed(monthIndex, "EconomyM m_economyHistory", log);
  dropped = m_priceHistory.DropPeriodsNotPlayed(monthIndex, "EconomyM m_priceHistory", log) || dropped;
  // The general level first: an industry with nothing to go by follows it.
  const auto base = m_industryPriceLevels.find(kBaseIndustry);
  if (base != m_industryPriceLevels.end()) base->second = SetRightLevel(kBaseIndustry, base->second, monthIndex, log);
  for (auto& [id, level] : m_industryPriceLevels) {
    if (id != kBaseIndustry) level = SetRightLevel(id, level, monthIndex, log);
  }
  // The growths before the rate: the bank moves toward a target they make.
  SetRightGrowths(monthIndex, log);
  SetRightReserveRate(monthIndex, log);
  // Each month books its figures as it begins, and the bounds of a loaded
  // game's money go by them: a month dropped with the damage is booked
  // again from the figures the game goes on with.
  const bool booked = m_growthHistory.GetMonthPeriods().count(monthIndex) > 0 &&
                      m_priceHistory.GetMonthPeriods().count(monthIndex) > 0;
  if (dropped && !booked) {
    m_growthHistory.DropMonthPeriod(monthIndex);
    m_priceHistory.DropMonthPeriod(monthIndex);
    RecordHistoryOf(monthIndex);
  }
}

float EconomyM::GetPriceScale() const {
  float highest = 1.0f;
  for (const auto& [id, level] : m_industryPriceLevels) {
    if (std::isfinite(level)) highest = std::max(highest, level);
  }
  return std::min(highest, kMostPriceLevel);
}

MoneyBounds EconomyM::GetMoneyBounds() const {
  if (!m_infoGen.a_xmlSheets) return MoneyBounds::AtScale(GetPriceScale());
  // Once a data store: its sheets do not change while a game runs.
  if (m_mostHourPayAtBase == 0) m_mostHourPayAtBase = JobM::MostHourPayOfSheets(*m_infoGen.a_xmlSheets);
  return MoneyBounds::AtScale(GetPriceScale(), m_mostHourPayAtBase);
}

void EconomyM::InitIndustries() {
  ClearPriceCache();
  float& baseLevel = m_industryPriceLevels[kBaseIndustry];
  if (!IsUsableLevel(baseLevel)) {
    DebugLogFloat("ERROR: The general price level is not a positive number, set back to 1; it was", baseLevel);
    baseLevel = kBaseLevelOfNewGame;
  }
  if (!kPriceLevelRange.Holds(baseLevel)) {
    DebugLogFloat("ERROR: The general price level is beyond the range of price levels, held there; it was", baseLevel);
    baseLevel = HeldLevel(baseLevel);
  }
  float& baseGrowth = m_industryGrowth[kBaseIndustry];
  if (!std::isfinite(baseGrowth)) {
    DebugLog("ERROR: The general growth is not a number, set back to 0.02");
    baseGrowth = kBaseGrowthOfNewGame;
  }
  // A save can hold levels that no longer make sense (or industries the
  // data has since dropped): they continue from the general values.
  for (auto& [id, level] : m_industryPriceLevels) {
    if (kPriceLevelRange.Holds(level)) continue;
    DebugLogInt("ERROR: Price level of an industry is not in the range of price levels, set right; industry", id);
    level = IsUsableLevel(level) ? HeldLevel(level) : baseLevel;
  }
  for (auto& [id, growth] : m_industryGrowth) {
    if (std::isfinite(growth)) continue;
    DebugLogInt("ERROR: Growth of an industry is not a number, set to the general growth; industry", id);
    growth = baseGrowth;
  }
  if (!m_infoGen.a_xmlSheets) return;
  for (const auto& [id, tag] : m_infoGen.a_xmlSheets->GetKindIndex(kKindTag)) {
    if (tag.GetStat("industry") == 0.0f) continue;
    if (id == 0) DebugLog("ERROR CHECK");
    m_industryPriceLevels.emplace(id, baseLevel);
    m_industryGrowth.emplace(id, baseGrowth);
  }
}

void EconomyM::InitEconomy() {
  InitIndustries();
  for (int month = 0; month < kWarmUpMonths; ++month) {
    StepEconomicGrowth();
    UpdateIndustryCycles(kMonthsPerYear);
  }
  if (m_infoGen.a_marketM) m_infoGen.a_marketM->InitMarket();
  RecordMonthlyHistory();
}

// ---- Month end and new month ----

void EconomyM::StepEconomicGrowth() {
  if (!m_infoGen.a_randGen) return;
  const double step = kGrowthMonthlyDeviation * m_infoGen.a_randGen->GetStream(kRandEconomy).RandStandardNormal();
  m_economicGrowth = HeldRate(m_economicGrowth + static_cast<float>(step));
}

void EconomyM::EndOfMonth() {
  StepEconomicGrowth();
  UpdateIndustryCycles(kMonthsPerYear);
  UpdateCentralBankRate();
  Redenominate();
}

void EconomyM::RecordMonthlyHistory() { RecordHistoryOf(CurrentMonthIndex()); }

void EconomyM::RecordHistoryOf(int month) {
  m_growthHistory.AddIncome(kHistoryEconomicGrowth, month, HistoryValue(m_economicGrowth, 10000.0f));
  m_growthHistory.AddIncome(kHistoryReserveRate, month, HistoryValue(m_reserveInterestRate, 10000.0f));
  for (const auto& [id, growth] : m_industryGrowth) {
    m_growthHistory.AddIncome(id, month, HistoryValue(growth, 10000.0f));
  }
  // The general level is booked once, in hundredths, as the top bar and the
  // charts read it; the other industries in ten-thousandths.
  m_priceHistory.AddIncome(kHistoryBasePriceLevel, month, HistoryValue(GetBasePriceLevel(), 100.0f));
  for (const auto& [id, level] : m_industryPriceLevels) {
    if (id != kBaseIndustry) m_priceHistory.AddIncome(id, month, HistoryValue(level, 10000.0f));
  }
}

// ---- Interest ----

float EconomyM::GetInterestRate(float divisor, const XMLInfo& record) const {
  if (divisor == 0.0f) {
    DebugLogInt("ERROR: Interest rate asked for with a divisor of 0, rate 0 given; record", record.GetObjInfoID());
    return 0.0f;
  }
  return (m_reserveInterestRate * record.GetStat("interestXer") + record.GetStat("interestMod")) / divisor;
}

float EconomyM::GetInstrumentInterestRate(float divisor, float fixedRate, const XMLInfo& record) const {
  if (fixedRate != 0.0f && divisor != 0.0f) return fixedRate / divisor;
  return GetInterestRate(divisor, record);
}

// ---- Levels ----

float EconomyM::GetBasePriceLevel() const {
  const auto it = m_industryPriceLevels.find(kBaseIndustry);
  return it == m_industryPriceLevels.end() || !IsUsableLevel(it->second) ? kBaseLevelOfNewGame : it->second;
}

float EconomyM::GetIndustryPriceLevel(int industryID) const {
  const auto it = m_industryPriceLevels.find(industryID);
  return it == m_industryPriceLevels.end() ? 0.0f : it->second;
}

float EconomyM::GetIndustryGrowth(int industryID) const {
  const auto it = m_industryGrowth.find(industryID);
  return it == m_industryGrowth.end() ? 0.0f : it->second;
}
