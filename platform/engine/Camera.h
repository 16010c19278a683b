#pragma once
// A perspective camera looking straight down -z. Cameras draw in ascending
// depth (ties in the order they were added); a camera draws a node when the
// node's mask & the camera's flag is not 0.
#include <cstdint>

#include "platform/engine/Node.h"

namespace engine {

enum class CameraFlag : unsigned short {
  DEFAULT = 1,
  USER1 = 1 << 1,
  USER2 = 1 << 2,
  USER3 = 1 << 3,
  USER4 = 1 << 4,
  USER5 = 1 << 5,
  USER6 = 1 << 6,
  USER7 = 1 << 7,
  USER8 = 1 << 8,
};

class Camera : public Node {
 public:
  static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
  static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);
  // The running scene's default camera.
  static Camera* getDefaultCamera();

  void setCameraFlag(CameraFlag flag) { m_flag = static_cast<unsigned short>(flag); }
  CameraFlag getCameraFlag() const { return static_cast<CameraFlag>(m_flag); }
  unsigned short getCameraFlagMask() const { return m_flag; }
  void setDepth(std::int8_t depth) { m_depth = depth; }
  std::int8_t getDepth() const { return m_depth; }

  void setPosition3D(const Vec3& position);
  Vec3 getPosition3D() const;
  void setPositionZ(float z) { m_positionZ = z; }
  float getPositionZ() const { return m_positionZ; }

  Mat4 getProjectionMatrix() const { return m_projection; }
  Mat4 getViewMatrix() const;
  Mat4 getViewProjectionMatrix() const;
  // The point of the z = 0 plane under a window position (bottom-left origin).
  Vec2 unprojectToPlane(const Vec2& windowPoint, const Size& windowSize) const;

  // For the scene's default camera: perspective 60°, at (w/2, h/2, Z0).
  void initDefault(const Size& windowSize);
  std::uint64_t getAddedOrder() const { return m_addedOrder; }
  void setAddedOrder(std::uint64_t order) { m_addedOrder = order; }

 protected:
  Camera();

 private:
  Mat4 m_projection;
  float m_positionZ = 0.0f;
  bool m_orthographic = false;
  float m_fieldOfView = 60.0f, m_aspect = 1.0f, m_near = 1.0f, m_far = 10000.0f;
  unsigned short m_flag = 1;
  std::int8_t m_depth = -1;
  std::uint64_t m_addedOrder = 0;
};

}  // namespace engine
