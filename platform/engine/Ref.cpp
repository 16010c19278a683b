#include "platform/engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
int g_deferDepth = 0;
std::vector<Ref*>& DeferredDeletes() {
  static std::vector<Ref*> pending;
  return pending;
}
}  // namespace

Ref::~Ref() {
  // delete is for objects nobody else holds: count 1 (the creator's) or 0.
  assert(m_referenceCount <= 1 && "deleting a Ref that others still hold");
  assert(!m_inPool && "deleting a Ref that waits in the autorelease pool");
  assert(!m_deletePending && "deleting a Ref that waits for a deferred delete");
}

void Ref::release() {
  assert(m_referenceCount > 0 && "release below zero");
  if (--m_referenceCount == 0) {
    if (g_deferDepth > 0) {
      if (!m_deletePending) {
        m_deletePending = true;
        DeferredDeletes().push_back(this);
      }
    } else {
      delete this;
    }
  }
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance().addObject(this);
  return this;
}

DeferredDeleteGuard::DeferredDeleteGuard() { ++g_deferDepth; }

DeferredDeleteGuard::~DeferredDeleteGuard() {
  if (--g_deferDepth > 0) return;
  // Destroying one object may release others; keep going until nothing is left.
  while (!DeferredDeletes().empty()) {
    std::vector<Ref*> batch;
    batch.swap(DeferredDeletes());
    for (Ref* object : batch) {
      object->m_deletePending = false;
      if (object->m_referenceCount == 0) delete object;
    }
  }
}

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::addObject(Ref* object) {
  object->m_inPool = true;
  m_objects.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const {
  return object->m_inPool && std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void AutoreleasePool::clear() {
  // Objects released here may autorelease others: those wait for the next
  // drain. Both buffers keep their capacity from frame to frame.
  m_draining.swap(m_objects);
  for (Ref* object : m_draining) {
    object->m_inPool = false;
    object->release();
  }
  m_draining.clear();
}

}  // namespace engine
