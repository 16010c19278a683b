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
// fill; and a file is read only up to a size cap. A save's file is read a
// piece at a time (FileChunkBuffer), never held whole. The reader's
// vectors, lists and maps grow as their elements are read, never by the
// count the file claims, and a list that the rules keep short keeps no more
// than the rules would (the rest is read past, not kept).
//
// A value that reads well but that the rules cannot hold is set right where
// it is read (core/ArchiveRange.h), with a line naming the record: the
// reader keeps the way down to it, the names bound on the way and each
// element by its key (or its place in a list).
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/core/demangle.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/serialization.hpp>
#include <boost/serialization/utility.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <istream>
#include <list>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/PackedNumbers.h"
#include "save/ArchiveTokenCount.h"

class SavedRecordLog;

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

  // ---- The record being read ----
  // Where the lines of values set right go (none: they are only counted).
  void UseRecordLog(SavedRecordLog* log) { m_log = log; }
  // One value of the record being read was set right: `key` names it.
  void ValueSetRight(const std::string& key, const std::string& what);
  // Values set right (and lists cut) so far.
  int ValuesSetRight() const { return m_valuesSetRight; }
  // The record being read, in words: "PFM m_debtInvM m_debts 3" (an element
  // of a list by its place: "PeopleM m_issues no. 2").
  std::string RecordText() const { return PathText(0, m_path.size()); }

  // While it lasts, the record being read is under `name` (a saved object
  // of a save's file). A failure keeps the way as it was, for its message.
  class RecordScope {
   public:
    RecordScope(SaveIArchive& archive, const char* name) : m_archive(archive) {
      m_archive.m_path.emplace_back().name = name;
    }
    ~RecordScope() {
      if (std::uncaught_exceptions() == m_failures) m_archive.m_path.pop_back();
    }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

   private:
    SaveIArchive& m_archive;
    int m_failures = std::uncaught_exceptions();
  };

  // While it lasts, a vector, list or map whose elements are of type U keeps
  // at most `most` of them: the first ones, or with keepLast the last ones.
  // The others are read past and not kept, and the cut is logged once a
  // collection. For the lists the rules keep short: the file then costs the
  // memory of what the game keeps, whatever count it claims.
  template <class U>
  class ShortLists {
   public:
    ShortLists(SaveIArchive& archive, std::size_t most, bool keepLast) : m_archive(archive) {
      m_archive.m_shortLists.push_back({&typeid(U), most, keepLast});
    }
    ~ShortLists() { m_archive.m_shortLists.pop_back(); }
    ShortLists(const ShortLists&) = delete;
    ShortLists& operator=(const ShortLists&) = delete;

   private:
    SaveIArchive& m_archive;
  };

  // How many elements of type U a collection keeps, and from which end.
  struct Keep {
    std::size_t most = SIZE_MAX;
    bool last = false;
  };
  template <class U>
  Keep KeepOf() const {
    for (auto it = m_shortLists.rbegin(); it != m_shortLists.rend(); ++it) {
      if (*it->type == typeid(U)) return {it->most, it->keepLast};
    }
    return {};
  }
  // A collection of `count` elements kept to `kept` of them: one line.
  void ReportListCut(std::size_t count, std::size_t kept, bool keptLast);

  // ---- The values of the text, for tools that edit a save's numbers ----
  // Every value the reader reads, where it stands in the text: a number (the
  // library's own as well as the game's) or the bytes of a text.
  // A number of a packed block (core/PackedNumbers.h) stands inside the
  // block's text: its bytes are written in its packed form, and a change of
  // their length changes the block's length before it.
  struct ReadValue {
    std::size_t start = 0;
    std::size_t end = 0;
    bool text = false;   // the bytes of a text, not a number
    bool packed = false;  // a number of a packed block
    PackedForm form = PackedForm::kUnsigned;
    std::size_t lengthStart = 0;  // a packed number's block: where its length stands
    std::size_t lengthEnd = 0;
    std::string record;  // the record being read, and the field
  };
  void RecordValuesRead(std::vector<ReadValue>* values);
  ~SaveIArchive();

  // The element being read of a collection: its place (1 first) until its
  // key is read.
  class ElementScope {
   public:
    ElementScope(SaveIArchive& archive, std::size_t place) : m_archive(archive) {
      PathStep& step = m_archive.m_path.emplace_back();
      step.number = static_cast<long long>(place);
      step.place = true;
    }
    ~ElementScope() {
      if (std::uncaught_exceptions() == m_failures) m_archive.m_path.pop_back();
    }
    ElementScope(const ElementScope&) = delete;
    ElementScope& operator=(const ElementScope&) = delete;

   private:
    SaveIArchive& m_archive;
    int m_failures = std::uncaught_exceptions();
  };

 protected:
  friend class boost::archive::detail::interface_iarchive<SaveIArchive>;
  friend class boost::archive::load_access;

  template <class T>
  void load(T& t) {
    const std::size_t before = m_valuesRead ? Position() : 0;
    boost::archive::text_iarchive_impl<SaveIArchive>::load(t);
    if constexpr (std::is_arithmetic_v<T>) {
      if (!AtBlankOrEnd()) ThrowNumberNotRead(std::is_integral_v<T> ? std::to_string(t) : std::string());
    }
    if (m_valuesRead) RecordValue(before, false);
  }
  void load(boost::serialization::collection_size_type& count);
  void load(std::string& text);

  template <class T>
  void load_override(T& t) {
    boost::archive::text_iarchive_impl<SaveIArchive>::load_override(t);
  }
  // A named value: its name is a step of the way to the record being read.
  // The library's own names stand for no step: "item" (a collection's element,
  // whose step the collection reads), "first" (a map element's key, which
  // names the element) and "second" (its value).
  template <class T>
  void load_override(const boost::serialization::nvp<T>& field) {
    const char* name = field.name();
    switch (LibraryName(name)) {
      case LibraryStep::kKey:
        boost::archive::text_iarchive_impl<SaveIArchive>::load_override(field.value());
        NameElement(field.value());
        return;
      case LibraryStep::kNone:
        boost::archive::text_iarchive_impl<SaveIArchive>::load_override(field.value());
        return;
      case LibraryStep::kField:
        break;
    }
    m_path.emplace_back().name = name;
    boost::archive::text_iarchive_impl<SaveIArchive>::load_override(field.value());
    // A failure leaves the way as it was, for its message.
    m_path.pop_back();
  }
  // The library would make an object of whatever class the file names and
  // hand it out unowned: pointers are read with LoadThroughPointer only.
  template <class T>
  void load_override(T*& t) = delete;

 private:
  // Bytes of the stream not read yet.
  std::size_t Remaining();
  // Where the stream stands.
  std::size_t Position();
  // The value read from `before` to here (its blanks before it left out).
  void RecordValue(std::size_t before, bool text);
  // The stream reads a number up to the first letter it cannot take, and
  // the rest would be read as the next value: a number ends at a blank (or
  // the end of the text), or the value the way names could not be read.
  bool AtBlankOrEnd();
  // Fails naming the text of the number (`read`, what the stream took of a
  // whole number; empty for one with a point) with the letters after it.
  [[noreturn]] void ThrowNumberNotRead(const std::string& read);
  // One number of a pointer's preamble.
  long long ReadPreambleNumber(const char* what);
  void ReadPointerPreamble(const std::type_info& type, const char* exportKey);
  std::size_t ReadElementCount(std::size_t fewestTokens, const std::type_info& element);

  static constexpr std::size_t kFirstReservationBytes = 64u * 1024u;

  // One step of the way to the record being read: a name, or an element of
  // a collection by its key (a number or a text) or its place.
  // A text key is kept (and shown) up to this many bytes.
  static constexpr std::size_t kMostKeyBytes = 40;
  struct PathStep {
    const char* name = nullptr;
    long long number = 0;
    bool place = false;   // number is the element's place, not its key
    bool isText = false;  // the key is text: the first textBytes of textKey
    bool cut = false;     // the text key was longer
    std::uint8_t textBytes = 0;
    char textKey[kMostKeyBytes];  // only its first textBytes are read
  };
  template <class K>
  void NameElement(const K& key) {
    if (m_path.empty() || m_path.back().name) return;
    PathStep& step = m_path.back();
    step.place = false;
    if constexpr (std::is_integral_v<K>) {
      step.number = static_cast<long long>(key);
    } else if constexpr (std::is_same_v<K, std::string>) {
      const std::size_t kept = key.size() < kMostKeyBytes ? key.size() : kMostKeyBytes;
      std::memcpy(step.textKey, key.data(), kept);
      step.isText = true;
      step.textBytes = static_cast<std::uint8_t>(kept);
      step.cut = key.size() > kMostKeyBytes;
    }
  }
  // What the library's own names stand for: a field of the game (a step of
  // the way), a map element's key (which names the element) or nothing
  // ("item", "second", "item_version": the element's step is the
  // collection's).
  enum class LibraryStep { kField, kKey, kNone };
  // Every value of a save passes here: the names are told apart by their
  // letters in line, not by calls.
  static bool IsName(const char* name, const char* word) {
    while (*word && *name == *word) {
      ++name;
      ++word;
    }
    return *name == *word;
  }
  static LibraryStep LibraryName(const char* name) {
    if (!name) return LibraryStep::kNone;
    switch (name[0]) {
      case 'f':
        return IsName(name, "first") ? LibraryStep::kKey : LibraryStep::kField;
      case 'i':
        return IsName(name, "item") || IsName(name, "item_version") ? LibraryStep::kNone : LibraryStep::kField;
      case 's':
        return IsName(name, "second") ? LibraryStep::kNone : LibraryStep::kField;
      default:
        return LibraryStep::kField;
    }
  }
  std::string PathText(std::size_t from, std::size_t to) const;
  struct ShortList {
    const std::type_info* type;
    std::size_t most;
    bool keepLast;
  };

  std::size_t m_streamBytes;
  std::vector<PathStep> m_path;
  std::vector<ShortList> m_shortLists;
  SavedRecordLog* m_log = nullptr;
  int m_valuesSetRight = 0;
  std::vector<ReadValue>* m_valuesRead = nullptr;
  // Lists the numbers of the packed blocks read while values are recorded.
  class PackedValues : public PackedReadObserver {
   public:
    explicit PackedValues(SaveIArchive& archive) : m_archive(archive) {}
    void NumberRead(const std::string& block, std::size_t start, std::size_t end, PackedForm form) override;

   private:
    SaveIArchive& m_archive;
  };
  PackedValues m_packedValues{*this};
  PackedReadObserver* m_outerPackedObserver = nullptr;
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
// Reads a collection's element, the `place`th. An element with fields of
// its own is a step of the way to the record being read (named by its key
// once that is read); a plain value is no record.
template <class Element, class Item>
void ReadElement(SaveIArchive& archive, std::size_t place, Item& item) {
  if constexpr (std::is_class_v<Element> && !std::is_same_v<Element, std::string>) {
    const SaveIArchive::ElementScope element(archive, place);
    archive >> boost::serialization::make_nvp("item", item);
  } else {
    archive >> boost::serialization::make_nvp("item", item);
  }
}

template <class U, class A>
void load(SaveIArchive& archive, std::vector<U, A>& items, const unsigned int /*version*/) {
  const std::size_t count = archive.ReadElementCount<U>();
  const SaveIArchive::Keep keep = archive.KeepOf<U>();
  const std::size_t kept = count < keep.most ? count : keep.most;
  items.clear();
  items.reserve(SaveIArchive::FirstReservation(kept, sizeof(U)));
  for (std::size_t i = 0; i < count; ++i) {
    if (items.size() < keep.most) {
      // Read in place: no pointer of a save refers to an element (objects
      // read through pointers are the bundle's and the registry's persons),
      // so an element may move when the vector grows.
      ReadElement<U>(archive, i + 1, items.emplace_back());
    } else if (keep.last && keep.most > 0) {
      items.erase(items.begin());
      ReadElement<U>(archive, i + 1, items.emplace_back());
    } else {
      U passed{};
      ReadElement<U>(archive, i + 1, passed);
    }
  }
  if (kept < count) archive.ReportListCut(count, kept, keep.last);
}

template <class U, class A>
void load(SaveIArchive& archive, std::list<U, A>& items, const unsigned int /*version*/) {
  const std::size_t count = archive.ReadElementCount<U>();
  const SaveIArchive::Keep keep = archive.KeepOf<U>();
  items.clear();
  for (std::size_t i = 0; i < count; ++i) {
    if (items.size() < keep.most) {
      ReadElement<U>(archive, i + 1, items.emplace_back());
    } else if (keep.last && keep.most > 0) {
      items.pop_front();
      ReadElement<U>(archive, i + 1, items.emplace_back());
    } else {
      U passed{};
      ReadElement<U>(archive, i + 1, passed);
    }
  }
  if (items.size() < count) archive.ReportListCut(count, items.size(), keep.last);
}

template <class K, class V, class C, class A>
void load(SaveIArchive& archive, std::map<K, V, C, A>& items, const unsigned int /*version*/) {
  using Item = std::pair<const K, V>;
  const std::size_t count = archive.ReadElementCount<Item>();
  const SaveIArchive::Keep keep = archive.KeepOf<Item>();
  items.clear();
  auto hint = items.begin();
  for (std::size_t i = 0; i < count; ++i) {
    Item item{};
    ReadElement<V>(archive, i + 1, item);
    if (items.size() >= keep.most) {
      // A map keeps its lowest keys, or with keepLast its highest.
      if (!keep.last || keep.most == 0) continue;
      items.erase(items.begin());
      hint = items.end();
    }
    // A key read twice keeps its first value, as the library's reader does.
    hint = items.insert(hint, std::move(item));
    ++hint;
  }
  if (items.size() < count && count > keep.most) archive.ReportListCut(count, items.size(), keep.last);
}

// A stream buffer reading a text in place: an archive's text is read without
// a copy of it (a save of hundreds of megabytes is not held twice).
class TextViewBuffer : public std::streambuf {
 public:
  explicit TextViewBuffer(const std::string& text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override {
    if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
    off_type base = 0;
    if (from == std::ios_base::cur) base = gptr() - eback();
    if (from == std::ios_base::end) base = egptr() - eback();
    const off_type at = base + offset;
    if (at < 0 || at > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + at, egptr());
    return pos_type(at);
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
    return seekoff(off_type(position), std::ios_base::beg, which);
  }
};

// A stream buffer reading an open file a piece at a time: a save is read
// without its text held whole, so a damaged save of hundreds of megabytes
// costs the memory of what the game keeps of it, not of its size. Where it
// stands is known without asking the system, and it seeks anywhere in the
// file (the tools that list a save's numbers go back over them).
class FileChunkBuffer : public std::streambuf {
 public:
  // Reads the first `bytes` bytes of the file `fd` (not owned).
  FileChunkBuffer(int fd, std::size_t bytes);

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* into, std::streamsize count) override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  static constexpr std::size_t kChunkBytes = 64u * 1024u;
  // Where the byte under the read position stands in the file.
  std::size_t Position() const { return m_chunkStart + static_cast<std::size_t>(gptr() - eback()); }
  // Reads the piece of the file from `at` on; false at its end or on an error.
  bool ReadChunkAt(std::size_t at);

  int m_fd;
  std::size_t m_bytes;
  std::size_t m_chunkStart = 0;
  std::vector<char> m_chunk;
};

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
//
// Values set right while reading are logged to `log` (when given), naming
// its file; a failure names the record it was reading.
template <class Read>
ArchiveResult ReadArchive(std::streambuf& input, std::size_t bytes, Read&& read, SavedRecordLog* log = nullptr) {
  ArchiveResult result;
  std::string where;
  try {
    std::istream in(&input);
    SaveIArchive archive(in, bytes);
    archive.UseRecordLog(log);
    try {
      read(archive);
    } catch (...) {
      where = archive.RecordText();
      throw;
    }
    result.ok = true;
  } catch (const std::exception& failure) {
    result.error = failure.what();
    if (!where.empty()) result.error += " (reading " + where + ")";
  }
  return result;
}

// The same, reading an archive text held in memory.
template <class Read>
ArchiveResult ReadArchive(const std::string& text, Read&& read, SavedRecordLog* log = nullptr) {
  TextViewBuffer buffer(text);
  return ReadArchive(buffer, text.size(), std::forward<Read>(read), log);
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
