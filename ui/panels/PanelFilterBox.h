#pragma once
// The filter box of a list window: a text field of the style
// "UIChoiceTextBoxMedium" with the "filterDefaultText" placeholder, the
// factory's hover tip and double-click clearing, and a key listener that
// rebuilds the window's list (RefreshTab) at every key release.
#include <functional>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIParent.h"
#include "world/InfoGen.h"

namespace panelfilter {

// The box on the parent at the position; onKeyUp runs at every key release.
// The key listener is registered on the field itself, so it leaves with the
// field when the window rebuilds its frame.
inline engine::ui::TextField* CreateFilterBox(const InfoGen& bundle, UIParent* owner, engine::Node* parent,
                                              const engine::Vec2& position, const std::string& placeholder,
                                              const std::string& tipKey, std::function<void()> onKeyUp) {
  UIFactory* factory = bundle.a_uiFactory;
  if (!factory || !parent) return nullptr;
  engine::ui::TextField* field = nullptr;
  factory->CreateTextFieldWithListener(field, parent, position, bundle.a_keyMap, "UIChoiceTextBoxMedium", placeholder,
                                       engine::Vec2(0.5f, 0.5f));
  factory->AttachTextBoxListeners(field, owner, bundle, tipKey);
  engine::EventListenerKeyboard* keys = factory->CreateKeyboardListener(0, "");
  keys->onKeyReleased = [onKeyUp = std::move(onKeyUp)](engine::EventKeyboard::KeyCode, engine::Event*) { onKeyUp(); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, field);
  return field;
}

}  // namespace panelfilter
