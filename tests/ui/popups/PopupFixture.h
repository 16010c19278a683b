#pragma once
// A running game of the shipped content with its popups: a free popup, its
// buttons by title, its text and the notes its answers leave.
#include <string>

#include "core/XMLSheets.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"

class PopupTest : public LayerTest {
 protected:
  UIPopup& Free() { return *Ui().GetFreePopup(); }
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  bool HasNote(const std::string& text) {
    for (const NoteStack& note : Ui().m_topDash->GetNotes()) {
      if (note.a_noteString == text) return true;
    }
    return false;
  }
  // The button of the popup whose label reads the title; null when none.
  static engine::Node* Button(const UIPopup& popup, const std::string& title) {
    for (engine::ui::Layout* layout : {popup.GetButtonLayout(), popup.GetContentLayout(), popup.GetExtraLayout()}) {
      for (engine::Node* back : layout->getChildren()) {
        for (engine::Node* child : back->getChildren()) {
          const auto* label = dynamic_cast<const engine::Label*>(child);
          if (label && label->getString() == title) return back;
        }
      }
    }
    return nullptr;
  }
  // The popup's text, as its first content label shows it.
  static std::string TextOf(const UIPopup& popup) {
    for (engine::Node* child : popup.GetContentLayout()->getChildren()) {
      if (const auto* label = dynamic_cast<const engine::Label*>(child)) return label->getString();
    }
    return "";
  }
  void ClickButton(const UIPopup& popup, const std::string& title) {
    engine::Node* button = Button(popup, title);
    ASSERT_NE(button, nullptr) << title;
    Click(ScreenMiddle(button));
  }
};
