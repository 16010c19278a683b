#pragma once
// The map camera: a perspective camera of the engine looking down at the map
// plane, drawing every node with the map's camera mask (2). It scrolls by the
// bound keys, at the window's edges and by dragging with the right button,
// glides toward a target, and zooms by moving closer or farther (larger zoom
// values show more of the map: one screen pixel is `zoom` map pixels). It also
// converts between screen and map positions.
#include "platform/engine/Camera.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

// The camera mask of everything drawn on the map (the camera's flag USER1).
inline constexpr unsigned short kMapCameraMask = static_cast<unsigned short>(engine::CameraFlag::USER1);

namespace engine {
class Camera;
class EventListenerMouse;
}  // namespace engine

class MyCam {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Creates the engine camera (60 degrees, near 1, far 10000) with the map's
  // flag on the game scene and starts following the mouse.
  void InitCamera();
  // The bounds of the map in map pixels.
  void SetMapRect(const engine::Rect& rect) { m_mapRect = rect; }
  // The per-frame step: zoom easing, key, edge and drag scrolling, gliding
  // to the target and keeping the view on the map.
  void UpdateCamera();
  // Adds a zoom step and applies everything that depends on the zoom: the
  // camera's height, the target kept in bounds, the map pointers' scale and
  // the map shader's shading.
  void ApplyView(float zoomStep);
  // Jumps to a zoom at once (the new game's start).
  void JumpToZoom(float zoom);
  // Moves the camera over a map position at once and makes it the target.
  void SetPosition(const engine::Vec2& position);
  engine::Vec2 GetPosition() const;

  // Screen (window pixels, bottom-left origin) to map pixels.
  engine::Vec2 ScreenToWorld(const engine::Vec2& screen) const;
  engine::Vec2 GetMouseWorldPos() const { return ScreenToWorld(m_mousePosition); }
  // The part of the map seen, grown by the margins (screen pixels).
  engine::Rect GetVisibleRect(float marginX, float marginY) const;
  // Centres the camera on a site's tile with a short highlight there.
  void MoveToSite(int siteID);

  float GetZoom() const { return m_currentZoom; }
  float GetTargetZoom() const { return m_targetZoom; }
  void SetTargetZoom(float zoom) { m_targetZoom = zoom; }
  engine::Camera* GetCamera() const { return m_camera; }
  const engine::Rect& GetMapRect() const { return m_mapRect; }

  engine::Vec2 m_mousePosition;  // screen; the window's centre after set-up
  float m_targetZoom = 1.0f;
  float m_currentZoom = 1.0f;
  engine::Vec2 m_pan;  // this frame's movement
  float m_defaultZ = 1.0f;
  engine::Vec2 m_targetPosition;
  bool m_isMoving = false;
  engine::Rect m_mapRect;

 private:
  engine::Size WindowSize() const;
  // The camera's x and y (its own position when it exists, else the stored one).
  void MoveCamera(const engine::Vec2& position);

  engine::Camera* m_camera = nullptr;  // a child of the game scene
  engine::Vec2 m_position;             // kept when there is no engine camera
  InfoGen m_infoGen;
};
