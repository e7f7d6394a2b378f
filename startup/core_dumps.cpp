// Core dumps refused for the whole process, as programs that hold passwords do.
#include "startup/core_dumps.h"
#include <sys/prctl.h>
#include <sys/resource.h>

namespace engine {

void ForbidCoreDumps()
{
    const rlimit none {0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    // A system that pipes core dumps to a collector need not honour the size limit.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace engine
