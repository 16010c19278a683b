// Sprites of the grey programs: positions arrive in scene space and the
// current camera's matrix places them; colour and texture coordinates pass on.
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

uniform mat4 u_viewProj;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
  gl_Position = u_viewProj * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
