#pragma once
// Many numbers of a saved record written as one block of bytes in the archive
// instead of one archive item each: the books of months and the logs of
// transfers hold thousands of numbers, and the text archive's per-item cost
// (a formatted stream write, a separator) was most of a save's main-thread
// time. Each number takes one to ten bytes: 7 bits a byte, low bits first, the
// top bit saying another byte follows; signed numbers are zig-zagged first so
// small negative ones stay short.
//
// Floating-point numbers take their exact bit pattern, low bytes first (four
// bytes a float, eight a double), so a load gives back the very value saved,
// NaN and -0 included; a text is its length, then its bytes; a bool one byte.
//
// Reading trusts nothing in the bytes: a number running past the end or past
// 64 bits, a count larger than the bytes left could hold, a text longer than
// its field allows, a bool other than 0 or 1, a value outside the field's
// range or bytes left over throw std::runtime_error naming the block, which
// the save's reader turns into a refused file.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

class PackedWriter {
 public:
  void Unsigned(std::uint64_t value) {
    // Written straight into room made ahead: no bounds check a byte.
    if (m_bytes.size() - m_used < kMaxNumberBytes) m_bytes.resize(2 * m_bytes.size() + 64);
    char* out = m_bytes.data() + m_used;
    while (value >= 0x80u) {
      *out++ = static_cast<char>((value & 0x7Fu) | 0x80u);
      value >>= 7;
    }
    *out++ = static_cast<char>(value);
    m_used = static_cast<std::size_t>(out - m_bytes.data());
  }
  void Signed(long long value) {
    const auto bits = static_cast<std::uint64_t>(value);
    Unsigned((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : std::uint64_t{0}));
  }
  void Count(std::size_t count) { Unsigned(count); }
  void Bool(bool value) { Unsigned(value ? 1u : 0u); }
  void Float(float value) { Fixed(std::bit_cast<std::uint32_t>(value), 4); }
  void Double(double value) { Fixed(std::bit_cast<std::uint64_t>(value), 8); }
  void Text(const std::string& text) {
    Count(text.size());
    Bytes(text.data(), text.size());
  }
  // The step from the key before (keys of a map, ascending): 0 for the first.
  void KeyStep(long long previous, long long key, bool first) {
    if (first) {
      Signed(key);
    } else {
      Unsigned(static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(previous));
    }
  }
  // The entries of a map keyed by int, ascending: the count, then each key's
  // step (KeyStep) and its value as writeValue writes it.
  template <class Entries, class WriteValue>
  void KeyedEntries(const Entries& entries, WriteValue writeValue) {
    Count(entries.size());
    bool first = true;
    long long previous = 0;
    for (const auto& [key, value] : entries) {
      KeyStep(previous, key, first);
      writeValue(value);
      first = false;
      previous = key;
    }
  }
  // Bytes packed before (a block kept from an earlier save), as they are.
  void Bytes(const char* bytes, std::size_t count) {
    if (m_bytes.size() - m_used < count) m_bytes.resize(2 * m_bytes.size() + count);
    std::copy(bytes, bytes + count, m_bytes.data() + m_used);
    m_used += count;
  }
  std::size_t Size() const { return m_used; }
  // Empties the block and keeps its room.
  void Clear() { m_used = 0; }
  const char* Data() const { return m_bytes.data(); }
  void Reserve(std::size_t bytes) {
    if (m_bytes.size() < bytes) m_bytes.resize(bytes);
  }
  std::string Take() {
    m_bytes.resize(m_used);
    m_used = 0;
    return std::move(m_bytes);
  }

 private:
  // The low `count` bytes of the bits, low byte first.
  void Fixed(std::uint64_t bits, std::size_t count) {
    if (m_bytes.size() - m_used < count) m_bytes.resize(2 * m_bytes.size() + 64);
    for (std::size_t i = 0; i < count; ++i, bits >>= 8) m_bytes[m_used++] = static_cast<char>(bits & 0xFFu);
  }

  static constexpr std::size_t kMaxNumberBytes = 10;
  std::string m_bytes;  // the block, then room not written yet
  std::size_t m_used = 0;
};

// How a number of a block is written.
enum class PackedForm {
  kUnsigned,  // 7 bits a byte (counts, steps between keys, bools)
  kSigned,    // zig-zagged first, then as kUnsigned
  kFloat,     // the four bytes of a float's bits
  kDouble,    // the eight bytes of a double's bits
};

// Sees each number of a block as a PackedReader of its thread reads it: where
// it lies in the block and how it is written. For tools that change a save's
// numbers one by one (the save sweep); the game itself sets none.
class PackedReadObserver {
 public:
  virtual ~PackedReadObserver() = default;
  virtual void NumberRead(const std::string& block, std::size_t start, std::size_t end, PackedForm form) = 0;
};
// The observer of this thread's readers (null: none).
inline PackedReadObserver*& CurrentPackedReadObserver() {
  thread_local PackedReadObserver* observer = nullptr;
  return observer;
}

class PackedReader {
 public:
  // `what` names the block in the errors ("the packed <what> ...").
  PackedReader(const std::string& bytes, const char* what)
      : m_bytes(bytes), m_what(what), m_observer(CurrentPackedReadObserver()) {}

  std::uint64_t Unsigned() { return Observed(PackedForm::kUnsigned, [this] { return Varint(); }); }
  long long Signed() {
    const std::uint64_t bits = Observed(PackedForm::kSigned, [this] { return Varint(); });
    return static_cast<long long>((bits >> 1) ^ (~(bits & 1u) + 1u));
  }
  int Int() { return CheckedInt(Signed()); }
  bool Bool() {
    const std::uint64_t value = Unsigned();
    if (value > 1) Fail("holds a bool other than 0 or 1");
    return value == 1;
  }
  float Float() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(Observed(PackedForm::kFloat, [this] { return Fixed(4); })));
  }
  double Double() { return std::bit_cast<double>(Observed(PackedForm::kDouble, [this] { return Fixed(8); })); }
  // A text of at most `maxBytes` bytes.
  std::string Text(std::size_t maxBytes) {
    const std::uint64_t length = Unsigned();
    if (length > maxBytes) Fail("holds a text longer than its field allows");
    if (length > m_bytes.size() - m_at) Fail("ends inside a text");
    std::string text = m_bytes.substr(m_at, static_cast<std::size_t>(length));
    m_at += text.size();
    return text;
  }
  // A count of elements each taking at least `minBytes` bytes: never more
  // than the bytes left could hold.
  std::size_t Count(std::size_t minBytes) {
    const std::uint64_t count = Unsigned();
    if (count > (m_bytes.size() - m_at) / (minBytes == 0 ? 1 : minBytes)) Fail("holds a count larger than its bytes");
    return static_cast<std::size_t>(count);
  }
  // The next key of an ascending map of int keys (see PackedWriter::KeyStep):
  // a step of 0 would repeat a key and one past the int range cannot be.
  int Key(int previous, bool first) {
    if (first) return Int();
    const std::uint64_t step = Unsigned();
    if (step == 0) Fail("repeats a key");
    if (step > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) * 2u + 1u) Fail("holds a key out of range");
    return CheckedInt(static_cast<long long>(previous) + static_cast<long long>(step));
  }
  // Entries written by PackedWriter::KeyedEntries, each at least minBytes
  // long: readEntry(key) reads the key's value and keeps the entry.
  template <class ReadEntry>
  void KeyedEntries(std::size_t minBytes, ReadEntry readEntry) {
    const std::size_t count = Count(minBytes);
    int key = 0;
    for (std::size_t i = 0; i < count; ++i) {
      key = Key(key, i == 0);
      readEntry(key);
    }
  }
  void ExpectEnd() const {
    if (m_at != m_bytes.size()) Fail("has bytes left over");
  }

 private:
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      if (m_at >= m_bytes.size()) Fail("ends inside a number");
      const auto byte = static_cast<unsigned char>(m_bytes[m_at++]);
      if (shift == 63 && byte > 1) Fail("holds a number of more than 64 bits");
      value |= static_cast<std::uint64_t>(byte & 0x7Fu) << shift;
      if ((byte & 0x80u) == 0) return value;
    }
  }
  // A number read by `read`, shown to the observer when there is one.
  template <class Read>
  std::uint64_t Observed(PackedForm form, Read read) {
    if (!m_observer) return read();
    const std::size_t start = m_at;
    const std::uint64_t value = read();
    m_observer->NumberRead(m_bytes, start, m_at, form);
    return value;
  }
  // `count` bytes, low byte first.
  std::uint64_t Fixed(std::size_t count) {
    if (m_bytes.size() - m_at < count) Fail("ends inside a number");
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i) {
      bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_at++])) << (8 * i);
    }
    return bits;
  }
  int CheckedInt(long long value) const {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      Fail("holds a number out of range");
    }
    return static_cast<int>(value);
  }
  [[noreturn]] void Fail(const char* why) const {
    throw std::runtime_error(std::string("the packed ") + m_what + " " + why + " (byte " + std::to_string(m_at) + ")");
  }

  const std::string& m_bytes;
  const char* m_what;
  PackedReadObserver* m_observer;
  std::size_t m_at = 0;
};
