// The firm panel's right column: the jobs title with the automatic-supply
// boxes, one row per job (work it, its priority, the person's efficiency,
// its hours, hiring and outsourcing), the message when there is nothing to
// show, and the active contracts with their hours and cancel buttons.
#include <algorithm>
#include <cmath>

#include "actions/ActionM.h"
#include "actions/AutoPlay.h"
#include "actions/PlayerAction.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/StaffStack.h"
#include "core/ActionProblemsText.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/RowStack.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UIHiring.h"
#include "ui/tips/TipM.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "scene/TextureM.h"
#include "tools/UIDebug.h"

namespace firmui_work {

constexpr float kRowGap = 2.0f;  // the least room between two contract rows

// How far each title sits left of the row cursor.
constexpr float kIndent = 32.5f;
// Each row moves the cursor down by its height times this factor, leaving a five percent gap.
constexpr float kSpacing = 1.05f;
// Offsets of the two auto-supply boxes from the jobs title's point, before UIScale.
constexpr float kAutoInventoryX = 552.5f;
constexpr float kAutoAssetX = 487.5f;
// Under the job's name stand its figures (efficiency, hours), then its
// detail strip; the hire button and the priority badges follow the strip.
constexpr float kEfficiencyX = 65.0f;
constexpr float kHoursX = 130.0f;
constexpr float kDetailsX = 187.5f;  // clear of hours in the hundreds ("744h")
constexpr float kHireX = 377.5f;     // clear of a strip of eight icons
constexpr float kPriorityX = 442.5f;
constexpr float kContractHoursX = 487.5f;  // clear of a payout in the ten thousands
constexpr float kCancelX = 568.75f;
// Hover amount passed to CreateButton for the hire and cancel buttons.
constexpr float kButtonHover = 0.075f;
// The size FitLabel fits each contract name to.
constexpr int kContractLabelUnits = 16;
// Delay passed to Shake for the jobs title and the no-base-job message.
constexpr float kShakeDelay = 1.0f;
// Share of the gap between shown and target hours that each StepHoursLabels call closes; see
// NextShownHours.
constexpr float kHoursGlideShare = 0.6f;
const engine::Vec2 kFigureAnchor(0.0f, 1.1f);

}  // namespace firmui_work


// ---- The column ----

void UIFirm::ClearWorkColumn() {
  // The stored node pointers point at the children removed here, so every map and pointer into the
  // layout is emptied too. The hours maps go as well, so a rebuild starts each label at its
  // current value instead of gliding from an old one.
  if (m_workLayout) m_workLayout->removeAllChildren();
  m_jobStaffNodes.clear();
  m_jobRows.clear();
  m_jobHoursLabels.clear();
  m_jobPriorityNumbers.clear();
  m_jobPriorityArrows.clear();
  m_hoursTarget.clear();
  m_hoursShown.clear();
  m_outsourceBoxes.clear();
  m_contractHoursLabels.clear();
  m_contractCancelButtons.clear();
  m_jobsTitle.reset();
  m_contractsTitle.reset();
  m_messageRow.reset();
  m_autoInventoryBox = nullptr;
  m_autoAssetBox = nullptr;
}

void UIFirm::RefreshWorkColumn(int firmID) {
  if (!ShowsFirm(firmID)) return;
  // Works on a copy of the firm. The jobs page moves the cursor down, so the contracts page starts
  // below the last job row or message.
  const FirmStack firm = Firm(firmID);
  engine::Vec2 cursor = m_rightOrigin;
  RefreshJobsPage(firm, cursor);
  RefreshContractsPage(firm, cursor);
}

// ---- The jobs ----

void UIFirm::RefreshJobsPage(const FirmStack& firm, engine::Vec2& cursor) {
  // The contracts page does not empty the layout again, so it must run after this one.
  ClearWorkColumn();
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_workLayout) return;
  const float s = UIScale();
  const XMLInfo business = Business(firm);
  const int firmID = firm.a_firmID;
  // An open firm (state 1) keeps its jobs. The title is greyed, and a click only posts the
  // cannotChange note instead of opening the jobs tab.
  const bool open = firm.a_openState == 1;
  const engine::Vec2 titlePoint = cursor - engine::Vec2(firmui_work::kIndent * s, 0.0f);
  m_jobsTitle = factory->CreateListItem(m_workLayout, 0, false, "UIItemTitle", "UIIconJob", Text("jobsTitle"), titlePoint);
  if (open) factory->GreyOutNode(m_jobsTitle->a_back);
  if (!IsBaseJobSet(firmID)) Shake(m_jobsTitle->a_back, firmui_work::kShakeDelay);
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_jobsTitle);
  const std::string cannotChange = Text("firmCannotChangeJobs");
  factory->SetHoverTooltip(listener, m_jobsTitle->a_back, m_infoGen.a_ui, open ? cannotChange : Text("firmSetupJobs"));
  engine::Sprite* back = m_jobsTitle->a_back;
  const int siteID = firm.a_siteID;
  listener->onMouseUp = [this, factory, back, firmID, siteID, open, cannotChange](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, back, true)) return;
    UI* ui = m_infoGen.a_ui;
    if (open) {
      if (ui && ui->m_topDash) ui->m_topDash->PushErrorNote(cannotChange);
      return;
    }
    const std::shared_ptr<Person> person = SelectedPerson();
    if (person && ui && ui->m_firmJob) ui->m_firmJob->OpenActiveJobsTab(person->m_objectID, siteID, firmID);
  };
  // The boxes sit at fixed offsets from the title's point, not from the cursor, so they do not
  // move the cursor.
  BuildAutoSupplyBoxes(firm, titlePoint);
  factory->AdvanceLayoutCursor(cursor, m_jobsTitle, false, true);
  const std::shared_ptr<Person> person = SelectedPerson();
  // A site id above 0 from the map shows that the firm's site exists.
  const bool siteExists = m_infoGen.a_mapM && m_infoGen.a_mapM->m_mapSites.GetSite(firm.a_siteID).a_siteID > 0;
  for (const auto& [jobID, stored] : firm.m_jobs) {
    // FirmM's current job is preferred over the copy held in the firm stack; without FirmM the
    // copy is used.
    const JobStack job = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirmJob(firmID, jobID) : stored;
    // Without a selected person or an existing site, each job is skipped with its own warning, and
    // no job rows are shown.
    if (!person || !siteExists) {
      DebugLog("WARNING: Site does not exist " + IntToString(firm.a_siteID) + " OR person not selected");
      continue;
    }
    std::shared_ptr<UIButton> row = CreateJobRow(firm, job, cursor);
    // The outsource box is built before the row check, so it appears even when CreateJobRow
    // returns nothing.
    CreateOutsourceBox(firm, job, business, cursor - engine::Vec2(firmui_work::kIndent * s, 0.0f));
    if (!row) continue;
    if (UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder) {
      // The strip starts past the figures, not at the boxes' usual offset under the name.
      const engine::Vec2 anchor = cursor + engine::Vec2(firmui_work::kDetailsX * s - builder->GetBoxOffset().x, 0.0f);
      engine::Vec2 detail;
      builder->AddJobInfo(firm, job, m_workLayout, anchor, detail);
      ActionInfoOptions options;
      options.a_firmID = firmID;
      builder->AddActionInfo(person->m_objectID, job.a_jobInfoID, m_workLayout, anchor, detail, options);
    }
    // A failed row was skipped above, so only built rows move the cursor.
    cursor.y -= row->a_back->getContentSize().height * s * firmui_work::kSpacing;
  }
  BuildJobsMessage(firm, business, cursor);
}

void UIFirm::BuildAutoSupplyBoxes(const FirmStack& firm, const engine::Vec2& titlePoint) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  const int firmID = firm.a_firmID;
  // The same code runs twice: first for the inventory box, then for the asset box. The factory is
  // not checked here; RefreshJobsPage calls this only after its own check.
  for (const bool inventory : {true, false}) {
    const bool shown = inventory ? firm.a_firmAutoInventoryEnabled : firm.a_firmAutoAssetEnabled;
    const auto [box, icon] = factory->CreateCheckBox(
        shown, m_workLayout, inventory ? "UIIconFirmInventory" : "UIIconFirmAsset",
        titlePoint + engine::Vec2((inventory ? firmui_work::kAutoInventoryX : firmui_work::kAutoAssetX) * s, 0.0f));
    // The box shows the firm's flag only: a click changes the firm and the rebuild shows it.
    box->setTouchEnabled(false);
    (inventory ? m_autoInventoryBox : m_autoAssetBox) = box;
    const std::string tip =
        m_infoGen.a_tipM ? m_infoGen.a_tipM->GetFirmAutoSupplyTip(firmID, inventory ? "firmAutoInventory" : "firmAutoAsset")
                         : "";
    engine::ui::CheckBox* boxNode = box;
    engine::EventListenerMouse* boxListener = factory->CreateMouseListener(box, 0, 0, "");
    // The box is set back to the flag captured at build both before and after the toggle. A click
    // therefore never shows a change until QueueFirmRefresh rebuilds the box from the firm.
    boxListener->onMouseUp = [this, factory, boxNode, shown, firmID, inventory](engine::EventMouse* event) {
      boxNode->setSelected(shown);
      if (!factory->IsLeftClick(event, boxNode, true)) return;
      ToggleAutoSupply(firmID, inventory);
      boxNode->setSelected(shown);
    };
    factory->SetHoverTooltip(boxListener, box, m_infoGen.a_ui, tip);
    factory->CreateTooltipListener(icon, m_infoGen.a_ui, tip);
  }
}

// Flips the chosen flag on the stored firm; only turning it on also calls TakeAutoSupplyHours. The
// queued refresh rebuilds the boxes to show the new flag.
void UIFirm::ToggleAutoSupply(int firmID, bool inventory) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  const auto found = firms->m_firms.find(firmID);
  // A firm gone since the build keeps nothing.
  if (found == firms->m_firms.end()) return;
  FirmStack& firm = found->second;
  bool& flag = inventory ? firm.a_firmAutoInventoryEnabled : firm.a_firmAutoAssetEnabled;
  flag = !flag;
  if (flag) firm.TakeAutoSupplyHours();
  QueueFirmRefresh(firmID);
}

void UIFirm::BuildJobsMessage(const FirmStack& firm, const XMLInfo& business, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const bool listsDefaults = !ReadObjInfoList(business, "work", "jobDefault").empty();
  std::string message;
  bool shake = false;
  // Cases in order: a missing base job, on a business that lists defaults, wins even when jobs
  // exist, and its row shakes. Otherwise any job means no message. Otherwise the text depends on
  // whether a_lastOpenMonth equals the current MonthIndex.
  if (firm.m_defaultJob == 0 && listsDefaults) {
    message = Text("firmNoBaseJob");
    shake = true;
  } else if (!firm.m_jobs.empty()) {
    return;
  } else if (firm.a_lastOpenMonth == MonthIndex()) {
    message = Text("firmNoJobsThisMonth");
  } else {
    // A firm with no jobs is an ordinary state (closed, or its hours used up).
    message = Text("firmNoJobs");
  }
  m_messageRow = factory->CreateListItem(m_workLayout, 0, false, "UIIconNoJobs", "", message, cursor);
  factory->AdvanceLayoutCursor(cursor, m_messageRow, false, true);
  if (shake) Shake(m_messageRow->a_back, firmui_work::kShakeDelay);
}

// ---- One job row ----

std::shared_ptr<UIButton> UIFirm::CreateJobRow(const FirmStack& firm, const JobStack& job, const engine::Vec2& cursor) {
  // Builds the row, its priority badges, efficiency and hours figures and hire button, all at
  // offsets from the one cursor, and leaves the cursor where it was. Returns null, building
  // nothing, without a factory, sheets or a selected person.
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::shared_ptr<Person> person = SelectedPerson();
  if (!factory || !sheets || !person) return nullptr;
  const float s = UIScale();
  const int firmID = firm.a_firmID;
  const int jobID = job.a_jobID;
  const XMLInfo record = sheets->GetJobInfo(true, ObjInfo(job.a_jobInfoID));
  std::shared_ptr<UIButton> row =
      factory->CreateListItem(m_workLayout, 0, true, "UIItemBlank", "UIIconWork", record.GetName(), cursor);
  // Stored before UpdateJobRowEnabled, which looks the row up in m_jobRows to enable or grey it.
  m_jobRows[jobID] = row;
  UpdateJobRowEnabled(firmID, jobID);
  engine::Sprite* back = row->a_back;
  engine::Label* label = row->a_label;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
  listener->onMouseUp = [this, factory, back, firmID, jobID](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) ClickJobRow(firmID, jobID);
  };
  // Hovering the row's back shows its tip. Hovering the back or the label glows the staff on this
  // job, but only when a different job glows now, so repeated moves over one row do not repaint
  // the staff rows.
  listener->onMouseMove = [this, factory, back, label, firmID, jobID](engine::EventMouse* event) {
    const engine::Vec2 point = event->getLocationInView();
    if (factory->HitTest(back, true, point)) Tip(GetJobRowTip(firmID, jobID));
    if ((factory->HitTest(back, false, point) || factory->HitTest(label, false, point)) && jobID != m_glowJobID) {
      SetStaffGlow(firmID, jobID);
    }
  };
  // The selected person's priority for working this job on automatic play.
  PeopleM* people = m_infoGen.a_peopleM;
  if (people && people->m_autoPlay && m_infoGen.a_uiInfoBuilder) {
    bool existed = false;
    // existed is an output of CreateAutoStack and is not read here; the stack only feeds the
    // badges.
    const AutoStack candidate = people->m_autoPlay->CreateAutoStack(kAutoFirmJob, person->m_objectID, job.a_jobSiteID,
                                                                    job.a_jobInfoID, jobID, 0, firmID, existed);
    const auto [number, arrow] = m_infoGen.a_uiInfoBuilder->CreatePriorityRow(
        m_workLayout, person->m_objectID, false, cursor + engine::Vec2(firmui_work::kPriorityX * s, 0.0f), candidate);
    if (number) m_jobPriorityNumbers[jobID] = number->a_back;
    if (arrow) m_jobPriorityArrows[jobID] = arrow->a_back;
  }
  engine::Label* efficiency = factory->CreateLabel(m_workLayout, false, 0, "", cursor + engine::Vec2(firmui_work::kEfficiencyX * s, 0.0f));
  // The figures hang below the job's name, which stands above the row's middle.
  efficiency->setAnchorPoint(firmui_work::kFigureAnchor);
  // RefreshJobStaff fills this label with the person's efficiency percent.
  m_jobStaffNodes[jobID] = efficiency;
  engine::EventListenerMouse* efficiencyListener = factory->CreateMouseListener(efficiency, 0, 0, "");
  // The tip reads the job and the selected person again on each move, so it follows a change of
  // selection without a rebuild.
  efficiencyListener->onMouseMove = [this, factory, efficiency, firmID, jobID](engine::EventMouse* event) {
    const std::shared_ptr<Person> selected = SelectedPerson();
    if (!selected || !factory->HitTest(efficiency, true, event->getLocationInView())) return;
    const JobStack current = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirmJob(firmID, jobID) : JobStack{};
    Tip(GetWorkEfficiencyTip(firmID, current.a_jobInfoID, selected->m_experience.GetXPBook(),
                             selected->m_charStack.GetFullName())
            .second);
  };
  RefreshJobStaff(firmID, jobID);
  // Remaining hours are allowed plus overtime minus worked, clamped at 0: 40 + 8 - 30 gives 18,
  // and 40 + 0 - 45 gives 0. The label starts at this value, so it only glides when a later
  // RefreshJob sets a different target.
  m_hoursShown[jobID] = std::max(0, job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked);
  engine::Label* hours = factory->CreateLabel(m_workLayout, false, 0, sheets->FormatDuration(m_hoursShown[jobID], true),
                                              cursor + engine::Vec2(firmui_work::kHoursX * s, 0.0f));
  hours->setAnchorPoint(firmui_work::kFigureAnchor);
  m_jobHoursLabels[jobID] = hours;
  engine::EventListenerMouse* hoursListener = factory->CreateMouseListener(hours, 0, 0, "");
  hoursListener->onMouseMove = [this, factory, hours, firmID, jobID](engine::EventMouse* event) {
    if (factory->HitTest(hours, true, event->getLocationInView())) Tip(GetJobHoursTip(firmID, jobID));
  };
  // Needs the entry in m_jobHoursLabels made just above, or it returns without setting the target.
  RefreshJob(firmID, jobID);
  std::shared_ptr<UIButton> hire = factory->CreateButton(m_workLayout, 0, true, false, true, false, firmui_work::kButtonHover,
                                                         "UIIconJobHireWorkers", "", "",
                                                         cursor + engine::Vec2(firmui_work::kHireX * s, 0.0f));
  engine::Sprite* hireBack = hire->a_back;
  engine::EventListenerMouse* hireListener = factory->CreateButtonListener(0, hire);
  factory->SetHoverTooltip(hireListener, hireBack, m_infoGen.a_ui, Text("clickOpen"));
  // Without a selected person the click posts a note; without a hiring panel it does nothing.
  hireListener->onMouseUp = [this, factory, hireBack, firmID, jobID](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, hireBack, true)) return;
    const std::shared_ptr<Person> selected = SelectedPerson();
    UIHiring* hiring = m_infoGen.a_ui ? m_infoGen.a_ui->m_hiring : nullptr;
    if (!selected) {
      Note(Text("noPersonSelected"));
      return;
    }
    if (!hiring) return;
    hiring->OpenHiring(firmID, jobID);
  };
  return row;
}

std::string UIFirm::GetJobRowTip(int firmID, int jobID) const {
  // The tip lists the firm's open/close problems, then any problems MakeWorkAction adds, then the
  // action tip. Without a person or FirmM, only the first part is shown.
  std::list<ActionProblem> problems = GetOpenCloseProblems(firmID);
  const std::shared_ptr<Person> person = SelectedPerson();
  FirmM* firms = m_infoGen.a_firmM;
  if (!person || !firms) return ActionProblemsText(problems);
  const JobStack job = firms->GetFirmJob(firmID, jobID);
  const PlayerAction action = firms->MakeWorkAction(person->m_objectID, firmID, problems, job);
  std::string text = ActionProblemsText(problems);
  if (m_infoGen.a_tipM) {
    text += m_infoGen.a_tipM->GetActionTip(action, job.a_jobInfoID, 0, 1.0f, problems, Text("payPerHour"));
  }
  TrimTrailingChar(text, "\n");
  return text;
}

void UIFirm::ClickJobRow(int firmID, int jobID) {
  const std::shared_ptr<Person> person = SelectedPerson();
  FirmM* firms = m_infoGen.a_firmM;
  if (!person || !firms) return;
  // The job as it is now: its hours may be gone since the row was built.
  const JobStack job = firms->GetFirmJob(firmID, jobID);
  std::list<ActionProblem> problems;
  // Any problem stops the click with error notes. Only an action with no problems is queued, flown
  // from the row to the queue and set pending.
  const PlayerAction action = firms->MakeWorkAction(person->m_objectID, firmID, problems, job);
  if (!problems.empty()) {
    ErrorNotes(problems);
    return;
  }
  person->m_actionM.AddAction(action, true);
  const auto row = m_jobRows.find(jobID);
  if (m_infoGen.a_animM && row != m_jobRows.end() && row->second) {
    m_infoGen.a_animM->FlyActionToQueue(row->second->a_back, person->m_objectID, action.a_secondImage,
                                        engine::Vec2(0.5f, 0.5f));
  }
  if (m_infoGen.a_ui) m_infoGen.a_ui->SetPendingAction(action);
}

std::string UIFirm::GetJobHoursTip(int firmID, int jobID) const {
  const FirmStack firm = Firm(firmID);
  const JobStack job = firm.GetJob(jobID);
  // Contract work owed, keyed by job record id (a_jobInfoID), not by the firm's job id.
  const std::map<int, int> byJob = firm.GetActiveContractWorkByJob();
  const auto owed = byJob.find(job.a_jobInfoID);
  const int contract = owed == byJob.end() ? 0 : owed->second;
  // Walk-in hours go negative when the contracts ask for more than is left.
  const int walkIn = std::max(0, job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked) - contract;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  std::string text = Text("firmJobHoursTitle") + "\n\n[" + Text("remainingHours") + "]\n";
  text += PadTextToWidth(" " + Text("firmFootTrafficTitle"), sheets->FormatDuration(walkIn, true)) + "\n";
  text += PadTextToWidth(" " + Text("firmContractsTitle"), sheets->FormatDuration(contract, true));
  return text;
}

void UIFirm::RefreshJob(int firmID, int jobID) {
  // Only jobs with an hours label get a target; the label text then changes step by step in
  // StepHoursLabels.
  if (!ShowsFirm(firmID) || m_jobHoursLabels.count(jobID) == 0) return;
  TimerM* timers = m_infoGen.a_timerM;
  // Timed under the name UIFirmRefreshJob; the time reaches the debug panel only when that panel
  // exists.
  if (timers) timers->Lap(TimerM::kMicroseconds, "UIFirmRefreshJob");
  const JobStack job = m_infoGen.a_firmM->GetFirmJob(firmID, jobID);
  m_hoursTarget[jobID] = std::max(0, job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked);
  if (SelectedPerson()) UpdateJobRowEnabled(firmID, jobID);
  if (timers && m_infoGen.a_ui && m_infoGen.a_ui->m_debug) m_infoGen.a_ui->m_debug->AddProfileTime(false, "UIFirmRefreshJob");
}

// The row is enabled exactly when MakeWorkAction, run on the job as it stands now, reports no
// problem; the action itself is discarded.
void UIFirm::UpdateJobRowEnabled(int firmID, int jobID) {
  const std::shared_ptr<Person> person = SelectedPerson();
  const auto row = m_jobRows.find(jobID);
  if (!ShowsFirm(firmID) || !person || row == m_jobRows.end() || !row->second || !m_infoGen.a_uiFactory) return;
  std::list<ActionProblem> problems;
  m_infoGen.a_firmM->MakeWorkAction(person->m_objectID, firmID, problems, m_infoGen.a_firmM->GetFirmJob(firmID, jobID));
  m_infoGen.a_uiFactory->SetNodeEnabled(row->second->a_back, problems.empty());
}

void UIFirm::RefreshJobStaff(int firmID, int jobID) {
  const std::shared_ptr<Person> person = SelectedPerson();
  const auto node = m_jobStaffNodes.find(jobID);
  if (!ShowsFirm(firmID) || !person || node == m_jobStaffNodes.end() || !node->second) return;
  const JobStack job = m_infoGen.a_firmM->GetFirmJob(firmID, jobID);
  const float efficiency = GetWorkEfficiencyTip(firmID, job.a_jobInfoID, person->m_experience.GetXPBook(),
                                                person->m_charStack.GetFullName())
                               .first;
  // Truncated percent: an efficiency of 0.876 shows 87%.
  node->second->setString(IntToString(static_cast<int>(efficiency * 100.0f)) + "%");
}

// Each staff row gets the glow texture when that member's current job is jobID, and the empty
// texture otherwise, so jobID 0 clears every glow. This sets m_glowShown but never clears it.
void UIFirm::SetStaffGlow(int firmID, int jobID) {
  if (!IsUIParentVisible()) return;
  for (const auto& [personID, row] : m_staffRows) {
    if (!row || !row->a_back) continue;
    const StaffStack member =
        m_infoGen.a_relationM ? m_infoGen.a_relationM->GetStaffMember(firmID, personID) : StaffStack{};
    const bool glows = jobID != 0 && member.a_currentJobID == jobID;
    if (m_infoGen.a_textureM) m_infoGen.a_textureM->SetSpriteTexture(row->a_back, false, glows ? "UIItemGlow" : "UIItemEmpty");
    if (glows) m_glowShown = true;
  }
  // Recorded even when no row glowed, so the row's move handler does not repeat the same job.
  m_glowJobID = jobID;
}

// ---- Outsourcing ----

bool UIFirm::IsOutsourcingAllowed(const XMLInfo& business, const XMLInfo& job, int jobRecordID) {
  // The job record's canOutsource sets the default. Each override entry for this job record
  // replaces it, the last one winning, and allows outsourcing only at probability 1 or more.
  // Example: canOutsource 1 with an override of 0.5 gives false.
  bool allowed = job.GetInt("business", "canOutsource") != 0;
  for (const ObjInfo& entry : ReadObjInfoList(business, "jobExtras", "outsourceOverride")) {
    if (entry.a_objInfoID == jobRecordID) allowed = entry.a_probability >= 1.0f;
  }
  return allowed;
}

void UIFirm::CreateOutsourceBox(const FirmStack& firm, const JobStack& job, const XMLInfo& business,
                                const engine::Vec2& position) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets) return;
  // Touch is off, and each click resets the box to the job's stored state, so it shows that state
  // until the rebuild.
  engine::ui::CheckBox* box = factory->CreateImageCheckBox(m_workLayout, position, "UICheckEmpty", "UICheckFull");
  box->setTouchEnabled(false);
  const bool outsourced = job.a_jobOutsourced != 0;
  box->setSelected(outsourced);
  m_outsourceBoxes[job.a_jobID] = box;
  // Worked out once at build and copied into the click handler.
  std::list<ActionProblem> problems;
  if (!IsOutsourcingAllowed(business, sheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID)), job.a_jobInfoID)) {
    problems.push_back(ActionProblem{Text("firmJobNoOutsourced")});
  }
  std::string tip;
  if (problems.empty()) {
    // Cost per hour from the economy, or 0 without it.
    const long long cost = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetOutsourceCost(job.a_jobInfoID) : 0;
    tip = Text("firmOutsourceCostPerHour", "MONEY", Money(cost)) + "\n\n" + Text("firmOutsourceButtonTip");
  } else {
    tip = ActionProblemsText(problems);
  }
  engine::EventListenerMouse* listener = factory->CreateMouseListener(box, 0, 0, "");
  factory->SetHoverTooltip(listener, box, m_infoGen.a_ui, tip);
  const int firmID = firm.a_firmID;
  const int jobID = job.a_jobID;
  listener->onMouseUp = [this, factory, box, firmID, jobID, outsourced, problems](engine::EventMouse* event) {
    box->setSelected(outsourced);
    if (factory->IsLeftClick(event, box, true)) ClickOutsource(firmID, jobID, problems);
  };
}

// Problems are checked first, so their notes show even for a firm no longer displayed. A click for
// a firm other than m_firmID, or on a job whose id comes back 0, changes nothing.
void UIFirm::ClickOutsource(int firmID, int jobID, const std::list<ActionProblem>& problems) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!problems.empty()) {
    ErrorNotes(problems);
    return;
  }
  if (!firms || firmID != m_firmID) return;
  const JobStack job = firms->GetFirmJob(firmID, jobID);
  if (job.a_jobID == 0) return;
  // Flips between 0 and 1; any nonzero stored value counts as outsourced and becomes 0.
  firms->SetJobOutsourced(firmID, jobID, job.a_jobOutsourced != 0 ? 0 : 1);
  QueueFirmRefresh(firmID);
  firms->RefreshFirmAssets(firmID);
}

// ---- Hours labels ----

int UIFirm::NextShownHours(int shown, int target) {
  // Closes kHoursGlideShare (0.6) of the gap, truncated toward zero; when that share is 1 or less
  // in size, the whole gap is taken. From 0 toward 100 the steps land on 60, 84, 93, 97, 98, 99,
  // 100. Downward works the same way: 10 toward 0 gives 4, 2, 1, 0.
  const int d = target - shown;
  if (d == 0) return shown;
  const double part = d * static_cast<double>(firmui_work::kHoursGlideShare);
  const int step = std::fabs(part) <= 1.0 ? d : static_cast<int>(part);
  return shown + step;
}

void UIFirm::StepHoursLabels() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  // Job ids and contract ids index the same m_hoursShown and m_hoursTarget maps, and operator[]
  // reads 0 for a key with no entry. A label already at its target is left untouched.
  for (const std::map<int, engine::Label*>* labels : {&m_jobHoursLabels, &m_contractHoursLabels}) {
    for (const auto& [key, label] : *labels) {
      const int shown = m_hoursShown[key];
      const int next = NextShownHours(shown, m_hoursTarget[key]);
      if (next == shown || !label) continue;
      m_hoursShown[key] = next;
      label->setString(sheets->FormatDuration(next, true));
    }
  }
}

// ---- The contracts ----

std::string UIFirm::ContractsTitle(int active, int limit) const {
  // The count appears only with a positive limit: 2 active of 5 adds " (2/5)".
  std::string title = Text("contractsTitle");
  if (limit > 0) title += " (" + IntToString(active) + "/" + IntToString(limit) + ")";
  return title;
}

void UIFirm::RefreshContractsPage(const FirmStack& firm, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!SelectedPerson() || !factory || !sheets || !m_workLayout) return;
  const float s = UIScale();
  // Only the contract maps are cleared here; RefreshJobsPage already emptied the layout.
  m_contractHoursLabels.clear();
  m_contractCancelButtons.clear();
  const XMLInfo business = Business(firm);
  const int limit = m_infoGen.a_cityCatalogue ? m_infoGen.a_cityCatalogue->GetMaxContracts(business) : 0;
  const int firmID = firm.a_firmID;
  const bool newOffers = firm.a_newContractsFlag;
  m_contractsTitle =
      factory->CreateListItem(m_workLayout, 0, false, "UIItemTitle", "UIIconFirmContract",
                              ContractsTitle(static_cast<int>(firm.m_activeContracts.size()), limit),
                              cursor - engine::Vec2(firmui_work::kIndent * s, 0.0f));
  engine::Sprite* back = m_contractsTitle->a_back;
  // A limit of 0 or less greys the title, turns its tip red and makes a click post a note instead
  // of opening the contracts tab.
  if (limit <= 0) factory->GreyOutNode(back);
  if (newOffers) {
    // The mark sits on the title at 80% of its width and half its height.
    engine::Sprite* mark = factory->CreateCentredSprite(back, false, 1, "UIArrowExclamation", engine::Vec2());
    mark->setPosition(engine::Vec2(back->getContentSize().width * 0.8f, back->getContentSize().height * 0.5f));
    mark->setName("UIArrowExclamation");
  }
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_contractsTitle);
  factory->SetHoverTooltip(listener, back, m_infoGen.a_ui,
                           limit <= 0 ? "@RED@" + Text("firmNoContracts") + "@@" : Text("firmViewContracts"));
  const int siteID = firm.a_siteID;
  listener->onMouseUp = [this, factory, back, firmID, siteID, limit, newOffers](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) ClickContractsTitle(firmID, siteID, limit, newOffers);
  };
  cursor.y -= back->getContentSize().height * s * firmui_work::kSpacing;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  // A contract's name that needs two lines moves its row, and those after it, down.
  RowStack stack(m_workLayout, firmui_work::kRowGap * s, cursor.y + back->getContentSize().height * s * 0.5f);
  for (const auto& [contractID, contract] : firm.m_activeContracts) {
    stack.Begin();
    std::shared_ptr<UIButton> row =
        builder ? builder->CreateContractRow(m_workLayout, &cursor, firmID, false, contract) : nullptr;
    if (row) factory->FitLabel(row, firmui_work::kContractLabelUnits, false);
    const int remaining = std::max(0, contract.GetRemainingHours());
    // The label starts at the contract's remaining hours, clamped at 0; SetContractHoursTarget
    // below then reads the target from the firm.
    m_hoursShown[contractID] = remaining;
    engine::Label* hours = factory->CreateLabel(m_workLayout, false, 0, sheets->FormatDuration(remaining, true),
                                                cursor + engine::Vec2(firmui_work::kContractHoursX * s, 0.0f));
    hours->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    m_contractHoursLabels[contractID] = hours;
    engine::EventListenerMouse* hoursListener = factory->CreateMouseListener(hours, 0, 0, "");
    const int id = contractID;
    hoursListener->onMouseMove = [this, factory, hours, firmID, id](engine::EventMouse* event) {
      if (factory->HitTest(hours, true, event->getLocationInView())) Tip(GetContractHoursTip(firmID, id));
    };
    SetContractHoursTarget(firmID, contractID);
    std::shared_ptr<UIButton> cancel = factory->CreateButton(m_workLayout, 0, true, false, true, false, firmui_work::kButtonHover,
                                                             "UIIconContractCancel", "", "",
                                                             cursor + engine::Vec2(firmui_work::kCancelX * s, 0.0f));
    m_contractCancelButtons[contractID] = cancel;
    engine::Sprite* cancelBack = cancel->a_back;
    engine::EventListenerMouse* cancelListener = factory->CreateButtonListener(0, cancel);
    factory->SetHoverTooltip(cancelListener, cancelBack, m_infoGen.a_ui, Text("cancel"));
    cancelListener->onMouseUp = [this, factory, cancelBack, firmID, id](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, cancelBack, true)) AskToCancelContract(firmID, id);
    };
    stack.End(cursor);
    // A failed contract row falls back to the title's height, so the cursor still moves.
    const float height = row ? row->a_back->getContentSize().height : back->getContentSize().height;
    cursor.y -= height * s * firmui_work::kSpacing;
  }
}

// Opens the contracts tab for the selected person; with new offers, a firm refresh is also queued
// after it opens.
void UIFirm::ClickContractsTitle(int firmID, int siteID, int limit, bool newOffers) {
  if (limit <= 0) {
    Note(Text("firmNoContracts"));
    return;
  }
  const std::shared_ptr<Person> person = SelectedPerson();
  UIFirmJob* options = m_infoGen.a_ui ? m_infoGen.a_ui->m_firmJob : nullptr;
  if (!person || !options) return;
  options->OpenContractsTab(person->m_objectID, siteID, firmID);
  if (newOffers) QueueFirmRefresh(firmID);
}

void UIFirm::SetContractHoursTarget(int firmID, int contractID) {
  if (!ShowsFirm(firmID) || m_contractHoursLabels.count(contractID) == 0) return;
  const FirmStack firm = Firm(firmID);
  const auto active = firm.m_activeContracts.find(contractID);
  // A contract no longer active gets a target of 0, so its label glides down to zero hours.
  const int remaining = active == firm.m_activeContracts.end() ? 0 : active->second.GetRemainingHours();
  m_hoursTarget[contractID] = std::max(0, remaining);
}

std::string UIFirm::GetContractHoursTip(int firmID, int contractID) const {
  const ContractStack contract =
      m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirmContract(firmID, contractID) : ContractStack{};
  // Lists the remaining hours per job record, named from the sheets and clamped at 0. Without
  // entries or sheets, only the heading line is returned.
  const std::map<int, int> byJob = contract.GetRemainingHoursByJob();
  std::string text = Text("contractHoursToComplete") + "\n\n";
  if (byJob.empty() || !m_infoGen.a_xmlSheets) return text;
  text += "[" + Text("remainingHours") + "]\n";
  for (const auto& [jobRecordID, hours] : byJob) {
    const std::string name = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(jobRecordID)).GetName();
    text += PadTextToWidth(" " + name, IntToString(std::max(0, hours))) + "\n";
  }
  return text;
}
