#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Director.h"

namespace engine {
namespace {
std::uint64_t g_cameraOrder = 0;
}  // namespace

void Scene::collectForEvents(const Node* node, std::vector<EventItem>& out, float parentGlobalZ, bool markedOnly) {
  const float globalZ = node->m_globalZOrder != 0.0f ? node->m_globalZOrder : parentGlobalZ;
  const auto& children = node->sortedChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) {
    collectForEvents(children[i], out, globalZ, markedOnly);
  }
  if (!markedOnly || node->m_eventMark) out.push_back(EventItem{node, globalZ, 0});
  for (; i < children.size(); ++i) collectForEvents(children[i], out, globalZ, markedOnly);
}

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
}

void Scene::removeCamera(Camera* camera) {
  std::erase(m_userCameras, camera);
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
  return m_sortedCameras;
}

void Scene::computeEventOrder(std::unordered_map<const Node*, std::size_t>& order,
                              const std::unordered_set<const Node*>* wanted) {
  // One walk over the whole scene, the wanted nodes marked for it (a flag is
  // far cheaper than a set lookup at every node). The camera passes follow
  // from each node's mask: drawn as the passes would draw, a node's place is
  // in the last pass that draws it, ordered there by global z and then tree
  // order; a node no camera draws counts in the default camera's pass.
  if (wanted) {
    for (const Node* node : *wanted) node->m_eventMark = true;
  }
  m_eventItems.clear();
  collectForEvents(this, m_eventItems, 0.0f, wanted != nullptr);
  if (wanted) {
    for (const Node* node : *wanted) node->m_eventMark = false;
  }
  const std::vector<Camera*>& cameras = getCamerasInDrawOrder();
  std::size_t defaultPass = 0;
  for (std::size_t p = 0; p < cameras.size(); ++p) {
    if (cameras[p] == m_defaultCamera.get()) defaultPass = p;
  }
  for (EventItem& item : m_eventItems) {
    item.pass = defaultPass;
    for (std::size_t p = 0; p < cameras.size(); ++p) {
      if ((item.node->m_cameraMask & cameras[p]->getCameraFlagMask()) != 0) item.pass = p;
    }
  }
  std::stable_sort(m_eventItems.begin(), m_eventItems.end(), [](const EventItem& a, const EventItem& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    return a.globalZ < b.globalZ;
  });
  for (std::size_t i = 0; i < m_eventItems.size(); ++i) order[m_eventItems[i].node] = i;
}

}  // namespace engine
