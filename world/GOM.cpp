/*
 * Implements the registry of map objects. On load, each saved live object is read as a newly made
 * person and checked for presence. The map is replaced only after the last id and the removal
 * queue have also been read. AddObject hands out the next id and tags the object with it. Removals
 * wait in a queue until ProcessRemovals drains it, and InitAllObjects runs each object's
 * after-load step.
 */
#include "world/GOM.h"

#include <stdexcept>
#include <utility>

#include "core/DebugLog.h"
#include "finance/PFM.h"
#include "people/Person.h"
#include "save/SaveArchive.h"
#include "world/VGO.h"

namespace {

// A live object as the save holds it: a person written through the
// registry's shared pointer to its base, so with the key "Person" at the
// first. The reader makes the person; the class is fixed, the key checked.
struct SavedRegistryPerson {
  std::shared_ptr<Person> person;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    // A fresh person is made for each entry before its fields are read, so the registry's pointer
    // is its only owner.
    person = std::make_shared<Person>();
    archive.LoadThroughPointer(*person, "Person");
  }
};

}  // namespace

GOM::~GOM() { DebugLog("GOM: Finished destroying"); }

void GOM::load(SaveIArchive& archive, const unsigned int /*version*/) {
  using boost::serialization::make_nvp;
  BindPatch(archive, kPatch);
  // The objects are gathered in local maps. If a missing entry throws, m_objects keeps its earlier
  // contents.
  std::map<int, SavedRegistryPerson> saved;
  archive& make_nvp("m_liveObjects", saved);
  std::map<int, std::shared_ptr<VGO>> objects;
  for (auto& [id, entry] : saved) {
    if (!entry.person) throw std::runtime_error("the game object " + std::to_string(id) + " is missing");
    objects.emplace(id, std::move(entry.person));
  }
  BindNextID(archive, "m_nextValidID", m_nextValidID);
  archive& make_nvp("m_removalQueue", m_removalQueue);
  m_objects = std::move(objects);
}

int GOM::AddObject(const std::shared_ptr<VGO>& object) {
  // The counter holds the last id handed out, so it is advanced first and the new value becomes
  // this object's id.
  m_nextValidID = NextID(m_nextValidID);
  const int id = m_nextValidID;
  m_objects[id] = object;
  // A null object is still registered under the id, but it is not tagged.
  if (object) object->m_objectID = id;
  // The finance id counter is advanced once for each object added.
  if (m_infoGen.a_pfm) m_infoGen.a_pfm->GetNextValidFinID();
  return id;
}

std::shared_ptr<VGO> GOM::GetObject(int id) const {
  const auto it = m_objects.find(id);
  return it == m_objects.end() ? nullptr : it->second;
}

bool GOM::QueueObjectRemoval(int id) {
  // The queue is scanned in full, so an id is never queued twice.
  for (int queued : m_removalQueue) {
    if (queued == id) return true;
  }
  m_removalQueue.push_back(id);
  return false;
}

void GOM::ProcessRemovals() {
  while (!m_removalQueue.empty()) {
    const int id = m_removalQueue.front();
    std::shared_ptr<VGO> object = GetObject(id);
    // An id already gone ends this call; the ids behind it wait for the next one.
    if (!object) {
      DebugLogInt("ALERT: Removing from list, but already removed!", id);
      m_removalQueue.pop_front();
      return;
    }
    // The object's own removal runs while it is still registered, and the local pointer keeps it
    // alive until it is erased.
    object->RemoveVGO();
    m_objects.erase(id);
    m_removalQueue.pop_front();
  }
}

void GOM::InitAllObjects() {
  for (const auto& [id, object] : m_objects) {
    if (object) object->InitAfterLoad();
  }
}
