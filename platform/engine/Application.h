#pragma once
// The application: the game derives its delegate from it and calls run().
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* getInstance();

  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  // Launches, then runs frames until the director ends or the window closes.
  // Returns 0, or 1 when launching failed. QUILLMARSH_FRAMES=N ends it after N
  // frames; a positive frameBudget does the same from code.
  int run(long long frameBudget = 0);

  // Opens the address with the desktop's opener ("xdg-open"), started
  // directly with the address as its one argument, never through a shell.
  // Characters that may not stand in an address (spaces, quotes, anything
  // outside printable ASCII) are percent-encoded first. An address that does
  // not start with a scheme ("https:") is refused. Headless, the address is
  // only recorded. True when the opener was started (or recorded).
  static bool openURL(const std::string& url);
  static std::string encodeURL(const std::string& url);

  // Tests: every address openURL took, in order; the program started in
  // place of "xdg-open" (it runs headless too; "" restores the default);
  // waiting for the openers started so far to end.
  static const std::vector<std::string>& getOpenedURLs();
  static void clearOpenedURLs();
  static void setURLOpener(const std::string& program);
  static void waitForURLOpeners();

 private:
  static Application* s_instance;
};

}  // namespace engine
