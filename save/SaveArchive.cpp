#include "save/SaveArchive.h"

// The library compiles its text reader for its own archive class only; these
// bring in the definitions for the capped one.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>
#include <boost/archive/archive_exception.hpp>
#include <boost/filesystem/operations.hpp>
#include <fstream>

#include "core/DebugLog.h"

namespace boost::archive {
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

SaveIArchive::SaveIArchive(std::istream& in, std::size_t streamBytes)
    : boost::archive::text_iarchive_impl<SaveIArchive>(in, 0), m_streamBytes(streamBytes) {
  init();
}

std::size_t SaveIArchive::Remaining() {
  const std::streamoff at = is.tellg();
  if (at < 0) return 0;
  const auto read = static_cast<std::size_t>(at);
  return read >= m_streamBytes ? 0 : m_streamBytes - read;
}

void SaveIArchive::load(boost::serialization::collection_size_type& count) {
  std::size_t value = 0;
  boost::archive::text_iarchive_impl<SaveIArchive>::load(value);
  // Every element takes at least one byte of the file.
  if (value > Remaining()) ThrowCountCannotBe("element count", value, Remaining());
  count = boost::serialization::collection_size_type(value);
}

void SaveIArchive::load(std::string& text) {
  std::size_t size = 0;
  boost::archive::text_iarchive_impl<SaveIArchive>::load(size);
  is.get();  // the blank between the length and the bytes
  if (size > Remaining()) ThrowCountCannotBe("text length", size, Remaining());
  text.resize(size);
  if (size > 0) is.read(text.data(), static_cast<std::streamsize>(size));
  if (!is) throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
}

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
  result.ok = ReplaceFileText(path, bytes, ".saving", &result.error);
  return result;
}
