// Memory for the solver's tables from the system's page mapping, where the system has one.
#include "rules/PageMemory.h"

#include <cstdint>
#include <cstdlib>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace PageMemory {

#ifdef __linux__
namespace {
// What a block of Bytes takes from the system.
std::size_t MappedBytes(std::size_t Bytes, bool Huge) {
    return Huge ? RoundUp(Bytes, HugePage) : Bytes;
}
} // namespace
#endif

void* Allocate(std::size_t Bytes, bool Huge, bool Reserve) {
#ifdef __linux__
    const std::size_t length = MappedBytes(Bytes, Huge);
    const std::size_t slack = Huge ? HugePage : 0;
    void* p = mmap(nullptr, length + slack, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | (Reserve ? MAP_NORESERVE : 0), -1, 0);
    if (p == MAP_FAILED) return nullptr;
    if (!Huge) return p;
    // Keep the huge page aligned part only.
    char* const raw = static_cast<char*>(p);
    char* const start =
        raw + (HugePage - reinterpret_cast<std::uintptr_t>(raw) % HugePage) % HugePage;
    if (start > raw) munmap(raw, std::size_t(start - raw));
    if (raw + length + slack > start + length)
        munmap(start + length, std::size_t(raw + length + slack - (start + length)));
    madvise(start, length, MADV_HUGEPAGE);
    return start;
#else
    (void)Huge;
    (void)Reserve;
    return std::calloc(Bytes, 1);
#endif
}

void Free(void* p, std::size_t Bytes, bool Huge) {
#ifdef __linux__
    if (p) munmap(p, MappedBytes(Bytes, Huge));
#else
    (void)Bytes;
    (void)Huge;
    std::free(p);
#endif
}

} // namespace PageMemory
