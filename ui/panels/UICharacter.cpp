/*
 * Builds the character sheet into two layouts under a draggable frame: the header holds the name,
 * age and sex icon, and the list below holds the preference grid and the grid of yearly status
 * chances. Update moves the ids the UI layer queued into m_pendingRefresh without duplicates, and
 * rebuilds them only when the named throttle interval has passed. Every rebuild clears both
 * layouts and lays rows out with one cursor that StepGrid and NewLine move through three columns.
 * The list's position then depends on how far the title wrapped, and the hover tips of status rows
 * look the person up again by id.
 */
#include "ui/panels/UICharacter.h"

#include <algorithm>
#include <cmath>

#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/panels/UICharacterKit.h"
#include "ui/tips/TipM.h"

namespace {

constexpr float kSheetRowScale = 0.75f;
constexpr float kSheetCellWidth = 195.0f;
// A line holds a row of icons at the row scale (64-pixel pictures) with a
// little air, so one line's icons never lie on the next line's.
constexpr float kSheetLineHeight = 51.0f;
constexpr int kSheetColumns = 3;
constexpr float kSheetTitleWidth = 480.0f;
const engine::Vec2 kListAt(-292.5f, -81.25f);  // the sheet under a title of one line

}  // namespace

void UICharacter::CreateLayout() {
  UIParent::CreateLayout();
  const float s = UIScale();
  charpanels::PlaceFrame(*this, 0.4f, 0.85f, "UIBackCharacter");
  // The list starts at kListAt; RefreshCharacter moves it lower when the title wraps.
  m_listLayout = charpanels::AddContentLayout(m_root, kListAt * s);
  m_headerLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-292.5f * s, -32.5f * s));
  CreateCloseButton(true);
}

void UICharacter::Update() {
  UIParent::Update();
  // The layer collects the persons whose potentials changed; the sheet is their reader.
  if (UI* ui = m_infoGen.a_ui) {
    // Ids are drained from the layer on every update, even while the throttle holds the rebuild
    // back, so a burst of changes to one person costs a single rebuild.
    for (int id : ui->m_personsToRefresh) {
      if (std::find(m_pendingRefresh.begin(), m_pendingRefresh.end(), id) == m_pendingRefresh.end()) {
        m_pendingRefresh.push_back(id);
      }
    }
    ui->m_personsToRefresh.clear();
  }
  // Without a timer nothing is rebuilt and the ids keep waiting in m_pendingRefresh.
  if (!m_infoGen.a_timerM || !m_infoGen.a_timerM->IntervalPassed(kThrottleMs, kThrottleName)) return;
  // The list is copied and emptied first, so the loop runs over a fixed set of ids.
  const std::vector<int> pending = m_pendingRefresh;
  m_pendingRefresh.clear();
  for (int id : pending) RefreshCharacter(id);
}

void UICharacter::ClearLayouts() {
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_headerLayout) m_headerLayout->removeAllChildren();
}

void UICharacter::OpenCharacter(int personID) {
  SetVisible(false);
  ClearLayouts();
  // Ids queued for an earlier person are dropped; the new sheet is built at once instead.
  m_pendingRefresh.clear();
  Open();
  RefreshCharacter(personID);
}

void UICharacter::CloseCharacter() {
  SetVisible(false);
  ClearLayouts();
  m_pendingRefresh.clear();
}

void UICharacter::NewLine(engine::Vec2& cursor) const {
  cursor.x = 0.0f;
  cursor.y -= kSheetLineHeight * UIScale();
}

void UICharacter::StepGrid(engine::Vec2& cursor) const {
  // The cell is truncated to whole units and the line ends once x reaches three cells: at scale 1
  // a cell is 195, so the third step takes x to 585 and starts a new line; at scale 1.5 a cell is
  // 292 and the line ends at 876.
  const float cell = std::trunc(kSheetCellWidth * UIScale());
  cursor.x += cell;
  if (std::fabs(cursor.x) >= kSheetColumns * cell) NewLine(cursor);
}

void UICharacter::RefreshCharacter(int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  // A hidden sheet, an unknown person or a missing factory or sheet set returns before anything is
  // cleared, so the old content stays.
  if (!IsUIParentVisible() || !person || !m_infoGen.a_uiFactory || !m_infoGen.a_xmlSheets) return;
  ClearLayouts();
  ++m_builds;
  engine::Vec2 cursor;
  // A title wrapped onto more lines moves the sheet down under it.
  m_listLayout->setPosition(kListAt * UIScale() - engine::Vec2(0.0f, BuildTitle(*person)));
  BuildPreferences(*person, cursor);
  BuildPotentialStatuses(*person, cursor);
  // The cursor is relative to the list layout, so the list's y is added to give the end point in
  // the root's frame for sizing the background.
  engine::Vec2 end(cursor.x, cursor.y + m_listLayout->getPosition().y);
  FitBackgroundToCursor(end);
  if (GetCloseButton()) PlaceCloseButton(0.0f, 1.0f);
}

float UICharacter::BuildTitle(const Person& person) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const CharStack& character = person.m_charStack;
  const std::string title = character.GetFullName() + ", " + sheets.FormatAge(character.a_ageMonths);
  engine::Label* label = factory.CreateLabel(m_headerLayout, false, 0, title, engine::Vec2());
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  const float grown = factory.FitTitle(label, kSheetTitleWidth);

  const int sex = character.a_XChromosomes;
  // Only one or two X chromosomes get an icon and a tip; any other count leaves both empty.
  const std::string icon = sex == 1 ? "UIIconXY" : sex == 2 ? "UIIconXX" : "";
  const std::string tip = sex == 1 ? sheets.Translate("maleTip") : sex == 2 ? sheets.Translate("femaleTip") : "";
  const std::shared_ptr<UIButton> row =
      factory.CreateTextRow(m_headerLayout, kSheetRowScale, 0, false, icon, "", engine::Vec2(552.5f * s, 0.0f), s);
  factory.CreateTooltipListener(row->a_back, m_infoGen.a_ui, tip);
  return grown;
}

void UICharacter::BuildPreferences(const Person& person, engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  factory.CreateTextRow(m_listLayout, kSheetRowScale, 0, false, "UIIconPreferences", sheets.Translate("preferencesTitle"),
                        cursor, s);
  NewLine(cursor);
  for (const auto& [tagID, level] : person.m_charStack.m_preferences) {
    const XMLInfo tag = sheets.GetTagInfo(true, ObjInfo(tagID));
    // Each row sits 32.5 units, times the UI scale, right of its cell's start.
    const std::shared_ptr<UIButton> row =
        factory.CreateTextRow(m_listLayout, kSheetRowScale, 0, false, tag.GetImage("icon"),
                              sheets.PreferenceLevelText(static_cast<float>(level), true),
                              cursor + engine::Vec2(32.5f * s, 0.0f), s);
    factory.CreateTooltipListener(row->a_back, m_infoGen.a_ui, PreferenceTip(tag));
    StepGrid(cursor);
  }
  NewLine(cursor);
}

std::string UICharacter::PreferenceTip(const XMLInfo& tag) {
  const std::string tip = tag.GetStatText("tip");
  return tip.empty() ? tag.GetName() : tag.GetName() + " - " + tip;
}

void UICharacter::BuildPotentialStatuses(const Person& person, engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  factory.CreateTextRow(m_listLayout, kSheetRowScale, 0, false, "UIIconStatusEffects",
                        sheets.Translate("potentialStatusPerYearTitle"), cursor, s);
  engine::Sprite* help =
      factory.CreateSprite(m_listLayout, false, 0, "UIIconQuestionMark", cursor + engine::Vec2(568.75f * s, 0.0f));
  help->setScale(0.6f * s);
  factory.CreateTooltipListener(help, m_infoGen.a_ui, sheets.Translate("potentialStatusPerYearTip"));
  NewLine(cursor);
  int rows = 0;
  const int personID = person.m_objectID;
  for (const auto& [statusID, potential] : person.m_experience.m_potentialStatuses) {
    // Statuses with zero potential are left out of the grid and are not counted in rows.
    if (potential == 0.0f) continue;
    const XMLInfo status = sheets.GetStatusInfo(true, ObjInfo(statusID));
    // The monthly potential becomes a yearly chance in percent with one decimal: 0.1 a month gives
    // 1 - 0.9^12, about 0.718, shown as 71.8%.
    const std::string text = FloatToString(charpanels::YearlyChance(potential) * 100.0, 1) + "%";
    const std::shared_ptr<UIButton> row = factory.CreateTextRow(m_listLayout, kSheetRowScale, 0, false,
                                                                status.GetImage("icon"), text,
                                                                cursor + engine::Vec2(32.5f * s, 0.0f), s);
    engine::EventListenerMouse* listener = factory.CreateButtonListener(0, row);
    engine::Sprite* back = row->a_back;
    const int id = statusID;
    // The lambda captures ids rather than the Person. On each move over the row it looks the
    // person up again and reads the current potential, or 0 when the status is gone, so the tip
    // can differ from the row text built earlier.
    listener->onMouseMove = [this, back, id, personID](engine::EventMouse* event) {
      UIFactory* f = m_infoGen.a_uiFactory;
      if (!f || !f->HitTest(back, true, event->getLocationInView()) || !m_infoGen.a_peopleM) return;
      const std::shared_ptr<Person> shown = m_infoGen.a_peopleM->GetPerson(personID, false);
      if (!shown || !m_infoGen.a_tipM || !m_infoGen.a_xmlSheets) return;
      const auto found = shown->m_experience.m_potentialStatuses.find(id);
      const float v = found == shown->m_experience.m_potentialStatuses.end() ? 0.0f : found->second;
      const XMLInfo record = m_infoGen.a_xmlSheets->GetStatusInfo(true, ObjInfo(id));
      charpanels::AttachTip(m_infoGen.a_ui, m_infoGen.a_tipM->GetPotentialTip(record, true, v));
    };
    StepGrid(cursor);
    ++rows;
  }
  // StepGrid has already ended a full last line; only a partly filled one needs NewLine, so no
  // empty line is added.
  if (rows % kSheetColumns != 0) NewLine(cursor);
}
