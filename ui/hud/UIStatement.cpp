#include "ui/hud/UIStatement.h"

#include "platform/engine/Label.h"

void UIStatement::CreateLayout() {
  UIParent::CreateLayout();
  m_titleLabel = BuildPlainWindow("UIBackStatement", "", kPlainWindowSize, false);
}

void UIStatement::OpenStatement(int kind, int ownerID, const IncomeSt& book, const std::string& title) {
  ClearContent();
  Open();
  m_kind = kind;
  m_ownerID = ownerID;
  m_book = book;
  m_title = title;
  if (m_titleLabel) m_titleLabel->setString(title);
}
