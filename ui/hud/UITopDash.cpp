#include "ui/hud/UITopDash.h"

#include "core/GameData.h"
#include "core/RandGen.h"
#include "core/TimerM.h"
#include "core/TextConv.h"
#include "world/AudioM.h"
#include "world/InputM.h"
#include "world/TileEngine.h"

namespace {

std::string StripColourTags(std::string text) {
  for (const char* tag : {"@RED@", "@BLUE@", "@GREY@", "@@"}) text = ReplaceAll(text, tag, "");
  return text;
}

}  // namespace

void UITopDash::PushNote(int priority, const std::string& text, const std::string& soundKey,
                         const std::string& group) {
  for (const std::string& line : SplitString(StripColourTags(text), "\n")) {
    NoteStack note;
    note.a_priority = priority;
    note.a_text = line;
    note.a_group = group;
    note.a_sound = soundKey;
    m_notes.push_front(note);
  }
  while (m_notes.size() > kMaxNotes) m_notes.pop_back();
  m_tickerIdleMs = 0;
  if (!soundKey.empty() && m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound(soundKey);
}

void UITopDash::QueueNote(const std::string& text, int coolDownMonths) {
  if (text.empty()) return;  // nothing to say, and it would never leave the queue
  for (const NoteStack& cooling : m_coolDownNotes) {
    if (cooling.a_text == text) return;
  }
  NoteStack note;
  note.a_text = text;
  note.a_coolDown = coolDownMonths;
  m_queuedNotes.push_back(note);
  if (coolDownMonths > 0) m_coolDownNotes.push_back(note);
}

void UITopDash::ShowQueuedNote() {
  const int draw = m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPresentation).RandInt() : 0;
  if (m_queuedNotes.empty()) return;
  const std::string text = std::next(m_queuedNotes.begin(), draw % static_cast<int>(m_queuedNotes.size()))->a_text;
  if (text.empty()) return;
  PushNote(2, text, "", "");
  m_queuedNotes.remove_if([&text](const NoteStack& note) { return note.a_text == text; });
}

void UITopDash::Update() {
  if (!m_infoGen.a_timerM) return;
  m_tickerIdleMs += m_infoGen.a_timerM->Lap(TimerM::kMilliseconds, "UpdateNoteDisplay");
  if (m_tickerIdleMs <= kIdleTickerMs) return;
  m_tickerIdleMs = 0;
  ShowQueuedNote();
}

namespace {

// Each note loses a month; those at 0 go.
void AgeList(std::list<NoteStack>& notes) {
  for (auto it = notes.begin(); it != notes.end();) {
    --it->a_coolDown;
    it = it->a_coolDown <= 0 ? notes.erase(it) : std::next(it);
  }
}

}  // namespace

void UITopDash::AgeNotes() {
  AgeList(m_notes);
  AgeList(m_coolDownNotes);
}

void UITopDash::SetGameSpeed(int speed) {
  TileEngine* scene = m_infoGen.a_tileEngine;
  if (scene) {
    if (speed <= 0) {
      scene->m_isPaused = true;
    } else {
      scene->m_isPaused = false;
      scene->m_gameSpeed = static_cast<float>(speed);
      if (m_infoGen.a_gameData) m_infoGen.a_gameData->a_lastGameSpeed = speed;
      if (m_infoGen.a_inputM) {
        m_infoGen.a_inputM->AdvanceAutoModeAlert(1, 2);
        m_infoGen.a_inputM->AdvanceAutoModeAlert(2, 3);
      }
    }
  }
  HighlightSpeedButton(speed);
}
