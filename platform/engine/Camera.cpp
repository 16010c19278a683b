/*
 * Builds cameras as nodes that hold a projection matrix. The eye is the node's 2D position plus a
 * separate z, and the view matrix is a plain translation with no rotation, so the camera always
 * looks straight down -z. The view-projection matrix combines the two, and unprojectToPlane
 * inverts that mapping for points on the z = 0 plane. Both factories return autoreleased cameras.
 */
#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace engine {

Camera::Camera() {
  m_isCamera = true;
  m_ignoreAnchor = true;
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
  auto* camera = new Camera();
  // A NaN, infinite, zero or negative aspect ratio is replaced by 1.
  if (!(aspectRatio > 0.0f) || !std::isfinite(aspectRatio)) aspectRatio = 1.0f;
  camera->m_fieldOfView = fieldOfView;
  camera->m_aspect = aspectRatio;
  camera->m_near = nearPlane;
  camera->m_far = farPlane;
  camera->m_projection = Mat4::perspective(fieldOfView, aspectRatio, nearPlane, farPlane);
  camera->autorelease();
  return camera;
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
  auto* camera = new Camera();
  camera->m_orthographic = true;
  // Sizes of zero or less become 1, so the projection never divides by zero.
  if (width <= 0.0f) width = 1.0f;
  if (height <= 0.0f) height = 1.0f;
  // The orthographic box starts at the origin. Field of view and aspect keep their defaults, since
  // unprojectToPlane reads the matrix instead.
  camera->m_projection = Mat4::orthographic(0.0f, width, 0.0f, height, nearPlane, farPlane);
  camera->autorelease();
  return camera;
}

Camera* Camera::getDefaultCamera() {
  Scene* scene = Director::getInstance()->getRunningScene();
  return scene ? scene->getDefaultCamera() : nullptr;
}

void Camera::initDefault(const Size& windowSize) {
  const float w = windowSize.width > 0.0f ? windowSize.width : 1.0f;
  const float h = windowSize.height > 0.0f ? windowSize.height : 1.0f;
  m_fieldOfView = 60.0f;
  m_aspect = w / h;
  m_near = 1.0f;
  // The distance at which a 60° field of view spans exactly h units: h = 720 gives 720 / (2 × tan
  // 30°) ≈ 623.5.
  const float z0 = h / (2.0f * std::tan(30.0f * 3.14159265358979f / 180.0f));
  // Far is at least 10,000, or four times z0 for very tall windows.
  m_far = std::max(10000.0f, z0 * 4.0f);
  m_projection = Mat4::perspective(60.0f, m_aspect, m_near, m_far);
  m_flag = static_cast<unsigned short>(CameraFlag::DEFAULT);
  m_depth = 0;
  setPosition(Vec2(windowSize.width * 0.5f, windowSize.height * 0.5f));
  m_positionZ = z0;
}

void Camera::setPosition3D(const Vec3& position) {
  setPosition(Vec2(position.x, position.y));
  m_positionZ = position.z;
}

Vec3 Camera::getPosition3D() const {
  const Vec2& p = getPosition();
  return Vec3(p.x, p.y, m_positionZ);
}

Mat4 Camera::getViewMatrix() const {
  const Vec2& p = getPosition();
  // Orthographic views ignore z, since depth does not change the scale.
  if (m_orthographic) return Mat4::translation(-p.x, -p.y, 0.0f);
  return Mat4::translation(-p.x, -p.y, -m_positionZ);
}

Mat4 Camera::getViewProjectionMatrix() const { return m_projection * getViewMatrix(); }

Vec2 Camera::unprojectToPlane(const Vec2& windowPoint, const Size& windowSize) const {
  if (windowSize.width <= 0.0f || windowSize.height <= 0.0f) return getPosition();
  // Maps the window to normalized device coordinates: 0 becomes -1 and the full width becomes +1.
  const float ndcX = windowPoint.x / windowSize.width * 2.0f - 1.0f;
  const float ndcY = windowPoint.y / windowSize.height * 2.0f - 1.0f;
  const Vec2& p = getPosition();
  if (m_orthographic) {
    // Inverse of the orthographic mapping.
    const float sx = m_projection.m[0], sy = m_projection.m[5];
    // Inverts ndc = s·(x − p.x) + t, using the matrix's scale (m[0], m[5]) and translation (m[12],
    // m[13]).
    return Vec2((ndcX - m_projection.m[12]) / sx + p.x, (ndcY - m_projection.m[13]) / sy + p.y);
  }
  const float f = 1.0f / std::tan(m_fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
  // At distance z the plane shows z/f above and below the centre: for the default camera z0/f =
  // h/2, so ndcY = 1 lands on the top edge.
  return Vec2(p.x + ndcX * m_positionZ * m_aspect / f, p.y + ndcY * m_positionZ / f);
}

}  // namespace engine
