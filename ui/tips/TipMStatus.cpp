// Statuses: the tip of a status a person holds (built at every hover of its
// icon) and the tip of a status a person could gain.
#include <algorithm>
#include <climits>
#include <cmath>

#include "business/CityCatalogue.h"
#include "core/GameTime.h"
#include "core/MoneyText.h"
#include "core/XMLSheets.h"
#include "platform/engine/Event.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/tips/TipM.h"
#include "ui/tips/TipText.h"

namespace {

// The hours of an entry's months, held within the durations' range.
int StatusEntryHours(int months) {
  const long long hours = static_cast<long long>(months) * kHoursPerMonth;
  return static_cast<int>(std::clamp<long long>(hours, INT_MIN, INT_MAX));
}

}  // namespace

// ---- The hover of a status icon ----

void TipM::AddStatusHoverListener(engine::Node* node, int statusID, std::list<int> entries) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(node, 0, 0, "");
  listener->onMouseMove = MakeStatusHoverCallback(StatusHoverClosure{node, statusID, std::move(entries)});
}

std::function<void(engine::EventMouse*)> TipM::MakeStatusHoverCallback(StatusHoverClosure closure) const {
  return [this, closure](engine::EventMouse* event) { StatusHoverLambda(closure, event); };
}

void TipM::StatusHoverLambda(const StatusHoverClosure& closure, engine::EventMouse* event) const {
  GetStatusTip(closure, event);
}

void TipM::GetStatusTip(const StatusHoverClosure& closure, engine::EventMouse* event) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UI* ui = m_infoGen.a_ui;
  if (!factory || !event || !ui || !ui->m_tooltip) return;
  if (!factory->HitTest(closure.a_node, true, event->getLocationInView())) return;
  ui->m_tooltip->AttachTooltip(GetStatusTipText(closure.a_statusID, closure.a_entries), 0.0f, 0.0f, -1,
                               UIFactory::kTooltipWrap);
}

// ---- Texts ----

std::string TipM::GetStatusTipText(int statusID, const std::list<int>& entries) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo status = sheets->GetStatusInfo(true, ObjInfo(statusID));
  const int level = static_cast<int>(entries.size());
  std::string text;
  const float risk = m_infoGen.a_cityCatalogue ? m_infoGen.a_cityCatalogue->GetDeathRisk(statusID, entries) : 0.0f;
  if (risk > 0.0f) {
    text +=
        "@RED@" + Translate("chanceToDie", "PERCENT", FloatToString(static_cast<double>(risk) * 100.0, 2)) + "@@\n\n";
  }
  text += status.GetName() + " x" + IntToString(level) + "\n";
  std::string durations;
  for (int months : entries) durations += sheets->FormatDuration(StatusEntryHours(months), false) + ",";
  TrimTrailingChar(durations, ",");
  text += TipDetailLine(Translate("timeTitle"), durations);
  const std::string money = GetMoneySkillText(status, nullptr, "effects", "money", static_cast<float>(level));
  if (!money.empty()) text += "\n" + money;
  text += StatusEffectsText(status, level, "needsTitle", "prefImpactTitle");
  text += sheets->ObjInfoNamesText(sheets->GetObjInfoListWithGroups(status, 0, "effects", "forceActivity"), false, 0,
                                   -1, 0, -1, Translate("statusForcedActivity"), " ", "", 1.0f);
  const std::string tip = status.GetStatText("tip");
  if (!tip.empty()) text += "\n" + tip + "\n";
  return WithoutTrailingBreaks(text);
}

std::string TipM::GetPotentialTip(const XMLInfo& statusInfo, bool withTitle, float rawPotential) const {
  std::string text;
  if (withTitle) {
    text += statusInfo.GetName() + "\n";
    const std::string tip = statusInfo.GetStatText("tip");
    if (!tip.empty()) text += tip + "\n";
  }
  // Also without the title: it parts the tip from the caller's own first line.
  text += "\n";
  if (rawPotential != 0.0f) {
    text +=
        TipLine(Translate("rawPotentialPerMonth"), FloatToString(static_cast<double>(rawPotential) * 100.0, 1) + "%");
  }
  text += GetMoneySkillText(statusInfo, nullptr, "effects", "money", 1.0f);
  text += StatusEffectsText(statusInfo, 1, "potentialNeedsEffects", "potentialPreferenceEffects");
  return WithoutTrailingBreaks(text);
}

// Needs, the decay of needs, preferences and the potentials a month, for a
// status at the level (each entry's amount and the decay's exponent).
std::string TipM::StatusEffectsText(const XMLInfo& status, int level, const std::string& needsHeaderKey,
                                    const std::string& prefHeaderKey) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float n = static_cast<float>(level);
  // A need's change is read a fifth as strongly as a preference's.
  constexpr float kNeedScale = 0.2f;
  std::string text = sheets->ConsequenceSymbolsText(sheets->GetObjInfoListWithGroups(status, 0, "effects", "base"), 0,
                                                    Translate(needsHeaderKey), " ", n * kNeedScale);
  text += NeedDecayText(status, level);
  text += sheets->ConsequenceSymbolsText(sheets->GetObjInfoListWithGroups(status, 0, "effects", "pref"), 0,
                                         Translate(prefHeaderKey), " ", n);
  text += sheets->ConsequencePercentText(sheets->GetObjInfoListWithGroups(status, 0, "effects", "potential"),
                                         Translate("potentialStatusPerMonthTitle"), " ",
                                         static_cast<float>(kHoursPerMonth));
  return text;
}

// Each need wears off p times as fast at each level: p to the power of the level.
std::string TipM::NeedDecayText(const XMLInfo& status, int level) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::vector<ObjInfo> list = sheets->GetObjInfoListWithGroups(status, 0, "effects", "decayXer");
  if (list.empty()) return {};
  std::string text = TipSection(Translate("needsDecayTitle"));
  for (const ObjInfo& entry : list) {
    const double p = static_cast<double>(entry.a_probability);
    const double multiplier = std::pow(p, level);
    // Slower wear (below 1) is good.
    const auto [open, close] = GetColourTagsForValue(1, 1.0 - p);
    const std::string name = sheets->GetTagInfo(true, entry).GetName();
    text += open + PadTextToWidth(" " + name, "x" + FloatToString(multiplier, 2)) + close + "\n";
  }
  return text;
}
