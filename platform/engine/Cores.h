#pragma once
// The cores the program may run on, as it was started (taskset, a
// container's share): what the rasterizer's threads and the picture
// decoders are counted from.
#include <sched.h>

namespace engine {

// Empty when the system does not say.
cpu_set_t UsableCores();

// Puts the calling thread, whose work no frame waits for, behind every other
// of the program's: at the lowest priority (nice 19) it takes a seventh of
// the share of a busy core it took at nice 10. (The idle scheduling class
// would take less still, but a program without privileges can never leave
// it, and on cores other programs keep busy its share is a few thousandths.)
void RunAtLowestPriority();

}  // namespace engine
