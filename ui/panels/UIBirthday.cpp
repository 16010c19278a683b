/*
 * Runs a member's birthday panel: a header with the health and happiness pools, the puberty
 * changes already made, then one ticked-or-not row per birthday choice with its cost icons.
 * OpenBirthday empties the panel, shows it and builds it for one person id; BuildBirthday, the
 * click handlers and OnAcceptClick all read the shared m_choices and m_checkBoxes maps, keyed by
 * the choice's unique id. Each tick runs UpdatePointLabels, which sums the ticked costs into the
 * two totals, before RefreshChoiceStates, which reads those totals to lock choices the pools
 * cannot pay. Accepting applies the ticked choices, pays their costs and closes the panel.
 */
#include "ui/panels/UIBirthday.h"

#include <algorithm>
#include <vector>

#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "scene/TextureM.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UICharacterKit.h"
#include "ui/panels/UIPaction.h"
#include "ui/tips/TipM.h"

namespace {

// Horizontal gap, before scaling, between a row's health cost and its happiness cost.
constexpr float kBirthdayCostStep = 130.0f;
// Between a preference's level now and the level a change gives: an arrow, " → ".
constexpr const char* kChangeArrow = " \xE2\x86\x92 ";
// Height, before scaling, of a line that holds an icon, used for choice rows and puberty lines.
constexpr float kBirthdayLine = 42.0f;

// Points left in a pool after the ticked costs and one more, truncated.
int PointsAfter(float points, int total, int extra) { return static_cast<int>(points + static_cast<float>(total + extra)); }

}  // namespace

void UIBirthday::CreateLayout() {
  UIParent::CreateLayout();
  const float s = UIScale();
  // The frame takes 0.8 by 0.85 of its reference size, with the birthday backdrop.
  charpanels::PlaceFrame(*this, 0.8f, 0.85f, "UIBackBirthday");
  // The decoration needs both the factory and the frame's background node; without either, the
  // panel is built without it.
  if (UIFactory* factory = m_infoGen.a_uiFactory; factory && m_background) {
    // A faint mark in the middle of the frame, whatever size the frame takes.
    engine::Sprite* decoration = factory->CreateSprite(m_background, false, 0, "UIIconBackBirthday", engine::Vec2());
    decoration->setScale(1.0f);
    decoration->setNormalizedPosition(engine::Vec2(0.5f, 0.5f));
    decoration->setOpacity(12);
  }
  // The header and the choice rows get separate layouts at the same offset, so a rebuild can clear
  // one while the other is built anew.
  m_contentLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-276.25f * s, 0.0f));
  m_choiceLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-276.25f * s, 0.0f));
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Without a factory there is no accept button and no listener, so the panel cannot be accepted.
  if (!factory) return;
  const std::string accept = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("accept") : "";
  m_acceptButton = factory->CreateButton(m_root, 0, false, false, true, false, 0.075f, "UIButtonActivate96x36", "",
                                         accept, engine::Vec2());
  // The frame keeps it in its foot, under the choice rows.
  AddFootButton(m_acceptButton);
  engine::Node* back = m_acceptButton->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_acceptButton);
  // The handler captures the button's back node, so only a left release over that node accepts.
  listener->onMouseUp = [this, back](engine::EventMouse* event) {
    if (m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->IsLeftClick(event, back, true)) OnAcceptClick();
  };
}

std::shared_ptr<Person> UIBirthday::FindPerson(bool warn) const {
  // Null when there is no people manager; warn is passed on to the lookup of m_personID.
  return m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(m_personID, warn) : nullptr;
}

void UIBirthday::NewLine(engine::Vec2& cursor, float height) const {
  // Each new line starts at the left edge and drops by the height times the UI scale, e.g. 42 at
  // scale 1.5 moves the cursor 63 down.
  cursor.x = 0.0f;
  cursor.y -= height * UIScale();
}

void UIBirthday::OpenBirthday(int personID) {
  // Closing first drops the previous person's rows, boxes and totals, so nothing of them survives
  // a reopen.
  CloseBirthday();
  // The panel is shown and m_personID set before the build, because BuildBirthday refuses to draw
  // unless the panel is visible and the id matches.
  Open();
  m_personID = personID;
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestBirthdayPanel, 0);
  BuildBirthday(personID);
}

void UIBirthday::CloseBirthday() {
  SetVisible(false);
  m_choices.clear();
  m_checkBoxes.clear();
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  if (m_choiceLayout) m_choiceLayout->removeAllChildren();
  m_healthCostTotal = 0;
  m_happinessCostTotal = 0;
}

void UIBirthday::BuildBirthday(int personID) {
  // Refuses when hidden, when the id is not the person the panel was opened for, or without a
  // factory or sheets; every later step dereferences those two.
  if (!IsUIParentVisible() || personID != m_personID || !m_infoGen.a_uiFactory || !m_infoGen.a_xmlSheets) return;
  const std::shared_ptr<Person> person = FindPerson(true);
  if (!person) return;
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  m_contentLayout->removeAllChildren();
  engine::Vec2 cursor(0.0f, -26.0f * s);
  factory.CreateLeftLabel(m_contentLayout, 0,
                          sheets.Translate("happyBirthdayPerson", "PERSONNAME", person->m_charStack.GetFullName()), cursor);
  NewLine(cursor, 45.0f);
  // The two pool rows sit on one line, health at 81.25 and happiness at 325 before scaling;
  // UpdatePointLabels fills their labels.
  m_healthRow = factory.CreateTextRow(m_contentLayout, 0.75f, 0, false, "UIPreferenceHealth", "",
                                      cursor + engine::Vec2(81.25f * s, 0.0f), s);
  factory.CreateTooltipListener(m_healthRow->a_back, m_infoGen.a_ui, sheets.Translate("birthdayHealthPointsChangeTip"));
  m_happinessRow = factory.CreateTextRow(m_contentLayout, 0.75f, 0, false, "UIPreferenceHappy", "",
                                         cursor + engine::Vec2(325.0f * s, 0.0f), s);
  factory.CreateTooltipListener(m_happinessRow->a_back, m_infoGen.a_ui,
                                sheets.Translate("birthdayHappinessPointsChangeTip"));
  NewLine(cursor, 48.0f);
  const std::list<BirthdayStack>& puberty = person->m_experience.m_pubertyChanges;
  if (!puberty.empty()) {
    factory.CreateLeftLabel(m_contentLayout, 0, sheets.Translate("birthdayPuberty"), cursor);
    NewLine(cursor, 32.0f);
    // Each puberty change takes two lines, for its first and its second preference, both drawn
    // with undo so they read from the level the reversed step gives to the current level.
    for (const BirthdayStack& change : puberty) {
      CreateChangeText(change, m_contentLayout, cursor, true, true, *person);
      NewLine(cursor, kBirthdayLine);
      CreateChangeText(change, m_contentLayout, cursor, false, true, *person);
      NewLine(cursor, 32.0f);
    }
  }
  factory.CreateLeftLabel(m_contentLayout, 0, sheets.Translate("birthdaySpendPointsTip"), cursor);
  // A choice's icon is taller than a line of text: its row keeps a row's room under the heading.
  NewLine(cursor, kBirthdayLine);
  // The old rows and both maps are cleared together, because the maps hold raw pointers to check
  // boxes owned by this layout.
  m_choiceLayout->removeAllChildren();
  m_choices.clear();
  m_checkBoxes.clear();
  for (const BirthdayStack& choice : person->m_experience.m_birthdayChoices) CreateChoiceRow(choice, cursor);
  // The forced choices count before anything is locked: a forced cost must
  // not leave room for a choice the points can no longer pay.
  for (const auto& [id, box] : m_checkBoxes) {
    if (m_choices[id].a_changeForced) box->setSelected(true);
  }
  // The totals must be summed before the states are refreshed, since RefreshChoiceStates judges
  // each unticked choice against them.
  UpdatePointLabels();
  RefreshChoiceStates();
}

void UIBirthday::CreateChoiceRow(const BirthdayStack& choice, engine::Vec2& cursor) {
  const std::shared_ptr<Person> person = FindPerson(true);
  if (!person) return;
  UIFactory& factory = *m_infoGen.a_uiFactory;
  const int id = choice.a_uniqueID;
  // A choice with an id already seen replaces the earlier entry, and its box replaces the earlier
  // box in the map.
  m_choices[id] = choice;
  engine::ui::CheckBox* box = factory.CreateImageCheckBox(m_choiceLayout, cursor, "UICheckEmpty", "UICheckFull");
  box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  box->setSelected(false);
  m_checkBoxes[id] = box;
  engine::EventListenerMouse* listener = factory.CreateMouseListener(box, 0, 0, "");
  // A left release on the box reaches OnChoiceClick; the engine's own toggle of the box is what
  // changes its ticked state.
  listener->onMouseUp = [this, box, id](engine::EventMouse* event) {
    if (m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->IsLeftClick(event, box, true)) OnChoiceClick(id);
  };
  if (choice.a_changeForced && m_infoGen.a_xmlSheets) {
    factory.CreateTooltipListener(box, m_infoGen.a_ui, m_infoGen.a_xmlSheets->Translate("birthdayForcedChangePointsTip"));
  }
  CreateChangeText(choice, m_choiceLayout, cursor, false, false, *person);
  AddCostIcons(choice, *person, cursor);
  // A preference choice takes a second line for its second preference, joined to the first by a
  // connecting sprite, then one more line; a status choice takes one line, and other types do not
  // move the cursor.
  if (choice.a_changeType == kBirthdayPreference) {
    NewLine(cursor, kBirthdayLine);
    CreateChangeText(choice, m_choiceLayout, cursor, true, false, *person);
    engine::Sprite* link = factory.CreateSprite(m_choiceLayout, false, 0, "UIBackBirthdayConnect", cursor);
    link->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    NewLine(cursor, kBirthdayLine);
  } else if (choice.a_changeType == kBirthdayStatus) {
    NewLine(cursor, kBirthdayLine);
  }
}

void UIBirthday::AddCostIcons(const BirthdayStack& choice, const Person& person, const engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  // Zero costs draw nothing; a happiness cost moves right by one step only when a health cost is
  // drawn before it, e.g. at scale 1 both costs put the happiness icon at 455 and its number at
  // 503.75, while happiness alone sits at 325.
  const auto [health, happiness] = GetBirthdayCost(choice, person);
  float offset = 0.0f;
  const std::pair<int, std::pair<const char*, const char*>> costs[] = {
      {health, {"UIPreferenceHealth", "birthdayHealthPointsRequiredTip"}},
      {happiness, {"UIPreferenceHappy", "birthdayHappinessPointsRequiredTip"}}};
  for (const auto& [cost, iconAndTip] : costs) {
    if (cost == 0) continue;
    engine::Sprite* icon =
        factory.CreateSprite(m_choiceLayout, false, 0, iconAndTip.first, cursor + engine::Vec2(offset + 325.0f * s, 0.0f));
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon->setScale(0.75f * s);
    factory.CreateTooltipListener(icon, m_infoGen.a_ui, sheets.Translate(iconAndTip.second));
    factory.CreateLeftLabel(m_choiceLayout, 0, SignedNumberText(1, static_cast<float>(cost), 0),
                            cursor + engine::Vec2(offset + 373.75f * s, 0.0f));
    offset += kBirthdayCostStep * s;
  }
}

void UIBirthday::CreateChangeText(const BirthdayStack& choice, engine::Node* parent, const engine::Vec2& cursor,
                                  bool second, bool undo, const Person& person) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  // The first or second preference object of the choice, also used for a status's record.
  const int id = second ? choice.a_changePrefObjInfoIDSecond : choice.a_changePrefObjInfoID;
  const XMLInfo record = sheets.GetAvailableData(ObjInfo(id));
  std::string tip;
  std::string text;
  if (choice.a_changeType == kBirthdayPreference) {
    tip = sheets.Translate("changePreferenceTip", "PREFERENCE", record.GetName());
    const int direction = second ? choice.a_changePrefDirectionSecond : choice.a_changePrefDirection;
    // With undo, the step is reversed, and the text runs from the reversed level to the current
    // one; otherwise it runs from the current level to the level after the change.
    const int steps = undo ? -direction : direction;
    const std::string before = sheets.PreferenceLevelText(static_cast<float>(person.m_charStack.GetPreference(id)), true);
    const std::string after =
        sheets.PreferenceLevelText(static_cast<float>(person.m_charStack.GetPreferenceAfterChange(id, steps, 0)), true);
    text = undo ? after + kChangeArrow + before : before + kChangeArrow + after;
  } else if (choice.a_changeType == kBirthdayStatus) {
    tip = sheets.Translate("gainStatusTip", "STATUSEFFECT", record.GetName(), "MONTHS",
                           IntToString(static_cast<int>(record.GetStat("length"))));
    // The status tip names its length in months, from the record's length stat, and appends the
    // potential tip when a tip manager exists.
    if (m_infoGen.a_tipM) tip += "\n" + m_infoGen.a_tipM->GetPotentialTip(record, false, 0.0f);
    text = record.GetName();
  }
  // Icon at 32.5 and text at 81.25 from the cursor, before scaling; for a type that is neither
  // preference nor status the tip and text stay empty.
  engine::Sprite* icon = factory.CreateSprite(parent, false, 0, record.GetImage("icon"), cursor + engine::Vec2(32.5f * s, 0.0f));
  icon->setScale(0.75f * s);
  icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  factory.CreateTooltipListener(icon, m_infoGen.a_ui, tip);
  factory.CreateLeftLabel(parent, 0, text, cursor + engine::Vec2(81.25f * s, 0.0f));
}

std::pair<int, int> UIBirthday::GetBirthdayCost(const BirthdayStack& choice, const Person& person) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {0, 0};
  const Experience& experience = person.m_experience;
  if (choice.a_changeType == kBirthdayPreference) {
    const XMLInfo tag = sheets->GetTagInfo(true, ObjInfo(choice.a_changePrefObjInfoID));
    // Costs come from the preference's tag record and grow by a quarter for every earlier lifetime
    // preference change, then a puberty change pays a quarter; e.g. -20 after two changes gives
    // -20 × 1.5 = -30, and as puberty -30 × 0.25 = -7.5, truncated to -7.
    int health = static_cast<int>(tag.GetStat("healthCost"));
    int happiness = static_cast<int>(tag.GetStat("happyCost"));
    const float factor = 1.0f + 0.25f * static_cast<float>(experience.m_lifetimePrefChanges);
    health = static_cast<int>(static_cast<float>(health) * factor);
    happiness = static_cast<int>(static_cast<float>(happiness) * factor);
    if (choice.m_isPubertyChange) {
      health = static_cast<int>(static_cast<float>(health) * 0.25f);
      happiness = static_cast<int>(static_cast<float>(happiness) * 0.25f);
    }
    return {health, happiness};
  }
  if (choice.a_changeType == kBirthdayStatus) {
    const XMLInfo status = sheets->GetStatusInfo(true, ObjInfo(choice.a_changePrefObjInfoID));
    int health = static_cast<int>(status.GetStat("healthCost"));
    int happiness = static_cast<int>(status.GetStat("happyCost"));
    // An imposed status pays its cost back as points.
    if (choice.a_changeForced) return {-health, -happiness};
    // An unforced status also grows by a quarter for each earlier lifetime status change, e.g. -10
    // after one change gives -12.5, truncated to -12.
    const float factor = 1.0f + 0.25f * static_cast<float>(experience.m_lifetimeStatusChanges);
    return {static_cast<int>(static_cast<float>(health) * factor), static_cast<int>(static_cast<float>(happiness) * factor)};
  }
  return {0, 0};
}

void UIBirthday::UpdatePointLabels() {
  const std::shared_ptr<Person> person = FindPerson(true);
  if (!person) return;
  int health = 0;
  // Only ticked boxes count; negative costs lower the totals, and the labels show each pool plus
  // its total, truncated, e.g. 10.6 health with -8 ticked shows 2.
  int happiness = 0;
  for (const auto& [id, box] : m_checkBoxes) {
    if (!box->isSelected()) continue;
    const auto [h, p] = GetBirthdayCost(m_choices[id], *person);
    health += h;
    happiness += p;
  }
  m_healthCostTotal = health;
  m_happinessCostTotal = happiness;
  if (m_healthRow && m_healthRow->a_label) {
    m_healthRow->a_label->setString(IntToString(PointsAfter(person->m_experience.m_healthPoints, health, 0)));
  }
  if (m_happinessRow && m_happinessRow->a_label) {
    m_happinessRow->a_label->setString(IntToString(PointsAfter(person->m_experience.m_happinessPoints, happiness, 0)));
  }
}

void UIBirthday::RefreshChoiceStates() {
  const std::shared_ptr<Person> person = FindPerson(true);
  if (!person || !m_infoGen.a_uiFactory) return;
  UIFactory& factory = *m_infoGen.a_uiFactory;
  // Every box is first made clickable again, so a lock from an earlier state does not outlive the
  // tick that caused it.
  for (const auto& [id, box] : m_checkBoxes) {
    box->setTouchEnabled(true);
    factory.SetNodeEnabled(box, true);
  }
  for (const auto& [id, box] : m_checkBoxes) {
    if (!m_choices[id].a_changeForced) continue;
    // Forced choices are kept ticked and greyed, but stay touch-enabled.
    box->setSelected(true);
    factory.GreyOutNode(box);
  }
  const Experience& experience = person->m_experience;
  for (const auto& [id, box] : m_checkBoxes) {
    // Ticked boxes are never locked; an unticked one is locked and unticked when its negative cost
    // on top of the ticked total would truncate below 0, e.g. 10.6 points with -8 ticked and a -4
    // choice gives -1.4, so it is locked.
    if (box->isSelected()) continue;
    const auto [h, p] = GetBirthdayCost(m_choices[id], *person);
    const bool healthShort = h < 0 && PointsAfter(experience.m_healthPoints, m_healthCostTotal, h) < 0;
    const bool happinessShort = p < 0 && PointsAfter(experience.m_happinessPoints, m_happinessCostTotal, p) < 0;
    if (!healthShort && !happinessShort) continue;
    box->setTouchEnabled(false);
    box->setSelected(false);
    factory.GreyOutNode(box);
  }
}

void UIBirthday::OnChoiceClick(int uniqueID) {
  const auto box = m_checkBoxes.find(uniqueID);
  if (box == m_checkBoxes.end()) return;
  // A click cannot untick a forced choice: it is set back to ticked before the totals are summed.
  if (m_choices[uniqueID].a_changeForced) box->second->setSelected(true);
  UpdatePointLabels();
  RefreshChoiceStates();
}

void UIBirthday::ClickChoice(int uniqueID) {
  const auto box = m_checkBoxes.find(uniqueID);
  // Toggles from code the way a click would, but a locked box ignores it.
  if (box == m_checkBoxes.end() || !box->second->isTouchEnabled()) return;
  box->second->setSelected(!box->second->isSelected());
  OnChoiceClick(uniqueID);
}

bool UIBirthday::OnlyForcedTicked() const {
  for (const auto& [id, box] : m_checkBoxes) {
    const auto choice = m_choices.find(id);
    // A ticked box whose id has no choice counts as unforced.
    if (box->isSelected() && (choice == m_choices.end() || !choice->second.a_changeForced)) return false;
  }
  return true;
}

bool UIBirthday::PoolsStayPositive() const {
  const std::shared_ptr<Person> person = FindPerson(false);
  // With no person there is nothing to overdraw, so the check passes.
  if (!person) return true;
  return PointsAfter(person->m_experience.m_healthPoints, m_healthCostTotal, 0) >= 0 &&
         PointsAfter(person->m_experience.m_happinessPoints, m_happinessCostTotal, 0) >= 0;
}

void UIBirthday::ApplyChoices(Person& person) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<int> chosen;
  bool changed = false;
  // The costs as the rows showed them, before the lifetime counters rise.
  std::vector<std::pair<int, int>> costs;
  // The maps are ordered by id, so choices are applied and their costs gathered in ascending id
  // order.
  for (const auto& [id, box] : m_checkBoxes) {
    if (!box->isSelected()) continue;
    chosen.push_back(id);
    const BirthdayStack& choice = m_choices[id];
    costs.push_back(GetBirthdayCost(choice, person));
    if (choice.a_changeType == kBirthdayPreference) {
      // Only preference and status choices set changed; a status choice also needs the sheets for
      // its length and name.
      person.ChangePreference(choice);
      changed = true;
    } else if (choice.a_changeType == kBirthdayStatus && sheets) {
      const XMLInfo status = sheets->GetStatusInfo(true, ObjInfo(choice.a_changePrefObjInfoID));
      person.m_experience.AddStatus(choice.a_changePrefObjInfoID, static_cast<int>(status.GetStat("length")));
      if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) {
        m_infoGen.a_ui->m_topDash->PushNote(2, sheets->Translate("gainedStatus", "STATUS", status.GetName(), "PERSON",
                                                                 person.m_charStack.GetFullName()),
                                            "", "");
      }
      changed = true;
    }
  }
  for (const auto& [health, happiness] : costs) {
    // Forced costs alone may exceed the pool: it ends at 0, never below.
    const float healthPaid = std::max(static_cast<float>(health), -person.m_experience.m_healthPoints);
    const float happinessPaid = std::max(static_cast<float>(happiness), -person.m_experience.m_happinessPoints);
    person.m_needs.ChangeNeed(kHealthNeed, kBirthdayCause, health < 0 ? healthPaid : static_cast<float>(health), false);
    person.m_needs.ChangeNeed(kHappinessNeed, kBirthdayCause, happiness < 0 ? happinessPaid : static_cast<float>(happiness), false);
  }
  // The person's experience receives the chosen ids with every choice of the panel.
  person.m_experience.ApplyBirthdayChoices(chosen, m_choices);
  if (changed && m_infoGen.a_ui) m_infoGen.a_ui->RefreshForSelectedPerson();
}

bool UIBirthday::OnAcceptClick() {
  // Totals are summed again so the checks below use the boxes as they stand now.
  UpdatePointLabels();
  // Accept is refused only when a pool would go below 0 and an unforced choice is ticked; forced
  // choices alone always pass, and ApplyChoices caps their costs.
  if (!PoolsStayPositive() && !OnlyForcedTicked()) {
    if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash && m_infoGen.a_xmlSheets) {
      m_infoGen.a_ui->m_topDash->PushNote(2, m_infoGen.a_xmlSheets->Translate("birthdayPointsTooFew"), "", "");
    }
    return false;
  }
  // Without the person, nothing is applied and the pending birthday is kept, but the panel still
  // closes and accept returns true.
  if (const std::shared_ptr<Person> person = FindPerson(false)) {
    ApplyChoices(*person);
    // The pending birthday is removed only after the choices are applied.
    if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->RemovePendingBirthday(m_personID);
    if (m_infoGen.a_ui && m_infoGen.a_ui->m_dash) {
      // The choices may have changed the needs and the points: the bars are drawn anew.
      if (UIPaction* paction = m_infoGen.a_ui->m_dash->FindPaction(m_personID)) paction->CreateNeedBars();
      m_infoGen.a_ui->m_dash->QueuePactionRefresh(m_personID);
    }
  }
  // The panel always closes after a successful accept, clearing both layouts, the maps and the
  // totals.
  CloseBirthday();
  return true;
}
