// Giving freed memory back to the system once a screen that held much of it has closed.
#pragma once

namespace platform {

// Returns the free pages of the allocator's heaps to the system, so the resident size falls
// back once a large list is gone (where the allocator can do so; elsewhere nothing happens).
void release_free_memory();

// The resident size of this process in bytes; 0 where it cannot be read.
long long resident_bytes();

}  // namespace platform
