#include "engine/render/device.h"
#include <EGL/egl.h>
