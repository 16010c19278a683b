#pragma once
// A button: a back sprite with an icon, an optional green bar and a label,
// held by shared pointer. On a button the icon, bar and label are children of
// the back, so they move, fade and zoom with it; on a list row the label is a
// sibling of the back, to its right. Dropping the record leaves its nodes in
// the scene: they go with their parent.
namespace engine {
class EventListenerMouse;
class Label;
class Sprite;
}  // namespace engine

struct UIButton {
  engine::Sprite* a_back = nullptr;   // the body: hit tests, hover zoom and clicks use it
  engine::Sprite* a_icon = nullptr;   // a blank sprite on buttons without icon; null on list rows without one
  engine::Sprite* a_bar = nullptr;    // "UIItemBarGreen", when asked for
  engine::Label* a_label = nullptr;   // always present, possibly empty
  engine::EventListenerMouse* a_hoverListener = nullptr;
  float a_scale = 1.0f;               // the button's own factor on top of the UI scale

  // Back scale x uiScale, bar at uiScale, label at scale x uiScale x 0.5.
  void SetScale(float scale, float uiScale);
  // The same without touching the label.
  void SetBackScale(float scale, float uiScale);
  // Shows or hides every part there is.
  void SetVisible(bool visible);
};
