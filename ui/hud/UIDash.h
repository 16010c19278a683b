#pragma once
// The dashboard: the always-visible layer under the panels. It holds the
// character selector along the bottom of the window (one button a living
// household member: portrait, current action, needs warning and the
// automatic-play switch), every member's action panel, the "forcePaused" and
// "gameOver" labels and a developer read-out of the tile under the mouse.
//
// Other parts of the game only leave requests (an icon to refresh, a warning
// to check, the selector to rebuild, an action panel to rebuild); the
// dashboard serves them in its update, so a burst of changes costs one rebuild.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/UIParent.h"
#include "ui/hud/HighlightSprites.h"
#include "ui/panels/UIPaction.h"

namespace engine {
class EventMouse;
class Label;
class Node;
class Sprite;
namespace ui {
class CheckBox;
class Layout;
}  // namespace ui
}  // namespace engine

struct UIButton;

class UIDash : public UIParent {
 public:
  static constexpr int kSelectorColumns = 12;
  static constexpr float kSelectorCellWidth = 130.0f;
  static constexpr float kSelectorCellHeight = 65.0f;

  ~UIDash() override;

  // The selector's layout at (0.5, 0.05) of the window, the debug read-out
  // and the two large labels, all hidden until needed; shown at once.
  void CreateLayout() override;
  // Every 96 ms: queued action panels are rebuilt once each, every action
  // panel updates, and every 150 ms the icon, warning and selector requests
  // are served.
  void Update() override;

  // ---- The selector ----
  // Rebuilds the selector and selects the selected person when it is still
  // there, else the first of the household; the panels follow.
  void RefreshCharSelect();
  // A button for each living member, in household order, on a grid of 12
  // columns centred on the layout; more rows go above the first.
  void RebuildCharSelect();
  // The member's current action on its button ("UIIconQuestionMark" when idle).
  void RefreshCharIcon(int personID);
  // The member's warning flashes red while one of its needs is empty.
  void FlashNeedsWarning(int personID);
  // Selects the member, the panels follow and the figure on the map hops.
  void SelectPerson(int personID);
  // Switches the member's automatic play; a note tells when it is the selected member.
  void ToggleAutoMode(int personID);
  // True when the point (window pixels) lies on a member's card or switch:
  // the map leaves such a click alone.
  bool IsPointOverSelector(const engine::Vec2& point) const;
  // The tip of a selector button: the key that selects the member.
  std::string CharButtonTip(int personID) const;

  // ---- Action panels ----
  // Opens the person's action panel and hides the others.
  void ShowPaction(int personID);
  // The person's action panel; logs and gives null when there is none.
  UIPaction* GetPaction(int personID);
  // The person's action panel when there is one; null otherwise (no log).
  UIPaction* FindPaction(int personID) const;
  std::vector<UIPaction*> GetPactions() const;
  // A panel for a living person that has none yet, hidden.
  void AddPaction(int personID);
  // Queues the person's action panel for a rebuild at the next update; the
  // number of queued ids, 0 when it was queued already.
  int QueuePactionRefresh(int personID);
  // The queue's timers and travel icon of a visible panel.
  void RefreshPactionQueue(int personID);

  // ---- Requests ----
  void MarkCharIconRefresh(int personID) { m_iconRefreshRequests[personID] = true; }
  void MarkNeedsWarning(int personID) { m_warningRequests[personID] = true; }

  // ---- Labels ----
  // 96 while a modal window holds the clock, else hidden.
  void SetForcePausedShown(bool shown);
  // The player tried to run the clock under a modal window.
  void BounceForcePaused();
  // The household is gone: the label shows, and no member's panel stays
  // with the last one who died in it.
  void ShowGameOver();
  // Hides and clears every member's panel.
  void HideMemberPanels();
  engine::Label* GetForcePausedLabel() const { return m_forcePausedLabel; }
  engine::Label* GetGameOverLabel() const { return m_gameOverLabel; }
  engine::Label* GetDebugLabel() const { return m_debugLabel; }

  // ---- Tutorial highlights ----
  // What a quest stage points at: a node, an offset in fractions of its
  // size, and whether it is a place on the map.
  struct HighlightTarget {
    engine::Node* a_node = nullptr;
    engine::Vec2 a_offset;
    bool a_onMap = false;
    int a_siteID = 0;  // the place on the map, for a map target
  };
  // The stage record's "HLType" target gets a highlight kept under the
  // quest; an empty type or a target not found leaves none.
  void AddHighlightSprite(int stageRecordID, int questID);
  void RemoveHighlightSprite(int questID);
  HighlightTarget FindHighlightTarget(const std::string& type, const std::string& tab, int id) const;
  engine::Node* CreateHighlightSprite(engine::Node* target, float offsetX, float offsetY, bool onMap,
                                      const std::string& image);
  const HighlightSprites& GetHighlightSprites() const { return m_highlightSprites; }

  const std::map<int, std::shared_ptr<UIButton>>& GetCharButtons() const { return m_charButtons; }
  const std::map<int, engine::Sprite*>& GetCharIcons() const { return m_charIcons; }
  const std::map<int, engine::Sprite*>& GetCharWarnings() const { return m_charWarnings; }
  const std::map<int, engine::ui::CheckBox*>& GetAutoModeBoxes() const { return m_autoModeBoxes; }
  engine::ui::Layout* GetCharSelectLayout() const { return m_charSelectLayout; }

  std::map<int, bool> m_iconRefreshRequests;  // persons whose action icon waits for a refresh
  std::map<int, bool> m_warningRequests;      // persons whose needs warning waits for a check
  bool m_charSelectDirty = false;             // the selector waits for a rebuild
  std::vector<int> m_pactionRefreshQueue;     // action panels rebuilt at the next update
  int m_shownPaction = 0;                     // whose action panel shows; 0 none

 private:
  void AddCharButton(int personID, const engine::Vec2& at);
  void ServeRequests();
  void UpdateDebugLabel();
  bool IsAutoPlayOn(int personID) const;
  // The first site (lowest id) of the record; 0 when the map has none.
  int FirstSiteOfRecord(int siteRecordID) const;
  engine::Node* FindSiteSprite(int siteID) const;
  // A place a stage points at that lies outside the view is brought into it.
  void BringSiteIntoView(int siteID) const;
  engine::Node* FindPanelWidget(const std::string& type, const std::string& tab, int id) const;
  engine::Node* FindActionsPanelWidget(const std::string& type, const std::string& tab, int id) const;
  engine::Node* FindPactionWidget(const std::string& type) const;

  engine::Label* m_debugLabel = nullptr;
  engine::Label* m_forcePausedLabel = nullptr;
  engine::Label* m_gameOverLabel = nullptr;
  std::map<int, std::shared_ptr<UIButton>> m_charButtons;  // by person id
  std::map<int, engine::Sprite*> m_charIcons;
  engine::ui::Layout* m_charSelectLayout = nullptr;
  std::map<int, engine::Sprite*> m_charWarnings;
  std::map<int, engine::ui::CheckBox*> m_autoModeBoxes;
  std::map<int, std::unique_ptr<UIPaction>> m_pactions;
  HighlightSprites m_highlightSprites;  // by quest id
};
