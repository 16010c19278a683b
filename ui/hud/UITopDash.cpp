#include "ui/hud/UITopDash.h"

#include "core/GameData.h"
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
  if (!soundKey.empty() && m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound(soundKey);
}

void UITopDash::AgeNotes() {
  for (auto it = m_notes.begin(); it != m_notes.end();) {
    --it->a_coolDown;
    it = it->a_coolDown <= 0 ? m_notes.erase(it) : std::next(it);
  }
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
