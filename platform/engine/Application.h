#pragma once
// The application: the game derives its delegate from it and calls run().
#include <string>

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

 private:
  static Application* s_instance;
};

}  // namespace engine
