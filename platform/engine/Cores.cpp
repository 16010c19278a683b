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

void RunOnlyWhenCoresIdle() {
  // At nice 10 such a thread still took a tenth of a busy core, and on two
  // cores the first second of play (the map's pictures made whole, the heap
  // reserve written) held a lesson's frame settling to 20-50 ms a frame.
  constexpr int kFallbackNice = 10;
  sched_param none{};
  none.sched_priority = 0;
  if (sched_setscheduler(0, SCHED_IDLE, &none) == 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kFallbackNice);
}

}  // namespace engine
