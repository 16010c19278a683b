#include "world/GOM.h"

#include "core/DebugLog.h"
#include "finance/PFM.h"
#include "world/VGO.h"

GOM::~GOM() { DebugLog("GOM: Finished destroying"); }

int GOM::AddObject(const std::shared_ptr<VGO>& object) {
  const int id = ++m_nextValidID;
  m_objects[id] = object;
  if (object) object->m_objectID = id;
  if (m_infoGen.a_pfm) ++m_infoGen.a_pfm->m_nextValidFinID;
  return id;
}

std::shared_ptr<VGO> GOM::GetObject(int id) const {
  const auto it = m_objects.find(id);
  return it == m_objects.end() ? nullptr : it->second;
}

bool GOM::QueueObjectRemoval(int id) {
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
    if (!object) {
      DebugLogInt("ALERT: Removing from list, but already removed!", id);
      m_removalQueue.pop_front();
      return;
    }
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
