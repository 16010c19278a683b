#pragma once
// Random events of the city.
//
// TODO(actions): the events themselves complete this manager.
#include "save/ArchivePatch.h"
#include "world/InfoGen.h"

class EventM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Saved as its patch alone.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
  }
  // Levels 1 and 2 added no field.
  static constexpr int kPatch = 2;

 private:
  InfoGen m_infoGen;
};
