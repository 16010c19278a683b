#include "platform/engine/Texture2D.h"

#include <vector>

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

bool Texture2D::initWithImage(Image* image) {
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
  const std::vector<unsigned char> rgba = image->getDataRGBA8();
  return initWithRGBA(rgba.data(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithRGBA(const unsigned char* rgba, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  std::vector<unsigned char> premultiplied(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < premultiplied.size(); i += 4) {
    const unsigned a = premultiplied[i + 3];
    premultiplied[i] = static_cast<unsigned char>(premultiplied[i] * a / 255);
    premultiplied[i + 1] = static_cast<unsigned char>(premultiplied[i + 1] * a / 255);
    premultiplied[i + 2] = static_cast<unsigned char>(premultiplied[i + 2] * a / 255);
  }
  return upload(premultiplied.data());
}

bool Texture2D::initEmpty(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  if (!Director::getInstance()->getRenderer()->isGL()) return true;
  return upload(nullptr);
}

bool Texture2D::upload(const unsigned char* premultiplied) {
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
  if (!premultiplied) {
    zeros.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    premultiplied = zeros.data();
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied);
  renderer->invalidateTextureBinding();
  return glGetError() == GL_NO_ERROR;
}

void Texture2D::updatePremultiplied(const unsigned char* rgba) {
  if (m_name == 0 || !Director::getInstance()->getRenderer()->isGL()) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
}

void Texture2D::generateMipmaps() {
  if (m_name == 0 || !Director::getInstance()->getRenderer()->isGL()) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
}

void Texture2D::setAliasTexParameters() {
  if (m_name == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
}

void Texture2D::setAntiAliasTexParameters() {
  if (m_name == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  Director::getInstance()->getRenderer()->invalidateTextureBinding();
}

}  // namespace engine
