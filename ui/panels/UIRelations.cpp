/*
 * Builds the relations panel for one person: a header with a title, settings and help buttons, an
 * open-to-meet checkbox, three sort icons, a pager and two tabs, with a list of person rows below.
 * RefreshRelations clears everything, records the shown id, builds the header and then hands the
 * tab choice to SelectTab. Tab clicks, sort clicks and RefreshTab rebuild the list through
 * BuildHouseholdTab or BuildOtherPeopleTab. Each builder clears the list with ResetPen, gathers
 * character records, orders them by m_sortMode in SortCharacters and lays out only the rows on the
 * pager's page, stepping a pen down by a fixed row height. m_sortIcons holds the sort sprites so
 * that TintSortIcons can mark the active mode.
 */
#include "ui/panels/UIRelations.h"

#include <algorithm>
#include <cmath>

#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UICharacterKit.h"
#include "ui/panels/UICustomRelation.h"

namespace {

// This is the unscaled distance between person rows, so each row takes 71.5 * s, for example 143
// units at s = 2.
constexpr float kRelationsRowStep = 71.5f;
constexpr float kTabsRaise = 11.0f;  // the tabs over the sort icons, clear of them with the selected glow

}  // namespace

void UIRelations::CreateLayout() {
  UIParent::CreateLayout();
  const float s = UIScale();
  charpanels::PlaceFrame(*this, 0.4f, 0.85f, "UIBackCharacter");
  m_listLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-260.0f * s, -195.0f * s));
  m_headerLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-292.5f * s, -32.5f * s));
  CreateCloseButton(true);
}

bool UIRelations::IsClick(engine::EventMouse* event, engine::Node* node) const {
  return m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->IsLeftClick(event, node, true);
}

// Returns null when no UI is linked.
UIPopup* UIRelations::FreePopup() const { return m_infoGen.a_ui ? m_infoGen.a_ui->GetFreePopup() : nullptr; }

void UIRelations::OpenRelations(int personID) {
  // Closing first clears both layouts and the sort icons, so the rebuild for the new person starts
  // empty.
  CloseRelations();
  Open();
  RefreshRelations(personID, "");
}

void UIRelations::CloseRelations() {
  SetVisible(false);
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_headerLayout) m_headerLayout->removeAllChildren();
  // m_sortIcons points at sprites that were in the cleared header, and emptying it keeps
  // TintSortIcons from reaching them.
  m_sortIcons.clear();
}

void UIRelations::RefreshTab() {
  // The tab is rebuilt for the person that GetSelectedPerson gives for id 0. A current tab
  // matching neither name builds nothing.
  const std::shared_ptr<Person> shown = GetSelectedPerson(0);
  if (!shown) return;
  if (m_currentTab == "TabRelationHouse") {
    BuildHouseholdTab(shown->m_objectID);
  } else if (m_currentTab == "TabRelationFriends") {
    BuildOtherPeopleTab(shown->m_objectID);
  }
}

void UIRelations::RefreshRelations(int personID, const std::string& tab) {
  const std::shared_ptr<Person> shown = GetSelectedPerson(personID);
  if (!IsUIParentVisible() || !shown || !m_infoGen.a_uiFactory || !m_infoGen.a_xmlSheets) return;
  m_listLayout->removeAllChildren();
  m_headerLayout->removeAllChildren();
  m_sortIcons.clear();
  // m_shownPersonID is recorded from the same person the header is built from.
  m_shownPersonID = shown->m_objectID;
  BuildHeader(*shown);
  // TabRelationHouse is the fallback handed to SelectTab along with the current and requested tab
  // names.
  SelectTab(m_currentTab, m_tabButtons, tab, "TabRelationHouse");
}

void UIRelations::BuildHeader(const Person& shown) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const int shownID = shown.m_objectID;
  engine::Label* title = factory.CreateLabel(
      m_headerLayout, false, 0, sheets.Translate("relationsTitle", "PERSONNAME", shown.m_charStack.GetFullName()),
      engine::Vec2());
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  std::shared_ptr<UIButton> help;
  // The help button is made only when an info builder is linked.
  if (m_infoGen.a_uiInfoBuilder) {
    help = m_infoGen.a_uiInfoBuilder->CreateHelpButton(98701, m_headerLayout, engine::Vec2(568.75f * s, 0.0f));
  }
  const std::shared_ptr<UIButton> settings =
      factory.CreateButton(m_headerLayout, 0, true, false, true, false, 0.075f, "UIItemActivate",
                           "UIIconAutoSettings", "", engine::Vec2(529.75f * s, 0.0f));
  // The settings button is shrunk to 0.7 of the UI scale before LineUpButtons arranges it with the
  // help button.
  settings->SetScale(0.7f, s);
  factory.LineUpButtons({settings, help});
  engine::EventListenerMouse* settingsListener = factory.CreateButtonListener(0, settings);
  factory.SetHoverTooltip(settingsListener, settings->a_back, m_infoGen.a_ui, sheets.Translate("adjustSettings"));
  engine::Node* settingsBack = settings->a_back;
  // The click opens OpenCustomRelation for the captured id, not the current selection. It does
  // nothing without the UI or its custom relation panel.
  settingsListener->onMouseUp = [this, settingsBack, shownID](engine::EventMouse* event) {
    if (!IsClick(event, settingsBack) || !m_infoGen.a_ui || !m_infoGen.a_ui->m_customRelation) return;
    m_infoGen.a_ui->m_customRelation->OpenCustomRelation(shownID);
  };
  // The checkbox, sort icons, pager and tabs are built in that order, and the new pager replaces
  // m_scroll for the tab builders.
  AddMeetPeopleBox(shown);
  CreateSortButtons();
  m_scroll = CreateScroll(m_headerLayout, engine::Vec2(292.5f * s, -503.75f * s));
  AddTabTitles(shownID);
}

void UIRelations::AddMeetPeopleBox(const Person& shown) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const int shownID = shown.m_objectID;
  // The box starts from the person's setting, and any non-zero value shows as checked.
  auto [box, icon] = factory.CreateCheckBox(shown.a_openToMeetPeople != 0, m_headerLayout, "UIIconOpenToMeet",
                                            engine::Vec2(520.0f * s, -48.75f * s));
  const std::string tip = sheets.Translate("meetPeopleCheckboxTip");
  engine::EventListenerMouse* listener = factory.CreateMouseListener(box, 0, 0, "");
  factory.SetHoverTooltip(listener, box, m_infoGen.a_ui, tip);
  factory.CreateTooltipListener(icon, m_infoGen.a_ui, tip);
  engine::ui::CheckBox* checkBox = box;
  listener->onMouseUp = [this, checkBox, shownID](engine::EventMouse* event) {
    // The person is looked up again by id at click time, so a person no longer found leaves the
    // box untouched.
    const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(shownID, false) : nullptr;
    if (!person) return;
    // The box shows the person's setting, never its own toggling.
    checkBox->setSelected(person->a_openToMeetPeople != 0);
    if (!IsClick(event, checkBox)) return;
    // Only a real left click flips the flag between 0 and 1. The box then shows the new value and
    // the UI refreshes for the selected person.
    person->a_openToMeetPeople = person->a_openToMeetPeople == 0 ? 1 : 0;
    checkBox->setSelected(person->a_openToMeetPeople != 0);
    if (m_infoGen.a_ui) m_infoGen.a_ui->RefreshForSelectedPerson();
  };
}

void UIRelations::AddTabTitles(int shownID) {
  if (!m_infoGen.a_uiInfoBuilder) return;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  // The sort icons under the tabs sit right above the rows: the tabs stand higher, clear of them with
  // the selected tab's glow.
  engine::Vec2 cursor(0.0f, (-65.0f + kTabsRaise) * s);
  // With kTabsRaise at 11, the cursor above starts the tabs at -54 units (scaled) instead of -65,
  // while the offset starts at zero.
  engine::Vec2 offset;
  m_tabButtons.clear();
  const std::pair<const char*, std::pair<const char*, const char*>> tabs[] = {
      {"TabRelationHouse", {"householdPeople", "UIIconRealEstateHome"}},
      {"TabRelationFriends", {"otherPeople", "UIIconOvercrowded"}}};
  for (const auto& [name, textAndIcon] : tabs) {
    auto [listener, button] = m_infoGen.a_uiInfoBuilder->CreateSectionTitle(
        m_headerLayout, cursor, offset, textAndIcon.second, sheets.Translate(textAndIcon.first));
    m_tabButtons[name] = button;
    const std::string tabName = name;
    engine::Node* back = button->a_back;
    // The builders set m_currentTab themselves, so the glow drawn after the build lands on the tab
    // just shown. Any name other than TabRelationHouse builds the other-people tab.
    listener->onMouseUp = [this, back, tabName, shownID](engine::EventMouse* event) {
      if (!IsClick(event, back)) return;
      if (tabName == "TabRelationHouse") {
        BuildHouseholdTab(shownID);
      } else {
        BuildOtherPeopleTab(shownID);
      }
      if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
    };
  }
}

void UIRelations::CreateSortButtons() {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const std::pair<int, std::pair<const char*, const char*>> icons[] = {
      {kSortCompatibility, {"UIIconSortCompatible", "sortByCompatibility"}},
      {kSortAge, {"UIIconSortAge", "sortByAge"}},
      {kSortOpinion, {"UIIconSortOpinion", "sortByOpinion"}}};
  float x = 0.0f;
  for (const auto& [mode, spriteAndKey] : icons) {
    engine::Sprite* icon =
        factory.CreateSprite(m_headerLayout, false, 0, spriteAndKey.first, engine::Vec2(x * s, -113.75f * s));
    // The icons are spaced 32.5 units apart (scaled) from x = 0, all at y = -113.75, which puts
    // them at 0, 32.5 and 65.
    x += 32.5f;
    icon->setScale(0.7f * s);
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // Keying by mode lets TintSortIcons compare each icon's mode with m_sortMode.
    m_sortIcons[mode] = icon;
    engine::EventListenerMouse* listener = factory.CreateMouseListener(icon, 0, 0, "");
    factory.SetHoverTooltip(listener, icon, m_infoGen.a_ui, sheets.Translate(spriteAndKey.second));
    const int sortMode = mode;
    listener->onMouseUp = [this, icon, sortMode](engine::EventMouse* event) {
      if (!IsClick(event, icon)) return;
      // The mode is stored and the icons retinted before RefreshTab rebuilds the current tab in
      // the new order.
      m_sortMode = sortMode;
      TintSortIcons();
      RefreshTab();
    };
  }
  // One tint pass after all icons exist marks the initial m_sortMode.
  TintSortIcons();
}

void UIRelations::TintSortIcons() {
  for (const auto& [mode, icon] : m_sortIcons) {
    // The active mode's icon is drawn at full color and the others at 127 of 255, about half
    // brightness.
    icon->setColor(mode == m_sortMode ? engine::Color3B(255, 255, 255) : engine::Color3B(127, 127, 127));
  }
}

float UIRelations::GetCompatibility(const Person& shown, const CharStack& record) const {
  const RelationM* relations = m_infoGen.a_relationM;
  // Without a relation manager, every record scores a neutral 0.5.
  if (!relations) return 0.5f;
  const std::map<int, int> points =
      relations->GetPreferenceCompatibility(shown.m_charStack.m_preferences, record.m_preferences);
  const float score = relations->GetPreferenceScore(points, relations->PreferencesToObjInfos(1.0f, points));
  // Nothing to compare (no preferences, or no weight on them) counts as neutral.
  return std::isfinite(score) ? score : 0.5f;
}

void UIRelations::SortCharacters(const std::shared_ptr<Person>& shown, std::vector<CharStack>& records) const {
  if (!IsUIParentVisible() || !shown) return;
  // Modes outside kSortCompatibility..kSortOpinion leave the records in their gathered order.
  if (m_sortMode < kSortCompatibility || m_sortMode > kSortOpinion) return;
  const int shownID = shown->m_objectID;
  // Keys are computed once per character id before sorting, so the compatibility score is not
  // recomputed on each comparison. Records that share an id share the last key computed.
  std::map<int, double> keys;
  for (const CharStack& record : records) {
    double key = 0.0;
    if (m_sortMode == kSortCompatibility) {
      key = GetCompatibility(*shown, record);
    } else if (m_sortMode == kSortAge) {
      key = record.a_ageMonths;
    } else {
      // Opinion is the record's relation value toward the shown person, and 0 when it has none.
      const auto opinion = record.m_relationValues.find(shownID);
      key = opinion == record.m_relationValues.end() ? 0.0 : opinion->second;
    }
    keys[record.a_charID] = key;
  }
  std::stable_sort(records.begin(), records.end(), [&keys](const CharStack& a, const CharStack& b) {
    const double ka = keys[a.a_charID];
    const double kb = keys[b.a_charID];
    // Higher keys come first and equal keys fall back to ascending id. For example, ages 300, 480
    // and 300 for ids 7, 4 and 2 sort as 4, 2, 7.
    if (ka != kb) return ka > kb;
    return a.a_charID < b.a_charID;
  });
}

void UIRelations::ResetPen(engine::Vec2& pen, engine::Vec2& iconOffset) {
  const float s = UIScale();
  // Rows start 32.5 units left of the list origin, and each row's icons sit 406.25 right of and
  // 9.75 above the pen.
  pen = engine::Vec2(-32.5f * s, 0.0f);
  iconOffset = engine::Vec2(406.25f * s, 9.75f * s);
  // The list, the row count and the shown ids are cleared together so they stay in step with the
  // rows about to be built.
  m_listLayout->removeAllChildren();
  m_shownRows = 0;
  m_shownCharIDs.clear();
}

void UIRelations::BuildHouseholdTab(int personID) {
  const std::shared_ptr<Person> shown = GetSelectedPerson(personID);
  if (!IsUIParentVisible() || !shown || !m_scroll || !m_infoGen.a_peopleM) return;
  PeopleM& people = *m_infoGen.a_peopleM;
  m_currentTab = "TabRelationHouse";
  engine::Vec2 pen;
  engine::Vec2 iconOffset;
  ResetPen(pen, iconOffset);
  std::vector<int> ids = people.GetPersonIDs();
  // The shown person's own id is removed from the listed ids.
  ids.erase(std::remove(ids.begin(), ids.end(), shown->m_objectID), ids.end());
  m_scroll->ResetCounters();
  m_scroll->ScrollSetItems(static_cast<int>(ids.size()), kRowsPerPage, m_infoGen.a_uiFactory);
  std::vector<CharStack> records;
  for (int id : ids) {
    // Records are copied so that SortCharacters can reorder them; ids that do not resolve are left
    // out.
    if (const std::shared_ptr<Person> person = people.GetPerson(id, true)) records.push_back(person->m_charStack);
  }
  SortCharacters(shown, records);
  for (const CharStack& record : records) {
    const std::shared_ptr<Person> listed = people.GetPerson(record.a_charID, true);
    // Each sorted record is looked up again for its buttons. Records that no longer resolve, and
    // those off the pager's page, are skipped.
    if (!listed || !m_scroll->ScrollNextItem()) continue;
    // iconPos is taken from the pen before AddPersonRow, which receives it together with the pen.
    engine::Vec2 iconPos = pen + iconOffset;
    AddPersonRow(shown, record, pen, iconPos, 1, false);
    AddHouseholdButtons(shown, listed, iconPos);
    // The pen moves down one scaled row step per drawn row, so only the page's rows take space.
    pen.y -= kRelationsRowStep * UIScale();
    ++m_shownRows;
    // m_shownCharIDs records the drawn rows in display order.
    m_shownCharIDs.push_back(record.a_charID);
  }
}

void UIRelations::BuildOtherPeopleTab(int personID) {
  const std::shared_ptr<Person> shown = GetSelectedPerson(personID);
  if (!IsUIParentVisible() || !shown || !m_scroll || !m_infoGen.a_relationM) return;
  m_currentTab = "TabRelationFriends";
  engine::Vec2 pen;
  engine::Vec2 iconOffset;
  ResetPen(pen, iconOffset);
  std::vector<CharStack> records;
  // Every record in the relation manager's m_charStacks is listed, copied so it can be sorted.
  for (const auto& [id, record] : m_infoGen.a_relationM->m_charStacks) records.push_back(record);
  m_scroll->ResetCounters();
  m_scroll->ScrollSetItems(static_cast<int>(records.size()), kRowsPerPage, m_infoGen.a_uiFactory);
  // With no records, a hint chosen by the meet-people setting is shown instead, wrapped by
  // WrapText with 30 and hung from the pen by its top-left corner. An empty translation shows
  // nothing.
  if (records.empty()) {
    const std::string hint = m_infoGen.a_xmlSheets->Translate(shown->a_openToMeetPeople != 0 ? "meetingPeopleEnabledTip"
                                                                                              : "meetingPeopleDisabledTip");
    if (!hint.empty()) {
      engine::Label* label = m_infoGen.a_uiFactory->CreateLeftLabel(m_listLayout, 0, WrapText(hint, 30), pen);
      label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    }
  }
  SortCharacters(shown, records);
  for (const CharStack& record : records) {
    if (!m_scroll->ScrollNextItem()) continue;
    engine::Vec2 iconPos = pen + iconOffset;
    AddPersonRow(shown, record, pen, iconPos, 2, true);
    AddOtherPersonButtons(shown, record, iconPos);
    // The pen steps down one scaled row per drawn row, and the shown ids follow the display order.
    pen.y -= kRelationsRowStep * UIScale();
    ++m_shownRows;
    m_shownCharIDs.push_back(record.a_charID);
  }
}
