#pragma once
// The manager bundle: one pointer to every manager and service of a running
// game, in a fixed order. The game scene keeps the master copy; every manager
// and panel takes its own copy once the bundle is complete and never refreshes
// it, so a slot must not change after the bundle has been handed out.
//
// Slots 10, 12, 18, 19, 23, 31, 32 and 33 belong to the main menu or the
// application delegate and outlive a game; the game scene creates and deletes
// all the others (the view of slot 40 is owned by the in-game layer).
//
// The rules reach the screen only through View(); the slots of the interface
// (the layer, the widget factory, the animations, the tooltip and detail-box
// builders) are for the interface itself.
#include "core/GameView.h"

class StackM;
class JobM;
class PFM;
class EconomyM;
class RestateM;
class FirmM;
class MarketM;
class RelationM;
class RichM;
class GOM;
class TileEngine;
class MyCam;
class KeyMap;
class UI;
class PeopleM;
class InputM;
class RandGen;
class PathM;
class TextureM;
class AudioM;
class Counter;
class XMLSheets;
class CityCatalogue;
class OptionsFile;
class AnimM;
class MapGen;
class TileFull;
class MapM;
class EventM;
class QuestM;
class GameData;
class UIFactory;
struct OptionsData;
class ShaderM;
class TipM;
class UIInfoBuilder;
class TimerM;
class MoodM;
class AchieveM;
class NotesM;

struct InfoGen {
  StackM* a_stackM = nullptr;                // 0  wares and stocks
  JobM* a_jobM = nullptr;                    // 1
  PFM* a_pfm = nullptr;                      // 2  household finance
  EconomyM* a_economyM = nullptr;            // 3
  RestateM* a_restateM = nullptr;            // 4
  FirmM* a_firmM = nullptr;                  // 5
  MarketM* a_marketM = nullptr;              // 6
  RelationM* a_relationM = nullptr;          // 7
  RichM* a_richM = nullptr;                  // 8  policies
  GOM* a_gom = nullptr;                      // 9  game objects
  TileEngine* a_tileEngine = nullptr;        // 10 the game scene (menu)
  MyCam* a_myCam = nullptr;                  // 11
  KeyMap* a_keyMap = nullptr;                // 12 (menu)
  UI* a_ui = nullptr;                        // 13 the in-game layer
  PeopleM* a_peopleM = nullptr;              // 14
  InputM* a_inputM = nullptr;                // 15
  RandGen* a_randGen = nullptr;              // 16
  PathM* a_pathM = nullptr;                  // 17
  TextureM* a_textureM = nullptr;            // 18 (menu)
  AudioM* a_audioM = nullptr;                // 19 (menu)
  Counter* a_counter = nullptr;              // 20 the game clock
  XMLSheets* a_xmlSheets = nullptr;          // 21 the game's own data store
  CityCatalogue* a_cityCatalogue = nullptr;  // 22
  OptionsFile* a_optionsFile = nullptr;      // 23 (application delegate)
  AnimM* a_animM = nullptr;                  // 24
  MapGen* a_mapGen = nullptr;                // 25
  TileFull* a_tileFull = nullptr;            // 26
  MapM* a_mapM = nullptr;                    // 27
  EventM* a_eventM = nullptr;                // 28
  QuestM* a_questM = nullptr;                // 29
  GameData* a_gameData = nullptr;            // 30
  UIFactory* a_uiFactory = nullptr;          // 31 (menu)
  OptionsData* a_optionsData = nullptr;      // 32 (menu)
  ShaderM* a_shaderM = nullptr;              // 33 (menu)
  TipM* a_tipM = nullptr;                    // 34
  UIInfoBuilder* a_uiInfoBuilder = nullptr;  // 35
  TimerM* a_timerM = nullptr;                // 36 the game's named timers
  MoodM* a_moodM = nullptr;                  // 37
  AchieveM* a_achieveM = nullptr;            // 38
  NotesM* a_notesM = nullptr;                // 39 what the game has told the player
  GameView* a_gameView = nullptr;            // 40 the screen, owned by the in-game layer

  // The screen of the game, or a view that does nothing when it has none.
  GameView& View() const { return a_gameView ? *a_gameView : SilentGameView(); }
};

inline constexpr int kInfoGenSlotCount = 41;
