#pragma once

namespace controllers::test {

// Heap allocations through the global operator new since the program started. This test program
// replaces the global allocator (HeapCounter.cpp) to count them.
long HeapAllocations();

}  // namespace controllers::test
