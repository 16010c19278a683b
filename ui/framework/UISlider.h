#pragma once
// A slider with its title above its left end and its value text above its
// right end. Its value is percent x step + minimum, where the step is the
// slider's step or, with fine steps, a twentieth of it; every panel that
// reads a slider uses GetValue.
namespace engine {
class Label;
namespace ui {
class Slider;
}
}  // namespace engine

struct UISlider {
  engine::ui::Slider* a_slider = nullptr;
  engine::Label* a_titleLabel = nullptr;
  engine::Label* a_valueLabel = nullptr;
  float a_minimum = 0.0f;
  float a_step = 1.0f;
  bool a_fineSteps = false;

  // The value at the slider's current percent.
  float GetValue() const;
};
