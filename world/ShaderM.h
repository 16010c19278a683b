#pragma once
// The grey and lighting shaders.
//
// TODO(world): the shader programs complete this class.
class ShaderM {
 public:
  // TODO(world): loads the shaders; nothing yet.
  void InitShaderM() {}
};
