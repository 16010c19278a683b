#pragma once
// The action weights of a member's automatic play: the weight of each of
// the four priority levels and the six multipliers of its scoring, one
// slider each, with reset, copy and paste. A slider's value is stored when
// the player lets go of that slider; there is no apply or cancel.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/framework/UIParent.h"

namespace engine {
namespace ui {
class Layout;
}
}  // namespace engine
struct AutoWeightStack;
struct UISlider;

class UICustomWeight : public UIParent {
 public:

  // One multiplier slider: its title, the field it edits, its range and its help.
  struct Multiplier {
    const char* a_titleKey;
    float AutoWeightStack::*a_field;
    int a_maxPercent;
    const char* a_tipKey;
  };
  static const Multiplier kMultipliers[6];

  ~UICustomWeight() override;
  void CreateLayout() override;
  void RefreshTab() override {}

  // The settings button of the automatic actions panel.
  void OpenCustomWeight(int personID);
  // Rebuilds header and sliders (0: the selected member; nothing for anyone else or while hidden).
  void RefreshCustomWeight(int personID);
  void AddPrioritySlider(engine::Vec2& cursor, int level, const std::shared_ptr<Person>& person,
                         const std::string& titleKey);
  // The help sign left of the slider, clear of its knob.
  void AddHelpIcon(const UISlider& slider, const engine::Vec2& cursor, const std::string& tipKey);

  // The header's buttons.
  void ResetWeights(int personID);
  void CopyWeights(int personID);
  void PasteWeights(int personID);
  // A released slider: the value is stored when the panel is visible and it changed.
  bool CommitPriority(int personID, int level, float value);
  bool CommitMultiplier(int personID, float AutoWeightStack::*field, float value);

  // The sliders shown: priorities by level, multipliers by title key.
  const std::map<int, std::shared_ptr<UISlider>>& GetPrioritySliders() const { return m_prioritySliders; }
  const std::map<std::string, std::shared_ptr<UISlider>>& GetMultiplierSliders() const { return m_multiplierSliders; }
  const std::map<std::string, std::shared_ptr<UIButton>>& GetHeaderButtons() const { return m_headerButtons; }

 private:
  void BuildHeader(const std::shared_ptr<Person>& person);
  void AddHeaderButton(const std::string& name, const engine::Vec2& at, const std::string& icon,
                       const std::string& tipKey, void (UICustomWeight::*click)(int), int personID);
  // The slider commits on the release of a press that began on it.
  void CommitOnOwnRelease(const std::shared_ptr<UISlider>& slider, std::function<void(float)> commit);
  void PlayGentleClick();

  engine::ui::Layout* m_headerLayout = nullptr;
  engine::ui::Layout* m_sliderLayout = nullptr;
  std::map<int, std::shared_ptr<UISlider>> m_prioritySliders;
  std::map<std::string, std::shared_ptr<UISlider>> m_multiplierSliders;
  std::map<std::string, std::shared_ptr<UIButton>> m_headerButtons;
};
