/*
 * Builds OldPatchOArchive, a Boost text output archive carrying a patch limit, with Boost's
 * archive templates compiled for it here.
 */
#include "tests/save/OldPatchArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_oarchive.ipp>
#include <boost/archive/impl/text_oarchive_impl.ipp>

namespace boost::archive {
// Explicit instantiation makes these templates' members link for the new type.
template class detail::archive_serializer_map<OldPatchOArchive>;
template class basic_text_oarchive<OldPatchOArchive>;
template class text_oarchive_impl<OldPatchOArchive>;
}  // namespace boost::archive

OldPatchOArchive::OldPatchOArchive(std::ostream& out, int patchLimit)
    : boost::archive::text_oarchive_impl<OldPatchOArchive>(out, 0), m_patchLimit(patchLimit) {
  init();
}
