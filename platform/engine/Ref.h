#pragma once
// Intrusive reference counting for engine objects, the autorelease pool and
// the smart pointer the layer uses internally. Main thread only.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  virtual ~Ref();
  void retain() { ++m_referenceCount; }
  void release();
  Ref* autorelease();
  unsigned int getReferenceCount() const { return m_referenceCount; }

 protected:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

 private:
  friend class AutoreleasePool;
  friend class DeferredDeleteGuard;
  unsigned int m_referenceCount = 1;
  bool m_inPool = false;
  bool m_deletePending = false;  // waits for the outermost DeferredDeleteGuard
};

// The object handed to the autorelease pool; what the create functions return.
template <class T>
T* Autoreleased(T* object) {
  object->autorelease();
  return object;
}

// While a guard lives, objects whose count drops to zero are destroyed only when
// the outermost guard ends, so a handler never runs on a freed node. One taken
// up again meanwhile (a node moved to another parent) lives on.
class DeferredDeleteGuard {
 public:
  DeferredDeleteGuard();
  ~DeferredDeleteGuard();
  DeferredDeleteGuard(const DeferredDeleteGuard&) = delete;
  DeferredDeleteGuard& operator=(const DeferredDeleteGuard&) = delete;
};

class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();
  void addObject(Ref* object);
  // Releases every pooled object once (end of frame).
  void clear();
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> m_objects;
  std::vector<Ref*> m_draining;
};

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : m_ptr(object) { if (m_ptr) m_ptr->retain(); }  // NOLINT: implicit by design
  RefPtr(const RefPtr& other) : RefPtr(other.m_ptr) {}
  RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
  ~RefPtr() { reset(); }
  RefPtr& operator=(const RefPtr& other) { return *this = other.m_ptr; }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) { reset(); m_ptr = std::exchange(other.m_ptr, nullptr); }
    return *this;
  }
  RefPtr& operator=(T* object) {
    if (object) object->retain();
    T* old = std::exchange(m_ptr, object);
    if (old) old->release();
    return *this;
  }
  void reset() { if (T* old = std::exchange(m_ptr, nullptr)) old->release(); }
  T* get() const { return m_ptr; }
  T* operator->() const { return m_ptr; }
  T& operator*() const { return *m_ptr; }
  explicit operator bool() const { return m_ptr != nullptr; }
  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_ptr == b.m_ptr; }
  friend bool operator==(const RefPtr& a, const T* b) { return a.m_ptr == b; }

 private:
  T* m_ptr = nullptr;
};

}  // namespace engine
