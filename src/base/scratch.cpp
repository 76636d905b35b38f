// The blocks of the grow-only scratch area, one per nesting depth.
#include "base/scratch.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tarvik {
namespace {

// Blocks from this size on are laid on huge-page boundaries (2 MiB).
constexpr i64 kHugePage = i64{1} << 21;

struct Block {
  std::max_align_t* data = nullptr;
  i64 bytes = 0;
};

Block g_blocks[kScratchDepth];
i32 g_depth = 0;  // reservations held at the moment

}  // namespace

namespace detail {

void* scratch_acquire(i64 bytes, i32& depth) {
  depth = -1;
  if (bytes < 0 || bytes > kScratchMaxBytes || g_depth >= kScratchDepth) return nullptr;
  Block& b = g_blocks[g_depth];
  if (b.bytes < bytes || b.data == nullptr) {
    // Grow: the old contents are not kept (a reservation starts uninitialised).
    const i64 unit = static_cast<i64>(sizeof(std::max_align_t));
    i64 size = (bytes / unit + 1) * unit;
    void* fresh = nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size >= kHugePage) {
      // Large blocks on huge-page boundaries, asked to be backed by huge
      // pages: the big work tables (the triangulation's records, sort keys)
      // are read and written at random within a window that moves through
      // them, and with 4 KiB pages nearly every new line costs a
      // translation miss.
      size = (size + kHugePage - 1) / kHugePage * kHugePage;
      fresh = std::aligned_alloc(static_cast<size_t>(kHugePage), static_cast<size_t>(size));
      if (fresh != nullptr) madvise(fresh, static_cast<size_t>(size), MADV_HUGEPAGE);
    }
#endif
    if (fresh == nullptr) fresh = std::malloc(static_cast<size_t>(size));
    if (fresh == nullptr) return nullptr;
    std::free(b.data);
    b.data = static_cast<std::max_align_t*>(fresh);
    b.bytes = size;
  }
  depth = g_depth++;
  return b.data;
}

void scratch_release(i32 depth) {
  // Reservations end in the reverse order of their start (scope order). One
  // given back out of that order would leave its depth taken for good, and
  // every later reservation would fail: checked builds stop there.
#if defined(TARVIK_CHECKED) && TARVIK_CHECKED
  if (depth >= 0 && depth != g_depth - 1) {
    std::fprintf(stderr, "tarvik: scratch depth %d given back while %d are held\n", depth, g_depth);
    std::abort();
  }
#endif
  if (depth >= 0 && depth == g_depth - 1) --g_depth;
}

}  // namespace detail

i32 scratch_depths_free() { return kScratchDepth - g_depth; }

i64 scratch_reserved_bytes() {
  i64 s = 0;
  for (const Block& b : g_blocks) s += b.bytes;
  return s;
}

}  // namespace tarvik
