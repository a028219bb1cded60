/*
 * Hands unused heap memory back to the system under glibc, and reads the process's resident size
 * from /proc.
 */
#include "platform/memory.h"

#include <cstdio>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void release_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

long long resident_bytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long pages = 0, resident = 0;
    const int n = std::fscanf(f, "%lld %lld", &pages, &resident);
    std::fclose(f);
    // The file counts in pages: 1000 resident pages of 4096 bytes give 4096000.
    return n == 2 ? resident * static_cast<long long>(::sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace platform
