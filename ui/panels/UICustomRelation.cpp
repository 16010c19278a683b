/*
 * Builds the relation filter panel for one person: a header with the title and the reset, copy and
 * paste buttons, then three sliders and two sets of check boxes laid out down one cursor in the
 * slider layout. When a control acts, it reads the person's RelationWeightStack from RelationM,
 * changes one field and writes the whole stack back, so an edit never relies on values cached when
 * the panel was built. RefreshCustomRelation clears both layouts and the box maps and rebuilds
 * everything from the stored stack; reset and paste call it after storing.
 */
#include "ui/panels/UICustomRelation.h"

#include <algorithm>
#include <cmath>

#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UICharacterKit.h"
#include "scene/AudioM.h"

namespace {

// The vertical step of a slider row and the gap after the personality boxes, in units at UI scale
// 1.
constexpr float kFilterRow = 65.0f;
// The title's room before the header's buttons.
constexpr float kTitleRoom = 270.0f;
// How far the first check box column sits left of the cursor, and the smallest step to the second
// column.
constexpr float kFilterBoxColumn = 195.0f;
// A check box's name starts this far right of the box; the next column keeps this gap after it.
constexpr float kFilterBoxLabelAt = 32.5f;
constexpr float kFilterBoxGap = 16.0f;

// A key missing from the map reads as false.
bool StoredFlag(const std::map<int, bool>& flags, int key) {
  const auto it = flags.find(key);
  return it != flags.end() && it->second;
}

}  // namespace

void UICustomRelation::CreateLayout() {
  UIParent::CreateLayout();
  const float s = UIScale();
  charpanels::PlaceFrame(*this, 0.6f, 0.85f, "UIBackCustomRelation");
  m_headerLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-195.0f * s, -29.25f * s));
  m_sliderLayout = charpanels::AddContentLayout(m_root, engine::Vec2(0.0f, -113.75f * s));
  CreateCloseButton(true);
}

bool UICustomRelation::IsClick(engine::EventMouse* event, engine::Node* node) const {
  return m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->IsLeftClick(event, node, true);
}

void UICustomRelation::PlayGentleClick() const {
  if (!m_infoGen.a_audioM) return;
  // The sound is chosen by a draw from the frame stream, or by 0 when there is no random
  // generator; without audio nothing plays.
  const unsigned draw = m_infoGen.a_randGen ? static_cast<unsigned>(m_infoGen.a_randGen->FrameStream().RandInt()) : 0u;
  m_infoGen.a_audioM->PlayUISound(GetGentleClickSound(draw));
}

void UICustomRelation::OpenCustomRelation(int personID) {
  SetVisible(false);
  if (m_headerLayout) m_headerLayout->removeAllChildren();
  if (m_sliderLayout) m_sliderLayout->removeAllChildren();
  Open();
  RefreshCustomRelation(personID);
}

void UICustomRelation::RefreshCustomRelation(int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!IsUIParentVisible() || !person || !m_infoGen.a_relationM || !m_infoGen.a_uiFactory || !m_infoGen.a_xmlSheets) {
    return;
  }
  m_headerLayout->removeAllChildren();
  m_sliderLayout->removeAllChildren();
  // The box maps point at children of the slider layout, which were just removed, so they are
  // emptied before the rebuild fills them again.
  m_sexBoxes.clear();
  m_personalityBoxes.clear();
  BuildHeader(*person);
  const int id = person->m_objectID;
  const RelationWeightStack weights = m_infoGen.a_relationM->GetRelationWeights(id);
  engine::Vec2 cursor;
  // The order fixes the layout: each Add call places its row at the cursor and moves the cursor
  // below it.
  m_compatibilitySlider = AddSlider(cursor, id, Field::Compatibility, weights);
  m_youngerSlider = AddSlider(cursor, id, Field::Younger, weights);
  m_olderSlider = AddSlider(cursor, id, Field::Older, weights);
  AddSexBoxes(cursor, id, weights);
  AddPersonalityBoxes(cursor, id, weights);
}

void UICustomRelation::BuildHeader(const Person& person) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const int id = person.m_objectID;
  engine::Label* title = factory.CreateLeftLabel(
      m_headerLayout, 0, sheets.Translate("relationFilterTitle", "PERSONNAME", person.m_charStack.GetFullName()),
      engine::Vec2());
  // A long name keeps its size and pushes the buttons right; the frame grows with them.
  const float push = charpanels::OverTitleRoom(*title, kTitleRoom, s);
  struct HeaderButton {
    float x;
    const char* icon;
    const char* tipKey;
    int kind;  // 0 reset, 1 copy, 2 paste
  };
  const HeaderButton buttons[] = {{302.25f, "UIIconCopyReset", "resetSettings", 0},
                                  {341.25f, "UIIconCopyDuplicate", "copySettings", 1},
                                  {380.25f, "UIIconCopyPaste", "pasteSettings", 2}};
  std::vector<std::shared_ptr<UIButton>> row;
  for (const HeaderButton& entry : buttons) {
    // Buttons sit at fixed x positions plus the title's overflow: a title 30 units too long puts
    // the reset button at 332.25 instead of 302.25, both times the UI scale.
    const std::shared_ptr<UIButton> button = factory.CreateButton(m_headerLayout, 0, true, false, true, false, 0.075f,
                                                                  "UIItemActivate", entry.icon, "",
                                                                  engine::Vec2((entry.x + push) * s, 0.0f));
    button->SetScale(0.7f, s);
    row.push_back(button);
    engine::Node* back = button->a_back;
    engine::EventListenerMouse* listener = factory.CreateMouseListener(back, 0, 0, "");
    factory.SetHoverTooltip(listener, back, m_infoGen.a_ui, sheets.Translate(entry.tipKey));
    const int kind = entry.kind;
    // Copy keeps the stored stack in m_copiedRelationWeights and shows a note, with no rebuild and
    // no sound.
    listener->onMouseUp = [this, back, id, kind](engine::EventMouse* event) {
      if (!IsClick(event, back) || !m_infoGen.a_relationM) return;
      RelationM& relations = *m_infoGen.a_relationM;
      if (kind == 1) {
        m_copiedRelationWeights = relations.GetRelationWeights(id);
        if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash && m_infoGen.a_xmlSheets) {
          m_infoGen.a_ui->m_topDash->PushNote(2, m_infoGen.a_xmlSheets->Translate("settingsCopied"), "", "");
        }
        return;
      }
      // Reset stores a default-constructed stack and paste stores the copy slot. Pasting before
      // any copy stores the slot's default stack, the same as reset. The rebuild then shows the
      // stored values.
      relations.SetRelationWeights(id, kind == 0 ? RelationWeightStack{} : m_copiedRelationWeights);
      RefreshCustomRelation(id);
      PlayGentleClick();
    };
  }
  factory.LineUpButtons(row);
}

void UICustomRelation::AddHelpIcon(const UISlider& slider, const engine::Vec2& cursor, const std::string& tipKey) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  const float s = UIScale();
  const std::shared_ptr<UIButton> help =
      factory.CreateButton(m_sliderLayout, 0, true, false, true, false, 0.075f, "UIIconQuestionMark", "", "",
                           cursor + engine::Vec2(-178.75f * s, 13.0f * s));
  // The button's own scale and its back are set to 0.7, and its label to half of that, the last
  // two times the UI scale.
  help->a_scale = 0.7f;
  help->a_back->setScale(0.7f * s);
  help->a_label->setScale(0.35f * s);
  factory.PlaceLeftOfSlider(slider, help);
  factory.CreateTooltipListener(help->a_back, m_infoGen.a_ui, m_infoGen.a_xmlSheets->Translate(tipKey));
}

std::shared_ptr<UISlider> UICustomRelation::AddSlider(engine::Vec2& cursor, int personID, Field field,
                                                      const RelationWeightStack& weights) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  struct SliderKind {
    const char* titleKey;
    const char* tipKey;
    float value;
    float minimum;
    int steps;
    int mode;
  };
  // The compatibility slider shows the stored fraction as a percent over 80 steps from 0. Each age
  // slider shows whole years over 24 steps from 1: the younger slider the range's first value, the
  // older slider its second.
  const SliderKind kind =
      field == Field::Compatibility
          ? SliderKind{"minimumCompatibility", "minimumCompatibilityTip", weights.a_minCompatibility * 100.0f, 0.0f, 80, 1}
      : field == Field::Younger
          ? SliderKind{"compatibleYearsMinimum", "compatibleYearsMinimumTip",
                       static_cast<float>(weights.a_meetAgeRange.first), 1.0f, 24, 3}
          : SliderKind{"compatibleYearsMaximum", "compatibleYearsMaximumTip",
                       static_cast<float>(weights.a_meetAgeRange.second), 1.0f, 24, 3};
  const std::shared_ptr<UISlider> slider =
      factory.CreateSlider(m_sliderLayout, kind.steps, kind.value, kind.minimum, 1.0f, kind.mode, 1,
                           sheets.Translate(kind.titleKey), cursor, "", "UISliderBarLong", "UISliderBall");
  AttachCommit(slider, personID, field);
  AddHelpIcon(*slider, cursor, kind.tipKey);
  // Each slider row leaves the cursor on a new line at x 0, lowered by SliderRowStep for this
  // slider and kFilterRow.
  cursor = engine::Vec2(0.0f, cursor.y - factory.SliderRowStep(*slider, kFilterRow));
  return slider;
}

void UICustomRelation::AttachCommit(const std::shared_ptr<UISlider>& slider, int personID, Field field) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  engine::ui::Slider* bar = slider->a_slider;
  engine::EventListenerMouse* listener = factory.CreateMouseListener(bar, 0, 0, "");
  // Only a drag that began on this slider ends on it: another slider's
  // release, or a click elsewhere, leaves this value alone.
  auto dragging = std::make_shared<bool>(false);
  // A press records whether it hit the bar; both lambdas share that flag through the shared_ptr.
  listener->onMouseDown = [this, bar, dragging](engine::EventMouse* event) {
    *dragging = m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->HitTest(bar, false, event->getLocationInView());
  };
  // The listener holds the slider weakly, so a slider replaced by a rebuild is not kept alive and
  // its release does nothing.
  std::weak_ptr<UISlider> weak = slider;
  listener->onMouseUp = [this, weak, dragging, personID, field](engine::EventMouse* /*event*/) {
    const bool wasDragging = *dragging;
    *dragging = false;
    const std::shared_ptr<UISlider> shown = weak.lock();
    if (!wasDragging || !shown || !IsUIParentVisible() || !m_infoGen.a_relationM) return;
    RelationM& relations = *m_infoGen.a_relationM;
    // The stack is read again at release time, so the other fields keep whatever other controls
    // stored since the build.
    RelationWeightStack weights = relations.GetRelationWeights(personID);
    const float v = shown->GetValue();
    if (field == Field::Compatibility) {
      // The percent goes back to a fraction, so 35 on the slider stores 0.35; an unchanged value
      // stores nothing.
      const float fraction = v * 0.01f;
      if (fraction == weights.a_minCompatibility) return;
      weights.a_minCompatibility = fraction;
    } else {
      int& years = field == Field::Younger ? weights.a_meetAgeRange.first : weights.a_meetAgeRange.second;
      // Years are truncated to whole numbers before the comparison, so a value of 12.7 stores 12.
      const int value = static_cast<int>(v);
      if (value == years) return;
      years = value;
    }
    relations.SetRelationWeights(personID, weights);
  };
}

void UICustomRelation::AttachBoxRule(engine::ui::CheckBox* box, int personID, int key, bool sexes) {
  engine::EventListenerMouse* listener = m_infoGen.a_uiFactory->CreateMouseListener(box, 0, 0, "");
  listener->onMouseUp = [this, box, personID, key, sexes](engine::EventMouse* event) {
    // On any release this listener receives, whether on the box or not, the box is first reset to
    // the stored flag, undoing any toggle the box made itself.
    if (!m_infoGen.a_relationM) return;
    RelationM& relations = *m_infoGen.a_relationM;
    RelationWeightStack weights = relations.GetRelationWeights(personID);
    std::map<int, bool>& flags = sexes ? weights.a_meetSexes : weights.a_meetPersonalities;
    // The box never keeps a state of its own making.
    box->setSelected(StoredFlag(flags, key));
    if (!IsClick(event, box)) return;
    // Only a left click on the box flips the flag; a key missing from the map counts as false, so
    // its first click stores true.
    flags[key] = !StoredFlag(flags, key);
    relations.SetRelationWeights(personID, weights);
    box->setSelected(flags[key]);
  };
}

float UICustomRelation::BoxColumnWidth(const RelationWeightStack& weights) const {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  // The second column stands clear of the widest name of the first.
  float column = kFilterBoxColumn;
  for (const auto& [preset, allowed] : weights.a_meetPersonalities) {
    engine::Label* probe = factory.CreateTTFLabel(false, sheets.Translate("personalityPreset" + std::to_string(preset)));
    // A name needs its offset from the box, half the probe label's width and the gap: a probe 400
    // wide gives 32.5 + 200 + 16 = 248.5, which is wider than 195, so the column grows to that.
    column = std::max(column, kFilterBoxLabelAt + probe->getContentSize().width * 0.5f + kFilterBoxGap);
  }
  return column;
}

void UICustomRelation::AddSexBoxes(engine::Vec2& cursor, int personID, const RelationWeightStack& weights) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const float column = BoxColumnWidth(weights);
  // Sex boxes stand on one line in key order, starting 195 left of the cursor and stepping by the
  // column width per sex; the widths stay unscaled until placement multiplies them by s.
  float x = -kFilterBoxColumn;
  for (const auto& [sex, allowed] : weights.a_meetSexes) {
    auto [box, icon] = factory.CreateCheckBox(allowed, m_sliderLayout, GetGenderIcon(sex), cursor + engine::Vec2(x * s, 0.0f));
    x += column;
    factory.CreateTooltipListener(box, m_infoGen.a_ui,
                                  sheets.Translate("allowedToMeetType", "TYPE", sheets.GetGenderTitle(sex)));
    AttachBoxRule(box, personID, sex, true);
    m_sexBoxes[sex] = box;
  }
  factory.AdvanceGridCursor(cursor, 32, 1, 1.0f, 1.0f);
}

void UICustomRelation::AddPersonalityBoxes(engine::Vec2& cursor, int personID, const RelationWeightStack& weights) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const float column = BoxColumnWidth(weights);
  // Personality boxes fill a grid of two columns of BoxColumnWidth; each box is anchored at its
  // left middle, and its name sits 32.5 units to its right.
  for (const auto& [preset, allowed] : weights.a_meetPersonalities) {
    const engine::Vec2 at = cursor + engine::Vec2(-kFilterBoxColumn * s, 0.0f);
    engine::ui::CheckBox* box = factory.CreateImageCheckBox(m_sliderLayout, at, "UICheckEmpty", "UICheckFull");
    box->setSelected(allowed);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    const std::string text = sheets.Translate("personalityPreset" + std::to_string(preset));
    factory.CreateTooltipListener(box, m_infoGen.a_ui, sheets.Translate("allowedToMeetType", "TYPE", text));
    engine::Label* label =
        factory.CreateLabel(m_sliderLayout, false, 0, text, at + engine::Vec2(kFilterBoxLabelAt * s, 0.0f));
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    AttachBoxRule(box, personID, preset, false);
    m_personalityBoxes[preset] = box;
    factory.AdvanceGridCursorEx(cursor, 2, true, column, 32.5f, 1.0f, 1.0f);
  }
  // After the grid the cursor returns to x 0, one filter row lower.
  cursor.x = 0.0f;
  cursor.y -= kFilterRow * s;
}
