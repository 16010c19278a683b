#pragma once
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class Camera;

// The root of a tree the director runs. Sits at the origin whatever its
// anchor; its content size is the window's design size. Every scene has a
// default camera; user cameras are added as its children.
class Scene : public Node {
 public:
  static Scene* create();
  ~Scene() override;
  bool init() override;

  // Whether the scene's first frame can show whole (every picture in its
  // first view at hand). A scene the director switches to is asked once a
  // frame, and may get on with getting ready as it is asked; until it says
  // yes, the scene before it keeps running and the frame on the screen
  // stays, nothing new drawn. A scene still not ready after kMostHeldFrames
  // is shown as it is. Ready at once unless a scene says otherwise.
  virtual bool isReadyToShow() { return true; }
  static constexpr int kMostHeldFrames = 180;
  // Whether what the scene shows now is whole: nothing in view waits for a
  // picture still being decoded on another thread. Whole unless a scene says
  // otherwise.
  virtual bool isViewWhole() const { return true; }

  Camera* getDefaultCamera();
  // Default camera and user cameras, sorted by depth, ties in order added.
  const std::vector<Camera*>& getCamerasInDrawOrder();
  const std::vector<Camera*>& getCameras() { return getCamerasInDrawOrder(); }

  // Front-most order for input: node -> position in the draw order taken as if
  // every node were visible (higher = drawn later). A node drawn by several
  // cameras counts at its last drawing; one drawn by none in the default pass.
  // Only nodes in `wanted` are recorded (all when it is null).
  void computeEventOrder(std::unordered_map<const Node*, std::size_t>& order,
                         const std::unordered_set<const Node*>* wanted = nullptr);

 protected:
  friend class Node;
  Scene();
  void addCamera(Camera* camera);
  void removeCamera(Camera* camera);

 private:
  struct EventItem {
    const Node* node;
    float globalZ;
    std::size_t pass;  // the camera pass the node counts in
  };
  // Tree order as drawn, ignoring visibility and cameras.
  static void collectForEvents(const Node* node, std::vector<EventItem>& out, float parentGlobalZ, bool markedOnly);
  void ensureDefaultCamera();
  std::vector<EventItem> m_eventItems;  // reused by computeEventOrder
  RefPtr<Camera> m_defaultCamera;
  Size m_defaultCameraSize{-1.0f, -1.0f};
  std::vector<Camera*> m_userCameras;
  std::vector<Camera*> m_sortedCameras;
};

}  // namespace engine
