// The economy's monthly movements: industry cycles, the central bank's rate
// and redenomination, with the notes that tell the household about them.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/ArchiveRange.h"
#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/RandGen.h"
#include "core/SavedRecordLog.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/IssueStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "world/GameData.h"

namespace {

// An industry's growth moves by a normal step of this size each month.
constexpr double kIndustryGrowthDeviation = 0.01;
// How hard a price level that strays from the general level is pulled back.
constexpr float kIndustryPull = 0.04f;
// Each month an industry follows this share of the economy's own deviation.
constexpr float kFollowEconomyShare = 0.1f;
// Announcement thresholds of an industry's yearly growth.
constexpr float kBoomGrowth = 0.15f;
constexpr float kRiseGrowth = 0.075f;

// The central bank.
constexpr float kRateStep = 0.0025f;  // a quarter of a percentage point
constexpr float kRateFloor = 0.0025f;
constexpr float kTargetOffset = 0.02f;
constexpr float kIndustryGrowthWeight = 3.0f;  // against 1 for the economy's own growth
constexpr double kGapClosedPerMonth = 0.25;
// A gap of exactly n steps must move n steps, whatever rounding the gap's
// own arithmetic left in its last bits.
constexpr double kStepTolerance = 1e-4;
constexpr double kMostStepsAMonth = 1e6;

// Prices grow a hundredfold between two redenominations.
constexpr long long kRedenominationFactor = 100;

// Which note an industry's new growth earns: bust, boom, rise, fall or none.
const char* IndustryAnnouncement(float growth) {
  if (growth < -kBoomGrowth) return "industryBust";
  if (growth > kBoomGrowth) return "industryBoom";
  if (growth > kRiseGrowth) return "industryRise";
  if (growth < -kRiseGrowth) return "industryFall";
  return nullptr;
}

// The number of rate steps a month for a gap between rate and target.
int RateSteps(float gap) {
  const double steps = std::min(std::fabs(static_cast<double>(gap)) * kGapClosedPerMonth /
                                    static_cast<double>(kRateStep) + kStepTolerance,
                                kMostStepsAMonth);
  return std::max(1, static_cast<int>(steps));
}

}  // namespace

// ---- Industry cycles ----

void EconomyM::UpdateIndustryCycles(float periods) {
  if (!(periods > 0.0f)) {
    DebugLogFloat("ERROR: Industry cycles asked for with periods that are not above 0, nothing moves", periods);
    return;
  }
  const float deviation = m_economicGrowth - GetIndustryGrowth(kBaseIndustry);
  const std::map<int, float> weights =
      m_infoGen.a_gameData ? m_infoGen.a_gameData->GetNormalisedWeights() : std::map<int, float>{};
  float weightedGrowth = 0.0f;
  for (auto& [industry, growth] : m_industryGrowth) {
    if (industry == kBaseIndustry) continue;
    StepIndustryGrowth(industry, growth, deviation);
    const auto weight = weights.find(industry);
    if (weight != weights.end()) weightedGrowth += weight->second * growth;
    AnnounceIndustry(industry, growth);
  }
  m_industryGrowth[kBaseIndustry] = HeldRate(weightedGrowth);
  GrowPriceLevels(periods);
}

void EconomyM::StepIndustryGrowth(int industry, float& growth, float deviation) {
  RandUnit* stream = m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandEconomy) : nullptr;
  if (stream) growth += static_cast<float>(stream->RandNormal(0.0, kIndustryGrowthDeviation));

  if (m_infoGen.a_gameData) {
    const std::map<int, float>& pushes = m_infoGen.a_gameData->m_industryModifiers;
    const auto push = pushes.find(industry);
    if (push != pushes.end() && push->second != 0.0f && std::isfinite(push->second)) {
      DebugLogInt("For industry", industry);
      DebugLogFloat("Industry push", push->second);
      growth += push->second;
    }
  }

  // How far the industry's level lies below the general level (negative
  // above it); an industry without a level starts at the general level.
  const float base = GetBasePriceLevel();
  const auto inserted = m_industryPriceLevels.emplace(industry, base);
  if (inserted.second) DebugLogInt("WARNING: Industry had no price level, given the general level; industry", industry);
  const float level = inserted.first->second;
  const float sum = level + base;
  const float gap = sum != 0.0f ? (base - level) / sum : 0.0f;

  // A growth that runs away from the general level is pulled back harder.
  const float u = growth;
  const bool runningAway = (gap < 0.0f && u > 0.0f) || (gap > 0.0f && u < 0.0f);
  const double pullFactor = runningAway ? std::fabs(static_cast<double>(u)) / kIndustryPull + 1.0 : 1.0;
  float stability = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_industryStabilityModifier : 1.0f;
  if (!std::isfinite(stability)) stability = 1.0f;
  growth = gap * kIndustryPull * static_cast<float>(pullFactor) * stability + u;

  if (stream) {
    growth += kFollowEconomyShare * static_cast<float>(stream->RandNormal(deviation, kIndustryGrowthDeviation));
  }
  growth = HeldRate(growth);
}

void EconomyM::GrowPriceLevels(float periods) {
  auto grow = [&](int industry, float& level) {
    const float grown = (GetIndustryGrowth(industry) / periods + 1.0f) * level;
    if (std::isnan(grown) || grown <= 0.0f) {
      ReportOnce("ERROR: Price level would leave the positive numbers and is kept; industry", industry);
      return;
    }
    // Prices stop at the ends of the range of price levels.
    level = kPriceLevelRange.Held(grown);
  };
  for (auto& [industry, level] : m_industryPriceLevels) {
    if (industry != kBaseIndustry) grow(industry, level);
  }
  grow(kBaseIndustry, m_industryPriceLevels[kBaseIndustry]);
}

void EconomyM::AnnounceIndustry(int industry, float growth) const {
  const char* key = IndustryAnnouncement(growth);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!key || !sheets) return;
  const std::string name = sheets->GetTagInfo(false, ObjInfo(industry)).GetName();
  QueueEconomyNote(sheets->Translate(key, "INDUSTRYNAME", name));
}

void EconomyM::QueueEconomyNote(const std::string& text) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->QueueNote(text, 1);
}

// ---- The central bank ----

namespace {

// The rate the bank aims at for the general growth of industry and the
// economy's own.
float TargetOfGrowths(float general, float economy) {
  return (kIndustryGrowthWeight * general + economy) * 0.25f + kTargetOffset;
}

// The history keeps rates and growths cut to a ten-thousandth.
constexpr double kGrowthHistoryScale = 10000.0;
constexpr double kGrowthHistoryUnit = 1.0 / kGrowthHistoryScale;

// The most a month moves a growth, the economy's or an industry's, in any
// game the rules play: ten deviations of the monthly random steps, and the
// pull back toward the general level (at most twice a growth at the most
// stability of the new game's sliders) with the bank's push. Far beyond
// what a month moves in play; a figure beyond it is no growth the months
// since the history booked one could make.
constexpr double kMostGrowthMoveAMonth = 1.0;

// How far the central bank moves its rate from `booked` toward `target` in
// the months (a month's move allowed even in the month it was booked).
double RateReach(double booked, double target, int months) {
  double reach = kGrowthHistoryUnit;
  for (int month = 0; month < std::clamp(months, 1, kMonthsPerYear * 10000); ++month) {
    reach += static_cast<double>(kRateStep) + kGapClosedPerMonth * (std::fabs(booked - target) + reach);
    if (reach > kMostEconomyFigure * 2.0) break;  // reaches every rate the rules hold
  }
  return reach;
}

}  // namespace

float EconomyM::CentralBankTarget() const {
  return TargetOfGrowths(GetIndustryGrowth(kBaseIndustry), m_economicGrowth);
}

float EconomyM::SetRightGrowth(int type, const std::string& which, float growth, int monthIndex,
                               SavedRecordLog& log) const {
  const auto agree = [](const BookedFigure& earlier, const BookedFigure& later) {
    const int months = std::max(1, later.month - earlier.month);
    return std::fabs(later.value - earlier.value) <= kMostGrowthMoveAMonth * months + kGrowthHistoryUnit;
  };
  const SavedRange<double> sound{-kMostEconomyFigure, kMostEconomyFigure};
  const BookedFigure loaded{static_cast<double>(growth), monthIndex};
  const BookedFigure booked = LastAgreedFigure(m_growthHistory, type, kGrowthHistoryScale, sound, loaded, agree);
  // An older save books no growth: its range holds it.
  if (booked.month < 0 || (std::isfinite(growth) && agree(booked, loaded))) return growth;
  const int months = std::max(1, monthIndex - booked.month);
  log.Error("EconomyM", type == kHistoryEconomicGrowth ? "m_economicGrowth" : "m_industryGrowth",
            which + RangeValueText(growth) + " is not within " +
                RangeValueText(static_cast<float>(kMostGrowthMoveAMonth * months)) +
                " of the growth the history booked in month " + std::to_string(booked.month) +
                " (the most the months since move it), set to it, " +
                RangeValueText(static_cast<float>(booked.value)));
  return static_cast<float>(booked.value);
}

void EconomyM::SetRightGrowths(int monthIndex, SavedRecordLog& log) {
  m_economicGrowth = SetRightGrowth(kHistoryEconomicGrowth, "", m_economicGrowth, monthIndex, log);
  for (auto& [industry, growth] : m_industryGrowth) {
    growth = SetRightGrowth(industry, "industry " + std::to_string(industry) + ": ", growth, monthIndex, log);
  }
}

void EconomyM::SetRightReserveRate(int monthIndex, SavedRecordLog& log) {
  // Each month's end moves the rate by a quarter of its gap to the target
  // the month's growths make, a step at least: a rate booked agrees with
  // the one before it when the bank's moves toward that month's target (or
  // today's) reach it.
  const auto targetOf = [this](int month) {
    const IncomePeriod period = m_growthHistory.GetMonthPeriod(month);
    if (period.m_incomes.count(kHistoryEconomicGrowth) == 0 || period.m_incomes.count(kBaseIndustry) == 0) {
      return static_cast<double>(CentralBankTarget());
    }
    const auto booked = [&period](int type) {
      return static_cast<float>(static_cast<double>(period.GetIncome(type)) / kGrowthHistoryScale);
    };
    return static_cast<double>(TargetOfGrowths(booked(kBaseIndustry), booked(kHistoryEconomicGrowth)));
  };
  const double today = static_cast<double>(CentralBankTarget());
  const auto agree = [&](const BookedFigure& earlier, const BookedFigure& later) {
    const int months = later.month - earlier.month + 1;
    const double reach = std::max(RateReach(earlier.value, targetOf(later.month), months),
                                  RateReach(earlier.value, today, months));
    return std::fabs(later.value - earlier.value) <= reach * (1.0 + 1e-5);
  };
  const SavedRange<double> sound{static_cast<double>(kRateFloor), kMostEconomyFigure};
  const BookedFigure loaded{static_cast<double>(m_reserveInterestRate), monthIndex};
  const BookedFigure booked = LastAgreedFigure(m_growthHistory, kHistoryReserveRate, kGrowthHistoryScale, sound,
                                               loaded, agree);
  if (booked.month < 0) return;  // an older save books no rate: its range holds it
  const double rate = static_cast<double>(m_reserveInterestRate);
  const double reach = RateReach(booked.value, today, monthIndex - booked.month + 1);
  if (std::isfinite(rate) && std::fabs(rate - booked.value) <= reach * (1.0 + 1e-5)) return;
  const auto held = static_cast<float>(std::max(booked.value, static_cast<double>(kRateFloor)));
  log.Error("EconomyM", "m_reserveInterestRate",
            RangeValueText(m_reserveInterestRate) + " is not within " + RangeValueText(static_cast<float>(reach)) +
                " of the rate the history booked in month " + std::to_string(booked.month) + ", " +
                RangeValueText(static_cast<float>(booked.value)) +
                " (the central bank's moves since), set to it, " + RangeValueText(held));
  m_reserveInterestRate = held;
}

void EconomyM::UpdateCentralBankRate() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float threshold = sheets ? sheets->GetGameplayConstant("economy", "centralBankThreshold") : 0.0f;
  const float strength = sheets ? sheets->GetGameplayConstant("economy", "interestRateStrength") : 0.0f;
  const float target = CentralBankTarget();
  const float gap = m_reserveInterestRate - target;
  if (gap > threshold) {
    m_reserveInterestRate -= static_cast<float>(RateSteps(gap)) * kRateStep;
    if (sheets) QueueEconomyNote(sheets->Translate("bankLowerInterestRate"));
  } else if (gap < -threshold) {
    m_reserveInterestRate += static_cast<float>(RateSteps(gap)) * kRateStep;
    if (sheets) QueueEconomyNote(sheets->Translate("bankRaiseInterestRate"));
  }
  m_reserveInterestRate = HeldRate(m_reserveInterestRate);
  if (!(m_reserveInterestRate >= kRateFloor)) m_reserveInterestRate = kRateFloor;
  // A rate below the neutral rate lifts growth, one above it holds it back.
  m_economicGrowth = HeldRate(m_economicGrowth + (m_neutralRate - m_reserveInterestRate) * strength);
}

// ---- Redenomination ----

void EconomyM::Redenominate() {
  GameData* data = m_infoGen.a_gameData;
  if (!data) return;
  const float threshold = static_cast<float>(data->a_denomination) * static_cast<float>(kRedenominationFactor);
  if (!(GetBasePriceLevel() > threshold)) return;
  if (data->a_denomination > LLONG_MAX / kRedenominationFactor) {
    DebugLogLongLong("ERROR: The currency cannot be redenominated again, amounts would overflow; denomination",
                     data->a_denomination);
    return;
  }
  // Amounts stay in cents: only what is shown is divided by the denomination.
  data->a_denomination *= kRedenominationFactor;
  DebugLogLongLong("Currency redenominated, shown amounts are divided by", data->a_denomination);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  if (m_infoGen.a_notesM) {
    m_infoGen.a_notesM->PushNote(1, sheets->Translate("redenominationShort"), "sfxNotifyWarm4", "");
  }
  if (m_infoGen.a_peopleM) {
    IssueStack notice;
    notice.a_issueDescription = sheets->Translate("redenominationLong");
    notice.a_issueImage = "UIIconTax";
    notice.a_issueType = kIssueRedenomination;
    m_infoGen.a_peopleM->AddIssue(notice, true);
  }
}
