#pragma once
// A line of the notes ticker.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <string>

#include "save/ArchivePatch.h"

struct NoteStack {
  int a_priority = 4;  // 1 (births, deaths, inheritance) .. 4
  std::string a_text;  // colour tags already removed
  std::string a_group;
  std::string a_sound;  // played when the note came in; empty for none
  bool a_isShown = false;
  int a_coolDown = 3;  // month ends left; removed at 0

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_noteString", a_text);
    archive& make_nvp("a_coolDown", a_coolDown);
    archive& make_nvp("a_isShown", a_isShown);
    archive& make_nvp("a_noteSound", a_sound);
    archive& make_nvp("a_notePriority", a_priority);
    if (patch >= kPatchGroup) archive& make_nvp("a_noteGroup", a_group);
  }

  static constexpr int kPatchGroup = 1;  // a_noteGroup
  static constexpr int kPatch = kPatchGroup;
};
