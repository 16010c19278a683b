#pragma once
// The manager bundle: one pointer to every manager and service of a running
// game. It has two parts:
//
// - SimContext, what the rules may see: the simulation managers, the data
//   store, the random streams, the clock, the options record and the screen
//   through View(). The game's session fills it; once the game is set up,
//   every slot but the view is set.
// - ViewContext, what only the view sees: the interface, textures, sound,
//   input, the camera, shaders, the map's drawing, tooltips, detail boxes,
//   animations, the widget factory and the game scene. Simulation code never
//   holds it: the simulation managers keep a SimContext, so a rules file that
//   reaches for a view slot does not compile.
//
// InfoGen is both, for the interface and the scene. Every manager and panel
// takes its own copy once the bundle is complete and never refreshes it, so a
// slot must not change after the bundle has been handed out.
//
// The slots marked (menu) belong to the main menu or the application delegate
// and outlive a game; the scene and its session create and delete all the
// others (the view of a_gameView is owned by the in-game layer).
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

struct SimContext {
  StackM* a_stackM = nullptr;                // wares and stocks
  JobM* a_jobM = nullptr;
  PFM* a_pfm = nullptr;                      // household finance
  EconomyM* a_economyM = nullptr;
  RestateM* a_restateM = nullptr;
  FirmM* a_firmM = nullptr;
  MarketM* a_marketM = nullptr;
  RelationM* a_relationM = nullptr;
  RichM* a_richM = nullptr;                  // policies
  GOM* a_gom = nullptr;                      // game objects
  PeopleM* a_peopleM = nullptr;
  RandGen* a_randGen = nullptr;
  PathM* a_pathM = nullptr;
  Counter* a_counter = nullptr;              // the game clock
  XMLSheets* a_xmlSheets = nullptr;          // the game's own data store
  CityCatalogue* a_cityCatalogue = nullptr;
  MapGen* a_mapGen = nullptr;
  MapM* a_mapM = nullptr;
  EventM* a_eventM = nullptr;
  QuestM* a_questM = nullptr;
  GameData* a_gameData = nullptr;
  OptionsData* a_optionsData = nullptr;      // (menu)
  TimerM* a_timerM = nullptr;                // the game's named timers
  MoodM* a_moodM = nullptr;
  AchieveM* a_achieveM = nullptr;
  NotesM* a_notesM = nullptr;                // what the game has told the player
  GameView* a_gameView = nullptr;            // the screen, owned by the in-game layer

  // The screen of the game, or a view that does nothing when it has none.
  GameView& View() const { return a_gameView ? *a_gameView : SilentGameView(); }
};

struct ViewContext {
  TileEngine* a_tileEngine = nullptr;        // the game scene (menu)
  MyCam* a_myCam = nullptr;
  KeyMap* a_keyMap = nullptr;                // (menu)
  UI* a_ui = nullptr;                        // the in-game layer
  InputM* a_inputM = nullptr;
  TextureM* a_textureM = nullptr;            // (menu)
  AudioM* a_audioM = nullptr;                // (menu)
  OptionsFile* a_optionsFile = nullptr;      // (application delegate)
  AnimM* a_animM = nullptr;
  TileFull* a_tileFull = nullptr;
  UIFactory* a_uiFactory = nullptr;          // (menu)
  ShaderM* a_shaderM = nullptr;              // (menu)
  TipM* a_tipM = nullptr;
  UIInfoBuilder* a_uiInfoBuilder = nullptr;
};

struct InfoGen : SimContext, ViewContext {};

inline constexpr int kSimContextSlotCount = 27;
inline constexpr int kViewContextSlotCount = 14;
inline constexpr int kInfoGenSlotCount = kSimContextSlotCount + kViewContextSlotCount;
