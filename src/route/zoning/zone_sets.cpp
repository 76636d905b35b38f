// The set writer of the zoning: runs of one class found in the class list
// and written as 3-D polylines.
#include <cstdlib>

#include "route/zoning/zone_outline.hpp"

namespace tarvik {

namespace {

// The closing row of a run.
constexpr f64 kClosingRow = -999999.0;

// The class of position i, 0 before the list's start.
i32 class_at(const Vec<const i8>& cls, i32 i) { return i >= 1 ? cls(i) : 0; }

// Collects the runs a finder gives from scan start 1 into RUNS[2, MAXRUNS].
template <class Next>
void collect(i32 count, i32* RUNS, i32& nruns, i32 MAXRUNS, i32& status, Next next) {
  nruns = 0;
  status = 0;
  const Mat<i32> runs(RUNS, 2, MAXRUNS > 0 ? MAXRUNS : 0);
  i32 s = 1;
  // The entry count is enough passes, because a finder's last entry is never before the scan start
  // s it was given, so s moves on with each run.
  for (i32 pass = 1; pass <= count; ++pass) {
    i32 first = 0, last = 0;
    next(s, first, last);
    if (first == 0) return;
    // Tested only once a further run has been found, so exactly MAXRUNS runs still give status 0.
    // On status 1 the first MAXRUNS runs stay in the table.
    if (nruns >= MAXRUNS) {
      status = 1;
      return;
    }
    ++nruns;
    runs(1, nruns) = first;
    runs(2, nruns) = last;
    if (last >= count) return;
    s = last + 1;
  }
}

}  // namespace

// The run takes in the entry on either side of the outside points, where there is one, so the
// polyline joins on to its neighbours. Classes 1, -1, 1, -1, 1 give 1..3 and then, from s = 4,
// 3..5: first may lie one before s.
void DRZ_NEXT_OUTSIDE_RUN(const i8* CLS, i32 s, i32 count, i32& first, i32& last) {
  const Vec<const i8> cl(CLS, count > 0 ? count : 0);
  first = 0;
  last = 0;
  for (i32 i = s < 1 ? 1 : s; i <= count; ++i) {
    if (class_at(cl, i) != -1) continue;
    first = i > 1 ? i - 1 : 1;
    last = count;
    for (i32 j = i + 1; j <= count; ++j)
      if (class_at(cl, j) != -1) {
        last = j;
        break;
      }
    return;
  }
}

// Ground points at a run's ends belong to it, so a stretch above and the one below share their
// crossing. With classes 1, 2, 1, 2, 1, 3, class 2 gives 1..5 (the single 1 at position 3 is
// bridged) and class 3 gives 5..6.
void DRZ_NEXT_CLASS_RUN(const i8* CLS, i32 s, i32 count, i32 cls, i32& first, i32& last) {
  const Vec<const i8> cl(CLS, count > 0 ? count : 0);
  first = 0;
  last = 0;
  for (i32 i = s < 1 ? 1 : s; i <= count; ++i) {
    if (class_at(cl, i) != cls) continue;
    // A run that reaches back over one point on the ground begins there;
    // when the class goes on before that point, i belongs to that run.
    if (class_at(cl, i - 1) == 1) {
      if (class_at(cl, i - 2) == cls) continue;
      first = i - 1;
    } else {
      first = i;
    }
    // Stands when no entry up to the list's end breaks the run.
    last = count;
    for (i32 j = first + 1; j <= count; ++j) {
      const i32 c = class_at(cl, j);
      if (c == cls) continue;
      // One point of another class does not break the run; a part's end does.
      if (c != 0 && j < count && class_at(cl, j + 1) == cls) continue;
      last = j == count ? count - 1 : j;
      break;
    }
    return;
  }
}

// A lone ground point, such as a zero crossing, is no run, since it already ends the stretches
// beside it. Classes 2, 1, 1, 1, 3 give 2..4.
void DRZ_NEXT_EQUAL_RUN(const i8* CLS, i32 s, i32 count, i32& first, i32& last) {
  const Vec<const i8> cl(CLS, count > 0 ? count : 0);
  first = 0;
  last = 0;
  for (i32 i = s < 1 ? 1 : s; i <= count - 1; ++i) {
    if (class_at(cl, i) != 1 || class_at(cl, i + 1) != 1) continue;
    first = i;
    last = i + 1;
    while (last < count && class_at(cl, last + 1) == 1) ++last;
    return;
  }
}

void DRZ_OUTSIDE_RUNS(const i8* CLS, i32 count, i32* RUNS, i32& nruns, i32 MAXRUNS, i32& status) {
  collect(count, RUNS, nruns, MAXRUNS, status,
          [&](i32 s, i32& f, i32& l) { DRZ_NEXT_OUTSIDE_RUN(CLS, s, count, f, l); });
}

void DRZ_CLASS_RUNS(const i8* CLS, i32 count, i32 cls, i32* RUNS, i32& nruns, i32 MAXRUNS,
                    i32& status) {
  collect(count, RUNS, nruns, MAXRUNS, status,
          [&](i32 s, i32& f, i32& l) { DRZ_NEXT_CLASS_RUN(CLS, s, count, cls, f, l); });
}

void DRZ_EQUAL_RUNS(const i8* CLS, i32 count, i32* RUNS, i32& nruns, i32 MAXRUNS, i32& status) {
  collect(count, RUNS, nruns, MAXRUNS, status,
          [&](i32 s, i32& f, i32& l) { DRZ_NEXT_EQUAL_RUN(CLS, s, count, f, l); });
}

// The room is tested before count moves, so a full set keeps its rows and its count.
void DRZ_SET_APPEND(f64* SET, i32& count, i32 cap, f64 x, f64 y, f64 z, i32& status) {
  status = 0;
  if (count >= cap) {
    status = 1;
    return;
  }
  const Mat<f64> set(SET, 3, cap);
  ++count;
  set(1, count) = x;
  set(2, count) = y;
  set(3, count) = z;
}

void DRZ_SET_SEPARATOR(f64* SET, i32& count, i32 cap, i32& status) {
  DRZ_SET_APPEND(SET, count, cap, kClosingRow, kClosingRow, kClosingRow, status);
}

void DRZ_WRITE_ZONE_SETS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* LIST, const f64* D,
                         const i8* CLS, i32 count, f64* SET1, i32& NSET1, i32 CAP1, f64* SET2,
                         i32& NSET2, i32 CAP2, f64* SET3, i32& NSET3, i32 CAP3, i32& status) {
  NSET1 = NSET2 = NSET3 = 0;
  status = 0;
  // One table serves all four passes, so the runs of a pass must be written out before the next
  // pass collects its own.
  static i32 runs[2 * kZoneRuns];
  const PointView<const f64> p(P, LD, IX, IY);
  const Vec<const i32> l(LIST, count > 0 ? count : 0);
  const Vec<const f64> d(D, count > 0 ? count : 0);
  const Mat<const i32> r(runs, 2, kZoneRuns);
  // pass: 1 outside, 2 above, 3 below, 4 on the ground.
  for (i32 pass = 1; pass <= 4; ++pass) {
    i32 nruns = 0, st = 0;
    if (pass == 1) {
      DRZ_OUTSIDE_RUNS(CLS, count, runs, nruns, kZoneRuns, st);
    } else if (pass == 4) {
      DRZ_EQUAL_RUNS(CLS, count, runs, nruns, kZoneRuns, st);
    } else {
      // The pass number doubles as the class code here: 2 above, 3 below.
      DRZ_CLASS_RUNS(CLS, count, pass, runs, nruns, kZoneRuns, st);
    }
    if (st != 0) {
      status = 4;
      return;
    }
    f64* set = pass == 1 ? SET3 : pass == 3 ? SET2 : SET1;
    // A reference to the set's own count, so pass 4 goes on in SET1 behind the rows of pass 2.
    i32& n = pass == 1 ? NSET3 : pass == 3 ? NSET2 : NSET1;
    const i32 cap = pass == 1 ? CAP3 : pass == 3 ? CAP2 : CAP1;
    const i32 full = pass == 1 ? 3 : pass == 3 ? 2 : 1;
    for (i32 q = 1; q <= nruns; ++q) {
      for (i32 i = r(1, q); i <= r(2, q); ++i) {
        // Drops the part separators (0) and the marked interpolated points, which lie on the
        // straight design line between their neighbours and add no shape.
        if (l(i) <= 0) continue;
        DRZ_SET_APPEND(set, n, cap, p.x(l(i)), p.y(l(i)), d(i), st);
        if (st != 0) {
          status = full;
          return;
        }
      }
      // The closing row needs room too: a run of three positive entries takes four rows of the
      // set.
      DRZ_SET_SEPARATOR(set, n, cap, st);
      if (st != 0) {
        status = full;
        return;
      }
    }
  }
}

}  // namespace tarvik
