/*
 * Makes and drives an off-screen picture. initWithSize builds a texture and, under GL, a
 * framebuffer cleared to transparent, then shows the texture through a vertically flipped child
 * sprite. begin and end push this onto, and pop it from, the renderer's stack of targets. clear
 * empties the headless draw record and has the renderer clear the pixels. newImage reads the
 * framebuffer back and rebinds whichever target is open.
 */
#include "platform/engine/RenderTexture.h"

#include <utility>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLHeaders.h"
#include "platform/engine/Image.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat) {
  auto* rt = new RenderTexture();
  // On a failed init the object is deleted and nullptr is returned, so callers never receive a
  // half-made render texture.
  if (!rt->initWithSize(width, height)) {
    delete rt;
    return nullptr;
  }
  rt->autorelease();
  return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("engine: render texture size %dx%d is unusable", width, height);
    return false;
  }
  m_width = width;
  m_height = height;
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();
  // Cleared through its framebuffer below (headless there are no pixels).
  if (!texture->initEmpty(width, height, false)) return false;
  m_texture = texture;
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (renderer->isGL()) {
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Back to the render texture being drawn into, if one is open.
    const RenderTexture* active = renderer->getActiveRenderTexture();
    // Binding the new framebuffer took over the current binding, so drawing already in progress
    // into an outer render texture would otherwise land here.
    glBindFramebuffer(GL_FRAMEBUFFER, active ? active->getFramebufferName() : 0u);
    // The destructor deletes the framebuffer only while the context generation still matches;
    // initGL and shutdownGL each bump it.
    m_contextGeneration = renderer->getContextGeneration();
    // The status is checked only after the old binding is back, so a failure leaves the GL binding
    // as it was.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      log("engine: render texture %dx%d: framebuffer incomplete", width, height);
      return false;
    }
  }
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  m_sprite = Sprite::createWithTexture(m_texture.get());
  // Framebuffer rows run bottom to top.
  m_sprite->setFlippedY(true);
  m_sprite->setPosition(Vec2(width * 0.5f, height * 0.5f));
  addChild(m_sprite);
  return true;
}

RenderTexture::~RenderTexture() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  // An open begin() is ended here, so the renderer's target stack never keeps a pointer to a
  // destroyed target.
  if (m_begun) renderer->endRenderTexture();
  if (m_framebuffer != 0 && renderer->isGL() && renderer->getContextGeneration() == m_contextGeneration) {
    glDeleteFramebuffers(1, &m_framebuffer);
  }
}

void RenderTexture::begin() {
  // Begins do not nest: a second begin before end does nothing, and a single end closes it.
  if (m_begun) return;
  m_begun = true;
  Director::getInstance()->getRenderer()->beginRenderTexture(this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTexture::end() {
  if (!m_begun) return;
  m_begun = false;
  Director::getInstance()->getRenderer()->endRenderTexture();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  m_drawnSinceClear.clear();
  Director::getInstance()->getRenderer()->clearRenderTexture(this, Color4F(r, g, b, a));
}

Image* RenderTexture::newImage() {
  PixelBytes pixels;
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (renderer->isGL() && m_framebuffer != 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    pixels = ReadPixelsTopRowFirst(m_width, m_height);
    const unsigned int restore = renderer->getActiveRenderTexture()
                                     ? renderer->getActiveRenderTexture()->getFramebufferName()
                                     : 0u;
    glBindFramebuffer(GL_FRAMEBUFFER, restore);
  } else if (m_width > 0 && m_height > 0) {
    // Headless gives zeroed RGBA bytes, width × height × 4; for example, 2×3 gives 24 bytes.
    pixels.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
  }
  auto* image = new Image();
  image->initWithPixels(std::move(pixels), m_width, m_height, true);
  image->autorelease();
  return image;
}

}  // namespace engine
