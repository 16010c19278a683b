// The person's action panel: the needs bars with their flashes and tips,
// and the health and happiness row with the status icons.
#include <algorithm>
#include <cmath>

#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/ui/Layout.h"
#include "scene/TextureM.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/panels/UIPaction.h"
#include "ui/tips/TipM.h"

namespace paction_needs {

// Glow tints picked by FlashNeedBar: this one for kFlashEmpty, the next for kFlashFull. Any other
// kind keeps whatever colour the glow sprite last had.
const engine::Color3B kEmptyGlow(241, 83, 83);
const engine::Color3B kFullGlow(96, 182, 229);
// One flash is a fade in of a third of a second, a half-second hold and a fade out of the same
// length, about 1.17 s in all.
constexpr float kFlashFadeSeconds = 1.0f / 3.0f;
constexpr float kFlashHoldSeconds = 0.5f;
constexpr float kIconScale = 0.6f;
constexpr float kBarX = 39.0f;
// The bars are drawn a little narrower than their picture, so the right
// column ends inside the panel's frame line, not on it.
constexpr float kBarWidthScale = 0.9f;
// The value label over each bar is drawn at 127 of 255 opacity, about half, so the bar shows
// through the figure.
constexpr float kValueScale = 0.35f;
constexpr engine::GLubyte kValueOpacity = 127;
constexpr float kPointIconScale = 0.7f;
// Health and happiness share one row. Each label is centred kPointLabelOffset to the right of its
// icon, so before scaling the health label sits at x 104 and the happiness label at 195 + 104 =
// 299.
constexpr float kPointRowY = -32.5f;
constexpr float kHappinessX = 195.0f;
constexpr float kPointLabelOffset = 104.0f;
// Origin of the status icon row. Copies of one stacked status are fanned out by kStackOffset each.
constexpr float kStatusX = 84.5f;
constexpr float kStatusY = 3.25f;
constexpr float kStackOffset = 3.0f;
// Opacity of every stack copy but the last, so the stack reads as one solid icon with ghosts
// behind it.
constexpr engine::GLubyte kFadedStack = 63;
constexpr int kArrowZ = 1000;
constexpr float kArrowSeconds = 1.0f;
constexpr float kArrowSize = 0.7f;
constexpr float kArrowGap = 3.0f;
constexpr engine::GLubyte kArrowOpacity = 127;

// The cast drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. AnimateNeedValues
// compares only these whole parts, so a change of less than one never animates.
long long Truncated(float value) { return static_cast<long long>(value); }

}  // namespace paction_needs

// ---- Needs bars ----

void UIPaction::AdvanceNeedCursor(engine::Vec2& cursor, float uiScale) {
  AdvanceGrid(cursor, kNeedColumnWidth, kNeedColumns, kNeedRowHeight, uiScale);
}

// The three maps are emptied before the early return, so a hidden panel, or one without a layout,
// keeps no pointers to sprites that removeAllChildren is about to drop.
void UIPaction::CreateNeedBars() {
  m_needBars.clear();
  m_needGlows.clear();
  m_needLabels.clear();
  if (!IsShown() || !m_needsLayout) return;
  m_needsLayout->removeAllChildren();
  engine::Vec2 cursor;
  // One bar per entry that GetNeedValues returns, in that container's order. Every bar here uses
  // the green fill, and all of them share one cursor, so they flow through the needs grid.
  for (const auto& [needID, value] : m_person->m_needs.GetNeedValues()) CreateNeedBar(needID, &cursor, "UINeedGreen");
  // Only the targets are refreshed here. m_needValues, the values on screen, is left as it was, so
  // AnimateNeedValues eases the new bars from the old shown figures toward the new targets.
  StoreNeedValues();
}

void UIPaction::CreateNeedBar(int needID, engine::Vec2* cursor, const std::string& fillSprite) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!IsShown() || !factory || !sheets || !cursor) return;
  const float s = UIScale();
  // The bar starts past its icon (64 units at 0.6) rather than under it.
  const engine::Vec2 bar = *cursor + engine::Vec2(paction_needs::kBarX * s, 0.0f);
  // Anchored at its left edge and vertical centre, so a bar grows rightward from its start and
  // never drifts when its fill is cropped.
  const engine::Vec2 left(0.0f, 0.5f);
  engine::Sprite* fill = factory->CreateSprite(m_needsLayout, false, 0, fillSprite, bar);
  fill->setAnchorPoint(left);
  engine::Sprite* outline = factory->CreateSprite(m_needsLayout, false, 0, "UINeedOutline", bar);
  outline->setAnchorPoint(left);
  engine::Sprite* glow = factory->CreateSprite(m_needsLayout, false, 0, "UINeedGlow", bar);
  glow->setAnchorPoint(left);
  // The glow starts invisible. Only FlashNeedBar's fade action makes it show.
  glow->setOpacity(0);
  // All three parts are narrowed by the same factor so the fill, outline and glow stay the same
  // length.
  for (engine::Sprite* part : {fill, outline, glow}) part->setScaleX(part->getScaleX() * paction_needs::kBarWidthScale);
  // The width is taken after narrowing, so the label below is centred on the bar as drawn: x =
  // bar.x + width / 2.
  const float width = outline->getContentSize().width * outline->getScaleX();

  const std::string image = sheets->GetTagInfo(false, ObjInfo(needID)).GetImage("icon");
  engine::Sprite* icon = factory->CreateSprite(m_needsLayout, false, 0, image, *cursor);
  icon->setAnchorPoint(left);
  icon->setScale(paction_needs::kIconScale * s);
  // The tip is refreshed on every mouse move that lands on the icon, not only on entry. needID is
  // captured by value, so each icon keeps its own need.
  factory->CreateMouseListener(icon, 0, 0, "")->onMouseMove = [this, factory, icon, needID](engine::EventMouse* event) {
    if (IsShown() && factory->HitTest(icon, true, event->getLocationInView())) ShowTip(GetNeedTip(needID));
  };
  engine::Label* label = factory->CreateLabel(m_needsLayout, false, 0, "", bar + engine::Vec2(width * 0.5f, 0.0f));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setOpacity(paction_needs::kValueOpacity);
  // Small over its bar, but readable at any interface scale.
  label->setScale(std::max(paction_needs::kValueScale * s, UIFactory::ReadableScale(*label)));
  // A second bar for the same need replaces these entries, so only the later sprites are updated
  // and flashed.
  m_needBars[needID] = fill;
  m_needGlows[needID] = glow;
  m_needLabels[needID] = label;
  // The first draw uses kNeedMax, not NeedMaximum. A need with no shown value yet reads as 0,
  // which gives an empty bar and the label "0".
  UpdateNeedBar(needID, kNeedMax);
  AdvanceNeedCursor(*cursor, s);
}

// Shows m_needValues[needID], the animated value rather than the target, as a cropped fill. For
// example, value 30 with maximum 120 gives fraction 0.25, so a 200-wide texture is cut to 50.
// Values outside the range are clamped, and a maximum of zero or less draws the bar empty.
void UIPaction::UpdateNeedBar(int needID, float maximum) {
  const auto bar = m_needBars.find(needID);
  if (bar == m_needBars.end() || !bar->second) return;
  const auto shown = m_needValues.find(needID);
  const float value = shown == m_needValues.end() ? 0.0f : shown->second;
  const float fraction = maximum > 0.0f ? std::clamp(value / maximum, 0.0f, 1.0f) : 0.0f;
  // The fill is cropped, not scaled: the left part of the picture is shown at full size.
  if (const engine::Texture2D* texture = bar->second->getTexture()) {
    const engine::Size size = texture->getContentSize();
    bar->second->setTextureRect(engine::Rect(0.0f, 0.0f, size.width * fraction, size.height));
  }
  const auto label = m_needLabels.find(needID);
  if (label == m_needLabels.end() || !label->second) return;
  const OptionsData* options = m_infoGen.a_optionsData;
  const bool debug = options && options->a_isDebug;
  // In debug mode the label shows two decimals. Otherwise it shows the value cut to a whole
  // number, so 7.9 reads as 7.
  label->second->setString(debug ? FloatToString(value, 2) : IntToString(static_cast<int>(value)));
}

// Health and happiness points are stored under kNeedHealth and kNeedHappiness in the same target
// map as the needs, so AnimateNeedValues steps them all alike.
void UIPaction::StoreNeedValues() {
  if (!IsShown()) return;
  m_storedNeedValues = m_person->m_needs.m_needs;
  m_storedNeedValues[kNeedHealth] = m_person->m_experience.m_healthPoints;
  m_storedNeedValues[kNeedHappiness] = m_person->m_experience.m_happinessPoints;
}

void UIPaction::UpdatePointLabels() {
  if (!IsShown()) return;
  // A pool with no shown value yet writes 0. A null label, as before CreateHealthHappiness runs,
  // is skipped.
  const auto write = [this](engine::Label* label, int pool) {
    if (!label) return;
    const auto shown = m_needValues.find(pool);
    label->setString(IntToString(shown == m_needValues.end() ? 0 : static_cast<int>(shown->second)));
  };
  write(m_healthLabel, kNeedHealth);
  write(m_happinessLabel, kNeedHappiness);
}

// The per-need maximum comes from m_needsSecond. kNeedMax is used when there is no person or the
// need has no entry.
float UIPaction::NeedMaximum(int needID) const {
  if (!m_person) return kNeedMax;
  const auto found = m_person->m_needs.m_needsSecond.find(needID);
  return found == m_person->m_needs.m_needsSecond.end() ? kNeedMax : found->second;
}

// Each call moves each shown value one EaseStep closer to its stored target, comparing whole parts
// only. The step is added as the difference of whole numbers, so any fraction in the shown value
// is kept. m_needValues[id] inserts 0 for an id seen for the first time, so a new need eases up
// from zero.
void UIPaction::AnimateNeedValues() {
  if (!IsShown()) return;
  const auto step = [this](int id) {
    const auto target = m_storedNeedValues.find(id);
    const long long goal = target == m_storedNeedValues.end() ? 0 : paction_needs::Truncated(target->second);
    const long long shown = paction_needs::Truncated(m_needValues[id]);
    if (goal == shown) return false;
    m_needValues[id] += static_cast<float>(EaseStep(shown, goal) - shown);
    return true;
  };
  // Only needs that have a bar are animated and redrawn. Here they are drawn against NeedMaximum,
  // unlike the kNeedMax used when the bar is built.
  for (const auto& [needID, bar] : m_needBars) {
    if (step(needID)) UpdateNeedBar(needID, NeedMaximum(needID));
  }
  // Both are stepped before they are tested. A short-circuit `||` would skip the happiness step
  // whenever health moved.
  const bool health = step(kNeedHealth);
  const bool happiness = step(kNeedHappiness);
  if (health || happiness) UpdatePointLabels();
}

// The colour is set on every call, but a new fade starts only when none is running. A second flash
// during the first keeps the first one's timing and may change its tint halfway through.
void UIPaction::FlashNeedBar(int needID, int kind) {
  const auto glow = m_needGlows.find(needID);
  if (!IsUIParentVisible() || glow == m_needGlows.end() || !glow->second) return;
  engine::Sprite* sprite = glow->second;
  if (kind == kFlashEmpty) sprite->setColor(paction_needs::kEmptyGlow);
  if (kind == kFlashFull) sprite->setColor(paction_needs::kFullGlow);
  if (sprite->getNumberOfRunningActions() != 0) return;
  sprite->runAction(engine::Sequence::create(engine::FadeIn::create(paction_needs::kFlashFadeSeconds),
                                             engine::DelayTime::create(paction_needs::kFlashHoldSeconds),
                                             engine::FadeOut::create(paction_needs::kFlashFadeSeconds), nullptr));
}

// Sends a rising arrow up past the left side of the health or happiness figure, or a falling arrow
// down past its right side. A zero amount shows nothing. Any other kind leaves the base at the
// origin with zero width.
void UIPaction::ShowNeedChangeArrow(float amount, int kind) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  AnimM* animations = m_infoGen.a_animM;
  if (!IsUIParentVisible() || amount == 0.0f || !factory || !animations) return;
  engine::Label* anchor = kind == kArrowHealth ? m_healthLabel : kind == kArrowHappiness ? m_happinessLabel : nullptr;
  engine::Vec2 base;
  float width = 0.0f;
  if (anchor) {
    // The base is the label's anchor point, its centre, in world space.
    base = anchor->convertToWorldSpace(anchor->getAnchorPointInPoints());
    width = factory->GetContentSizeWithLabels(anchor).width;
  }
  const float s = UIScale();
  const bool rise = amount > 0.0f;
  const std::string image = rise ? "UIArrowUp" : "UIArrowDown";
  // Beside the figure, never on it: past half the label's shown width (its
  // content is drawn at half scale) by half the arrow at its largest and a gap.
  const float arrowHalf =
      m_infoGen.a_textureM ? m_infoGen.a_textureM->GetTextureRect(image).width * paction_needs::kArrowSize * 0.5f : 0.0f;
  // Worked example: a shown width of 80 and an arrow texture 40 wide give arrowHalf 14, so dx = 20
  // + 14 + 3 = 37. A rising arrow then flies from (-37, -10) to (-37, 10), scaled by s, around the
  // label's centre.
  const float dx = width * 0.25f + arrowHalf + paction_needs::kArrowGap;
  const engine::Vec2 start = rise ? base + engine::Vec2(-dx, -10.0f) * s : base + engine::Vec2(dx, 10.0f) * s;
  const engine::Vec2 end = rise ? base + engine::Vec2(-dx, 10.0f) * s : base + engine::Vec2(dx, -10.0f) * s;
  engine::Sprite* arrow = animations->CreateFlyingIcon(paction_needs::kArrowZ, false, start, end, image,
                                                       paction_needs::kArrowSeconds, paction_needs::kArrowSize);
  if (arrow) arrow->setOpacity(paction_needs::kArrowOpacity);
}

// The tip is built as: name, then the preference level when it is non-zero, then the hourly decay,
// then the status lines, then the consequence blocks. Returns empty without a person or sheets,
// and NeedStatusLines and NeedConsequenceLines rely on this check.
std::string UIPaction::GetNeedTip(int needID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!m_person || !sheets) return "";
  std::string text = sheets->GetTagInfo(false, ObjInfo(needID)).GetName();
  const std::map<int, int> preferences = m_person->m_charStack.GetPreferences();
  if (const auto level = preferences.find(needID); level != preferences.end() && level->second != 0) {
    text += " (" + sheets->PreferenceLevelText(static_cast<float>(level->second), true) + ")";
  }
  // The decay rate is shown negated, so a rate of 1.5 reads as -1.50.
  text += "\n" + PadTextToWidth(" " + Text("hourlyDecay"), FloatToString(-m_person->GetNeedDecayRate(needID), 2)) + "\n";
  text += NeedStatusLines(needID) + "\n" + NeedConsequenceLines(needID);
  // Trailing newlines are trimmed because the status or consequence sections may come back empty.
  return TrimTrailingChar(text, "\n");
}

std::string UIPaction::NeedStatusLines(int needID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::string text;
  const float multiplier = m_person->m_experience.GetDecayMultiplier(needID);
  if (multiplier != 1.0f) {
    // The colour follows 1 - multiplier. For example, 0.8 gives +0.2 and 1.25 gives -0.25.
    const auto [open, close] = GetColourTagsForValue(1, 1.0 - multiplier);
    text += open + PadTextToWidth("  " + Text("statusEffectTitle"), "x" + FloatToString(multiplier, 2)) + close + "\n";
  }
  for (const auto& [statusID, stacks] : m_person->m_experience.m_statuses) {
    const XMLInfo status = sheets->GetStatusInfo(false, ObjInfo(statusID));
    for (const ObjInfo& entry : ReadObjInfoList(status, "effects", "base")) {
      if (entry.a_objInfoID != needID) continue;
      // Effect per status = amount × probability × stack count. For example, -2 × 0.5 × 3 stacks
      // gives -3.00.
      const double effect = static_cast<double>(entry.a_amount) * static_cast<double>(entry.a_probability) * static_cast<double>(stacks.size());
      text += PadTextToWidth(" " + NameTag(Text("statusAbbreviation")) + status.GetName(), FloatToString(effect, 2)) + "\n";
    }
  }
  return text;
}

std::string UIPaction::NeedConsequenceLines(int needID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return "";
  // The header is printed once per block: it goes with the need list when that list is non-empty,
  // and falls to the status list otherwise. Status consequences are passed a factor of 10 where
  // need consequences get 1.
  const auto block = [&](const std::map<int, std::vector<ObjInfo>>& needs,
                         const std::map<int, std::vector<ObjInfo>>& statuses, const std::string& headerKey) {
    std::string header = Text(headerKey);
    std::string text;
    if (const auto list = needs.find(needID); list != needs.end() && !list->second.empty()) {
      text += sheets->ConsequenceSymbolsText(list->second, 0, header, " " + NameTag(Text("need")), 1.0f);
      header.clear();
    }
    if (const auto list = statuses.find(needID); list != statuses.end() && !list->second.empty()) {
      text += sheets->ConsequenceSymbolsText(list->second, 0, header, " " + NameTag(Text("statusAbbreviation")), 10.0f);
    }
    return text;
  };
  // The reaches-zero block comes first, then the reaches-maximum block, with a newline between
  // them.
  return block(people->m_needImpactZero, people->m_potentialImpactZero, "ifReachesZero") + "\n" +
         block(people->m_needImpactFull, people->m_potentialImpactFull, "ifReachesMax");
}

// ---- Health and happiness ----

void UIPaction::CreateHealthHappiness() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!IsShown() || !factory || !m_healthLayout) return;
  m_healthLayout->removeAllChildren();
  // Icon pointers are dropped together with the layout's children, so none outlives its sprite.
  m_statusIcons.clear();
  m_healthLabel = nullptr;
  m_happinessLabel = nullptr;
  const float s = UIScale();
  // Builds one icon-plus-label pair at x and returns the label. The label is drawn at half scale,
  // which ShowNeedChangeArrow allows for when it places its arrow.
  const auto pointRow = [&](float x, const std::string& icon, const std::string& tipKey) {
    engine::Sprite* sprite =
        factory->CreateSprite(m_healthLayout, false, 0, icon, engine::Vec2(x * s, paction_needs::kPointRowY * s));
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    sprite->setScale(paction_needs::kPointIconScale * s);
    factory->CreateTooltipListener(sprite, m_infoGen.a_ui, Text(tipKey));
    engine::Label* label = factory->CreateLabel(
        m_healthLayout, false, 0, "",
        engine::Vec2((x + paction_needs::kPointLabelOffset) * s, paction_needs::kPointRowY * s));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setScale(0.5f * s);
    return label;
  };
  m_healthLabel = pointRow(0.0f, "UIPreferenceHealth", "healthPointsTip");
  m_happinessLabel = pointRow(paction_needs::kHappinessX, "UIPreferenceHappy", "happinessPointsTip");
  // The labels are filled from the shown values first. The status icons must be created before
  // PlaceStatusIcons positions them.
  UpdatePointLabels();
  CreateStatusIcons();
  PlaceStatusIcons();
}

// Makes one sprite per stack of each status. factory and m_person are assumed non-null, as checked
// or used by CreateHealthHappiness.
void UIPaction::CreateStatusIcons() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const float s = UIScale();
  for (const auto& [statusID, stacks] : m_person->m_experience.m_statuses) {
    // Statuses with no stacks are skipped, which keeps front() and back() below valid.
    if (stacks.empty()) continue;
    const std::string image = sheets->GetStatusInfo(false, ObjInfo(statusID)).GetImage("icon");
    std::vector<engine::Sprite*>& icons = m_statusIcons[statusID];
    for (std::size_t i = 0; i < stacks.size(); ++i) {
      engine::Sprite* icon = factory->CreateSprite(m_healthLayout, false, 0, image, engine::Vec2());
      icon->setScale(paction_needs::kPointIconScale * s);
      icon->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
      if (i + 1 < stacks.size()) icon->setOpacity(paction_needs::kFadedStack);
      icons.push_back(icon);
    }
    if (const TipM* tips = m_infoGen.a_tipM) {
      // The hover tip goes on the first and last copies. With a single stack they are the same
      // sprite, which then gets both listeners.
      tips->AddStatusHoverListener(icons.front(), statusID, stacks);
      tips->AddStatusHoverListener(icons.back(), statusID, stacks);
    }
  }
}

// Lays statuses out left to right in map order. With more than kShortcutsPerRow statuses the step
// shrinks to 5 / (count - 1) steps, so the last status always starts five steps from the first: 11
// statuses give half a step each.
void UIPaction::PlaceStatusIcons() {
  const float s = UIScale();
  const int count = static_cast<int>(m_statusIcons.size());
  float x = paction_needs::kStatusX * s;
  const float advance = count <= kShortcutsPerRow
                            ? kStatusStep * s
                            : 5.0f / static_cast<float>(count - 1) * kStatusStep * s;
  for (const auto& [statusID, icons] : m_statusIcons) {
    int k = 0;
    // Walking in reverse puts the last, fully opaque copy at x, and each earlier copy 3 further
    // right (before scaling). With anchors on their right edges, the faded copies peek out to the
    // right.
    for (auto icon = icons.rbegin(); icon != icons.rend(); ++icon, ++k) {
      (*icon)->setPosition(engine::Vec2(x + paction_needs::kStackOffset * static_cast<float>(k), paction_needs::kStatusY * s));
    }
    x += advance;
  }
}
