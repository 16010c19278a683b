#pragma once
// The application delegate: window, options file and the main menu.
#include <functional>
#include <memory>

#include "platform/engine/Application.h"

class OptionsFile;
class AppDelegate;

// The program's run: a delegate from the maker is run, and again with a new
// one while the last one's restart flag is set. Returns the last exit code.
int RunApplication(const std::function<AppDelegate*()>& makeDelegate, long long frameBudget = 0);

class AppDelegate : public engine::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  OptionsFile* GetOptionsFile() const { return m_optionsFile.get(); }

  // Read by the program entry once the engine loop has ended: when set, a new
  // delegate is made and run again in the same process. The exit button
  // clears it.
  bool m_restart = false;

  // Window used when the options ask for a width or height of 0 or less, or
  // more than kMaxWindowSide.
  static constexpr int kFallbackWidth = 1280;
  static constexpr int kFallbackHeight = 720;
  static constexpr int kMaxWindowSide = 16384;
  // The first-run interface scale never goes below this.
  static constexpr float kMinFirstRunUiScale = 0.25f;

 private:
  std::unique_ptr<OptionsFile> m_optionsFile;
};
