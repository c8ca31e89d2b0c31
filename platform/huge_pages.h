// Large blocks that live the whole run (the battlefield picture) are placed
// in 2 MB pages where the system offers them, and are made present in one
// go: touching a few megabytes for the first time then costs a handful of
// page faults instead of well over a thousand. Where huge pages or the
// making present are not offered the advice is ignored and the block is
// ordinary memory.
#pragma once

#include <sys/mman.h>
#include <cstddef>
#include <cstdlib>

namespace bv {

inline constexpr std::size_t HugePage = std::size_t(2) << 20;

// A block of at least `bytes`, released with std::free; null when the
// memory cannot be had. Only whole huge pages are asked for: the last
// bytes of a block stay in ordinary pages (a huge page there would mostly
// hold nothing), which are made present together with the rest.
inline void* AllocateInHugePages(std::size_t bytes) {
    const std::size_t advised = bytes / HugePage * HugePage;
    void* block = nullptr;
    if (posix_memalign(&block, HugePage, bytes) != 0) return nullptr;
    if (advised > 0) madvise(block, advised, MADV_HUGEPAGE);
    madvise(block, bytes, MADV_POPULATE_WRITE);
    return block;
}

}  // namespace bv
