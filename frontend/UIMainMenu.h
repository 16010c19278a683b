#pragma once
// The main-menu scene. It owns what outlives a single game; the new-game, load,
// options and mod screens are added by the front-end work.
#include <memory>

#include "frontend/OptionsData.h"
#include "platform/engine/Scene.h"

class AppDelegate;
class OptionsFile;
class TextureM;
class XMLSheets;

class UIMainMenu : public engine::Scene {
 public:
  UIMainMenu();
  ~UIMainMenu() override;
  bool init() override;

  // Builds the services that outlive a game.
  void InitMainMenu();
  // Fills the options record from the options file, in the start-up order.
  static void FillOptionsData(OptionsData& options, OptionsFile& file, bool steamActive);
  // Replaces the menu's data store with one built from the game's data, the
  // language folder and the active mods (with the city's own mod folders when
  // cityID is not 0).
  static void CreateMainMenuXMLSheets(UIMainMenu* menu, int cityID);

  OptionsFile* m_optionsFile = nullptr;  // the delegate's
  AppDelegate* m_appDelegate = nullptr;
  OptionsData* m_optionsData = nullptr;  // owned
  XMLSheets* m_xmlSheets = nullptr;      // owned
  TextureM* m_textureM = nullptr;        // TODO(world): the texture registry, built here with it

 private:
  void CreateBackdrop();
};
