#pragma once
// The action panel of one person: its queue, needs and items.
//
// TODO(ui/panels): the panel itself (rows, need bars, arrows) completes this class.
#include <map>
#include <memory>

#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Node;
}
struct UIButton;

class UIPaction : public UIParent {
 public:
  static constexpr int kMaxQueuedSlots = 5;
  static constexpr float kSlotWidth = 65.0f;

  explicit UIPaction(int personID) : m_personID(personID) {}
  void DeleteUIParent() override;

  // TODO(ui/panels): a floating arrow over the health (1) or happiness (2) bar.
  void ShowNeedChangeArrow(float /*amount*/, int /*kind*/) {}
  // TODO(ui/panels): flashes a need bar red (1) or blue (2).
  void FlashNeedBar(int /*needID*/, int /*kind*/) {}
  // Shows the panel for the person.
  // TODO(ui/panels): builds the panel's parts for the person.
  void OpenPaction(int personID) {
    m_personID = personID;
    SetVisible(true);
  }
  // TODO(ui/panels): each of these rebuilds its part of the panel: the
  // action list, the quick-site buttons, the health and happiness bars, the
  // queue's timers and the travel icon.
  void CreateActionList() {}
  void CreateQuickSites() {}
  void CreateHealthHappiness() {}
  void UpdateActionTimers() {}
  void UpdateTravelIcon() {}
  // TODO(ui/panels): rewrites the work hours left in the month after a job
  // was taken or given up.
  void UpdateWorkHoursLabel() {}
  // TODO(ui/panels): rebuilds the character-sheet buttons and the name header.
  void CreateSheetButtons() {}
  // TODO(ui/panels): redraws the person's utility usage bars when visible.
  void RefreshMeasureBars() {}

  // TODO(ui/panels): rebuilds the row of the person's items; counted so far.
  void CreateItemRow() { ++m_itemRowBuilds; }
  // The button of one of the person's items in the items row; null when none.
  std::shared_ptr<UIButton> GetItemButton(int assetID) const;

  // The node of the person's action queue (null until the panel's layout has one).
  engine::Node* GetQueueNode() const { return m_queueNode; }
  // Where the next free slot of the queue is, in world space: the queue
  // node's anchor point plus (queued x 65 - 325) x the UI scale, for at most
  // five queued actions.
  engine::Vec2 GetNextActionSlotPos() const;

  int m_personID = 0;
  int m_itemRowBuilds = 0;
  int m_queuedCount = 0;   // TODO(ui/panels): the person's queued actions, from the queue rows
  bool m_refresh = false;  // rebuild the rows at the next update
  std::map<int, std::shared_ptr<UIButton>> m_itemButtons;  // by asset id

 protected:
  engine::Node* m_queueNode = nullptr;
};
