#pragma once
// The "patch" of a saved class: its own format version, the first value of its
// saved fields. Saving writes the class's current level; loading reads the
// level the save was written with and reads a later field only when that
// level is at least the one that added it, so an older save keeps the
// constructor's values for fields it does not have.
//
// Every saved class names its levels, one constant a level, in this style:
//
//   static constexpr int kPatchPerformance = 1;  // m_eduPerformance, a_eduEnrolMonth
//   static constexpr int kPatch = kPatchPerformance;  // the level written
//
//   template <class Archive>
//   void serialize(Archive& archive, const unsigned int /*version*/) {
//     const int patch = BindPatch(archive, kPatch);
//     ...
//     if (patch >= kPatchPerformance) { ... }
//   }
#include <boost/serialization/nvp.hpp>
#include <stdexcept>
#include <string>

// A stored patch the game cannot read: above the class's own level (a save of
// a later version of the game) or below 0 (a damaged file). Loading stops
// there; the game that tried to load goes on as it was.
class UnreadablePatch : public std::runtime_error {
 public:
  UnreadablePatch(int stored, int current)
      : std::runtime_error("saved patch " + std::to_string(stored) + " where this game reads 0 to " +
                           std::to_string(current)) {}
};

// Binds the int "patch" and returns the level to read by: `current` when
// saving, the stored level when loading. An archive that writes the saves of
// older games (the tests' archives of every older patch) names the level it
// writes with WritePatchLimit(); every class then writes that level at most,
// and only the fields of that level.
template <class Archive>
int BindPatch(Archive& archive, int current) {
  int patch = current;
  if constexpr (requires { archive.WritePatchLimit(); }) {
    if (archive.WritePatchLimit() < patch) patch = archive.WritePatchLimit();
  }
  archive& boost::serialization::make_nvp("patch", patch);
  if (patch < 0 || patch > current) throw UnreadablePatch(patch, current);
  return patch;
}

// A field of a class's saved layout that the class does not keep (yet):
// saving writes `value` in its place, loading reads it and drops it, so the
// archive keeps the layout of the full field list.
template <class Archive, class T>
void BindUnkept(Archive& archive, const char* name, T value) {
  archive& boost::serialization::make_nvp(name, value);
}
