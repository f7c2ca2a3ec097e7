#pragma once
// The process's freed memory handed back to the system: the C library keeps large freed blocks
// that sit among live ones for later allocations, and they count as the game's memory until then.
// Costs a walk over the heap (about a millisecond), so call it after large, rare frees only.

namespace platform {

void returnFreedMemoryToSystem();

}  // namespace platform
