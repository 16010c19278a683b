#include "ui/panels/UIPlanner.h"

#include "platform/engine/ui/Layout.h"

void UIPlanner::CreateLayout() {
  UIParent::CreateLayout();
  BuildPlainWindow("UIBackPlanner", "panelTitlePlanner");
  for (engine::ui::Layout*& node : m_content) {
    node = engine::ui::Layout::create();
    m_root->addChild(node);
  }
}

void UIPlanner::ResetChoices() {
  for (engine::ui::Layout* node : m_content) {
    if (node) node->removeAllChildren();
  }
  m_chosenEntry = 0;
  m_chosenTarget = 0;
}
