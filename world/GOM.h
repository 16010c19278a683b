#pragma once
// The registry of the objects on the map. It hands out ids, finds objects by
// id and removes them only between ticks, through a queue, so an object may
// ask to be removed while the registry is being walked.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_member.hpp>
#include <list>
#include <map>
#include <memory>

#include "core/ArchivePatch.h"
#include "world/InfoGen.h"
#include "world/VGO.h"

class SaveIArchive;

class GOM {
 public:
  GOM() = default;
  ~GOM();
  GOM(const GOM&) = delete;
  GOM& operator=(const GOM&) = delete;

  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // Registers a new object under the next id (also advancing the finance
  // id counter) and returns the id.
  int AddObject(const std::shared_ptr<VGO>& object);
  // The live object with that id; empty for -1 or an id that is not live.
  std::shared_ptr<VGO> GetObject(int id) const;
  // Queues the id for removal; true when it was queued already.
  bool QueueObjectRemoval(int id);
  // Drains the removal queue, once a frame after the tick. A queued id that is
  // no longer live is reported and dropped, and the rest waits a frame.
  void ProcessRemovals();
  // After a load: every object's after-load step, in id order.
  void InitAllObjects();

  // The live objects in id order.
  const std::map<int, std::shared_ptr<VGO>>& GetObjects() const { return m_objects; }
  const std::list<int>& GetRemovalQueue() const { return m_removalQueue; }

  int m_nextValidID = 0;  // the last id handed out

  // Saved as the live objects (each a person written through the registry's
  // shared pointer), the last id and the removal queue.
  template <class Archive>
  void save(Archive& archive, const unsigned int /*version*/) const {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("m_liveObjects", m_objects);
    archive& make_nvp("m_nextValidID", m_nextValidID);
    archive& make_nvp("m_removalQueue", m_removalQueue);
  }
  // Read by the save reader only: every object is made here as a person and
  // owned by the registry alone (GOM.cpp).
  void load(SaveIArchive& archive, const unsigned int version);
  BOOST_SERIALIZATION_SPLIT_MEMBER()

  static constexpr int kPatch = 0;

 private:
  std::map<int, std::shared_ptr<VGO>> m_objects;
  std::list<int> m_removalQueue;
  SimContext m_infoGen;
};
