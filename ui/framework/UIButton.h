#pragma once
// A button: a back sprite with an icon, an optional green bar and a label,
// held by shared pointer. The icon, bar and label are children of the back.
//
// TODO(ui/framework): the hover zoom and the scale helpers complete the record.
namespace engine {
class EventListenerMouse;
class Label;
class Sprite;
}  // namespace engine

struct UIButton {
  engine::Sprite* a_back = nullptr;
  engine::Sprite* a_icon = nullptr;
  engine::Sprite* a_bar = nullptr;
  engine::Label* a_label = nullptr;
  engine::EventListenerMouse* a_hoverListener = nullptr;
  float a_scale = 1.0f;
};
