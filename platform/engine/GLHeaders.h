#pragma once
// OpenGL 3.3 core entry points, straight from Mesa's libGL. Engine-internal.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
