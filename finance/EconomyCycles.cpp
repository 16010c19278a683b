// The economy's monthly movements: industry cycles, the central bank's rate
// and redenomination, with the notes that tell the household about them.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/ArchiveRange.h"
#include "core/DebugLog.h"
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

float EconomyM::CentralBankTarget() const {
  return (kIndustryGrowthWeight * GetIndustryGrowth(kBaseIndustry) + m_economicGrowth) * 0.25f + kTargetOffset;
}

void EconomyM::SetRightReserveRate(int monthIndex, SavedRecordLog& log) {
  const auto& months = m_growthHistory.GetMonthPeriods();
  auto last = months.end();
  for (auto month = months.begin(); month != months.end() && month->first <= monthIndex; ++month) {
    if (month->second.GetIncome(kHistoryReserveRate) > 0) last = month;
  }
  if (last == months.end()) return;  // an older save books no rate: its range holds it
  // The history keeps the rate cut to a hundredth of a percentage point.
  // Each month's end moves it by a quarter of its gap to the target, a step
  // at least; a month's move is allowed even in the month it was booked, and
  // one more for each month since.
  const double booked = static_cast<double>(last->second.GetIncome(kHistoryReserveRate)) / 10000.0;
  const double target = static_cast<double>(CentralBankTarget());
  double reach = 1.0 / 10000.0;
  for (int month = 0; month < std::max(1, monthIndex - last->first + 1); ++month) {
    reach += static_cast<double>(kRateStep) + kGapClosedPerMonth * (std::fabs(booked - target) + reach);
  }
  const double rate = static_cast<double>(m_reserveInterestRate);
  if (std::isfinite(rate) && std::fabs(rate - booked) <= reach * (1.0 + 1e-5)) return;
  const auto held = static_cast<float>(std::max(booked, static_cast<double>(kRateFloor)));
  log.Error("EconomyM", "m_reserveInterestRate",
            RangeValueText(m_reserveInterestRate) + " is not within " + RangeValueText(static_cast<float>(reach)) +
                " of the rate the history booked in month " + std::to_string(last->first) + ", " +
                RangeValueText(static_cast<float>(booked)) +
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
