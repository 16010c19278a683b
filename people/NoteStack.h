#pragma once
// One note to the player, saved with the game in the notes' recent, queued
// and cooling-down lists (NotesM); the top bar's ticker shows it.
#include <algorithm>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

struct NoteStack {
  static constexpr SavedRange<int> kPriorityRange{1, 4};
  static constexpr int kMostUrgent = 1;
  static constexpr int kLeastUrgent = 4;

  std::string a_noteString;  // without colour tags or line breaks
  int a_coolDown = 0;        // month ends left in the cool-down list (only there)
  bool a_isShown = false;    // the ticker has taken it (shown or dropped)
  std::string a_noteSound;   // played when it is shown; empty for none
  std::string a_noteGroup;   // one sound a group in 10 s; empty for none
  int a_notePriority = 2;    // 1 (most urgent) .. 4

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_noteString", a_noteString);
    BindHeld(archive, "a_coolDown", a_coolDown, kMonthCountRange);
    archive& make_nvp("a_isShown", a_isShown);
    archive& make_nvp("a_noteSound", a_noteSound);
    BindHeld(archive, "a_notePriority", a_notePriority, kPriorityRange);
    if (patch >= kPatchGroup) archive& make_nvp("a_noteGroup", a_noteGroup);
    // The ticker takes priorities 1 to 4 only: a damaged save's other value
    // would keep the note waiting unshown for ever.
    if constexpr (Archive::is_loading::value) a_notePriority = std::clamp(a_notePriority, kMostUrgent, kLeastUrgent);
  }

  static constexpr int kPatchGroup = 1;  // a_noteGroup
  static constexpr int kPatch = kPatchGroup;
};
