/*
 * Implements a bounded text reader for saves on top of the library's text input archive. It
 * refuses counts and lengths that cannot fit in the bytes left of the file and checks each pointer
 * preamble. On request, it records the file span of every value it reads, including numbers packed
 * inside text blocks. It also reports values it set right. FileChunkBuffer feeds it a file through
 * fixed-size pread chunks and supports seeking back, which the span recording uses.
 */
#include "save/SaveArchive.h"

#include <unistd.h>

// The library compiles its text reader for its own archive class only; these
// bring in the definitions for the capped one.
#include <boost/archive/archive_exception.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>
#include <boost/filesystem/operations.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "core/DebugLog.h"
#include "core/SavedRecordLog.h"

namespace boost::archive {
// The .ipp definitions are only instantiated for the library's own archive class. These explicit
// instantiations generate them for SaveIArchive.
template class detail::archive_serializer_map<SaveIArchive>;
template class basic_text_iarchive<SaveIArchive>;
template class text_iarchive_impl<SaveIArchive>;
}  // namespace boost::archive

namespace {

[[noreturn]] void ThrowCountCannotBe(const char* what, std::size_t count, std::size_t remaining) {
  throw std::runtime_error(std::string(what) + " " + std::to_string(count) + " cannot fit in the " +
                           std::to_string(remaining) + " bytes left of the file");
}

}  // namespace

// m_streamBytes is the stream's total size, which Remaining subtracts from. Flags 0 leave the
// header expected, and init() reads it.
SaveIArchive::SaveIArchive(std::istream& in, std::size_t streamBytes)
    : boost::archive::text_iarchive_impl<SaveIArchive>(in, 0), m_streamBytes(streamBytes) {
  m_path.reserve(32);
  init();
}

SaveIArchive::~SaveIArchive() {
  // Restores the global observer only if this archive installed its own.
  if (m_valuesRead) CurrentPackedReadObserver() = m_outerPackedObserver;
}

// The previous observer is saved only when recording turns on. It is restored only when recording
// turns off. Switching from one vector to another keeps m_packedValues installed and just changes
// the target.
void SaveIArchive::RecordValuesRead(std::vector<ReadValue>* values) {
  if (values && !m_valuesRead) {
    m_outerPackedObserver = CurrentPackedReadObserver();
    CurrentPackedReadObserver() = &m_packedValues;
  } else if (!values && m_valuesRead) {
    CurrentPackedReadObserver() = m_outerPackedObserver;
  }
  m_valuesRead = values;
}

// Places a number read inside a text block in file coordinates. If the last text value spans
// 13..40 and the block is its 27 bytes, a number at block offsets 5..8 is recorded at 18..21. That
// entry also carries the length value's span.
void SaveIArchive::PackedValues::NumberRead(const std::string& block, std::size_t start, std::size_t end,
                                            PackedForm form) {
  // A block is read out of the text the archive read last, right after its
  // length: both are the last two values listed.
  std::vector<ReadValue>* values = m_archive.m_valuesRead;
  if (!values || values->size() < 2) return;
  const std::size_t listed = values->size();
  std::size_t text = listed;
  while (text > 0 && (*values)[text - 1].packed) --text;
  if (text < 2) return;
  const ReadValue& bytes = (*values)[text - 1];
  const ReadValue& length = (*values)[text - 2];
  // The block must be the last text read and have exactly its size; otherwise no span can be
  // given.
  if (!bytes.text || bytes.end - bytes.start != block.size()) return;
  ReadValue value;
  value.start = bytes.start + start;
  value.end = bytes.start + end;
  value.packed = true;
  value.form = form;
  value.lengthStart = length.start;
  value.lengthEnd = length.end;
  value.record = bytes.record;
  values->push_back(std::move(value));
}

// A failed stream (tellg -1) or a position at or past the end gives 0, so any nonzero count or
// length then fails its check.
std::size_t SaveIArchive::Remaining() {
  const std::streamoff at = is.tellg();
  if (at < 0) return 0;
  const auto read = static_cast<std::size_t>(at);
  return read >= m_streamBytes ? 0 : m_streamBytes - read;
}

std::size_t SaveIArchive::Position() {
  const std::streamoff at = is.tellg();
  return at < 0 ? m_streamBytes : static_cast<std::size_t>(at);
}

// Records the span from before to the current position. For a number the stream skipped leading
// blanks, so the start is moved past them by seeking back and peeking. For example, " 42" read
// from 20 to 23 is recorded as 21..23. The position is restored afterwards.
void SaveIArchive::RecordValue(std::size_t before, bool text) {
  ReadValue value;
  value.start = before;
  value.end = Position();
  value.text = text;
  // The stream skips the blanks before a number.
  const std::istream::pos_type end = is.tellg();
  if (!text && end >= 0) {
    is.seekg(static_cast<std::streamoff>(before));
    while (static_cast<std::size_t>(is.tellg()) < value.end && std::isspace(is.peek())) {
      is.get();
      ++value.start;
    }
    is.seekg(end);
  }
  value.record = RecordText();
  m_valuesRead->push_back(std::move(value));
}

// Reads a signed number; on failure it throws, naming what was expected.
long long SaveIArchive::ReadPreambleNumber(const char* what) {
  const std::size_t before = m_valuesRead ? Position() : 0;
  long long value = 0;
  if (!(is >> value)) throw std::runtime_error(std::string("no ") + what + " where an object begins");
  if (m_valuesRead) RecordValue(before, false);
  return value;
}

// A class id of -1 is a null pointer. Ids outside 0..32767 are refused.
void SaveIArchive::ReadPointerPreamble(const std::type_info& type, const char* exportKey) {
  // The writer's preamble of a pointer: the class id, and at the class's
  // first object its export key (if any), tracking flag and class version;
  // then the object id.
  const long long classID = ReadPreambleNumber("class id");
  if (classID == -1) throw std::runtime_error("an object is missing (a null pointer)");
  if (classID < 0 || classID > std::numeric_limits<std::int16_t>::max()) {
    throw std::runtime_error("class id " + std::to_string(classID) + " cannot be");
  }
  const auto known = m_pointerClasses.find(std::type_index(type));
  // On a type's first pointer, the id must not belong to another type already seen, and the export
  // key must match if there is one. Tracking must be 1 and version 0. The type is then remembered
  // with its id.
  if (known == m_pointerClasses.end()) {
    for (const auto& [other, id] : m_pointerClasses) {
      if (id == classID) throw std::runtime_error("an object of another class (class id " + std::to_string(id) + ")");
    }
    if (exportKey) {
      std::string key;
      load(key);
      if (key != exportKey) {
        throw std::runtime_error("an object of the class \"" + key.substr(0, 40) + "\" where a \"" + exportKey +
                                 "\" belongs");
      }
    }
    const long long tracking = ReadPreambleNumber("tracking flag");
    const long long version = ReadPreambleNumber("class version");
    if (tracking != 1 || version != 0) {
      throw std::runtime_error("an object with tracking " + std::to_string(tracking) + " and class version " +
                               std::to_string(version) + " where 1 and 0 belong");
    }
    m_pointerClasses.emplace(std::type_index(type), classID);
  } else if (known->second != classID) {
    throw std::runtime_error("an object of another class (class id " + std::to_string(classID) + " where " +
                             std::to_string(known->second) + " belongs)");
  }
  const long long objectID = ReadPreambleNumber("object id");
  // Object ids must rise strictly across every pointer this archive reads, so a repeat or a step
  // back is refused.
  if (objectID <= m_lastPointerObject) {
    throw std::runtime_error("object id " + std::to_string(objectID) + " of an object read before, or out of order");
  }
  m_lastPointerObject = objectID;
}

// Reads the count (and, for library versions above 3, an item version), then bounds it by the
// bytes left. With fewestTokens 3, each element takes at least 6 bytes, so 100 bytes left allow 16
// elements and 17 throws.
std::size_t SaveIArchive::ReadElementCount(std::size_t fewestTokens, const std::type_info& element) {
  std::size_t count = 0;
  const std::size_t before = m_valuesRead ? Position() : 0;
  boost::archive::text_iarchive_impl<SaveIArchive>::load(count);
  if (m_valuesRead) RecordValue(before, false);
  if (boost::serialization::library_version_type(3) < get_library_version()) {
    boost::serialization::item_version_type itemVersion(0);
    *this >> boost::serialization::make_nvp("item_version", itemVersion);
  }
  // Every value of the text takes a character and the blank before it.
  const std::size_t elementBytes = 2 * fewestTokens;
  const std::size_t left = Remaining();
  if (count > left / elementBytes) {
    throw std::runtime_error("element count " + std::to_string(count) + " of " +
                             boost::core::demangle(element.name()) + " cannot fit in the " + std::to_string(left) +
                             " bytes left of the file (each takes at least " + std::to_string(elementBytes) +
                             ")");
  }
  return count;
}

// The number must end at a blank or the end, so "12x" throws. Each element takes at least one
// byte, so the count may not exceed the bytes left.
void SaveIArchive::load(boost::serialization::collection_size_type& count) {
  std::size_t value = 0;
  const std::size_t before = m_valuesRead ? Position() : 0;
  boost::archive::text_iarchive_impl<SaveIArchive>::load(value);
  if (!AtBlankOrEnd()) ThrowNumberNotRead(std::to_string(value));
  if (m_valuesRead) RecordValue(before, false);
  // Every element takes at least one byte of the file.
  if (value > Remaining()) ThrowCountCannotBe("element count", value, Remaining());
  count = boost::serialization::collection_size_type(value);
}

// Reads a length, exactly one separator, then that many raw bytes. The length is checked before
// resize, so a huge length throws instead of allocating. The length's span and the text's span are
// recorded separately.
void SaveIArchive::load(std::string& text) {
  std::size_t size = 0;
  std::size_t before = m_valuesRead ? Position() : 0;
  boost::archive::text_iarchive_impl<SaveIArchive>::load(size);
  if (!AtBlankOrEnd()) ThrowNumberNotRead(std::to_string(size));
  if (m_valuesRead) RecordValue(before, false);
  // Exactly one character is consumed, because the text itself may begin with blanks.
  is.get();  // the blank between the length and the bytes
  if (size > Remaining()) ThrowCountCannotBe("text length", size, Remaining());
  text.resize(size);
  before = m_valuesRead ? Position() : 0;
  if (size > 0) is.read(text.data(), static_cast<std::streamsize>(size));
  if (!is) throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
  if (m_valuesRead) RecordValue(before, true);
}

bool SaveIArchive::AtBlankOrEnd() {
  const std::istream::int_type next = is.peek();
  // The cast to unsigned char keeps isspace defined for bytes above 127.
  return std::istream::traits_type::eq_int_type(next, std::istream::traits_type::eof()) ||
         std::isspace(static_cast<unsigned char>(std::istream::traits_type::to_char_type(next))) != 0;
}

// Reads up to 24 more characters up to the next blank into the message. For read "12" followed by
// "x", the message is "\"12x\" is not a whole number".
void SaveIArchive::ThrowNumberNotRead(const std::string& read) {
  // A few letters say what stood there; the rest of the text is not read.
  constexpr std::size_t kMostLettersShown = 24;
  std::string rest;
  while (rest.size() < kMostLettersShown && !AtBlankOrEnd()) rest += static_cast<char>(is.get());
  if (read.empty()) throw std::runtime_error("a number followed by \"" + rest + "\" could not be read");
  throw std::runtime_error("\"" + read + rest + "\" is not a whole number");
}

// Joins steps from..to with blanks: names as they are, text keys quoted with "..." when cut, and
// numbers prefixed "no. " when they are places. A field named armies at place 3 gives "armies no.
// 3".
std::string SaveIArchive::PathText(std::size_t from, std::size_t to) const {
  std::string text;
  for (std::size_t i = from; i < to && i < m_path.size(); ++i) {
    const PathStep& step = m_path[i];
    if (!text.empty()) text += ' ';
    if (step.name) {
      text += step.name;
    } else if (step.isText) {
      text += '"' + std::string(step.textKey, step.textBytes) + (step.cut ? "...\"" : "\"");
    } else {
      text += (step.place ? "no. " : "") + std::to_string(step.number);
    }
  }
  return text;
}

void SaveIArchive::ValueSetRight(const std::string& key, const std::string& what) {
  ++m_valuesSetRight;
  if (m_log) m_log->Error(RecordText(), key, what);
}

// The key is the last named step, and the record is the path before it. For the path a, b, 5 with
// 120 kept to 100 first, the key is "b" and the record is "a". The line reads "element 5: 120
// elements where the game keeps at most 100, the first 100 kept".
void SaveIArchive::ReportListCut(std::size_t count, std::size_t kept, bool keptLast) {
  // The collection's field is the last name on the way; elements below it
  // (a map of lists) are named in the line.
  std::size_t field = m_path.size();
  while (field > 0 && !m_path[field - 1].name) --field;
  const std::string key = field > 0 ? m_path[field - 1].name : "";
  std::string what = std::to_string(count) + " elements where the game keeps at most " + std::to_string(kept) +
                     ", the " + (keptLast ? "last " : "first ") + std::to_string(kept) + " kept";
  if (field < m_path.size()) what = "element " + PathText(field, m_path.size()) + ": " + what;
  ++m_valuesSetRight;
  if (m_log) m_log->Error(PathText(0, field > 0 ? field - 1 : 0), key, what);
}

// Starts holding nothing; the first read or seek loads a chunk.
FileChunkBuffer::FileChunkBuffer(int fd, std::size_t bytes) : m_fd(fd), m_bytes(bytes) {
  setg(nullptr, nullptr, nullptr);
}

// Reads up to kChunkBytes at offset at, retrying after EINTR and continuing after partial reads.
// It returns false at or past the file's size or when nothing could be read. The buffer is sized
// to a full chunk even for the shorter last one.
bool FileChunkBuffer::ReadChunkAt(std::size_t at) {
  if (at >= m_bytes) return false;
  const std::size_t wanted = std::min(kChunkBytes, m_bytes - at);
  m_chunk.resize(kChunkBytes);
  std::size_t got = 0;
  while (got < wanted) {
    const ssize_t read = ::pread(m_fd, m_chunk.data() + got, wanted - got, static_cast<off_t>(at + got));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;  // an error, or a file that shrank since it was opened: it ends here
    got += static_cast<std::size_t>(read);
  }
  if (got == 0) return false;
  m_chunkStart = at;
  setg(m_chunk.data(), m_chunk.data(), m_chunk.data() + got);
  return true;
}

FileChunkBuffer::int_type FileChunkBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // Where the piece held ends (where the last seek left the buffer when none is held).
  const std::size_t next = m_chunkStart + static_cast<std::size_t>(egptr() - eback());
  if (!ReadChunkAt(next)) return traits_type::eof();
  return traits_type::to_int_type(*gptr());
}

// Copies from the held chunk and loads the next one whenever it runs dry. At the end it returns
// fewer than count.
std::streamsize FileChunkBuffer::xsgetn(char* into, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) break;
    const std::streamsize step = std::min<std::streamsize>(count - done, egptr() - gptr());
    std::memcpy(into + done, gptr(), static_cast<std::size_t>(step));
    gbump(static_cast<int>(step));
    done += step;
  }
  return done;
}

// The target is measured from the start, the buffer's current position, or the file's size. A
// target below 0 or past the size fails with -1.
FileChunkBuffer::pos_type FileChunkBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                   std::ios_base::openmode which) {
  if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
  off_type base = 0;
  if (from == std::ios_base::cur) base = static_cast<off_type>(Position());
  if (from == std::ios_base::end) base = static_cast<off_type>(m_bytes);
  const off_type at = base + offset;
  if (at < 0 || at > static_cast<off_type>(m_bytes)) return pos_type(off_type(-1));
  const auto target = static_cast<std::size_t>(at);
  // A target inside the held chunk, or exactly at its end, only moves the read pointer. At the
  // end, the next read underflows into the following chunk.
  if (eback() && target >= m_chunkStart && target <= m_chunkStart + static_cast<std::size_t>(egptr() - eback())) {
    setg(eback(), eback() + (target - m_chunkStart), egptr());
  } else if (!ReadChunkAt(target)) {
    // At the end: nothing is held, and the next read finds the end.
    m_chunkStart = target;
    setg(nullptr, nullptr, nullptr);
  }
  return pos_type(at);
}

FileChunkBuffer::pos_type FileChunkBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

// WhyFileNotReadable is asked first, and any text it returns is the error. Then the whole file is
// read at its reported size. Any failure clears bytes and gives "could not be read".
ArchiveResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  ArchiveResult result;
  result.error = WhyFileNotReadable(path, maxBytes);
  if (!result.error.empty()) return result;
  boost::system::error_code error;
  const std::uintmax_t size = boost::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  bytes.assign(static_cast<std::size_t>(error ? 0 : size), '\0');
  if (error || !in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    result.error = "could not be read";
    bytes.clear();
    return result;
  }
  result.ok = true;
  return result;
}

ArchiveResult WriteFileAtomically(const std::string& path, const std::string& bytes) {
  ArchiveResult result;
  // ReplaceFileText does the writing, with ".saving" as its suffix. Its result becomes ok, and it
  // fills the error text.
  result.ok = ReplaceFileText(path, bytes, ".saving", &result.error);
  return result;
}
