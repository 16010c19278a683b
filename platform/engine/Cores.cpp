#include "platform/engine/Cores.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine {

cpu_set_t UsableCores() {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (sched_getaffinity(0, sizeof(usable), &usable) != 0) CPU_ZERO(&usable);
  return usable;
}

void RunAtLowestPriority() {
  // At nice 10 such a thread still took a tenth of a busy core, and on two
  // cores the first second of play (the map's pictures made whole, the heap
  // reserve written) held a lesson's frame settling to 20-50 ms a frame.
  constexpr int kLowestNice = 19;
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLowestNice);
}

}  // namespace engine
