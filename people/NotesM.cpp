/*
 * Keeps NotesM's lists in step. A push splits the text into lines and adds them newest first,
 * trimming past kMaxNotes; a take-back push also records how many lines went in and which old
 * notes fell off, so TakeBackNote can restore the list. Queued economy notes are checked against
 * the cooling texts and capped; ShowQueuedNote moves one into the recent notes, and AgeNotes
 * counts the cool-downs down. Alert keys are recorded once, and the lessons in front stay unique
 * and bounded.
 */
#include "people/NotesM.h"

#include <algorithm>
#include <iterator>

#include "core/TextConv.h"

namespace {

// Each tag is replaced by nothing, one after another in the order listed.
std::string WithoutColourTags(std::string text) {
  for (const char* tag : {"@RED@", "@BLUE@", "@GREY@", "@@"}) text = ReplaceAll(text, tag, "");
  return text;
}

}  // namespace

void NotesM::PushNote(int priority, const std::string& text, const std::string& sound, const std::string& group) {
  PushLines(priority, text, sound, group, nullptr);
}

NotesM::PushedNote NotesM::PushNoteToTakeBack(int priority, const std::string& text) {
  PushedNote pushed;
  pushed.lines = PushLines(priority, text, "", "", &pushed.letGo);
  return pushed;
}

// Pops exactly as many front notes as the push added, then appends the let-go ones. letGo is
// already newest first, like m_recentNotes, so the old order returns: with 50 notes and a 2-line
// push, letGo is [n49, n50], and popping 2 then appending gives n1..n50 again.
void NotesM::TakeBackNote(PushedNote&& pushed) {
  for (std::size_t i = 0; i < pushed.lines && !m_recentNotes.empty(); ++i) m_recentNotes.pop_front();
  m_recentNotes.splice(m_recentNotes.end(), pushed.letGo);
}

std::size_t NotesM::PushLines(int priority, const std::string& text, const std::string& sound,
                              const std::string& group, std::list<NoteStack>* letGo) {
  // The ticker takes priorities 1 to 4 only: another would wait unshown for ever.
  priority = std::clamp(priority, NoteStack::kMostUrgent, NoteStack::kLeastUrgent);
  const std::vector<std::string> lines = SplitString(WithoutColourTags(text), "\n");
  // Lines are pushed last first, so the text's first line ends up at the front: "a\nb" pushes b,
  // then a.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    NoteStack note;
    note.a_noteString = *line;
    note.a_noteSound = sound;
    note.a_noteGroup = group;
    note.a_notePriority = priority;
    m_recentNotes.push_front(note);
    // The check runs after every line, so the list never holds more than kMaxNotes + 1 entries,
    // and only for one step.
    if (m_recentNotes.size() <= kMaxNotes) continue;
    if (letGo) {
      // The oldest note goes to letGo's front, so later evictions (newer notes) sit ahead of
      // earlier ones.
      letGo->splice(letGo->begin(), m_recentNotes, std::prev(m_recentNotes.end()));
    } else {
      m_recentNotes.pop_back();
    }
  }
  // Every split line was pushed, empty ones included, so this is the count TakeBackNote must pop.
  return lines.size();
}

void NotesM::PushErrorNotes(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) PushErrorNote(text);
}

void NotesM::QueueNote(const std::string& text, int coolDownMonths) {
  if (text.empty()) return;  // nothing to say, and it could never leave the queue
  // Exact text match: a text still cooling down is dropped without being queued.
  for (const NoteStack& cooling : m_coolDownNotes) {
    if (cooling.a_noteString == text) return;
  }
  NoteStack note;
  note.a_noteString = text;
  note.a_coolDown = coolDownMonths;
  m_queuedNotes.push_back(note);
  DropOldQueuedNotes();
  // Only a positive cool-down blocks the text later; with 0 the same text can be queued again at
  // once.
  if (coolDownMonths > 0) m_coolDownNotes.push_back(note);
}

void NotesM::DropOldQueuedNotes() {
  while (m_queuedNotes.size() > kMaxQueuedNotes) m_queuedNotes.pop_front();
}

void NotesM::ShowQueuedNote(int draw) {
  if (m_queuedNotes.empty()) return;
  // The draw is reduced modulo the queue size: draw 7 with 3 queued picks the second note.
  const std::string text =
      std::next(m_queuedNotes.begin(), draw % static_cast<int>(m_queuedNotes.size()))->a_noteString;
  if (text.empty()) return;
  PushNote(2, text, "", "");
  // Every queued copy of that text leaves, not just the one picked.
  m_queuedNotes.remove_if([&text](const NoteStack& note) { return note.a_noteString == text; });
}

void NotesM::AgeNotes() {
  for (auto it = m_coolDownNotes.begin(); it != m_coolDownNotes.end();) {
    --it->a_coolDown;
    // The count drops before the test, so a cool-down of 1 goes at the first month end; a loaded 0
    // goes too.
    it = it->a_coolDown <= 0 ? m_coolDownNotes.erase(it) : std::next(it);
  }
}

bool NotesM::MarkAlertShown(const std::string& key) {
  // Only the key's presence counts, so a stored false still means the alert was shown.
  if (m_alertsShown.count(key) != 0) return false;
  m_alertsShown[key] = true;
  return true;
}

void NotesM::LessonCameToFront(int questID) {
  // An id already listed moves to the back instead of appearing twice; past the limit the oldest,
  // at the front, goes.
  const auto old = std::find(m_lessonsInFront.begin(), m_lessonsInFront.end(), questID);
  if (old != m_lessonsInFront.end()) m_lessonsInFront.erase(old);
  m_lessonsInFront.push_back(questID);
  if (m_lessonsInFront.size() > kMaxLessonsInFront) m_lessonsInFront.erase(m_lessonsInFront.begin());
}

void NotesM::SetLessonsInFront(std::vector<int> questIDs) {
  // A damaged save may name a lesson twice or too many: each keeps its last place, the latest are kept.
  std::vector<int> kept;
  // Walking from the newest end keeps each id's last place and the latest 64: [5, 7, 5] gives kept
  // [5, 7], assigned as [7, 5].
  for (auto it = questIDs.rbegin(); it != questIDs.rend() && kept.size() < kMaxLessonsInFront; ++it) {
    if (std::find(kept.begin(), kept.end(), *it) == kept.end()) kept.push_back(*it);
  }
  m_lessonsInFront.assign(kept.rbegin(), kept.rend());
}
