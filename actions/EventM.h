#pragma once
// The city's events manager: it has its place in the manager bundle and in
// saves, where it keeps only its patch. No events are drawn by it; the city's
// happenings belong elsewhere: the Eel Fair to the quests, burglaries to the
// stock manager, strangers met to the action endings.
#include "core/ArchivePatch.h"
#include "world/InfoGen.h"

class EventM {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // Saved as its patch alone.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
  }
  // Levels 1 and 2 added no field.
  static constexpr int kPatch = 2;

 private:
  SimContext m_infoGen;
};
