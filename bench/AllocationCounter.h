#pragma once

// Counts the heap allocations of the whole program, by replacing the global operator new. Include it
// in exactly one source file of a bench program.

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

namespace BenchSupport {

inline std::atomic<long> g_Allocations{0};

// The allocations made since it was constructed.
class AllocationCount {
public:
    AllocationCount() : m_Start(g_Allocations.load(std::memory_order_relaxed)) {}
    long Made() const { return g_Allocations.load(std::memory_order_relaxed) - m_Start; }

    // Reports the count per operation, and fails the bench when any was made.
    void Require(benchmark::State& state, long operations, const char* what) const {
        const long made = Made();
        state.counters["allocs_per_op"] = operations > 0 ? static_cast<double>(made) / operations : 0;
        if (made != 0) {
            state.SkipWithError(what);
        }
    }

private:
    long m_Start;
};

} // namespace BenchSupport

void* operator new(std::size_t size) {
    BenchSupport::g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
