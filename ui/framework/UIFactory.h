#pragma once
// The widget factory: labels, sprites, buttons, hit tests and the listeners it
// registers.
//
// TODO(ui/framework): rich text, check boxes, text fields, sliders, list rows,
// layout cursors, the hover zoom and label fitting complete the factory; the
// fonts, sprites, plain buttons, hit tests, click latches and tracked
// listeners work so far.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/Types.h"

namespace engine {
class EventListener;
class EventListenerMouse;
class EventMouse;
class Node;
class Sprite;
}  // namespace engine

class AudioM;
class ShaderM;
class TextureM;
struct OptionsData;
struct UIButton;

class UIFactory {
 public:
  UIFactory() = default;
  ~UIFactory();
  UIFactory(const UIFactory&) = delete;
  UIFactory& operator=(const UIFactory&) = delete;

  // Stores the services and sets the four fonts from the text scale.
  void InitFonts(TextureM* textureM, OptionsData* optionsData, ShaderM* shaderM, AudioM* audioM);
  // The texture registry the sprites take their pictures from (not owned).
  void SetTextureM(TextureM* textureM) { m_textureM = textureM; }

  // Registers a listener with the engine's dispatcher at a fixed priority and
  // keeps it, so the game's teardown can remove it.
  void AddFixedPriorityListener(engine::EventListener* listener, int priority);
  // A mouse listener at a fixed priority, tracked for the teardown; the caller
  // fills its callbacks.
  engine::EventListenerMouse* CreateFixedPriorityListener(int priority, const std::string& name);
  // A mouse listener on the node's scene-graph priority (priority 0; it goes
  // with the node) or at a fixed priority; tracked when asked.
  engine::EventListenerMouse* CreateMouseListener(engine::Node* node, int tracked, int priority,
                                                  const std::string& name);
  // A mouse listener on the button's back; the caller sets its handlers.
  engine::EventListenerMouse* CreateButtonListener(int priority, const std::shared_ptr<UIButton>& button);
  // Removes every listener registered here from the dispatcher.
  void RemoveAllListeners();

  // A left-aligned label of the text (or small) font at scale 0.5, black,
  // named "dLabel"; not added to a parent.
  engine::Label* CreateTTFLabel(bool small, const std::string& text);
  // An empty sprite, textured by name when the name is not empty; camera mask
  // 2 (the map camera) when userCamera is set.
  engine::Sprite* CreateSpriteFromFrame(bool userCamera, const std::string& name, const engine::Vec2& position);
  // CreateSpriteFromFrame named after its picture, added to the parent (when
  // there is one) at z and drawn by the parent's cameras unless userCamera
  // asks for the map camera; at the position and the UI scale.
  engine::Sprite* CreateSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                               const engine::Vec2& position);
  // CreateSpriteFromFrame centred in the parent (no UI scale).
  engine::Sprite* CreateCentredSprite(engine::Node* parent, bool userCamera, int z, const std::string& name,
                                      const engine::Vec2& offset);
  // A button: the back (nine-slice) at the position, the icon centred on it,
  // the label and, when asked, the green bar.
  std::shared_ptr<UIButton> CreateButton(engine::Node* parent, int z, bool centredLabel, bool smallFont, bool latch,
                                         bool greenBar, float hover, const std::string& backName,
                                         const std::string& iconName, const std::string& text,
                                         const engine::Vec2& position);

  // True when the node and all its ancestors are visible and the point lies in
  // the node's box offset by the ancestors' positions; with latch, only one
  // node a frame takes the hit.
  bool HitTest(engine::Node* node, bool latch, const engine::Vec2& point);
  // A left-button event over the node; with latch, only one node a frame takes the click.
  bool IsLeftClick(engine::EventMouse* event, engine::Node* node, bool latch);
  // TODO(ui/framework): opacity 255 or 63 with the grey shader.
  void SetNodeEnabled(engine::Node* /*node*/, bool /*enabled*/) {}
  // Clears the frame's latches (at the start of every frame's update).
  void ClearLatches() {
    m_clickedNode = nullptr;
    m_pressedNode = nullptr;
    m_hitNode = nullptr;
  }

  const std::vector<engine::EventListener*>& GetListeners() const { return m_listeners; }
  float GetUIScale() const;

  engine::Node* m_clickedNode = nullptr;  // the node that took this frame's click
  engine::Node* m_pressedNode = nullptr;  // the pressed-node latch
  engine::Node* m_hitNode = nullptr;      // the hit-node latch
  engine::Node* m_draggedNode = nullptr;  // an element being dragged, none at rest

  TextureM* m_textureM = nullptr;
  OptionsData* m_optionsData = nullptr;
  ShaderM* m_shaderM = nullptr;
  AudioM* m_audioM = nullptr;
  engine::TTFConfig m_textFont;
  engine::TTFConfig m_smallFont;
  engine::TTFConfig m_monoFont;
  engine::TTFConfig m_largeFont;

 private:
  void Track(engine::EventListener* listener);

  std::vector<engine::EventListener*> m_listeners;  // retained
};
