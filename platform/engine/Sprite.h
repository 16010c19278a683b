#pragma once
// A textured rectangle. Texture rects are in texture pixels with the origin at
// the picture's top-left. With a centre rect (normalised, top-left origin) the
// sprite is a nine-slice: corners keep their size, edges stretch along their
// own axis and the centre both ways.
#include <chrono>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Texture2D.h"

namespace engine {

class Sprite : public Node {
 public:
  // An empty sprite: no texture, rect (0,0,0,0), draws nothing.
  static Sprite* create();
  // Null when the file cannot be loaded.
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  bool init() override;

  // An empty rect adopts the whole texture; otherwise rect and size stay.
  virtual void setTexture(Texture2D* texture);
  void setTexture(const std::string& filename);
  Texture2D* getTexture() const { return m_texture.get(); }
  // Sets the rect and makes the content size the rect's size.
  virtual void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return m_rect; }
  void setFlippedX(bool flipped) { m_flippedX = flipped; }
  void setFlippedY(bool flipped) { m_flippedY = flipped; }
  bool isFlippedX() const { return m_flippedX; }
  bool isFlippedY() const { return m_flippedY; }

  void setCenterRectNormalized(const Rect& rect);
  const Rect& getCenterRectNormalized() const { return m_centerRect; }
  bool isNineSlice() const { return m_nineSlice; }

  void draw(Renderer& renderer) override;
  // The quads this sprite would draw (nine-slice gives up to nine), in scene
  // space with the latest traversal's transform and colour.
  int buildQuads(V3F_C4B_T2F* out, int maxQuads) const;

 protected:
  Sprite() = default;

 private:
  RefPtr<Texture2D> m_texture;
  Rect m_rect;
  Rect m_centerRect{0.0f, 0.0f, 1.0f, 1.0f};
  bool m_nineSlice = false;
  bool m_flippedX = false, m_flippedY = false;
};

// Asks the texture cache's threads to decode the pictures of the shown
// sprites under root that wait for their first draw, so that the frame that
// draws them only uploads them, and the main thread sets a scene up
// meanwhile.
void AskForShownPictures(Node* root);

// Decodes and uploads, ahead of their first draw, the pictures of the shown
// sprites under root that still wait for it, until the deadline has passed;
// true once none is left waiting. A scene getting its first frame ready
// does this while it waits for its larger pictures.
bool LoadShownPictures(Node* root, std::chrono::steady_clock::time_point deadline);

}  // namespace engine
