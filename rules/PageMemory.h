// Memory straight from the system for the solver's large tables: zeroed, on huge pages where
// that pays, or as address space only until written.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace PageMemory {

constexpr std::size_t HugePage = std::size_t(1) << 21;
constexpr std::size_t SmallPage = 4096;

// Whether Allocate can reserve address space without memory behind it.
#ifdef __linux__
constexpr bool CanReserve = true;
#else
constexpr bool CanReserve = false;
#endif

inline std::size_t RoundUp(std::size_t Bytes, std::size_t Unit) {
    return (Bytes + Unit - 1) / Unit * Unit;
}

// Whether a block of Bytes is worth huge pages: whole huge pages are then taken for it.
inline bool WorthHugePages(std::size_t Bytes) {
    return Bytes >= HugePage / 2;
}

// Zeroed memory, or nullptr. Huge: in whole huge pages, laid on their boundaries, asking the
// system for huge pages (a search touches its memory once and widely, and with small pages it
// spends much of its time on page faults). Reserve: address space only, the system promises no
// memory behind it until it is written.
void* Allocate(std::size_t Bytes, bool Huge, bool Reserve = false);
// Gives back what Allocate handed out, with the same Bytes and Huge.
void Free(void* p, std::size_t Bytes, bool Huge);

// A container's allocator: blocks of a huge page or more come from Allocate, smaller ones from
// the usual allocator.
template <class T> struct TAllocator {
    using value_type = T;
    TAllocator() = default;
    template <class U> TAllocator(const TAllocator<U>&) {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePage) return std::allocator<T>().allocate(n);
        void* p = Allocate(bytes, true);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePage)
            std::allocator<T>().deallocate(p, n);
        else
            Free(p, bytes, true);
    }
    template <class U> bool operator==(const TAllocator<U>&) const { return true; }
};

} // namespace PageMemory
