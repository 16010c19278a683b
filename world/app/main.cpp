// The program's entry: prepare the log, run the application, tear it down.
#include "core/DebugLog.h"
#include "world/app/AppDelegate.h"

int main() {
  ClearFile(kDebugLogPath);
  DebugLog("Instance started");
  auto* app = new AppDelegate();
  const int exitCode = app->run();
  delete app;  // logs "Deleting AppDelegate"
  return exitCode;
}
