// The global allocator of this test program, counting. Kept in a file of its own so that no caller
// sees (and inlines) the replacement.
#include "tests/controllers/ledge_probes/HeapCounter.h"

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace controllers::test {

long HeapAllocations() {
    return allocations;
}

}  // namespace controllers::test
