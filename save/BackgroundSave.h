#pragma once
// The month's autosave written beside the game: the main thread takes the
// save's snapshot (SnapshotGame) and a thread of its own writes, flushes and
// puts the folder in place, while the game plays on. One save at a time: a
// save, a load, a listing or a removal of saves first waits for the one being
// written, and so does the end of the program. The thread touches nothing but
// the snapshot it owns; its debug lines are logged by the main thread when it
// collects the save.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "save/SaveGame.h"

// A save written in the background, collected on the main thread.
struct FinishedSave {
  std::uint64_t serial = 0;  // what Start returned for it
  std::string saveName;
  long long tick = 0;  // the clock's tick count in the save
  SaveOutcome outcome;
};

class BackgroundSave {
 public:
  BackgroundSave() = default;
  ~BackgroundSave();
  BackgroundSave(const BackgroundSave&) = delete;
  BackgroundSave& operator=(const BackgroundSave&) = delete;

  // Starts writing the snapshot (after the save before it, waited for and
  // logged); the serial tells its FinishedSave from others. Main thread only.
  std::uint64_t Start(SaveSnapshot snapshot);
  // Whether a save is being written or waits to be collected.
  bool IsBusy() const { return m_thread.joinable(); }
  // The save written since the last call, collected (its lines and, when it
  // failed, an "ERROR: " line logged); none while it is being written.
  std::optional<FinishedSave> TakeFinished();
  // Waits until the save being written is done and collects it; it stays
  // for TakeFinished.
  void Wait();

 private:
  void Collect();

  std::thread m_thread;
  std::atomic<bool> m_done{false};
  // Written by the thread, read by the main thread after joining it.
  FinishedSave m_writing;
  std::vector<std::string> m_lines;
  std::optional<FinishedSave> m_finished;
  std::uint64_t m_lastSerial = 0;
};

// The program's one background save.
BackgroundSave& TheBackgroundSave();
// Waits for the background save, if one is being written (main thread).
void WaitForBackgroundSave();
