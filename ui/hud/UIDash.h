#pragma once
// The dashboard: the character selector, each person's action panel and the
// "gameOver" and "forcePaused" labels.
//
// TODO(ui/hud): the dashboard's layout and selector complete this panel; the
// action panels and label states are kept so far.
#include <algorithm>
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
  // TODO(ui/hud): shows the person's action panel.
  void ShowPaction(int /*personID*/) {}
  // TODO(ui/hud): rebuilds the character selector.
  void RefreshCharSelect() {}
  void SetForcePausedShown(bool shown) { m_forcePausedOpacity = shown ? 96 : 0; }
  // TODO(ui/hud): a short bounce of the "forcePaused" label.
  void BounceForcePaused() {}
  void ShowGameOver() { m_gameOverOpacity = 96; }
  // Queues the person's action panel for a rebuild at the next update, once;
  // the number queued after the call, 0 when it was queued already.
  // TODO(ui/hud): the rebuild at the dashboard's update.
  int QueuePactionRefresh(int personID) {
    if (std::find(m_pactionRefreshQueue.begin(), m_pactionRefreshQueue.end(), personID) != m_pactionRefreshQueue.end()) {
      return 0;
    }
    m_pactionRefreshQueue.push_back(personID);
    return static_cast<int>(m_pactionRefreshQueue.size());
  }
  std::vector<int> m_pactionRefreshQueue;

  int m_gameOverOpacity = 0;
  int m_forcePausedOpacity = 0;
  bool m_rebuildCharSelect = false;

 private:
  std::map<int, std::unique_ptr<UIPaction>> m_pactions;
};
