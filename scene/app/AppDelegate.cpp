/*
 * Opens the game window and first scene, and can restart the whole application inside one process.
 * RunApplication loops: each pass makes a fresh delegate from the maker, runs it with the frame
 * budget, reads its restart flag, waits for any background save and then deletes it. At launch the
 * delegate removes leftover temporaries and tidies the saves folder, loads the options, sizes the
 * window from them, sets the interface scale on a first run, and finally builds the main menu and
 * passes it to the director. The options file belongs to the delegate, and the menu is given a raw
 * pointer to it.
 */
#include "scene/app/AppDelegate.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "core/XmlValue.h"
#include "frontend/UIMainMenu.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "save/BackgroundSave.h"
#include "save/SaveFolders.h"

int RunApplication(const std::function<AppDelegate*()>& makeDelegate, long long frameBudget) {
  int exitCode = 0;
  bool restart = true;
  while (restart) {
    AppDelegate* app = makeDelegate();
    exitCode = app->run(frameBudget);
    // The flag must be read here, because the delegate that holds it is deleted a few lines below.
    restart = app->m_restart;
    WaitForBackgroundSave();  // a save being written ends before the program does
    delete app;  // logs "Deleting AppDelegate"
  }
  return exitCode;
}

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() { DebugLog("Deleting AppDelegate"); }

void AppDelegate::initGLContextAttrs() {
  DebugLog("AppDelegate Setting Contexts Start");
  engine::GLContextAttrs attrs{8, 8, 8, 8, 24, 8, 0};
  engine::GLView::setGLContextAttrs(attrs);
  DebugLog("AppDelegate Setting Contexts End");
}

bool AppDelegate::applicationDidFinishLaunching() {
  DebugLog("AppDelegate Get Director Instance");
  engine::Director* director = engine::Director::getInstance();
  DebugLog("AppDelegate getOpenGLView");
  engine::GLView* view = director->getOpenGLView();

  // What a run killed while writing left beside the files it wrote goes first.
  for (const char* folder : kTemporaryFolders) RemoveLeftoverTemporaries(folder);
  // Cleanup happens before the options are loaded and before any window exists.
  TidySavesFolder();
  m_optionsFile = std::make_unique<OptionsFile>();

  DebugLog("AppDelegate Setting Resolution");
  int width = CheckedToInt(m_optionsFile->GetOptionFloat("display", "resolutionX"), "display/resolutionX");
  int height = CheckedToInt(m_optionsFile->GetOptionFloat("display", "resolutionY"), "display/resolutionY");

  // A width of exactly 9999 asks for full screen, and the height is then neither checked nor used.
  if (width == 9999) {
    DebugLog("AppDelegate Creating Full Screen");
    view = engine::GLViewImpl::createWithFullScreen("Quillmarsh");
  } else {
    // Both checks fall back to the same 1280 by 720 window. For example, 20000 by 1080 and 1920 by
    // 0 both become 1280 by 720. A fallback from the first check always passes the second.
    if (width > kMaxWindowSide || height > kMaxWindowSide) {
      DebugLogInt2("WARNING: resolution larger than any screen, opening the default window instead of", width, height);
      width = kFallbackWidth;
      height = kFallbackHeight;
    }
    if (width <= 0 || height <= 0) {
      DebugLogInt2("WARNING: resolution missing or zero, opening the default window instead of", width, height);
      width = kFallbackWidth;
      height = kFallbackHeight;
    }
    DebugLog("AppDelegate Creating Rect");
    view = engine::GLViewImpl::createWithRect(
        "Quillmarsh", engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 1.0f, false);
  }

  // The frame size is read back from the created view rather than taken from the request, so the
  // frame and the design resolution both match what the view reports.
  const engine::Size frame = view->getFrameSize();
  DebugLogFloat2("AppDelegate ScreenSize", frame.width, frame.height);
  view->setFrameSize(frame.width, frame.height);

  DebugLog("AppDelegate setDesignResolutionSize");
  view->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::SHOW_ALL);

  // An appRunTime of 0 marks a first run. The scale is the frame height over 1080, clamped to
  // between 0.25 and 2: a height of 720 gives about 0.667, 2160 gives 2, and 200 (0.185) is raised
  // to 0.25.
  if (m_optionsFile->GetOptionFloat("gameplay", "appRunTime") == 0.0f) {
    const float uiScale = std::max(kMinFirstRunUiScale, std::min(2.0f, frame.height / 1080.0f));
    m_optionsFile->SetOptionFloat("display", "uiScale", uiScale, 2);
    DebugLogFloat("Starting game for first time, setting UI scale to", uiScale);
  }

  DebugLog("AppDelegate setOpenGLView");
  director->setOpenGLView(view);
  DebugLog("AppDelegate setOpenGLView 2");

  // Any nonzero hardwareCursor option shows the cursor.
  view->setCursorVisible(m_optionsFile->GetOptionFloat("display", "hardwareCursor") != 0.0f);

  DebugLog("AppDelegate setAnimationInterval");
  director->setAnimationInterval(1.0 / 60.0);

  DebugLog("AppDelegate register_all_packages");
  DebugLog("AppDelegate CreateMainMenuScene");
  // The menu is autoreleased only after init succeeds; on failure it is deleted by hand and launch
  // reports false.
  auto* menu = new UIMainMenu();
  menu->m_optionsFile = m_optionsFile.get();
  menu->m_appDelegate = this;
  if (!menu->init()) {
    delete menu;
    DebugLog("ERROR: main menu could not be created");
    return false;
  }
  menu->autorelease();

  DebugLog("AppDelegate InitMainMenu");
  menu->InitMainMenu();

  DebugLog("Run Scene Start");
  director->runWithScene(menu);
  return true;
}

// Going to the background stops the director's animation, and coming back to the foreground starts
// it again.
void AppDelegate::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
