#pragma once
// Mouse and keyboard input of the game scene.
//
// TODO(world): the cursor, map pointers, click-and-hold, hotkeys, zoom, route
// arrows, alerts and the map editor's brush complete this manager; it feeds
// the key map from the keyboard and keeps the automatic-play alert so far.
#include "world/InfoGen.h"

namespace engine {
class EventListenerKeyboard;
}

class InputM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Registers the game's keyboard listener (fixed priority 100) that feeds the key map.
  void InitInput();
  // TODO(world): pending confirmations and the automatic-play hint; nothing yet.
  void UpdateAlerts() {}
  // TODO(world): speed keys, person selection, windows and quick save; nothing yet.
  void UpdateKeyActions() {}
  // TODO(world): hover, cursor and idle time; nothing yet.
  void UpdateMouse() {}
  // TODO(world): rescales the map markers to the camera's zoom; nothing yet.
  void RescaleMarkers() {}
  // Moves the automatic-play alert from one state to the next.
  void AdvanceAutoModeAlert(int expectedState, int newState) {
    if (m_autoModeAlertState == expectedState) m_autoModeAlertState = newState;
  }

  int m_autoModeAlertState = 0;

 private:
  InfoGen m_infoGen;
};
