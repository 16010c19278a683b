#pragma once
// A popup's answer button found by the title it shows, as a player finds it.
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/ui/Layout.h"
#include "ui/popups/UIPopup.h"

// The back of the popup's button whose label reads the title; null when none.
inline engine::Node* PopupButtonTitled(const UIPopup& popup, const std::string& title) {
  if (!popup.GetButtonLayout()) return nullptr;
  for (engine::Node* back : popup.GetButtonLayout()->getChildren()) {
    for (engine::Node* child : back->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      if (label && label->getString() == title) return back;
    }
  }
  return nullptr;
}
