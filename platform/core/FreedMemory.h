#pragma once

namespace platform {

// The allocator keeps the pages of large blocks freed in the middle of the heap (pictures,
// textures of a software GL) unless asked to hand them back; asking walks the whole heap, so it
// is done after much has gone at once, not for every block.
class FreedMemory {
  public:
    // Hands the pages the allocator holds free back to the system.
    static void giveBack();
};

}  // namespace platform
