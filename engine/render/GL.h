#pragma once

// The one place that pulls in the OpenGL ES 2.0 API and its extension tokens.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
