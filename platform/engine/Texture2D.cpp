#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLHeaders.h"
#include "platform/engine/Image.h"
#include "platform/engine/Renderer.h"

namespace engine {

Texture2D::~Texture2D() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (m_name != 0 && renderer->isGL() && renderer->getContextGeneration() == m_contextGeneration) {
    glDeleteTextures(1, &m_name);
  }
}

namespace {

// Straight-alpha RGBA8 to premultiplied, in place. Opaque and clear pixels,
// most of a picture, need no arithmetic.
void Premultiply(unsigned char* pixels, std::size_t count) {
  for (unsigned char* p = pixels; p != pixels + count * 4; p += 4) {
    const unsigned a = p[3];
    if (a == 255) continue;
    p[0] = static_cast<unsigned char>(p[0] * a / 255);
    p[1] = static_cast<unsigned char>(p[1] * a / 255);
    p[2] = static_cast<unsigned char>(p[2] * a / 255);
  }
}

}  // namespace

bool Texture2D::initWithImage(Image* image) {
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
  m_width = image->getWidth();
  m_height = image->getHeight();
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  // City pictures run to millions of pixels, and every pass over them shows
  // in the time a new game takes to set up: an opaque picture goes to the GPU
  // as it is (its colours need no premultiplying), one with alpha is
  // premultiplied in a single copy.
  if (!image->hasAlpha()) return upload(image->getData(), GL_RGB);
  const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
  const std::unique_ptr<unsigned char[]> premultiplied(new unsigned char[count * 4]);
  std::copy(image->getData(), image->getData() + count * 4, premultiplied.get());
  Premultiply(premultiplied.get(), count);
  return upload(premultiplied.get(), GL_RGBA);
}

bool Texture2D::initWithRGBA(const unsigned char* rgba, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<unsigned char> premultiplied(rgba, rgba + count * 4);
  Premultiply(premultiplied.data(), count);
  return upload(premultiplied.data(), GL_RGBA);
}

bool Texture2D::initEmpty(int width, int height, bool zeroed) {
  if (width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  return upload(nullptr, GL_RGBA, zeroed);
}

void Texture2D::initFromFileWhenDrawn(const std::string& path, int width, int height, int maxSize) {
  m_width = width;
  m_height = height;
  m_path = path;
  m_waitingMaxSize = maxSize;
  m_waiting = true;
}

void Texture2D::loadIfWaiting() {
  if (!m_waiting) return;
  m_waiting = false;
  RefPtr<Image> image(new Image());
  image->release();  // the RefPtr owns it
  // A file whose header read well but whose pixels do not draws nothing, as
  // it would headless; the game goes on.
  if (!image->initWithImageFile(m_path, m_waitingMaxSize)) {
    log("engine: could not decode %s", m_path.c_str());
    return;
  }
  if (!initWithImage(image.get())) log("engine: could not create texture for %s", m_path.c_str());
}

bool Texture2D::upload(const unsigned char* premultiplied, unsigned int format, bool zeroed) {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (m_name == 0) {
    glGenTextures(1, &m_name);
    m_contextGeneration = renderer->getContextGeneration();
  }
  glBindTexture(GL_TEXTURE_2D, m_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  std::vector<unsigned char> zeros;
  if (!premultiplied && zeroed) {
    zeros.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    premultiplied = zeros.data();
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, format, GL_UNSIGNED_BYTE, premultiplied);
  renderer->invalidateTextureBinding();
  noteContentChanged();
  return glGetError() == GL_NO_ERROR;
}

void Texture2D::updatePremultiplied(const unsigned char* rgba) {
  if (m_name == 0 || !Director::getInstance()->getRenderer()->isGL()) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
  noteContentChanged();
}

void Texture2D::addPremultipliedRows(const unsigned char* rgba, int firstRow, int rowCount) {
  if (m_name == 0 || !Director::getInstance()->getRenderer()->isGL()) return;
  firstRow = std::clamp(firstRow, 0, m_height);
  rowCount = std::clamp(rowCount, 0, m_height - firstRow);
  if (rowCount == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, m_width, rowCount, GL_RGBA, GL_UNSIGNED_BYTE,
                  rgba + static_cast<std::size_t>(firstRow) * m_width * 4);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
}

void Texture2D::generateMipmaps() {
  loadIfWaiting();  // the parameters belong to the uploaded picture
  if (m_name == 0 || !Director::getInstance()->getRenderer()->isGL()) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
  noteContentChanged();
}

void Texture2D::setAliasTexParameters() {
  loadIfWaiting();  // the parameters belong to the uploaded picture
  if (m_name == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
  noteContentChanged();
}

void Texture2D::setAntiAliasTexParameters() {
  loadIfWaiting();  // the parameters belong to the uploaded picture
  if (m_name == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
  noteContentChanged();
}

}  // namespace engine
