// The person's action panel: its frame, the header with the sheet buttons,
// the job row and the queue.
#include "ui/panels/UIPaction.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionM.h"
#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "business/JobM.h"
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/MyCam.h"
#include "scene/TextureM.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIQual.h"
#include "ui/panels/UIRelations.h"
#include "ui/tips/TipM.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace paction_frame {

// Every row height here is in unscaled units below the root (negative is downwards); CreateLayout
// multiplies each by UIScale() when it places the row layouts.
constexpr float kHeaderY = -24.375f;
// The frame reaches this far above the root, so the header's buttons (0.7 of
// a 64-unit back) stand clear of its top line.
constexpr float kFrameRaise = 12.0f;
// The frame is wider than its picture by this much, so the rows' first and
// last icons stand clear of its side lines.
constexpr float kFrameWidening = 28.0f;
// The job row; the measurement bars share this height, one cell to the right.
constexpr float kJobY = -73.125f;
// The item transfer tab stands between the job row and the items, above the
// first item: the items and every row under them sit lower by its room.
constexpr float kTransferTabRoom = 24.0f;
// With the tab's room added, the items row sits at -189.75, the queue at -254.75, health at
// -319.75 and the needs at -384.75 units.
constexpr float kItemY = -165.75f - kTransferTabRoom;
constexpr float kActionY = -230.75f - kTransferTabRoom;
constexpr float kHealthY = -295.75f - kTransferTabRoom;
constexpr float kNeedsY = -360.75f - kTransferTabRoom;
// Where the first sheet button starts in the header row, before scaling; AdvanceLayoutCursor moves
// the cursor on after each button.
constexpr float kSheetButtonsX = 243.75f;
constexpr float kNameUnits = 240.0f;  // the name and age end before the sheet buttons
constexpr float kSheetButtonScale = 0.7f;
// The distance from the travel button to the job icon, truncated to whole pixels after scaling.
constexpr float kTravelStep = 195.0f;
// The travel badge sits at (16, -16) from its button's centre, and a queued action's badge at (16,
// 16); both are drawn at half size.
constexpr float kBadgeOffset = 16.0f;
constexpr float kBadgeScale = 0.5f;
// The backdrop's normalized centre rectangle. The backdrop is resized again in this constructor,
// in HoldSheetButtonsInFrame and in SizeBackdropForNeeds.
const engine::Rect kBackCentre(0.8f, 0.8f, 0.1f, 0.1f);
const engine::Color4F kTimerPlateColour(0.97f, 0.94f, 0.87f, 0.85f);  // the panel's paper, a little see-through
constexpr float kTimerLift = 2.0f;   // the time's base line over the icon's bottom edge (icon units)
constexpr float kTimerScale = 0.8f;
// These keys are compared with VGOCommon::m_movementType and with Person::GetMovementCostType() in
// GetTravelTip.
const char* const kRoad = "costRoad";
const char* const kRail = "costRail";
const char* const kWalk = "costWalk";

// Cycles road, rail, walk, then road again. Any other value, including an empty one, goes to road.
std::string NextTravelMode(const std::string& mode) {
  if (mode == kRoad) return kRail;
  if (mode == kRail) return kWalk;
  return kRoad;
}

}  // namespace paction_frame

// ---- Frame ----

void UIPaction::CreateLayout() {
  // The base layout runs first, and m_root is checked after it, so nothing below is built without
  // a root.
  UIParent::CreateLayout();
  // Its shortcut row hangs under its backdrop, which it sizes to the needs itself.
  SetFrameFitted(false);
  if (!m_root) return;
  // A window without a size would put the panel at (0.125·0, 0.98·0). Such a window gets its
  // centre instead, which is the origin when both sides are zero.
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const bool sized = window.width > 0.0f && window.height > 0.0f;
  // For example, 1920×1080 puts the root at (240, 1058.4), near the top left corner.
  m_root->setPosition(sized ? engine::Vec2(window.width * 0.125f, window.height * 0.98f)
                            : engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  // The backdrop is anchored at its top centre, so it hangs down from the root and its later
  // height changes grow it downwards only.
  engine::Node* back = CreateBackground("UIBackPaction", m_root, engine::Vec2(0.5f, 1.0f));
  if (back) {
    AddDragListeners(back);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(back)) sprite->setCenterRectNormalized(paction_frame::kBackCentre);
    // m_backSize keeps the picture's size plus the widening. SizeBackdropForNeeds and
    // HoldSheetButtonsInFrame both start from it, never from the current size, so repeated calls
    // do not accumulate.
    m_backSize = back->getContentSize();
    m_backSize.width += paction_frame::kFrameWidening;
    back->setContentSize(m_backSize);
    // A positive y lifts the frame above the root, scaled like everything else.
    back->setPositionY(paction_frame::kFrameRaise * UIScale());
  }
  m_halfWidth = kHalfWidthCells;
  const float s = UIScale();
  // Every row starts at the same left edge: -2.9 × 65 = -188.5 units, times the scale.
  const float x0 = -m_halfWidth * kCell * s;
  m_headerLayout = AddRowLayout(engine::Vec2(x0, paction_frame::kHeaderY * s));
  m_jobLayout = AddRowLayout(engine::Vec2(x0, paction_frame::kJobY * s));
  // The measurement bars start one cell right of the job layout's origin, on the job row's height,
  // overlapping that row.
  m_measureLayout = AddRowLayout(engine::Vec2(kCell * s + x0, paction_frame::kJobY * s));
  m_itemLayout = AddRowLayout(engine::Vec2(x0, paction_frame::kItemY * s));
  m_actionLayout = AddRowLayout(engine::Vec2(x0, paction_frame::kActionY * s));
  m_healthLayout = AddRowLayout(engine::Vec2(x0, paction_frame::kHealthY * s));
  m_needsLayout = AddRowLayout(engine::Vec2(x0, paction_frame::kNeedsY * s));
  // The shortcut row is left at the origin here; SizeBackdropForNeeds moves it under the backdrop
  // once the backdrop's final height is known.
  m_shortcutLayout = AddRowLayout(engine::Vec2());
}

// Worked: (-73.125 - (-189.75)) / 2 = 58.3125 unscaled units above the items row.
float UIPaction::TransferTabY() {
  // Halfway between the job row and the items, whose buttons are one cell high.
  return (paction_frame::kJobY - paction_frame::kItemY) / 2.0f;
}

// Needs m_root to exist; CreateLayout returns before any call when it does not. The layouts stay
// for the panel's life; ClearPaction empties them but never removes them.
engine::ui::Layout* UIPaction::AddRowLayout(const engine::Vec2& position) {
  engine::ui::Layout* layout = engine::ui::Layout::create();
  layout->setPosition(position);
  m_root->addChild(layout);
  return layout;
}

// The base update runs first. A pending refresh stores the need values and redraws the point
// labels only once, however many requests were made, and the counter is then reset. The easing
// steps run on every call.
void UIPaction::Update() {
  UIParent::Update();
  if (m_needsRefreshPending != 0) {
    StoreNeedValues();
    UpdatePointLabels();
    m_needsRefreshPending = 0;
  }
  AnimateNeedValues();
  UpdateWagesLabel();
}

// Every cached node pointer and button is dropped before the base deletes the nodes, so none of
// them can point at a deleted node afterwards.
void UIPaction::DeleteUIParent() {
  DebugLog("UIPaction DeleteUIParent");
  m_headerLayout = m_jobLayout = m_measureLayout = m_itemLayout = nullptr;
  m_actionLayout = m_healthLayout = m_needsLayout = m_shortcutLayout = nullptr;
  m_nameLabel = m_wagesLabel = m_workHoursLabel = m_healthLabel = m_happinessLabel = nullptr;
  m_travelIcon = nullptr;
  m_travelButton.reset();
  m_actionButtons.clear();
  m_needBars.clear();
  m_needGlows.clear();
  m_needLabels.clear();
  m_statusIcons.clear();
  m_quickSiteButtons.clear();
  m_quickBuyButtons.clear();
  m_passionButtons.clear();
  m_itemButtons.clear();
  UIParent::DeleteUIParent();
}

// The person must exist before anything is cleared. With an unknown id, the panel keeps whatever
// it showed.
void UIPaction::OpenPaction(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person) {
    DebugLogInt("WARNING: No person found, not creating uipaction", personID);
    return;
  }
  // ClearPaction hides the panel and Open shows it again. m_person must be set before the builders
  // run, because each of them returns early unless IsShown() sees both the visibility and a
  // person.
  ClearPaction();
  Open();
  m_person = person;
  m_personID = personID;
  // CreateSheetButtons also builds the job row and sets m_headerGrowth. SizeBackdropForNeeds
  // therefore has to come last, since it reads that growth.
  CreateSheetButtons();
  CreateItemRow();
  CreateNeedBars();
  CreateHealthHappiness();
  CreateQuickSites();
  CreateActionList();
  SizeBackdropForNeeds();
}

// Needs beyond three take one more backdrop row per two: 3 or 4 needs add none, 5 or 6 add one, 7
// adds two. Fewer than 3 give a negative quotient (for 0 needs, -3/2 = -1), which is clamped to 0.
void UIPaction::SizeBackdropForNeeds() {
  if (!m_background || !m_person) return;
  const int needs = static_cast<int>(m_person->m_needs.GetNeedValues().size());
  const int extraRows = std::max(0, (needs - 3) / 2);
  // Worked: a 400-high picture with 5 needs gives 400 + 24 + 12 + 32.5 = 468.5.
  const float height = m_backSize.height + paction_frame::kTransferTabRoom + paction_frame::kFrameRaise +
                       static_cast<float>(extraRows) * kNeedRowHeight;
  m_background->setContentSize(engine::Size(m_backSize.width + m_headerGrowth, height));
  const float s = UIScale();
  if (m_shortcutLayout) {
    // The shortcut row's x is 16.25 - 2.8 × 65 = -165.75 units. Its y lies 32.5 units under the
    // scaled backdrop's bottom.
    m_shortcutLayout->setPosition(engine::Vec2(16.25f * s - (m_halfWidth - 0.1f) * kCell * s,
                                               -(s * m_background->getContentSize().height) - 32.5f * s));
  }
}

void UIPaction::ClearPaction() {
  // Hidden first, so IsShown() is false and every hook and timer update ignores the half-emptied
  // panel.
  SetVisible(false);
  const auto empty = [](engine::Node* layout) {
    // Only the children go; the row layouts and their positions from CreateLayout stay for the
    // next OpenPaction.
    if (layout) layout->removeAllChildren();
  };
  empty(m_headerLayout);
  empty(m_jobLayout);
  empty(m_measureLayout);
  // These labels and the badge were children of the emptied layouts, so their pointers are nulled
  // at once to avoid keeping dangling pointers.
  m_travelIcon = nullptr;
  m_wagesLabel = nullptr;
  m_workHoursLabel = nullptr;
  m_nameLabel = nullptr;
  empty(m_needsLayout);
  empty(m_healthLayout);
  m_statusIcons.clear();
  m_travelButton.reset();
  empty(m_actionLayout);
  m_actionButtons.clear();
  m_manyActionsButton.reset();
  m_autoActionsButton.reset();
  empty(m_itemLayout);
  m_itemButtons.clear();
  empty(m_shortcutLayout);
  m_quickSiteButtons.clear();
  m_passionButtons.clear();
  m_sheetButtons.clear();
  // The bars and point labels went with their layouts; their builders refill the maps.
  m_needBars.clear();
  m_needGlows.clear();
  m_needLabels.clear();
  m_healthLabel = nullptr;
  m_happinessLabel = nullptr;
  m_quickBuyButtons.clear();
}

// Without the sheets every text is empty. The optional placeholder and value pair fills one token
// of the translation.
std::string UIPaction::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : "";
}

// Nothing is shown when the UI or its tooltip is missing.
void UIPaction::ShowTip(const std::string& text) const {
  UI* ui = m_infoGen.a_ui;
  if (ui && ui->m_tooltip) ui->m_tooltip->AttachTooltip(text, 0.0f, -0.0f, -1, UIFactory::kTooltipWrap);
}

// The badge becomes a child of the button's back, so it moves, hides and goes with the button.
void UIPaction::AddBadge(const std::shared_ptr<UIButton>& button, const std::string& image,
                         const engine::Vec2& offset) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !button || !button->a_back) return;
  engine::Sprite* badge = factory->CreateCentredSprite(button->a_back, false, 0, image, offset);
  badge->setScale(paction_frame::kBadgeScale);
}

// ---- Header and sheet buttons ----

void UIPaction::CreateSheetButtons() {
  // Rebuilds the header from scratch, so calling it again does not double the buttons.
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!IsShown() || !factory || !m_headerLayout) return;
  m_headerLayout->removeAllChildren();
  m_sheetButtons.clear();
  const float s = UIScale();
  // The cursor is passed by reference and each AddSheetButton advances it, so the call order
  // (social, status, time, experience) is the order left to right.
  engine::Vec2 cursor(paction_frame::kSheetButtonsX * s, 0.0f);
  AddSheetButton(cursor, "UIIconNetwork", "openSheetSocial", "keyOpenSheetSocial", &UIPaction::ToggleRelations);
  m_statusSheetButton = AddSheetButton(cursor, "UIIconCharacter", "openSheetStatus", "keyOpenSheetStatus",
                                       &UIPaction::ToggleCharacterSheet);
  AddSheetButton(cursor, "UIIconTimeSheet", "openSheetTime", "keyOpenSheetTime", &UIPaction::ToggleHoursStatement);
  AddSheetButton(cursor, "UIIconExperience", "openSheetXP", "keyOpenSheetXP", &UIPaction::ToggleExperience);
  // Runs after the last button exists, because it measures that button's box.
  HoldSheetButtonsInFrame();

  // m_person is non-null here, since IsShown() checked it.
  const CharStack& character = m_person->m_charStack;
  // The age is in whole years, truncated: 455 months shows as 37.
  const std::string name = character.GetFullName() + ", " + IntToString(character.a_ageMonths / 12);
  m_nameLabel = factory->CreateLabel(m_headerLayout, false, 0, name, engine::Vec2());
  // For example, a label 600 units wide has a half of 300 > 240, so the fit is 0.8 and the scale
  // becomes 0.4·s.
  m_nameLabel->setScale(s * 0.5f * NameFit(m_nameLabel->getContentSize().width));
  // A long name shrunk past reading is held readable and cut short by the engine.
  m_nameLabel->setUnshrunkScale(s * 0.5f);
  // Anchored at its left middle, the name grows rightwards from the header's origin towards the
  // buttons.
  m_nameLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // The job row is built from here, so OpenPaction gets it without calling it itself.
  CreateJobRow();
}

// A label up to 480 units wide keeps a fit of 1.
float UIPaction::NameFit(float labelWidth) {
  const float halfWidth = labelWidth * 0.5f;
  return halfWidth > paction_frame::kNameUnits ? paction_frame::kNameUnits / halfWidth : 1.0f;
}

void UIPaction::HoldSheetButtonsInFrame() {
  if (!m_background || !m_headerLayout || m_sheetButtons.empty() || !m_sheetButtons.back()->a_back) return;
  // A zero or negative scale returns early, because the growth is divided by it below.
  const float scale = m_background->getScaleX();
  if (scale <= 0.0f) return;
  // The frame's picture is narrower than the header's row: the frame widens to
  // the right, its left edge kept, until the last button stands as far inside
  // its right edge as the name stands inside its left one.
  const float pictureHalf = m_backSize.width * scale * 0.5f;
  // The header row's x is negative (-188.5·s), so this inset is how far the name stands inside the
  // picture's left edge.
  const float inset = m_headerLayout->getPositionX() + pictureHalf;
  // The last button's box is measured in m_root's coordinates, the same space as the header
  // position and the picture half.
  const engine::Rect last = framefit::BoxIn(m_sheetButtons.back()->a_back, m_root);
  // Worked: pictureHalf 200 and header x -188.5 give an inset of 11.5. A last button ending at 230
  // then needs 230 + 11.5 - 200 = 41.5. A row that fits gives 0, so the frame never shrinks below
  // its picture.
  const float growth = std::max(0.0f, last.getMaxX() + inset - pictureHalf);
  // Stored in the frame's own units so that SizeBackdropForNeeds can add it to m_backSize.width.
  m_headerGrowth = growth / scale;
  m_background->setContentSize(engine::Size(m_backSize.width + m_headerGrowth, m_background->getContentSize().height));
  // The backdrop is anchored at its horizontal centre, so half the growth to the right keeps its
  // left edge where it was.
  m_background->setPositionX(growth * 0.5f);
}

// The factory is used without a check; the only caller has already returned when it is null. The
// toggle is a member pointer and runs on a left click.
std::shared_ptr<UIButton> UIPaction::AddSheetButton(engine::Vec2& cursor, const std::string& icon,
                                                    const std::string& tipKey, const std::string& keyBinding,
                                                    void (UIPaction::*toggle)()) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  std::shared_ptr<UIButton> button = factory->CreateListItem(m_headerLayout, 0, false, "UIItemActivate", icon, "", cursor);
  // The stored a_scale and the applied scale are both set to 0.7.
  button->a_scale = paction_frame::kSheetButtonScale;
  button->SetScale(paction_frame::kSheetButtonScale, s);
  factory->AdvanceLayoutCursor(cursor, button, true, true);
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  listener->onMouseUp = [this, factory, back, toggle](engine::EventMouse* event) {
    // The hooks check IsShown() themselves, so clicks on a hidden or cleared panel do nothing.
    if (IsShown() && factory->IsLeftClick(event, back, true)) (this->*toggle)();
  };
  listener->onMouseMove = [this, factory, back, tipKey, keyBinding](engine::EventMouse* event) {
    if (!IsShown() || !factory->HitTest(back, true, event->getLocationInView())) return;
    const TipM* tips = m_infoGen.a_tipM;
    // The tip key's text sits over the key binding's line, which is empty without a TipM.
    ShowTip(Text(tipKey) + "\n" + (tips ? tips->GetShortcutTip(keyBinding) : ""));
  };
  m_sheetButtons.push_back(button);
  return button;
}

void UIPaction::ToggleRelations() {
  UIRelations* relations = m_infoGen.a_ui ? m_infoGen.a_ui->m_relations : nullptr;
  if (!relations || !m_person) return;
  // The sheet closes whenever it is visible, whoever it shows; otherwise it opens for this person.
  if (relations->IsUIParentVisible()) {
    relations->CloseRelations();
  } else {
    relations->OpenRelations(m_person->m_objectID);
  }
}

void UIPaction::ToggleCharacterSheet() {
  UICharacter* sheet = m_infoGen.a_ui ? m_infoGen.a_ui->m_character : nullptr;
  if (!sheet || !m_person) return;
  if (sheet->IsUIParentVisible()) {
    sheet->CloseCharacter();
  } else {
    sheet->OpenCharacter(m_person->m_objectID);
  }
  // The quest event fires on every click, whether the sheet opened or closed.
  if (m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent("QUESTCLICKCHARSHEETBUTTON");
}

void UIPaction::ToggleHoursStatement() {
  UI* ui = m_infoGen.a_ui;
  if (!ui || !m_person) return;
  const int personID = m_person->m_objectID;
  // The statement is looked up by person id, so another person's open statement is left alone.
  if (ui->GetHoursStatement(personID)) {
    ui->DeleteHoursStatement(personID);
  } else {
    ui->OpenTimeChart(personID);
  }
}

void UIPaction::ToggleExperience() {
  UIQual* qual = m_infoGen.a_ui ? m_infoGen.a_ui->m_qual : nullptr;
  if (!qual || !m_person) return;
  if (qual->IsUIParentVisible()) {
    // A visible sheet is only hidden and cleared; no quest is created.
    qual->SetVisible(false);
    qual->ClearContent();
    return;
  }
  // It is reset before opening, so nothing of an earlier person remains. The qualifications quest
  // is requested on every open.
  qual->SetVisible(false);
  qual->ClearContent();
  qual->Open();
  qual->RefreshQual(m_person->m_objectID, "");
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestQualifications, 0);
}

// ---- Job row ----

void UIPaction::CreateJobRow() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!IsShown() || !factory || !sheets || !m_jobLayout) return;
  m_jobLayout->removeAllChildren();
  const float s = UIScale();
  engine::Vec2 cursor;
  // The empty key gives the chosen travel mode (GetTravelTip treats it as the person's own), so
  // the button shows the chosen mode's icon.
  const XMLInfo travel = sheets->GetActionInfo(false, m_person->m_common.GetMovementObjInfo(""));
  m_travelButton =
      factory->CreateListItem(m_jobLayout, 0, false, "UIItemActivate", travel.GetImage("icon"), "", cursor);
  // The badge is created without an image. UpdateTravelIcon gives it one, and shows it only when
  // the usable mode differs.
  m_travelIcon = factory->CreateCentredSprite(m_travelButton->a_back, false, 0, "",
                                              engine::Vec2(paction_frame::kBadgeOffset, -paction_frame::kBadgeOffset));
  m_travelIcon->setScale(paction_frame::kBadgeScale);
  UpdateTravelIcon();
  engine::Sprite* back = m_travelButton->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_travelButton);
  listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
    if (IsShown() && factory->IsLeftClick(event, back, true)) CycleTravelMode();
  };
  listener->onMouseMove = [this, factory, back](engine::EventMouse* event) {
    if (IsShown() && factory->HitTest(back, true, event->getLocationInView())) ShowTip(GetTravelTip());
  };
  // Worked: at a scale of 1.5, 292.5 is truncated to 292.
  cursor.x += std::trunc(paction_frame::kTravelStep * s);

  // The wages label starts at its target, so a rebuilt row shows the last wages read without
  // replaying the easing.
  m_wagesShown = m_wagesTarget;
  engine::Sprite* jobIcon = factory->CreateSprite(m_jobLayout, false, 0, "UIIconJob", cursor);
  jobIcon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  factory->CreateMouseListener(jobIcon, 0, 0, "")->onMouseMove = [this, factory, jobIcon](engine::EventMouse* event) {
    if (IsShown() && factory->HitTest(jobIcon, true, event->getLocationInView())) ShowTip(GetJobTip());
  };
  const engine::Vec2 labelAt = cursor + engine::Vec2(jobIcon->getContentSize().width * s, 0.0f);
  const std::string wages = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(m_wagesTarget, true, false) : "";
  m_wagesLabel = factory->CreateLabel(m_jobLayout, false, 0, wages, labelAt);
  // Both labels sit at labelAt: the wages hang just above that point (anchor 0.05) and the work
  // hours just below it (0.95), stacked beside the job icon.
  m_wagesLabel->setAnchorPoint(engine::Vec2(0.0f, 0.05f));
  factory->CreateTooltipListener(m_wagesLabel, m_infoGen.a_ui, Text("accumulatedWagesTitle"));
  RefreshMeasureBars();
  m_workHoursLabel = factory->CreateLabel(m_jobLayout, false, 0, "", labelAt);
  m_workHoursLabel->setAnchorPoint(engine::Vec2(0.0f, 0.95f));
  factory->CreateTooltipListener(m_workHoursLabel, m_infoGen.a_ui, Text("workHoursRemaining"));
  UpdateWorkHoursLabel();
}

void UIPaction::UpdateTravelIcon() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!IsShown() || !m_travelButton || !m_travelIcon || !sheets || !factory) return;
  const std::string usable = m_person->GetMovementCostType();
  const ObjInfo usableMode = m_person->m_common.GetMovementObjInfo(usable);
  // The two mode records are compared by id; when they are equal, the mode in use is the chosen
  // one.
  const bool same = usableMode.a_objInfoID == m_person->m_common.GetMovementObjInfo("").a_objInfoID;
  // The badge names the mode used instead of the chosen one; with none to name it is not drawn.
  m_travelIcon->setVisible(!same);
  TextureM* textures = m_infoGen.a_textureM;
  if (!same && textures) {
    textures->SetSpriteTexture(m_travelIcon, true, sheets->GetActionInfo(false, usableMode).GetImage("icon"));
  }
  // The main icon is enabled only while the chosen mode is the one in use, so a substituted mode
  // shows a disabled icon with the used mode's badge.
  if (m_travelButton->a_icon) factory->SetNodeEnabled(m_travelButton->a_icon, same);
}

void UIPaction::UpdateWagesLabel() {
  if (!IsShown() || !m_wagesLabel) return;
  // The target is read from the person on every call, so wages that keep accruing keep the easing
  // going.
  m_wagesTarget = m_person->m_accruedWages;
  // Equal values return before setString, so a settled label is not rewritten.
  if (m_wagesShown == m_wagesTarget) return;
  m_wagesShown = EaseStep(m_wagesShown, m_wagesTarget);
  if (m_infoGen.a_gameData) m_wagesLabel->setString(m_infoGen.a_gameData->FormatMoney(m_wagesShown, true, false));
}

// Worked from 0 towards 1000: 400, then 640 (gap 600, step 240), 784, and so on. Once |0.4·gap| ≤
// 1, meaning a gap of at most 2, the target is returned. Negative gaps ease down the same way,
// truncated towards zero.
long long UIPaction::EaseStep(long long shown, long long target) {
  const long long gap = target - shown;
  const double step = 0.4 * static_cast<double>(gap);
  if (std::fabs(step) <= 1.0) return target;
  return shown + static_cast<long long>(step);
}

void UIPaction::UpdateWorkHoursLabel() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!IsShown() || !m_workHoursLabel || !sheets) return;
  // Shows a duration of 0 when there is no JobM.
  const int hours = m_infoGen.a_jobM ? m_infoGen.a_jobM->GetPersonRemainingHours(m_person->m_objectID) : 0;
  m_workHoursLabel->setString(sheets->FormatDuration(hours, false));
}

void UIPaction::RefreshMeasureBars() {
  const UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!IsShown() || !m_measureLayout || !builder) return;
  // The bars are rebuilt from scratch from the stockpile's usage on each call.
  m_measureLayout->removeAllChildren();
  builder->CreateMeasurementRow(m_measureLayout, engine::Vec2(), m_person->m_objectID, 0,
                                m_person->m_stockpile.m_usage);
}

void UIPaction::CycleTravelMode() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Unlike the builders, this does not check IsShown(); it needs only a person.
  if (!m_person) return;
  VGOCommon& common = m_person->m_common;
  common.m_movementType = paction_frame::NextTravelMode(common.m_movementType);
  // Called after the mode changes, so the speed follows the new mode.
  common.UpdateVehicleSpeed();
  if (sheets && m_travelButton && m_travelButton->a_icon && m_infoGen.a_textureM) {
    const std::string icon = sheets->GetActionInfo(false, common.GetMovementObjInfo("")).GetImage("icon");
    m_infoGen.a_textureM->SetSpriteTexture(m_travelButton->a_icon, true, icon);
  }
  UpdateTravelIcon();
  m_person->m_actionM.PopFrontAction(kActionMove);
}

std::string UIPaction::GetTravelTip() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!m_person || !sheets) return "";
  const std::string usable = m_person->GetMovementCostType();
  const XMLInfo used = sheets->GetActionInfo(false, m_person->m_common.GetMovementObjInfo(usable));
  std::string text;
  // The usable cost key and the chosen mode key are compared as strings. A mismatch puts the red
  // "missing travel mode" warning, naming both modes, first.
  if (usable != m_person->m_common.m_movementType) {
    const XMLInfo own = sheets->GetActionInfo(false, m_person->m_common.GetMovementObjInfo(""));
    text += "@RED@" + sheets->Translate("missingTravelMode", "MOVEMENTPRIMARY", own.GetName(), "MOVEMENTSECONDARY",
                                        used.GetName()) + "@@\n\n";
  }
  text += "@BLUE@" + Text("changeTravelMode") + "@@\n\n";
  text += NameTag(Text("activityTitle")) + used.GetName() + "\n";
  // The record's hours value is a float, truncated to whole hours before it is formatted.
  const int hours = static_cast<int>(used.GetFloat("action", "hours"));
  text += PadTextToWidth(" " + Text("hoursTitle"), sheets->FormatDuration(hours, false)) + "\n";
  if (m_infoGen.a_tipM) text += m_infoGen.a_tipM->GetActionDetailsTip(0, used, 1.0f, {}) + "\n\n";
  const std::string tip = used.GetText("stats", "tip");
  if (!tip.empty()) text += tip + "\n\n";
  // Each part ends in blank lines; trimming keeps the tip from ending in them.
  return TrimTrailingChar(text, "\n");
}

std::string UIPaction::GetJobTip() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const JobM* jobs = m_infoGen.a_jobM;
  if (!m_person || !sheets) return "";
  std::string text;
  // Without a JobM a default iterator stands here. It is never compared, because the test below
  // checks jobs first.
  const auto held = jobs ? jobs->m_personJobs.find(m_person->m_objectID) : std::map<int, std::vector<JobStack>>::const_iterator{};
  if (jobs && held != jobs->m_personJobs.end()) {
    for (const JobStack& job : held->second) {
      const int total = job.a_jobHoursAllowed + job.a_jobHoursOvertime;
      // Worked: 40 allowed plus 5 overtime is 45; with 47 worked, the time left clamps to 0 and
      // shows as "0/45".
      const int left = std::max(0, total - job.a_jobHoursWorked);
      text += "[" + sheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID)).GetName() + "]\n";
      text += PadTextToWidth(" " + Text("workHoursTitle"), IntToString(left) + "/" + IntToString(total)) + "\n";
      const std::string pay = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(job.a_jobAgreedPayCents, true, false) : "";
      text += PadTextToWidth(" " + Text("agreedWage"), pay) + "\n";
    }
  }
  // No JobM, no entry or an empty job list all give the "no normal jobs" text with the person's
  // name.
  if (text.empty()) return Text("jobNoNormalJobs", "PERSONNAME", m_person->m_charStack.GetFullName());
  return text;
}

// ---- Queue ----

void UIPaction::CreateActionList() {
  // Rebuilt from scratch. The auto-actions button takes the row's origin, the queued actions
  // follow, and the "many" marker comes last.
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!IsShown() || !factory || !m_actionLayout) return;
  m_actionLayout->removeAllChildren();
  m_actionButtons.clear();
  const float s = UIScale();
  m_autoActionsButton = factory->CreateListItem(m_actionLayout, 0, false, "UIItemTitle", "UIIconDesire", "", engine::Vec2());
  engine::Sprite* autoBack = m_autoActionsButton->a_back;
  engine::EventListenerMouse* autoListener = factory->CreateButtonListener(0, m_autoActionsButton);
  autoListener->onMouseUp = [this, factory, autoBack](engine::EventMouse* event) {
    if (IsShown() && factory->IsLeftClick(event, autoBack, true)) ToggleAutoActions();
  };
  autoListener->onMouseMove = [this, factory, autoBack](engine::EventMouse* event) {
    if (IsShown() && factory->HitTest(autoBack, true, event->getLocationInView())) ShowTip(Text("openAutoActions"));
  };
  // The queue is copied, and AddActionButton copies the ids its handlers need, so no handler
  // refers to this list after it ends.
  const std::list<PlayerAction> queue = m_person->m_actionM.m_actions;
  for (const PlayerAction& action : queue) AddActionButton(action);
  m_manyActionsButton = factory->CreateListItem(m_actionLayout, 0, false, "UIIconPlus", "", "",
                                                engine::Vec2(kCell * kShownActions * s + kCell * s, 0.0f));
  engine::Sprite* manyBack = m_manyActionsButton->a_back;
  factory->CreateButtonListener(0, m_manyActionsButton)->onMouseMove = [this, factory,
                                                                         manyBack](engine::EventMouse* event) {
    if (IsShown() && factory->HitTest(manyBack, true, event->getLocationInView())) ShowTip(Text("manyActions"));
  };
  // The timers fit each plate to its label before the buttons are moved into their slots.
  UpdateActionTimers();
  PositionActionButtons();
}

void UIPaction::AddActionButton(const PlayerAction& action) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The action's record forbids cancelling when its "noCancel" field is non-zero. Without the
  // sheets, cancelling is allowed.
  const bool noCancel = sheets && sheets->GetAvailableData(ObjInfo(action.a_actionObjInfoID)).GetFloat("action", "noCancel") != 0.0f;
  std::shared_ptr<UIButton> button =
      factory->CreateLeftButton(m_actionLayout, 0, false, action.a_secondImage, "", "", engine::Vec2());
  // Buttons are keyed by action id; a repeated id replaces the earlier button in the map.
  m_actionButtons[action.a_actionID] = button;
  AddTimerPlate(*button);
  // The record's first image is a half-size badge at the upper right of the centre, greyed when
  // the action cannot be cancelled.
  engine::Sprite* badge = factory->CreateCentredSprite(
      button->a_back, false, 0, action.a_firstImage, engine::Vec2(paction_frame::kBadgeOffset, paction_frame::kBadgeOffset));
  badge->setScale(paction_frame::kBadgeScale);
  if (noCancel) factory->GreyOutNode(badge);
  engine::Sprite* back = button->a_back;
  // Copied by value, because the action belongs to a list copied in CreateActionList that is gone
  // before any click.
  const int actionID = action.a_actionID;
  const int siteID = action.a_actionSiteID;
  const int recordID = action.a_actionObjInfoID;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  listener->onMouseUp = [this, factory, back, actionID, siteID, noCancel](engine::EventMouse* event) {
    if (!IsShown()) return;
    if (factory->IsLeftClick(event, back, true)) {
      FocusAction(siteID);
    } else if (factory->IsRightClick(event, back)) {
      CancelAction(actionID, noCancel);
    }
  };
  listener->onMouseMove = [this, factory, back, siteID, recordID, noCancel](engine::EventMouse* event) {
    if (IsShown() && factory->HitTest(back, true, event->getLocationInView())) {
      ShowTip(GetActionTip(siteID, recordID, noCancel));
    }
  };
}

void UIPaction::UpdateActionTimers() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!IsShown() || !sheets) return;
  for (const PlayerAction& action : m_person->m_actionM.m_actions) {
    const auto found = m_actionButtons.find(action.a_actionID);
    if (found == m_actionButtons.end() || !found->second->a_label) continue;
    // Time left is clamped to 0 for an action already past its ticks. Travel actions get a leading
    // "~".
    const int remaining = std::max(0, action.a_actionTicks - action.a_actionPassTicks);
    std::string text = sheets->FormatDuration(remaining, false);
    if (action.a_actionType == kActionMove) text = "~" + text;
    found->second->a_label->setString(text);
    // The plate is refitted after every text change, because its size comes from the label's.
    FitTimerPlate(*found->second);
  }
}

// The time left is read off a pale plate: the action icons are dark and
// busy, and dark text straight on them cannot be read.
void UIPaction::AddTimerPlate(UIButton& button) {
  // Does nothing without both a back and a label. The plate stays empty until FitTimerPlate draws
  // it.
  if (!button.a_back || !button.a_label) return;
  engine::DrawNode* plate = engine::DrawNode::create();
  plate->setName(kTimerPlateName);
  // The plate is at z 1 and the label at z 2 on the same back, so the text is drawn over the
  // plate.
  button.a_back->addChild(plate, 1);
  // The time sits low on the icon and a little smaller, so the icon still shows above it.
  engine::Label* label = button.a_label;
  label->setLocalZOrder(2);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  label->setPositionY(paction_frame::kTimerLift);
  label->setScale(label->getScale() * paction_frame::kTimerScale);
}

void UIPaction::FitTimerPlate(UIButton& button) {
  if (!button.a_back || !button.a_label) return;
  auto* plate = dynamic_cast<engine::DrawNode*>(button.a_back->getChildByName(kTimerPlateName));
  if (!plate) return;
  // Cleared first so an old rectangle never stays; an empty time leaves no plate at all.
  plate->clear();
  const engine::Label* label = button.a_label;
  if (label->getString().empty()) return;
  const engine::Size size(label->getContentSize().width * label->getScaleX(),
                          label->getContentSize().height * label->getScaleY());
  // The label's bottom left corner, from its position and anchor.
  const engine::Vec2 origin = label->getPosition() - engine::Vec2(size.width * label->getAnchorPoint().x,
                                                                   size.height * label->getAnchorPoint().y);
  // Worked: a scaled label 40×20 anchored at (0.5, 0) at (x, 2) has its origin at (x-20, 2). The
  // 4-unit side margin gives a plate from (x-24, 2) to (x+24, 22); there is no margin above or
  // below.
  const engine::Vec2 margin(size.height * 0.2f, 0.0f);
  plate->drawSolidRect(origin - margin, origin + engine::Vec2(size.width, size.height) + margin,
                       paction_frame::kTimerPlateColour);
}

// Shows the first four queued actions in queue order and hides the rest. A missing button is
// logged and takes no slot.
void UIPaction::PositionActionButtons() {
  if (!IsShown()) return;
  const float s = UIScale();
  // The step is truncated to whole pixels: a scale of 1.5 gives 97, not 97.5. The first slot, at
  // kCell·s, is not truncated.
  const float step = std::trunc(kCell * s);
  int shown = 0;
  bool hidden = false;
  for (const PlayerAction& action : m_person->m_actionM.m_actions) {
    const auto found = m_actionButtons.find(action.a_actionID);
    if (found == m_actionButtons.end()) {
      DebugLogText("WARNING: Action button doesn't exist, not repositioning", action.a_secondImage);
      continue;
    }
    UIButton& button = *found->second;
    if (shown < kShownActions) {
      button.SetVisible(true);
      if (button.a_back) button.a_back->setPosition(engine::Vec2(kCell * s + static_cast<float>(shown) * step, 0.0f));
      ++shown;
    } else {
      button.SetVisible(false);
      hidden = true;
    }
  }
  // The marker shows only while some action is hidden.
  if (m_manyActionsButton) m_manyActionsButton->SetVisible(hidden);
}

engine::Node* UIPaction::GetQueueNode() const { return m_actionLayout; }

engine::Vec2 UIPaction::GetNextActionSlotPos() const {
  // Zero actions without a person.
  const int queued = m_person ? static_cast<int>(m_person->m_actionM.m_actions.size()) : 0;
  // Falls back to the row layout's anchor when the marker or its back is missing, and returns the
  // origin when neither exists.
  engine::Node* base = m_manyActionsButton && m_manyActionsButton->a_back ? m_manyActionsButton->a_back
                                                                          : static_cast<engine::Node*>(m_actionLayout);
  if (!base) return engine::Vec2();
  const engine::Vec2 anchor = base->convertToWorldSpace(base->getAnchorPointInPoints());
  // More than five actions aim at the marker itself. Otherwise the target is offset by (queued -
  // 5) cells: 2 queued gives three cells left of the anchor, and 5 gives the anchor.
  if (queued > kShownActions + 1) return anchor;
  return anchor + engine::Vec2(static_cast<float>(queued - kShownActions - 1) * kCell * UIScale(), 0.0f);
}

void UIPaction::FocusAction(int siteID) {
  MyCam* camera = m_infoGen.a_myCam;
  if (!camera || !m_person) return;
  // A positive site id moves the camera to that site. Any other id goes to the person's tile.
  if (siteID > 0) {
    camera->MoveToSite(siteID);
    return;
  }
  const v2i tile = m_person->m_pos;
  // Odd rows are shifted half a tile to the right. Worked: tile (3, 5) gives (3·50 + 25, 5·39) =
  // (175, 195).
  const engine::Vec2 at(static_cast<float>(tile.x) * 50.0f + (tile.y % 2 != 0 ? 25.0f : 0.0f),
                        static_cast<float>(tile.y) * 39.0f);
  camera->m_targetPosition = at;
  if (m_infoGen.a_animM) m_infoGen.a_animM->ShowHighlightCircle(at);
}

bool UIPaction::CancelAction(int actionID, bool noCancel) {
  if (!m_person) return false;
  // A forbidden cancel is reported on the top bar and nothing is removed.
  if (noCancel) {
    UI* ui = m_infoGen.a_ui;
    if (ui && ui->m_topDash) ui->m_topDash->PushErrorNote(Text("cannotCancel"));
    return false;
  }
  std::list<PlayerAction>& queue = m_person->m_actionM.m_actions;
  // Only the first action with this id is removed.
  const auto found = std::find_if(queue.begin(), queue.end(),
                                  [actionID](const PlayerAction& action) { return action.a_actionID == actionID; });
  if (found == queue.end()) return false;
  // The action is copied before erase, which invalidates the iterator, so the UI can still be told
  // which action left.
  const PlayerAction removed = *found;
  queue.erase(found);
  if (m_infoGen.a_ui) m_infoGen.a_ui->FocusPersonAction(m_person->m_objectID, removed);
  return true;
}

std::string UIPaction::GetActionTip(int siteID, int actionRecordID, bool noCancel) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return "";
  std::string where = Text("anywhereTitle");
  // The location stays "anywhere" for a site id of 0 or less, or without a MapM.
  if (siteID > 0 && m_infoGen.a_mapM) {
    const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
    where = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)).GetName();
  }
  std::string text = PadTextToWidth(Text("locationTitle"), where) + "\n";
  // Record ids below 1 give no activity line.
  if (actionRecordID >= 1) {
    text += PadTextToWidth(Text("activityTitle"), sheets->GetAvailableData(ObjInfo(actionRecordID)).GetName()) + "\n";
  }
  return text + "\n@RED@" + Text(noCancel ? "cannotCancel" : "rightClickRemove") + "@@";
}

void UIPaction::ToggleAutoActions() {
  UIAutoPlay* panel = m_infoGen.a_ui ? m_infoGen.a_ui->m_autoPlay : nullptr;
  if (!panel || !m_person) return;
  // As with the sheets, it closes whenever visible and otherwise opens for this person.
  if (panel->IsUIParentVisible()) {
    panel->CloseAutoPlay();
  } else {
    panel->OpenAutoPlay(m_person->m_objectID);
  }
}
