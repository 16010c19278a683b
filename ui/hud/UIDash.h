#pragma once
// The dashboard: the character selector, each person's action panel and the
// "gameOver" and "forcePaused" labels.
//
// TODO(ui/hud): the dashboard's layout and selector complete this panel; the
// action panels, the icon refresh marks and the label states are kept so far.
#include <map>
#include <memory>
#include <vector>

#include "ui/framework/UIParent.h"
#include "ui/panels/UIPaction.h"

struct UIButton;

class UIDash : public UIParent {
 public:
  // The person's action panel.
  // TODO(ui/hud): panels come from the dashboard's selector; one is made on
  // first use until then.
  UIPaction* GetPaction(int personID);
  // The person's action panel when the dashboard has one; null otherwise.
  UIPaction* FindPaction(int personID) const;
  std::vector<UIPaction*> GetPactions() const;
  // Queues the person's action panel for a rebuild at the next update; the
  // number of queued ids, 0 when it was queued already.
  int QueuePactionRefresh(int personID);
  // Rebuilds the person's queue and travel icon at once when the panel shows.
  // TODO(ui/hud): the queue rows; counted so far.
  void RefreshPactionQueue(int /*personID*/) { ++m_pactionQueueRefreshes; }
  // Shows the person's action panel and hides the others.
  void ShowPaction(int personID);
  // The person's character icon is refreshed at the dashboard's next update.
  void MarkCharIconRefresh(int personID) { m_charIconRefresh[personID] = true; }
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
  int m_shownPaction = 0;  // the person whose action panel shows; 0 none
  std::vector<int> m_pactionRefreshQueue;  // TODO(ui/hud): drained by the dashboard's update
  std::map<int, bool> m_charIconRefresh;   // TODO(ui/hud): drained every 150 ms by the icons' refresh
  std::map<int, std::shared_ptr<UIButton>> m_charIcons;  // by person id

 private:
  std::map<int, std::unique_ptr<UIPaction>> m_pactions;
};
