/*
 * Drives the map camera once a frame from keys, mouse and zoom. UpdateCamera gathers one frame's
 * movement in m_pan, steers m_targetPosition and moves the engine camera through MoveCamera.
 * ApplyView is the single place the current zoom changes: it sets the camera's height and then
 * updates the pieces that depend on zoom. Positions are map pixels, and one screen pixel covers
 * m_currentZoom of them, which ScreenToWorld and GetVisibleRect rely on. InitCamera must run
 * first, so that m_camera and m_defaultZ exist.
 */
#include "scene/MyCam.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "platform/engine/Action.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UIFactory.h"
#include "scene/AudioM.h"
#include "scene/InputM.h"
#include "scene/KeyMap.h"
#include "world/MapM.h"
#include "scene/ShaderM.h"
#include "scene/TileEngine.h"
#include "scene/TileFull.h"

namespace {

// Scaled by zoom: at zoom 2 a held key moves 30 map pixels per frame.
constexpr float kKeyScrollStep = 15.0f;
// Fraction of the window treated as the scroll edge: 1920 pixels wide gives a 57.6-pixel band.
constexpr float kScrollEdgeBand = 0.03f;
// Each frame covers 15% of the distance left to the target.
constexpr float kGlide = 0.15f;

}  // namespace

engine::Size MyCam::WindowSize() const { return engine::Director::getInstance()->getWinSize(); }

engine::Vec2 MyCam::GetPosition() const { return m_camera ? m_camera->getPosition() : m_position; }

// m_position is updated even when the engine camera exists, so GetPosition stays correct after the
// camera goes away.
void MyCam::MoveCamera(const engine::Vec2& position) {
  m_position = position;
  if (m_camera) m_camera->setPosition(position);
}

void MyCam::InitCamera() {
  const engine::Size window = WindowSize();
  // A zero window height falls back to an aspect of 1.
  const float aspect = window.height > 0.0f ? window.width / window.height : 1.0f;
  m_camera = engine::Camera::createPerspective(60.0f, aspect, 1.0f, 10000.0f);
  m_camera->setCameraFlag(static_cast<engine::CameraFlag>(kMapCameraMask));
  if (TileEngine* scene = m_infoGen.a_tileEngine) {
    scene->addChild(m_camera);
    // Zoom 1 puts the map camera at the default camera's height; the height is m_defaultZ times
    // the zoom.
    if (engine::Camera* standard = scene->getDefaultCamera()) m_defaultZ = standard->getPositionZ();
  }
  DebugLogFloat("m_defaultZ", m_defaultZ);
  m_camera->setPosition3D(engine::Vec3(m_position.x, m_position.y, m_defaultZ * m_currentZoom));
  // The ambient target falls as the zoom grows: zoom 2 gives 0.25.
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->SetAmbientTarget(0.5f / m_targetZoom);
  if (m_infoGen.a_uiFactory) {
    engine::EventListenerMouse* listener = m_infoGen.a_uiFactory->CreateFixedPriorityListener(100, "MyCamMouse");
    listener->onMouseMove = [this](engine::EventMouse* event) { m_mousePosition = event->getLocation(); };
  }
  m_mousePosition = engine::Vec2(window.width / 2.0f, window.height / 2.0f);
}

void MyCam::SetPosition(const engine::Vec2& position) {
  MoveCamera(position);
  m_targetPosition = position;
}

void MyCam::JumpToZoom(float zoom) {
  // The step brings m_currentZoom exactly to the new zoom in one call.
  ApplyView(zoom - m_currentZoom);
  m_targetZoom = zoom;
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->SetAmbientTarget(0.5f / zoom);
}

void MyCam::UpdateCamera() {
  const engine::Size window = WindowSize();
  const float w = window.width;
  const float h = window.height;
  const float z = m_currentZoom;
  // The pan is rebuilt from zero on every frame.
  m_pan = engine::Vec2();

  // Zoom easing: every frame closes half the gap; zooming in drifts toward the cursor.
  const float gap = m_targetZoom - m_currentZoom;
  if (std::fabs(gap) > 0.00001f) {
    // Zooming in (negative gap) pulls toward the cursor: cursor 100 pixels right of centre with a
    // gap of -0.4 gives 100 * 0.2 = 20.
    if (gap < 0.0f) m_pan += (m_mousePosition - engine::Vec2(w / 2.0f, h / 2.0f)) * (std::fabs(gap) * 0.5f);
    // Half the gap per frame: a gap of 1 closes by 0.5, then 0.25, until it is within 0.00001.
    ApplyView(0.5f * gap);
  }

  // Keys, held without a repeat interval.
  KeyMap* keys = m_infoGen.a_keyMap;
  // Keys are ignored while the key map is capturing input.
  if (keys && !keys->m_isCapturing) {
    if (keys->IsActionHeld("keyScrollUp")) m_pan.y += z * kKeyScrollStep;
    if (keys->IsActionHeld("keyScrollLeft")) m_pan.x -= z * kKeyScrollStep;
    if (keys->IsActionHeld("keyScrollDown")) m_pan.y -= z * kKeyScrollStep;
    if (keys->IsActionHeld("keyScrollRight")) m_pan.x += z * kKeyScrollStep;
  }

  // Edge scrolling.
  const InputM* input = m_infoGen.a_inputM;
  // With no options file the window counts as focused.
  const bool focused = !m_infoGen.a_optionsFile || m_infoGen.a_optionsFile->m_isWindowFocused;
  const bool rightHeld = input && input->m_rightHoldMs > 0;
  const bool overInterface = input && input->m_isMouseOverUI;
  if (focused && !rightHeld && !overInterface) {
    const OptionsData* options = m_infoGen.a_optionsData;
    const float speed = options ? options->a_edgeScrollSpeed : 1.0f;
    const float uiScale = options && options->a_uiScale > 0.0f ? options->a_uiScale : 1.0f;
    // Example: speed 1, zoom 1, ui scale 1 gives 0.5; mouse x 10 on a 1920 window is 47.6 inside
    // the band, so the pan is -23.8.
    const float factor = 0.5f * speed * z / uiScale;
    const engine::Vec2 mouse = m_mousePosition;
    if (mouse.x < w * kScrollEdgeBand) m_pan.x -= std::fabs(w * kScrollEdgeBand - mouse.x) * factor;
    if (mouse.x > w * (1.0f - kScrollEdgeBand)) m_pan.x += std::fabs(mouse.x - w * (1.0f - kScrollEdgeBand)) * factor;
    if (mouse.y < h * kScrollEdgeBand) m_pan.y -= std::fabs(h * kScrollEdgeBand - mouse.y) * factor;
    if (mouse.y > h * (1.0f - kScrollEdgeBand)) m_pan.y += std::fabs(mouse.y - h * (1.0f - kScrollEdgeBand)) * factor;
  }

  // Dragging with the right button: the map follows the cursor.
  if (rightHeld) m_pan -= input->m_mouseDelta * z;

  // The target: follow the pan within the map, or glide toward it.
  const engine::Vec2 position = GetPosition();
  // Any manual movement makes the current position the target, which cancels a glide in progress.
  if (!(m_pan == engine::Vec2())) m_targetPosition = position;
  const engine::Vec2 difference = m_targetPosition - position;
  if (std::fabs(difference.x) > 1.0f || std::fabs(difference.y) > 1.0f) {
    // 15% of the distance: a target 100 pixels away moves the camera 15 this frame.
    m_pan += difference * kGlide;
  } else {
    // The view's half-size is targetZoom * w / 2 (w / 2 - k * w / 2). An axis whose pan would push
    // that edge past the map is zeroed.
    const float k = 1.0f - m_targetZoom;
    if (m_pan.x > 0.0f && m_pan.x + m_targetPosition.x + w / 2.0f - k * w / 2.0f > m_mapRect.getMaxX()) m_pan.x = 0.0f;
    if (m_pan.x < 0.0f && m_pan.x + m_targetPosition.x - w / 2.0f + k * w / 2.0f < m_mapRect.getMinX()) m_pan.x = 0.0f;
    if (m_pan.y > 0.0f && m_pan.y + m_targetPosition.y + h / 2.0f - k * h / 2.0f > m_mapRect.getMaxY()) m_pan.y = 0.0f;
    if (m_pan.y < 0.0f && m_pan.y + m_targetPosition.y - h / 2.0f + k * h / 2.0f < m_mapRect.getMinY()) m_pan.y = 0.0f;
    // The target moves with the pan, so next frame the difference stays small and no glide starts.
    m_targetPosition += m_pan;
  }

  if (!(m_pan == engine::Vec2())) {
    MoveCamera(position + m_pan);
    m_isMoving = true;
    m_pan = engine::Vec2();
  } else {
    m_isMoving = false;
  }
}

void MyCam::ApplyView(float zoomStep) {
  const engine::Size window = WindowSize();
  const float w = window.width;
  const float h = window.height;
  m_currentZoom += zoomStep;
  // Only the camera's distance changes; the map is not scaled.
  if (m_camera) m_camera->setPositionZ(m_defaultZ * m_currentZoom);

  // Keep the target inside the bounds shrunk by half the view; on a map
  // narrower than the view the lower bound wins.
  const float halfWidth = m_targetZoom * w / 2.0f;
  const float halfHeight = m_targetZoom * h / 2.0f;
  if (m_targetPosition.x > m_mapRect.getMaxX() - halfWidth) m_targetPosition.x = m_mapRect.getMaxX() - halfWidth;
  if (m_targetPosition.x < m_mapRect.getMinX() + halfWidth) m_targetPosition.x = m_mapRect.getMinX() + halfWidth;
  if (m_targetPosition.y > m_mapRect.getMaxY() - halfHeight) m_targetPosition.y = m_mapRect.getMaxY() - halfHeight;
  if (m_targetPosition.y < m_mapRect.getMinY() + halfHeight) m_targetPosition.y = m_mapRect.getMinY() + halfHeight;

  const OptionsData* options = m_infoGen.a_optionsData;
  const float uiScale = options ? options->a_uiScale : 1.0f;
  // Pointers never shrink below the ui scale: zoom 0.5 gives uiScale, zoom 3 gives 3 * uiScale.
  const float pointerScale = uiScale * std::max(1.0f, m_targetZoom);
  if (InputM* input = m_infoGen.a_inputM) {
    // Only a visible tile pointer is animated (over 0.1 s); the site outline is rescaled at once.
    if (input->m_tilePointer && input->m_tilePointer->getOpacity() > 0) {
      input->m_tilePointer->runAction(engine::ScaleTo::create(0.1f, pointerScale));
    }
    if (input->m_targetSiteOutline) input->m_targetSiteOutline->setScale(pointerScale);
  }

  const float shading =
      h > 0.0f && m_currentZoom > 0.0f ? std::min(0.75f, 2.0f / (h / 1080.0f * m_currentZoom)) : 0.75f;
  const bool dark = options && options->a_isDarkMode;
  if (TileFull* tiles = m_infoGen.a_tileFull) {
    for (engine::Sprite* sprite : tiles->GetShadedSprites()) ShaderM::SetShaderUniforms(sprite, dark, shading);
  }
}

engine::Vec2 MyCam::ScreenToWorld(const engine::Vec2& screen) const {
  const engine::Size window = WindowSize();
  // x is cut to a whole pixel and y is not: width 1365 gives 682, not 682.5.
  const engine::Vec2 centre(static_cast<float>(static_cast<int>(window.width / 2.0f)), window.height / 2.0f);
  return GetPosition() + (screen - centre) * m_currentZoom;
}

engine::Rect MyCam::GetVisibleRect(float marginX, float marginY) const {
  const engine::Size window = WindowSize();
  const engine::Vec2 position = GetPosition();
  const float z = m_currentZoom;
  // The margins are in screen pixels, so they grow with the zoom just as the view does.
  return engine::Rect(position.x - (window.width / 2.0f + marginX) * z,
                      position.y - (window.height / 2.0f + marginY) * z, (window.width + 2.0f * marginX) * z,
                      (window.height + 2.0f * marginY) * z);
}

void MyCam::MoveToSite(int siteID) {
  const MapM* map = m_infoGen.a_mapM;
  if (!map || map->m_mapSize.x <= 0) return;
  const Site site = map->m_mapSites.GetSite(siteID);
  // A site id of 0 means the site was not found.
  if (site.a_siteID == 0) return;
  const int width = map->m_mapSize.x;
  // Tile index to column and row: width 50 and index 123 give column 23, row 2.
  const engine::Vec2 centre = HexToPixel(site.a_siteIntPos % width, site.a_siteIntPos / width);
  if (m_infoGen.a_animM) m_infoGen.a_animM->ShowHighlightCircle(centre);
  SetPosition(centre);
}
