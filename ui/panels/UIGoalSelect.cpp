#include "ui/panels/UIGoalSelect.h"

#include "platform/engine/ui/Layout.h"
#include "ui/panels/UICharacterKit.h"

void UIGoalSelect::CreateLayout() {
  UIParent::CreateLayout();
  const float s = UIScale();
  m_root->setPosition(charpanels::WindowPoint(0.85f, 0.85f));
  if (engine::Node* back = CreateBackground("UIBackFirmOptions", m_root, engine::Vec2(0.5f, 1.0f))) {
    AddDragListeners(back);
  }
  m_upperLayout = engine::ui::Layout::create();
  m_upperLayout->setPosition(engine::Vec2(-195.0f * s, -35.75f * s));
  m_root->addChild(m_upperLayout);
  m_lowerLayout = engine::ui::Layout::create();
  m_lowerLayout->setPosition(engine::Vec2(-195.0f * s, -97.5f * s));
  m_root->addChild(m_lowerLayout);
  CreateCloseButton(true);
}
