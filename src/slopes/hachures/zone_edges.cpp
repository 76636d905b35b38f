#include "slopes/hachures/zone_edges.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/table_view.hpp"
#include "slopes/hachures/strokes.hpp"

namespace tarvik::detail {

namespace {

// Room of the index: the entries of a zone copy (cleaned or not), the cells
// of its grid and the filings of its edges in the cells their boxes cover.
constexpr i32 kEdges = kHchZoneEntries + kHchCutRoom;
constexpr i32 kCells = 1024;
constexpr i32 kFilings = 32 * kEdges;
// How far past the tolerance a selected edge may lie off the segment: the
// noding's box test grows the boxes by twice the tolerance, and the rest is
// rounding of coordinates in the moved frame.
// The point-on-segment test takes at least a square of half side 1e-6.
constexpr f64 kReachTols = 16.0;
constexpr f64 kReachMinTol = 1e-6;
constexpr f64 kReachFloor = 1e-9;

ZoneEdgeIndex* g_active = nullptr;

bool finite(f64 v) { return std::isfinite(v); }

}  // namespace

ZoneEdgeIndex::ZoneEdgeIndex() : outer_(g_active) {
  if (entries_.reserve(kEdges) && begin_.reserve(kCells + 2) && ids_.reserve(kFilings) &&
      stamp_.reserve(kEdges) && picked_.reserve(kEdges))
    g_active = this;
}

ZoneEdgeIndex::~ZoneEdgeIndex() {
  if (g_active == this) g_active = outer_;
}

ZoneEdgeIndex* ZoneEdgeIndex::active() { return g_active; }

bool ZoneEdgeIndex::file(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m) {
  pinned_ = false;
  z_ = Z;
  pt_ = PT;
  m_ = m;
  filed_ = false;
  if (m < 0 || m > kEdges) return false;
  for (i32 i = 0; i < m; ++i) entries_[i] = Z[i];
  const PointView<const f64> p(PT, LD, IX, IY);
  // The box of the outline's edges.
  f64 xmin = std::numeric_limits<f64>::infinity(), ymin = xmin, xmax = -xmin, ymax = -xmin;
  i32 nedges = 0;
  for (i32 e = 1; e < m; ++e) {
    const i32 a = Z[e - 1], b = Z[e];
    if (a < 1 || b < 1) continue;
    for (const i32 v : {a, b}) {
      const f64 x = p.x(v), y = p.y(v);
      if (!finite(x) || !finite(y)) return false;
      xmin = std::min(xmin, x);
      xmax = std::max(xmax, x);
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
    }
    ++nedges;
  }
  if (nedges == 0) {
    xmin = ymin = 0.0;
    xmax = ymax = 0.0;
  }
  if (!finite(xmax - xmin) || !finite(ymax - ymin)) return false;
  grid_axes(xmin, ymin, xmax - xmin, ymax - ymin, std::clamp(nedges, 1, kCells), ax_, ay_);
  const i32 ncells = ax_.cells * ay_.cells;
  // Counting sort of the edges (by position) into the cells their boxes
  // cover, each cell in ascending position.
  const auto cells_of = [&](i32 e, auto emit) {
    const i32 a = Z[e - 1], b = Z[e];
    if (a < 1 || b < 1) return;
    const i32 c0 = ax_.cell(std::min(p.x(a), p.x(b))), c1 = ax_.cell(std::max(p.x(a), p.x(b)));
    const i32 r0 = ay_.cell(std::min(p.y(a), p.y(b))), r1 = ay_.cell(std::max(p.y(a), p.y(b)));
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c) emit(r * ax_.cells + c);
  };
  i32* b = begin_.data();
  for (i32 c = 0; c <= ncells + 1; ++c) b[c] = 0;
  i64 total = 0;
  for (i32 e = 1; e < m; ++e)
    cells_of(e, [&](i32 c) {
      ++b[c + 2];
      ++total;
    });
  if (total > kFilings) return false;
  for (i32 c = 2; c <= ncells + 1; ++c) b[c] += b[c - 1];
  i32* ids = ids_.data();
  for (i32 e = 1; e < m; ++e) cells_of(e, [&](i32 c) { ids[b[c + 1]++] = e; });
  // Cell c now holds ids[b[c] .. b[c + 1] - 1].
  for (i32 e = 0; e < m; ++e) stamp_[e] = 0;
  stamp_now_ = 0;
  filed_ = true;
  return true;
}

void ZoneEdgeIndex::pin(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m) {
  pinned_ = false;
  if (g_active != this || m < 0 || m > kEdges) return;
  bool same = filed_ && Z == z_ && PT == pt_ && m == m_;
  for (i32 i = 0; same && i < m; ++i) same = entries_[i] == Z[i];
  if (same || file(PT, LD, IX, IY, Z, m)) pinned_ = true;
}

bool ZoneEdgeIndex::select(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, i32 from,
                           i32 to, f64 ax, f64 ay, f64 bx, f64 by, f64 tol, i32* out,
                           i32& count) {
  count = 0;
  if (g_active != this || m < 0 || m > kEdges) return false;
  if (!finite(ax) || !finite(ay) || !finite(bx) || !finite(by) || !(tol >= 0.0) || !finite(tol))
    return false;
  // The outline asked about is the one filed, or it is filed now.
  bool same = Z == z_ && PT == pt_ && m == m_;
  for (i32 i = 0; same && !pinned_ && i < m; ++i) same = entries_[i] == Z[i];
  if (!same && !file(PT, LD, IX, IY, Z, m)) return false;
  if (!filed_) return false;
  if (stamp_now_ == std::numeric_limits<i32>::max()) {
    for (i32 e = 0; e < m; ++e) stamp_[e] = 0;
    stamp_now_ = 0;
  }
  const i32 now = ++stamp_now_;
  const f64 g = kReachTols * std::max(tol, kReachMinTol) + kReachFloor;
  const f64 inf = std::numeric_limits<f64>::infinity();
  i32 npicked = 0;
  // Row by row: the stretch of the segment within the row's band (grown by
  // g), its x range grown by g, and the edges of the cells it covers.
  const i32 r0 = ay_.cell(std::min(ay, by) - g), r1 = ay_.cell(std::max(ay, by) + g);
  for (i32 r = r0; r <= r1; ++r) {
    const f64 lo = r == 0 ? -inf : ay_.lo + r / ay_.scale - g;
    const f64 hi = r == ay_.cells - 1 ? inf : ay_.lo + (r + 1) / ay_.scale + g;
    f64 t0 = 0.0, t1 = 1.0;
    if (ay != by) {
      t0 = (lo - ay) / (by - ay);
      t1 = (hi - ay) / (by - ay);
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 > t1) continue;
    } else if (ay < lo || ay > hi) {
      continue;
    }
    const f64 xa = ax + t0 * (bx - ax), xb = ax + t1 * (bx - ax);
    const i32 c0 = ax_.cell(std::min(xa, xb) - g), c1 = ax_.cell(std::max(xa, xb) + g);
    for (i32 c = c0; c <= c1; ++c) {
      const i32 cell = r * ax_.cells + c;
      for (i32 k = begin_[cell]; k < begin_[cell + 1]; ++k) {
        const i32 e = ids_[k];
        if (e < from || e >= to || stamp_[e - 1] == now) continue;
        stamp_[e - 1] = now;
        picked_[npicked++] = e;
      }
    }
  }
  std::sort(picked_.data(), picked_.data() + npicked);
  const Vec<i32> o(out, 3 * static_cast<i64>(std::max(to - from, 0)));
  for (i32 k = 0; k < npicked; ++k) {
    const i32 e = picked_[k];
    o(++count) = Z[e - 1];
    o(++count) = Z[e];
    o(++count) = 0;
  }
  return true;
}

namespace {
ZoneSweep* g_sweep = nullptr;
}  // namespace

ZoneSweep::ZoneSweep(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m)
    : outer_(g_sweep),
      edges_(ZoneEdgeIndex::active()),
      pt_(PT),
      ld_(LD),
      ix_(IX),
      iy_(IY),
      z_(Z),
      m_(m),
      ring_(Z, m, PT, LD, IX, IY, kPipInsideTol) {
  if (edges_ != nullptr) edges_->pin(PT, LD, IX, IY, Z, m);
  g_sweep = this;
}

ZoneSweep::~ZoneSweep() {
  if (edges_ != nullptr && ZoneEdgeIndex::active() == edges_) edges_->unpin();
  g_sweep = outer_;
}

const ZoneSweep* ZoneSweep::active() { return g_sweep; }

const RingIndex* ZoneSweep::inside(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z,
                                   i32 m) const {
  if (PT != pt_ || LD != ld_ || IX != ix_ || IY != iy_ || Z != z_ || m != m_) return nullptr;
  return &ring_;
}

}  // namespace tarvik::detail
