#pragma once
// The new-game screens of the main menu: from the new-game button to the
// start of a game. They fill the menu's one settings record of the next new
// game (city, difficulty, the starting household), which outlives the
// screens: leaving and coming back loses nothing the record holds.
//
// The road runs difficulty, city, household, start; the difficulty screen
// also opens from a running game's top bar, on that game's own record.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Types.h"

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class CheckBox;
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine
class CharStack;
class RandUnit;
class UIMainMenu;
class XMLInfo;
class XMLSheets;
struct CustomData;
struct UIButton;
struct UISlider;

// One difficulty modifier: its slider's title and help keys, the preset
// stat that sets it, and the slider's grid (minimum + position x step).
struct DifficultyModifier {
  const char* a_titleKey;
  const char* a_tipKey;
  const char* a_presetStat;
  float CustomData::*a_field;
  float a_minimum;
  float a_step;
  int a_positions;
};

class UINewGame {
 public:
  // The editor follows a selection at the next mark of this interval, outside
  // the click that chose it.
  static constexpr int kEditorDelayMs = 150;

  UINewGame() = default;
  ~UINewGame();
  UINewGame(const UINewGame&) = delete;
  UINewGame& operator=(const UINewGame&) = delete;

  // The root at the window's centre on the menu scene and its layouts.
  void InitNewGame(UIMainMenu* menu);
  // Every frame: builds the pending character's editor every 150 ms.
  void UpdateUINewGame();
  // Empties and hides every new-game screen; the settings are kept.
  void ClearNewGame();

  // ---- Difficulty ----
  // The four modifiers in screen order.
  static const std::vector<DifficultyModifier>& DifficultyModifiers();
  // The slider position that shows the value: the nearest grid point, held
  // to the slider's ends.
  static int SliderPositionOf(float value, float minimum, float step, int positions);
  // The first preset by tag id whose four values are the settings' exactly; 0 for none.
  static int FindMatchingDifficulty(const XMLSheets& sheets, const CustomData& settings);
  // Edits the settings in place: the next new game's (isInGame false) or a
  // running game's own (true, offering only resume).
  void CreateDifficultyScreen(CustomData* settings, bool isInGame);
  void ApplyDifficultyPreset(int tagID);
  void UpdateDifficultyHighlight();
  void CreateDifficultySliders();
  int GetSelectedDifficulty() const { return m_selectedDifficulty; }
  const std::map<int, std::shared_ptr<UIButton>>& GetDifficultyButtons() const { return m_difficultyButtons; }
  const std::vector<std::shared_ptr<UISlider>>& GetDifficultySliders() const { return m_difficultySliders; }
  // Moves a difficulty slider as a drag would: the slider's own change commits it.
  void MoveDifficultySlider(std::size_t index, int position);
  std::shared_ptr<UIButton> GetNextButton() const { return m_nextButton; }
  std::shared_ptr<UIButton> GetResumeButton() const { return m_resumeButton; }
  std::string GetTitleText() const;

  // ---- The city ----
  // Every city record by id, in columns of five; the lowest id when none is chosen.
  void CreateCitySelectionScreen();
  void ChooseCity(int cityID);
  void ShowCityDetails(int cityID);
  void CreateCityTabs(int cityID, const std::string& tabName);
  void ShowCityTab(int cityID);
  void ShowCityOverview(int cityID);
  void ShowCityEconomy(int cityID);
  void ShowCityMods(int cityID);
  void ShowCitySites(int cityID);
  // A name and its value (mode 1 "x1.00", 2 "12.50%"; a value that is not a number shows "-").
  void AddCityInfoRow(float value, int mode, engine::Vec2& cursor, const std::string& name,
                      const engine::Vec2& offset);
  static std::string CityInfoValueText(float value, int mode);
  // Where the city button of that index stands: columns of five, left to right.
  static engine::Vec2 CityButtonPosition(int index, float s);
  // The thumbnail's scale that fits it into 300 x 200, never enlarging it.
  static float CityThumbnailScale(float width, float height);
  // The city map's columns and rows from its thumbnail (a tenth of the map picture).
  static std::pair<int, int> CityMapTiles(float thumbWidth, float thumbHeight);
  std::pair<int, int> CityOverviewTiles(const XMLInfo& city, const engine::Size& thumbnail) const;
  bool HasChosenCity() const;
  const std::map<int, std::shared_ptr<UIButton>>& GetCityButtons() const { return m_cityButtons; }
  const std::map<std::string, std::shared_ptr<UIButton>>& GetCityTabButtons() const { return m_cityTabButtons; }
  const std::string& GetCityTab() const { return m_cityTab; }
  // The texts the shown tab wrote, in order.
  const std::vector<std::string>& GetCityTabLines() const { return m_cityTabLines; }

  // ---- The household ----
  // The household screen: the list of starting characters, the add button,
  // the selected character's editor and the start bar. Adds one random
  // character when the household is empty.
  void CreateHouseholdScreen();
  // A new random character for the chosen city: 18 years and 0..11 months,
  // preset 1, a starting-experience entry of 0 for every new-game education.
  void CreateRandomHouseholdCharacter(CharStack& character);
  // Adds a random character to the household (another 0..11 months) and selects it.
  void AddRandomCharacter();
  void SelectCharacter(int charID);
  void CreateHouseholdList();
  // Back sprites of the key's button white, the others grey.
  static void HighlightButton(int id, const std::map<int, std::shared_ptr<UIButton>>& buttons);
  void DeleteCharacter(int charID);
  void CreateStartBar();
  // The problems that keep the household from starting, as the start
  // button's red text; "" when it may start.
  std::string StartProblemsText();
  // The selected character's editor (id -1: empty).
  void CreateCharacterEditor(int charID);
  void ClearCharacterEditor();

  // ---- The editor's rules ----
  // The age slider keeps the birthday month: years x 12 + the old months past a year.
  static int AgeAfterSliderYears(int ageMonths, int years);
  // The birthday one month later (right) or earlier, the whole years kept.
  static int AgeAfterBirthdayArrow(int ageMonths, bool right);
  // One level up or down, over 0, within -3..3.
  static int PreferenceAfterArrow(int level, bool up);
  // The starting-education box follows the age: "newGameCheckMinAge" to
  // "newGameCheckMaxAge" years (0: no end).
  static bool EducationCheckedForAge(const XMLInfo& education, int ageMonths);
  // Every preference tag from its default (a zero default a like or a
  // dislike by chance), the preset's strong levels drawn on top, then
  // balanced toward 0..2 points left in at most 50 draws.
  static std::map<int, int> DrawPresetPreferences(const XMLSheets& sheets, int preset, RandUnit& stream);

  // ---- The editor's controls ----
  void SetCharacterYears(int charID, int years);
  void MoveBirthday(int charID, bool right);
  void SetBirthdayLabel(int ageMonths);
  std::string GetBirthdayText() const;
  void RandomiseLook(int charID);
  void StoreTypedName(bool first, const std::string& text);
  void OnClickPreferenceArrow(int charID, int tagID, bool up);
  void OnClickPreset(int charID, int preset);
  void CreateExperienceChecks(int charID);
  void SetStartingExperience(int charID, int educationID, bool checked);
  const std::map<int, std::shared_ptr<UIButton>>& GetPresetButtons() const { return m_presetButtons; }
  const std::map<int, std::shared_ptr<UIButton>>& GetPreferenceRows() const { return m_preferenceRows; }
  const std::map<int, engine::ui::CheckBox*>& GetExperienceChecks() const { return m_experienceChecks; }
  std::shared_ptr<UISlider> GetAgeSlider() const { return m_ageSlider; }
  engine::ui::TextField* GetFirstNameField() const { return m_firstNameField; }
  engine::ui::TextField* GetLastNameField() const { return m_lastNameField; }
  std::string GetPreferencePointsText() const;
  // The start button's click: the game starts when the last start bar found no problem.
  void OnClickStart();

  // ---- What the screens show ----
  engine::ui::Layout* GetRoot() const { return m_rootLayout; }
  int GetSelectedCharacterID() const { return m_selectedCharacterID; }
  int GetPendingEditCharacterID() const { return m_pendingEditCharacterID; }
  int GetNextCharacterID() const { return m_nextCharacterID; }
  const std::string& GetStartProblems() const { return m_startProblems; }
  const std::map<int, std::shared_ptr<UIButton>>& GetHouseholdButtons() const { return m_householdButtons; }
  std::shared_ptr<UIButton> GetAddButton() const { return m_addButton; }
  std::shared_ptr<UIButton> GetStartButton() const { return m_startButton; }
  std::shared_ptr<UIButton> GetPreviousButton() const { return m_previousButton; }
  std::shared_ptr<UIButton> GetDeleteButton() const { return m_deleteButton; }
  XMLSheets* GetNewGameSheets() const { return m_newGameSheets; }

 private:
  CustomData& Settings() const;
  std::map<int, CharStack>& Household() const;
  float Scale() const;
  // The data store of the chosen city, built when missing.
  void EnsureNewGameSheets();
  // A data store with the city's own mods applied; the caller owns it.
  XMLSheets* BuildCitySheets(int cityID);
  void BeginCityTab(const std::string& name);
  engine::Label* AddCityLabel(const std::string& text, const engine::Vec2& position);
  static void FitIconToBack(const std::shared_ptr<UIButton>& button);
  std::shared_ptr<UIButton> CreateEditorButton(const std::string& back, const std::string& icon,
                                               const engine::Vec2& position, const std::string& tip,
                                               std::function<void()> action, engine::Node* parent = nullptr);
  void CreateNameBox(engine::ui::TextField*& field, const engine::Vec2& position, const std::string& placeholder,
                     const std::string& text);
  void CreateAgeSlider(int charID, const CharStack& character, const engine::Vec2& cursor);
  void CreateBirthdayRow(int charID, const CharStack& character, const engine::Vec2& cursor);
  void CreatePreferencePanel(int charID);
  void CreatePreferenceRow(int charID, int tagID, int level, const engine::Vec2& position);
  // What the start hands to the game, in the debug log.
  void LogNewGameChoices() const;
  // Hides the menu's own screens for a new-game screen and shows the root.
  void ShowNewGameRoot();
  std::shared_ptr<UIButton> CreateDifficultyButton(int tagID, const std::string& name, const engine::Vec2& cursor);
  void CreateDifficultySlider(const DifficultyModifier& modifier, engine::Vec2& cursor);
  // Stores the slider's position in its modifier when it stands elsewhere than the stored value.
  void CommitDifficultySlider(const DifficultyModifier& modifier, int position);
  void CreateHouseholdButton(int charID, const CharStack& character, engine::Vec2& cursor);
  void CreateAddButton(const engine::Vec2& cursor);

  UIMainMenu* m_mainMenu = nullptr;
  engine::ui::Layout* m_rootLayout = nullptr;
  engine::ui::Layout* m_buttonBarLayout = nullptr;
  engine::ui::Layout* m_householdLayout = nullptr;
  engine::ui::Layout* m_editorLayout = nullptr;
  engine::ui::Layout* m_preferenceLayout = nullptr;
  engine::ui::Layout* m_experienceLayout = nullptr;
  std::map<int, engine::Sprite*> m_previewSprites;
  std::map<int, std::shared_ptr<UIButton>> m_presetButtons;
  std::map<int, std::shared_ptr<UIButton>> m_preferenceRows;
  std::map<int, engine::ui::CheckBox*> m_experienceChecks;
  std::shared_ptr<UIButton> m_diceButton;
  std::shared_ptr<UISlider> m_ageSlider;
  engine::ui::TextField* m_firstNameField = nullptr;
  engine::ui::TextField* m_lastNameField = nullptr;
  engine::Label* m_birthdayLabel = nullptr;
  engine::Label* m_preferencePointsLabel = nullptr;
  bool m_ageChanged = false;  // the age slider moved: the editor follows once it is let go
  engine::ui::Layout* m_titleLayout = nullptr;
  engine::ui::Layout* m_sliderLayout = nullptr;
  engine::ui::Layout* m_cityListLayout = nullptr;
  engine::ui::Layout* m_cityDetailsLayout = nullptr;
  engine::ui::Layout* m_cityTabLayout = nullptr;
  engine::ui::Layout* m_cityTabContentLayout = nullptr;
  std::map<int, std::shared_ptr<UIButton>> m_cityButtons;
  std::map<std::string, std::shared_ptr<UIButton>> m_cityTabButtons;
  std::string m_cityTab;  // outlives the screens: the choice reopens on it
  std::vector<std::string> m_cityTabLines;
  CustomData* m_settings = nullptr;  // the record the difficulty screen edits
  int m_selectedDifficulty = 0;
  std::map<int, std::shared_ptr<UIButton>> m_difficultyButtons;
  std::vector<std::shared_ptr<UISlider>> m_difficultySliders;
  engine::Label* m_titleLabel = nullptr;
  std::shared_ptr<UIButton> m_nextButton;
  std::shared_ptr<UIButton> m_resumeButton;
  int m_nextCharacterID = 0;
  int m_pendingEditCharacterID = 0;
  int m_selectedCharacterID = 0;
  XMLSheets* m_newGameSheets = nullptr;  // owned
  std::map<int, std::shared_ptr<UIButton>> m_householdButtons;
  std::shared_ptr<UIButton> m_addButton;
  std::shared_ptr<UIButton> m_startButton;
  std::shared_ptr<UIButton> m_previousButton;
  std::shared_ptr<UIButton> m_deleteButton;
  std::string m_startProblems;  // as the start bar found them at its last build
};
