// The difficulty screen: four modifiers set by presets (tags whose stat
// "difficulty" is 1) or by one slider each.
#include <algorithm>
#include <cmath>

#include "core/ArchiveRange.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "frontend/UINewGame.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"
#include "world/GameData.h"

namespace {

// The same mode is passed when each slider is built and every time its value text is reformatted,
// so the text after a move reads like the text first shown.
constexpr int kDifficultyValueMode = 4;  // "x" and two decimals
// One row's height: it drops the preset row below the title and is the base step that
// SliderRowStep turns into the gap between two sliders.
constexpr float kDifficultyRowStep = 65.0f;
// Multiplied by Scale() like the other distances, so the layout keeps its proportions at any UI
// scale.
constexpr float kDifficultySlidersDrop = 16.25f;
// Between two preset buttons.
constexpr float kDifficultyButtonGap = 8.0f;

// The result is a std::map keyed by tag ID, so presets are visited in ascending ID order: buttons
// run left to right by ID, and if two presets hold equal values the lower ID is the one reported
// as matching.
std::map<int, XMLInfo> DifficultyPresets(const XMLSheets& sheets) { return sheets.GetTagsWithStat(1, "difficulty"); }

}  // namespace

namespace {

// The sliders step over the ranges a loaded game's settings are held to.
constexpr SavedRange<float> kSlider = CustomData::kDifficultySliderRange;
// A slider with N positions has N + 1 grid points, index 0 at the lowest value to index N at the
// highest.
constexpr float kSliderStep = 0.05f;
constexpr int kSliderPositions = 40;
// Checked at compile time: 40 steps of 0.05 must land exactly on the saved range's top, or the
// last grid point would fall short of or past what a loaded game accepts.
static_assert(kSlider.lowest + kSliderStep * kSliderPositions == kSlider.highest);
constexpr SavedRange<float> kRevenueSlider = CustomData::kRevenueSliderRange;
constexpr float kRevenueStep = 0.01f;
constexpr int kRevenuePositions = 50;
// The revenue modifier is held to its own range, on a finer grid of 50 steps of 0.01.
static_assert(kRevenueSlider.lowest + kRevenueStep * kRevenuePositions == kRevenueSlider.highest);

}  // namespace

// Each entry holds title and tip keys, the preset's stat name, a pointer to the CustomData field,
// and that slider's minimum, step and position count.
const std::vector<DifficultyModifier>& UINewGame::DifficultyModifiers() {
  // Built once on first call and never changed, so the pointers taken into it stay valid; the
  // order fixes the sliders' top-to-bottom order and the index MoveDifficultySlider uses.
  static const std::vector<DifficultyModifier> modifiers = {
      {"difficultyBadStatusDecay", "difficultyBadStatusDecayTip", "badStatusDecayMod",
       &CustomData::a_badStatusModifier, kSlider.lowest, kSliderStep, kSliderPositions},
      {"difficultyPointsModifier", "difficultyPointsModifierTip", "pointsMod", &CustomData::a_pointsChangeModifier,
       kSlider.lowest, kSliderStep, kSliderPositions},
      {"difficultyIndustryStability", "difficultyIndustryStabilityTip", "industryStabilityMod",
       &CustomData::a_industryStabilityModifier, kSlider.lowest, kSliderStep, kSliderPositions},
      {"difficultyBusinessRevenue", "difficultyBusinessRevenueTip", "businessRevenueMod",
       &CustomData::a_businessRevenueModifier, kRevenueSlider.lowest, kRevenueStep, kRevenuePositions},
  };
  return modifiers;
}

int UINewGame::SliderPositionOf(float value, float minimum, float step, int positions) {
  if (step <= 0.0f || !std::isfinite(value)) return 0;
  // Worked out in double, so float error in value or minimum does not tip a value lying exactly on
  // a grid point into the neighbouring index.
  const double raw = std::round((static_cast<double>(value) - minimum) / step);
  return static_cast<int>(std::clamp(raw, 0.0, static_cast<double>(positions)));
}

// A preset matches only if every modifier equals its stat exactly, with no tolerance; the first
// such preset in ascending ID order is returned, and 0 when none matches.
int UINewGame::FindMatchingDifficulty(const XMLSheets& sheets, const CustomData& settings) {
  for (const auto& [tagID, preset] : DifficultyPresets(sheets)) {
    const bool matches = std::all_of(
        DifficultyModifiers().begin(), DifficultyModifiers().end(), [&](const DifficultyModifier& modifier) {
          return preset.GetStat(modifier.a_presetStat) == settings.*(modifier.a_field);
        });
    if (matches) return tagID;
  }
  return 0;
}

void UINewGame::CreateDifficultyScreen(CustomData* settings, bool isInGame) {
  // Everything the new-game screens and the main menu's parents showed is cleared before this
  // screen is built.
  ClearNewGame();
  for (UIMainParent* screen : m_mainMenu->m_mainParents) screen->ClearContent();
  DebugLogInt("Setting isInGame", isInGame ? 1 : 0);
  m_mainMenu->m_isInGame = isInGame;
  // Set before anything is built: the highlight, the sliders and every commit read and write
  // through this pointer.
  m_settings = settings;
  DebugLog("Create difficulty selection screen");
  ShowNewGameRoot();
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  m_titleLabel = factory->CreateLabel(m_titleLayout, false, 0,
                                      m_mainMenu->Translate(isInGame ? "difficultyChange" : "difficultySet"),
                                      engine::Vec2());
  m_titleLabel->setColor(engine::Color3B::WHITE);
  factory->ApplyLargeFont(m_titleLabel);
  // The preset row sits one row step below the title.
  engine::Vec2 cursor(0.0f, -kDifficultyRowStep * s);
  // Without sheets no preset buttons are made, but the sliders are still built.
  if (m_mainMenu->m_xmlSheets) {
    std::vector<std::shared_ptr<UIButton>> row;
    for (const auto& [tagID, preset] : DifficultyPresets(*m_mainMenu->m_xmlSheets)) {
      row.push_back(CreateDifficultyButton(tagID, preset.GetName(), cursor));
    }
    // Each preset is as wide as its name: the row is laid out once all are known.
    UIMainMenu::CentreButtonRow(row, cursor.y, kDifficultyButtonGap * s);
  }
  // The highlight is worked out from the settings' values, so settings equal to a preset light its
  // button even if it was never clicked.
  UpdateDifficultyHighlight();
  CreateDifficultySliders();
  const std::string bar = "UIButtonTitle72x36";
  // In game only a resume button is shown, and the early return skips the previous and next
  // buttons.
  if (isInGame) {
    m_resumeButton = m_mainMenu->CreateMenuButton(m_buttonBarLayout, bar, m_mainMenu->Translate("resume"),
                                                  engine::Vec2(), [this] { m_mainMenu->ResumeGame(); });
    return;
  }
  m_previousButton = m_mainMenu->CreateMenuButton(m_buttonBarLayout, bar, m_mainMenu->Translate("previous"),
                                                  engine::Vec2(-130.0f * s, 0.0f),
                                                  [this] { m_mainMenu->ReturnToMainChoice(); });
  // The next and previous buttons sit 130 scaled units either side of the bar's centre.
  m_nextButton = m_mainMenu->CreateMenuButton(m_buttonBarLayout, bar, m_mainMenu->Translate("next"),
                                              engine::Vec2(130.0f * s, 0.0f), [this] { CreateCitySelectionScreen(); });
}

// The button is registered in m_difficultyButtons under its tag ID, so HighlightButton can find it
// by the ID FindMatchingDifficulty returns.
std::shared_ptr<UIButton> UINewGame::CreateDifficultyButton(int tagID, const std::string& name,
                                                            const engine::Vec2& cursor) {
  const XMLInfo preset = m_mainMenu->m_xmlSheets->GetTagInfo(true, ObjInfo(tagID));
  const std::string tip = preset.GetStatText("tip");
  std::shared_ptr<UIButton> button = m_mainMenu->CreateMenuButton(
      m_titleLayout, "UIButtonTitle128x36", name, cursor, [this, tagID] { ApplyDifficultyPreset(tagID); });
  m_difficultyButtons[tagID] = button;
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(back);
  // The tip text is captured by value, and the tooltip is shown only while the pointer is over the
  // button's back.
  hover->onMouseMove = [this, back, tip](engine::EventMouse* event) {
    if (m_mainMenu->m_uiFactory->HitTest(back, true, event->getLocationInView())) {
      m_mainMenu->SetTooltip(tip, engine::Vec2(0.0f, 1.0f));
    }
  };
  return button;
}

// Writes every modifier from the preset's stats, then rebuilds the highlight and the sliders; tag
// ID 0 writes nothing but still refreshes both.
void UINewGame::ApplyDifficultyPreset(int tagID) {
  if (!m_settings || !m_mainMenu->m_xmlSheets) return;
  if (tagID != 0) {
    const XMLInfo preset = m_mainMenu->m_xmlSheets->GetTagInfo(true, ObjInfo(tagID));
    // A preset gone with a mod sets nothing rather than every modifier to 0.
    if (!preset.a_xmlDoc) return;
    for (const DifficultyModifier& modifier : DifficultyModifiers()) {
      m_settings->*(modifier.a_field) = preset.GetStat(modifier.a_presetStat);
    }
  }
  m_selectedDifficulty = tagID;
  // The highlight is worked out again from the values just written, so the button that ends up lit
  // is whichever preset now matches them.
  UpdateDifficultyHighlight();
  // The sliders are rebuilt rather than moved, so each ball and value text shows the newly written
  // value.
  CreateDifficultySliders();
}

// Starts from 0, the same value FindMatchingDifficulty gives when nothing matches, so missing
// settings or sheets are handled like settings that match no preset.
void UINewGame::UpdateDifficultyHighlight() {
  m_selectedDifficulty = 0;
  if (m_settings && m_mainMenu->m_xmlSheets) {
    m_selectedDifficulty = FindMatchingDifficulty(*m_mainMenu->m_xmlSheets, *m_settings);
  }
  HighlightButton(m_selectedDifficulty, m_difficultyButtons);
}

void UINewGame::CreateDifficultySliders() {
  if (!m_sliderLayout) return;
  // Old sliders are removed and forgotten before rebuilding, so repeated rebuilds never pile up;
  // afterwards m_difficultySliders holds one slider per modifier, in the table's order.
  m_sliderLayout->removeAllChildren();
  m_difficultySliders.clear();
  // The first title stands clear of the presets' row above it.
  engine::Vec2 cursor(0.0f, -kDifficultySlidersDrop * Scale());
  for (const DifficultyModifier& modifier : DifficultyModifiers()) CreateDifficultySlider(modifier, cursor);
}

void UINewGame::CreateDifficultySlider(const DifficultyModifier& modifier, engine::Vec2& cursor) {
  if (!m_settings) return;
  UIFactory* factory = m_mainMenu->m_uiFactory;
  const float s = Scale();
  // The value is read through the member pointer from the live settings each time the sliders are
  // built.
  const float value = m_settings->*(modifier.a_field);
  std::shared_ptr<UISlider> slider = factory->CreateSlider(
      m_sliderLayout, modifier.a_positions, value, modifier.a_minimum, modifier.a_step, kDifficultyValueMode, 0,
      m_mainMenu->Translate(modifier.a_titleKey), cursor, "", "UISliderBarLong", "UISliderBall");
  UIMainMenu::LightenSliderTexts(slider);
  // The ball is placed by grid index, the same unit getPercent returns in the listener, so a
  // preset's value between grid points shows at its nearest point.
  slider->a_slider->setPercent(SliderPositionOf(value, modifier.a_minimum, modifier.a_step, modifier.a_positions));
  FormatSliderValue(slider, kDifficultyValueMode, 0, "");
  // A value is stored when the slider itself moves to another grid point:
  // a release elsewhere leaves a preset's off-grid value alone, and a
  // one-step move of the 0.01 grid is never lost to rounding.
  engine::ui::Slider* bar = slider->a_slider;
  // The listener holds only a weak reference; once the slider is gone, lock fails and the callback
  // does nothing.
  std::weak_ptr<UISlider> weak = slider;
  // Points into the static table, which lives for the whole program.
  const DifficultyModifier* bound = &modifier;
  bar->addEventListener([this, weak, bound, factory](engine::Ref*, engine::ui::Slider::EventType) {
    std::shared_ptr<UISlider> own = weak.lock();
    if (!own) return;
    FormatSliderValue(own, kDifficultyValueMode, 0, "");
    factory->m_hitNode = own->a_slider;
    // The commit gets the grid index the bar now reports, not a value.
    CommitDifficultySlider(*bound, own->a_slider->getPercent());
  });
  m_difficultySliders.push_back(slider);
  // The question-mark button sits 195 units right of and 13 units above the slider's cursor,
  // scaled.
  std::shared_ptr<UIButton> help =
      factory->CreateButton(m_sliderLayout, 0, true, false, true, false, UIFactory::kButtonHover,
                            "UIIconQuestionMark", "", "", cursor + engine::Vec2(195.0f * s, 13.0f * s));
  help->SetScale(0.7f, s);
  engine::Node* helpNode = help->a_back;
  if (helpNode) {
    const std::string tip = m_mainMenu->Translate(modifier.a_tipKey);
    engine::EventListenerMouse* hover = m_mainMenu->AddButtonListener(helpNode);
    hover->onMouseMove = [this, helpNode, tip](engine::EventMouse* event) {
      if (m_mainMenu->m_uiFactory->HitTest(helpNode, true, event->getLocationInView())) {
        m_mainMenu->SetTooltip(tip, engine::Vec2(0.0f, -1.0f));
      }
    };
  }
  // The cursor is passed by reference, so each call moves the next slider down by one row step.
  cursor.y -= factory->SliderRowStep(*slider, kDifficultyRowStep);
}

// Does nothing while the new-game root is hidden, or when the new index equals the stored value's
// rounded index; so building or refreshing a slider never writes back over an off-grid value taken
// from a preset.
void UINewGame::CommitDifficultySlider(const DifficultyModifier& modifier, int position) {
  if (!m_settings || !m_rootLayout || !m_rootLayout->isVisible()) return;
  float& stored = m_settings->*(modifier.a_field);
  if (position == SliderPositionOf(stored, modifier.a_minimum, modifier.a_step, modifier.a_positions)) return;
  // Worked out in double and cut to the grid's decimals, so a grid point
  // reads exactly as the same number written in a preset.
  const double exact = static_cast<double>(modifier.a_minimum) + position * static_cast<double>(modifier.a_step);
  // For example, a minimum of 0.5 and index 3 give 0.65 in double; rounding at four decimals
  // removes any binary remainder before the cast to float.
  stored = static_cast<float>(std::round(exact * 10000.0) / 10000.0);
  // A slider move can make the values match a preset, or stop matching one, so the highlight is
  // worked out again.
  UpdateDifficultyHighlight();
}

// Moves a slider from code: the index follows the table's order, an index past the end is ignored,
// and the position is read back from the bar so the commit uses whatever index the bar accepted.
void UINewGame::MoveDifficultySlider(std::size_t index, int position) {
  if (index >= m_difficultySliders.size()) return;
  const std::shared_ptr<UISlider> slider = m_difficultySliders[index];
  slider->a_slider->setPercent(position);
  FormatSliderValue(slider, kDifficultyValueMode, 0, "");
  CommitDifficultySlider(DifficultyModifiers()[index], slider->a_slider->getPercent());
}

// Empty when no title label has been built.
std::string UINewGame::GetTitleText() const { return m_titleLabel ? m_titleLabel->getString() : std::string(); }

// Hides the menu's choice and link layouts and shows the new-game root; the title layout is
// emptied because it holds both the title label and the preset buttons that are about to be
// rebuilt.
void UINewGame::ShowNewGameRoot() {
  if (m_mainMenu->m_choiceLayout) m_mainMenu->m_choiceLayout->setVisible(false);
  if (m_mainMenu->m_linksLayout) m_mainMenu->m_linksLayout->setVisible(false);
  m_mainMenu->FadeBackBars(false);
  if (m_rootLayout) m_rootLayout->setVisible(true);
  if (m_titleLayout) m_titleLayout->removeAllChildren();
}
