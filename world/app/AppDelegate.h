#pragma once
// The application delegate: window, options file and the main menu.
#include <memory>

#include "platform/engine/Application.h"

class OptionsFile;

class AppDelegate : public engine::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  OptionsFile* GetOptionsFile() const { return m_optionsFile.get(); }

  // Window used when the options ask for a width or height of 0 or less.
  static constexpr int kFallbackWidth = 1280;
  static constexpr int kFallbackHeight = 720;
  // The first-run interface scale never goes below this.
  static constexpr float kMinFirstRunUiScale = 0.25f;

 private:
  std::unique_ptr<OptionsFile> m_optionsFile;
};
