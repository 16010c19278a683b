#pragma once
// The fewest values an object of a saved class can take in a text archive,
// so that the save reader can tell at once that a collection's element count
// cannot be: every value of a text archive is at least one character with a
// blank before it, so `count` elements need at least count × 2 × (their
// fewest values) bytes of the file.
//
// The counter is an output archive that writes nothing and counts the values
// a class writes, with these rules, each one giving the fewest possible:
//   - a collection counts as its element count alone (it may be empty);
//   - the library's class information, tracking and object ids count
//     nothing (a class carries them only at its first object in a file);
//   - a class counts as the fewest over every patch its save could have
//     been written with (a class's older patches have fewer fields).
#include <boost/archive/basic_archive.hpp>
#include <boost/archive/detail/common_oarchive.hpp>
#include <boost/archive/detail/oserializer.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/wrapper.hpp>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <type_traits>

class ArchiveTokenCounter : public boost::archive::detail::common_oarchive<ArchiveTokenCounter> {
 public:
  // The counter writes every class with its patch at most `patchLimit`
  // (core/ArchivePatch.h).
  explicit ArchiveTokenCounter(int patchLimit)
      : boost::archive::detail::common_oarchive<ArchiveTokenCounter>(boost::archive::no_header),
        m_patchLimit(patchLimit) {}

  int WritePatchLimit() const { return m_patchLimit; }
  std::size_t Tokens() const { return m_tokens; }
  void AddTokens(std::size_t tokens) { m_tokens += tokens; }

  // The fewest values of `object`'s class: over every patch level, each
  // class inside it counted at its own fewest.
  template <class T>
  static std::size_t Fewest(const T& object) {
    std::size_t fewest = SIZE_MAX;
    for (int limit = 0; limit <= kPatchLevelsTried; ++limit) {
      fewest = std::min(fewest, CountAtLimit(object, limit));
    }
    return std::min(fewest, CountAtLimit(object, INT_MAX));
  }

  // A class whose serialize body only the save reader runs (an object read
  // through a pointer, save/SaveArchive.h): its pointer's class id and
  // object id, then the object.
  template <class T>
  void LoadThroughPointer(T& object, const char* /*exportKey*/ = nullptr) {
    m_tokens += 2;
    *this << object;
  }

  // Each of the counter's own values.
  template <class T>
  void save(const T& /*value*/) {
    ++m_tokens;
  }
  void save(const boost::archive::version_type&) {}
  void save(const boost::archive::tracking_type&) {}
  void save(const boost::archive::class_id_type&) {}
  void save(const boost::archive::class_id_optional_type&) {}
  void save(const boost::archive::class_id_reference_type&) {}
  void save(const boost::archive::object_id_type&) {}
  void save(const boost::archive::object_reference_type&) {}
  void save(const boost::archive::class_name_type&) {}
  void save_binary(const void* /*address*/, std::size_t /*count*/) {}

 protected:
  friend class boost::archive::detail::interface_oarchive<ArchiveTokenCounter>;
  friend class boost::archive::save_access;

  // A class is counted at its fewest, once for its type; everything else as
  // the library writes it.
  template <class T>
  void save_override(const T& value) {
    if constexpr (kCountedPerClass<T>) {
      if (m_wholeNext) {
        m_wholeNext = false;
        boost::archive::detail::common_oarchive<ArchiveTokenCounter>::save_override(value);
      } else {
        static const std::size_t fewest = Fewest(value);
        m_tokens += fewest;
      }
    } else {
      boost::archive::detail::common_oarchive<ArchiveTokenCounter>::save_override(value);
    }
  }

 private:
  // Far above any class's patch; a class above it is also counted at its
  // own level (the limit INT_MAX).
  static constexpr int kPatchLevelsTried = 24;

  template <class T>
  static constexpr bool kCountedPerClass =
      std::is_class_v<T> && !boost::serialization::is_wrapper<T>::type::value &&
      boost::serialization::implementation_level<T>::value > boost::serialization::primitive_type;

  template <class T>
  static std::size_t CountAtLimit(const T& object, int limit) {
    ArchiveTokenCounter counter(limit);
    counter.m_wholeNext = true;
    counter << object;
    return counter.m_tokens;
  }

  int m_patchLimit;
  std::size_t m_tokens = 0;
  // The next class is written whole (the object being counted), not looked up.
  bool m_wholeNext = false;
};

// A collection counts as its element count alone.
template <class U, class A>
void save(ArchiveTokenCounter& counter, const std::vector<U, A>& /*items*/, const unsigned int /*version*/) {
  counter.AddTokens(1);
}
template <class U, class A>
void save(ArchiveTokenCounter& counter, const std::list<U, A>& /*items*/, const unsigned int /*version*/) {
  counter.AddTokens(1);
}
template <class K, class V, class C, class A>
void save(ArchiveTokenCounter& counter, const std::map<K, V, C, A>& /*items*/, const unsigned int /*version*/) {
  counter.AddTokens(1);
}

// The fewest values an element of type T takes in a text archive, at least 1.
template <class T>
std::size_t FewestArchiveTokens() {
  static const std::size_t tokens = [] {
    if constexpr (std::is_class_v<T> &&
                  boost::serialization::implementation_level<T>::value > boost::serialization::primitive_type) {
      return std::max<std::size_t>(1, ArchiveTokenCounter::Fewest(T{}));
    } else {
      return std::size_t{1};
    }
  }();
  return tokens;
}
