#pragma once
// The dashboard: the character selector, each person's action panel and the
// "gameOver" and "forcePaused" labels.
//
// TODO(ui/hud): the dashboard's layout and selector complete this panel; the
// action panels and label states are kept so far.
#include <map>
#include <memory>
#include <vector>

#include "ui/framework/UIParent.h"
#include "ui/panels/UIPaction.h"

class UIDash : public UIParent {
 public:
  // The person's action panel.
  // TODO(ui/hud): panels come from the dashboard's selector; one is made on
  // first use until then.
  UIPaction* GetPaction(int personID);
  // Queues the person's action panel for a rebuild at the next update; the
  // number of queued ids, 0 when it was queued already.
  int QueuePactionRefresh(int personID);
  // Rebuilds the person's queue and travel icon at once when the panel shows.
  // TODO(ui/hud): the queue rows; counted so far.
  void RefreshPactionQueue(int /*personID*/) { ++m_pactionQueueRefreshes; }
  // TODO(ui/hud): shows the person's action panel.
  void ShowPaction(int /*personID*/) {}
  // Rebuilds the character selector; when the selected person is gone, the
  // first of the household is selected.
  // TODO(ui/hud): the selector's buttons; only the selection so far.
  void RefreshCharSelect();
  void SetForcePausedShown(bool shown) { m_forcePausedOpacity = shown ? 96 : 0; }
  // TODO(ui/hud): a short bounce of the "forcePaused" label.
  void BounceForcePaused() {}
  void ShowGameOver() { m_gameOverOpacity = 96; }

  int m_gameOverOpacity = 0;
  int m_forcePausedOpacity = 0;
  int m_pactionQueueRefreshes = 0;
  bool m_rebuildCharSelect = false;
  std::vector<int> m_pactionRefreshQueue;  // TODO(ui/hud): drained by the dashboard's update

 private:
  std::map<int, std::unique_ptr<UIPaction>> m_pactions;
};
