// The tutorial checklist.
#include "ui/hud/UITutorial.h"

#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UIQual.h"
#include "ui/panels/UIShopping.h"
#include "ui/popups/UIPopup.h"
#include "business/FirmM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "scene/MyCam.h"
#include "world/MapM.h"

namespace {

// The places where two lessons are learnt, by site record: shopping at the
// general store, and a business registered at the harbour office.
constexpr int kGeneralStore = 21007;
constexpr int kHarbourOffice = 21005;

// The checklist is placed at 90 percent of the window's width and 35 percent of its height.
const engine::Vec2 kTutorialRootAt(0.9f, 0.35f);
const engine::Size kTutorialBackSize(330.0f, 330.0f);  // five rows and the disable button, until the frame is fitted
constexpr float kTutorialTitleY = -16.25f;
const engine::Vec2 kTutorialListAt(-130.0f, -48.75f);
const engine::Vec2 kTutorialTipAt(-260.0f, -195.0f);
constexpr int kTutorialTipWrap = 30;
constexpr float kTutorialRowScale = 0.6f;
constexpr float kTutorialLabelScale = 0.85f;
// Rows are placed 48.75 units apart, going down, times the UI scale.
constexpr float kTutorialRowStep = 48.75f;

bool IsRealTutorialIcon(const std::string& image) {
  // An empty image or a blank hexagon counts as having no icon. ComputeRows then shows the
  // question mark icon instead.
  return !image.empty() && image != "HexagonBlank" && image != "HexagonBlankSquare";
}

}  // namespace

const std::vector<int>& UITutorial::TutorialQuests() {
  // Built once from kTutorialQuests. This order is the order of the checklist's rows.
  static const std::vector<int> quests(std::begin(kTutorialQuests), std::end(kTutorialQuests));
  return quests;
}

UITutorial::~UITutorial() = default;

void UITutorial::CreateLayout() {
  // The base layout runs first because m_root is used below.
  UIParent::CreateLayout();
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return;
  const float s = UIScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_root->setPosition(window.width * kTutorialRootAt.x, window.height * kTutorialRootAt.y);
  engine::Node* back = CreateBackground("UIBackTutorial", m_root, engine::Vec2(0.5f, 1.0f));
  back->setContentSize(kTutorialBackSize);
  AddDragListeners(back);
  // The title and the list sit in their own layouts, so OpenTutorial and RefreshTutorialList can
  // empty and refill each without touching the background or the buttons.
  m_titleLayout = engine::ui::Layout::create();
  m_titleLayout->setPosition(0.0f, kTutorialTitleY * s);
  m_root->addChild(m_titleLayout);
  m_listLayout = engine::ui::Layout::create();
  m_listLayout->setPosition(kTutorialListAt * s);
  m_root->addChild(m_listLayout);

  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The close button is reused as the disable button. Its text is replaced, and its click goes to
  // OnDisableClick.
  std::shared_ptr<UIButton> disable = CreateCloseButton(false);
  if (disable && disable->a_label && sheets) disable->a_label->setString(sheets->Translate("disable"));
  if (disable && disable->a_back) {
    engine::Sprite* back = disable->a_back;
    engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
    listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, back, true)) OnDisableClick();
    };
  }
  // The back grows around the wrapped lines of the warning.
  m_disableTip = factory->CreateButton(m_root, 0, false, false, true, false, UIFactory::kButtonHover,
                                       "UIMainMenuButton", "",
                                       WrapText(sheets ? sheets->Translate("tutorialDisableTip") : "", kTutorialTipWrap),
                                       kTutorialTipAt * s);
  // The warning stays hidden until the first click on the disable button.
  m_disableTip->SetVisible(false);
  engine::Sprite* tipBack = m_disableTip->a_back;
  // The warning pops out beside the checklist; the frame holds the list alone.
  KeepApartFromFrame(tipBack);
  engine::EventListenerMouse* tipListener = factory->CreateMouseListener(tipBack, 0, 0, "");
  // Clicking the warning cancels the pending disable.
  tipListener->onMouseUp = [this, factory, tipBack](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, tipBack, true)) OnDisableTipClick();
  };
}

// RefreshTutorialList builds nothing while m_isVisible is false, so it runs last, after Open.
void UITutorial::OpenTutorial() {
  SetVisible(false);
  // Old title and rows are removed first, so reopening never doubles them.
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_titleLayout) m_titleLayout->removeAllChildren();
  m_rowButtons.clear();
  Open();
  // The checklist opens with a game, after the questions the game brought
  // back (a loaded game's reviews and offers): they are read and answered
  // over it, never under its corner of the screen.
  if (m_infoGen.a_ui) m_infoGen.a_ui->BringPopupsToFront();
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (factory && m_titleLayout && m_infoGen.a_xmlSheets) {
    factory->CreateLabel(m_titleLayout, false, 0, m_infoGen.a_xmlSheets->Translate("tutorial"), engine::Vec2());
  }
  RefreshTutorialList();
}

// Tutorial quests are taken in order. Any whose record matches a completed quest is skipped, and
// at most kMaxRows rows are made. An active quest gets the progress icon and status; the others
// read as not started.
std::vector<TutorialRow> UITutorial::ComputeRows() const {
  std::vector<TutorialRow> rows;
  const QuestM* quests = m_infoGen.a_questM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!quests || !sheets) return rows;
  for (int id : TutorialQuests()) {
    bool done = false;
    for (const auto& [questID, quest] : quests->GetCompletedQuests()) {
      if (quest.m_questObjInfoID == id) done = true;
    }
    // Once kMaxRows rows are filled, the remaining quests are skipped.
    if (done || static_cast<int>(rows.size()) >= kMaxRows) continue;
    const XMLInfo record = sheets->GetQuestInfo(true, ObjInfo(id));
    TutorialRow row;
    row.a_questRecordID = id;
    row.a_name = record.GetName();
    // The icon image is read only when the record has an XML document.
    const std::string icon = record.a_xmlDoc ? record.GetImage("tutIcon") : "";
    row.a_icon = IsRealTutorialIcon(icon) ? icon : "UIIconQuestionMark";
    std::string status = sheets->Translate("notStarted");
    if (quests->IsQuestTypeActive(id)) {
      row.a_icon = "UIIconTutorialProgress";
      status = sheets->Translate("inProgress");
      row.a_inProgress = true;
    }
    // The tooltip is the status, a blank line, then the record's hint.
    row.a_tip = status + "\n\n" + record.GetStatText("hint");
    rows.push_back(row);
  }
  return rows;
}

void UITutorial::RefreshTutorialList() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!m_isVisible || !factory || !m_listLayout) return;
  m_listLayout->removeAllChildren();
  // m_rowButtons holds the row buttons for as long as the list shows them. It is emptied together
  // with the layout.
  m_rowButtons.clear();
  const float s = UIScale();
  engine::Vec2 cursor;
  const std::vector<TutorialRow> rows = ComputeRows();
  for (const TutorialRow& row : rows) {
    std::shared_ptr<UIButton> button =
        factory->CreateTextRow(m_listLayout, kTutorialRowScale, 0, false, row.a_icon, row.a_name, cursor, s);
    // The names keep the normal text size: at the row's scale thin letters vanish.
    button->a_label->setScale(kTutorialLabelScale * 0.5f * s);
    // Both the sprite and the label carry the tooltip and the click, so the whole row responds.
    factory->CreateTooltipListener(button->a_back, m_infoGen.a_ui, row.a_tip);
    factory->CreateTooltipListener(button->a_label, m_infoGen.a_ui, row.a_tip);
    AddRowClick(button->a_back, row.a_questRecordID);
    AddRowClick(button->a_label, row.a_questRecordID);
    m_rowButtons.push_back(button);
    cursor.y -= kTutorialRowStep * s;
  }
  // With every lesson done, the list shows a single all-done label and the follow-up quest is
  // started.
  if (!rows.empty()) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  engine::Label* done =
      factory->CreateLabel(m_listLayout, false, 0, sheets ? sheets->Translate("tutorialAllDone") : "", cursor);
  done->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  StartQuestAfterTutorial();
}

void UITutorial::StartQuestAfterTutorial() {
  QuestM* quests = m_infoGen.a_questM;
  // The follow-up quest is not started when it is already active or is found among the completed
  // quests.
  if (!quests || quests->IsQuestTypeActive(kAfterTutorialQuest)) return;
  // Every refresh would start it again: only once, and never after it was done.
  for (const auto& [questID, quest] : quests->GetCompletedQuests()) {
    if (quest.m_questObjInfoID == kAfterTutorialQuest) return;
  }
  quests->CreateQuest(kAfterTutorialQuest, 0);
}

// ---- Clicks on the rows ----

void UITutorial::AddRowClick(engine::Node* node, int questRecordID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return;
  // The quest's record ID is captured by value, so each row opens its own lesson.
  engine::EventListenerMouse* listener = factory->CreateMouseListener(node, 0, 0, "");
  listener->onMouseUp = [this, factory, node, questRecordID](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, node, true)) OnRowClick(questRecordID);
  };
}

void UITutorial::OnRowClick(int questRecordID) {
  // If the lesson's popup is already open, its lesson is brought forward. Otherwise the window the
  // lesson is about is opened.
  if (ShowLessonOf(questRecordID)) return;
  OpenWhatTheLessonIsAbout(questRecordID);
}

bool UITutorial::ShowLessonOf(int questRecordID) {
  const QuestM* quests = m_infoGen.a_questM;
  UI* ui = m_infoGen.a_ui;
  if (!quests || !ui) return false;
  // Active quests are matched by record ID, and then a visible popup holding that quest's ID is
  // looked for. The first match wins; returns false when none is open.
  for (const auto& [questID, stage] : quests->GetActiveQuests()) {
    if (stage.m_questObjInfoID != questRecordID) continue;
    for (const auto& [key, popup] : ui->GetPopups()) {
      if (!popup->IsUIParentVisible() || popup->m_questID != questID) continue;
      popup->ShowLessonFirst();
      return true;
    }
  }
  return false;
}

void UITutorial::OpenWhatTheLessonIsAbout(int questRecordID) {
  UI* ui = m_infoGen.a_ui;
  const PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  // Nothing opens without a selected person, because most of the windows are opened for that
  // person.
  if (!ui || !person) return;
  const int personID = person->m_objectID;
  switch (questRecordID) {
    case kQuestHouseholdAssets:
      OpenLauncherWindow(UITopDash::kAssets);
      break;
    case kQuestNewMonth:
      OpenLauncherWindow(UITopDash::kSummary);
      break;
    case kQuestHouseholdStatement:
      OpenLauncherWindow(UITopDash::kFinance);
      break;
    case kQuestStockMarket:
      OpenLauncherWindow(UITopDash::kStocks);
      break;
    case kQuestJobSettled:
      OpenLauncherWindow(UITopDash::kSearch);
      break;
    case kQuestAutoPlaySettings:
      if (ui->m_autoPlay) ui->m_autoPlay->OpenAutoPlay(personID);
      break;
    case kQuestQualifications:
      if (ui->m_qual) ui->m_qual->OpenQual(personID);
      break;
    case kQuestStatusGained:
    case kQuestBirthdayPanel:
      if (ui->m_character) ui->m_character->OpenCharacter(personID);
      break;
    case kQuestCityExplorer:
      // The planner is hidden and its choices reset before it opens on the jobs tab. Reaching this
      // case also creates the city explorer quest.
      if (ui->m_planner) {
        ui->m_planner->SetVisible(false);
        ui->m_planner->ResetChoices();
        ui->m_planner->Open();
        ui->m_planner->CreatePlanner(UIPlanner::kTabJobs);
        if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestCityExplorer, 0);
      }
      break;
    case kQuestNeedAtZero:
      // Site record 0 makes OpenPlace use the current home.
      OpenPlace(0, "TabCurrentHome");
      break;
    case kQuestLeaseRenewal:
      OpenPlace(0, "TabCurrentRestate");
      break;
    case kQuestShoppingPanel:
      // The shopping window opens only when a general store site was found on the map.
      if (const int store = OpenPlace(kGeneralStore, ""); store != 0 && ui->m_shopping) {
        ui->m_shopping->OpenShopping(personID, store);
      }
      break;
    case kQuestFirmContracts:
      // With any firm, the contracts tab of the first firm in m_firms opens. Without a firm, the
      // harbour office's general actions open instead.
      if (m_infoGen.a_firmM && !m_infoGen.a_firmM->m_firms.empty() && ui->m_firmJob) {
        const FirmStack& firm = m_infoGen.a_firmM->m_firms.begin()->second;
        ui->m_firmJob->OpenContractsTab(personID, firm.a_siteID, firm.a_firmID);
        break;
      }
      OpenPlace(kHarbourOffice, "TabGeneralActions");
      break;
    case kQuestFirmRegistered:
      OpenPlace(kHarbourOffice, "TabGeneralActions");
      break;
    default:
      break;
  }
}

void UITutorial::OpenLauncherWindow(int launcher) {
  UITopDash* bar = m_infoGen.a_ui ? m_infoGen.a_ui->m_topDash : nullptr;
  // The launcher's own click closes a window that is open: this one only opens.
  if (bar && !bar->IsLauncherWindowOpen(launcher)) bar->ClickLauncher(launcher, false);
}

// Returns the site opened, or 0 when nothing opened. Record 0 means the current home; any other
// record picks the first map site with that record. The camera moves to the site before its action
// layout opens on the given tab.
int UITutorial::OpenPlace(int siteRecordID, const std::string& tab) {
  UI* ui = m_infoGen.a_ui;
  const PeopleM* people = m_infoGen.a_peopleM;
  const MapM* map = m_infoGen.a_mapM;
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  if (!ui || !ui->m_aLayout || !person || !map) return 0;
  int siteID = 0;
  if (siteRecordID == 0) {
    siteID = people->GetCurrentHome().a_siteID;
  } else {
    for (const auto& [id, site] : map->m_mapSites.m_sites) {
      if (site.a_siteObjInfoID != siteRecordID) continue;
      siteID = id;
      break;
    }
  }
  if (siteID == 0) return 0;
  if (m_infoGen.a_myCam) m_infoGen.a_myCam->MoveToSite(siteID);
  ui->m_aLayout->OpenActionLayout(siteID, person->m_objectID, tab);
  return siteID;
}

void UITutorial::ShowDisableTip(bool shown) {
  if (m_disableTip) m_disableTip->SetVisible(shown);
}

// Disabling takes two clicks. The first shows the warning and arms the disable. The second turns
// the tutorial off, writes 0 for enableTutorial under gameplay in the options file, and hides and
// empties the checklist.
void UITutorial::OnDisableClick() {
  if (!m_disablePending) {
    m_disablePending = true;
    ShowDisableTip(true);
    return;
  }
  m_disablePending = false;
  ShowDisableTip(false);
  if (m_infoGen.a_optionsData) m_infoGen.a_optionsData->a_enableTutorial = false;
  if (m_infoGen.a_optionsFile) m_infoGen.a_optionsFile->SetOptionInt("gameplay", "enableTutorial", 0);
  SetVisible(false);
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_titleLayout) m_titleLayout->removeAllChildren();
  // The rows' buttons are released together with the emptied layouts.
  m_rowButtons.clear();
}

void UITutorial::OnDisableTipClick() {
  m_disablePending = false;
  ShowDisableTip(false);
}
