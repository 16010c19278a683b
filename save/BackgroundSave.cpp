/*
 * Writes one save on a worker thread and hands its outcome back to the main thread. Start waits
 * for any earlier save, then launches a thread that writes the snapshot and captures its log
 * lines. TakeFinished collects only once m_done is set, while Wait blocks and collects. Collect
 * joins, logs, and moves the result into m_finished.
 */
#include "save/BackgroundSave.h"

#include <utility>

#include "core/DebugLog.h"

BackgroundSave::~BackgroundSave() { Wait(); }

std::uint64_t BackgroundSave::Start(SaveSnapshot snapshot) {
  // Assigning a new thread to a still-joinable m_thread would terminate the program, and m_writing
  // must not change under a running thread.
  Wait();
  m_writing = FinishedSave();
  m_writing.serial = ++m_lastSerial;
  m_writing.saveName = snapshot.saveName;
  m_writing.tick = snapshot.tick;
  m_lines.clear();
  m_done.store(false, std::memory_order_relaxed);
  m_thread = std::thread([this, owned = std::move(snapshot)] {
    SaveLogKeeper keeper;
    m_writing.outcome = WriteSaveSnapshot(owned);
    m_lines = std::move(keeper.Lines());
    // The release store pairs with the acquire load in TakeFinished, so outcome and lines are
    // complete when m_done reads true.
    m_done.store(true, std::memory_order_release);
  });
  return m_writing.serial;
}

std::optional<FinishedSave> BackgroundSave::TakeFinished() {
  if (m_thread.joinable() && m_done.load(std::memory_order_acquire)) Collect();
  // The exchange clears m_finished, so each save is returned once. A Collect before it is taken
  // replaces it.
  return std::exchange(m_finished, std::nullopt);
}

void BackgroundSave::Wait() {
  if (m_thread.joinable()) Collect();
}

void BackgroundSave::Collect() {
  m_thread.join();
  for (const std::string& line : m_lines) DebugLog(line);
  m_lines.clear();
  if (!m_writing.outcome) {
    DebugLogText("ERROR: The game was not saved",
                 GetSaveFolderPath(ShownSaveName(m_writing.saveName)) + ": " + m_writing.outcome.reason);
  }
  m_finished = std::move(m_writing);
  m_writing = FinishedSave();
}

BackgroundSave& TheBackgroundSave() {
  static BackgroundSave save;
  return save;
}

void WaitForBackgroundSave() { TheBackgroundSave().Wait(); }
