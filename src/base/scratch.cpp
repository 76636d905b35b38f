// The blocks of the grow-only scratch area, one per nesting depth.
#include "base/scratch.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace tarvik {
namespace {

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
    const i64 units = bytes / unit + 1;
    auto* fresh = new (std::nothrow) std::max_align_t[static_cast<size_t>(units)];
    if (fresh == nullptr) return nullptr;
    delete[] b.data;
    b.data = fresh;
    b.bytes = units * unit;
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

i64 scratch_reserved_bytes() {
  i64 s = 0;
  for (const Block& b : g_blocks) s += b.bytes;
  return s;
}

}  // namespace tarvik
