#pragma once
// The widget factory: labels, sprites, buttons and the listeners it registers.
//
// TODO(ui/framework): the widgets, fonts and hit tests complete the factory;
// it tracks its listeners and the frame's click latches so far.
#include <vector>

namespace engine {
class EventListener;
class Node;
}  // namespace engine

class UIFactory {
 public:
  UIFactory() = default;
  ~UIFactory();
  UIFactory(const UIFactory&) = delete;
  UIFactory& operator=(const UIFactory&) = delete;

  // Registers a listener with the engine's dispatcher at a fixed priority and
  // keeps it, so the game's teardown can remove it.
  void AddFixedPriorityListener(engine::EventListener* listener, int priority);
  // Removes every listener registered here from the dispatcher.
  void RemoveAllListeners();
  // TODO(ui/framework): opacity 255 or 63 with the grey shader.
  void SetNodeEnabled(engine::Node* /*node*/, bool /*enabled*/) {}

  const std::vector<engine::EventListener*>& GetListeners() const { return m_listeners; }

  engine::Node* m_clickedNode = nullptr;  // the node that took this frame's click
  engine::Node* m_pressedNode = nullptr;

 private:
  std::vector<engine::EventListener*> m_listeners;  // retained
};
