#pragma once
// An off-screen picture that nodes are drawn into with visit() between
// begin() and end(), in the texture's own pixel space (origin bottom-left).
// As a node it shows the picture upright, placed by its centre.
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Texture2D.h"

namespace engine {

class Image;
class Sprite;

class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height,
                               Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888);
  ~RenderTexture() override;

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  void clear(float r, float g, float b, float a);

  Sprite* getSprite() const { return m_sprite; }
  Texture2D* getTexture() const { return m_texture.get(); }
  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  unsigned int getFramebufferName() const { return m_framebuffer; }
  // The picture, top row first (GL); headless gives a transparent picture.
  Image* newImage();

  // Headless record: nodes drawn since the last clear, in order.
  void recordDrawn(Node* node) { m_drawnSinceClear.push_back(node); }
  const std::vector<Node*>& getDrawnSinceClear() const { return m_drawnSinceClear; }

 protected:
  RenderTexture() = default;
  bool initWithSize(int width, int height);

 private:
  int m_width = 0, m_height = 0;
  RefPtr<Texture2D> m_texture;
  Sprite* m_sprite = nullptr;  // a child
  unsigned int m_framebuffer = 0;
  unsigned int m_contextGeneration = 0;
  bool m_begun = false;
  std::vector<Node*> m_drawnSinceClear;
};

}  // namespace engine
