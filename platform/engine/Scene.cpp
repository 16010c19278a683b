#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Director.h"

namespace engine {
namespace {
std::uint64_t g_cameraOrder = 0;

struct EventItem {
  const Node* node;
  float globalZ;
};

// Tree order as drawn, ignoring visibility, with the camera filter.
void CollectForEvents(const Node* node, std::vector<EventItem>& out, float parentGlobalZ, unsigned short flag,
                      unsigned short orphanMask, const std::unordered_set<const Node*>* wanted) {
  const float globalZ = node->getGlobalZOrder() != 0.0f ? node->getGlobalZOrder() : parentGlobalZ;
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    CollectForEvents(children[i], out, globalZ, flag, orphanMask, wanted);
  }
  const unsigned short mask = node->getCameraMask();
  if (((mask & flag) != 0 || (orphanMask != 0 && (mask & orphanMask) == 0)) && (!wanted || wanted->count(node))) {
    out.push_back(EventItem{node, globalZ});
  }
  for (; i < children.size(); ++i) CollectForEvents(children[i], out, globalZ, flag, orphanMask, wanted);
}
}  // namespace

Scene::Scene() {
  m_isScene = true;
  m_ignoreAnchor = true;
}

Scene::~Scene() = default;

Scene* Scene::create() {
  auto* scene = new Scene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

bool Scene::init() {
  setContentSize(Director::getInstance()->getWinSize());
  ensureDefaultCamera();
  return true;
}

void Scene::ensureDefaultCamera() {
  const Size win = Director::getInstance()->getWinSize();
  if (!m_defaultCamera) {
    m_defaultCamera = Camera::createPerspective(60.0f, 1.0f, 1.0f, 10000.0f);
    m_defaultCamera->setAddedOrder(++g_cameraOrder);
    m_camerasDirty = true;
  }
  if (!(m_defaultCameraSize == win)) {
    m_defaultCamera->initDefault(win);
    m_defaultCameraSize = win;
  }
}

Camera* Scene::getDefaultCamera() {
  ensureDefaultCamera();
  return m_defaultCamera.get();
}

void Scene::addCamera(Camera* camera) {
  camera->setAddedOrder(++g_cameraOrder);
  m_userCameras.push_back(camera);
  m_camerasDirty = true;
}

void Scene::removeCamera(Camera* camera) {
  std::erase(m_userCameras, camera);
  m_camerasDirty = true;
}

const std::vector<Camera*>& Scene::getCamerasInDrawOrder() {
  ensureDefaultCamera();
  // Depth can change at any time; re-sort every call (few cameras).
  m_sortedCameras.clear();
  m_sortedCameras.push_back(m_defaultCamera.get());
  m_sortedCameras.insert(m_sortedCameras.end(), m_userCameras.begin(), m_userCameras.end());
  std::stable_sort(m_sortedCameras.begin(), m_sortedCameras.end(), [](const Camera* a, const Camera* b) {
    if (a->getDepth() != b->getDepth()) return a->getDepth() < b->getDepth();
    return a->getAddedOrder() < b->getAddedOrder();
  });
  m_camerasDirty = false;
  return m_sortedCameras;
}

void Scene::computeEventOrder(std::unordered_map<const Node*, std::size_t>& order,
                              const std::unordered_set<const Node*>* wanted) {
  const std::vector<Camera*> cameras = getCamerasInDrawOrder();
  unsigned short allFlags = 0;
  for (const Camera* c : cameras) allFlags |= c->getCameraFlagMask();
  std::vector<EventItem> items;
  std::size_t position = 0;
  for (const Camera* camera : cameras) {
    items.clear();
    const bool isDefault = camera == m_defaultCamera.get();
    CollectForEvents(this, items, 0.0f, camera->getCameraFlagMask(), isDefault ? allFlags : 0, wanted);
    std::stable_sort(items.begin(), items.end(),
                     [](const EventItem& a, const EventItem& b) { return a.globalZ < b.globalZ; });
    for (const EventItem& item : items) order[item.node] = position++;
  }
}

}  // namespace engine
