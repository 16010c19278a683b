#pragma once
// Reading and writing the game's text archives (save games, the path graph,
// city layers) so that whatever a file holds it can neither crash the game nor
// exhaust its memory, and a file is never left half written.
//
// The reader is the library's text archive with two checks added: an element
// count or a text length read from the file must fit in the bytes the file
// has left (an element takes at least the bytes of the fewest values its
// class can be written with, save/ArchiveTokenCount.h; a byte of a text one
// byte), so no count can make the reader allocate more than the file could
// fill; and the whole file is read into memory only up to a size cap. The
// reader's vectors, lists and maps grow as their elements are read, never
// by the count the file claims.
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/core/demangle.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/serialization.hpp>
#include <boost/serialization/utility.hpp>
#include <cstddef>
#include <iosfwd>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "save/ArchiveTokenCount.h"

// The biggest archive file the game reads: far above any real save.
inline constexpr std::size_t kMaxArchiveBytes = 512u * 1024u * 1024u;

// The biggest archive of per-tile values for a map of `tiles` tiles: at most
// bytesPerTile for each tile, plus room for the header. A file of a layer or
// graph larger than its map could hold is refused before it is read, so the
// map's size, not the file's, bounds what reading it may allocate.
inline std::size_t MaxArchiveBytesForMap(long long tiles, std::size_t bytesPerTile) {
  constexpr std::size_t kHeaderRoom = 64u * 1024u;
  if (tiles <= 0) return kHeaderRoom;
  const auto perTile = static_cast<unsigned long long>(tiles) * bytesPerTile;
  return perTile >= kMaxArchiveBytes - kHeaderRoom ? kMaxArchiveBytes : static_cast<std::size_t>(perTile) + kHeaderRoom;
}

class SaveIArchive : public boost::archive::text_iarchive_impl<SaveIArchive> {
 public:
  // Reads the header at once (the signature and the library's version): a
  // stream that is not such an archive throws here. `streamBytes` is the
  // stream's whole length.
  SaveIArchive(std::istream& in, std::size_t streamBytes);

  // Reads an object that the writer wrote through a pointer (the objects of a
  // save's "misc.txt", the path graph, the persons of the game-object
  // registry) into `object`, which the caller made and owns. The pointer's
  // preamble is only checked, never believed: the class id must be this
  // class's (a new one at the class's first object, the same one later), the
  // export key `exportKey` (for a pointer declared to a base class, null for
  // none) must stand at the first object, and the object id must be one not
  // read before. Anything else throws, so no file can make an object of
  // another class, give one object to two owners or leave an object unowned.
  template <class T>
  void LoadThroughPointer(T& object, const char* exportKey = nullptr) {
    ReadPointerPreamble(typeid(T), exportKey);
    boost::serialization::serialize_adl(*this, object, 0);
  }

  // Reads the head of a collection (its element count, and the item version
  // the library writes after it) whose elements are of type T, and returns
  // the count. A count more elements than the bytes left could hold throws
  // at once, naming the element's class.
  template <class T>
  std::size_t ReadElementCount() {
    return ReadElementCount(FewestArchiveTokens<T>(), typeid(T));
  }

  // How many elements of `elementBytes` bytes a collection reserves before
  // it reads them: the count, but never more than 64 KB of them; it grows
  // as it reads.
  static std::size_t FirstReservation(std::size_t count, std::size_t elementBytes) {
    const std::size_t most = elementBytes >= kFirstReservationBytes ? 1 : kFirstReservationBytes / elementBytes;
    return count < most ? count : most;
  }

 protected:
  friend class boost::archive::detail::interface_iarchive<SaveIArchive>;
  friend class boost::archive::load_access;

  template <class T>
  void load(T& t) {
    boost::archive::text_iarchive_impl<SaveIArchive>::load(t);
  }
  void load(boost::serialization::collection_size_type& count);
  void load(std::string& text);

  template <class T>
  void load_override(T& t) {
    boost::archive::text_iarchive_impl<SaveIArchive>::load_override(t);
  }
  // The library would make an object of whatever class the file names and
  // hand it out unowned: pointers are read with LoadThroughPointer only.
  template <class T>
  void load_override(T*& t) = delete;

 private:
  // Bytes of the stream not read yet.
  std::size_t Remaining();
  // One number of a pointer's preamble.
  long long ReadPreambleNumber(const char* what);
  void ReadPointerPreamble(const std::type_info& type, const char* exportKey);
  std::size_t ReadElementCount(std::size_t fewestTokens, const std::type_info& element);

  static constexpr std::size_t kFirstReservationBytes = 64u * 1024u;

  std::size_t m_streamBytes;
  // The class id of each class read through a pointer so far.
  std::map<std::type_index, long long> m_pointerClasses;
  // The last object id read through a pointer: the writer numbers objects in
  // the order it writes them, so a new one always has a larger id.
  long long m_lastPointerObject = -1;
};

BOOST_SERIALIZATION_REGISTER_ARCHIVE(SaveIArchive)

// The save reader's own loading of the library's vectors, lists and maps, in
// their layout (count, item version, elements): the library's loaders make
// as many elements as the file claims before they read one. Found by the
// library's serializers through the archive's type.
template <class U, class A>
void load(SaveIArchive& archive, std::vector<U, A>& items, const unsigned int /*version*/) {
  const std::size_t count = archive.ReadElementCount<U>();
  items.clear();
  items.reserve(SaveIArchive::FirstReservation(count, sizeof(U)));
  for (std::size_t i = 0; i < count; ++i) {
    // Read in place: no pointer of a save refers to an element (objects read
    // through pointers are the bundle's and the registry's persons), so an
    // element may move when the vector grows.
    archive >> boost::serialization::make_nvp("item", items.emplace_back());
  }
}

template <class U, class A>
void load(SaveIArchive& archive, std::list<U, A>& items, const unsigned int /*version*/) {
  const std::size_t count = archive.ReadElementCount<U>();
  items.clear();
  for (std::size_t i = 0; i < count; ++i) archive >> boost::serialization::make_nvp("item", items.emplace_back());
}

template <class K, class V, class C, class A>
void load(SaveIArchive& archive, std::map<K, V, C, A>& items, const unsigned int /*version*/) {
  using Item = std::pair<const K, V>;
  const std::size_t count = archive.ReadElementCount<Item>();
  items.clear();
  auto hint = items.begin();
  for (std::size_t i = 0; i < count; ++i) {
    Item item{};
    archive >> boost::serialization::make_nvp("item", item);
    // A key read twice keeps its first value, as the library's reader does.
    hint = items.insert(hint, std::move(item));
    ++hint;
  }
}

// Why a file could not be read or written, for the "ERROR: " line and the
// player's message; empty when it worked.
struct ArchiveResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// The file's bytes, or an error when it cannot be opened, is not a regular
// file or is larger than maxBytes.
ArchiveResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes = kMaxArchiveBytes);

// Runs `read` on the capped reader of the archive text; any error (a
// damaged or truncated text, a count that cannot be, an unreadable patch, a
// pointer that is not what it must be) is caught and returned, never thrown.
// What `read` fills may be half filled then: read into fresh objects and keep
// them only on success.
template <class Read>
ArchiveResult ReadArchive(const std::string& text, Read&& read) {
  ArchiveResult result;
  try {
    std::istringstream in(text);
    SaveIArchive archive(in, text.size());
    read(archive);
    result.ok = true;
  } catch (const std::exception& failure) {
    result.error = failure.what();
  }
  return result;
}

// Reads one object from the archive text (written as an object).
template <class T>
ArchiveResult ReadArchiveText(const std::string& text, T& object) {
  return ReadArchive(text, [&object](SaveIArchive& archive) { archive >> object; });
}

// Reads the one object of an archive text that holds it written through a
// pointer of its own class (the path graph of a save).
template <class T>
ArchiveResult ReadPointedArchiveText(const std::string& text, T& object) {
  return ReadArchive(text, [&object](SaveIArchive& archive) { archive.LoadThroughPointer(object); });
}

// ReadFileBytes, then ReadArchiveText.
template <class T>
ArchiveResult ReadArchiveFile(const std::string& path, T& object, std::size_t maxBytes = kMaxArchiveBytes) {
  std::string text;
  ArchiveResult result = ReadFileBytes(path, text, maxBytes);
  if (!result) return result;
  return ReadArchiveText(text, object);
}

// Writes one object as archive text (the library's header first).
template <class T>
ArchiveResult WriteArchiveText(const T& object, std::string& text) {
  ArchiveResult result;
  try {
    std::ostringstream out;
    {
      boost::archive::text_oarchive archive(out);
      archive << object;
    }
    text = out.str();
    result.ok = true;
  } catch (const std::exception& failure) {
    result.error = failure.what();
  }
  return result;
}

// Replaces the file with the bytes (ReplaceFileText: a temporary file of
// this process beside it, flushed to the disk, renamed over the old one); on
// failure the old file is as it was.
ArchiveResult WriteFileAtomically(const std::string& path, const std::string& bytes);
