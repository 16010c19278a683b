// The household screen's character editor: portrait, random look, names,
// age and birthday, the preference panel with its presets, and the
// educations a character starts with.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "actions/ActionProblem.h"
#include "core/ActionProblemsText.h"
#include "core/DebugLog.h"
#include "core/RecordHelpers.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "frontend/UINewGame.h"
#include "people/BodyStack.h"
#include "people/CharStack.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"
#include "scene/KeyMap.h"

namespace {

// The most characters either name field accepts.
constexpr int kEditorNameLength = 20;
// The amount written to a starting education when its box is checked; an unchecked one is set to
// 0.
constexpr int kEditorStartingExperience = 600;
// The most balancing draws one preset gets; the result is returned even if the points are still
// outside 0..2 after all of them.
constexpr int kEditorPresetAttempts = 50;
constexpr int kEditorChecksPerRow = 4;
// Preference rows per line before the panel starts a new line.
constexpr int kEditorRowsPerLine = 5;
// A draw is 1..120000; half of it splits a like from a dislike.
constexpr double kEditorDrawRange = 120000.0;
// The editor's head: the portrait, the buttons beside it and the sex's sign,
// then the names below it; the birthday row's cake and arrows.
constexpr float kEditorPortraitScale = 3.0f;
// These positions and the distances below are multiplied by Scale() where they are used.
const engine::Vec2 kEditorDiceAt(150.0f, 60.0f);
const engine::Vec2 kEditorEditAt(150.0f, -45.0f);
const engine::Vec2 kEditorSexAt(-150.0f, -45.0f);
constexpr float kEditorSexScale = 1.0f;
constexpr float kEditorCakeScale = 1.0f;
constexpr float kEditorNamesY = 165.0f;
constexpr float kEditorCakeX = 150.0f;
constexpr float kEditorArrowX = 110.0f;

// The lowest and highest level a preset's balancing may leave.
std::pair<int, int> PresetLevelBounds(int preset) {
  // Preset 2 allows -2..2 and presets 3 to 5 allow -3..3; any other value, including 0 and 1,
  // allows -1..1.
  if (preset == 2) return {-2, 2};
  if (preset >= 3 && preset <= 5) return {-3, 3};
  return {-1, 1};
}

}  // namespace

// ---- The rules the editor follows ----

int UINewGame::AgeAfterSliderYears(int ageMonths, int years) { return years * 12 + ageMonths % 12; }

// Changes only the month within the year and wraps, so the whole years never change; right lowers
// the months (30 becomes 29, 24 becomes 35) and left raises them (30 becomes 31, 35 becomes 24).
int UINewGame::AgeAfterBirthdayArrow(int ageMonths, bool right) {
  const int m = ageMonths % 12;
  if (right) return m == 0 ? ageMonths + 11 : ageMonths - 1;
  return m == 11 ? ageMonths - 11 : ageMonths + 1;
}

// Never lands on 0: up from -1 or 0 gives 1 and down from 1 or 0 gives -1, while any other level
// moves one step and stops at kPreferenceMax or kPreferenceMin.
int UINewGame::PreferenceAfterArrow(int level, bool up) {
  if (up) return level == -1 || level == 0 ? 1 : std::min(level + 1, kPreferenceMax);
  return level == 1 || level == 0 ? -1 : std::max(level - 1, kPreferenceMin);
}

// The stats are in years and a maximum of 0 means no upper bound; the range is inclusive to the
// last month of the maximum year, so a minimum of 6 and a maximum of 10 check ages from 72 to 131
// months.
bool UINewGame::EducationCheckedForAge(const XMLInfo& education, int ageMonths) {
  const int minimum = static_cast<int>(education.GetStat("newGameCheckMinAge"));
  int maximum = static_cast<int>(education.GetStat("newGameCheckMaxAge"));
  if (maximum == 0) maximum = 9999;
  return ageMonths >= minimum * 12 && ageMonths <= maximum * 12 + 11;
}

// Starts from the sheets' defaults, turns each 0 into 1 or -1 with a coin draw, and lets
// GenerateRandomPreferences apply the preset's counts. It then balances by flipping one random tag
// per attempt until the points left fall within 0..2.
std::map<int, int> UINewGame::DrawPresetPreferences(const XMLSheets& sheets, int preset, RandUnit& stream) {
  std::map<int, int> levels = sheets.GetPreferenceDefaults();
  for (auto& [tagID, level] : levels) {
    if (level == 0) level = stream.RandInt() / kEditorDrawRange < 0.5 ? 1 : -1;
  }
  GenerateRandomPreferences(GetPreferenceCountsForPreset(preset), levels, stream);
  // With no preferences there is nothing to balance, and the modulo by ids.size() below would
  // divide by zero.
  if (levels.empty()) return levels;
  const auto [lowest, highest] = PresetLevelBounds(preset);
  std::vector<int> ids;
  for (const auto& [tagID, level] : levels) ids.push_back(tagID);
  std::vector<bool> changed(ids.size(), false);
  for (int attempt = 0; attempt < kEditorPresetAttempts; ++attempt) {
    const int points = GetPreferencePointsLeft(sheets, levels);
    if (points >= 0 && points <= 2) break;
    // The index is drawn uniformly enough for balancing; the non-empty check above guarantees a
    // divisor above zero.
    const std::size_t index = static_cast<std::size_t>(stream.RandInt()) % ids.size();
    int& level = levels[ids[index]];
    const bool eligible = (points < 0 && level == 1) || (points > 0 && level == -1);
    // A draw that hits an ineligible or already flipped tag still uses up an attempt, so each tag
    // changes at most once.
    if (!eligible || changed[index]) continue;
    changed[index] = true;
    // Up when more than 2 points are left and down when the points are negative; with the
    // eligibility above, this flips a -1 to 1 or a 1 to -1.
    const int moved = PreferenceAfterArrow(level, points > 2);
    // A move outside the preset's bounds is refused, but the tag stays marked as changed.
    if (moved >= lowest && moved <= highest) level = moved;
  }
  return levels;
}

// ---- Building the editor ----

void UINewGame::ClearCharacterEditor() {
  // Empties the three layouts and then forgets every member that pointed into them, so no raw
  // pointer outlives its removed node.
  for (engine::ui::Layout* layout : {m_editorLayout, m_preferenceLayout, m_experienceLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_previewSprites.clear();
  m_presetButtons.clear();
  m_preferenceRows.clear();
  m_experienceChecks.clear();
  m_deleteButton.reset();
  m_diceButton.reset();
  m_ageSlider.reset();
  // These are plain pointers to nodes just removed from their layout, so they are reset by hand.
  m_firstNameField = nullptr;
  m_lastNameField = nullptr;
  m_birthdayLabel = nullptr;
  m_preferencePointsLabel = nullptr;
}

// Always clears first; an unknown or non-positive ID, or missing sheets, leaves the editor empty
// without changing m_selectedCharacterID.
void UINewGame::CreateCharacterEditor(int charID) {
  ClearCharacterEditor();
  EnsureNewGameSheets();
  const auto found = Household().find(charID);
  if (charID <= 0 || found == Household().end() || !m_newGameSheets) return;
  m_selectedCharacterID = charID;
  // A copy for building the widgets; each callback finds the character again by charID, so a click
  // acts on the household's current entry.
  const CharStack character = found->second;
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  // The portrait as large as a face that reads: the buttons and the sex's
  // sign stand beside the figure, within its picture's room.
  m_previewSprites = ComposeCharacterSprite(character.m_bodyStack, *m_newGameSheets, *factory, m_editorLayout, false,
                                            kEditorPortraitScale * s, character.a_ageMonths, engine::Vec2(0.0f, 0.0f));
  m_diceButton = CreateEditorButton("UIItemBlank", "UIIconDice", kEditorDiceAt * s,
                                    m_mainMenu->Translate("randomCharacter"), [this, charID] { RandomiseLook(charID); });
  const std::string sexIcon = character.GetGenderIcon();
  if (!sexIcon.empty()) {
    engine::Sprite* sign = factory->CreateSprite(m_editorLayout, false, 0, sexIcon, kEditorSexAt * s);
    sign->setScale(kEditorSexScale * s);
    factory->SetMenuTooltipHover(m_mainMenu->AddButtonListener(sign), sign, m_mainMenu,
                                 m_mainMenu->Translate("editCharacter"));
  }
  CreateEditorButton("UIItemActivate", "UIIconEditName", kEditorEditAt * s,
                     m_mainMenu->Translate("editCharacter"), [this, charID] {
                       // Looked up again at click time, because the household entry may have
                       // changed or been removed since the editor was built.
                       const auto edited = Household().find(charID);
                       if (edited == Household().end() || !m_newGameSheets) return;
                       m_mainMenu->m_charEdit.OpenCharEdit(&edited->second, m_newGameSheets,
                                                           UIMainCharEdit::kNewGameEditAction, false);
                     });
  // Name boxes, age slider, birthday row and delete button stack downward from here at fixed
  // scaled gaps.
  engine::Vec2 cursor(0.0f, -kEditorNamesY * s);
  CreateNameBox(m_firstNameField, cursor, m_mainMenu->Translate("firstName"), character.a_name.first);
  cursor.y -= 48.75f * s;
  CreateNameBox(m_lastNameField, cursor, m_mainMenu->Translate("lastName"), character.a_name.second);
  // The age's title stands clear of the name box above it.
  cursor.y -= 81.25f * s;
  CreateAgeSlider(charID, character, cursor);
  cursor.y -= 55.0f * s;
  CreateBirthdayRow(charID, character, cursor);
  cursor.y -= 50.0f * s;
  m_deleteButton = CreateEditorButton("UIItemTitle", "UIIconTrash", cursor, m_mainMenu->Translate("clickToDeletePerson"),
                                      [this, charID] { DeleteCharacter(charID); });
  // The preference panel, education checks and start bar are built after the head and use their
  // own layouts.
  CreatePreferencePanel(charID);
  CreateExperienceChecks(charID);
  CreateStartBar();
}

// The button goes on m_editorLayout unless a parent is given; the action runs only when
// IsMenuClick accepts the release on the button's back, and a tooltip is attached only for a
// non-empty tip.
std::shared_ptr<UIButton> UINewGame::CreateEditorButton(const std::string& back, const std::string& icon,
                                                        const engine::Vec2& position, const std::string& tip,
                                                        std::function<void()> action, engine::Node* parent) {
  UIFactory* factory = m_mainMenu->m_uiFactory;
  std::shared_ptr<UIButton> button = factory->CreateButton(parent ? parent : m_editorLayout, 0, true, false, true,
                                                           false, UIFactory::kButtonHover, back, icon, "", position);
  engine::Sprite* node = button->a_back;
  FitIconToBack(button);
  engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(node);
  listener->onMouseUp = [this, node, action = std::move(action)](engine::EventMouse* event) {
    if (m_mainMenu->IsMenuClick(event, node)) action();
  };
  if (!tip.empty()) factory->SetMenuTooltipHover(listener, node, m_mainMenu, tip);
  return button;
}

// A picture larger than its button's back (the arrows on the small grey
// boxes) is drawn at the back's size: a click lands on the back, and arrows
// stacked by their backs stay apart.
void UINewGame::FitIconToBack(const std::shared_ptr<UIButton>& button) {
  if (!button || !button->a_back || !button->a_icon) return;
  const engine::Size back = button->a_back->getContentSize();
  const engine::Size icon = button->a_icon->getContentSize();
  if (icon.width <= 0.0f || icon.height <= 0.0f) return;
  // The smaller of the two ratios keeps the picture's proportions: a 64x48 icon on a 32x32 back
  // gets min(0.5, 0.667) = 0.5; a fit of 1 or more leaves icons that already fit alone.
  const float fit = std::min(back.width / icon.width, back.height / icon.height);
  if (fit >= 1.0f) return;
  button->a_icon->setScale(button->a_icon->getScale() * fit);
  // The shrunk icon is centred on the back in the back's own coordinates.
  button->a_icon->setPosition(back.width * 0.5f, back.height * 0.5f);
}

// The field is passed by reference so the factory sets the caller's member; first is true only
// when that member is m_firstNameField itself, and any other field writes the last name.
void UINewGame::CreateNameBox(engine::ui::TextField*& field, const engine::Vec2& position,
                              const std::string& placeholder, const std::string& text) {
  m_mainMenu->m_uiFactory->CreateTextFieldWithListener(field, m_editorLayout, position, m_mainMenu->m_keyMap,
                                                       "UIChoiceTextBoxMedium", placeholder, engine::Vec2(0.5f, 0.5f));
  field->setMaxLengthEnabled(true);
  field->setMaxLength(kEditorNameLength);
  field->setString(text);
  // The field's own edits write the name; the factory's typing guard stays.
  engine::ui::TextField* own = field;
  KeyMap* keyMap = m_mainMenu->m_keyMap;
  const bool first = &field == &m_firstNameField;
  // Added beside the factory's listener; every insert or delete stores the whole current text, so
  // the household never lags behind the field.
  own->addEventListener([this, own, keyMap, first](engine::Ref*, engine::ui::TextField::EventType type) {
    if (type == engine::ui::TextField::EventType::INSERT_TEXT && keyMap) keyMap->m_isTyping = true;
    if (type == engine::ui::TextField::EventType::INSERT_TEXT ||
        type == engine::ui::TextField::EventType::DELETE_BACKWARD) {
      StoreTypedName(first, own->getString());
    }
  });
}

// Writes to the character selected when the key is pressed, not one captured when the field was
// built; the other half of the name is kept as it stands.
void UINewGame::StoreTypedName(bool first, const std::string& text) {
  const auto found = Household().find(m_selectedCharacterID);
  if (found == Household().end()) return;
  CharStack& character = found->second;
  if (first) {
    character.SetTypedName(text, character.a_name.second);
  } else {
    character.SetTypedName(character.a_name.first, text);
  }
}

void UINewGame::CreateAgeSlider(int charID, const CharStack& character, const engine::Vec2& cursor) {
  // The slider spans whole years from the baby age group's start to the senior group's; the
  // maximum is held at or above the minimum, so the position count is never negative.
  const int minimum = m_newGameSheets->GetAgeGroupMonths("baby") / 12;
  const int maximum = std::max(minimum, m_newGameSheets->GetAgeGroupMonths("senior") / 12);
  m_ageSlider = m_mainMenu->m_uiFactory->CreateSlider(
      m_editorLayout, maximum - minimum, static_cast<float>(character.a_ageMonths / 12), static_cast<float>(minimum),
      1.0f, 3, 0, m_mainMenu->Translate("age"), cursor, "", "UISliderBarShort",
      "UISliderBall");
  UIMainMenu::LightenSliderTexts(m_ageSlider);
  std::weak_ptr<UISlider> weak = m_ageSlider;
  UIFactory* factory = m_mainMenu->m_uiFactory;
  m_ageSlider->a_slider->addEventListener([this, weak, factory, charID](engine::Ref*, engine::ui::Slider::EventType) {
    std::shared_ptr<UISlider> own = weak.lock();
    if (!own) return;
    FormatSliderValue(own, 3, 0, "");
    factory->m_hitNode = own->a_slider;
    // The slider's value is in whole years, and months within the year are kept by
    // AgeAfterSliderYears.
    SetCharacterYears(charID, static_cast<int>(own->GetValue()));
  });
  // The editor is rebuilt once the drag is over, not under the pointer.
  engine::EventListenerMouse* release = m_mainMenu->AddButtonListener(m_ageSlider->a_slider);
  // m_ageChanged is set only by SetCharacterYears, so a release that changed nothing does not
  // rebuild the editor.
  release->onMouseUp = [this](engine::EventMouse*) {
    if (m_ageChanged) {
      m_ageChanged = false;
      SelectCharacter(m_selectedCharacterID);
    }
  };
}

// Ignored while the root is hidden or the years are unchanged; 30 months set to 5 years becomes
// 66, keeping the 6 months.
void UINewGame::SetCharacterYears(int charID, int years) {
  const auto found = Household().find(charID);
  if (found == Household().end() || !m_rootLayout || !m_rootLayout->isVisible()) return;
  CharStack& character = found->second;
  if (years == character.a_ageMonths / 12) return;
  character.a_ageMonths = AgeAfterSliderYears(character.a_ageMonths, years);
  m_ageChanged = true;
  // Only the birthday label is refreshed during the drag; the rest of the editor waits for the
  // release.
  SetBirthdayLabel(character.a_ageMonths);
}

void UINewGame::CreateBirthdayRow(int charID, const CharStack& character, const engine::Vec2& cursor) {
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  // The cake leads the row, clear of the month's name whatever its length.
  engine::Sprite* icon =
      factory->CreateSprite(m_editorLayout, false, 0, "UIIconBirthday", cursor - engine::Vec2(kEditorCakeX * s, 0.0f));
  icon->setScale(kEditorCakeScale * s);
  engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(icon);
  factory->SetMenuTooltipHover(hover, icon, m_mainMenu, m_mainMenu->Translate("birthdayTitle"));
  m_birthdayLabel = factory->CreateLabel(m_editorLayout, false, 0, "", cursor);
  m_birthdayLabel->setColor(engine::Color3B::WHITE);
  SetBirthdayLabel(character.a_ageMonths);
  // Builds the right arrow and then the left, each kEditorArrowX scaled units from the label's
  // centre.
  for (const bool right : {true, false}) {
    CreateEditorButton("UICheckGrey", right ? "UIArrowRightSquareBlue" : "UIArrowLeftSquareBlue",
                       cursor + engine::Vec2((right ? kEditorArrowX : -kEditorArrowX) * s, 0.0f), "",
                       [this, charID, right] { MoveBirthday(charID, right); });
  }
}

// Only the label is refreshed: the years stay the same and the editor is not rebuilt.
void UINewGame::MoveBirthday(int charID, bool right) {
  const auto found = Household().find(charID);
  if (found == Household().end()) return;
  found->second.a_ageMonths = AgeAfterBirthdayArrow(found->second.a_ageMonths, right);
  SetBirthdayLabel(found->second.a_ageMonths);
}

void UINewGame::SetBirthdayLabel(int ageMonths) {
  if (!m_birthdayLabel || !m_newGameSheets) return;
  // The label names the month reached after GetMonthsToBirthday(ageMonths) months.
  m_birthdayLabel->setString(m_newGameSheets->GetMonthName(GetMonthsToBirthday(ageMonths), false));
}

std::string UINewGame::GetBirthdayText() const { return m_birthdayLabel ? m_birthdayLabel->getString() : ""; }

// A whole random character is drawn, but only its body, X chromosomes, age and name are copied;
// preferences, preset and starting educations stay as they were.
void UINewGame::RandomiseLook(int charID) {
  const auto found = Household().find(charID);
  if (found == Household().end()) return;
  CharStack drawn;
  CreateRandomHouseholdCharacter(drawn);
  CharStack& character = found->second;
  character.m_bodyStack = drawn.m_bodyStack;
  character.a_XChromosomes = drawn.a_XChromosomes;
  character.a_ageMonths = drawn.a_ageMonths;
  character.a_name = drawn.a_name;
  SelectCharacter(charID);
}

// ---- Preferences ----

void UINewGame::CreatePreferencePanel(int charID) {
  // Built only for a character in the household and when the preference layout exists.
  const auto found = Household().find(charID);
  if (found == Household().end() || !m_preferenceLayout) return;
  const CharStack& character = found->second;
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  // The points left are counted from the character's current preferences every time the panel is
  // built.
  const int pointsLeft = GetPreferencePointsLeft(*m_newGameSheets, character.GetPreferences());
  m_preferencePointsLabel = factory->CreateLabel(
      m_preferenceLayout, false, 0, m_mainMenu->Translate("preferencePoints", "NUMBERPOINTS", IntToString(pointsLeft)),
      engine::Vec2());
  m_preferencePointsLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  m_preferencePointsLabel->setColor(engine::Color3B::WHITE);
  factory->ApplyLargeFont(m_preferencePointsLabel);
  engine::Vec2 cursor(0.0f, -65.0f * s);
  // Presets 1 to 5 come first and 0 last, each keyed in m_presetButtons by its number.
  for (const int preset : {1, 2, 3, 4, 5, 0}) {
    std::shared_ptr<UIButton> button = factory->CreateLeftButton(
        m_preferenceLayout, 0, false, "UIButtonTitle128x36", "",
        m_mainMenu->Translate("personalityPreset" + IntToString(preset)), cursor);
    m_presetButtons[preset] = button;
    engine::Sprite* back = button->a_back;
    engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(back);
    listener->onMouseUp = [this, back, charID, preset](engine::EventMouse* event) {
      if (m_mainMenu->IsMenuClick(event, back)) OnClickPreset(charID, preset);
    };
    factory->SetMenuTooltipHover(listener, back, m_mainMenu, m_mainMenu->Translate("clickToRandomisePrefs"));
    // A preset's back has grown around its name: the next one starts after it, never on it.
    cursor.x += std::max(std::floor(130.0f * s), std::ceil(back->getBoundingBox().size.width + 2.0f * s));
  }
  // Lit by the character's stored preset; an arrow click sets it to 0, so only button 0 is lit
  // after a manual change.
  HighlightButton(character.a_presetID, m_presetButtons);
  cursor = engine::Vec2(0.0f, -195.0f * s);
  const engine::Vec2 start = cursor;
  int column = 0;
  for (const auto& [tagID, level] : character.m_preferences) {
    CreatePreferenceRow(charID, tagID, level, start + cursor - start);
    if (++column == kEditorRowsPerLine) {
      column = 0;
      cursor.x = start.x;
      cursor.y -= 65.0f * s;
    } else {
      cursor.x += std::floor(227.5f * s);
    }
  }
}

// Builds one preference: a list item with the tag's icon and level word, an up and a down arrow to
// its left, and a star badge whose colour follows the tag's preference weight.
void UINewGame::CreatePreferenceRow(int charID, int tagID, int level, const engine::Vec2& position) {
  // The arrows' boxes (32 high) stand just apart, the pair within its row.
  constexpr float kArrowLift = 16.25f;
  constexpr float kStarX = 55.25f;  // from the picture's left middle
  constexpr float kStarY = -13.0f;
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  const XMLInfo tag = m_mainMenu->m_xmlSheets->GetTagInfo(true, ObjInfo(tagID));
  const int weight = static_cast<int>(tag.GetStat("preference"));
  const std::string word = m_newGameSheets->PreferenceLevelText(static_cast<float>(level), true);
  std::shared_ptr<UIButton> row =
      factory->CreateListItem(m_preferenceLayout, 0, false, tag.GetImage("icon"), "", word, position);
  m_preferenceRows[tagID] = row;
  if (row->a_label) row->a_label->setColor(engine::Color3B::WHITE);
  engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(row->a_back);
  factory->SetMenuTooltipHover(hover, row->a_back, m_mainMenu, tag.GetName() + " - " + tag.GetStatText("tip"));
  // The up arrow is greyed, with an "already at most" tip, once the level is at kPreferenceMax;
  // the down arrow does the same at kPreferenceMin.
  std::shared_ptr<UIButton> up =
      CreateEditorButton("UICheckGrey", "UIArrowUpSquare", position + engine::Vec2(-20.0f * s, kArrowLift * s),
                         level >= kPreferenceMax ? m_mainMenu->Translate("alreadyMax") : "",
                         [this, charID, tagID] { OnClickPreferenceArrow(charID, tagID, true); }, m_preferenceLayout);
  std::shared_ptr<UIButton> down =
      CreateEditorButton("UICheckGrey", "UIArrowDownSquare", position + engine::Vec2(-20.0f * s, -kArrowLift * s),
                         level <= kPreferenceMin ? m_mainMenu->Translate("alreadyMin") : "",
                         [this, charID, tagID] { OnClickPreferenceArrow(charID, tagID, false); }, m_preferenceLayout);
  if (level >= kPreferenceMax) factory->GreyOutNode(up->a_back);
  if (level <= kPreferenceMin) factory->GreyOutNode(down->a_back);
  // The star badges the preference's own picture, on its lower right corner:
  // held by the picture, it zooms and fades with it.
  engine::Sprite* star = factory->CreateSprite(row->a_back, false, 0,
                                               weight <= 1 ? "UIIconStarSilver" : "UIIconStarGold", engine::Vec2());
  star->setScale(1.0f);
  // Placed in the back's local coordinates: 55.25 across and 13 below its vertical middle.
  star->setPosition(engine::Vec2(kStarX, kStarY + row->a_back->getContentSize().height * 0.5f));
  engine::EventListenerMouse* starHover = m_mainMenu->AddButtonListener(star);
  factory->SetMenuTooltipHover(starHover, star, m_mainMenu,
                               m_mainMenu->Translate(weight <= 1 ? "minorPrefTip" : "majorPrefTip"));
}

void UINewGame::OnClickPreferenceArrow(int charID, int tagID, bool up) {
  const auto found = Household().find(charID);
  if (found == Household().end()) return;
  CharStack& character = found->second;
  // PreferenceAfterArrow skips 0, and ClampPreference then keeps the result within the character's
  // own limits.
  character.m_preferences[tagID] = PreferenceAfterArrow(character.GetPreference(tagID), up);
  character.ClampPreference(tagID);
  // A hand-edited set no longer counts as a preset.
  character.a_presetID = 0;
  SelectCharacter(charID);
}

void UINewGame::OnClickPreset(int charID, int preset) {
  const auto found = Household().find(charID);
  if (found == Household().end() || !m_newGameSheets) return;
  // Draws from the menu's shared random stream, so clicking the same preset again gives a new set.
  found->second.SetPreferences(DrawPresetPreferences(*m_newGameSheets, preset, m_mainMenu->m_menuRand));
  found->second.a_presetID = preset;
  SelectCharacter(charID);
}

// ---- Starting educations ----

void UINewGame::CreateExperienceChecks(int charID) {
  // The layout is emptied and the old boxes forgotten even when the character is not found.
  if (!m_experienceLayout) return;
  m_experienceLayout->removeAllChildren();
  m_experienceChecks.clear();
  const auto found = Household().find(charID);
  if (found == Household().end() || !m_newGameSheets) return;
  CharStack& character = found->second;
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  engine::Label* title = factory->CreateLabel(m_experienceLayout, false, 0, m_mainMenu->Translate("startingEducation"),
                                              engine::Vec2());
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  title->setColor(engine::Color3B::WHITE);
  factory->ApplyLargeFont(title);
  engine::Vec2 cursor(0.0f, -65.0f * s);
  const float step = std::floor(260.0f * s);
  int column = 0;
  // Each check's box and name with its column, laid out again once the widest name is known.
  std::vector<std::tuple<int, engine::Node*, engine::Label*>> placed;
  float widestName = 0.0f;
  // Taken by reference, because every rebuild rewrites each amount from the character's age and
  // discards earlier manual checks.
  for (auto& [eduID, amount] : character.m_startingExperience) {
    const XMLInfo education = m_newGameSheets->GetEduInfo(true, ObjInfo(eduID));
    std::vector<ActionProblem> problems;
    if (IsUnderMinAgeAction(education, character.a_ageMonths)) {
      problems.push_back(ActionProblem{m_mainMenu->Translate("tooYoung")});
    }
    if (IsOverMaxAgeAction(education, character.a_ageMonths)) {
      problems.push_back(ActionProblem{m_mainMenu->Translate("tooOld")});
    }
    // Every education gets a box; one the character is too young or too old for is greyed and
    // disabled, and its tooltip lists why.
    engine::ui::CheckBox* box = factory->CreateImageCheckBox(m_experienceLayout, cursor, "UICheckEmpty", "UICheckFull");
    box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    const bool checked = EducationCheckedForAge(education, character.a_ageMonths);
    box->setSelected(checked);
    amount = checked ? kEditorStartingExperience : 0;
    m_experienceChecks[eduID] = box;
    if (!problems.empty()) {
      factory->GreyOutNode(box);
      box->setEnabled(false);
    } else {
      // A C++17 lambda cannot capture a structured binding, so the ID is copied first.
      const int edu = eduID;
      box->addEventListener([this, charID, edu](engine::Ref*, engine::ui::CheckBox::EventType type) {
        SetStartingExperience(charID, edu, type == engine::ui::CheckBox::EventType::SELECTED);
      });
    }
    engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(box);
    factory->SetMenuTooltipHover(hover, box, m_mainMenu, ActionProblemsText(problems));
    engine::Label* name =
        factory->CreateLabel(m_experienceLayout, false, 0, education.GetName(), cursor + engine::Vec2(32.5f * s, 0.0f));
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    name->setColor(engine::Color3B::WHITE);
    // The column index is kept so the boxes and names can be moved again below.
    placed.emplace_back(column, box, name);
    widestName = std::max(widestName, name->getBoundingBox().size.width);
    if (++column == kEditorChecksPerRow) {
      column = 0;
      cursor.x = 0.0f;
      cursor.y -= 32.5f * s;
    } else {
      // Columns start step = floor(260·s) apart, and a row wraps after kEditorChecksPerRow boxes.
      cursor.x += step;
    }
  }
  // A course's name never runs into the next column's box.
  const float widened = std::ceil(32.5f * s + widestName + 10.0f * s);
  if (widened <= step) return;
  for (const auto& [index, box, name] : placed) {
    const float x = static_cast<float>(index) * widened;
    box->setPositionX(x);
    name->setPositionX(x + 32.5f * s);
  }
}

// Changes only educations the character already lists; the box is set only when its state differs
// from the new one.
void UINewGame::SetStartingExperience(int charID, int educationID, bool checked) {
  const auto found = Household().find(charID);
  if (found == Household().end()) return;
  const auto entry = found->second.m_startingExperience.find(educationID);
  if (entry == found->second.m_startingExperience.end()) return;
  entry->second = checked ? kEditorStartingExperience : 0;
  const auto box = m_experienceChecks.find(educationID);
  if (box != m_experienceChecks.end() && box->second->isSelected() != checked) box->second->setSelected(checked);
}

// Empty when the preference panel has not been built.
std::string UINewGame::GetPreferencePointsText() const {
  return m_preferencePointsLabel ? m_preferencePointsLabel->getString() : std::string();
}
