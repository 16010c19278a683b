#pragma once
// Mouse and keyboard input of the game scene: the software cursor and the map
// pointers, click-and-hold, the bound hotkeys (speed, person selection,
// windows, quick save), zooming with the wheel, the route arrows of walking
// persons, pointing the player at a tile, the pending-confirmation and
// automatic-play alerts, and the map editor's site placement and brush.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/V2i.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

namespace engine {
class Event;
class EventCustom;
class EventMouse;
class Label;
class Node;
class Sprite;
}  // namespace engine

class InputM {
 public:
  static constexpr int kConfirmTimeoutMs = 30000;
  static constexpr int kAutoModeAlertResetMs = 30000;

  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // The cursor, the map pointers, the hover label and outline, and the mouse,
  // wheel, keyboard and window-focus listeners.
  void InitInput();

  // Mouse events.
  void OnMouseDown(engine::EventMouse* event);
  void OnMouseUp(engine::EventMouse* event);
  void OnMouseMove(engine::EventMouse* event);
  // Zooms the camera one step (the wheel away from the player shows more of the map).
  void OnMouseScroll(engine::EventMouse* event);
  void OnWindowFocus(engine::EventCustom* event);
  // False over the interface or while something is dragged; otherwise
  // whether the node's box holds the mouse's map position.
  bool IsMouseOverNode(engine::Node* node) const;
  // A click on a tile inside the map: the actions of its site for the
  // selected person, or an error note.
  void OnClickMap(int tileIndex);
  void ClearHover();
  // Paints the map editor's brush at the mouse (a hook of the map editor).
  void ApplyEditorBrush();

  // Per-frame work.
  void UpdateClickHold();
  void UpdateAlerts();
  // Every 64 ms: the tile under the mouse, the idle time and the cursor.
  void UpdateMouse();
  void UpdateKeyActions();
  // Counts the pauses of an idle person with automatic play off; the third
  // after two resumptions shows the hint.
  void AdvanceAutoModeAlert(int expectedState, int newState);

  // Pointers and arrows.
  void PointOutlineAtTile(int tileIndex);
  // Shows the target-site outline over a map position while the mouse stays
  // on the site.
  void ShowTargetSiteOutline(const engine::Vec2& position);
  void DrawRouteArrows(int personID, const std::list<int>& path);
  void ClearRouteArrows(int personID);
  // The person's oldest arrow goes when the input clock passes this time.
  void ScheduleArrowRemoval(int personID, float atSeconds);
  void RescaleMarkers();
  // A backdrop behind an editor panel that keeps its clicks off the map.
  void AddMouseBlockingBackdrop(engine::Node* panel);
  std::string GetRandomClickSound();
  // An action waiting for its confirming second click.
  void AddPendingConfirmation(int id) { m_pendingConfirmations[id] = 0; }

  // The tile under the mouse (column, row), from the camera.
  v2i GetMouseTile() const;

  // Hover.
  std::vector<engine::Sprite*> m_hoverSprites;
  v2i m_hoverTile{-1, -1};
  engine::Sprite* m_hoverOutline = nullptr;
  engine::Label* m_hoverLabel = nullptr;
  // Route arrows by person id, and the input-clock times at which each
  // person's oldest arrow goes.
  std::map<int, std::list<engine::Sprite*>> m_routeArrows;
  std::map<int, std::list<float>> m_arrowRemovals;
  float m_inputClock = 0.0f;  // seconds
  // The mouse.
  engine::Vec2 m_mouseScreen;
  engine::Vec2 m_mouseDelta;
  engine::Vec2 m_mouseWorld;
  bool m_isMouseOverUI = false;
  // Where the pointer is, on the screen, as the event being handled puts it
  // (heard before any widget's or the map's handlers): the window there is
  // being read, the map's place there is pointed at.
  engine::Vec2 m_pointerAt;
  int m_mouseIdleMs = 0;
  // Click-and-hold, in milliseconds (0 when not held).
  int m_leftHoldMs = 0;
  int m_rightHoldMs = 0;
  // Cursor and pointers.
  engine::Sprite* m_cursor = nullptr;
  engine::Sprite* m_tilePointer = nullptr;        // "OutlineCircle", map camera
  engine::Sprite* m_edgePointer = nullptr;        // "OutlineArrow", screen
  engine::Sprite* m_targetSiteOutline = nullptr;  // "OutlineTargetSite", map camera
  bool m_keepTargetOutline = false;
  bool m_windowsFaded = false;
  // Pending confirmations: id -> age in milliseconds.
  std::map<int, int> m_pendingConfirmations;
  // The automatic-play alert: state 0..4, timer in ms (-1 armed).
  int m_autoModeAlertState = 0;
  int m_autoModeAlertTimer = 0;
  // The map editor: a site record to place with the next left click (0
  // none), and removing the site under the next left click.
  int m_pendingSiteObjInfoID = 0;
  bool m_pendingSiteRemoval = false;
  // The root of the panel being dragged with the mouse; every mouse-up clears it.
  engine::Node* m_draggedPanel = nullptr;
  // Where the last release over a filter box was, (0, 0) for none: a second
  // release close to it in time and place clears the box.
  engine::Vec2 m_lastClickPoint;

 private:
  // True while the main menu runs over the game (the game ignores the mouse then).
  bool IsMenuOverGame() const;
  int MapWidth() const;
  engine::Vec2 TileCentre(int tileIndex) const;
  // The speed key's step through the top bar's speeds.
  void StepGameSpeed(bool up);
  // The keys that need a selected person.
  void UpdatePersonKeys();

  InfoGen m_infoGen;
};
