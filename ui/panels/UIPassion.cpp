/*
 * Builds and runs a panel for one passion held in PassionM, with a header row and three tabs:
 * participants, goal outcomes and activity sites. TogglePassion or OpenPassion leads to
 * BuildHeader, which makes the icon, the abandon and help buttons and the tab titles, then hands
 * the chosen tab to SelectTab. Each tab builder first empties the shared tab layouts through
 * ClearPassionLayouts, and RefreshTab rebuilds whichever tab m_currentTab names, closing the panel
 * once the passion no longer exists. Each Update moves the shown outcome weights toward their
 * targets, and abandoning needs two clicks, tracked by m_confirmShown and m_confirmButton.
 */
#include "ui/panels/UIPassion.h"

#include <algorithm>
#include <cmath>

#include "actions/PassionM.h"
#include "core/ActionProblemsText.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/BodyStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UICharacterKit.h"
#include "ui/panels/UIPaction.h"
#include "scene/AudioM.h"
#include "scene/MyCam.h"

namespace {

// Passed as the cause ID to ChangeHappiness when the starter's happiness changes on abandoning.
constexpr int kAbandonHappinessCause = 1236;
// Once a frame's step would be no larger than this, StepWeightLabels jumps the whole remaining
// gap, so the shown value lands exactly on the target and the zero-difference check then skips it.
constexpr float kWeightSnap = 0.001f;
// Fraction of the remaining gap covered per frame. For example, shown 0 and target 0.5 gives 0.2,
// 0.32, 0.392 and so on, closing in geometrically.
constexpr float kWeightStep = 0.4f;
// The confirm prompt's back node gets this name so ToggleConfirmPrompt can find and remove it
// without keeping a pointer.
const char* const kConfirmName = "confirmLabel";

}  // namespace

// The sites, participants and goals layouts share one origin below the header, because
// ClearPassionLayouts empties all three before any tab is built and only one tab fills its layout
// at a time.
void UIPassion::CreateLayout() {
  UIParent::CreateLayout();
  const float s = UIScale();
  charpanels::PlaceFrame(*this, 0.15f, 0.5f, "UIBackPassion");
  m_headerLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-217.75f * s, -35.75f * s));
  m_sitesLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-217.75f * s, -97.5f * s));
  m_participantsLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-217.75f * s, -97.5f * s));
  m_goalsLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-217.75f * s, -97.5f * s));
  CreateCloseButton(true);
}

// Returns false when there is no factory, so click handlers do nothing rather than dereference
// null.
bool UIPassion::IsClick(engine::EventMouse* event, engine::Node* node) const {
  return m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->IsLeftClick(event, node, true);
}

// 0 stands for the open passion, and any other ID passes only if it matches it. With 7 open, 0 and
// 7 give 7 while 9 gives 0, which callers reject through their id < 1 check.
int UIPassion::ResolvePassionID(int passionID) const {
  if (passionID == 0) return m_passionID;
  return passionID == m_passionID ? passionID : 0;
}

// Only tab content and its bookkeeping are reset here; the header and the weight maps are left to
// the callers that need them cleared.
void UIPassion::ClearPassionLayouts() {
  for (engine::Node* layout : {m_sitesLayout, m_participantsLayout, m_goalsLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_weightLabels.clear();
  m_shownTiles.clear();
  m_shownEntries.clear();
  m_goalItems.clear();
  m_siteSearches.clear();
  m_outcomeRows.clear();
}

void UIPassion::ClearPassionMaps() {
  m_shownWeights.clear();
  m_targetWeights.clear();
}

// m_passionID must be set after ClosePassion zeroes it and before OpenPassion runs, since
// ResolvePassionID turns any ID other than the open one into 0 and OpenPassion would then build
// nothing.
void UIPassion::TogglePassion(int passionID) {
  if (IsUIParentVisible() && m_passionID == passionID) {
    ClosePassion();
    return;
  }
  ClosePassion();
  Open();
  m_passionID = passionID;
  OpenPassion(passionID, "");
}

void UIPassion::ClosePassion() {
  SetVisible(false);
  if (m_headerLayout) m_headerLayout->removeAllChildren();
  ClearPassionLayouts();
  m_passionID = 0;
  ClearPassionMaps();
  m_confirmShown = false;
  m_confirmButton.clear();
}

// Only records a request for the goal-outcomes tab; Update serves it later, and the argument is
// ignored.
void UIPassion::SetTabGoalOutcomes(int /*unused*/) {
  m_requestedTab = "TabGoalOutcomes";
  m_requestedPassionID = 0;
}

void UIPassion::RefreshTab() {
  if (!IsUIParentVisible()) return;
  // A passion given up meanwhile (its last participant died) has nothing left to show.
  if (m_infoGen.a_peopleM && m_passionID > 0 && m_infoGen.a_peopleM->m_passionM.m_passions.count(m_passionID) == 0) {
    ClosePassion();
    return;
  }
  if (m_currentTab == "TabGoalOutcomes") {
    BuildGoalOutcomesTab(m_passionID);
  } else if (m_currentTab == "TabActivitySites") {
    BuildActivitySitesTab(m_passionID);
  } else if (m_currentTab == "TabParticipants") {
    BuildParticipantsTab(m_passionID);
  }
}

void UIPassion::Update() {
  UIParent::Update();
  // A request is served only when the goal-outcomes tab is already current. Otherwise it stays
  // pending until that tab becomes current. The stored ID is 0, so the build resolves to the open
  // passion.
  const bool requested = !m_requestedTab.empty() || m_requestedPassionID != 0;
  if (requested && m_currentTab == m_requestedTab) {
    BuildGoalOutcomesTab(m_requestedPassionID);
    m_requestedTab.clear();
    m_requestedPassionID = 0;
  }
  StepWeightLabels();
}

// Scales a fraction to a percentage before formatting, so 0.125 is formatted from 12.5.
std::string UIPassion::ChanceText(float chance) { return FloatToString(chance * 100.0, 2) + "%"; }

void UIPassion::StepWeightLabels() {
  if (!IsUIParentVisible()) return;
  for (const auto& [outcome, label] : m_weightLabels) {
    const float diff = m_targetWeights[outcome] - m_shownWeights[outcome];
    if (diff == 0.0f) continue;
    // The step is 40% of the gap until that step shrinks to kWeightSnap or less. Then it is the
    // whole gap, so a gap of 0.002 moves 0.0008 while a gap of 0.0025 is closed at once.
    const float step = std::fabs(kWeightStep * diff) <= kWeightSnap ? diff : kWeightStep * diff;
    m_shownWeights[outcome] += step;
    if (label) label->setString(ChanceText(m_shownWeights[outcome]));
  }
}

// Gives the selected person only if they take part in the open passion; no selection, or a
// non-participant, gives null.
std::shared_ptr<Person> UIPassion::GetParticipatingSelectedPerson() const {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return nullptr;
  const std::shared_ptr<Person> selected = people->GetPerson(people->m_selectedPerson, false);
  if (!selected || !people->m_passionM.GetPassion(m_passionID).HasParticipant(selected->m_objectID)) return nullptr;
  return selected;
}

void UIPassion::OpenPassion(int passionID, const std::string& tab) {
  const int id = ResolvePassionID(passionID);
  // Every builder below dereferences the factory, people and sheets, so all three must be present,
  // and the panel must be visible with a valid resolved ID.
  if (!IsUIParentVisible() || id < 1 || !m_infoGen.a_uiFactory || !m_infoGen.a_peopleM || !m_infoGen.a_xmlSheets) {
    return;
  }
  BuildHeader(id, tab);
}

void UIPassion::BuildHeader(int passionID, const std::string& tab) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  PeopleM& people = *m_infoGen.a_peopleM;
  const float s = UIScale();
  // The header and all tab content are rebuilt from scratch, and any pending abandon confirmation
  // is dropped with them.
  m_headerLayout->removeAllChildren();
  ClearPassionLayouts();
  m_confirmShown = false;
  m_confirmButton.clear();
  const PassionStack passion = people.m_passionM.GetPassion(passionID);
  const XMLInfo record = sheets.GetPassionInfo(false, ObjInfo(passion.a_passionObjInfoID));
  const std::string name = record.GetName();
  // The scroll is created hidden. The participants tab uses it to page through candidates.
  m_scroll = CreateScroll(m_headerLayout, engine::Vec2(217.75f * s, -390.0f * s));
  m_scroll->SetVisible(false);

  const std::shared_ptr<UIButton> icon =
      factory.CreateTextRow(m_headerLayout, 1.0f, 0, false, record.GetImage("icon"), "", engine::Vec2(), s);
  std::string iconTip = name;
  // The starter line is added only while that person can still be found.
  if (const std::shared_ptr<Person> starter = people.GetPerson(passion.m_passionStartingPersonID, false)) {
    iconTip += "\n" + sheets.Translate("passionStarter", "PERSONNAME", starter->m_charStack.GetFullName());
  }
  factory.CreateTooltipListener(icon->a_back, m_infoGen.a_ui, iconTip);
  AddAbandonButton(passionID, name, record.GetStat("abandonHappiness"));
  if (m_infoGen.a_uiInfoBuilder) {
    factory.LineUpButtons({m_abandonButton, m_infoGen.a_uiInfoBuilder->CreateHelpButton(
                                                98901, m_headerLayout, engine::Vec2(422.5f * s, 0.0f))});
  }
  engine::Vec2 cursor;
  engine::Vec2 offset(139.75f * s, 0.0f);
  m_tabButtons.clear();
  // Each entry maps a tab name to its title icon and the translation key of its title.
  const std::pair<const char*, std::pair<const char*, const char*>> tabs[] = {
      {"TabParticipants", {"UIIconNetwork", "passionParticipants"}},
      {"TabGoalOutcomes", {"UIIconGoal", "goalTitle"}},
      {"TabActivitySites", {"UIIconActivity", "activities"}}};
  for (const auto& [tabName, iconAndKey] : tabs) {
    // Without the info builder no tab buttons are made, and the tab map passed to SelectTab stays
    // empty.
    if (!m_infoGen.a_uiInfoBuilder) break;
    auto [listener, button] = m_infoGen.a_uiInfoBuilder->CreateSectionTitle(
        m_headerLayout, cursor, offset, iconAndKey.first, sheets.Translate(iconAndKey.second));
    m_tabButtons[tabName] = button;
    const std::string name2 = tabName;
    engine::Node* back = button->a_back;
    // The handler runs the matching builder, which sets m_currentTab, and only then moves the glow
    // so it marks the tab just built. Any name other than the first two builds the activity sites
    // tab.
    listener->onMouseUp = [this, back, name2, passionID](engine::EventMouse* event) {
      if (!IsClick(event, back)) return;
      if (name2 == "TabParticipants") {
        BuildParticipantsTab(passionID);
      } else if (name2 == "TabGoalOutcomes") {
        BuildGoalOutcomesTab(passionID);
      } else {
        BuildActivitySitesTab(passionID);
      }
      if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
    };
  }
  // An empty tab argument opens goal outcomes, which is also the fallback given to SelectTab.
  const std::string requested = tab.empty() ? "TabGoalOutcomes" : tab;
  SelectTab(m_currentTab, m_tabButtons, requested, "TabGoalOutcomes");
}

// ---- Abandoning ----

void UIPassion::AddAbandonButton(int passionID, const std::string& passionName, float abandonHappiness) {
  // The tooltip is rebuilt on every hover, so it shows the starter as they are at that moment. A
  // click goes through ToggleConfirmPrompt, so abandoning takes a first click to show the prompt
  // and a second on the same button to act.
  UIFactory& factory = *m_infoGen.a_uiFactory;
  const float s = UIScale();
  const std::shared_ptr<UIButton> button = factory.CreateLeftButton(m_headerLayout, 0, false, "UIItemActivate",
                                                                    "ActionLeave", "", engine::Vec2(370.5f * s, 0.0f));
  button->SetScale(0.7f, s);
  m_abandonButton = button;
  engine::Node* back = button->a_back;
  engine::EventListenerMouse* listener = factory.CreateButtonListener(0, button);
  listener->onMouseMove = [this, back, passionID, abandonHappiness](engine::EventMouse* event) {
    if (m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->HitTest(back, true, event->getLocationInView())) {
      charpanels::AttachTip(m_infoGen.a_ui, GetAbandonTooltipText(passionID, abandonHappiness));
    }
  };
  listener->onMouseUp = [this, back, passionID, passionName, abandonHappiness](engine::EventMouse* event) {
    if (!IsClick(event, back)) return;
    if (ToggleConfirmPrompt("abandonPassion")) AbandonPassion(passionID, passionName, abandonHappiness);
  };
}

// The first line is always the abandon text. The starter line and the happiness line appear only
// when the starter exists, and the final newline is trimmed. The cast truncates toward zero, so
// -12.7 is shown as -12.
std::string UIPassion::GetAbandonTooltipText(int passionID, float abandonHappiness) const {
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_peopleM) return "";
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const PassionStack passion = m_infoGen.a_peopleM->m_passionM.GetPassion(passionID);
  std::string text = sheets.Translate("passionAbandon") + "\n";
  if (const auto starter = m_infoGen.a_peopleM->GetPerson(passion.m_passionStartingPersonID, false)) {
    text += sheets.Translate("passionStarter", "PERSONNAME", starter->m_charStack.GetFullName()) + "\n";
    text += PadTextToWidth(" " + sheets.GetCatalogueText(1152),
                           SignedColouredNumberText(static_cast<long long>(abandonHappiness))) + "\n";
  }
  TrimTrailingChar(text, "\n");
  return text;
}

void UIPassion::AbandonPassion(int passionID, const std::string& passionName, float abandonHappiness) {
  PeopleM& people = *m_infoGen.a_peopleM;
  const PassionStack passion = people.m_passionM.GetPassion(passionID);
  // The starter is looked up through the passion, so the happiness change must come before
  // RemovePassion.
  if (const auto starter = people.GetPerson(passion.m_passionStartingPersonID, false)) {
    starter->m_experience.ChangeHappiness(abandonHappiness, kAbandonHappinessCause, true);
    // The starter's panel takes the new points, and its happiness label runs to them.
    if (m_infoGen.a_ui && m_infoGen.a_ui->m_dash) {
      // Storing the need values before queuing the refresh gives the panel the values to animate
      // from.
      if (UIPaction* paction = m_infoGen.a_ui->m_dash->FindPaction(starter->m_objectID)) paction->StoreNeedValues();
      m_infoGen.a_ui->m_dash->QueuePactionRefresh(starter->m_objectID);
    }
  }
  // Removal happens before the note and before ClosePassion, so a later refresh finds no passion
  // and will not reopen it.
  people.m_passionM.RemovePassion(passionID);
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash && m_infoGen.a_xmlSheets) {
    m_infoGen.a_ui->m_topDash->PushNote(
        2, m_infoGen.a_xmlSheets->Translate("passionAbandoned", "PASSIONNAME", passionName), "", "");
  }
  ClosePassion();
}

// Returns true only for a second click on the same button while its prompt is shown; that click
// removes the prompt and also clears the weight maps. Any other click shows a fresh prompt and
// returns false.
bool UIPassion::ToggleConfirmPrompt(const std::string& buttonName) {
  if (m_confirmShown && m_confirmButton == buttonName) {
    if (m_headerLayout) m_headerLayout->removeChildByName(kConfirmName);
    m_confirmShown = false;
    m_confirmButton.clear();
    ClearPassionMaps();
    return true;
  }
  // A click on the other destructive button asks anew for that button.
  if (m_headerLayout) m_headerLayout->removeChildByName(kConfirmName);
  m_confirmShown = true;
  m_confirmButton = buttonName;
  // The state is already marked as shown here, so even when no prompt can be drawn, the next click
  // on the same button confirms.
  if (!m_infoGen.a_uiFactory || !m_headerLayout) return false;
  const float s = UIScale();
  // The prompt sits 65 scaled units above the mouse position, converted into header space.
  engine::Vec2 at(0.0f, 65.0f * s);
  if (m_infoGen.a_myCam) {
    at += m_headerLayout->convertToNodeSpace(m_infoGen.a_myCam->m_mousePosition);
  }
  const std::string text = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("areYouSureConfirm") : "";
  const std::shared_ptr<UIButton> prompt = m_infoGen.a_uiFactory->CreateButton(
      m_headerLayout, 100, false, false, true, false, 0.075f, "UIMainMenuButton", "", text, at);
  prompt->a_back->setName(kConfirmName);
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxNotifyNegative3");
  return false;
}

// ---- Participants ----

int UIPassion::GetMaxParticipants(const PassionStack& passion) const {
  // Falls back to 1 when there are no sheets or the stat is 0. The stat is truncated, so 3.9 gives
  // 3.
  if (!m_infoGen.a_xmlSheets) return 1;
  const XMLInfo record = m_infoGen.a_xmlSheets->GetPassionInfo(false, ObjInfo(passion.a_passionObjInfoID));
  const int most = static_cast<int>(record.GetStat("maxParticipants"));
  return most == 0 ? 1 : most;
}

// Leaving is blocked while a goal is chosen, and when only one participant is left, so a passion
// never loses its last member from this tab.
std::list<ActionProblem> UIPassion::GetLeaveProblems(const PassionStack& passion) const {
  std::list<ActionProblem> problems;
  if (!m_infoGen.a_xmlSheets) return problems;
  if (passion.m_chosenGoal > 0) problems.push_back({m_infoGen.a_xmlSheets->Translate("passionParticipantsGoalError")});
  if (passion.m_participants.size() == 1) {
    problems.push_back({m_infoGen.a_xmlSheets->Translate("passionParticipantsLastError")});
  }
  return problems;
}

// PassionM's own checks are gathered first, then the goal and capacity checks. With a maximum of 4
// and 4 participants, the full-passion problem is added.
std::list<ActionProblem> UIPassion::GetJoinProblems(const PassionStack& passion, int personID) const {
  std::list<ActionProblem> problems;
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_peopleM) return problems;
  m_infoGen.a_peopleM->m_passionM.CheckJoinPassion(personID, passion.a_passionObjInfoID, problems);
  if (passion.m_chosenGoal > 0) problems.push_back({m_infoGen.a_xmlSheets->Translate("passionParticipantsGoalError")});
  if (static_cast<int>(passion.m_participants.size()) >= GetMaxParticipants(passion)) {
    problems.push_back({m_infoGen.a_xmlSheets->Translate("passionParticipantsMaxError")});
  }
  return problems;
}

// Joins the people list with the relation character-stack IDs, then removes every current
// participant from the combined list.
std::vector<int> UIPassion::GetCandidates(const PassionStack& passion) const {
  std::vector<int> ids;
  if (m_infoGen.a_peopleM) ids = m_infoGen.a_peopleM->GetPersonIDs();
  if (m_infoGen.a_relationM) {
    const std::vector<int> known = m_infoGen.a_relationM->GetCharStackIDs();
    ids.insert(ids.end(), known.begin(), known.end());
  }
  for (int participant : passion.m_participants) ids.erase(std::remove(ids.begin(), ids.end(), participant), ids.end());
  return ids;
}

// Callers have checked a_peopleM. The character comes from a live person first, then from the
// relation manager's kept stacks, and otherwise stays a default CharStack. The sprite is centred
// on the button.
std::shared_ptr<UIButton> UIPassion::CreatePersonButton(int personID, const engine::Vec2& cursor, float offset,
                                                        std::string* fullName) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  const float s = UIScale();
  const std::shared_ptr<UIButton> button =
      factory.CreateButton(m_participantsLayout, 0, true, false, true, false, 0.075f, "UIItemEmpty", "", "",
                           cursor + engine::Vec2(32.5f * s + offset, 0.0f));
  CharStack character;
  if (const auto person = m_infoGen.a_peopleM->GetPerson(personID, false)) {
    character = person->m_charStack;
  } else if (m_infoGen.a_relationM) {
    const auto kept = m_infoGen.a_relationM->m_charStacks.find(personID);
    if (kept != m_infoGen.a_relationM->m_charStacks.end()) character = kept->second;
  }
  const engine::Size size = button->a_back->getContentSize();
  if (m_infoGen.a_xmlSheets) {
    ComposeCharacterSprite(character.m_bodyStack, *m_infoGen.a_xmlSheets, factory, button->a_back, false, 0.4f,
                           character.a_ageMonths, engine::Vec2(size.width * 0.5f, size.height * 0.5f));
  }
  if (fullName) *fullName = character.GetFullName();
  return button;
}

void UIPassion::AddPersonTile(int personID, int passionID, const engine::Vec2& cursor, float offset,
                              const std::list<ActionProblem>& problems, bool join) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  std::string name;
  const std::shared_ptr<UIButton> tile = CreatePersonButton(personID, cursor, offset, &name);
  // The tile's person ID is recorded in m_shownTiles, which ClearPassionLayouts empties.
  m_shownTiles.push_back(personID);
  if (!problems.empty()) {
    engine::Sprite* cross = factory.CreateSprite(tile->a_back, false, 1000, "UIIconCross", engine::Vec2(32.5f, 16.25f));
    cross->setScale(0.35f);
  }
  const std::string tip = ActionProblemsText(problems) + name + "\n\n" +
                          m_infoGen.a_xmlSheets->Translate(join ? "clickToAdd" : "clickToAbandon");
  engine::Node* back = tile->a_back;
  engine::EventListenerMouse* listener = factory.CreateButtonListener(0, tile);
  listener->onMouseMove = [this, back, tip](engine::EventMouse* event) {
    if (m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->HitTest(back, true, event->getLocationInView())) {
      charpanels::AttachTip(m_infoGen.a_ui, tip);
    }
  };
  listener->onMouseUp = [this, back, personID, passionID, join](engine::EventMouse* event) {
    if (!IsClick(event, back) || !m_infoGen.a_peopleM) return;
    PassionM& passions = m_infoGen.a_peopleM->m_passionM;
    const auto stored = passions.m_passions.find(passionID);
    // The reasons are those of now: the passion may have changed since the tab was built.
    if (stored != passions.m_passions.end()) {
      // A reference is taken so that joining or leaving changes the stored passion and not a copy.
      PassionStack& passion = stored->second;
      if (join && GetJoinProblems(passion, personID).empty()) {
        passion.AddParticipant(personID);
      } else if (!join && GetLeaveProblems(passion).empty()) {
        std::vector<int>& list = passion.m_participants;
        list.erase(std::remove(list.begin(), list.end(), personID), list.end());
      }
    }
    // The tab is rebuilt even when nothing changed, so the crosses and tooltips reflect the
    // current problems.
    BuildParticipantsTab(passionID);
  };
}

void UIPassion::BuildParticipantsTab(int passionID) {
  const int id = ResolvePassionID(passionID);
  if (!IsUIParentVisible() || id < 1 || !m_infoGen.a_uiFactory || !m_infoGen.a_peopleM || !m_infoGen.a_xmlSheets) {
    return;
  }
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  m_currentTab = "TabParticipants";
  ClearPassionLayouts();
  if (m_scroll) m_scroll->SetVisible(false);
  const PassionStack passion = m_infoGen.a_peopleM->m_passionM.GetPassion(id);
  // The count label shows participants over the maximum, for example 3/4.
  const int most = GetMaxParticipants(passion);
  const std::vector<int> participants = passion.m_participants;
  const int count = static_cast<int>(participants.size());

  engine::Vec2 cursor;
  engine::Label* title = factory.CreateLeftLabel(m_participantsLayout, 0, sheets.Translate("passionParticipants"), cursor);
  engine::Label* countLabel = factory.CreateLeftLabel(
      m_participantsLayout, 0, std::to_string(count) + "/" + std::to_string(most), engine::Vec2(325.0f * s, 0.0f));
  factory.CreateTooltipListener(countLabel, m_infoGen.a_ui, sheets.Translate("passionParticipantsMax"));
  cursor.y -= title->getContentSize().height * s;
  const std::list<ActionProblem> leave = GetLeaveProblems(passion);
  float offset = 0.0f;
  for (int personID : participants) {
    AddPersonTile(personID, id, cursor, offset, leave, false);
    // More than six tiles share the width of six.
    offset += (count > 6 ? 5.0f / static_cast<float>(count - 1) : 1.0f) * kTileStep * s;
  }
  if (participants.empty()) factory.CreateLeftLabel(m_participantsLayout, 0, sheets.Translate("none"), cursor);
  // Moves down one tile row for the non-participants section and resets x to the left edge.
  cursor = engine::Vec2(0.0f, cursor.y - kTileStep * s);

  const std::vector<int> candidates = GetCandidates(passion);
  engine::Label* others = factory.CreateLeftLabel(m_participantsLayout, 0, sheets.Translate("passionNonParticipants"), cursor);
  cursor.y -= others->getContentSize().height * s;
  // Without candidates the section only shows a "none" label, and the scroll is left hidden and
  // unconfigured.
  if (candidates.empty()) {
    factory.CreateLeftLabel(m_participantsLayout, 0, sheets.Translate("none"), cursor);
    return;
  }
  if (m_scroll) {
    m_scroll->ResetCounters();
    // The candidates are paged by the scroll, kCandidatesPerPage at a time.
    m_scroll->ScrollSetItems(static_cast<int>(candidates.size()), kCandidatesPerPage, &factory);
  }
  engine::Vec2 grid;
  for (int personID : candidates) {
    // Candidates outside the current page are skipped and do not advance the grid, so each page
    // starts at the grid origin.
    if (m_scroll && !m_scroll->ScrollNextItem()) continue;
    AddPersonTile(personID, id, cursor + engine::Vec2(0.0f, grid.y), grid.x, GetJoinProblems(passion, personID), true);
    // The grid advances one tile per candidate and wraps after 6 per row.
    factory.AdvanceGridCursor(grid, static_cast<int>(kTileStep), 6, 1.0f, 1.0f);
  }
}
