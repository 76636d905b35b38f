// Removing the overlaps from a large triangle list in windows.
#include "tin/edit/windowed_repair.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/construct/rowsort.hpp"
#include "tin/edit/overlaps.hpp"
#include "tin/edit/window_rebuild.hpp"
#include "tin/query/tri_boxes.hpp"

namespace tarvik {

namespace {

// Triangles of a window, and the step from one window to the next.
constexpr i32 kWindow = 200;

// Collections of the passes, and the rebuild's new triangles.
i32 g_list[kCollectionCap];
i32 g_copies[3 * kCollectionCap];
i32 g_new[3 * kCollectionCap];

// The collection's columns of T before a rebuild. A rebuild writes only
// into them, or appends or removes columns (and so changes NT): with NT as
// it was and these columns as they were, it left the table as it was.
i32 g_before[3 * kCollectionCap];

void keep_columns(const i32* T, const i32* L, i32 n) {
  const Mat<const i32> t(T, 3, kUnknownCount);
  const Vec<const i32> l(L, n);
  const Mat<i32> b(g_before, 3, kCollectionCap);
  for (i32 i = 1; i <= n; ++i)
    for (i32 k = 1; k <= 3; ++k) b(k, i) = t(k, l(i));
}

bool same_columns(const i32* T, const i32* L, i32 n) {
  const Mat<const i32> t(T, 3, kUnknownCount);
  const Vec<const i32> l(L, n);
  const Mat<const i32> b(g_before, 3, kCollectionCap);
  for (i32 i = 1; i <= n; ++i)
    for (i32 k = 1; k <= 3; ++k)
      if (b(k, i) != t(k, l(i))) return false;
  return true;
}

// The heights of points 1..N before a repeat, to tell whether the repeat
// changed one (the pair tests write heights of crossing points they find).
class Heights {
 public:
  // Copies the heights, when there are some and room for them.
  bool take(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N) {
    if (IZ <= 0 || N <= 0 || !copy_.reserve(N)) return false;
    const PointView<const f64> p(PT, LD, IX, IY, IZ);
    const Vec<f64> c = copy_.vec();
    for (i32 i = 1; i <= N; ++i) c(i) = p.z(i);
    return true;
  }
  // The heights of points 1..N are those taken, bit for bit.
  bool same(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N) const {
    const PointView<const f64> p(PT, LD, IX, IY, IZ);
    const Vec<f64> c = copy_.vec();
    for (i32 i = 1; i <= N; ++i) {
      const f64 z = p.z(i);
      if (std::memcmp(&z, &c(i), sizeof z) != 0) return false;
    }
    return true;
  }

 private:
  Scratch<f64> copy_;
};

i32 window_pass(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32& NT,
                i32 NTMAX, f64 tol, i32 start, i32 end, bool every_repeat) {
  const i32 E = end, NT0 = NT;
  if (E - 1 < start) return 0;
  for (i32 k = start; k <= E - 1; ++k) {
    // A rebuild that removed surplus triangles may leave the table shorter
    // than the window.
    if (k > NT) break;
    const Mat<i32> t(T, 3, NT);
    if (t(1, k) < 0) continue;
    TIN_ORIENT_ONE(PT, LD, IX, IY, T, k);
    // The last repeat wrote no triangle and added no point.
    bool unchanged = false;
    for (i32 r = 1; r <= E - k; ++r) {
      const i32 n0 = N, nt0 = NT;
      // Heights are compared only after a repeat that left the rest alone.
      Heights heights;
      const bool have_heights = unchanged && heights.take(PT, LD, IX, IY, IZ, N);
      i32 n = 0, status = 0;
      TIN_WINDOW_OVERLAPS_OF(PT, LD, IX, IY, IZ, N, NMAX, T, k, start, std::min(E, NT), g_list,
                             g_copies, n, kCollectionCap, tol, status, NT0 + 1, NT);
      if (status > 0) return status;
      // Without an overlap nothing is rebuilt, and a repeat would collect
      // the same triangles again.
      if (status == 0 && !every_repeat) break;
      if (status == -1) {
        keep_columns(T, g_list, n);
        TIN_WINDOW_RESOLVE(PT, LD, IX, IY, IZ, N, NMAX, T, NT, NTMAX, k, g_list, g_copies, n, tol,
                           status);
        if (status > 0) return status;
        // A rebuild that gave the collection back as it was (triangles of no
        // area make none; some groups come back unchanged) leaves the tables
        // as they were: once a repeat also added no point and changed no
        // height, every later repeat does the same again.
        unchanged = N == n0 && NT == nt0 && same_columns(T, g_list, n);
        if (unchanged && !every_repeat &&
            (IZ <= 0 || (have_heights && heights.same(PT, LD, IX, IY, IZ, N))))
          break;
      }
      if (k > NT) break;
    }
  }
  return 0;
}

// The boxes of the triangles of a table while its columns are rebuilt: a
// TriBoxGrid of the table as it was when built, and the columns rewritten
// or appended since (their filed boxes stale), compared by their boxes as
// they are now. The rebuilds add points but move none, so the boxes of the
// columns left alone stay as filed. Made anew once many columns changed.
class LiveBoxes {
 public:
  // Files triangles 1..NT of T. False when the storage cannot be had.
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT) {
    pt_ = PT, ld_ = LD, ix_ = IX, iy_ = IY, t_ = T, built_ = NT;
    // Changed columns are compared one by one: about as many as the grid
    // hands over for a few triangles, before the grid is made anew.
    i64 r = 1;
    while (r * r < NT) ++r;
    limit_ = 64 + 2 * r;
    room_ = limit_ + 2 * static_cast<i64>(kCollectionCap);
    if (!grid_.build(PT, LD, IX, IY, T, NT)) return false;
    // One block: a mark per column up to NT + room_, the changed columns
    // and the candidates handed over.
    const i64 marks = static_cast<i64>(NT) + room_ + 1;
    if (!work_.reserve(marks + room_ + NT + room_)) return false;
    mark_ = work_.data();
    changed_ = mark_ + marks;
    out_ = changed_ + room_;
    for (i64 j = 0; j < marks; ++j) mark_[j] = 0;
    nchanged_ = 0;
    return true;
  }
  // Columns L(1..n) and nt0 + 1..NT were rewritten or appended (columns
  // past NT removed). False when the index must be made anew.
  bool changed(const i32* L, i32 n, i32 nt0, i32 NT) {
    const Vec<const i32> l(L, n);
    if (NT > built_ + room_ || nchanged_ + n + std::max(NT - nt0, 0) > room_) return false;
    const auto add = [&](i32 j) {
      if (j < 1 || j > NT || mark_[j] != 0) return;
      mark_[j] = 1;
      changed_[nchanged_++] = j;
    };
    for (i32 i = 1; i <= n; ++i) add(l(i));
    for (i32 j = nt0 + 1; j <= NT; ++j) add(j);
    return nchanged_ <= limit_;
  }
  // The triangles of first..NT whose boxes may meet triangle k's, every one
  // whose box does among them, ascending; in list().
  i32 candidates(i32 k, i32 first, i32 NT) {
    const Mat<const i32> t(t_, 3, kUnknownCount);
    const PointView<const f64> p(pt_, ld_, ix_, iy_);
    f64 xy[6];
    for (i32 s = 0; s < 3; ++s) {
      const i64 v = std::llabs(static_cast<i64>(t(s + 1, k)));
      xy[2 * s] = p.x(v), xy[2 * s + 1] = p.y(v);
    }
    const i32 last = std::min(NT, built_);
    const bool filed = k <= built_ && mark_[k] == 0;
    const i32 m = filed ? grid_.candidates(k, first, last) : grid_.candidates_of(xy, first, last);
    const i32* g = grid_.list();
    i32 c = 0;
    for (i32 i = 0; i < m; ++i)
      if (mark_[g[i]] == 0) out_[c++] = g[i];
    for (i32 i = 0; i < nchanged_; ++i) {
      const i32 j = changed_[i];
      if (j < first || j > NT) continue;
      f64 uv[6];
      for (i32 s = 0; s < 3; ++s) {
        const i64 v = std::llabs(static_cast<i64>(t(s + 1, j)));
        uv[2 * s] = p.x(v), uv[2 * s + 1] = p.y(v);
      }
      if (TRI3_BOXES_OVERLAP(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], uv[0], uv[1], uv[2], uv[3],
                             uv[4], uv[5]) != 0)
        out_[c++] = j;
    }
    std::sort(out_, out_ + c);
    return c;
  }
  const i32* list() const { return out_; }

 private:
  const f64* pt_ = nullptr;
  i32 ld_ = 0, ix_ = 0, iy_ = 0;
  const i32* t_ = nullptr;
  i32 built_ = 0, nchanged_ = 0;
  i64 limit_ = 0, room_ = 0;
  TriBoxGrid grid_;
  Scratch<i32> work_;
  i32* mark_ = nullptr;
  i32* changed_ = nullptr;
  i32* out_ = nullptr;
};

// The rest of the table from..NT in one range, each triangle collected
// against from..NT through the live boxes (indexed) or by a scan.
i32 window_last(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32 from,
                i32& NT, i32 NTMAX, f64 tol, bool indexed) {
  std::optional<LiveBoxes> boxes;
  // Small ranges are scanned.
  const auto make = [&] {
    boxes.reset();
    if (!indexed || from < 1 || NT - from < kWindow) return;
    boxes.emplace();
    if (!boxes->build(PT, LD, IX, IY, T, NT)) boxes.reset();
  };
  make();
  // k advances every step and NT can grow only up to NTMAX: at most NTMAX
  // steps.
  for (i32 k = std::max(from, 1); k <= NT - 1; ++k) {
    const Mat<i32> t(T, 3, NT);
    if (t(1, k) < 0) continue;
    TIN_ORIENT_ONE(PT, LD, IX, IY, T, k);
    i32 n = 0, status = 0;
    if (boxes) {
      const i32 m = boxes->candidates(k, from, NT);
      TIN_OVERLAPS_OF_CANDIDATES(PT, LD, IX, IY, IZ, N, NMAX, T, k, boxes->list(), m, g_list,
                                 g_copies, n, kCollectionCap, tol, status);
    } else {
      TIN_OVERLAPS_OF(PT, LD, IX, IY, IZ, N, NMAX, T, k, from, NT, g_list, g_copies, n,
                      kCollectionCap, tol, status);
    }
    if (status > 0) return status;
    const i32 nt0 = NT;
    const bool rebuilt = status != 0;
    TIN_WINDOW_RESOLVE(PT, LD, IX, IY, IZ, N, NMAX, T, NT, NTMAX, k, g_list, g_copies, n, tol,
                       status);
    if (status > 0) return status;
    // A rebuild writes only into the collection's columns, appends columns
    // or removes them (the last one filling each).
    if (rebuilt && boxes && !boxes->changed(g_list, n, nt0, NT)) make();
  }
  return 0;
}

// The windowed repair; plain: the window passes repeating every collection
// and the last range scanned.
i32 fix_windowed(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32& NT,
                 i32 NTMAX, f64 tol, i32* W, bool plain) {
  const auto pass = [&](i32 s, i32 e) {
    return window_pass(PT, LD, IX, IY, IZ, N, NMAX, T, NT, NTMAX, tol, s, e, plain);
  };
  const auto last_range = [&](i32 from) {
    return window_last(PT, LD, IX, IY, IZ, N, NMAX, T, from, NT, NTMAX, tol, !plain);
  };
  i32 start = 1, end = std::min(NT, kWindow + 1);
  if (NT > kWindow) {
    TIN_WINDOW_ORDER(PT, LD, IX, IY, N, T, NT, W, tol);
    i32 B = NT;
    // Each round moves the window on by 200, or ends the rounds: at most
    // NTMAX / 200 + 1 of them.
    do {
      const i32 r = pass(start, end);
      if (r != 0) return r;
      if (NT - B <= kWindow) {
        start += kWindow;
        if (start > NT) return 0;
        end = std::min(end + kWindow, NT);
      } else {
        const i32 last = last_range(end + 1);
        if (last != 0) return last;
        TIN_WINDOW_ORDER(PT, LD, IX, IY, N, T, NT, W, tol);
        B = NT;
        start = NT + 1;
        end = NT;
      }
    } while (end - start >= kWindow);
  }
  return last_range(start);
}

}  // namespace

void LST_SHELL_SORT_ROWS(i32* A, i32 ncols, i32 first, i32 last, i32 key) {
  const i32 m = last - first + 1;
  if (m < 2) return;
  const Mat<i32> a(A, ncols, kUnknownCount);
  i32 g = 1;
  while (g <= m / 2) g = 2 * g + 1;  // the largest 2^j - 1 below m
  for (; g > 0; g = (g - 1) / 2) {
    if (m - g <= 0) continue;
    for (i32 i = 1; i <= m - g; ++i) {
      // Record first + i - 1 + g moves down in steps of g.
      for (i32 f = first + i - 1 + g; f - g >= first && a(key, f) < a(key, f - g); f -= g)
        for (i32 c = 1; c <= ncols; ++c) std::swap(a(c, f), a(c, f - g));
    }
  }
}

void TIN_ROTATE_TO_SMALLEST(i32* T, i32 t) {
  const Mat<i32> tt(T, 3, kUnknownCount);
  // The smallest number, searched from slot 1 (any size of table).
  i32 s = 1;
  if (tt(2, t) < tt(s, t)) s = 2;
  if (tt(3, t) < tt(s, t)) s = 3;
  if (s == 1) return;
  const i32 v[3] = {tt(s, t), tt(s % 3 + 1, t), tt((s + 1) % 3 + 1, t)};
  TIN_STORE_TRIANGLE(v, T, t);
}

void TIN_WINDOW_SORT_POINTS(f64* PT, i32 LD, const i32* keys, i32 nkeys, i32 first, i32 N, f64 tol,
                            i32* W) {
  if (N < first) return;
  const Mat<i32> w(W, 2, kUnknownCount);
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const Vec<const i32> kk(keys, nkeys);
  for (i32 r = first; r <= N; ++r) w(2, r) = r;
  PTB_SHELL_SORT_ROWS(PT, LD, first, N, kk(1), W);
  for (i32 k = 2; k <= nkeys; ++k) {
    i32 s = first;
    while (s <= N) {
      i32 e = s;
      const auto agrees = [&](i32 q) {
        for (i32 j = 1; j < k; ++j)
          if (PLN_EQ_TOL(pt(kk(j), q), pt(kk(j), s), tol) == 0) return false;
        return true;
      };
      while (e + 1 <= N && agrees(e + 1)) ++e;
      if (e > s) PTB_SHELL_SORT_ROWS(PT, LD, s, e, kk(k), W);
      s = e + 1;
    }
  }
}

void TIN_WINDOW_ORDER(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* T, i32 NT, i32* W, f64 tol) {
  const i32 keys[2] = {IX, IY};
  TIN_WINDOW_SORT_POINTS(PT, LD, keys, 2, 1, N, tol, W);
  LST_SHELL_SORT_ROWS(W, 2, 1, N, 2);
  if (NT <= 0) return;
  const Mat<i32> t(T, 3, NT);
  const Mat<const i32> w(W, 2, N);
  for (i32 j = 1; j <= NT; ++j)
    for (i32 k = 1; k <= 3; ++k) t(k, j) = w(1, t(k, j));
  for (i32 j = 1; j <= NT; ++j) TIN_ROTATE_TO_SMALLEST(T, j);
  LST_SHELL_SORT_ROWS(T, 3, 1, NT, 1);
}

void TIN_WINDOW_OVERLAPS_OF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T,
                            i32 k, i32 start, i32 end, i32* L, i32* C, i32& n, i32 cap, f64 tol,
                            i32& status, i32 from, i32 NT) {
  status = 0;
  const Vec<i32> l(L, cap);
  n = 1;
  l(1) = k;
  TIN_COPY_TRIANGLE(T, k, C, 1);
  bool overlap = false;
  const auto visit = [&](i32 i) {
    i32 cls = 0, st = 0;
    TIN_OVERLAP_PAIR(PT, LD, IX, IY, IZ, N, NMAX, T, k, i, tol, cls, st);
    if (st > 0) {
      status = 1;
      return false;
    }
    if (cls == 0) return true;
    if (n >= cap) {
      status = 2;
      return false;
    }
    ++n;
    l(n) = i;
    TIN_COPY_TRIANGLE(T, i, C, n);
    if (cls == 2) overlap = true;
    return true;
  };
  for (i32 i = start; i <= end; ++i)
    if (!visit(i)) return;
  for (i32 i = from; i <= NT; ++i)
    if (!visit(i)) return;
  if (overlap) status = -1;
  for (i32 m = 1; m <= n; ++m) TIN_ORIENT_ONE(PT, LD, IX, IY, C, m);
}

void TIN_WINDOW_RESOLVE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32& NT,
                        i32 NTMAX, i32 k, const i32* L, const i32* C, i32 n, f64 tol, i32& status) {
  (void)k;
  const i32 collected = status;
  status = 0;
  if (collected == 0) return;
  i32 no = 0;
  TIN_WINDOW_REBUILD(PT, LD, IX, IY, IZ, N, NMAX, T, nullptr, NT, NTMAX, L, C, n, g_new, no,
                     kCollectionCap, tol, status);
}

i32 TIN_WINDOW_PASS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32& NT,
                    i32 NTMAX, f64 tol, i32 start, i32 end) {
  return window_pass(PT, LD, IX, IY, IZ, N, NMAX, T, NT, NTMAX, tol, start, end, false);
}

i32 TIN_WINDOW_PASS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                          i32& NT, i32 NTMAX, f64 tol, i32 start, i32 end) {
  return window_pass(PT, LD, IX, IY, IZ, N, NMAX, T, NT, NTMAX, tol, start, end, true);
}

i32 TIN_WINDOW_LAST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32 from,
                    i32& NT, i32 NTMAX, f64 tol) {
  return window_last(PT, LD, IX, IY, IZ, N, NMAX, T, from, NT, NTMAX, tol, true);
}

i32 TIN_WINDOW_LAST_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                          i32 from, i32& NT, i32 NTMAX, f64 tol) {
  return window_last(PT, LD, IX, IY, IZ, N, NMAX, T, from, NT, NTMAX, tol, false);
}

i32 TIN_FIX_OVERLAPS_WINDOWED(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                              i32& NT, i32 NTMAX, f64 tol, i32* W) {
  return fix_windowed(PT, LD, IX, IY, IZ, N, NMAX, T, NT, NTMAX, tol, W, false);
}

i32 TIN_FIX_OVERLAPS_WINDOWED_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                    i32* T, i32& NT, i32 NTMAX, f64 tol, i32* W) {
  return fix_windowed(PT, LD, IX, IY, IZ, N, NMAX, T, NT, NTMAX, tol, W, true);
}

}  // namespace tarvik
