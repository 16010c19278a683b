#pragma once
// Archives of older games: a text archive that makes every class write its
// fields as the given patch level did (no class writes a higher level), to
// test that each class reads the saves of every older level.
#include <boost/archive/text_oarchive.hpp>

#include <sstream>
#include <string>

#include "save/SaveArchive.h"

class OldPatchOArchive : public boost::archive::text_oarchive_impl<OldPatchOArchive> {
 public:
  OldPatchOArchive(std::ostream& out, int patchLimit);
  int WritePatchLimit() const { return m_patchLimit; }

 protected:
  friend class boost::archive::detail::interface_oarchive<OldPatchOArchive>;
  friend class boost::archive::save_access;

 private:
  int m_patchLimit;
};

BOOST_SERIALIZATION_REGISTER_ARCHIVE(OldPatchOArchive)

// The object as a save of the patch level would hold it.
template <class T>
std::string WriteAtPatch(const T& object, int patchLimit) {
  std::ostringstream out;
  {
    OldPatchOArchive archive(out, patchLimit);
    archive << object;
  }
  return out.str();
}

// Writes the object at the patch level and reads that save into `into` with
// the game's reader; false when it did not read.
template <class T>
bool ReloadAtPatch(const T& object, int patchLimit, T& into) {
  const ArchiveResult result = ReadArchiveText(WriteAtPatch(object, patchLimit), into);
  return result.ok;
}
