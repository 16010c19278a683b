#pragma once
// The main-menu scene. It owns what outlives a single game; the new-game, load,
// options and mod screens are added by the front-end work.
#include <memory>

#include "frontend/OptionsData.h"
#include "platform/engine/Scene.h"

class AppDelegate;
class OptionsFile;

class UIMainMenu : public engine::Scene {
 public:
  UIMainMenu();
  ~UIMainMenu() override;
  bool init() override;

  // Builds the services that outlive a game.
  void InitMainMenu();
  // Fills the options record from the options file, in the start-up order.
  static void FillOptionsData(OptionsData& options, OptionsFile& file, bool steamActive);

  OptionsFile* m_optionsFile = nullptr;  // the delegate's
  AppDelegate* m_appDelegate = nullptr;
  OptionsData* m_optionsData = nullptr;  // owned

 private:
  void CreateBackdrop();
};
