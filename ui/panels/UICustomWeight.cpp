/*
 * Edits one member's automatic-play weights: four priority sliders and six multiplier sliders,
 * with reset, copy and paste buttons in a header. CreateLayout builds the frame and two layouts
 * once. OpenCustomWeight empties them, opens the panel and calls RefreshCustomWeight, which
 * rebuilds the header and every slider from the stack AutoPlay holds for that member. A slider
 * stores its value only when a press that began on it is released; CommitPriority and
 * CommitMultiplier then copy the stored stack, change one entry and write the whole stack back.
 * Reset and paste write a stack and rebuild the page; copy only fills AutoPlay's shared clipboard.
 */
#include "ui/panels/UICustomWeight.h"

#include <cmath>
#include <functional>

#include "actions/AutoPlay.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UICharacterKit.h"
#include "scene/AudioM.h"
#include "scene/InputM.h"

namespace weights_panel {

// Header layout's offset from the root, multiplied by UIScale before use.
const engine::Vec2 kHeaderAt(-195.0f, -29.25f);
// The title's room before the header's buttons.
constexpr float kTitleRoom = 270.0f;
// Slider column's offset from the root; at scale 2 the first slider row starts 227.5 below the
// root.
const engine::Vec2 kSlidersAt(0.0f, -113.75f);
// Starting offset of a help icon from its row's cursor; PlaceLeftOfSlider then moves it.
const engine::Vec2 kHelpOffset(-178.75f, 13.0f);
// Scale for the header buttons' backs and for the help icons.
constexpr float kSmallButton = 0.7f;
// Row height handed to SliderRowStep, which returns how far the cursor drops after each slider.
constexpr float kRowHeight = 65.0f;
// Step and mode for the multiplier sliders, as passed to CreateSlider.
constexpr float kMultiplierStep = 0.1f;
constexpr int kFactorMode = 4;
// Priority sliders run from -100 up to kPriorityMaxPercent (60) in steps of 5, which is 32 steps.
constexpr float kPriorityMinimum = -100.0f;
constexpr float kPriorityStep = 5.0f;
constexpr int kPriorityMaxPercent = 60;
constexpr int kIntegerMode = 3;
// Read as kPriorityKeys[level - 1], so the levels looped over must lie in 1 through 4 to stay
// inside these four keys.
const char* const kPriorityKeys[] = {"priority1", "priority2", "priority3", "priority4"};

}  // namespace weights_panel

// One row per multiplier slider, built in this order. The title key also keys m_multiplierSliders,
// so titles must differ, or a later slider replaces an earlier one in the map. The two hours
// weights top out at 30 and the rest at 50.
const UICustomWeight::Multiplier UICustomWeight::kMultipliers[6] = {
    {"weightingActionNeeds", &AutoWeightStack::a_afterActionNeedsWeighting, 50, "weightingActionNeedsTip"},
    {"weightingCurrentNeeds", &AutoWeightStack::a_currentNeedsWeighting, 50, "weightingCurrentNeedsTip"},
    {"weightingDistance", &AutoWeightStack::a_distanceWeighting, 50, "weightingDistanceTip"},
    {"potentialStatusTitle", &AutoWeightStack::a_statusWeighting, 50, "weightingPotentialStatusTip"},
    {"jobHoursTitle", &AutoWeightStack::a_jobHoursWeighting, 30, "weightingJobHoursTip"},
    {"eduHoursTitle", &AutoWeightStack::a_eduHoursWeighting, 30, "weightingEduHoursTip"},
};

UICustomWeight::~UICustomWeight() = default;

void UICustomWeight::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_root) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const bool sized = window.width > 0.0f && window.height > 0.0f;
  // With a known window size the panel hangs from 85% of the height (720 high gives y = 612). If
  // either side is zero it falls back to half the height.
  m_root->setPosition(sized ? engine::Vec2(window.width * 0.5f, window.height * 0.85f)
                            : engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  // Anchored at the top middle, so the background grows down from the root; the drag listeners let
  // the player move the panel by its back.
  if (engine::Node* back = CreateBackground("UIBackAutoWeights", m_root, engine::Vec2(0.5f, 1.0f))) {
    AddDragListeners(back);
  }
  const float s = UIScale();
  // Both layouts are kept as members so every rebuild can empty them without touching the
  // background or the close button.
  m_headerLayout = engine::ui::Layout::create();
  m_headerLayout->setPosition(weights_panel::kHeaderAt * s);
  m_root->addChild(m_headerLayout);
  m_sliderLayout = engine::ui::Layout::create();
  m_sliderLayout->setPosition(weights_panel::kSlidersAt * s);
  m_root->addChild(m_sliderLayout);
  // At the top right: the bottom of the window holds the pager and stands near the member cards.
  CreateCloseButton(true);
  PlaceCloseButton(0.4f, 0.035f);
}

void UICustomWeight::OpenCustomWeight(int personID) {
  // The panel is hidden and emptied before Open so the previous member's sliders never show. Open
  // must come before the refresh, because RefreshCustomWeight returns while the panel is hidden.
  SetVisible(false);
  if (m_headerLayout) m_headerLayout->removeAllChildren();
  if (m_sliderLayout) m_sliderLayout->removeAllChildren();
  Open();
  RefreshCustomWeight(personID);
}

void UICustomWeight::RefreshCustomWeight(int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  PeopleM* people = m_infoGen.a_peopleM;
  // On any missing service, a hidden panel or no person, the method returns before clearing, so
  // whatever was shown stays.
  if (!IsUIParentVisible() || !person || !people || !people->m_autoPlay || !m_sliderLayout || !m_headerLayout) return;
  // Nodes and maps are cleared together, so the getters never return sliders whose nodes have been
  // removed.
  m_sliderLayout->removeAllChildren();
  m_headerLayout->removeAllChildren();
  m_prioritySliders.clear();
  m_multiplierSliders.clear();
  m_headerButtons.clear();
  BuildHeader(person);
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // BuildHeader checks these same services itself; if either is missing, the page stays empty
  // after the clearing above.
  if (!factory || !sheets) return;
  // The cursor starts at the slider layout's origin and drops one row step per slider: priorities
  // first, then multipliers, in one column.
  engine::Vec2 cursor;
  for (int level = kHighestPriority; level <= kLowestPriority; ++level) {
    AddPrioritySlider(cursor, level, person, weights_panel::kPriorityKeys[level - 1]);
  }
  const int id = person->m_objectID;
  // One copy of the stored stack is taken here, so every multiplier slider starts from the same
  // snapshot.
  const AutoWeightStack stored = people->m_autoPlay->GetAutoWeightStack(id);
  for (const Multiplier& multiplier : kMultipliers) {
    // Each slider runs from 0 to the row's a_maxPercent and starts at the value of the field the
    // row points to.
    const std::shared_ptr<UISlider> slider = factory->CreateSlider(
        m_sliderLayout, multiplier.a_maxPercent, stored.*multiplier.a_field, 0.0f, weights_panel::kMultiplierStep,
        weights_panel::kFactorMode, 1, sheets->Translate(multiplier.a_titleKey), cursor, "", "UISliderBarLong",
        "UISliderBall");
    m_multiplierSliders[multiplier.a_titleKey] = slider;
    // The member pointer and the id are captured by value, so each slider writes only its own
    // field for this member, whatever is selected when it is released.
    const auto field = multiplier.a_field;
    CommitOnOwnRelease(slider, [this, id, field](float value) { CommitMultiplier(id, field, value); });
    AddHelpIcon(*slider, cursor, multiplier.a_tipKey);
    // x goes back to 0 and y drops by the factory's row step, so the next row sits directly below
    // this one.
    cursor = engine::Vec2(0.0f, cursor.y - factory->SliderRowStep(*slider, weights_panel::kRowHeight));
  }
}

void UICustomWeight::BuildHeader(const std::shared_ptr<Person>& person) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets) return;
  // The member's full name replaces PERSONNAME in the translated title.
  engine::Label* title = factory->CreateLeftLabel(
      m_headerLayout, 0, sheets->Translate("autoSettingsTitle", "PERSONNAME", person->m_charStack.GetFullName()),
      engine::Vec2());
  // A long name keeps its size and pushes the buttons right; the frame grows with them.
  const float push = charpanels::OverTitleRoom(*title, weights_panel::kTitleRoom, UIScale());
  const int id = person->m_objectID;
  // The three buttons sit 39 units apart, at 302.25, 341.25 and 380.25, each moved right by push;
  // AddHeaderButton multiplies the position by the UI scale.
  AddHeaderButton("reset", engine::Vec2(302.25f + push, 0.0f), "UIIconCopyReset", "resetSettings",
                  &UICustomWeight::ResetWeights, id);
  AddHeaderButton("copy", engine::Vec2(341.25f + push, 0.0f), "UIIconCopyDuplicate", "copySettings",
                  &UICustomWeight::CopyWeights, id);
  AddHeaderButton("paste", engine::Vec2(380.25f + push, 0.0f), "UIIconCopyPaste", "pasteSettings",
                  &UICustomWeight::PasteWeights, id);
  // These names must match those given to AddHeaderButton above, because the buttons are looked up
  // by name.
  factory->LineUpButtons({m_headerButtons["reset"], m_headerButtons["copy"], m_headerButtons["paste"]});
}

void UICustomWeight::AddHeaderButton(const std::string& name, const engine::Vec2& at, const std::string& icon,
                                     const std::string& tipKey, void (UICustomWeight::*click)(int), int personID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  std::shared_ptr<UIButton> button = factory->CreateButton(m_headerLayout, 0, true, false, true, false,
                                                           UIFactory::kButtonHover, "UIItemActivate", icon, "", at * s);
  button->SetBackScale(weights_panel::kSmallButton, s);
  engine::Sprite* back = button->a_back;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
  // The click calls the member function given as click, with the id captured when the header was
  // built. It runs only while the panel is visible and only for a left click on the button's back.
  listener->onMouseUp = [this, factory, back, click, personID](engine::EventMouse* event) {
    if (IsUIParentVisible() && factory->IsLeftClick(event, back, true)) (this->*click)(personID);
  };
  factory->SetHoverTooltip(listener, back, m_infoGen.a_ui, m_infoGen.a_xmlSheets->Translate(tipKey));
  // Stored by name; a rebuild clears the map first, so each name holds the current button.
  m_headerButtons[name] = button;
}

void UICustomWeight::AddPrioritySlider(engine::Vec2& cursor, int level, const std::shared_ptr<Person>& person,
                                       const std::string& titleKey) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!factory || !sheets || !person || !people || !people->m_autoPlay) return;
  const int id = person->m_objectID;
  // A level missing from a_priorityWeights shows as 0 on its slider.
  const AutoWeightStack stored = people->m_autoPlay->GetAutoWeightStack(id);
  const auto weight = stored.a_priorityWeights.find(level);
  const float value = weight == stored.a_priorityWeights.end() ? 0.0f : weight->second;
  const std::shared_ptr<UISlider> slider = factory->CreateSlider(
      m_sliderLayout, weights_panel::kPriorityMaxPercent, value, weights_panel::kPriorityMinimum,
      weights_panel::kPriorityStep, weights_panel::kIntegerMode, 1, sheets->Translate(titleKey), cursor, "",
      "UISliderBarLong", "UISliderBall");
  // Keyed by level, so GetPrioritySliders lists the sliders in level order.
  m_prioritySliders[level] = slider;
  // The cursor is a reference, so the caller's next slider starts one row step lower.
  cursor = engine::Vec2(0.0f, cursor.y - factory->SliderRowStep(*slider, weights_panel::kRowHeight));
  CommitOnOwnRelease(slider, [this, id, level](float committed) { CommitPriority(id, level, committed); });
}

void UICustomWeight::CommitOnOwnRelease(const std::shared_ptr<UISlider>& slider, std::function<void(float)> commit) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !slider || !slider->a_slider) return;
  engine::ui::Slider* bar = slider->a_slider;
  // One heap flag is shared by the down and up handlers and outlives this call, so both handlers
  // read the same value.
  auto pressed = std::make_shared<bool>(false);
  engine::EventListenerMouse* listener = factory->CreateMouseListener(bar, 0, 0, "");
  // The flag is set only when the press lands on the bar itself.
  listener->onMouseDown = [factory, bar, pressed](engine::EventMouse* event) {
    *pressed = factory->HitTest(bar, false, event->getLocationInView());
  };
  listener->onMouseUp = [this, slider, pressed, commit](engine::EventMouse*) {
    // exchange also clears the flag, so each press commits at most once. A press that began
    // elsewhere and is released over the slider commits nothing.
    const bool own = std::exchange(*pressed, false);
    // The commit receives the slider's value at release, after the drag.
    if (own && IsUIParentVisible()) commit(slider->GetValue());
  };
}

void UICustomWeight::AddHelpIcon(const UISlider& slider, const engine::Vec2& cursor, const std::string& tipKey) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets) return;
  const float s = UIScale();
  std::shared_ptr<UIButton> help =
      factory->CreateButton(m_sliderLayout, 0, true, false, true, false, UIFactory::kButtonHover,
                            "UIIconQuestionMark", "", "", cursor + weights_panel::kHelpOffset * s);
  help->a_scale = weights_panel::kSmallButton;
  help->SetScale(weights_panel::kSmallButton, s);
  factory->PlaceLeftOfSlider(slider, help);
  factory->CreateTooltipListener(help->a_back, m_infoGen.a_ui, sheets->Translate(tipKey));
}

// ---- Storing ----

void UICustomWeight::ResetWeights(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_autoPlay) return;
  // A default-constructed stack replaces the stored one, and the rebuild then shows its values on
  // every slider.
  people->m_autoPlay->SetAutoWeightStack(personID, AutoWeightStack{});
  RefreshCustomWeight(personID);
  PlayGentleClick();
}

void UICustomWeight::CopyWeights(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_autoPlay) return;
  // The copy is kept on AutoPlay, not on the panel, so a paste for another member, or after a
  // rebuild, still finds it.
  people->m_autoPlay->m_copiedWeights = people->m_autoPlay->GetAutoWeightStack(personID);
  UI* ui = m_infoGen.a_ui;
  if (ui && ui->m_topDash && m_infoGen.a_xmlSheets) {
    ui->m_topDash->PushNote(2, m_infoGen.a_xmlSheets->Translate("settingsCopied"), "", "");
  }
}

void UICustomWeight::PasteWeights(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_autoPlay) return;
  // Whatever m_copiedWeights holds replaces the whole stack, priorities and multipliers alike.
  people->m_autoPlay->SetAutoWeightStack(personID, people->m_autoPlay->m_copiedWeights);
  RefreshCustomWeight(personID);
  PlayGentleClick();
}

bool UICustomWeight::CommitPriority(int personID, int level, float value) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!IsUIParentVisible() || !people || !people->m_autoPlay) return false;
  AutoWeightStack stored = people->m_autoPlay->GetAutoWeightStack(personID);
  const auto current = stored.a_priorityWeights.find(level);
  // Nothing is written when the level exists with the same value. A level that is absent is always
  // added, even with 0, and the method returns true.
  if (current != stored.a_priorityWeights.end() && current->second == value) return false;
  stored.a_priorityWeights[level] = value;
  // The whole modified copy is written back, since GetAutoWeightStack hands out a copy.
  people->m_autoPlay->SetAutoWeightStack(personID, stored);
  return true;
}

bool UICustomWeight::CommitMultiplier(int personID, float AutoWeightStack::*field, float value) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!IsUIParentVisible() || !people || !people->m_autoPlay) return false;
  AutoWeightStack stored = people->m_autoPlay->GetAutoWeightStack(personID);
  // stored.*field reads the member that field points to on the copy; an exactly equal float means
  // no write and a false return.
  if (stored.*field == value) return false;
  stored.*field = value;
  people->m_autoPlay->SetAutoWeightStack(personID, stored);
  return true;
}

void UICustomWeight::PlayGentleClick() {
  // Silent when either the audio or the input manager is missing.
  if (m_infoGen.a_audioM && m_infoGen.a_inputM) m_infoGen.a_audioM->PlayUISound(m_infoGen.a_inputM->GetRandomClickSound());
}
