#pragma once
// What the game has told the player: the recent notes (newest first, at most
// 50) that the top bar's ticker types out, the economy notes queued for an
// idle ticker with the texts cooling down, and the keys of the alerts already
// shown once. Any part of the rules adds a note here; the top bar draws the
// lists and marks the notes it has taken. Saved with the game.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "people/NoteStack.h"

class NotesM {
 public:
  static constexpr std::size_t kMaxNotes = 50;
  // The idle ticker shows one queued note in 30 seconds while the month ends
  // queue several, and a game left running (or played headless) never shows
  // them: the oldest go beyond this many, or the queue and the save would
  // grow for ever.
  static constexpr std::size_t kMaxQueuedNotes = 50;

  // Adds the text's lines, colour tags stripped, at the front of the recent
  // notes; a priority outside 1..4 counts as the nearest of them.
  void PushNote(int priority, const std::string& text, const std::string& sound, const std::string& group);
  // A note that can be taken back as if it had never been pushed (a save that
  // failed takes back its note): how many lines went in front, and the
  // oldest notes the push let go, oldest last.
  struct PushedNote {
    std::size_t lines = 0;
    std::list<NoteStack> letGo;
  };
  PushedNote PushNoteToTakeBack(int priority, const std::string& text);
  void TakeBackNote(PushedNote&& pushed);
  // A normal note with the error sound.
  void PushErrorNote(const std::string& text) { PushNote(2, text, "sfxError8", ""); }
  void PushErrorNotes(const std::vector<std::string>& texts);
  // Queues an economy note for an idle ticker, unless its text is cooling
  // down; a cool-down above 0 keeps the text out for that many month ends.
  void QueueNote(const std::string& text, int coolDownMonths);
  // The queued note the draw picks becomes a normal note and its copies
  // leave the queue; nothing when the queue is empty.
  void ShowQueuedNote(int draw);
  // The month end: every cooling-down text loses a month; those at 0 go.
  void AgeNotes();

  // True the first time the key is asked for in this game.
  bool MarkAlertShown(const std::string& key);

  // The tutorial's lessons left open, by their quest stage's id, in the
  // order they last came to the front of the screen (the one in front
  // last); a load brings them back in that order, none of them new.
  static constexpr std::size_t kMaxLessonsInFront = 64;
  void LessonCameToFront(int questID);
  const std::vector<int>& GetLessonsInFront() const { return m_lessonsInFront; }
  void SetLessonsInFront(std::vector<int> questIDs);

  const std::list<NoteStack>& GetNotes() const { return m_recentNotes; }
  std::list<NoteStack>& GetNotes() { return m_recentNotes; }
  const std::list<NoteStack>& GetQueuedNotes() const { return m_queuedNotes; }
  const std::list<NoteStack>& GetCoolDownNotes() const { return m_coolDownNotes; }
  const std::map<std::string, bool>& GetAlertsShown() const { return m_alertsShown; }

  // The saved layout is the one of the in-game layer that kept the notes
  // before: the layer's patch, the dashboard's patch, the top bar's patch
  // with its three lists, then the alerts shown.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    m_lists.m_notes = this;
    archive& make_nvp("m_uiDash", m_dashPatch);
    archive& make_nvp("m_uiTopDash", m_lists);
    if (patch >= kPatchAlertsShown) archive& make_nvp("m_alertsShown", m_alertsShown);
    if (patch >= kPatchLessonsInFront) {
      BindShortLists<int>(archive, "m_lessonsInFront", m_lessonsInFront, kMaxLessonsInFront, true);
      if constexpr (Archive::is_loading::value) SetLessonsInFront(std::move(m_lessonsInFront));
    }
  }

  static constexpr int kPatchAlertsShown = 1;     // m_alertsShown
  static constexpr int kPatchLessonsInFront = 2;  // m_lessonsInFront
  static constexpr int kPatch = kPatchLessonsInFront;

 private:
  // PushNote, keeping the notes it lets go when given where.
  std::size_t PushLines(int priority, const std::string& text, const std::string& sound, const std::string& group,
                        std::list<NoteStack>* letGo);

  // The dashboard kept nothing but its patch.
  struct DashPatch {
    template <class Archive>
    void serialize(Archive& archive, const unsigned int /*version*/) {
      BindPatch(archive, kPatch);
    }
    static constexpr int kPatch = 0;
  };
  // The three lists, as the top bar kept them.
  struct Lists {
    NotesM* m_notes = nullptr;
    template <class Archive>
    void serialize(Archive& archive, const unsigned int /*version*/) {
      using boost::serialization::make_nvp;
      BindPatch(archive, kPatch);
      // A damaged save may hold more notes than are kept: the newest are.
      BindShortLists<NoteStack>(archive, "m_recentNotes", m_notes->m_recentNotes, kMaxNotes, false);
      BindShortLists<NoteStack>(archive, "m_queuedNotes", m_notes->m_queuedNotes, kMaxQueuedNotes, true);
      archive& make_nvp("m_coolDownNotes", m_notes->m_coolDownNotes);
    }
    static constexpr int kPatch = 0;
  };

  void DropOldQueuedNotes();

  std::list<NoteStack> m_recentNotes;    // newest first, at most kMaxNotes
  std::list<NoteStack> m_queuedNotes;    // economy notes for an idle ticker, oldest first, at most kMaxQueuedNotes
  std::list<NoteStack> m_coolDownNotes;  // texts that may not be queued again yet
  std::map<std::string, bool> m_alertsShown;
  std::vector<int> m_lessonsInFront;  // oldest first, at most kMaxLessonsInFront, no id twice
  DashPatch m_dashPatch;
  Lists m_lists{this};
};
