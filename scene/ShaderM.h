#pragma once
// The grey shaders of the map and the interface. The main menu makes one
// ShaderM at start-up and every game borrows it.
//
// "shaders\grayVert.vsh" with "shaders\grayFrag.fsh" draws a picture in grey
// (greyed-out buttons); with "shaders\grayFragVariable.fsh" the amount of
// colour and the brightness follow the float uniforms "targetColour" and
// "lightXer" of each node's own program state (the map's picture slices and
// edge strips, set by the camera).
#include <utility>
#include <vector>

#include "platform/engine/GLProgram.h"
#include "platform/engine/Ref.h"

namespace engine {
class Node;
}

inline constexpr const char* kGrayVertexShader = "shaders\\grayVert.vsh";
inline constexpr const char* kGrayFragmentShader = "shaders\\grayFrag.fsh";
inline constexpr const char* kGrayVariableFragmentShader = "shaders\\grayFragVariable.fsh";

class ShaderM {
 public:
  // Loads the programs and takes the engine's standard sprite program state.
  void InitShaderM();
  // On the node's program state: "targetColour" = value, "lightXer" = 0.7
  // when dimmed, else 1.0. A node without a program state is left alone.
  static void SetShaderUniforms(engine::Node* node, bool dimmed, float value);

  engine::GLProgram* GetGrayProgram() const { return m_grayProgram.get(); }
  engine::GLProgramState* GetGrayState() const { return m_grayState.get(); }
  // The program of the map's picture and edges; each sprite gets a fresh
  // state of it so that its uniforms are its own.
  engine::GLProgram* GetGrayVariableProgram() const { return m_grayVariableProgram.get(); }
  engine::GLProgramState* GetGrayVariableState() const { return m_grayVariableState.get(); }
  // The standard state of textured, coloured sprites (undoes a greying).
  engine::GLProgramState* GetDefaultState() const { return m_defaultState.get(); }

 private:
  engine::RefPtr<engine::GLProgram> m_grayProgram;
  engine::RefPtr<engine::GLProgramState> m_grayState;
  engine::RefPtr<engine::GLProgram> m_grayVariableProgram;
  engine::RefPtr<engine::GLProgramState> m_grayVariableState;
  engine::RefPtr<engine::GLProgramState> m_defaultState;
  bool m_flag = false;
  std::vector<std::pair<int, int>> m_pairs;  // eight (-99, -99), unused by the map
};
