// The firm panel's brand section (awareness, reputation, their history and
// the branding activities to switch) and its activities section (the
// actions the switched-on activities offer, with their priority badges).
#include <algorithm>
#include <cmath>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "actions/PlayerAction.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIFirm.h"
#include "ui/tips/TipM.h"
#include "world/MapM.h"
#include "scene/TextureM.h"

namespace firmui_brand {

// The brand block is drawn relative to an origin this far left of the layout, scaled by UIScale;
// the icon, the figures and the activity icons all take their positions from that origin.
constexpr float kIndent = 32.5f;
constexpr float kIconGap = 5.0f;
// Lowers the shared point of the two figures below the icon's vertical middle, scaled like the
// indent.
constexpr float kFiguresDrop = 8.0f;
// The first activity icon sits 130 scaled units right of the origin, and each following one one
// step further right.
constexpr float kActivityStartX = 130.0f;
constexpr float kActivityStep = 48.0f;
// This is compared with x as a multiple of the step, not of the unscaled width, so the wrap needs
// x to reach 9000 steps.
constexpr float kActivityWrap = 9000.0f;
// Horizontal offset of an activity row's priority badges from the row's own cursor, scaled.
constexpr float kPriorityX = 325.0f;
// Awareness impact factor is awareness × 0.8 + 0.2: an awareness of 0.5 gives 0.6, shown red as
// "x60%", and only full awareness 1.0 reaches 1.0.
constexpr float kAwarenessWeight = 0.8f;
constexpr float kAwarenessBase = 0.2f;
// Reputation impact factor is reputation × 0.4 + 0.7: 0.75 gives exactly 1.0, 0.5 gives 0.9 (red),
// and 1.0 gives 1.1 (blue).
constexpr float kReputationWeight = 0.4f;
constexpr float kReputationBase = 0.7f;
// A history change in percent points is clamped to ±8 before it becomes sign symbols; activity
// effects are multiplied by 50 (brand) or 20 (sales) to get their sign counts.
constexpr float kChangeSigns = 8.0f;
constexpr float kBrandSigns = 50.0f;
constexpr float kSalesSigns = 20.0f;
// Full white marks a switched-on activity icon and half grey a switched-off one; ToggleActivity
// uses the same pair.
const engine::Color3B kOn(255, 255, 255);
const engine::Color3B kOff(127, 127, 127);

// The impact line of a brand figure: blue when it helps, red when it hurts.
std::string ImpactLine(const std::string& label, float factor) {
  // A factor of exactly 1 counts as helping and is shown blue.
  const std::string tag = factor >= 1.0f ? "@BLUE@" : "@RED@";
  // The label goes left and the factor as a whole percentage right, so 0.6 gives "x60%"; "@@"
  // closes the colour tag.
  return tag + PadTextToWidth(" " + label, "x" + FloatToString(factor * 100.0f, 0) + "%") + "@@\n";
}

}  // namespace firmui_brand


// ---- The brand block ----

void UIFirm::RefreshBrandSection(int firmID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // When the panel does not show this firm or a dependency is missing, nothing is cleared and the
  // old children stay.
  if (!ShowsFirm(firmID) || !factory || !sheets || !m_brandLayout) return;
  const float s = UIScale();
  // The icon map is emptied with the children so it never keeps buttons of tags the business no
  // longer lists.
  m_brandLayout->removeAllChildren();
  m_activityIcons.clear();
  const FirmStack firm = Firm(firmID);
  const XMLInfo business = Business(firm);
  const engine::Vec2 origin(-firmui_brand::kIndent * s, 0.0f);
  // The icon is anchored at its left middle, so the origin is its left edge and its middle line.
  engine::Sprite* icon = factory->CreateSprite(m_brandLayout, false, 0, "UIIconBrandAware", origin);
  icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  factory->CreateTooltipListener(icon, m_infoGen.a_ui, Text("brandTip"));
  // The pair of figures is centred on the icon's ink, not on its line boxes:
  // the awareness line's descent would lift its figures into the income row.
  const engine::Vec2 labels = origin + engine::Vec2((icon->getContentSize().width + firmui_brand::kIconGap) * s,
                                                    -firmui_brand::kFiguresDrop * s);
  // Both labels are created at the same point; only their anchors separate them.
  m_awarenessLabel = factory->CreateLabel(m_brandLayout, false, 0, "", labels);
  // Awareness stands on the icon's middle, reputation hangs from it: one line each, apart.
  m_awarenessLabel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_reputationLabel = factory->CreateLabel(m_brandLayout, false, 0, "", labels);
  m_reputationLabel->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  // Each figure gets its own listener. The tip is built on every mouse move, so it shows the
  // firm's figures at that moment, not those from build time.
  for (engine::Label* label : {m_awarenessLabel, m_reputationLabel}) {
    const bool awareness = label == m_awarenessLabel;
    engine::EventListenerMouse* listener = factory->CreateMouseListener(label, 0, 0, "");
    listener->onMouseMove = [this, factory, label, firmID, awareness](engine::EventMouse* event) {
      if (!factory->HitTest(label, true, event->getLocationInView())) return;
      Tip(awareness ? GetAwarenessTip(firmID) : GetReputationTip(firmID));
    };
  }
  // Fills the new labels' text; RefreshBrand alone can later update the numbers without a rebuild.
  RefreshBrand(firmID);
  float x = firmui_brand::kActivityStartX * s;
  float y = 0.0f;
  // Flooring keeps every icon on whole pixels, whatever the UI scale.
  const float step = std::floor(firmui_brand::kActivityStep * s);
  // One icon for each advert the business record lists under brand, in listed order.
  for (const ObjInfo& advert : ReadObjInfoList(business, "brand", "advert")) {
    const XMLInfo tag = sheets->GetTagInfo(true, advert);
    const int tagID = advert.a_objInfoID;
    std::shared_ptr<UIButton> button = factory->CreateListItem(m_brandLayout, 0, false, RecordImage(tag, "icon"), "",
                                                               "", origin + engine::Vec2(x, y));
    m_activityIcons[tagID] = button;
    // The starting tint comes from FirmM; without FirmM every icon starts grey.
    const bool on = m_infoGen.a_firmM && m_infoGen.a_firmM->FirmHasActivity(firmID, tagID);
    button->a_back->setColor(on ? firmui_brand::kOn : firmui_brand::kOff);
    // The back sprite is captured, not the button, so a click can recolour it in place through
    // ToggleActivity.
    engine::Sprite* back = button->a_back;
    engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
    listener->onMouseUp = [this, factory, back, firmID, tagID](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, back, true)) ToggleActivity(firmID, tagID, back);
    };
    listener->onMouseMove = [this, factory, back, firmID, tagID](engine::EventMouse* event) {
      if (factory->HitTest(back, true, event->getLocationInView())) Tip(GetActivityTip(firmID, tagID));
    };
    x += step;
    // A second line of icons, which no business reaches in practice.
    if (std::fabs(x) >= firmui_brand::kActivityWrap * step) {
      // The wrap moves back to the origin's x, not to the start offset, and one scaled step down.
      x = 0.0f;
      y -= firmui_brand::kActivityStep * s;
    }
  }
}

void UIFirm::RefreshBrand(int firmID) {
  // Touches only the two label texts. The labels stay null until RefreshBrandSection has run,
  // hence the checks.
  if (!ShowsFirm(firmID)) return;
  const FirmStack firm = Firm(firmID);
  // Figures are fractions shown with no decimals: an awareness of 0.45 shows "45%".
  if (m_awarenessLabel) m_awarenessLabel->setString(FloatToString(firm.m_brandAwareness * 100.0f, 0) + "%");
  if (m_reputationLabel) m_reputationLabel->setString(FloatToString(firm.m_brandReputation * 100.0f, 0) + "%");
}

std::string UIFirm::GetAwarenessTip(int firmID) const {
  const FirmStack firm = Firm(firmID);
  const float a = firm.m_brandAwareness;
  const float f = a * firmui_brand::kAwarenessWeight + firmui_brand::kAwarenessBase;
  std::string text = PadTextToWidth(NameTag(Text("brandingTitle")) + Text("awarenessTitle"), FloatToString(a * 100.0f, 0) + "%") +
                     "\n\n[" + Text("impactTitle") + "]\n";
  text += firmui_brand::ImpactLine(Text("jobHoursTitle"), f);
  // Contract businesses get a second line with the same factor, since awareness also bears on
  // contract hours there.
  if (IsContractJob(Business(firm))) text += firmui_brand::ImpactLine(Text("firmContractHours"), f);
  // The history block is appended to text, and the filled text is returned.
  return GetBrandChangesText(text, firm.m_awarenessHistory);
}

std::string UIFirm::GetReputationTip(int firmID) const {
  const FirmStack firm = Firm(firmID);
  const float r = firm.m_brandReputation;
  // A reputation of 0.25 gives a factor of 0.8, so both impact lines show red "x80%".
  const float f = r * firmui_brand::kReputationWeight + firmui_brand::kReputationBase;
  std::string text = PadTextToWidth(NameTag(Text("brandingTitle")) + Text("reputationTitle"), FloatToString(r * 100.0f, 0) + "%") +
                     "\n\n[" + Text("impactTitle") + "]\n";
  text += firmui_brand::ImpactLine(Text("incomeModifier"), f);
  if (IsContractJob(Business(firm))) text += firmui_brand::ImpactLine(Text("contractPayouts"), f);
  return GetBrandChangesText(text, firm.m_reputationHistory);
}

// text is extended in place and then returned by value; the callers use the returned copy.
std::string UIFirm::GetBrandChangesText(std::string& text, const std::list<BrandHist>& history) const {
  text += "[" + Text("recentChangesTitle") + "]\n";
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const BrandHist& entry : history) {
    // Without sheets, both the source name and the sentence are empty, but each entry still yields
    // a padded line with its signs.
    const std::string source = sheets ? sheets->GetAvailableData(ObjInfo(entry.a_brandObjInfoID)).GetName() : "";
    // Clamped in percent points, so a swing of -0.15 becomes -15 and then -8: at most eight signs
    // either way.
    const float change = std::clamp(entry.a_brandChange * 100.0f, -firmui_brand::kChangeSigns, firmui_brand::kChangeSigns);
    // The age in months is the current month index minus the entry's month: index 24 and entry
    // month 21 give "3".
    const std::string line =
        sheets ? sheets->Translate("brandChangeEntries", "BRANDCHANGESOURCE", source, "MONTHS",
                                   IntToString(MonthIndex() - entry.a_brandTotalMonth))
               : "";
    text += PadTextToWidth(" " + line, SignSymbolsText(1, change)) + "\n";
  }
  return text;
}

// ---- Branding activities ----

std::string UIFirm::GetActivityTip(int firmID, int tagID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  FirmM* firms = m_infoGen.a_firmM;
  // Without sheets or FirmM the tip is empty, not even the click hint.
  if (!sheets || !firms) return {};
  const XMLInfo tag = sheets->GetTagInfo(false, ObjInfo(tagID));
  const FirmStack firm = Firm(firmID);
  std::string text;
  // Costs and effects are shown only for a set-up firm with a base job; otherwise a red line says
  // adverts need one.
  if (firm.a_firmID != 0 && firm.m_defaultJob > 0) {
    text += tag.GetName() + "\n";
    const long long cost = firms->GetBrandingCost(firmID, tagID);
    // A zero cost hides both the money line and the scale line below it.
    if (cost != 0) {
      text += PadTextToWidth(" " + Text("moneyTitle"), Money(cost) + "/h") + "\n";
      // The cost is paired with the business's scale at the firm's base job, to two decimals.
      text += PadTextToWidth("  " + Text("firmMaxBusinessSizeXer"),
                             "x" + FloatToString(firms->GetBusinessJobScale(Business(firm), firm.m_defaultJob), 2)) +
              "\n";
    }
    // Each effect gets a line only when it is nonzero. An awareness of 0.04 gives 0.04 × 50 = 2
    // signs; a sales modifier of 0.1 gives 0.1 × 20 = 2 signs.
    const float awareness = tag.GetFloat("branding", "awareness");
    const float reputation = tag.GetFloat("branding", "reputation");
    const float sales = tag.GetFloat("branding", "salesMod");
    if (awareness != 0.0f) {
      text += PadTextToWidth(" " + Text("awarenessTitle"), SignSymbolsText(1, awareness * firmui_brand::kBrandSigns)) + "\n";
    }
    if (reputation != 0.0f) {
      text += PadTextToWidth(" " + Text("reputationTitle"), SignSymbolsText(1, reputation * firmui_brand::kBrandSigns)) + "\n";
    }
    if (sales != 0.0f) text += PadTextToWidth(" " + Text("incomeModifier"), SignSymbolsText(1, sales * firmui_brand::kSalesSigns)) + "\n";
    text += Text("enablesTitle") + sheets->ObjInfoListWithGroupsText(tag, 0, 1.0f, false, "", "activities", "activity", " ");
  } else {
    text += "@RED@" + Text("firmNoBaseJobNoAds") + "@@\n\n";
  }
  // Both branches end with the click hint.
  return text + Text("clickToActivateDeactivate");
}

void UIFirm::ToggleActivity(int firmID, int tagID, engine::Sprite* icon) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  // The new state comes from FirmM, not from the icon's tint, so a tint out of step is corrected
  // by the click.
  const int on = firms->FirmHasActivity(firmID, tagID) ? 0 : 1;
  firms->SetFirmActivity(firmID, tagID, on);
  // The icon is recoloured directly; the brand section itself is not rebuilt.
  if (icon) icon->setColor(on ? firmui_brand::kOn : firmui_brand::kOff);
  // Only switching off touches automatic play; switching on adds nothing to it.
  if (on == 0) {
    // The actions the activity offered leave every member's automatic play.
    PeopleM* people = m_infoGen.a_peopleM;
    if (people && people->m_autoPlay && m_infoGen.a_xmlSheets) {
      const XMLInfo tag = m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(tagID));
      // For each action listed under the tag's activities, the automatic stacks tied to this firm
      // and that action are removed, for every person.
      for (const ObjInfo& action : ReadObjInfoList(tag, "activities", "activity")) {
        people->m_autoPlay->RemoveAutoStacksOfFirmAction(firmID, action.a_objInfoID);
      }
    }
    UI* ui = m_infoGen.a_ui;
    const std::shared_ptr<Person> person = SelectedPerson();
    // The automatic-play panel is refreshed only when it is visible, and for the selected person.
    if (person && ui && ui->m_autoPlay && ui->m_autoPlay->IsUIParentVisible()) {
      ui->m_autoPlay->RefreshAutoPlay(person->m_objectID);
    }
  }
  // Both sections are rebuilt at once rather than queued, so the rows reflect the new activity set
  // before the next tick.
  RefreshActivities(firmID);
  RefreshWorkColumn(firmID);
}

// ---- The activities section ----

void UIFirm::RefreshActivities(int firmID) {
  const std::shared_ptr<Person> person = SelectedPerson();
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  PeopleM* people = m_infoGen.a_peopleM;
  // Requirements are checked for the selected person, so with nobody selected the section is left
  // as it was.
  if (!person || !ShowsFirm(firmID) || !factory || !sheets || !builder || !people || !people->m_actionFact ||
      !m_activitiesLayout) {
    return;
  }
  const float s = UIScale();
  // The badge maps are cleared with the children, so UpdateAutoPriority never reaches sprites of
  // an earlier build.
  m_activitiesLayout->removeAllChildren();
  m_activityPriorityNumbers.clear();
  m_activityPriorityArrows.clear();
  const FirmStack firm = Firm(firmID);
  const int personID = person->m_objectID;
  engine::Vec2 cursor = m_rightOrigin;
  // Each switched-on activity of the firm contributes one row for each action its tag lists, in
  // order.
  for (const ObjInfo& activity : firm.m_activities) {
    const XMLInfo tag = sheets->GetTagInfo(true, activity);
    for (const ObjInfo& entry : ReadObjInfoList(tag, "activities", "activity")) {
      const XMLInfo record = sheets->GetActionInfo(true, entry);
      std::list<ActionProblem> problems;
      // Problems gathered here feed both the tip and the row, which shows the action's state for
      // the selected person at the firm's site.
      const PlayerAction action = people->m_actionFact->CheckActionRequirements(
          personID, entry.a_objInfoID, firm.a_siteID, 0, &problems, 0, 0, 0, firmID, kActionGen, ActionCheckOptions{});
      const std::string tip = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetActionTip(action, entry.a_objInfoID, 0, 1.0f,
                                                                                 problems, Text("moneyTitle"))
                                               : "";
      engine::Vec2 rowPosition = cursor;
      engine::Vec2 detail;
      std::shared_ptr<UIButton> row = builder->CreateItemRow(action, m_activitiesLayout, &rowPosition, &detail,
                                                             record.GetName(), tip, problems, ActionCheckOptions{});
      // An action counts as automatic when it has no ending text and noAuto is 0; only such rows
      // get priority badges.
      const bool automatic = record.GetText("action", "ending").empty() && record.GetInt("action", "noAuto") == 0;
      if (automatic && people->m_autoPlay) {
        bool existed = false;
        // The candidate stack is built to read its priority for the badges; the existed flag is
        // not used here.
        const AutoStack candidate = people->m_autoPlay->CreateAutoStack(
            kAutoFirmActivity, personID, firm.a_siteID, entry.a_objInfoID, 0, 0, firmID, existed);
        const auto [number, arrow] = builder->CreatePriorityRow(m_activitiesLayout, personID, false,
                                                                cursor + engine::Vec2(firmui_brand::kPriorityX * s, 0.0f), candidate);
        // Badges are keyed by action record id, so if two activities offer the same action, the
        // later row's sprites win the map entry.
        if (number) m_activityPriorityNumbers[entry.a_objInfoID] = number->a_back;
        if (arrow) m_activityPriorityArrows[entry.a_objInfoID] = arrow->a_back;
      }
      // The cursor advances only for a created row; without one, the next row takes the same
      // place.
      if (row) factory->AdvanceLayoutCursor(cursor, row, false, true);
    }
  }
}

void UIFirm::UpdateAutoPriority(int firmID, int personID, int autoStackID) {
  const std::shared_ptr<Person> person = SelectedPerson();
  PeopleM* people = m_infoGen.a_peopleM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  TextureM* textures = m_infoGen.a_textureM;
  // Updates are ignored unless they concern the selected person on the shown firm.
  if (!ShowsFirm(firmID) || !person || person->m_objectID != personID || !people || !people->m_autoPlay || !builder ||
      !textures) {
    return;
  }
  // The stack is read fresh, so the badges show its current priority and change arrow.
  const AutoStack candidate = people->m_autoPlay->GetAutoStack(personID, autoStackID);
  const std::string arrow = builder->GetChangeArrowSprite(candidate);
  const std::string number = builder->GetNumberSprite(candidate.a_priority);
  // The same stack is tried in all four maps, as a job row (by related id) and as an activity row
  // (by action id); keys that are absent are skipped.
  const auto set = [textures](const std::map<int, engine::Sprite*>& badges, int key, const std::string& name) {
    const auto found = badges.find(key);
    if (found != badges.end() && found->second) textures->SetSpriteTexture(found->second, false, name);
  };
  set(m_jobPriorityArrows, candidate.a_relatedFinID, arrow);
  set(m_jobPriorityNumbers, candidate.a_relatedFinID, number);
  set(m_activityPriorityArrows, candidate.a_actionObjInfoID, arrow);
  set(m_activityPriorityNumbers, candidate.a_actionObjInfoID, number);
}
