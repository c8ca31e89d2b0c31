// Large blocks that live the whole run (the battlefield picture) are placed
// in 2 MB pages where the system offers them: touching a few megabytes
// for the first time then costs a handful of page faults instead of well
// over a thousand. Where huge pages are not offered the advice is ignored
// and the block is ordinary memory.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <sys/mman.h>

namespace bv {

inline constexpr std::size_t HugePage = std::size_t(2) << 20;

// A block of at least `bytes`, released with std::free; null when the
// memory cannot be had. A last huge page that would be less than half used
// is not asked for: those last bytes stay in ordinary pages, so that a
// block never takes much more memory than it holds.
inline void* AllocateInHugePages(std::size_t bytes) {
    std::size_t advised = bytes / HugePage * HugePage;
    if (bytes - advised >= HugePage / 2) advised += HugePage;
    void* block = nullptr;
    if (posix_memalign(&block, HugePage, advised > bytes ? advised : bytes) != 0) return nullptr;
    if (advised > 0) madvise(block, advised, MADV_HUGEPAGE);
    return block;
}

}  // namespace bv
