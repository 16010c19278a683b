// The map's picture and edges. "targetColour" sets how much of the colour
// shows: 0.75 or more (the usual zoom) keeps the full colour, less fades it
// toward grey, never below 40 %. "lightXer" scales the brightness (0.7 in the
// dark mode, 1.0 otherwise); a state that never set it draws at 1.0.
uniform sampler2D u_texture;
uniform float targetColour;
uniform float lightXer;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
  vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
  float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
  float saturation = 0.4 + 0.6 * clamp(targetColour / 0.75, 0.0, 1.0);
  float light = lightXer > 0.0 ? lightXer : 1.0;
  vec3 shaded = mix(vec3(grey), colour.rgb, saturation) * light;
  gl_FragColor = vec4(min(shaded, vec3(colour.a)), colour.a);
}
