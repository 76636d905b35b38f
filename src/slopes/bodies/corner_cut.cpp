// Corner strips at flagged edge vertices. x to the right, y up; the faces
// lie on the left of the edge's direction of travel.
#include "slopes/bodies/corner_cut.hpp"

#include <cstdlib>

#include "planar/planar.hpp"

namespace tarvik {

void SLB_DROP_REVERSED_PARTS(i32* pairs, i32& npairs, i32* list, i32& count, const i32* list2,
                             i32 count2) {
  if (npairs < 1 || count < 1) return;
  const i32 cap = npairs;
  const Mat<i32> pr(pairs, 2, cap);
  const Vec<const i32> l(list, count);
  const Vec<const i32> r(list2, count2 > 0 ? count2 : 0);
  const auto reversed_in_list2 = [&](i32 a, i32 b) {
    for (i32 j = 1; j <= count2 - 1; ++j)
      if (r(j) == b && r(j + 1) == a) return true;
    return false;
  };
  for (i32 j = 1; j <= npairs; ++j) {
    const i32 first = std::abs(pr(1, j)), last = std::abs(pr(2, j));
    bool drop = false;
    for (i32 k = first; k <= last - 1 && !drop; ++k) {
      if (k < 1 || k + 1 > count) break;
      drop = l(k) != 0 && l(k + 1) != 0 && reversed_in_list2(l(k), l(k + 1));
    }
    // The first position carries the part's fate, the last is read as a
    // position whatever its mark.
    pr(1, j) = drop ? -first : first;
    pr(2, j) = last;
  }
  LST_JOIN_PARTS(pairs, npairs, list, count);
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, pairs, npairs, cap, flag);
}

}  // namespace tarvik
