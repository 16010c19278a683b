#pragma once
// The cores the program may run on, as it was started (taskset, a
// container's share): what the rasterizer's threads and the picture
// decoders are counted from.
#include <sched.h>

namespace engine {

// Empty when the system does not say.
cpu_set_t UsableCores();

}  // namespace engine
