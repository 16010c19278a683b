/*
 * Sets up the goal window: a framed background, two content layouts at scaled offsets (the lower
 * one further down), and a close button.
 */
#include "ui/panels/UIGoalSelect.h"

#include "platform/engine/ui/Layout.h"
#include "ui/panels/UICharacterKit.h"

void UIGoalSelect::CreateLayout() {
  UIParent::CreateLayout();
  const float s = UIScale();
  charpanels::PlaceFrame(*this, 0.85f, 0.85f, "UIBackFirmOptions");
  m_upperLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-195.0f * s, -35.75f * s));
  m_lowerLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-195.0f * s, -97.5f * s));
  CreateCloseButton(true);
}
