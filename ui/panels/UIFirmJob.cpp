// The firm options window: the options face (sell, close, rename), the
// choice of the base job and the contracts offered this month.
#include "ui/panels/UIFirmJob.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/AutoPlay.h"
#include "actions/PlayerAction.h"
#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/AudioM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/RowStack.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIFirm.h"
#include "ui/tips/TipM.h"
#include "world/MapM.h"

namespace firmui_options {

// Sizes and offsets are in unscaled units; the layout offsets are multiplied by UIScale where they
// are used.
const engine::Size kBackSize(420.0f, 520.0f);
const engine::Vec2 kTitleOrigin(-195.0f, -35.75f);
const engine::Vec2 kListOrigin(-195.0f, -97.5f);
constexpr float kOptionsTitleWidth = 480.0f;
constexpr float kFaceTitleWidth = 360.0f;
constexpr float kExplorerX = 338.0f;
const engine::Vec2 kContractsHelp(373.75f, 6.5f);
const engine::Vec2 kAwarenessRow(146.25f, -48.75f);
constexpr float kAwarenessRowScale = 0.7f;
constexpr float kListTop = 32.5f;
constexpr float kRowSpacing = 1.05f;
constexpr float kWrappedRowGap = 3.0f;  // between an offer and the one above it, when a name wrapped
constexpr float kRowHalf = 34.0f;  // half a list row and a little air
constexpr int kContractLabelUnits = 18;  // an offer's name ends before its payout
// Passed to CreateHelpButton for the contracts face.
constexpr int kContractsHelpQuest = 98601;
// Passed as the change's source when a base-job switch rescales awareness.
constexpr int kAwarenessRescaleSource = 4053;
// Grey for the job rows that are not the current base job.
const engine::Color3B kNotChosen(127, 127, 127);

}  // namespace firmui_options


// Without sheets the key itself is returned, so labels show the key rather than nothing.
std::string UIFirmJob::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : key;
}

// 0 means nobody is selected; the refresh functions stop on it.
int UIFirmJob::SelectedPersonID() const { return m_infoGen.a_peopleM ? m_infoGen.a_peopleM->m_selectedPerson : 0; }

void UIFirmJob::CreateLayout() {
  UIParent::CreateLayout();
  // The base class builds m_root; without it or a factory, the window gets no content.
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Places the window's top-middle at 85 % of the window size: 1920×1080 gives (1632, 918).
  if (window.width > 0.0f && window.height > 0.0f) {
    m_root->setPosition(window.width * 0.85f, window.height * 0.85f);
  } else {
    m_root->setPosition(window.width * 0.5f, window.height * 0.5f);
  }
  // Anchored at the top middle, so the background hangs down from the root point.
  engine::Node* back = CreateBackground("UIBackFirmOptions", m_root, engine::Vec2(0.5f, 1.0f));
  back->setContentSize(firmui_options::kBackSize);
  // The window can be dragged by its background.
  AddDragListeners(back);
  m_titleLayout = engine::ui::Layout::create();
  m_titleLayout->setPosition(firmui_options::kTitleOrigin * s);
  // z-order 1 keeps both layouts above the background.
  m_root->addChild(m_titleLayout, 1);
  m_listLayout = engine::ui::Layout::create();
  m_listLayout->setPosition(firmui_options::kListOrigin * s);
  m_root->addChild(m_listLayout, 1);
  CreateCloseButton(false);
  if (m_closeButton) {
    UIFactory* factory = m_infoGen.a_uiFactory;
    engine::Sprite* closeBack = m_closeButton->a_back;
    // The extra listener makes a left click on the close button run CloseFirmJob, which clears the
    // layouts and ids as well as hiding the window.
    engine::EventListenerMouse* listener = factory->CreateMouseListener(closeBack, 0, 0, "");
    listener->onMouseUp = [this, factory, closeBack](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, closeBack, true)) CloseFirmJob();
    };
  }
}

// Clearing the tab name and the ids makes later refresh calls for the old face fail their checks
// and do nothing.
void UIFirmJob::CloseFirmJob() {
  SetVisible(false);
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_titleLayout) m_titleLayout->removeAllChildren();
  m_tabName.clear();
  m_siteID = 0;
  m_firmID = 0;
}

void UIFirmJob::AddTitle(const std::string& text, float maxWidth) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_titleLayout) return;
  engine::Label* title = factory->CreateLabel(m_titleLayout, false, 0, text, engine::Vec2());
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // Half the label's width is compared with maxWidth: a 1200-wide title gives w = 600, and against
  // 480 its scale is 0.8 × UIScale × 0.5.
  const float w = title->getContentSize().width * 0.5f;
  title->setScale((w > maxWidth ? maxWidth / w : 1.0f) * UIScale() * 0.5f);
}

// ---- The options face ----

void UIFirmJob::OpenFirmOptions(int firmID) {
  // Each face first resets the window, then sets its tab name, since the refresh checks that name.
  CloseFirmJob();
  Open();
  m_tabName = kTabOptions;
  // Without FirmM the firm is empty and the title is just ":".
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  AddTitle(firm.a_firmName + ":", firmui_options::kOptionsTitleWidth);
  RefreshOptions(firmID);
}

void UIFirmJob::RefreshOptions(int firmID) {
  // Works only while the options face is showing.
  if (!IsUIParentVisible() || m_tabName != kTabOptions || !m_listLayout) return;
  m_firmID = firmID;
  m_listLayout->removeAllChildren();
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  const int personID = SelectedPersonID();
  if (personID == 0 || !factory || !builder || !m_infoGen.a_firmM || !m_infoGen.a_xmlSheets) return;
  const FirmStack firm = m_infoGen.a_firmM->GetFirm(firmID);
  // A firm with a nonzero sale state gets no options; the list stays empty.
  if (firm.a_firmSaleState != 0) return;
  const XMLInfo constants = m_infoGen.a_xmlSheets->GetGameplayConstantsInfo();
  engine::Vec2 cursor;
  struct Option {
    const char* key;
    bool closesWindow;
  };
  // Three options: after a click, sell and close shut the window, while rename keeps it open.
  for (const Option& option : {Option{"actionFirmSell", true}, Option{"actionFirmClose", true},
                               Option{"actionFirmNameChange", false}}) {
    // The list lives in a shared pointer so the click lambda, which runs after this function
    // returns, still sees the problems the builder filled in.
    auto problems = std::make_shared<std::list<ActionProblem>>();
    engine::Vec2 detail;
    std::shared_ptr<UIButton> button =
        builder->CreateActionButton(personID, firm.a_siteID, constants, 0, 0, problems.get(), m_listLayout, &cursor,
                                    &detail, 0, firmID, kActionGen, "business", option.key, ActionCheckOptions{}, "");
    // A missing button is skipped without moving the cursor.
    if (!button) continue;
    factory->AdvanceLayoutCursor(cursor, button, false, true);
    if (!option.closesWindow) continue;
    engine::Sprite* back = button->a_back;
    engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
    listener->onMouseUp = [this, factory, back, problems](engine::EventMouse* event) {
      if (!factory->IsLeftClick(event, back, true)) return;
      // With no problems listed, the window closes; otherwise each problem's text goes to the top
      // bar as an error note and the window stays open.
      if (problems->empty()) {
        CloseFirmJob();
        return;
      }
      std::vector<std::string> texts;
      for (const ActionProblem& problem : *problems) texts.push_back(problem.a_problemString);
      if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->PushErrorNotes(texts);
    };
  }
}

// ---- The base-job face ----

void UIFirmJob::OpenActiveJobsTab(int personID, int siteID, int firmID) {
  CloseFirmJob();
  Open();
  m_tabName = kTabActiveJobs;
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  AddTitle(firm.a_firmName + ":", firmui_options::kFaceTitleWidth);
  RefreshActiveJobsTab(personID, siteID, firmID);
}

void UIFirmJob::RefreshActiveJobsTab(int personID, int siteID, int firmID) {
  // Refreshes for anyone but the selected person, or on another face, are ignored.
  if (!IsUIParentVisible() || personID == 0 || personID != SelectedPersonID() || m_tabName != kTabActiveJobs) return;
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !m_listLayout) return;
  const float s = UIScale();
  m_siteID = siteID;
  m_firmID = firmID;
  m_listLayout->removeAllChildren();
  engine::Vec2 cursor;
  if (m_infoGen.a_ui) {
    std::shared_ptr<UIButton> explorer =
        m_infoGen.a_ui->CreateCityExplorerButton(m_titleLayout, engine::Vec2(firmui_options::kExplorerX * s, 0.0f), "TabBusiness");
    if (explorer) explorer->SetVisible(true);
  }
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  const XMLInfo business = sheets->GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID));
  engine::Label* heading = factory->CreateLabel(m_listLayout, false, 0, Text("firmSelectBaseJob"), cursor);
  heading->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // The rows stand on their middles: the first one's top starts below the heading.
  cursor.y -= heading->getContentSize().height * heading->getScaleY() * 0.5f + firmui_options::kRowHalf * s;
  // The current base job is read once; it picks the row colours and is handed to each click.
  const int oldJob = firm.m_defaultJob;
  // One row for each job in the business's work/jobDefault list; the entry's amount is passed on
  // as the hours figure.
  for (const ObjInfo& entry : ReadObjInfoList(business, "work", "jobDefault")) {
    const XMLInfo job = sheets->GetJobInfo(true, entry);
    // The job's name stands above the row's middle: its detail icons run below it.
    std::shared_ptr<UIButton> row =
        factory->CreateListItem(m_listLayout, 0, true, "UIItemActivate", "UIIconJobDefault", job.GetName(), cursor);
    // Only the current base job keeps its full colour.
    if (entry.a_objInfoID != oldJob) {
      row->a_back->setColor(firmui_options::kNotChosen);
      if (row->a_icon) row->a_icon->setColor(firmui_options::kNotChosen);
    }
    engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
    factory->SetHoverTooltip(listener, row->a_back, m_infoGen.a_ui, Text("clickToSet"));
    engine::Sprite* back = row->a_back;
    const int newJob = entry.a_objInfoID;
    // oldJob is fixed at build time; since each selection rebuilds the list, the next click sees
    // the new base job.
    listener->onMouseUp = [this, factory, back, personID, siteID, firmID, oldJob, newJob](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, back, true)) SelectBaseJob(personID, siteID, firmID, oldJob, newJob);
    };
    if (m_infoGen.a_uiInfoBuilder) {
      engine::Vec2 detail;
      m_infoGen.a_uiInfoBuilder->AddBaseJobHoursInfo(ObjInfo(firm.a_businessObjInfoID), job,
                                                     static_cast<int>(entry.a_amount), m_listLayout, cursor, detail);
    }
    factory->AdvanceLayoutCursor(cursor, row, false, true);
  }
}

// The ratio is old scale over new scale: going from 2 to 4 gives 0.5.
float UIFirmJob::AwarenessRescale(float oldScale, float newScale) {
  // A job without hours has no scale to keep the awareness's weight by.
  if (oldScale <= 0.0f || newScale <= 0.0f) return 1.0f;
  return oldScale / newScale;
}

void UIFirmJob::SelectBaseJob(int personID, int siteID, int firmID, int oldJob, int newJob) {
  FirmM* firms = m_infoGen.a_firmM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!firms || !sheets) return;
  const auto found = firms->m_firms.find(firmID);
  const bool exists = found != firms->m_firms.end();
  const XMLInfo business =
      exists ? sheets->GetBusinessInfo(false, ObjInfo(found->second.a_businessObjInfoID)) : XMLInfo{};
  // Awareness is rescaled only when the firm exists and already had a base job; a first choice
  // leaves it alone.
  if (oldJob > 0 && exists) {
    const float oldScale = firms->GetBusinessJobScale(business, oldJob);
    const float newScale = firms->GetBusinessJobScale(business, newJob);
    if (oldScale > 0.0f && newScale > 0.0f) {
      const float x = AwarenessRescale(oldScale, newScale);
      DebugLogFloat("awarenessDiffXer", x);
      // change = (x − 1) × awareness: with x 0.5 and awareness 0.6 it is −0.3, halving awareness;
      // with x 2 it is +0.6, doubling it.
      const float change = (x - 1.0f) * found->second.m_brandAwareness;
      if (change != 0.0f) found->second.ChangeBrandAwareness(change, firmui_options::kAwarenessRescaleSource);
    }
  }
  if (exists) {
    // found points into FirmM's map, so the new base job and the reset auto-supply flag are
    // written to the stored firm itself.
    found->second.m_defaultJob = newJob;
    found->second.m_isAutoSupplyHoursTaken = false;
  }
  // Jobs are pruned before the list is rebuilt.
  firms->PruneFirmJobs(firmID, false);
  // Rebuilds the list so the new choice shows in full colour.
  RefreshActiveJobsTab(personID, siteID, firmID);
  // Automatic play forgets this firm's jobs that the new base job no longer brings.
  PeopleM* people = m_infoGen.a_peopleM;
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (exists && people && people->m_autoPlay && catalogue) {
    std::vector<int> allowed;
    // The allowed actions are the business's default jobs for the new base job.
    for (const ObjInfo& job : catalogue->GetBusinessDefaultJobs(business, newJob, true)) {
      allowed.push_back(job.a_objInfoID);
    }
    // Every person's stacks are scanned. Only those of this firm whose action is not allowed are
    // erased, and each person who lost any is logged once.
    for (auto& [owner, candidates] : people->m_autoPlay->m_personToAutoStacks) {
      const auto gone = [&allowed, firmID](const AutoStack& candidate) {
        return candidate.a_firmID == firmID &&
               std::find(allowed.begin(), allowed.end(), candidate.a_actionObjInfoID) == allowed.end();
      };
      const std::size_t before = candidates.size();
      candidates.erase(std::remove_if(candidates.begin(), candidates.end(), gone), candidates.end());
      if (candidates.size() != before) DebugLogInt("Removing autostack job not in list with firmID", firmID);
    }
  }
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxClickButton1");
  firms->RefreshFirmAssets(firmID);
  // The firm panel is queued for its next tick rather than rebuilt now.
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_firm) m_infoGen.a_ui->m_firm->QueueFirmRefresh(firmID);
}

// ---- The offered-contracts face ----

std::string UIFirmJob::AwarenessPercentText(float factor) {
  // Rounds to the nearest whole percent, halves away from zero: 0.456 gives "46%", 0.125 gives
  // "13%".
  return IntToString(static_cast<int>(std::lround(static_cast<double>(factor) * 100.0))) + "%";
}

void UIFirmJob::OpenContractsTab(int personID, int siteID, int firmID) {
  CloseFirmJob();
  Open();
  m_tabName = kTabContracts;
  m_siteID = siteID;
  m_firmID = firmID;
  FirmM* firms = m_infoGen.a_firmM;
  // With no FirmM the iterator is default-made and never used, since exists is then false.
  const auto found = firms ? firms->m_firms.find(firmID) : decltype(firms->m_firms.end()){};
  const bool exists = firms && found != firms->m_firms.end();
  // Opening the face clears the stored firm's new-offers flag.
  if (exists) found->second.a_newContractsFlag = false;
  const FirmStack firm = exists ? found->second : FirmStack{};
  AddTitle(Text("firmOfferedContractsTitle", "FIRMNAME", firm.a_firmName), firmui_options::kFaceTitleWidth);
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  if (m_infoGen.a_uiInfoBuilder) m_infoGen.a_uiInfoBuilder->CreateHelpButton(firmui_options::kContractsHelpQuest, m_titleLayout, firmui_options::kContractsHelp * s);
  // A firm that is not found shows "0%".
  const float factor = exists ? ContractAwarenessFactor(firm.m_brandAwareness) : 0.0f;
  if (factory) {
    std::shared_ptr<UIButton> row = factory->CreateTextRow(m_titleLayout, firmui_options::kAwarenessRowScale, 0, false, "UIIconPieChart",
                                                           AwarenessPercentText(factor), firmui_options::kAwarenessRow * s, s);
    const std::string tip = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetContractAwarenessTip(firmID, factor) : "";
    factory->CreateButtonTooltipListener(row, m_infoGen.a_ui, tip);
  }
  RefreshContractsTab(personID, siteID, firmID);
  // The quest is requested each time the face opens.
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestFirmContracts, 0);
}

void UIFirmJob::RefreshContractsTab(int personID, int siteID, int firmID) {
  // The person, face, firm and site must all match the open face, so a refresh meant for another
  // firm or site does nothing.
  if (!IsUIParentVisible() || personID == 0 || personID != SelectedPersonID() || m_tabName != kTabContracts ||
      m_firmID != firmID || m_siteID != siteID || !m_listLayout) {
    return;
  }
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !builder || !sheets) return;
  const float s = UIScale();
  m_listLayout->removeAllChildren();
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  const engine::Vec2 base(0.0f, -firmui_options::kListTop * s);
  // With no offers, a single label takes the list's place.
  if (firm.m_offeredContracts.empty()) {
    factory->CreateLeftLabel(m_listLayout, 0, Text("firmNoContractsThisMonth"), base);
    return;
  }
  // The cursor is an offset from base, starting kListTop scaled units to the right.
  engine::Vec2 cursor(firmui_options::kListTop * s, 0.0f);
  // A contract's name that wraps moves its offer, and those after it, down.
  // The first keeps under the awareness row above the list.
  RowStack stack(m_listLayout, firmui_options::kWrappedRowGap * s, base.y + firmui_options::kListTop * 0.5f * s);
  for (const auto& [contractID, contract] : firm.m_offeredContracts) {
    // Begin and End bracket each offer's nodes, and End takes the cursor as it stands after that
    // offer.
    stack.Begin();
    const XMLInfo record = sheets->GetContractInfo(true, ObjInfo(contract.a_contractInfoID));
    engine::Vec2 point = base + cursor;
    // The builder receives the point by pointer and may move it; the cursor is advanced separately
    // below.
    std::shared_ptr<UIButton> row = builder->CreateContractRow(m_listLayout, &point, firmID, false, contract);
    if (row) {
      factory->FitLabel(row, firmui_options::kContractLabelUnits, false);
      // The cursor drops by the row's scaled height × 1.05, and only when a row was created.
      cursor.y -= row->a_back->getContentSize().height * s * firmui_options::kRowSpacing;
    }
    engine::Vec2 buttonPoint = base + cursor;
    engine::Vec2 detail;
    std::shared_ptr<UIButton> accept =
        builder->CreateActionButton(personID, m_siteID, record, 0, 0, nullptr, m_listLayout, &buttonPoint, &detail,
                                    contractID, firmID, kActionFirmContractAccept, "special", "actionAccept",
                                    ActionCheckOptions{}, "");
    // The accept button's height advances the cursor the same way; m_siteID equals siteID here, as
    // the guard checked.
    if (accept) cursor.y -= accept->a_back->getContentSize().height * s * firmui_options::kRowSpacing;
    stack.End(cursor);
  }
}
