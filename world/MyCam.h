#pragma once
// The map camera: scrolling, zoom and the conversion between screen and map.
//
// TODO(world): the engine camera with its mask, key and edge scrolling,
// dragging, easing and zoom limits complete this class; it keeps its position,
// zoom and the map bounds so far.
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

class MyCam {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // TODO(world): creates the map camera; nothing yet.
  void InitCamera() {}
  // TODO(world): per-frame scrolling and easing; nothing yet.
  void UpdateCamera() {}
  void SetMapRect(const engine::Rect& rect) { m_mapRect = rect; }
  // Moves the camera over a map position, keeping its height.
  void SetPosition(const engine::Vec2& position) { m_position = position; }
  // Applies a zoom (the camera's height over the map).
  void ApplyView(float zoom) { m_zoom = zoom; }
  // TODO(world): the map position under the mouse; the camera's position so far.
  engine::Vec2 GetMouseWorldPos() const { return m_position; }

  engine::Vec2 m_position;
  float m_zoom = 1.0f;
  engine::Rect m_mapRect;

 private:
  InfoGen m_infoGen;
};
