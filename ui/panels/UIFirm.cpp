// The firm panel's frame: its layouts, the refresh queue and the timed
// updates, and the main page with the title, the premises and the open sign.
#include "ui/panels/UIFirm.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionFact.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "core/ActionProblemsText.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/popups/UIPopup.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIMoving.h"
#include "scene/AudioM.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/InputM.h"
#include "scene/TextureM.h"

namespace firmui_main {

// Left column origin; CreateLayout scales it into m_leftOrigin, and the section layouts are placed
// at offsets from it.
const engine::Vec2 kLeftOrigin(-536.25f, -35.75f);
// Right column origin, scaled into m_rightOrigin; it places the work column and the business
// backdrop.
const engine::Vec2 kRightOrigin(-16.25f, -19.5f);
const engine::Size kBackSize(1240.0f, 700.0f);
// Subtracted from the cursor's x for the title, location and fitout rows.
constexpr float kRowIndent = 32.5f;
constexpr float kHelpOffset = 349.5f;  // clear of the open sign
constexpr int kFirmHelpQuest = 98501;
// Width given to FitLabel for the firm's name.
constexpr int kTitleWidthUnits = 16;
const engine::Vec2 kOpenSignOffset(406.25f, 48.75f);
const engine::Vec2 kBusinessArtOffset(260.0f, -455.0f);
// GLubyte opacity of 12 out of 255, about 5%, so the business backdrop stays faint behind the
// page.
constexpr engine::GLubyte kBusinessArtOpacity = 12;
constexpr float kSignHover = 0.075f;
// Vertical step of one row, before scaling.
constexpr float kRowStep = 65.0f;
constexpr float kFloorspaceOffset = 130.0f;
// Fitout row raised 5 units above the cursor line.
constexpr float kFitoutLift = 5.0f;
// Interval shared by the refresh queue's timer and the hours labels' timer.
constexpr int kRefreshMs = 100;
// The closed sign shakes after 1 second, for 0.3 seconds, by 5 units.
constexpr float kShakeDelay = 1.0f;
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeDistance = 5.0f;

}  // namespace firmui_main


// ---- Services ----

std::shared_ptr<Person> UIFirm::SelectedPerson() const {
  // Null when there is no PeopleM.
  return m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
}

// Without a FirmM this returns a default FirmStack; ClickOpenSign treats a firm id of 0 as no
// firm.
FirmStack UIFirm::Firm(int firmID) const { return m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{}; }

XMLInfo UIFirm::Business(const FirmStack& firm) const {
  // A business id of 0 means no business type is chosen yet, which gives an empty record.
  if (!m_infoGen.a_xmlSheets || firm.a_businessObjInfoID == 0) return XMLInfo{};
  return m_infoGen.a_xmlSheets->GetBusinessInfo(true, ObjInfo(firm.a_businessObjInfoID));
}

std::string UIFirm::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  // Without sheets the key itself is shown.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : key;
}

std::string UIFirm::Money(long long cents) const {
  // Without game data the raw cents are printed, unformatted.
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : LongLongToString(cents);
}

std::string UIFirm::RecordImage(const XMLInfo& record, const std::string& key) const {
  const std::string name = ActionFact::RegistryImageName(record, key);
  // A plain name the art folders lack would draw nothing: the blank hexagon stands in.
  TextureM* textures = m_infoGen.a_textureM;
  // Only checked when a TextureM exists; without one the name is returned unchecked.
  if (textures && textures->GetTextureRect(name).width <= 0.0f) return "HexagonBlank";
  return name;
}

int UIFirm::MonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

void UIFirm::Tip(const std::string& text) const {
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_tooltip) {
    m_infoGen.a_ui->m_tooltip->AttachTooltip(text, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
  }
}

void UIFirm::Note(const std::string& text) const {
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->PushNote(2, text, "", "");
}

// All the problems go out in one call, in list order.
void UIFirm::ErrorNotes(const std::list<ActionProblem>& problems) const {
  if (!m_infoGen.a_ui || !m_infoGen.a_ui->m_topDash) return;
  std::vector<std::string> texts;
  for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
  m_infoGen.a_ui->m_topDash->PushErrorNotes(texts);
}

void UIFirm::Shake(engine::Node* node, float delay) const {
  if (node) node->runAction(CreateShakeAction(delay, firmui_main::kShakeSeconds, firmui_main::kShakeDistance));
}

// True only while the panel is visible, the id is 1 or more, it is the firm shown, and FirmM
// reports it as set up.
bool UIFirm::ShowsFirm(int firmID) const {
  return IsUIParentVisible() && firmID >= 1 && firmID == m_firmID && m_infoGen.a_firmM &&
         m_infoGen.a_firmM->IsFirmSetUp(firmID);
}

// ---- The frame ----

void UIFirm::CreateLayout() {
  UIParent::CreateLayout();
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return;
  const float s = UIScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Same placement rule as the other panels: 85% of the height with a known window size, else the
  // middle.
  if (window.width > 0.0f && window.height > 0.0f) {
    m_root->setPosition(window.width * 0.5f, window.height * 0.85f);
  } else {
    m_root->setPosition(window.width * 0.5f, window.height * 0.5f);
  }
  engine::Node* back = CreateBackground("UIBackFirm", m_root, engine::Vec2(0.5f, 1.0f));
  // Forced to a fixed, unscaled size after creation.
  back->setContentSize(firmui_main::kBackSize);
  AddDragListeners(back);
  // Each section gets its own layout at z-order 1, above the background, so it can be emptied and
  // rebuilt alone.
  const auto layout = [this](const engine::Vec2& position) {
    engine::ui::Layout* child = engine::ui::Layout::create();
    child->setPosition(position);
    m_root->addChild(child, 1);
    return child;
  };
  // The origins are stored already scaled, so the builders only add scaled offsets to them.
  m_leftOrigin = firmui_main::kLeftOrigin * s;
  m_rightOrigin = firmui_main::kRightOrigin * s;
  m_mainLayout = layout(engine::Vec2());
  // At scale 1 the assets layout sits at (-536.25, -344.5): the left origin plus 308.75 down.
  m_assetsLayout = layout(m_leftOrigin + engine::Vec2(0.0f, -308.75f * s));
  m_inventoryLayout = layout(m_leftOrigin + engine::Vec2(0.0f, -373.75f * s));
  // The stock counts and the staff hours hang under their items: each strip leaves them room.
  m_staffLayout = layout(m_leftOrigin + engine::Vec2(0.0f, -483.75f * s));
  m_activitiesLayout = layout(m_leftOrigin + engine::Vec2(0.0f, -560.0f * s));
  m_measureLayout = layout(m_leftOrigin + engine::Vec2(325.0f * s, -97.5f * s));
  m_brandLayout = layout(m_leftOrigin + engine::Vec2(0.0f, -178.75f * s));
  m_workLayout = layout(m_rightOrigin);
  // Runs before the rows' own listeners: a hovered job row sets the glow again after it.
  engine::EventListenerMouse* glow = factory->CreateFixedPriorityListener(-1, "UIFirm glow");
  // Every mouse move clears the glowing job. Update later turns the glow off unless a row's
  // listener set it again in the meantime.
  glow->onMouseMove = [this](engine::EventMouse*) { m_glowJobID = 0; };
  CreateCloseButton(true);
}

void UIFirm::Update() {
  UIParent::Update();
  TimerM* timers = m_infoGen.a_timerM;
  if (!timers) return;
  // The queue is moved out before the refreshes run, so a refresh that queues a firm adds it for
  // the next tick and does not change this loop.
  if (timers->IntervalPassed(firmui_main::kRefreshMs, "UIFirmUpdate")) {
    const std::vector<int> queued = std::move(m_refreshQueue);
    // A moved-from vector is only valid in an unspecified state, so it is cleared explicitly.
    m_refreshQueue.clear();
    for (int firmID : queued) RefreshFirm(firmID);
    // The glow is switched off once: m_glowShown stops later ticks from repeating the call.
    if (m_glowJobID == 0 && m_glowShown) {
      SetStaffGlow(m_firmID, 0);
      m_glowShown = false;
    }
  }
  // The hours labels advance on their own timer, and only while a set-up firm is shown.
  if (timers->IntervalPassed(firmui_main::kRefreshMs, "UIHoursLabelUpdate") && ShowsFirm(m_firmID)) StepHoursLabels();
}

void UIFirm::ClearContent() {
  SetVisible(false);
  // The work layout is not in this list; ClearWorkColumn below handles the work column.
  for (engine::ui::Layout* layout : {m_mainLayout, m_assetsLayout, m_inventoryLayout, m_staffLayout,
                                     m_activitiesLayout, m_measureLayout, m_brandLayout}) {
    if (layout) layout->removeAllChildren();
  }
  // The firm id goes to 0 and every held row, button and label is dropped, so no handle points
  // into removed nodes.
  m_firmID = 0;
  ClearWorkColumn();
  m_activityPriorityNumbers.clear();
  m_activityPriorityArrows.clear();
  m_contractHoursLabels.clear();
  m_staffRows.clear();
  m_assetRows.clear();
  m_inventoryRows.clear();
  m_activityIcons.clear();
  m_incomeRow.reset();
  m_floorspaceButton.reset();
  m_fitoutButton.reset();
  m_openSignButton.reset();
  m_titleRow.reset();
  m_locationRow.reset();
  m_awarenessLabel = nullptr;
  m_reputationLabel = nullptr;
  m_glowJobID = 0;
  m_glowShown = false;
}

void UIFirm::OpenFirm(int firmID) {
  ClearContent();
  Open();
  // The id is set after ClearContent has zeroed it and after Open, because RefreshFirm needs a
  // visible panel and a matching id.
  m_firmID = firmID;
  m_awarenessLabel = nullptr;
  m_reputationLabel = nullptr;
  RefreshFirm(firmID);
}

void UIFirm::QueueFirmRefresh(int firmID) {
  // A linear search keeps each id once: queuing 7, 7 and then 9 gives [7, 9]. The queue is drained
  // on the next Update tick.
  if (std::find(m_refreshQueue.begin(), m_refreshQueue.end(), firmID) == m_refreshQueue.end()) {
    m_refreshQueue.push_back(firmID);
  }
}

void UIFirm::RefreshRow(int firmID, int jobOrPersonID) {
  // The same id goes to both calls; each uses it as its own kind of id.
  RefreshJob(firmID, jobOrPersonID);
  RefreshStaffHours(firmID, jobOrPersonID);
}

// ---- The open/close problems ----

bool UIFirm::IsBaseJobSet(int firmID) const {
  const FirmStack firm = Firm(firmID);
  // An open firm, or one with a default job chosen, counts as set.
  if (firm.a_openState == 1 || firm.m_defaultJob != 0) return true;
  // Otherwise the job counts as set only when the business record lists no default jobs, so there
  // is nothing to choose.
  return ReadObjInfoList(Business(firm), "work", "jobDefault").empty();
}

std::list<ActionProblem> UIFirm::GetOpenCloseProblems(int firmID) const {
  std::list<ActionProblem> problems;
  // Yields at most one problem, the unset base job.
  if (!IsBaseJobSet(firmID)) problems.push_back(ActionProblem{Text("firmBaseJobNotSet")});
  return problems;
}

// ---- The main page ----

void UIFirm::RefreshFirm(int firmID) {
  // Ignored unless the panel is visible and the id is the firm being shown, so queued refreshes
  // for other firms do nothing.
  if (!IsUIParentVisible() || firmID < 1 || firmID != m_firmID || !m_mainLayout) return;
  // Everything on the main layout is removed, and the handles into it are dropped with it.
  m_mainLayout->removeAllChildren();
  m_awarenessLabel = nullptr;
  m_reputationLabel = nullptr;
  m_openSignButton.reset();
  m_incomeRow.reset();
  m_fitoutButton.reset();
  m_floorspaceButton.reset();
  const float s = UIScale();
  // The cursor starts at the left origin; BuildTitleRow lowers it by the title's height.
  engine::Vec2 cursor = m_leftOrigin;
  const FirmStack firm = Firm(firmID);
  BuildTitleRow(firm, cursor);
  BuildLocationRow(firm, cursor);
  // A firm that is not set up shows only its title and location rows.
  if (!m_infoGen.a_firmM || !m_infoGen.a_firmM->IsFirmSetUp(firmID)) return;
  BuildOpenSign(firm, cursor);
  // At scale 1 the income row is 65 below the sign's line and the fitout line another 130 below
  // that.
  cursor.y -= firmui_main::kRowStep * s;
  CreateIncomeRow(firm, cursor);
  cursor.y -= 2.0f * firmui_main::kRowStep * s;
  // A little up from the line: the floorspace sign keeps off the assets' row under it.
  const engine::Vec2 fitout = cursor - engine::Vec2(firmui_main::kRowIndent * s, -firmui_main::kFitoutLift * s);
  CreateFitoutRow(firm, fitout);
  // The floorspace row sits 130 to the right of the fitout row.
  CreateFloorspaceRow(firm, m_mainLayout, fitout + engine::Vec2(firmui_main::kFloorspaceOffset * s, 0.0f));
  RefreshBrandSection(firmID);
  RefreshAssets(firmID);
  RefreshInventorySection(firmID);
  RefreshStaff(firm);
  RefreshMeasureBars(firmID);
  RefreshActivities(firmID);
  RefreshWorkColumn(firmID);
}

void UIFirm::BuildTitleRow(const FirmStack& firm, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  const float s = UIScale();
  // Without a business type the title shows the question mark and no backdrop.
  std::string icon = "UIIconQuestionMark";
  std::string backdrop;
  const XMLInfo business = Business(firm);
  if (firm.a_businessObjInfoID != 0) {
    icon = RecordImage(business, "icon");
    backdrop = RecordImage(business, "backdrop");
  }
  // The backdrop is placed from the right origin, not from the cursor, and drawn at the faint
  // opacity.
  if (!backdrop.empty()) {
    engine::Sprite* art =
        factory->CreateSprite(m_mainLayout, false, -1, backdrop, m_rightOrigin + firmui_main::kBusinessArtOffset * s);
    art->setOpacity(firmui_main::kBusinessArtOpacity);
  }
  const engine::Vec2 point = cursor - engine::Vec2(firmui_main::kRowIndent * s, 0.0f);
  // The name stands above the row's middle: the business's detail icons run below it.
  m_titleRow = factory->CreateListItem(m_mainLayout, 0, true, "UIItemTitle", icon, firm.a_firmName, point);
  factory->FitLabel(m_titleRow, firmui_main::kTitleWidthUnits, false);
  if (m_infoGen.a_uiInfoBuilder) {
    m_infoGen.a_uiInfoBuilder->CreateHelpButton(firmui_main::kFirmHelpQuest, m_mainLayout, point + engine::Vec2(firmui_main::kHelpOffset * s, 0.0f));
  }
  // Typed firms open the business options and untyped ones open the business type choice; the
  // tooltip text follows the same split.
  const bool typed = firm.a_businessObjInfoID != 0;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_titleRow);
  factory->SetHoverTooltip(listener, m_titleRow->a_back, m_infoGen.a_ui,
                           Text(typed ? "clickChooseBusinessOptions" : "clickChooseBusinessType"));
  engine::Node* back = m_titleRow->a_back;
  const int firmID = firm.a_firmID;
  listener->onMouseUp = [this, factory, back, firmID, typed](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, back, true)) return;
    UI* ui = m_infoGen.a_ui;
    if (!ui) return;
    if (typed) {
      if (ui->m_firmJob) ui->m_firmJob->OpenFirmOptions(firmID);
    } else if (ui->m_firmType) {
      ui->m_firmType->OpenForFirm(firmID);
    }
  };
  if (typed && m_infoGen.a_uiInfoBuilder) {
    engine::Vec2 detail;
    m_infoGen.a_uiInfoBuilder->AddBusinessTypeInfo(business, m_mainLayout, point, detail, false);
    m_infoGen.a_uiInfoBuilder->AddFirmForSaleInfo(firm, m_mainLayout, point, detail);
  }
  // The cursor drops by the title back's height times the UI scale.
  cursor.y -= back->getContentSize().height * s;
}

void UIFirm::BuildLocationRow(const FirmStack& firm, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  const float s = UIScale();
  std::string back = "UIItemTitle";
  std::string icon = "UIIconAddress";
  std::string label = Text("setLocation");
  // Only with premises (house id 1 or more) and both services does the row show the address and
  // the premises art.
  if (firm.a_houseStackID >= 1 && m_infoGen.a_restateM && m_infoGen.a_xmlSheets) {
    const HouseStack house = m_infoGen.a_restateM->GetPlayerRestate(firm.a_houseStackID);
    const XMLInfo record = m_infoGen.a_xmlSheets->GetRestateInfo(false, house.a_objInfo);
    label = house.houseAddress;
    // An open firm uses the premises art as the row's back with no icon; a closed one shows it as
    // the icon on a title back.
    if (firm.a_openState == 1) {
      back = RecordImage(record, "icon");
      icon = "";
    } else {
      icon = RecordImage(record, "icon");
    }
  }
  m_locationRow = factory->CreateListItem(m_mainLayout, 0, false, back, icon, label,
                                          cursor - engine::Vec2(firmui_main::kRowIndent * s, 0.0f));
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_locationRow);
  engine::Node* node = m_locationRow->a_back;
  const int firmID = firm.a_firmID;
  if (firm.a_businessObjInfoID == 0) {
    // Premises are chosen to suit a business: the row says so, and its click
    // opens the choice of business that comes first.
    factory->GreyOutNode(node);
    factory->SetHoverTooltip(listener, node, m_infoGen.a_ui, Text("setBusinessTypeFirst"));
    listener->onMouseUp = [this, factory, node, firmID](engine::EventMouse* event) {
      UI* ui = m_infoGen.a_ui;
      if (factory->IsLeftClick(event, node, true) && ui && ui->m_firmType) ui->m_firmType->OpenForFirm(firmID);
    };
    return;
  }
  // Without premises the click leads to where some can be had: the
  // household's properties that suit, else the offers, else the search.
  const bool housed = firm.a_houseStackID >= 1;
  factory->SetHoverTooltip(listener, node, m_infoGen.a_ui, Text(housed ? "clickChooseLocation" : "choosePremisesFirst"));
  listener->onMouseUp = [this, factory, node, firmID, housed](engine::EventMouse* event) {
    // Nothing happens without a selected person or a moving panel.
    if (!factory->IsLeftClick(event, node, true) || !SelectedPerson()) return;
    UIMoving* moving = m_infoGen.a_ui ? m_infoGen.a_ui->m_moving : nullptr;
    if (!moving) return;
    // Housed firms open the owned tab; otherwise TabToFindPremises picks the tab.
    moving->OpenForFirm(firmID, housed ? std::string(UIMoving::kTabOwned) : moving->TabToFindPremises(firmID));
  };
}

void UIFirm::BuildOpenSign(const FirmStack& firm, const engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  const float s = UIScale();
  const bool open = firm.a_openState == 1;
  m_openSignButton = factory->CreateButton(m_mainLayout, 0, true, false, true, false, firmui_main::kSignHover,
                                           "UIIconFirmSignBlank", "", Text(open ? "businessOpen" : "businessClosed"),
                                           cursor + firmui_main::kOpenSignOffset * s);
  const int firmID = firm.a_firmID;
  // Decided when the page is built: the grey look and the ignored clicks last until the next
  // rebuild.
  const bool blocked = !GetOpenCloseProblems(firmID).empty();
  if (blocked) {
    factory->GreyOutNode(m_openSignButton->a_back);
  } else if (!open) {
    // Only a closed sign that is not blocked shakes.
    Shake(m_openSignButton->a_back, firmui_main::kShakeDelay);
  }
  engine::Node* back = m_openSignButton->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_openSignButton);
  listener->onMouseMove = [this, factory, back, firmID](engine::EventMouse* event) {
    if (!factory->HitTest(back, true, event->getLocationInView())) return;
    // The tooltip recomputes the problems on each move over the sign, so its text follows the
    // firm's current state.
    Tip(ActionProblemsText(GetOpenCloseProblems(firmID)) + Text("clickToOpenClose"));
  };
  listener->onMouseUp = [this, factory, back, firmID, blocked](engine::EventMouse* event) {
    if (blocked || !factory->IsLeftClick(event, back, true)) return;
    ClickOpenSign(firmID);
  };
}

void UIFirm::ClickOpenSign(int firmID) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  // Decided on the firm as it is now, not as the page was built.
  const FirmStack firm = firms->GetFirm(firmID);
  // A firm id of 0 is the default FirmStack, meaning no such firm.
  if (firm.a_firmID == 0) return;
  // Toggles the state: 1 becomes 0 (close) and 0 becomes 1 (open).
  const int state = (firm.a_openState + 1) % 2;
  if (state == 0) {
    // Closing with more remaining job hours than active contract work shows the reputation warning
    // instead: 40 against 30 gives the popup, 30 against 30 closes the firm.
    if (firm.GetRemainingJobHours() > firm.GetActiveContractWork()) {
      if (UI* ui = m_infoGen.a_ui) ui->GetFreePopup()->CreateFirmWarningReputationHit(firmID);
    } else {
      firms->SetFirmOpenState(firmID, 0);
    }
  } else {
    UIFirmJob* options = m_infoGen.a_ui ? m_infoGen.a_ui->m_firmJob : nullptr;
    // When opening, the firm options panel is closed if it is showing its active jobs tab.
    if (options && options->IsUIParentVisible() && options->m_tabName == UIFirmJob::kTabActiveJobs) {
      options->CloseFirmJob();
    }
    firms->SetFirmOpenState(firmID, 1);
  }
  if (m_infoGen.a_audioM && m_infoGen.a_inputM) {
    m_infoGen.a_audioM->PlayUISound(m_infoGen.a_inputM->GetRandomClickSound());
  }
  // The page is rebuilt on the next Update tick through the queue, not during this click.
  QueueFirmRefresh(firmID);
}
