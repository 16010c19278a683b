// The program's entry: prepare the log, run the application (again while it
// asks to restart), tear it down.
#include "core/DebugLog.h"
#include "scene/app/AppDelegate.h"

int main() {
  ClearFile(kDebugLogPath);
  DebugLog("Instance started");
  return RunApplication([] { return new AppDelegate(); });
}
