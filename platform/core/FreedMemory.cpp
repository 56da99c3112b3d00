/*
 * Asks glibc to trim its free heap memory; elsewhere does nothing.
 */
#include "platform/core/FreedMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void FreedMemory::giveBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace platform
