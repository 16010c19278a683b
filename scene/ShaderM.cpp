/*
 * Loads the grey shader programs once and sets the per-node uniforms that the camera uses to shade
 * the map.
 */
#include "scene/ShaderM.h"

#include "core/DebugLog.h"
#include "platform/engine/Node.h"

namespace {

void LoadProgram(const char* vertex, const char* fragment, engine::RefPtr<engine::GLProgram>& program,
                 engine::RefPtr<engine::GLProgramState>& state) {
  program = engine::GLProgram::createWithFilenames(vertex, fragment);
  // The state is the engine's shared one for this program, not one per node.
  state = engine::GLProgramState::getOrCreateWithGLProgram(program.get());
}

}  // namespace

void ShaderM::InitShaderM() {
  DebugLog("InitShaderM Start");
  m_flag = false;
  // Eight (-99, -99) pairs, reset on every init.
  m_pairs.assign(8, {-99, -99});
  LoadProgram(kGrayVertexShader, kGrayFragmentShader, m_grayProgram, m_grayState);
  LoadProgram(kGrayVertexShader, kGrayVariableFragmentShader, m_grayVariableProgram, m_grayVariableState);
  // The grey program is made a second time and replaces the first.
  LoadProgram(kGrayVertexShader, kGrayFragmentShader, m_grayProgram, m_grayState);
  m_defaultState = engine::GLProgramState::getOrCreateWithGLProgramName(
      engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  DebugLog("InitShaderM End");
}

void ShaderM::SetShaderUniforms(engine::Node* node, bool dimmed, float value) {
  if (!node) return;
  engine::GLProgramState* state = node->getGLProgramState();
  if (!state) return;
  // Only this node's own program state is changed, so other nodes keep their values.
  state->setUniformFloat("targetColour", value);
  state->setUniformFloat("lightXer", dimmed ? 0.7f : 1.0f);
}
