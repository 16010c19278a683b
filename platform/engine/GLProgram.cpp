/*
 * Compiles GLSL sources behind a prelude that maps the older attribute/varying style to 330 core,
 * and links them with fixed attribute locations. Each program remembers the renderer's context
 * generation. When the window's context is replaced, isUsable drops the old id and compiles again
 * on first use. GLProgramState keeps float uniforms with a version counter and applies them, and
 * switches to the default program when its own cannot be used. GLProgramCache owns the named
 * programs, building the default one on demand, and one shared state per program; reset empties
 * both.
 */
#include "platform/engine/GLProgram.h"

#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLHeaders.h"
#include "platform/engine/Renderer.h"

namespace engine {

// Both names are built by getGLProgram from the same default sources.
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";

namespace {
// Lets sources written in the older style (attribute/varying/gl_FragColor/texture2D) compile as 330 core.
const char* const kVertexPrelude =
    "#version 330 core\n"
    "#define attribute in\n"
    "#define varying out\n"
    "#define texture2D texture\n"
    "#line 1\n";
const char* const kFragmentPrelude =
    "#version 330 core\n"
    "#define varying in\n"
    "#define texture2D texture\n"
    "#define gl_FragColor qm_fragColor\n"
    "out vec4 qm_fragColor;\n"
    "#line 1\n";

// The default pair places a_position through u_viewProj and draws the texture sample times the
// vertex colour.
const char* const kDefaultVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_viewProj;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "  gl_Position = u_viewProj * a_position;\n"
    "  v_color = a_color;\n"
    "  v_texCoord = a_texCoord;\n"
    "}\n";
const char* const kDefaultFragment =
    "uniform sampler2D u_texture;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;\n"
    "}\n";

std::string WithPrelude(const char* prelude, const std::string& source) {
  // A source with its own #version keeps it.
  if (source.compare(0, 8, "#version") == 0) return source;
  return std::string(prelude) + source;
}

// ok is only ever cleared, never set, so one flag shared by two calls reports failure when either
// fails. The shader id is returned even on failure so that the caller can delete it.
unsigned int CompileShader(GLenum type, const std::string& source, const std::string& name, bool& ok) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint status = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  if (!status) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The log length includes its terminator; a reported length of 0 still gives a zeroed buffer,
    // so an empty message is logged.
    std::vector<char> info(static_cast<std::size_t>(length > 0 ? length : 1) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, info.data());
    log("engine: shader %s failed to compile: %s", name.c_str(), info.data());
    ok = false;
  }
  return shader;
}
}  // namespace

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
  auto* program = new GLProgram();
  // Normalised names serve only the log messages; the files are still read by their given paths.
  program->m_vertexName = FileUtils::normalizePath(vertexFile);
  program->m_fragmentName = FileUtils::normalizePath(fragmentFile);
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(vertexFile)) {
    log("engine: shader file missing: %s", program->m_vertexName.c_str());
    // A missing file keeps m_sourcesOk false for good, so isUsable never reports this program
    // usable.
    program->m_sourcesOk = false;
  }
  if (!files->isFileExist(fragmentFile)) {
    log("engine: shader file missing: %s", program->m_fragmentName.c_str());
    program->m_sourcesOk = false;
  }
  program->m_vertexSource = files->getStringFromFile(vertexFile);
  program->m_fragmentSource = files->getStringFromFile(fragmentFile);
  // Headless compiles nothing. In GL a failed compile leaves m_compileTried set, so it is not
  // retried in the same context.
  if (program->m_sourcesOk && Director::getInstance()->getRenderer()->isGL()) program->compile();
  program->autorelease();
  return program;
}

// Programs from strings keep m_sourcesOk true and the default log names.
GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
  auto* program = new GLProgram();
  program->m_vertexSource = vertexSource;
  program->m_fragmentSource = fragmentSource;
  if (Director::getInstance()->getRenderer()->isGL()) program->compile();
  program->autorelease();
  return program;
}

GLProgram::~GLProgram() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  // The id is deleted only in the context that made it: after the context is replaced, the old id
  // names nothing in the current one.
  if (m_program != 0 && renderer->isGL() && renderer->getContextGeneration() == m_contextGeneration) {
    glDeleteProgram(m_program);
  }
}

bool GLProgram::compile() {
  m_compileTried = true;
  bool ok = true;
  // Both stages are compiled even when the first fails, so both errors are logged in one pass.
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, WithPrelude(kVertexPrelude, m_vertexSource), m_vertexName, ok);
  const GLuint fs =
      CompileShader(GL_FRAGMENT_SHADER, WithPrelude(kFragmentPrelude, m_fragmentSource), m_fragmentName, ok);
  if (!ok) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Binding before linking fixes the locations to the renderer's attribute constants, whatever
  // order the source declares them in.
  glBindAttribLocation(program, Renderer::kAttribPosition, "a_position");
  glBindAttribLocation(program, Renderer::kAttribColor, "a_color");
  glBindAttribLocation(program, Renderer::kAttribTexCoord, "a_texCoord");
  glLinkProgram(program);
  // The shaders are only flagged here; the linked program keeps them until it is deleted itself.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint status = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &status);
  if (!status) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> info(static_cast<std::size_t>(length > 0 ? length : 1) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, info.data());
    log("engine: shader program %s + %s failed to link: %s", m_vertexName.c_str(), m_fragmentName.c_str(),
        info.data());
    glDeleteProgram(program);
    return false;
  }
  m_program = program;
  // Cached uniform locations belonged to the previous program id, so they are cleared.
  m_contextGeneration = Director::getInstance()->getRenderer()->getContextGeneration();
  m_uniformLocations.clear();
  return true;
}

bool GLProgram::isUsable() {
  if (!m_sourcesOk) return false;
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (!renderer->isGL()) return true;
  // The old id is forgotten, not deleted, since its context is gone; clearing m_compileTried
  // allows one fresh compile.
  if (m_program != 0 && m_contextGeneration != renderer->getContextGeneration()) {
    m_program = 0;  // made for an earlier window
    m_compileTried = false;
  }
  if (m_program == 0 && !m_compileTried) compile();
  return m_program != 0;
}

void GLProgram::use() {
  // Headless, isUsable is true while m_program stays 0, so nothing is bound.
  if (isUsable() && m_program != 0) glUseProgram(m_program);
}

int GLProgram::getUniformLocation(const std::string& name) {
  // -1 matches GL's "no such uniform", which glUniform* calls ignore.
  if (m_program == 0) return -1;
  auto it = m_uniformLocations.find(name);
  if (it != m_uniformLocations.end()) return it->second;
  const int location = glGetUniformLocation(m_program, name.c_str());
  // Misses are cached as -1 too, so each unknown name queries GL only once per program.
  m_uniformLocations.emplace(name, location);
  return location;
}

// ---- GLProgramState ----

GLProgramState* GLProgramState::create(GLProgram* program) {
  if (!program) return nullptr;
  auto* state = new GLProgramState();
  state->m_program = program;
  state->autorelease();
  return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
  return GLProgramCache::getInstance()->sharedStateFor(program);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
  return getOrCreateWithGLProgram(GLProgramCache::getInstance()->getGLProgram(name));
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
  // A new name or a changed value bumps the version; setting the same value again does not. For
  // example, "a"=1 raises it to 1, "a"=1 again keeps 1, and "a"=2 raises it to 2.
  const auto [it, added] = m_floats.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  ++m_version;  // the frame on screen may show the old value
}

float GLProgramState::getUniformFloat(const std::string& name, float fallback) const {
  auto it = m_floats.find(name);
  return it == m_floats.end() ? fallback : it->second;
}

void GLProgramState::apply(const Mat4& viewProj) {
  GLProgram* program = m_program.get();
  if (!program || !program->isUsable()) {
    // The default name is always built on demand, so this lookup never returns null; the state's
    // own floats are not applied to it.
    program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    program->use();
    glUniformMatrix4fv(program->getUniformLocation("u_viewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1i(program->getUniformLocation("u_texture"), 0);
    return;
  }
  program->use();
  glUniformMatrix4fv(program->getUniformLocation("u_viewProj"), 1, GL_FALSE, viewProj.m);
  glUniform1i(program->getUniformLocation("u_texture"), 0);
  // Names the program lacks resolve to -1 and are skipped, yet they stay in m_floats.
  for (const auto& [name, value] : m_floats) {
    const int location = program->getUniformLocation(name);
    if (location >= 0) glUniform1f(location, value);
  }
}

// ---- GLProgramCache ----

GLProgramCache* GLProgramCache::getInstance() {
  static GLProgramCache cache;
  return &cache;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) {
  auto it = m_programs.find(name);
  if (it != m_programs.end()) return it->second.get();
  // Each of the two names gets its own program object from the same sources.
  if (name == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP || name == GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR) {
    GLProgram* program = GLProgram::createWithByteArrays(kDefaultVertex, kDefaultFragment);
    m_programs[name] = program;
    return program;
  }
  return nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
  // A null program is ignored; a name already in use is replaced.
  if (program) m_programs[name] = program;
}

GLProgramState* GLProgramCache::sharedStateFor(GLProgram* program) {
  if (!program) return nullptr;
  auto it = m_sharedStates.find(program);
  if (it != m_sharedStates.end()) return it->second.get();
  GLProgramState* state = GLProgramState::create(program);
  // Keyed by raw pointer; the state holds a RefPtr to the program, which keeps that key's program
  // alive while the entry exists.
  m_sharedStates[program] = state;
  return state;
}

void GLProgramCache::reset() {
  // After this, the next getGLProgram for a default name builds a new program in the current
  // context.
  m_sharedStates.clear();
  m_programs.clear();
}

}  // namespace engine
