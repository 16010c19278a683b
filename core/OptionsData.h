#pragma once
// The in-memory copy of the player's options, shared by the main menu and every
// game. Filled once by the main menu at start-up; never saved with a game.
#include <string>

struct OptionsData {
  float a_uiScale = 1.0f;
  float a_uiTextScale = 1.0f;
  int a_tooltipTimer = 10;
  float a_edgeScrollSpeed = 1.0f;
  bool a_isDebug = false;
  bool a_isDevMode = false;
  float a_autosaveSlot = 0.0f;
  bool a_autosaveEndOfMonth = true;
  bool a_enableTutorial = true;
  bool a_isStreamerMode = false;
  bool a_usdOnly = false;
  bool a_isDarkMode = false;
  bool a_turnOffMapEdge = false;
  int a_steamActive = 0;
  std::string a_languageFolder;
  // Developer switches: memory only, false at every start.
  bool a_godMode = false;
  bool a_fasterXP = false;
  bool a_noPause = false;
  bool a_disableTooltip = false;
  bool a_hideUI = false;
};
