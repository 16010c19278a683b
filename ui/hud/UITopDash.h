#pragma once
// The top bar: date, cash, speed buttons and the notes ticker.
//
// TODO(ui/hud): the top bar's layout and labels complete this panel; the notes
// and the speed choice work.
#include <list>
#include <string>
#include <vector>

#include "ui/framework/UIParent.h"
#include "ui/hud/NoteStack.h"

class UITopDash : public UIParent {
 public:
  static constexpr std::size_t kMaxNotes = 50;

  // Adds the text's lines, colour tags stripped, at the front of the notes.
  void PushNote(int priority, const std::string& text, const std::string& soundKey, const std::string& group);
  // A note of priority 2 with the error sound.
  void PushErrorNote(const std::string& text) { PushNote(2, text, "sfxError8", ""); }
  // Each text as an error note.
  void PushErrorNotes(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) PushErrorNote(text);
  }
  // Every note loses one month of its cool-down; notes at 0 go.
  void AgeNotes();
  // 0 pauses; a speed above 0 unpauses and sets the game speed and the saved
  // last speed, then highlights its button.
  void SetGameSpeed(int speed);
  void HighlightSpeedButton(int speed) { m_highlightedSpeed = speed; }
  // TODO(ui/hud): the labels; nothing is shown yet.
  void UpdateDateLabels() {}
  void UpdateCashLabel(long long /*cashCents*/, bool /*flag*/) {}
  void UpdateEconomyIndicators() {}
  void UpdateWindowButtons() {}
  void CloseAllWindows() {}
  void SetPolicyButtonEnabled(bool enabled) { m_policyButtonEnabled = enabled; }

  const std::list<NoteStack>& GetNotes() const { return m_notes; }
  int m_highlightedSpeed = 0;
  long long m_cashTarget = 0;  // the cash the label counts toward; every booked transfer sets it
  bool m_policyButtonEnabled = false;

 private:
  std::list<NoteStack> m_notes;  // newest first
};
