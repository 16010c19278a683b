/*
 * Turns engine mouse, wheel, keyboard and window-focus events into game actions, and keeps the
 * input state that per-frame updates build on. InitInput reads every collaborator from m_infoGen,
 * so SetInfoGen has to be called first. It creates the cursor and pointer sprites and registers
 * listeners that forward to the OnMouse* and OnWindowFocus handlers. Key events only update
 * KeyMap; UpdateKeyActions polls it each frame to act on shortcuts. Mouse handlers record
 * m_pointerAt and start hold counters, which UpdateClickHold grows from named TimerM laps. Route
 * arrows are stored per person and taken down, oldest first, by UpdateAlerts as m_inputClock
 * passes their scheduled times.
 */
#include "scene/InputM.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "actions/QuestM.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "core/RandGen.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "finance/RichM.h"
#include "frontend/UIMainMenu.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/TextField.h"
#include "save/SaveFolders.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"
#include "scene/AudioM.h"
#include "world/Counter.h"
#include "scene/KeyMap.h"
#include "scene/MapEditBrush.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"
#include "scene/TileFull.h"

namespace {

// Draw order among the UI's children: the cursor sits above the pointers.
constexpr int kCursorZ = 4999;
constexpr int kPointerZ = 4000;
// The hover and arrow orders apply among the tile scene's children, not the UI's.
constexpr int kHoverZ = 1000;
constexpr int kArrowZ = 150;
// The speed used when stepping up from the last listed speed, or from a speed that is not in the
// list.
constexpr int kFastestSpeed = 72;

using MouseButton = engine::EventMouse::MouseButton;

// Fades a node to an opacity over 0.1 s.
void FadeNode(engine::Node* node, engine::GLubyte opacity) {
  // A null node is skipped. The fade starts from the node's current opacity, so 0 hides the node
  // and 127 shows it about half opaque.
  if (node) node->runAction(engine::FadeTo::create(0.1f, opacity));
}

}  // namespace

// ---- Set-up ----

void InputM::InitInput() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Without a factory nothing is created: every sprite pointer stays null, and the rest of the
  // class checks them before use.
  if (!factory) return;
  UI* ui = m_infoGen.a_ui;
  TileEngine* scene = m_infoGen.a_tileEngine;
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();

  // The software cursor stands in for the system cursor when that is hidden.
  m_cursor = factory->CreateSprite(ui, false, kCursorZ, "UICursor", engine::Vec2());
  // The top-left anchor puts the arrow's tip at the mouse point. The sprite is shown only while
  // the system cursor is hidden.
  m_cursor->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  m_cursor->setVisible(view && !view->isCursorVisible());

  m_tilePointer = factory->CreateSprite(ui, true, kPointerZ, "OutlineCircle", engine::Vec2());
  // The pointers start invisible. PointOutlineAtTile and ShowTargetSiteOutline fade them in;
  // OnMouseMove and UpdateAlerts fade them out.
  m_tilePointer->setOpacity(0);
  m_targetSiteOutline = factory->CreateSprite(ui, true, kPointerZ, "OutlineTargetSite", engine::Vec2());
  m_targetSiteOutline->setOpacity(0);
  m_edgePointer = factory->CreateSprite(ui, false, kPointerZ, "OutlineArrow", engine::Vec2());
  m_edgePointer->setOpacity(0);

  engine::EventListenerMouse* wheel = factory->CreateFixedPriorityListener(100, "InputWheel");
  wheel->onMouseScroll = [this](engine::EventMouse* event) { OnMouseScroll(event); };

  engine::EventListenerKeyboard* keys = factory->CreateKeyboardListener(1, "InputKeys");
  KeyMap* keyMap = m_infoGen.a_keyMap;
  // The KeyMap pointer is captured once here, so a later change to m_infoGen.a_keyMap is not seen
  // by these lambdas.
  keys->onKeyPressed = [keyMap](engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (keyMap) keyMap->OnKeyPressed(static_cast<int>(code));
  };
  keys->onKeyReleased = [keyMap](engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (keyMap) keyMap->OnKeyReleased(static_cast<int>(code));
  };
  factory->AddFixedPriorityListener(keys, 100, "InputKeys");

  // A lower fixed priority is dispatched earlier, so at -1 m_pointerAt and m_isMouseOverUI are
  // already current when the widgets' and the map's handlers run.
  engine::EventListenerMouse* mouse = factory->CreateFixedPriorityListener(-1, "InputMouse");
  mouse->onMouseDown = [this](engine::EventMouse* event) { OnMouseDown(event); };
  mouse->onMouseUp = [this](engine::EventMouse* event) { OnMouseUp(event); };
  mouse->onMouseMove = [this](engine::EventMouse* event) { OnMouseMove(event); };

  // Both events reach one handler, which tells them apart by the event name.
  for (const char* name : {engine::GLViewImpl::EVENT_WINDOW_FOCUSED, engine::GLViewImpl::EVENT_WINDOW_UNFOCUSED}) {
    factory->AddFixedPriorityListener(
        engine::EventListenerCustom::create(name, [this](engine::EventCustom* event) { OnWindowFocus(event); }), 1,
        name);
  }
  // The focus events only report changes, so the starting state is read here. A missing view
  // counts as focused.
  if (m_infoGen.a_optionsFile) m_infoGen.a_optionsFile->m_isWindowFocused = !view || view->isWindowFocused();

  m_hoverLabel = factory->CreateTTFLabel(false, "");
  // The map camera mask and the tile-scene parent make the label and outline move with the map.
  // Both stay hidden until hover code shows them.
  m_hoverLabel->setCameraMask(kMapCameraMask, true);
  m_hoverLabel->setVisible(false);
  if (scene) scene->addChild(m_hoverLabel, kHoverZ);
  m_hoverOutline = factory->CreateSpriteFromFrame(true, "OutlineCircle", engine::Vec2());
  // About a quarter opaque.
  m_hoverOutline->setOpacity(63);
  m_hoverOutline->setVisible(false);
  if (scene) scene->addChild(m_hoverOutline, kHoverZ);
}

// ---- Helpers ----

bool InputM::IsMenuOverGame() const {
  const TileEngine* scene = m_infoGen.a_tileEngine;
  const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  // False unless the tile engine, the running scene and the stored main-menu scene all exist and
  // the running scene is that menu.
  return scene && running && scene->m_mainMenuScene && running == static_cast<engine::Scene*>(scene->m_mainMenuScene);
}

int InputM::MapWidth() const { return m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.x : 0; }

engine::Vec2 InputM::TileCentre(int tileIndex) const {
  const int width = MapWidth();
  // A zero width would divide by zero below, so the origin is returned instead.
  if (width <= 0) return engine::Vec2();
  // Indices run row by row. With width 50, index 123 gives column 23, row 2.
  return HexToPixel(tileIndex % width, tileIndex / width);
}

v2i InputM::GetMouseTile() const {
  // Without a camera, the last world position stored by UpdateClickHold is used.
  const engine::Vec2 world = m_infoGen.a_myCam ? m_infoGen.a_myCam->GetMouseWorldPos() : m_mouseWorld;
  return PixelToHex(world);
}

// ---- Mouse ----

void InputM::OnMouseDown(engine::EventMouse* event) {
  // The position is recorded even while the menu is over the game.
  m_pointerAt = event->getLocation();
  if (IsMenuOverGame()) return;
  TimerM* timers = m_infoGen.a_timerM;
  // Only the first press starts a hold: 0 means not held. The lap taken here drops the time before
  // the press, and setting 1 lets UpdateClickHold begin adding laps.
  if (event->getMouseButton() == MouseButton::BUTTON_LEFT && m_leftHoldMs == 0) {
    if (timers) timers->Lap(TimerM::kMilliseconds, "LeftClickHold");
    m_leftHoldMs = 1;
    // The brush paints on press, while dragging (OnMouseMove) and on release.
    ApplyEditorBrush();
  } else if (event->getMouseButton() == MouseButton::BUTTON_RIGHT && m_rightHoldMs == 0) {
    if (timers) timers->Lap(TimerM::kMilliseconds, "RightClickHold");
    m_rightHoldMs = 1;
  }
}

void InputM::OnMouseUp(engine::EventMouse* event) {
  m_pointerAt = event->getLocation();
  // Any release ends a panel drag, before the menu check, so the drag clears even while the menu
  // is up.
  m_draggedPanel = nullptr;
  if (IsMenuOverGame()) return;
  if (event->getMouseButton() == MouseButton::BUTTON_LEFT) {
    // A release over the interface (including an editor backdrop) neither places nor removes
    // sites.
    if (!m_isMouseOverUI) {
      ApplyEditorBrush();
      MapM* map = m_infoGen.a_mapM;
      const v2i tile = GetMouseTile();
      const int width = MapWidth();
      // Sites are only placed on, or taken from, tiles of the map.
      const bool onMap = map && tile.x >= 0 && tile.x < width && tile.y >= 0 && tile.y < map->m_mapSize.y &&
                         map->IsInsideMap(width * tile.y + tile.x);
      const int tileIndex = width * tile.y + tile.x;
      // The pending placement is spent by this release whether or not a site was placed.
      if (m_pendingSiteObjInfoID != 0) {
        if (onMap) {
          const int site = map->m_mapSites.CreateSite(tileIndex, m_pendingSiteObjInfoID);
          if (m_infoGen.a_tileFull) m_infoGen.a_tileFull->AddSiteButton(site);
        } else {
          DebugLogInt2("WARNING: Site not placed, the tile is outside the map", tile.x, tile.y);
        }
        m_pendingSiteObjInfoID = 0;
      }
      if (m_pendingSiteRemoval) {
        // Off the map, a default Site is used, and its id 0 means no site.
        const Site site = onMap ? map->m_mapSites.GetSiteAtPos(tileIndex) : Site();
        // A site people use (a home, a job, a school, a passion) stays: they
        // would be left pointing at nothing.
        if (site.a_siteID != 0 && map->m_mapSites.IsSiteVacant(site)) {
          if (m_infoGen.a_tileFull) m_infoGen.a_tileFull->RemoveMapSiteSprite(tileIndex);
          map->m_mapSites.RemoveSite(site.a_siteID);
        } else if (site.a_siteID != 0) {
          DebugLogInt("ERROR: Site in use, not deleted", site.a_siteID);
          if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash && m_infoGen.a_xmlSheets) {
            m_infoGen.a_ui->m_topDash->PushErrorNote(m_infoGen.a_xmlSheets->Translate(
                "devSiteInUse", "SITENAME", map->m_mapSites.GetSiteName(site.a_siteID)));
          }
        }
        // Removal mode ends after one release, even over an empty tile.
        m_pendingSiteRemoval = false;
      }
    }
    m_leftHoldMs = 0;
  } else if (event->getMouseButton() == MouseButton::BUTTON_RIGHT) {
    m_rightHoldMs = 0;
  }
}

void InputM::OnMouseMove(engine::EventMouse* event) {
  // This test uses the over-interface flag from the previous move, which is updated only below.
  if (m_isMouseOverUI) {
    ClearHover();
  } else if (m_leftHoldMs > 0) {
    ApplyEditorBrush();
  }
  // Any movement restarts the idle time that UpdateMouse accumulates.
  m_mouseIdleMs = 0;
  m_pointerAt = event->getLocation();
  m_isMouseOverUI = m_infoGen.a_ui && m_infoGen.a_ui->IsPointOverInterface(m_pointerAt);
  // Moving the mouse hides the tile and edge pointers until PointOutlineAtTile shows them again.
  FadeNode(m_tilePointer, 0);
  FadeNode(m_edgePointer, 0);
  // Restores the windows that PointOutlineAtTile faded.
  if (m_windowsFaded) {
    if (m_infoGen.a_ui) m_infoGen.a_ui->FadeAllWindows(false);
    m_windowsFaded = false;
  }
  // Lets UpdateAlerts fade the target outline unless ShowTargetSiteOutline runs again.
  m_keepTargetOutline = false;
}

void InputM::OnMouseScroll(engine::EventMouse* event) {
  MyCam* camera = m_infoGen.a_myCam;
  if (!camera) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Rect bounds = camera->GetMapRect();
  float zoom = camera->GetTargetZoom();
  bool changed = false;
  // A negative scroll raises the zoom value, which shows more of the map.
  if (event->getScrollY() < 0.0f) {
    // Away from the player: more of the map, up to about 70 % of it.
    float limit = 1.0e9f;
    if (window.width > 0.0f && window.height > 0.0f) {
      // For a 4000×3000 map in a 1000×750 window both ratios give 2.8. Zoom 2.5 passes and becomes
      // 3.25, after which zooming out stops.
      limit = std::min(bounds.size.width * 0.7f / window.width, bounds.size.height * 0.7f / window.height);
    }
    if (zoom <= limit) {
      zoom += zoom < 2.0f ? 0.5f : 0.75f;
      changed = true;
    }
  } else if (event->getScrollY() > 0.0f) {
    const OptionsData* options = m_infoGen.a_optionsData;
    const float uiScale = options && options->a_uiScale > 0.0f ? options->a_uiScale : 1.0f;
    // The zoom-in floor is 1 / uiScale, or 0.5 / uiScale in debug mode; a UI scale of 2 gives 0.5.
    const float limit = (options && options->a_isDebug ? 0.5f : 1.0f) / uiScale;
    if (zoom > limit) {
      // Steps shrink near the floor. For example, 1.25 becomes 1.0, and 1.75 becomes 1.25.
      zoom -= zoom < 1.5f ? 0.25f : (zoom < 2.0f ? 0.5f : 0.75f);
      changed = true;
    }
  }
  if (changed) {
    camera->SetTargetZoom(zoom);
    // Ambient volume target falls as zoom rises: zoom 2 gives 0.25.
    if (m_infoGen.a_audioM) m_infoGen.a_audioM->SetAmbientTarget(0.5f / zoom);
  }
  // Runs even when the zoom did not change.
  RescaleMarkers();
}

void InputM::OnWindowFocus(engine::EventCustom* event) {
  // A null event counts as unfocused.
  const bool focused = event && event->getEventName() == engine::GLViewImpl::EVENT_WINDOW_FOCUSED;
  DebugLog(focused ? "WINDOW FOCUSED" : "WINDOW UNFOCUSED");
  if (m_infoGen.a_optionsFile) m_infoGen.a_optionsFile->m_isWindowFocused = focused;
}

bool InputM::IsMouseOverNode(engine::Node* node) const {
  if (!node || m_isMouseOverUI) return false;
  // While a panel is dragged, no map node reports the mouse over it.
  if (m_draggedPanel) return false;
  // Where this event puts the pointer: the camera hears of a move only after
  // the map's own handlers, which would otherwise look where it was before.
  const engine::Vec2 world = m_infoGen.a_myCam ? m_infoGen.a_myCam->ScreenToWorld(m_pointerAt) : m_mouseWorld;
  return node->getBoundingBox().containsPoint(world);
}

void InputM::OnClickMap(int tileIndex) {
  MapM* map = m_infoGen.a_mapM;
  if (!map || !map->IsInsideMap(tileIndex)) return;
  UI* ui = m_infoGen.a_ui;
  PeopleM* people = m_infoGen.a_peopleM;
  const int personID = people ? people->m_selectedPerson : 0;
  // A click needs a selected person who exists; otherwise a translated note is shown and nothing
  // opens.
  if (!people || !people->GetPerson(personID, false)) {
    if (ui && ui->m_topDash && m_infoGen.a_xmlSheets) {
      ui->m_topDash->PushErrorNote(m_infoGen.a_xmlSheets->Translate("noPersonSelected"));
    }
    return;
  }
  const Site site = map->m_mapSites.GetSiteAtPos(tileIndex);
  if (site.a_siteID == 0) {
    if (ui && ui->m_topDash) ui->m_topDash->PushErrorNote("ERROR: No site at clicked pos");
    return;
  }
  if (ui && ui->m_aLayout) ui->m_aLayout->OpenActionLayout(site.a_siteID, personID, "");
}

void InputM::ClearHover() {
  // Hover sprites are removed from their parents and forgotten. Resetting the tile to (-1, -1)
  // marks that nothing is hovered.
  for (engine::Sprite* sprite : m_hoverSprites) sprite->removeFromParentAndCleanup(true);
  m_hoverSprites.clear();
  if (m_hoverOutline) m_hoverOutline->setVisible(false);
  if (m_hoverLabel) m_hoverLabel->setVisible(false);
  m_hoverTile = v2i(-1, -1);
}

void InputM::ApplyEditorBrush() {
  // Does nothing over the interface, under the menu, or while no edit brush is active.
  if (m_isMouseOverUI || IsMenuOverGame()) return;
  const MapEditBrush* brush = m_infoGen.a_ui ? m_infoGen.a_ui->GetMapEditBrush() : nullptr;
  if (!brush || !m_infoGen.a_mapM) return;
  PaintEditBrush(*m_infoGen.a_mapM, m_infoGen.a_tileFull, *brush, GetMouseTile());
}

// ---- Per frame ----

void InputM::UpdateClickHold() {
  TimerM* timers = m_infoGen.a_timerM;
  // The counters grow only once OnMouseDown has set them non-zero.
  if (timers && m_leftHoldMs > 0) m_leftHoldMs += timers->Lap(TimerM::kMilliseconds, "LeftClickHold");
  if (timers && m_rightHoldMs > 0) m_rightHoldMs += timers->Lap(TimerM::kMilliseconds, "RightClickHold");
  // Without a camera the position stays put, so the delta is zero.
  const engine::Vec2 screen = m_infoGen.a_myCam ? m_infoGen.a_myCam->m_mousePosition : m_mouseScreen;
  // The delta is the screen movement since the last call.
  m_mouseDelta = screen - m_mouseScreen;
  m_mouseScreen = screen;
  if (m_infoGen.a_myCam) m_mouseWorld = m_infoGen.a_myCam->GetMouseWorldPos();
  if (m_cursor) m_cursor->setPosition(screen);
}

void InputM::UpdateAlerts() {
  UpdateClickHold();
  TimerM* timers = m_infoGen.a_timerM;
  if (!timers) return;

  // One lap ages every pending confirmation by the same amount.
  const int confirmLap = timers->Lap(TimerM::kMilliseconds, "ConfirmWareAction");
  for (auto& [id, age] : m_pendingConfirmations) age += confirmLap;
  // At most one expired entry is removed per call. The break is required because erase invalidates
  // the iterator the loop would advance.
  for (auto it = m_pendingConfirmations.begin(); it != m_pendingConfirmations.end(); ++it) {
    if (it->second > kConfirmTimeoutMs) {
      DebugLogInt("Been long enough since confirm, unconfirming", it->first);
      m_pendingConfirmations.erase(it);
      break;
    }
  }

  const int alertLap = timers->Lap(TimerM::kMilliseconds, "AutoModeOffAlert");
  // -1 means armed and not counting. AdvanceAutoModeAlert sets 0 after showing its note; 30 s
  // later the state resets and the timer re-arms. Because the timer starts at 0, the first note
  // can appear only after that first reset.
  if (m_autoModeAlertTimer >= 0) {
    m_autoModeAlertTimer += alertLap;
    if (m_autoModeAlertTimer > kAutoModeAlertResetMs) {
      DebugLog("Resetting automode alert");
      m_autoModeAlertState = 0;
      m_autoModeAlertTimer = -1;
    }
  }

  // Laps are in milliseconds, so a 16 ms lap adds 0.016 s.
  m_inputClock += static_cast<float>(timers->Lap(TimerM::kMilliseconds, "PersonArrowRemoves")) / 1000.0f;
  for (auto& [personID, times] : m_arrowRemovals) {
    // Only each person's earliest scheduled time is checked.
    if (times.empty() || !(times.front() < m_inputClock)) continue;
    times.pop_front();
    // operator[] creates an empty list for a person with no arrows, in which case the time is
    // spent without removing anything.
    std::list<engine::Sprite*>& arrows = m_routeArrows[personID];
    if (!arrows.empty()) {
      arrows.front()->removeFromParentAndCleanup(true);
      arrows.pop_front();
    }
    // At most one arrow is removed per call, across all persons.
    break;
  }

  // The running-action test keeps a fade already under way from being restarted every frame.
  if (!m_keepTargetOutline && m_targetSiteOutline && m_targetSiteOutline->getOpacity() > 0 &&
      m_targetSiteOutline->getNumberOfRunningActions() == 0) {
    FadeNode(m_targetSiteOutline, 0);
  }
}

void InputM::UpdateMouse() {
  const v2i tile = GetMouseTile();
  if (!(tile == m_hoverTile)) m_hoverTile = tile;
  // Grows until OnMouseMove sets it back to 0.
  if (m_infoGen.a_timerM) m_mouseIdleMs += m_infoGen.a_timerM->Lap(TimerM::kMilliseconds, "MouseIdleTime");
  if (m_cursor && m_infoGen.a_myCam) m_cursor->setPosition(m_infoGen.a_myCam->m_mousePosition);
}

void InputM::AdvanceAutoModeAlert(int expectedState, int newState) {
  // A step happens only from the expected state, so out-of-order calls are ignored and the states
  // advance in sequence.
  if (m_autoModeAlertState == expectedState) {
    DebugLogInt("Automode alert new state", newState);
    m_autoModeAlertState = newState;
  }
  // The note shows only while the timer is armed. Showing it resets the state and starts the
  // timer, which blocks repeats for 30 s.
  if (m_autoModeAlertState == 4 && m_autoModeAlertTimer < 0) {
    DebugLog("Automode alert final state reached");
    if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash && m_infoGen.a_xmlSheets) {
      m_infoGen.a_ui->m_topDash->PushErrorNote(m_infoGen.a_xmlSheets->Translate("idleModeOffWarning"));
    }
    m_autoModeAlertState = 0;
    m_autoModeAlertTimer = 0;
  }
}

void InputM::StepGameSpeed(bool up) {
  const Counter* clock = m_infoGen.a_counter;
  UI* ui = m_infoGen.a_ui;
  if (!clock || !ui || !ui->m_topDash) return;
  // A paused clock counts as speed 0.
  const int current = clock->m_isPaused ? 0 : static_cast<int>(clock->m_gameSpeed);
  const std::vector<int>& speeds = ui->m_gameSpeeds;
  const auto found = std::find(speeds.begin(), speeds.end(), current);
  int next = 0;
  if (up) {
    // With speeds {0, 1, 3, 6}: up from 3 gives 6, up from 6 gives kFastestSpeed, and up from a
    // speed not in the list also gives kFastestSpeed.
    next = found != speeds.end() && std::next(found) != speeds.end() ? *std::next(found) : kFastestSpeed;
  } else {
    // Down from the first speed, or from a speed not in the list, gives 0.
    next = found != speeds.end() && found != speeds.begin() ? *std::prev(found) : 0;
  }
  ui->m_topDash->SetGameSpeed(next);
}

void InputM::UpdateKeyActions() {
  KeyMap* keys = m_infoGen.a_keyMap;
  TimerM* timers = m_infoGen.a_timerM;
  // No shortcuts act while KeyMap is capturing a binding.
  if (!keys || !timers || keys->m_isCapturing) return;
  // The keys a player types into a text field are no shortcuts; the flag
  // holds while a field has the keyboard.
  if (keys->m_isTyping && !engine::ui::TextField::getFocused()) keys->m_isTyping = false;
  if (keys->m_isTyping) return;

  if (keys->IsActionKeyDown("keySpeedUp", *timers, 150)) StepGameSpeed(true);
  if (keys->IsActionKeyDown("keySpeedDown", *timers, 150)) StepGameSpeed(false);

  PeopleM* people = m_infoGen.a_peopleM;
  if (people) {
    const std::vector<int> members = people->GetPersonIDs();
    // Keys 1 to 9 select the nth person of GetPersonIDs; a number beyond the count does nothing.
    // If several are held, the highest wins, since later ones overwrite.
    for (int n = 1; n <= 9; ++n) {
      if (!keys->IsActionHeld("keySelectChar" + std::to_string(n))) continue;
      if (static_cast<int>(members.size()) < n) continue;
      const int chosen = members[static_cast<std::size_t>(n - 1)];
      if (people->m_selectedPerson != chosen) {
        people->m_selectedPerson = chosen;
        if (m_infoGen.a_ui) m_infoGen.a_ui->RefreshForSelectedPerson();
      }
    }
    // Person keys need an existing selected person. This also ensures that keys, timers and people
    // are non-null inside UpdatePersonKeys.
    if (people->GetPerson(people->m_selectedPerson, false)) UpdatePersonKeys();
  }

  if (keys->IsActionKeyDown("keyQuickSave", *timers, 2000) && m_infoGen.a_tileEngine && m_infoGen.a_xmlSheets) {
    // The folder name comes from the translated name, with "quicksave" as a fallback argument. The
    // sound plays only when the save reports success.
    const std::string name = MakeSaveFolderName(m_infoGen.a_xmlSheets->Translate("quickSaveFileName"), "quicksave");
    if (m_infoGen.a_tileEngine->SaveGameToDirectory(name, m_infoGen.a_xmlSheets->Translate("quickSaved"))) {
      if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxNotifyMallet5");
    }
  }
}

void InputM::UpdatePersonKeys() {
  KeyMap* keys = m_infoGen.a_keyMap;
  TimerM* timers = m_infoGen.a_timerM;
  PeopleM* people = m_infoGen.a_peopleM;
  UI* ui = m_infoGen.a_ui;
  if (!ui) return;
  // Relies on the caller having checked keys, timers and people.
  const std::vector<int> members = people->GetPersonIDs();
  const auto position = std::find(members.begin(), members.end(), people->m_selectedPerson);

  int chosen = people->m_selectedPerson;
  if (keys->IsActionKeyDown("keySelectCharNext", *timers, 300) && position != members.end()) {
    // Next wraps from the last person to the first. If the selected id is not in the list, neither
    // key moves the selection.
    chosen = std::next(position) != members.end() ? *std::next(position) : members.front();
  }
  if (keys->IsActionKeyDown("keySelectCharPrev", *timers, 300) && position != members.end()) {
    // Previous wraps to the last person. If both keys fire in one call, this one wins, since both
    // start from the same position.
    chosen = position != members.begin() ? *std::prev(position) : members.back();
  }
  if (chosen != people->m_selectedPerson) {
    people->m_selectedPerson = chosen;
    ui->RefreshForSelectedPerson();
  }
  const int person = people->m_selectedPerson;

  if (keys->IsActionKeyDown("keyOpenSheetSocial", *timers, 300) && ui->m_relations) {
    if (ui->m_relations->IsUIParentVisible()) {
      ui->m_relations->CloseRelations();
    } else {
      ui->m_relations->OpenRelations(person);
    }
  }
  if (keys->IsActionKeyDown("keyOpenSheetStatus", *timers, 300) && ui->m_character) {
    if (ui->m_character->IsUIParentVisible()) {
      ui->m_character->CloseCharacter();
    } else {
      ui->m_character->OpenCharacter(person);
    }
  }
  if (keys->IsActionKeyDown("keyOpenSheetTime", *timers, 300)) {
    if (ui->HasHoursStatement(person)) {
      ui->DeleteHoursStatement(person);
    } else {
      ui->OpenTimeChart(person);
    }
  }
  if (keys->IsActionKeyDown("keyOpenSheetXP", *timers, 300)) {
    if (ui->HasExperienceStatement(person)) {
      ui->DeleteExperienceStatement(person);
    } else {
      ui->OpenExperienceChart(person);
    }
  }
  UITopDash* topDash = ui->m_topDash;
  // An open panel is closed. Otherwise every window is closed first and the panel is opened, so
  // these panels open one at a time; the sheet toggles above do not do this.
  const auto toggle = [topDash](auto* panel, auto open, auto close) {
    if (!panel) return;
    if (panel->IsUIParentVisible()) {
      close();
    } else {
      if (topDash) topDash->CloseAllWindows();
      open();
    }
  };
  if (keys->IsActionKeyDown("keyOpenSearchWindow", *timers, 300)) {
    toggle(
        ui->m_search, [&] { ui->m_search->OpenSearch(person); }, [&] { ui->m_search->CloseSearch(); });
  }
  if (keys->IsActionKeyDown("keyOpenAssetWindow", *timers, 300)) {
    toggle(
        ui->m_assets, [&] { ui->m_assets->OpenAssets(person); }, [&] { ui->m_assets->CloseAssets(); });
  }
  if (keys->IsActionKeyDown("keyOpenStocksWindow", *timers, 300)) {
    toggle(
        ui->m_stocks,
        [&] {
          ui->m_stocks->OpenStocks(person);
          // Opening stocks from the key also creates the stock-market quest.
          if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestStockMarket, 0);
        },
        [&] { ui->m_stocks->CloseStocks(); });
  }
  if (keys->IsActionKeyDown("keyOpenSummaryWindow", *timers, 300)) {
    toggle(
        ui->m_summary, [&] { ui->m_summary->OpenSummary(); }, [&] { ui->m_summary->CloseUIParent(); });
  }
  if (keys->IsActionKeyDown("keyOpenFinanceWindow", *timers, 300)) {
    toggle(
        ui->GetHouseholdStatement(), [&] { ui->OpenHouseholdStatement(0); }, [&] { ui->CloseHouseholdStatement(); });
    // Keeps the top bar's buttons in step with the finance window's new state.
    if (topDash) topDash->UpdateWindowButtons();
  }
  // The influence key is not even read until the rich level is above 0.
  if (m_infoGen.a_richM && m_infoGen.a_richM->a_richMLevel > 0 &&
      keys->IsActionKeyDown("keyOpenInfluenceWindow", *timers, 300)) {
    toggle(
        ui->m_rich, [&] { ui->m_rich->OpenRich(person); }, [&] { ui->m_rich->CloseRich(); });
  }
}

// ---- Pointers and arrows ----

void InputM::PointOutlineAtTile(int tileIndex) {
  const engine::Vec2 centre = TileCentre(tileIndex);
  const OptionsData* options = m_infoGen.a_optionsData;
  const float uiScale = options ? options->a_uiScale : 1.0f;
  MyCam* camera = m_infoGen.a_myCam;
  const float zoom = camera ? camera->GetZoom() : 1.0f;
  if (m_tilePointer) {
    // Scale never drops below the UI scale: zoom 0.5 keeps 1 × uiScale, while zoom 3 gives 3 ×
    // uiScale.
    m_tilePointer->setScale(uiScale * std::max(1.0f, zoom));
    m_tilePointer->setPosition(centre);
    FadeNode(m_tilePointer, 127);
  }
  // The edge arrow appears only when the tile's centre lies outside the visible rect.
  if (camera && m_edgePointer && !camera->GetVisibleRect(0.0f, 0.0f).containsPoint(centre)) {
    FadeNode(m_edgePointer, 192);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float w = window.width;
    const float h = window.height;
    const engine::Vec2 middle = camera->ScreenToWorld(engine::Vec2(w / 2.0f, h / 2.0f));
    // Angle from the screen's centre, in world coordinates, to the tile, truncated to an integer.
    const int r = static_cast<int>(180.0f - AngleBetweenPoints(centre, middle));
    m_edgePointer->setRotation(static_cast<float>(r));
    const float m = uiScale * 60.0f;
    // The angle picks the screen edge, inset by 60 px times the UI scale. For example, r = 100
    // places the arrow at the left edge, halfway up.
    if (r <= 45 || r >= 315) {
      m_edgePointer->setPosition(w / 2.0f, m);
    } else if (r <= 135) {
      m_edgePointer->setPosition(m, h / 2.0f);
    } else if (r <= 225) {
      m_edgePointer->setPosition(w / 2.0f, h - m);
    } else {
      m_edgePointer->setPosition(w - m, h / 2.0f);
    }
  }
  // The other windows fade so the map shows; the one the pointer reads from stays.
  if (!m_windowsFaded) {
    if (m_infoGen.a_ui) m_infoGen.a_ui->FadeAllWindows(true, &m_pointerAt);
    m_windowsFaded = true;
  }
}

void InputM::ShowTargetSiteOutline(const engine::Vec2& position) {
  // Set even without a sprite, so UpdateAlerts leaves the outline alone until the next mouse move.
  m_keepTargetOutline = true;
  if (!m_targetSiteOutline) return;
  const float zoom = m_infoGen.a_myCam ? m_infoGen.a_myCam->GetZoom() : 1.0f;
  const float uiScale = m_infoGen.a_optionsData ? m_infoGen.a_optionsData->a_uiScale : 1.0f;
  m_targetSiteOutline->setScale(std::max(1.0f, zoom) * uiScale);
  m_targetSiteOutline->setPosition(position);
  FadeNode(m_targetSiteOutline, 127);
}

void InputM::DrawRouteArrows(int personID, const std::list<int>& path) {
  // The person's old arrows go first, so one route is shown per person.
  ClearRouteArrows(personID);
  TileEngine* scene = m_infoGen.a_tileEngine;
  int previous = -1;
  if (m_infoGen.a_peopleM) {
    // The first arrow points from the person's current tile. Without a person it has no direction
    // of its own, since from equals centre.
    if (const auto person = m_infoGen.a_peopleM->GetPerson(personID, false)) previous = person->GetTileIndex();
  }
  std::list<engine::Sprite*>& arrows = m_routeArrows[personID];
  for (int tile : path) {
    const engine::Vec2 centre = TileCentre(tile);
    const engine::Vec2 from = previous >= 0 ? TileCentre(previous) : centre;
    const int direction = AngleToDirection(AngleBetweenPoints(from, centre));
    engine::Sprite* arrow = engine::Sprite::create();
    if (m_infoGen.a_textureM) m_infoGen.a_textureM->SetSpriteTexture(arrow, false, "ExitArrow");
    arrow->setPosition(centre);
    // Each direction step turns the arrow 60°: direction 1 gives 0°, direction 3 gives 120°.
    arrow->setRotation(60.0f * static_cast<float>(direction - 1));
    arrow->setCameraMask(kMapCameraMask, true);
    if (scene) scene->addChild(arrow, kArrowZ);
    // The arrows follow the path's order, so removals from the front take the earliest steps
    // first.
    arrows.push_back(arrow);
    previous = tile;
  }
}

void InputM::ClearRouteArrows(int personID) {
  const auto found = m_routeArrows.find(personID);
  if (found == m_routeArrows.end()) return;
  for (engine::Sprite* arrow : found->second) arrow->removeFromParentAndCleanup(true);
  // The map entry and any scheduled removal times are kept.
  found->second.clear();
}

// UpdateAlerts checks only the front time, so times must be scheduled in increasing order.
void InputM::ScheduleArrowRemoval(int personID, float atSeconds) { m_arrowRemovals[personID].push_back(atSeconds); }

void InputM::RescaleMarkers() {
  // The target zoom, floored at 1, sizes the markers for where the camera is heading.
  const float zoom = std::max(1.0f, m_infoGen.a_myCam ? m_infoGen.a_myCam->GetTargetZoom() : 1.0f);
  const float uiScale = m_infoGen.a_optionsData ? m_infoGen.a_optionsData->a_uiScale : 1.0f;
  if (TileFull* tiles = m_infoGen.a_tileFull) {
    // With UI scale 1 and zoom 2, buttons get 2.5, labels 1.25 and person sprites 0.7.
    const float scale = uiScale * zoom * 1.25f;
    for (const auto& [tile, button] : tiles->m_siteButtons) {
      if (!button || !button->a_back) continue;
      // Stopping actions keeps a running scale action from overwriting the new scale.
      button->a_back->stopAllActions();
      button->a_scale = scale;
      button->a_back->setScale(scale);
      if (button->a_icon) button->a_icon->setScale(1.0f);
      if (button->a_label) button->a_label->setScale(scale * 0.5f);
    }
    // Stored on TileFull alongside the buttons' new scale.
    tiles->m_markerZoom = zoom;
  }
  if (PeopleM* people = m_infoGen.a_peopleM) {
    for (int id : people->GetPersonIDs()) {
      const std::shared_ptr<Person> person = people->GetPerson(id, false);
      if (person && person->m_sprite) person->m_sprite->setScale(zoom * 0.35f);
    }
  }
}

void InputM::AddMouseBlockingBackdrop(engine::Node* panel) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !panel) return;
  // Drawn at z -1 behind the panel's children. The -20 offset together with the +40 size gives a
  // 20-unit margin on every side: a 300×200 panel gets 340×240 starting at (-20, -20).
  engine::Sprite* backdrop = factory->CreateSprite(panel, false, -1, "UIBlankBlank", engine::Vec2(-20.0f, -20.0f));
  backdrop->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // In the panel's own units: the panel's scale (the interface scale of a
  // window's frame) already sizes it on the screen, so the area covers the
  // panel and its margin at every scale, not the panel times the scale again.
  const engine::Size size = panel->getContentSize();
  backdrop->setContentSize(engine::Size(size.width + 40.0f, size.height + 40.0f));
  backdrop->setScale(1.0f);
  // An area that takes clicks, not a picture: nothing of it is drawn.
  backdrop->setOpacity(0);
  engine::EventListenerMouse* listener = factory->CreateMouseListener(backdrop, 0, 0, "");
  listener->onMouseDown = [this, factory, backdrop](engine::EventMouse* event) {
    // A press inside the backdrop marks the mouse as over the interface, so the release that
    // follows places or removes no site.
    if (factory->HitTest(backdrop, false, event->getLocation())) m_isMouseOverUI = true;
  };
}

std::string InputM::GetRandomClickSound() {
  // Draws from the frame stream; without a generator the draw is 0.
  const int draw = m_infoGen.a_randGen ? m_infoGen.a_randGen->FrameStream().RandInt() : 0;
  return GetGentleClickSound(static_cast<unsigned>(draw));
}
