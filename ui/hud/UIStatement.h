#pragma once
// A statement window: one book shown as a sheet (the household's money and
// tax, a person's hours or experience, a firm's income, a staff member's
// experience).
//
// TODO(ui/hud): the sheet's rows by type and month; the window shows its
// title and keeps its book so far.
#include <string>

#include "finance/IncomeSt.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Label;
}

class UIStatement : public UIParent {
 public:
  // The window with its title and close button; the close button has no
  // handler of its own: the in-game layer decides what closing means.
  void CreateLayout() override;
  void RefreshTab() override {}
  // Kinds: 1 money, 2 hours, 3 experience. Clears the old content, shows the
  // window and copies the book.
  void OpenStatement(int kind, int ownerID, const IncomeSt& book, const std::string& title);
  // Hides the window and clears its rows.
  void CloseStatement() {
    SetVisible(false);
    ClearContent();
  }

  int GetKind() const { return m_kind; }
  const IncomeSt& GetBook() const { return m_book; }
  const std::string& GetTitle() const { return m_title; }

 private:
  int m_kind = 0;
  int m_ownerID = 0;
  IncomeSt m_book;
  std::string m_title;
  engine::Label* m_titleLabel = nullptr;
};
