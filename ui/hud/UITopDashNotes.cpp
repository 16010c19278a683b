// The notes: what the simulation tells the player, typed out one at a time in
// the ticker below the top bar, most urgent first.
#include <algorithm>

#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "platform/engine/Action.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UITopDash.h"
#include "scene/AudioM.h"

namespace {

// A queued note is pulled into the ticker only after it has stood empty for more than 30000 ms of
// idle time; taking or dropping any note sets the idle count back to zero.
constexpr long long kIdleTickerMs = 30000;
// A note's sound is not played again for the same group until more than 10000 ms have passed since
// that group last sounded.
constexpr float kGroupSoundMs = 10000.0f;
// A note stays up for this many milliseconds per UTF-8 character, scaled by DisplayPercent. For
// example, 40 characters at 100 percent stay for 6000 ms.
constexpr int kMsPerCharacter = 150;
constexpr int kTypedBytesPerStep = 2;
constexpr float kSlideOutSeconds = 0.1f;
constexpr float kSlideInSeconds = 0.2f;
constexpr float kTickerFadeSeconds = 0.2f;
constexpr int kSlideInTag = 1237;
// The recent-notes tip lists at most 20 notes; any further notes are left out of the text.
constexpr std::size_t kNotesInTip = 20;
constexpr float kSlideOutMargin = 24.0f;  // each side of the ticker line, in the backdrop's units

// How long a note of this priority stays, in hundredths of its full time,
// while this many notes wait unshown (the note itself counted): a backlog
// thins out. Below 50 the note is dropped unseen.
int DisplayPercent(int priority, int unshown) {
  // Priorities below 2 always keep their full time. Others lose 10 per waiting note and 5 per
  // priority step. For example, priority 3 with 2 unshown gives 100 - 20 - 15 = 65, so the note
  // stays for 0.65 of its time. Priority 4 with 5 unshown gives 30, so it is dropped.
  if (priority < 2) return 100;
  return 100 - 10 * unshown - 5 * priority;
}

// The backdrop as wide as its art, or wider when the note's line would run
// past its ends; the hover area under it keeps at least its width.
void FitSlideOutToNote(engine::Sprite* slideOut, engine::Sprite* area, engine::Label* ticker,
                       const std::string& text) {
  const engine::Texture2D* art = slideOut ? slideOut->getTexture() : nullptr;
  const float scale = slideOut ? slideOut->getScaleX() : 0.0f;
  // The backdrop's scale is used as a divisor below, so nothing is resized without art, without a
  // ticker, or at a zero or negative scale.
  if (!art || !ticker || scale <= 0.0f) return;
  // The full note is set on the label only to measure it. The partly typed text is put back
  // afterwards, so typing carries on from the same letter.
  const std::string typed = ticker->getString();
  ticker->setString(text);
  // The label's drawn width is turned into the backdrop's own units. For example, 300 wide at
  // label scale 1 under a backdrop scaled 2 gives a line of 150.
  const float line = ticker->getContentSize().width * ticker->getScaleX() / scale;
  ticker->setString(typed);
  // For example, art 400 wide and a line of 380 give max(400, 380 + 48) = 428. A short note keeps
  // the art's width.
  const float width = std::max(art->getContentSize().width, line + 2.0f * kSlideOutMargin);
  slideOut->setContentSize(engine::Size(width, slideOut->getContentSize().height));
  if (area && area->getScaleX() > 0.0f) {
    // The backdrop's drawn width is turned into the hover area's units. The area only ever grows
    // here, so it never ends up narrower than the backdrop.
    const float reach = width * scale / area->getScaleX();
    if (area->getContentSize().width < reach) area->setContentSize(engine::Size(reach, area->getContentSize().height));
  }
}

}  // namespace

// ---- Adding: the notes are the game's ----

namespace {

// The getters return this empty list by reference when there is no notes manager. Its static
// lifetime keeps that reference valid.
const std::list<NoteStack> kNoTopBarNotes;

}  // namespace

// Each of these calls passes straight to the notes manager. Without one, the call does nothing.
void UITopDash::PushNote(int priority, const std::string& text, const std::string& sound, const std::string& group) {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(priority, text, sound, group);
}

void UITopDash::PushErrorNote(const std::string& text) {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNote(text);
}

void UITopDash::PushErrorNotes(const std::vector<std::string>& texts) {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNotes(texts);
}

void UITopDash::QueueNote(const std::string& text, int coolDownMonths) {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->QueueNote(text, coolDownMonths);
}

void UITopDash::ShowQueuedNote() {
  // A draw from the frame's random stream is handed to the manager to pick the queued note.
  // Without a random generator the draw is 0.
  const int draw = m_infoGen.a_randGen ? m_infoGen.a_randGen->FrameStream().RandInt() : 0;
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->ShowQueuedNote(draw);
}

void UITopDash::AgeNotes() {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->AgeNotes();
}

const std::list<NoteStack>& UITopDash::GetNotes() const {
  return m_infoGen.a_notesM ? m_infoGen.a_notesM->GetNotes() : kNoTopBarNotes;
}

const std::list<NoteStack>& UITopDash::GetQueuedNotes() const {
  return m_infoGen.a_notesM ? m_infoGen.a_notesM->GetQueuedNotes() : kNoTopBarNotes;
}

const std::list<NoteStack>& UITopDash::GetCoolDownNotes() const {
  return m_infoGen.a_notesM ? m_infoGen.a_notesM->GetCoolDownNotes() : kNoTopBarNotes;
}

// ---- The ticker ----

void UITopDash::UpdateNoteDisplay() {
  // Without a timer the elapsed time is 0, so neither the idle count nor the group sound ages
  // advance.
  const long long elapsed = m_infoGen.a_timerM ? m_infoGen.a_timerM->Lap(TimerM::kMilliseconds, false, "UpdateNoteDisplay") : 0;
  m_tickerIdleMs += elapsed;
  AgeGroupSounds(elapsed);
  if (m_tickerIdleMs > kIdleTickerMs && m_currentNote.a_noteString.empty()) {
    m_tickerIdleMs = 0;
    ShowQueuedNote();
  }
  bool taken = false;
  // A new note is taken only while the ticker holds none. In a call that takes one, nothing is
  // typed; typing begins on the next call.
  if (!GetNotes().empty() && m_currentNote.a_noteString.empty()) taken = TakeNextNote();
  if (!taken) TypeOrFadeNote();
}

void UITopDash::AgeGroupSounds(long long elapsedMs) {
  for (auto it = m_groupSoundAges.begin(); it != m_groupSoundAges.end();) {
    it->second += static_cast<float>(elapsedMs);
    // erase returns the following entry, which keeps the loop valid. An entry older than 10000 ms
    // is removed, so its group may sound again.
    it = it->second > kGroupSoundMs ? m_groupSoundAges.erase(it) : std::next(it);
  }
}

bool UITopDash::TakeNextNote() {
  if (!m_infoGen.a_notesM) return false;
  std::list<NoteStack>& notes = m_infoGen.a_notesM->GetNotes();
  // The count includes the candidate note itself. It drops by one for each note discarded below,
  // so later notes see a smaller backlog and are less likely to be cut.
  int unshown = static_cast<int>(
      std::count_if(notes.begin(), notes.end(), [](const NoteStack& note) { return !note.a_isShown; }));
  for (int priority = NoteStack::kMostUrgent; priority <= NoteStack::kLeastUrgent; ++priority) {
    // The oldest first.
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
      if (note->a_isShown || note->a_notePriority != priority) continue;
      m_tickerIdleMs = 0;
      const int percent = DisplayPercent(priority, unshown);
      // A dropped note is marked shown so it is never offered again. This also lets SlideInNotes
      // find every note shown and close the backdrop.
      if (percent < 50) {
        note->a_isShown = true;
        --unshown;
        continue;
      }
      ShowNote(*note, static_cast<float>(percent) / 100.0f);
      return true;
    }
  }
  return false;
}

void UITopDash::ShowNote(NoteStack& note, float factor) {
  m_currentNote = note;
  // The idle count was reset when this note was taken. The display time therefore runs from that
  // moment and includes the typing. For example, 20 characters at factor 0.65 give 1950 ms.
  m_noteDisplayMs = static_cast<long long>(static_cast<float>(Utf8Length(note.a_noteString) * kMsPerCharacter) * factor);
  // The label is emptied so that TypeOrFadeNote starts typing from the first letter. Full opacity
  // undoes the fade of the previous note.
  if (m_tickerLabel) {
    m_tickerLabel->setOpacity(255);
    m_tickerLabel->setString("");
  }
  FitSlideOutToNote(m_slideOut, m_slideOutArea, m_tickerLabel, note.a_noteString);
  SlideOutNotes();
  // Notes with an empty group are never recorded, so their sound always plays. A grouped sound
  // plays only when that group has no entry younger than 10000 ms.
  if (!note.a_noteSound.empty() && m_groupSoundAges.count(note.a_noteGroup) == 0) {
    if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound(note.a_noteSound);
    if (!note.a_noteGroup.empty()) m_groupSoundAges[note.a_noteGroup] = 0.0f;
  }
  // m_currentNote is a copy. This flag marks the note in the manager's list.
  note.a_isShown = true;
}

void UITopDash::TypeOrFadeNote() {
  const std::string& text = m_currentNote.a_noteString;
  const int total = Utf8Length(text);
  // Without a label, the note counts as fully typed, so it goes straight to the fade test.
  const int typed = m_tickerLabel ? Utf8Length(m_tickerLabel->getString()) : total;
  if (typed < total) {
    // Two bytes a step: two plain letters, or one letter of two bytes or more.
    int next = typed + 1;
    while (next < total && static_cast<int>(Utf8Prefix(text, next).size()) < typed + kTypedBytesPerStep) ++next;
    // stopAllActions cancels a fade still running from the previous note before more letters are
    // shown. With plain letters and 5 typed, next moves from 6 to 7, so two letters are added.
    m_tickerLabel->stopAllActions();
    m_tickerLabel->setOpacity(255);
    m_tickerLabel->setString(Utf8Prefix(text, next));
    return;
  }
  // Typing returns early above, so a note never fades while it is still being typed. An empty
  // current note has nothing to fade.
  if (m_tickerIdleMs > m_noteDisplayMs && !text.empty()) {
    if (m_tickerLabel) m_tickerLabel->runAction(engine::FadeOut::create(kTickerFadeSeconds));
    // Clearing the note frees the ticker, so the next UpdateNoteDisplay call can take another
    // note.
    m_currentNote = NoteStack();
    SlideInNotes();
  }
}

// ---- The backdrop and the recent notes ----

void UITopDash::SlideOutNotes() {
  if (!m_slideOut) return;
  // The backdrop is made visible first because HideTuckedSlideOut may have hidden it while it was
  // tucked.
  m_slideOut->setVisible(true);
  // Any running slide-in is stopped, so the two moves never run at once.
  m_slideOut->stopAllActions();
  m_slideOut->runAction(engine::MoveTo::create(kSlideOutSeconds, engine::Vec2(0.0f, static_cast<float>(m_slideOutOpenY))));
}

void UITopDash::SlideInNotes() {
  // A backdrop whose y is already above the open position is left where it is.
  if (!m_slideOut || m_slideOut->getPositionY() > static_cast<float>(m_slideOutOpenY)) return;
  const std::list<NoteStack>& notes = GetNotes();
  const bool allShown = std::all_of(notes.begin(), notes.end(), [](const NoteStack& note) { return note.a_isShown; });
  // The backdrop stays open while any note is unshown, while a slide is still running, or while a
  // note is on the ticker.
  if (!allShown || m_slideOut->getNumberOfRunningActions() != 0 || !m_currentNote.a_noteString.empty()) return;
  m_slideOut->stopAllActions();
  // The closed y is (m_slideOutHeight - m_backgroundHeight) times the UI scale. HideTuckedSlideOut
  // compares against the same value.
  const engine::Vec2 closed(0.0f, (m_slideOutHeight - m_backgroundHeight) * UIScale());
  engine::Action* slide = engine::EaseBackIn::create(engine::MoveTo::create(kSlideInSeconds, closed));
  slide->setTag(kSlideInTag);
  m_slideOut->runAction(slide);
}

// Slid all the way in, the backdrop lies wholly behind the bar: it is not
// drawn, and windows placed beside the bar need not keep clear of it.
void UITopDash::HideTuckedSlideOut() {
  // Mid-slide the backdrop is left alone; its visibility is decided only once it has come to rest.
  if (!m_slideOut || m_slideOut->getNumberOfRunningActions() != 0) return;
  const float closedY = (m_slideOutHeight - m_backgroundHeight) * UIScale();
  // The backdrop is hidden once it rests at the closed y or above it. The 0.5 margin absorbs float
  // error in the final position.
  m_slideOut->setVisible(m_slideOut->getPositionY() < closedY - 0.5f);
}

// Hovering over the area asks for the recent-notes tip. Leaving it withdraws the request and tries
// to close the backdrop.
void UITopDash::OnHoverSlideOut(engine::EventMouse* event) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (factory && event && factory->HitTest(m_slideOutArea, true, event->getLocationInView())) {
    m_notesTipRequested = true;
    return;
  }
  SlideInNotes();
  m_notesTipRequested = false;
}

std::string UITopDash::RecentNotesText() const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string title = sheets ? sheets->Translate("recentNotes") : "";
  const std::list<NoteStack>& notes = GetNotes();
  // With no notes the tip is the bare title. Otherwise it is the title in brackets, then up to 20
  // notes in list order, each on its own line indented by one space.
  if (notes.empty()) return title;
  std::string text = "[" + title + "]\n";
  std::size_t listed = 0;
  for (auto note = notes.begin(); note != notes.end() && listed < kNotesInTip; ++note, ++listed) {
    text += " " + note->a_noteString + "\n";
  }
  return text;
}
