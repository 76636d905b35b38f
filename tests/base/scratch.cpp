// The grow-only scratch area: reservations nest without overlapping, keep
// their storage between calls, and fail empty rather than throw.
#include "base/scratch.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace tarvik::test_base_scratch {

namespace {

TEST(Scratch, NestedReservationsAreDistinctAndWritable) {
  Scratch<i32> a(1000);
  ASSERT_TRUE(a.ok());
  Scratch<f64> b(500);
  ASSERT_TRUE(b.ok());
  for (i64 i = 0; i < 1000; ++i) a[i] = static_cast<i32>(i);
  for (i64 i = 1; i <= 500; ++i) b.vec()(i) = -1.0;
  // Writing b left a whole: the two blocks do not overlap.
  for (i64 i = 0; i < 1000; ++i) ASSERT_EQ(a[i], i);
  const auto* a0 = reinterpret_cast<const char*>(a.data());
  const auto* b0 = reinterpret_cast<const char*>(b.data());
  EXPECT_TRUE(b0 >= a0 + 1000 * sizeof(i32) || a0 >= b0 + 500 * sizeof(f64));
  EXPECT_EQ(a.size(), 1000);
  EXPECT_EQ(b.size(), 500);
}

TEST(Scratch, StorageIsKeptBetweenCallsAndOnlyGrows) {
  const i32* first = nullptr;
  {
    Scratch<i32> s(4096);
    ASSERT_TRUE(s.ok());
    first = s.data();
  }
  const i64 held = scratch_reserved_bytes();
  {
    // The same depth and a smaller size: the same block, nothing allocated.
    Scratch<i32> s(100);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.data(), first);
  }
  EXPECT_EQ(scratch_reserved_bytes(), held);
  {
    Scratch<i32> s(1 << 20);  // larger: the block grows
    ASSERT_TRUE(s.ok());
    s[(1 << 20) - 1] = 7;
  }
  EXPECT_GE(scratch_reserved_bytes(), held + (i64{1} << 22) - 4096 * 4);
}

TEST(Scratch, ImpossibleReservationsAreEmpty) {
  const struct {
    const char* what;
    i64 n;
  } cases[] = {
      {"negative size", -1},
      {"above the largest reservation", kScratchMaxBytes / 8 + 1},
      {"overflowing the byte count", INT64_MAX / 4},
  };
  for (const auto& c : cases) {
    Scratch<f64> s(c.n);
    EXPECT_FALSE(s.ok()) << c.what;
    EXPECT_EQ(s.data(), nullptr) << c.what;
    EXPECT_EQ(s.size(), 0) << c.what;
  }
  // A failed reservation holds no depth: the next one is served.
  Scratch<f64> fine(10);
  EXPECT_TRUE(fine.ok());
}

TEST(Scratch, DepthBeyondTheLimitIsEmptyAndTheLimitFreesAgain) {
  struct Chain {
    static bool deepest_fails(i32 left) {
      Scratch<i8> s(16);
      if (left == 0) return !s.ok();
      if (!s.ok()) return false;
      return deepest_fails(left - 1);
    }
  };
  EXPECT_TRUE(Chain::deepest_fails(kScratchDepth));  // depth kScratchDepth + 1 fails
  Scratch<i8> again(16);
  EXPECT_TRUE(again.ok());
}

}  // namespace

}  // namespace tarvik::test_base_scratch
