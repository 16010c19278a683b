#pragma once
// The relation filter: whom a household member may get to know. A stranger
// is offered only when its compatibility is above the minimum, its age
// within the band around the member's, and its sex and personality are
// allowed. Every change is stored at once; reset, copy and paste act on
// the whole filter.
#include <map>
#include <memory>
#include <string>

#include "people/RelationM.h"
#include "platform/engine/Types.h"
#include "platform/engine/ui/CheckBox.h"
#include "ui/framework/UIParent.h"

struct UISlider;

class UICustomRelation : public UIParent {
 public:
  void CreateLayout() override;
  void RefreshTab() override {}

  // Hides, clears, opens and builds the panel for the person (the relations
  // panel's settings button).
  void OpenCustomRelation(int personID);
  // Rebuilds when visible and the id is 0 or the selected person's.
  void RefreshCustomRelation(int personID);
  // The help sign left of the slider, clear of its knob.
  void AddHelpIcon(const UISlider& slider, const engine::Vec2& cursor, const std::string& tipKey);

  // The copy slot of the household; a new game builds a new layer and with
  // it an empty slot.
  RelationWeightStack m_copiedRelationWeights;
  std::shared_ptr<UISlider> m_compatibilitySlider;
  std::shared_ptr<UISlider> m_youngerSlider;
  std::shared_ptr<UISlider> m_olderSlider;
  std::map<int, engine::ui::CheckBox*> m_sexBoxes;          // by X-chromosome count
  std::map<int, engine::ui::CheckBox*> m_personalityBoxes;  // by preset

 private:
  enum class Field { Compatibility, Younger, Older };
  bool IsClick(engine::EventMouse* event, engine::Node* node) const;
  void BuildHeader(const Person& person);
  std::shared_ptr<UISlider> AddSlider(engine::Vec2& cursor, int personID, Field field, const RelationWeightStack& weights);
  // A slider stores its value when its own drag ends while the panel is
  // shown, and only when the value changed.
  void AttachCommit(const std::shared_ptr<UISlider>& slider, int personID, Field field);
  // The step from the first column of check boxes to the second.
  float BoxColumnWidth(const RelationWeightStack& weights) const;
  void AddSexBoxes(engine::Vec2& cursor, int personID, const RelationWeightStack& weights);
  void AddPersonalityBoxes(engine::Vec2& cursor, int personID, const RelationWeightStack& weights);
  // The box shows the stored value; a click on it flips and stores it.
  void AttachBoxRule(engine::ui::CheckBox* box, int personID, int key, bool sexes);
  void PlayGentleClick() const;

  engine::Node* m_headerLayout = nullptr;
  engine::Node* m_sliderLayout = nullptr;
};
