/*
 * Builds the household screen of the main menu's new-game flow, and the plumbing that every
 * new-game screen shares: one root layout centred on the menu, with a fixed set of child layouts
 * that each screen refills. The choices live in the menu's new-game settings record (city,
 * difficulty, household map), which Settings and Household reach. This object holds only widgets,
 * selection ids and a data store it owns, built for the chosen city. Selecting or adding a
 * character here only sets a pending id, and UpdateUINewGame later turns that id into the editor
 * on a timer tick. Starting the game hands off to the menu; if that fails, the household screen is
 * rebuilt and the menu's alert text is put back.
 */
#include "frontend/UINewGame.h"

#include <algorithm>

#include "actions/ActionProblem.h"
#include "core/ActionProblemsText.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "people/BodyStack.h"
#include "people/CharStack.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"

namespace {

constexpr float kMemberFaceScale = 0.9f;  // a member's face in its button, in the back's units

// The chosen key's button back is set to full white; every other back in the map gets mid grey
// (127 of 255).
const engine::Color3B kNewGameHighlight(255, 255, 255);
const engine::Color3B kNewGameDimmed(127, 127, 127);

// The position is relative to the parent, which here is the centred root. The layout is returned
// so InitNewGame can keep it in a member.
engine::ui::Layout* NewGameLayout(engine::Node* parent, const engine::Vec2& position) {
  engine::ui::Layout* layout = engine::ui::Layout::create();
  layout->setPosition(position);
  parent->addChild(layout);
  return layout;
}

}  // namespace

// m_newGameSheets is either null or a store built by EnsureNewGameSheets, so deleting it here
// covers both cases.
UINewGame::~UINewGame() { delete m_newGameSheets; }

void UINewGame::InitNewGame(UIMainMenu* menu) {
  m_mainMenu = menu;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_rootLayout = engine::ui::Layout::create();
  // Because the root sits at the window's centre, every child offset below is measured from the
  // centre and multiplied by the UI scale. At scale 2, for example, the button bar ends up 780
  // below the centre.
  m_rootLayout->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  menu->addChild(m_rootLayout, 1);
  const float s = Scale();
  m_buttonBarLayout = NewGameLayout(m_rootLayout, engine::Vec2(0.0f, -390.0f) * s);
  m_householdLayout = NewGameLayout(m_rootLayout, engine::Vec2(-390.0f, 390.0f) * s);
  m_editorLayout = NewGameLayout(m_rootLayout, engine::Vec2(-650.0f, 230.0f) * s);
  m_preferenceLayout = NewGameLayout(m_rootLayout, engine::Vec2(-390.0f, 260.0f) * s);
  m_experienceLayout = NewGameLayout(m_rootLayout, engine::Vec2(-390.0f, -200.0f) * s);
  m_titleLayout = NewGameLayout(m_rootLayout, engine::Vec2(0.0f, 325.0f) * s);
  m_sliderLayout = NewGameLayout(m_rootLayout, engine::Vec2(0.0f, 195.0f) * s);
  m_cityListLayout = NewGameLayout(m_rootLayout, engine::Vec2(-650.0f, 390.0f) * s);
  m_cityDetailsLayout = NewGameLayout(m_rootLayout, engine::Vec2(0.0f, 97.5f) * s);
  m_cityTabLayout = NewGameLayout(m_rootLayout, engine::Vec2(-650.0f, 113.75f) * s);
  m_cityTabContentLayout = NewGameLayout(m_rootLayout, engine::Vec2(-650.0f, 65.0f) * s);
  // The root stays hidden until a screen shows it; CreateHouseholdList and UpdateUINewGame both do
  // nothing while it is hidden.
  m_rootLayout->setVisible(false);
}

void UINewGame::UpdateUINewGame() {
  if (!m_mainMenu || !m_mainMenu->m_timerM) return;
  // The call goes on only at the timer's 150 ms mark, so the editor is built on a later tick
  // rather than inside the click that chose the character.
  if (!m_mainMenu->m_timerM->IntervalPassed(kEditorDelayMs, "UpdateUINewGame")) return;
  // A value of 0 means nothing is pending. The -1 that DeleteCharacter sets still passes and asks
  // for the empty editor.
  if (m_pendingEditCharacterID == 0) return;
  // A first run's New Game makes its character and starts the game at once:
  // an editor nobody sees would build the city's whole store in the frame
  // that sets the game up.
  if (!m_rootLayout || !m_rootLayout->isVisible()) return;
  const int charID = m_pendingEditCharacterID;
  // The pending id is cleared before the build, so the next tick does not rebuild the same editor.
  m_pendingEditCharacterID = 0;
  CreateCharacterEditor(charID);
}

void UINewGame::ClearNewGame() {
  // Dropping the store makes the next EnsureNewGameSheets build a new one for whichever city is
  // chosen then.
  delete m_newGameSheets;
  m_newGameSheets = nullptr;
  ClearCharacterEditor();
  for (engine::ui::Layout* layout : {m_householdLayout, m_editorLayout, m_buttonBarLayout, m_titleLayout,
                                     m_sliderLayout, m_cityListLayout, m_cityDetailsLayout, m_cityTabLayout,
                                     m_cityTabContentLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_householdButtons.clear();
  m_difficultyButtons.clear();
  m_difficultySliders.clear();
  m_cityButtons.clear();
  m_cityTabButtons.clear();
  m_cityTabLines.clear();
  m_titleLabel = nullptr;
  m_nextButton.reset();
  m_resumeButton.reset();
  m_addButton.reset();
  m_startButton.reset();
  m_previousButton.reset();
  m_deleteButton.reset();
  // The settings record is left untouched, so coming back to any screen finds the earlier choices.
  if (m_rootLayout) m_rootLayout->setVisible(false);
}

// ---- The household ----

void UINewGame::CreateHouseholdScreen() {
  // The root must be visible before the list is built, because CreateHouseholdList returns early
  // while it is hidden.
  ClearNewGame();
  ShowNewGameRoot();
  // Reached without the city screen (a test, a script), the first city stands in.
  if (Settings().a_cityObjInfoID <= 0 && m_mainMenu->m_xmlSheets) {
    const std::map<int, XMLInfo>& cities = m_mainMenu->m_xmlSheets->GetKindIndex(kKindCity);
    // City ids are the keys of an ordered map, so begin() gives the lowest id.
    if (!cities.empty()) Settings().a_cityObjInfoID = cities.begin()->first;
  }
  // The store is built before any random character is made, so new characters come from the chosen
  // city's data.
  EnsureNewGameSheets();
  if (Household().empty()) {
    AddRandomCharacter();
  } else {
    // With members already present, the lowest id is selected and queued for the editor.
    m_selectedCharacterID = Household().begin()->first;
    m_pendingEditCharacterID = m_selectedCharacterID;
    CreateHouseholdList();
  }
  CreateHouseholdList();
  CreateStartBar();
}

void UINewGame::CreateRandomHouseholdCharacter(CharStack& character) {
  // The city's own store once the household screen has built it; the menu's before.
  const XMLSheets* sheets = m_newGameSheets ? m_newGameSheets : m_mainMenu->m_xmlSheets;
  // Without any store, the character is left as it came in.
  if (!sheets) return;
  // The last-name group and the first names are drawn from the same menu stream, so both draws
  // advance one sequence.
  RandUnit& stream = m_mainMenu->m_menuRand;
  const ObjInfo nameGroup = sheets->ChooseLastNameFile(Settings().a_cityObjInfoID, stream);
  character.CreateRandomCharacter(*sheets, stream, nameGroup.a_objInfoID, -1);
  // This adds 0..11 months; a draw of 29, for example, adds 5.
  character.a_ageMonths += stream.RandInt() % 12;
  character.a_presetID = 1;
  for (const auto& [eduID, education] : sheets->GetKindIndex(kKindEducation)) {
    // Only educations whose "newGame" stat is above 0 get an entry, set to 0; all other educations
    // stay absent.
    if (education.GetStat("newGame") > 0.0f) character.m_startingExperience[eduID] = 0;
  }
  character.a_name = sheets->GetFirstNames(character.a_XChromosomes, stream, nameGroup);
}

void UINewGame::AddRandomCharacter() {
  // Ids are never handed out twice, also after a household made elsewhere.
  if (!Household().empty()) m_nextCharacterID = std::max(m_nextCharacterID, Household().rbegin()->first);
  ++m_nextCharacterID;
  CharStack character;
  CreateRandomHouseholdCharacter(character);
  character.a_ageMonths += m_mainMenu->m_menuRand.RandInt() % 12;
  character.a_charID = m_nextCharacterID;
  // The character is stored under its id, which is the same value as its a_charID.
  Household()[m_nextCharacterID] = character;
  CreateHouseholdList();
  m_selectedCharacterID = m_nextCharacterID;
  // The editor for the new member follows at the next tick.
  m_pendingEditCharacterID = m_nextCharacterID;
  CreateHouseholdList();
  HighlightButton(m_selectedCharacterID, m_householdButtons);
}

// Does the same as a click on a member's button, and also rebuilds the experience checks right
// away.
void UINewGame::SelectCharacter(int charID) {
  m_selectedCharacterID = charID;
  m_pendingEditCharacterID = charID;
  CreateHouseholdList();
  HighlightButton(charID, m_householdButtons);
  CreateExperienceChecks(charID);
}

void UINewGame::CreateHouseholdList() {
  // Does nothing while the root is hidden. This is how a first run that starts at once skips
  // building the widgets.
  if (!m_householdLayout || !m_rootLayout || !m_rootLayout->isVisible()) return;
  m_householdLayout->removeAllChildren();
  // The list is rebuilt from scratch, so old button handles go together with their children.
  m_householdButtons.clear();
  EnsureNewGameSheets();
  // The cursor starts at the layout's origin, and each member's button moves it on. The add button
  // then lands where the last member ended.
  engine::Vec2 cursor;
  for (const auto& [charID, character] : Household()) CreateHouseholdButton(charID, character, cursor);
  // Selection falls back to the lowest id when none is set, for example after DeleteCharacter set
  // it to -1.
  if (m_selectedCharacterID <= 0 && !Household().empty()) m_selectedCharacterID = Household().begin()->first;
  HighlightButton(m_selectedCharacterID, m_householdButtons);
  CreateAddButton(cursor);
}

void UINewGame::CreateHouseholdButton(int charID, const CharStack& character, engine::Vec2& cursor) {
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  std::shared_ptr<UIButton> button =
      factory->CreateButton(m_householdLayout, 0, true, false, true, false, 0.0f, "UIItemBlank", "", "", cursor);
  button->SetScale(1.5f, s);
  // Until the city's store exists, the member's button stays blank.
  if (m_newGameSheets) {
    // The member's face fills the button's back, large enough to tell the members apart.
    ComposeCharacterSprite(character.m_bodyStack, *m_newGameSheets, *factory, button->a_back, false, kMemberFaceScale,
                           character.a_ageMonths,
                           engine::Vec2(button->a_back->getContentSize().width * 0.5f,
                                        button->a_back->getContentSize().height * 0.5f));
  }
  // Buttons are keyed by character id, which is the key HighlightButton matches.
  m_householdButtons[charID] = button;
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(back);
  // Selects the member and queues its editor, but does not rebuild the experience checks as
  // SelectCharacter does.
  listener->onMouseUp = [this, back, charID](engine::EventMouse* event) {
    if (!m_mainMenu->IsMenuClick(event, back)) return;
    m_selectedCharacterID = charID;
    m_pendingEditCharacterID = charID;
    CreateHouseholdList();
    HighlightButton(charID, m_householdButtons);
  };
  m_mainMenu->m_uiFactory->SetMenuTooltipHover(listener, back, m_mainMenu, character.GetFullName());
  factory->AdvanceLayoutCursor(cursor, button, true, true);
}

// The add button stands at the cursor the member list left; nothing after it moves that cursor.
void UINewGame::CreateAddButton(const engine::Vec2& cursor) {
  UIFactory* factory = m_mainMenu->m_uiFactory;
  m_addButton = factory->CreateButton(m_householdLayout, 0, true, false, true, false, UIFactory::kButtonHover,
                                      "UIItemBlank", "UIIconPlus", "", cursor);
  engine::Sprite* back = m_addButton->a_back;
  engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(back);
  listener->onMouseUp = [this, back](engine::EventMouse* event) {
    if (m_mainMenu->IsMenuClick(event, back)) AddRandomCharacter();
  };
  factory->SetMenuTooltipHover(listener, back, m_mainMenu, m_mainMenu->Translate("addNewCharacter"));
}

void UINewGame::HighlightButton(int id, const std::map<int, std::shared_ptr<UIButton>>& buttons) {
  // Null buttons or backs are skipped. An id that is not in the map, such as -1, leaves every
  // button dimmed.
  for (const auto& [key, button] : buttons) {
    if (button && button->a_back) button->a_back->setColor(key == id ? kNewGameHighlight : kNewGameDimmed);
  }
}

void UINewGame::DeleteCharacter(int charID) {
  // Erasing an id that is not in the household changes nothing.
  Household().erase(charID);
  m_pendingEditCharacterID = -1;
  m_selectedCharacterID = -1;
  CreateHouseholdList();
  // The start bar is rebuilt so its problems match the new household; deleting the last member,
  // for example, greys out the start button.
  CreateStartBar();
}

std::string UINewGame::StartProblemsText() {
  std::vector<ActionProblem> problems;
  // An empty household gives one problem, and each member with negative preference points left
  // adds one more, carrying that member's name.
  if (Household().empty()) problems.push_back(ActionProblem{m_mainMenu->Translate("noCharsCreated")});
  const XMLSheets* sheets = m_newGameSheets ? m_newGameSheets : m_mainMenu->m_xmlSheets;
  for (const auto& [charID, character] : Household()) {
    // Without a store, the preference checks are skipped.
    if (!sheets || GetPreferencePointsLeft(*sheets, character.GetPreferences()) >= 0) continue;
    problems.push_back(ActionProblem{
        m_mainMenu->Translate("charNegativePrefPoints", "PERSONNAME", character.GetFullName())});
  }
  return ActionProblemsText(problems);
}

void UINewGame::CreateStartBar() {
  if (!m_buttonBarLayout) return;
  m_buttonBarLayout->removeAllChildren();
  const float s = Scale();
  m_previousButton = m_mainMenu->CreateMenuButton(m_buttonBarLayout, "UIButtonTitle72x36",
                                                  m_mainMenu->Translate("previous"), engine::Vec2(-130.0f * s, 0.0f),
                                                  [this] { CreateCitySelectionScreen(); });
  // Problems are computed once, at build time. OnClickStart reads this stored text, so any change
  // to the household must rebuild the bar.
  m_startProblems = StartProblemsText();
  m_startButton = m_mainMenu->CreateMenuButton(m_buttonBarLayout, "UIButtonTitle72x36",
                                               m_mainMenu->Translate("gameStart"), engine::Vec2(130.0f * s, 0.0f),
                                               [this] { OnClickStart(); });
  // Greying out only changes the look; the click still reaches OnClickStart, which refuses to
  // start.
  if (!m_startProblems.empty()) m_mainMenu->m_uiFactory->GreyOutNode(m_startButton->a_back);
  engine::Sprite* back = m_startButton->a_back;
  engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(back);
  // The hover tip is either the start hint or the list of problems.
  const std::string tip = m_startProblems.empty() ? m_mainMenu->Translate("clickToStart") : m_startProblems;
  m_mainMenu->m_uiFactory->SetMenuTooltipHover(hover, back, m_mainMenu, tip);
}

void UINewGame::OnClickStart() {
  if (!m_startProblems.empty()) return;
  // The choices are logged before ClearNewGame, while the household is still there to read.
  LogNewGameChoices();
  ClearNewGame();
  if (!m_mainMenu->OnClickStartNewGame("")) {
    // The reason is on the alert line; the household screen comes back.
    const std::string reason = m_mainMenu->GetAlertText();
    CreateHouseholdScreen();
    m_mainMenu->SetAlertText(reason);
  }
}

// ---- Helpers ----

void UINewGame::LogNewGameChoices() const {
  const CustomData& settings = Settings();
  DebugLogInt("New game city", settings.a_cityObjInfoID);
  DebugLogText("New game difficulty", FloatToString(settings.a_badStatusModifier, 2) + " " +
                                          FloatToString(settings.a_pointsChangeModifier, 2) + " " +
                                          FloatToString(settings.a_industryStabilityModifier, 2) + " " +
                                          FloatToString(settings.a_businessRevenueModifier, 2));
  for (const auto& [charID, character] : Household()) {
    // Age is shown in whole years; 221 months, for example, shows as 18.
    DebugLogText("New game character", character.GetFullName() + ", " + IntToString(character.a_ageMonths / 12));
  }
}

// Needs m_mainMenu to be set; Household below reads the same record.
CustomData& UINewGame::Settings() const { return m_mainMenu->m_newGameSettings; }

std::map<int, CharStack>& UINewGame::Household() const { return m_mainMenu->m_newGameSettings.a_customCharacters; }

// Falls back to 1.0 before InitNewGame has set the menu.
float UINewGame::Scale() const { return m_mainMenu ? m_mainMenu->UIScale() : 1.0f; }

void UINewGame::EnsureNewGameSheets() {
  // The store is built once and kept until ClearNewGame, or ChooseCity with a different city,
  // deletes it.
  if (m_newGameSheets || !m_mainMenu || !m_mainMenu->m_xmlSheets) return;
  // The chosen city's own mods may change the data its characters are made of.
  XMLSheets* menuSheets = m_mainMenu->m_xmlSheets;
  // CreateMainMenuXMLSheets writes its result into the menu's slot. The menu's own store is set
  // aside while the slot is emptied for the build, the new store is taken out for this object to
  // own, and the menu's store is put back.
  m_mainMenu->m_xmlSheets = nullptr;
  UIMainMenu::CreateMainMenuXMLSheets(m_mainMenu, Settings().a_cityObjInfoID);
  m_newGameSheets = m_mainMenu->m_xmlSheets;
  m_mainMenu->m_xmlSheets = menuSheets;
}
