// Action buttons and action rows: where a player's click becomes a queued
// action, and where the automatic-play priorities are set.
#include <algorithm>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "actions/QuestM.h"
#include "core/ActionProblemsText.h"
#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/RichText.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIStocks.h"
#include "ui/tips/TipM.h"
#include "scene/KeyMap.h"
#include "world/MapM.h"

namespace {

// The weight number's drop below the badge, multiplied by UIScale.
constexpr float kWeightDrop = -24.0f;
constexpr float kWeightScale = 0.35f;  // 0.7 of the rich text's own half scale
constexpr engine::GLubyte kWeightOpacity = 192;
// ClickPriority wraps priority levels within this count.
constexpr int kPriorityLevels = 5;  // 0 (none) to 4
// Key codes that ClickPriority checks: holding either shift also gives the new priority to the
// rest of the household.
constexpr int kLeftShift = 12;
constexpr int kRightShift = 13;
// The same timing is passed to both the row-to-queue and badge-to-queue flights.
const engine::Vec2 kFlightTiming(0.0f, 0.5f);

}  // namespace

// ---- Resolving ----

PlayerAction UIInfoBuilder::ResolveSpecialAction(int personID, int siteID, const XMLInfo& source, int tagID,
                                                 long long moneyCents, std::list<ActionProblem>* problems,
                                                 int propertyID, int firmID, const std::string& actionType,
                                                 const std::string& section, const std::string& key,
                                                 ActionCheckOptions options) const {
  // Returns an empty PlayerAction when the manager or factory is missing; callers take an empty
  // action type to mean "no row".
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_actionFact) return PlayerAction{};
  return people->m_actionFact->ResolveSpecialAction(personID, siteID, source, tagID, moneyCents, problems, propertyID,
                                                    firmID, actionType, section, key, options);
}

// ---- Action buttons and rows ----

std::shared_ptr<UIButton> UIInfoBuilder::CreateActionButton(int personID, int siteID, const XMLInfo& source, int tagID,
                                                            long long moneyCents, std::list<ActionProblem>* problems,
                                                            engine::Node* parent, engine::Vec2* rowPosition,
                                                            engine::Vec2* detailCursor, int propertyID, int firmID,
                                                            const std::string& actionType,
                                                            const std::string& section, const std::string& key,
                                                            ActionCheckOptions options,
                                                            const std::string& extraTip) const {
  // The caller may pass no list; the local one then collects the reasons, so greying and tooltips
  // still reflect them.
  std::list<ActionProblem> local;
  std::list<ActionProblem>& reasons = problems ? *problems : local;
  const PlayerAction action = ResolveSpecialAction(personID, siteID, source, tagID, moneyCents, &reasons, propertyID,
                                                   firmID, actionType, section, key, options);
  // Returns no row when the action did not resolve or the sheets are missing.
  if (action.a_actionType.empty() || !m_infoGen.a_xmlSheets) return nullptr;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const XMLInfo record = sheets->GetAvailableData(ObjInfo(action.a_actionObjInfoID));
  // CreateItemRow puts the problem text before this tip, and any extra tip goes after it on a new
  // line.
  std::string tip = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetActionTip(action, record.GetObjInfoID(), 0, 1.0f, reasons,
                                                                       sheets->Translate("moneyTitle"))
                                     : "";
  if (!extraTip.empty()) tip += "\n" + extraTip;
  return CreateItemRow(action, parent, rowPosition, detailCursor, record.GetName(), tip, reasons, options);
}

// Adds an action row and, at kActionPriorityColumn on the same line, the automatic-play priority
// badge for the action. It then advances the cursor past the row. The row's detail box goes to a
// local cursor that is discarded.
std::shared_ptr<UIButton> UIInfoBuilder::CreateActionRow(int candidateKind, int personID, int siteID,
                                                         const XMLInfo& source, int tagID, long long moneyCents,
                                                         std::list<ActionProblem>* problems, engine::Node* parent,
                                                         engine::Vec2* cursor, const std::string& actionType,
                                                         const std::string& section, const std::string& key,
                                                         ActionCheckOptions options) const {
  std::list<ActionProblem> local;
  std::list<ActionProblem>& reasons = problems ? *problems : local;
  const PlayerAction action = ResolveSpecialAction(personID, siteID, source, tagID, moneyCents, &reasons, 0, 0,
                                                   actionType, section, key, options);
  PeopleM* people = m_infoGen.a_peopleM;
  if (action.a_actionType.empty() || !m_infoGen.a_xmlSheets || !people || !people->m_autoPlay || !cursor) {
    return nullptr;
  }
  const XMLInfo record = m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(action.a_actionObjInfoID));
  const std::string tip =
      m_infoGen.a_tipM ? m_infoGen.a_tipM->GetActionTip(action, record.GetObjInfoID(), 0, 1.0f, reasons, "") : "";
  engine::Vec2 detailCursor;
  std::shared_ptr<UIButton> row =
      CreateItemRow(action, parent, cursor, &detailCursor, record.GetName(), tip, reasons, options);
  bool existed = false;
  // The candidate is built from kind, person, site, resolved action and tag. The existed flag it
  // sets is not used here.
  const AutoStack candidate = people->m_autoPlay->CreateAutoStack(candidateKind, personID, siteID,
                                                                  record.GetObjInfoID(), tagID, 0, 0, existed);
  CreatePriorityRow(parent, personID, false, *cursor + engine::Vec2(kActionPriorityColumn * UIScale(), 0.0f),
                    candidate);
  // The cursor moves only after the row and badge are placed, so both use the same row position.
  if (m_infoGen.a_uiFactory && row) m_infoGen.a_uiFactory->AdvanceLayoutCursor(*cursor, row, false, true);
  return row;
}

// Returns no row without a factory, parent or row position. The hover tooltip is the problem text
// followed by the tip.
std::shared_ptr<UIButton> UIInfoBuilder::CreateItemRow(const PlayerAction& action, engine::Node* parent,
                                                       engine::Vec2* rowPosition, engine::Vec2* detailCursor,
                                                       const std::string& name, const std::string& tip,
                                                       const std::list<ActionProblem>& problems,
                                                       ActionCheckOptions options) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent || !rowPosition) return nullptr;
  std::shared_ptr<UIButton> row =
      factory->CreateListItem(parent, 0, true, "UIItemBlank", action.a_secondImage, name, *rowPosition);
  factory->FitLabel(row, kLabelWidthUnits, false);
  // Any problem greys the row. ClickActionRow treats a back below full opacity as disabled.
  if (!problems.empty()) {
    factory->GreyOutNode(row->a_back);
    factory->GreyOutNode(row->a_label);
  }
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
  factory->SetHoverTooltip(listener, row->a_back, m_infoGen.a_ui, ActionProblemsText(problems) + tip);
  const UIInfoBuilder* builder = this;
  // The handler captures copies of the action and problems plus the builder pointer, so the
  // builder has to outlive the row's listener.
  listener->onMouseUp = [builder, factory, row, action, problems](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, row->a_back, true)) builder->ClickActionRow(row, action, problems);
  };
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> selected = people ? people->GetSelectedPerson() : nullptr;
  // The detail box is built for the selected person, not the person the action was resolved for,
  // and only when a detail cursor is given.
  if (selected && detailCursor) {
    AddActionInfo(selected->m_objectID, action.a_actionObjInfoID, parent, *rowPosition, *detailCursor,
                  ActionInfoOptions(options));
  }
  return row;
}

void UIInfoBuilder::ClickActionRow(const std::shared_ptr<UIButton>& row, const PlayerAction& action,
                                   const std::list<ActionProblem>& problems) const {
  UI* ui = m_infoGen.a_ui;
  if (!row || !row->a_back) return;
  // On a disabled row, the first problem is shown as an error note and nothing is queued.
  if (row->a_back->getOpacity() < 255) {
    if (!problems.empty() && ui && ui->m_topDash) ui->m_topDash->PushErrorNote(problems.front().a_problemString);
    return;
  }
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  if (!person) return;
  // The action is queued for the selected person. The row's icon then flies to that person's
  // queue, and the UI records the action as pending.
  person->m_actionM.AddAction(action, true);
  if (m_infoGen.a_animM) {
    m_infoGen.a_animM->FlyActionToQueue(row->a_back, person->m_objectID, action.a_secondImage, kFlightTiming);
  }
  if (ui) ui->SetPendingAction(action);
  // A click on a job search reports QUESTCLICKFINDJOB with the action's tag, for quests waiting on
  // it.
  if (action.a_actionXMLSubType == "actionSearchJob" && m_infoGen.a_questM) {
    m_infoGen.a_questM->QuestEvent("QUESTCLICKFINDJOB", action.a_actionTagID, 0, 0, 0, -1);
  }
}

// ---- Priorities ----

// The weight the candidate's priority level gives it for the person (the
// last scoring's sum is in the thoughts tooltip beside it).
int UIInfoBuilder::GetPriorityWeightValue(int personID, const AutoStack& candidate) const {
  PeopleM* people = m_infoGen.a_peopleM;
  // Without automatic play, an unset priority (0) gives -1000 and any set level gives 0.
  if (!people || !people->m_autoPlay) return candidate.a_priority != 0 ? 0 : -1000;
  return static_cast<int>(
      people->m_autoPlay->GetPriorityWeight(people->GetPerson(personID, false), candidate.a_priority));
}

// Returns the badge and its arrow, or an empty pair when the person, factory or parent is missing.
std::pair<std::shared_ptr<UIButton>, std::shared_ptr<UIButton>> UIInfoBuilder::CreatePriorityRow(
    engine::Node* parent, int personID, bool showWeight, const engine::Vec2& position,
    const AutoStack& candidate) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !factory || !parent) return {};
  const float s = UIScale();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const UIInfoBuilder* builder = this;

  std::shared_ptr<UIButton> number =
      factory->CreateListItem(parent, 0, false, GetNumberSprite(candidate.a_priority), "", "", position);
  engine::EventListenerMouse* numberListener = factory->CreateButtonListener(0, number);
  const std::string changeTip =
      sheets ? sheets->Translate("priorityChangeTip", "PERSONNAME", person->m_charStack.GetFullName()) : "";
  factory->SetHoverTooltip(numberListener, number->a_back, m_infoGen.a_ui, changeTip);
  // A left click steps the level down and a right click steps it up; ClickPriority wraps the
  // result.
  numberListener->onMouseUp = [builder, factory, number, personID, candidate](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, number->a_back, true)) {
      builder->ClickPriority(number, personID, candidate, -1);
    } else if (factory->IsRightClick(event, number->a_back)) {
      builder->ClickPriority(number, personID, candidate, 1);
    }
  };

  // The arrow stands right of the badge, whatever their pictures' sizes.
  engine::Vec2 arrowAt = position;
  // Advancing a copy of the position moves it past the badge, whatever the badge picture's width.
  factory->AdvanceLayoutCursor(arrowAt, number, true, true);
  std::shared_ptr<UIButton> arrow =
      factory->CreateListItem(parent, 0, false, GetChangeArrowSprite(candidate), "", "", arrowAt);
  engine::Node* arrowBack = arrow->a_back;
  const int autoStackID = candidate.a_autoStackID;
  // Only the stack ID is captured, so ShowThoughtsTip reads the candidate as it stands at hover
  // time.
  factory->CreateButtonListener(0, arrow)->onMouseMove = [builder, arrowBack, personID,
                                                          autoStackID](engine::EventMouse* event) {
    builder->ShowThoughtsTip(event, arrowBack, personID, autoStackID);
  };

  const OptionsData* options = m_infoGen.a_optionsData;
  // The weight number is shown when the caller asks for it or in debug mode.
  if (showWeight || (options && options->a_isDebug)) {
    engine::ui::RichText* weight = factory->CreateRichText(
        parent, true, SignedColouredNumberText(GetPriorityWeightValue(personID, candidate)), "Text", engine::Vec2());
    weight->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Under the middle of the badge and its arrow.
    const float pairWidth = arrowAt.x - position.x + arrowBack->getBoundingBox().size.width;
    // For example, with the badge at x 100 and a 20-wide arrow at x 130, the pair is 50 wide and
    // the number is centred at x 125.
    weight->setPosition(position + engine::Vec2(pairWidth * 0.5f, kWeightDrop * s));
    weight->setScale(kWeightScale * s);
    weight->setOpacity(kWeightOpacity);
    factory->CreateMouseListener(weight, 0, 0, "")->onMouseMove = [builder, weight, personID,
                                                                  autoStackID](engine::EventMouse* event) {
      builder->ShowThoughtsTip(event, weight, personID, autoStackID);
    };
  }
  return {number, arrow};
}

// Shows the tip only while the node is under the pointer. The stack is fetched again by ID so the
// thoughts reflect clicks made since the row was built.
void UIInfoBuilder::ShowThoughtsTip(engine::EventMouse* event, engine::Node* node, int personID,
                                    int autoStackID) const {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_autoPlay || !IsHovered(node, event)) return;
  const AutoStack current = people->m_autoPlay->GetAutoStack(personID, autoStackID);
  AttachTip(m_infoGen.a_tipM ? m_infoGen.a_tipM->GetThoughtsTip(personID, current) : "");
}

void UIInfoBuilder::ClickPriority(const std::shared_ptr<UIButton>& number, int personID, const AutoStack& candidate,
                                  int step) const {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_autoPlay) return;
  AutoPlay& autoPlay = *people->m_autoPlay;
  const int current = autoPlay.GetAutoStack(personID, candidate.a_autoStackID).a_priority;
  // The double modulo keeps negative sums in range. Level 0 with step -1 gives (-1 % 5 + 5) % 5 =
  // 4, and level 4 with step +1 gives 0.
  const int priority = ((current + step) % kPriorityLevels + kPriorityLevels) % kPriorityLevels;
  // The badge flies to the queue only when the stack was newly added, not when an existing one
  // changed level.
  const bool existed = autoPlay.AddAutoStack(personID, priority, candidate);
  if (!existed && m_infoGen.a_animM && number && number->a_back) {
    const engine::Vec2 from = number->a_back->convertToWorldSpace(number->a_back->getAnchorPointInPoints());
    m_infoGen.a_animM->FlySiteToQueue(from, personID, GetNumberSprite(priority), kFlightTiming);
  }
  // Every view that shows this priority is refreshed; the automatic-play panel is refreshed only
  // while it is visible.
  if (UI* ui = m_infoGen.a_ui) {
    if (ui->m_autoPlay && ui->m_autoPlay->IsUIParentVisible()) ui->m_autoPlay->RefreshAutoPlay(personID);
    if (ui->m_firm) ui->m_firm->UpdateAutoPriority(candidate.a_firmID, personID, candidate.a_autoStackID);
    if (ui->m_aLayout) ui->m_aLayout->RebuildTab(personID, candidate.a_siteID);
    if (ui->m_stocks) ui->m_stocks->RefreshTrade();
  }
  const KeyMap* keys = m_infoGen.a_keyMap;
  // Shift applies the same level across the household, through SetHouseholdPriority.
  if (keys && (keys->IsKeyHeld(kLeftShift) || keys->IsKeyHeld(kRightShift))) SetHouseholdPriority(priority, candidate);
}

// Returns early when any of the managers or the sheets are missing. The home's record is read only
// when a current home exists (property ID above zero).
void UIInfoBuilder::SetHouseholdPriority(int priority, const AutoStack& candidate) const {
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!people || !people->m_autoPlay || !people->m_actionFact || !sheets) return;
  XMLInfo homeRecord;
  const HouseStack home =
      m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID) : HouseStack{};
  const bool hasHome = home.a_propertyID > 0;
  if (hasHome) homeRecord = sheets->GetRestateInfo(false, home.a_objInfo);
  // Without a map manager, a default Site is used for the lookup.
  const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(candidate.a_siteID) : Site{};
  const XMLInfo siteRecord = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  const auto offers = [&candidate](const std::vector<ObjInfo>& actions) {
    return std::any_of(actions.begin(), actions.end(),
                       [&candidate](const ObjInfo& entry) { return entry.a_objInfoID == candidate.a_actionObjInfoID; });
  };
  // Each member gets the candidate when its action is among their passion actions at the
  // candidate's site. Failing that, the member's home activities are checked.
  for (int member : people->GetPersonIDs()) {
    const ActionFact& rules = *people->m_actionFact;
    // The sheets list a site's activities under "activities" and a home's under "home".
    bool offered = offers(rules.GetPassionActions(member, site.a_siteObjInfoID, siteRecord, site.a_siteID, "activities",
                                                  "activity"));
    // The home is checked only when the site does not offer the action, so the stack is added at
    // most once per member.
    if (!offered && hasHome) {
      offered = offers(rules.GetPassionActions(member, home.a_objInfo.a_objInfoID, homeRecord, home.a_siteID, "home", "activity"));
    }
    if (offered) people->m_autoPlay->AddAutoStack(member, priority, candidate);
  }
}
