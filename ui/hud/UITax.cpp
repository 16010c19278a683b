#include "ui/hud/UITax.h"

#include "platform/engine/ui/Layout.h"

void UITax::CreateLayout() {
  UIParent::CreateLayout();
  BuildPlainWindow("UIBackTax", "", kPlainWindowSize, true);
  m_sheetNode = engine::ui::Layout::create();
  m_sheetNode->setPosition(0.0f, -70.0f * UIScale());
  m_root->addChild(m_sheetNode);
  m_rowsNode = engine::ui::Layout::create();
  m_root->addChild(m_rowsNode);
}

void UITax::ClearSheet() {
  if (m_sheetNode) m_sheetNode->removeAllChildren();
  if (m_rowsNode) m_rowsNode->removeAllChildren();
}
