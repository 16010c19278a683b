#pragma once
// The cores the program may run on, as it was started (taskset, a
// container's share): what the rasterizer's threads and the picture
// decoders are counted from.
#include <sched.h>

namespace engine {

// Empty when the system does not say.
cpu_set_t UsableCores();

// Puts the calling thread behind every other of the program's: it runs only
// on a core that would otherwise stand idle (SCHED_IDLE), so work that no
// frame waits for never takes a core from the frame's drawing. Where the
// system refuses, the thread runs at a low priority (nice 10) instead.
void RunOnlyWhenCoresIdle();

}  // namespace engine
