#include "ui/panels/UIPaction.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "platform/engine/Node.h"

void UIPaction::DeleteUIParent() {
  DebugLog("UIPaction DeleteUIParent");
  m_queueNode = nullptr;
  m_itemButtons.clear();
  UIParent::DeleteUIParent();
}

std::shared_ptr<UIButton> UIPaction::GetItemButton(int assetID) const {
  const auto found = m_itemButtons.find(assetID);
  return found == m_itemButtons.end() ? nullptr : found->second;
}

engine::Vec2 UIPaction::GetNextActionSlotPos() const {
  if (!m_queueNode) return engine::Vec2();
  const int queued = std::clamp(m_queuedCount, 0, kMaxQueuedSlots);
  const engine::Vec2 anchor = m_queueNode->convertToWorldSpace(m_queueNode->getAnchorPointInPoints());
  return anchor + engine::Vec2((static_cast<float>(queued) * kSlotWidth - 325.0f) * UIScale(), 0.0f);
}
