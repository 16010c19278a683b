#pragma once
// Shader programs and their per-node states. Sources are GLSL 330 core after
// the engine's prelude; attributes a_position (vec4, scene space), a_texCoord
// (vec2), a_color (vec4, premultiplied); uniforms u_viewProj (mat4) and
// u_texture (sampler2D). Headless reads the files but compiles nothing.
#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class GLProgram : public Ref {
 public:
  static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
  static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;

  // Files are read at once; a missing file or a failed compile is logged and
  // the program then draws like the default one.
  static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
  static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
  ~GLProgram() override;

  // GL: binds the program (compiling it first when needed).
  void use();
  // False when a file was missing or (GL) compiling failed.
  bool isUsable();
  unsigned int getProgram() const { return m_program; }
  int getUniformLocation(const std::string& name);
  const std::string& getVertexSource() const { return m_vertexSource; }
  const std::string& getFragmentSource() const { return m_fragmentSource; }

 private:
  GLProgram() = default;
  bool compile();
  std::string m_vertexSource, m_fragmentSource;
  std::string m_vertexName = "vertex source", m_fragmentName = "fragment source";
  bool m_sourcesOk = true;
  bool m_compileTried = false;
  unsigned int m_program = 0;
  unsigned int m_contextGeneration = 0;
  std::unordered_map<std::string, int> m_uniformLocations;
};

// A program plus uniform values. Values persist and apply whenever a node
// with this state draws; unknown names are ignored by GL but kept here.
class GLProgramState : public Ref {
 public:
  // A fresh state.
  static GLProgramState* create(GLProgram* program);
  // One shared state per program.
  static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
  static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);

  GLProgram* getGLProgram() const { return m_program.get(); }
  void setUniformFloat(const std::string& name, float value);
  float getUniformFloat(const std::string& name, float fallback = 0.0f) const;
  bool hasUniform(const std::string& name) const { return m_floats.count(name) != 0; }
  const std::map<std::string, float>& getUniformFloats() const { return m_floats; }
  // Changes whenever a uniform's value does.
  unsigned int getVersion() const { return m_version; }
  // GL: uses the program and sets every uniform (the default program when
  // this one is unusable).
  void apply(const Mat4& viewProj);

 private:
  GLProgramState() = default;
  RefPtr<GLProgram> m_program;
  std::map<std::string, float> m_floats;
  unsigned int m_version = 0;
};

// Named programs (the default sprite program is made on first use) and the
// shared states.
class GLProgramCache {
 public:
  static GLProgramCache* getInstance();
  GLProgram* getGLProgram(const std::string& name);
  void addGLProgram(GLProgram* program, const std::string& name);
  GLProgramState* sharedStateFor(GLProgram* program);
  // Drops everything (the GL context is going away).
  void reset();

 private:
  std::unordered_map<std::string, RefPtr<GLProgram>> m_programs;
  std::unordered_map<GLProgram*, RefPtr<GLProgramState>> m_sharedStates;
};

}  // namespace engine
