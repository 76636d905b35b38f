// Comparing a fast routine with its plain reference: both run on copies of
// one input, and their results must agree bit for bit (a double compared by
// its bits, so that -0 and 0 differ and two NaNs of the same bits agree).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/table_view.hpp"

namespace support {

// The two arrays have the same length and the same bits at every position;
// the message names the first position that differs.
template <class T>
::testing::AssertionResult same_bits(const std::vector<T>& fast, const std::vector<T>& plain) {
  if (fast.size() != plain.size())
    return ::testing::AssertionFailure() << "lengths " << fast.size() << " and " << plain.size();
  for (size_t i = 0; i < fast.size(); ++i)
    if (std::memcmp(&fast[i], &plain[i], sizeof(T)) != 0)
      return ::testing::AssertionFailure()
             << "position " << i << ": " << fast[i] << " against " << plain[i];
  return ::testing::AssertionSuccess();
}

// Runs fast(state) and plain(state) on two copies of `input` and compares the
// copies afterwards with `same` (an AssertionResult of the two states). The
// state holds every array the routines write and their results.
template <class State, class Fast, class Plain, class Same>
::testing::AssertionResult fast_equals_plain(const State& input, Fast fast, Plain plain,
                                             Same same) {
  State a = input, b = input;
  fast(a);
  plain(b);
  return same(a, b);
}

}  // namespace support
