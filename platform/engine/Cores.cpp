#include "platform/engine/Cores.h"

namespace engine {

cpu_set_t UsableCores() {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (sched_getaffinity(0, sizeof(usable), &usable) != 0) CPU_ZERO(&usable);
  return usable;
}

}  // namespace engine
