// Zones merged at marked top-edge vertices, and corner-fan zones.
#include "slopes/zones/fans.hpp"

#include <algorithm>
#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {
// The constant goes through single precision first, so it holds the 32-bit neighbour of 1e-5
// widened to 64 bits, not the double nearest 1e-5.
constexpr f64 kRayInsideTol = f32(1e-5f);
constexpr i32 kFanSegs = 1000;
constexpr i32 kFanParts = 100;

// Work tables at file scope, shared by every call, so two calls must not run at once.
// SZN_SPLIT_ZONE also fills g_join, g_segs, g_rings and g_ringparts, so SZN_SPLIT_AT_VERTEX puts
// its own data there only after both of its cuts are done.
i32 g_joined[kMergeWork];
i32 g_ordered[kMergeWork];
i32 g_w1[kFanWork], g_w2[kFanWork], g_l1[kFanWork], g_l2[kFanWork], g_fan[kFanWork];
i32 g_ray[kFanWork];
i32 g_join[kFanWork + 1];
i32 g_segs[2 * kFanSegs];
i32 g_rings[kFanWork];
i32 g_ringparts[2 * kFanParts];
i32 g_outparts[2 * kFanParts];

// A zone is a pair of 1-based positions in zlist, its first and last entry, so zone 2 reads
// zparts[2] and zparts[3]. The sign of a position is ignored here.
i32 zone_first(const i32* zparts, i32 z) { return std::abs(zparts[2 * (z - 1)]); }
i32 zone_last(const i32* zparts, i32 z) { return std::abs(zparts[2 * (z - 1) + 1]); }

// Rings are stored closed, with the first vertex repeated at the end, so the last entry need not
// be compared.
bool ring_holds(const i32* zlist, i32 first, i32 last, i32 v) {
  for (i32 j = first; j <= last - 1; ++j)
    if (std::abs(zlist[j - 1]) == v) return true;
  return false;
}
}  // namespace

// Compares with the sign, so a marked (negative) entry does not match its positive vertex. pos is
// the first match counted from 1, or 0 when there is none.
void SZN_FIND_VALUE(const i32* list, i32 count, i32 value, i32& pos) {
  pos = 0;
  const Vec<const i32> l(list, count > 0 ? count : 0);
  for (i32 i = 1; i <= count; ++i)
    if (l(i) == value) {
      pos = i;
      return;
    }
}

// Takes the lowest-numbered zone whose ring holds both ends of segment k. The two vertices need
// not be neighbours in that ring. The result is 0 when no zone has both.
void SZN_ZONE_OF_SEGMENT(const i32* Av, i32 k, const i32* zlist, const i32* zparts, i32 nz,
                         i32& zone) {
  zone = 0;
  const i32 a = std::abs(Av[k - 1]), b = std::abs(Av[k]);
  for (i32 z = 1; z <= nz; ++z) {
    const i32 f = zone_first(zparts, z), l = zone_last(zparts, z);
    if (ring_holds(zlist, f, l, a) && ring_holds(zlist, f, l, b)) {
      zone = z;
      return;
    }
  }
}

// Closes the gap in zlist, then shifts the positions of later zones and deletes row z from both
// tables. With zlist 1 2 3 1 0 4 5 6 4 and zones (1,4) and (6,9), dropping zone 1 takes five
// entries, and the other zone becomes (1,4). A number outside 1..nz changes nothing.
void SZN_DROP_ZONE(i32* zparts, i32& nz, i32 z, i32* zlist, i32& zcount, f64* frames) {
  if (z < 1 || z > nz) return;
  const Mat<i32> zp(zparts, 2, nz);
  i32 f = zone_first(zparts, z), l = zone_last(zparts, z);
  // The run with one separator: the one after it, or before it for the last.
  if (l < zcount && zlist[l] == 0) {
    ++l;
  } else if (f > 1 && zlist[f - 2] == 0) {
    --f;
  }
  const i32 gone = l - f + 1;
  std::copy(zlist + l, zlist + zcount, zlist + f - 1);
  zcount -= gone;
  // Runs before row z is deleted and keeps each position's sign. Only positions beyond the removed
  // run move, so the zones need not lie in zlist in the order of their numbers.
  for (i32 k = 1; k <= nz; ++k) {
    for (i32 r = 1; r <= 2; ++r) {
      const i32 v = zp(r, k);
      if (std::abs(v) > l) zp(r, k) = v > 0 ? v - gone : v + gone;
    }
  }
  // The count is copied before the first delete, so that the frames table is shortened from the
  // same number of rows and stays in line with zparts.
  i32 cnt = nz;
  LST_DELETE_ROW(zparts, 2, nz, z);
  LST_DELETE_ROW_F64(frames, 4, cnt, z);
}

namespace detail {
bool ZonesOfPoints::build(const i32* zlist, i32 zlcap, const i32* zparts, i32 nz, i32 zcap,
                          i32 n0) {
  // Off until the tables are laid out, so an early return leaves an index that answers nothing.
  on_ = false;
  // Tables beyond these sizes are not worth an index: the scans run.
  if (n0 < 1 || nz < 0 || zcap < nz || zlcap < 0 || zcap > (1 << 24) || zlcap > (1 << 24) ||
      n0 > (1 << 26))
    return false;
  // Entries are only ever added: filing a zone again after a merge leaves its old entries in the
  // chains. Hence more room than the list itself has, and filed() turns the index off when it runs
  // out.
  entcap_ = 2 * zlcap + 1024;
  idcap_ = 2 * zcap + 1;
  const i64 sizes[7] = {static_cast<i64>(n0) + 1, static_cast<i64>(entcap_) + 1,
                        static_cast<i64>(entcap_) + 1, static_cast<i64>(idcap_) + 1,
                        static_cast<i64>(zcap) + 1, static_cast<i64>(zcap) + 1,
                        static_cast<i64>(zcap) + 1};
  i64 total = 0;
  for (const i64 k : sizes) total += k;
  // The block is reserved once. A later build that needs more than it holds returns false.
  if (!block_.ok() && !block_.reserve(total)) return false;
  if (block_.size() < total) return false;
  i32** tables[7] = {&head_, &next_, &zid_, &num_of_id_, &id_of_num_, &stamp_, &out_};
  i64 at = 0;
  for (i32 t = 0; t < 7; ++t) {
    *tables[t] = block_.data() + at;
    at += sizes[t];
  }
  n0_ = n0;
  zcap_ = zcap;
  nent_ = nids_ = nzones_ = stamp_no_ = 0;
  // Entries are numbered from 1, so 0 ends a chain.
  for (i32 v = 0; v <= n0; ++v) head_[v] = 0;
  for (i32 z = 0; z <= zcap; ++z) stamp_[z] = 0;
  on_ = true;
  for (i32 z = 1; z <= nz && on_; ++z) appended(zlist, zparts, z);
  return on_;
}

void ZonesOfPoints::appended(const i32* zlist, const i32* zparts, i32 z) {
  if (!on_) return;
  // Any other number: the table's count is not the one filed.
  if (z != nzones_ + 1 || z > zcap_ || nids_ >= idcap_) {
    on_ = false;
    return;
  }
  // A fresh number.
  ++nids_;
  num_of_id_[nids_] = z;
  id_of_num_[z] = nids_;
  nzones_ = z;
  filed(zlist, zparts, z);
}

// Adds the points of zone z under its lasting id. Entries of points the zone has since lost stay
// behind, so the chains can name too many zones, and a caller has to check the candidates against
// the rings.
void ZonesOfPoints::filed(const i32* zlist, const i32* zparts, i32 z) {
  if (!on_) return;
  if (z < 1 || z > nzones_) {
    on_ = false;
    return;
  }
  const i32 id = id_of_num_[z];
  for (i32 j = zone_first(zparts, z); j <= zone_last(zparts, z); ++j) {
    const i32 v = std::abs(zlist[j - 1]);
    if (v < 1 || v > n0_) continue;
    // New entries go to the head of the chain, so looking there is enough to catch a vertex
    // repeated within this filing, such as the closing one.
    if (head_[v] > 0 && zid_[head_[v]] == id) continue;  // filed just now
    if (nent_ >= entcap_) {
      on_ = false;
      return;
    }
    ++nent_;
    zid_[nent_] = id;
    next_[nent_] = head_[v];
    head_[v] = nent_;
  }
}

// Keeps the index in step with SZN_DROP_ZONE without touching the chains: they hold ids, and only
// the id-to-number tables change. Dropping zone 2 of 4 sets its id to number 0 and renumbers zones
// 3 and 4 as 2 and 3. nz_before is the count before the drop.
void ZonesOfPoints::dropped(i32 z, i32 nz_before) {
  if (!on_) return;
  if (z < 1 || nz_before != nzones_ || z > nz_before) {
    on_ = false;
    return;
  }
  num_of_id_[id_of_num_[z]] = 0;
  for (i32 k = z + 1; k <= nz_before; ++k) {
    const i32 id = id_of_num_[k];
    id_of_num_[k - 1] = id;
    num_of_id_[id] = k - 1;
  }
  --nzones_;
}

// False means no answer, and the caller must scan. A zone count other than the one filed turns the
// index off for good, while a vertex outside 1..n0 only fails this query.
bool ZonesOfPoints::zones_of(i32 v, i32 nz, i32& count) {
  count = 0;
  if (on_ && nz != nzones_) on_ = false;
  if (!on_ || v < 1 || v > n0_) return false;
  if (++stamp_no_ == 0) {
    for (i32 z = 0; z <= zcap_; ++z) stamp_[z] = 0;
    stamp_no_ = 1;
  }
  // The stamp lists a zone once even if it was filed several times for v. Number 0 belongs to a
  // dropped zone.
  for (i32 e = head_[v]; e > 0; e = next_[e]) {
    const i32 z = num_of_id_[zid_[e]];
    if (z < 1 || stamp_[z] == stamp_no_) continue;
    stamp_[z] = stamp_no_;
    out_[count++] = z;
  }
  // Ascending order makes the caller's first match the lowest zone number, as in the full scan.
  std::sort(out_, out_ + count);
  return true;
}
}  // namespace detail

namespace {
// SZN_ZONE_OF_SEGMENT through the index where it can answer.
void zone_of_segment(detail::ZonesOfPoints* ix, const i32* Av, i32 k, const i32* zlist,
                     const i32* zparts, i32 nz, i32& zone) {
  i32 nc = 0;
  // One end is enough for the query: a zone with both ends is among the zones of the first, and
  // the ring tests below sort out the rest.
  if (ix == nullptr || !ix->zones_of(std::abs(Av[k - 1]), nz, nc)) {
    SZN_ZONE_OF_SEGMENT(Av, k, zlist, zparts, nz, zone);
    return;
  }
  zone = 0;
  const i32 a = std::abs(Av[k - 1]), b = std::abs(Av[k]);
  for (i32 c = 0; c < nc; ++c) {
    const i32 z = ix->zones()[c];
    const i32 f = zone_first(zparts, z), l = zone_last(zparts, z);
    if (ring_holds(zlist, f, l, a) && ring_holds(zlist, f, l, b)) {
      zone = z;
      return;
    }
  }
}

// Negative entries of Av are marks. At each one the zones of the segments before and after it are
// joined into the first, the second is dropped, and the vertex leaves Av. Status 1 means the zone
// list could not take the joined ring, 2 that the join failed or outgrew the work tables.
void merge_at_marks(i32* Av, f64* bulges, i32& nAv, i32* zlist, i32& zcount, i32 zcap,
                    i32* zparts, i32& nz, f64* frames, i32& status, bool indexed) {
  status = 0;
  if (nAv < 2) return;
  i32 s = 0;
  // Asked before any merge, since merges renumber zones. The answer decides at which end of a
  // merged segment the joined ring is to start.
  SZN_ZONE_OF_SEGMENT(Av, 1, zlist, zparts, nz, s);
  const bool start_switch = s != 1;
  if (nAv < 3) return;
  // The index of the zones by point, made at the first mark.
  detail::ZonesOfPoints index;
  detail::ZonesOfPoints* ix = nullptr;
  // Every pass removes a vertex or a mark, so the list's length bounds it.
  for (i32 i = 2; i <= nAv - 1; ++i) {
    if (Av[i - 1] >= 0) continue;
    if (indexed && ix == nullptr) {
      i32 top = 0;
      for (i32 z = 1; z <= nz; ++z) top = std::max(top, zone_last(zparts, z));
      i32 n0 = 0;
      for (i32 j = 1; j <= top; ++j) n0 = std::max(n0, std::abs(zlist[j - 1]));
      // Cleared before the build, so a failed build is not tried again at the next mark.
      indexed = false;
      // Merging only lowers the number of zones, so nz rows are enough for the index.
      if (index.build(zlist, zcap, zparts, nz, nz, n0)) ix = &index;
    }
    if (ix != nullptr && !ix->on()) ix = nullptr;
    i32 z1 = 0, z2 = 0;
    zone_of_segment(ix, Av, i - 1, zlist, zparts, nz, z1);
    zone_of_segment(ix, Av, i, zlist, zparts, nz, z2);
    if (z1 == 0 || z2 == 0 || z1 == z2) {
      // Nothing to merge: the split vertex stays as an ordinary one.
      Av[i - 1] = -Av[i - 1];
      continue;
    }
    const i32 f1 = zone_first(zparts, z1), l1 = zone_last(zparts, z1);
    const i32 f2 = zone_first(zparts, z2), l2 = zone_last(zparts, z2);
    // Both rings plus the 0 between them must fit; the sum is taken in 64 bits.
    if (static_cast<i64>(l1 - f1 + 2) + (l2 - f2 + 1) >= kMergeWork) {
      status = 2;
      return;
    }
    i32 nj = 0;
    for (i32 j = f1; j <= l1; ++j) g_joined[nj++] = zlist[j - 1];
    g_joined[nj++] = 0;
    for (i32 j = f2; j <= l2; ++j) g_joined[nj++] = zlist[j - 1];
    i32 flag = 0;
    LST_CUT_SHARED_EDGES(g_joined, nj, kMergeWork, flag);
    if (flag != 0) {
      status = 2;
      return;
    }
    i32 no = 0;
    LST_PARTS_ORDER(g_joined, nj, g_ordered, no, kMergeWork, flag);
    if (flag != 0 || no < 2) {
      status = 2;
      return;
    }
    // A bulge is the tangent of a quarter of the arc's angle, so the two arcs add by the tangent
    // sum. Two 90 degree arcs of 0.41421 give 0.82843 / 0.82843 = 1, a half circle; two straight
    // segments give 0. Both values are read before the delete shifts them.
    const f64 b1 = bulges[i - 2], b2 = bulges[i - 1];
    i32 cnt = nAv;
    LST_DELETE_ROW(Av, 1, nAv, i);
    LST_DELETE_ROW_F64(bulges, 1, cnt, i);
    bulges[i - 2] = (b1 + b2) / (1.0 - b1 * b2);
    // With vertex i gone, Av[i - 2] and Av[i - 1] are the start and end of the merged segment.
    const i32 v = start_switch ? std::abs(Av[i - 2]) : std::abs(Av[i - 1]);
    i32 pos = 0;
    LST_FIND(v, g_ordered, no, pos);
    // k is the position before v, going round to the last but one when v comes first, as the ring
    // is closed. For v at position 5, k is 4; for v at position 2, k is 1 and the ring is left
    // unturned.
    const i32 k = (no >= 1 && g_ordered[0] == v) ? no - 1 : pos - 1;
    if (k >= 2) LST_ROTATE_RING(g_ordered, no, k);
    LST_SEG_COPY_IN(zparts, nz, z1, zlist, zcount, zcap, g_ordered, no, flag);
    if (flag != 0) {
      status = 1;
      return;
    }
    // Filed before the drop, while z1 is still the right number: when z2 < z1 the drop moves z1
    // down by one.
    if (ix != nullptr) ix->filed(zlist, zparts, z1);
    const i32 nz_before = nz;
    SZN_DROP_ZONE(zparts, nz, z2, zlist, zcount, frames);
    if (ix != nullptr) ix->dropped(z2, nz_before);
    // The next vertex has moved into position i and may be marked too.
    --i;  // the same position again
  }
}
}  // namespace

void SZN_MERGE_AT_MARKS(i32* Av, f64* bulges, i32& nAv, i32* zlist, i32& zcount, i32 zcap,
                        i32* zparts, i32& nz, f64* frames, i32& status) {
  merge_at_marks(Av, bulges, nAv, zlist, zcount, zcap, zparts, nz, frames, status, true);
}

// Finds every zone by the full scan. The indexed twin puts its candidates through the same ring
// tests in the same order.
void SZN_MERGE_AT_MARKS_plain(i32* Av, f64* bulges, i32& nAv, i32* zlist, i32& zcount, i32 zcap,
                              i32* zparts, i32& nz, f64* frames, i32& status) {
  merge_at_marks(Av, bulges, nAv, zlist, zcount, zcap, zparts, nz, frames, status, false);
}

// Cuts zone Z along the ray R: Z keeps one side and out receives the other. If no piece of the ray
// lies inside, status and nout are both 0. Z, R and the points can still have changed, because the
// noding comes first.
void SZN_SPLIT_ZONE(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* Z, i32& nZ, i32 capZ,
                    i32* R, i32& nR, i32 capR, i32& status, f64 tol, i32* out, i32& nout,
                    i32 capout) {
  status = 0;
  nout = 0;
  OVL_NODE_BOUNDARIES(P, LD, IX, IY, n, nmax, Z, nZ, capZ, R, nR, capR, status, tol);
  if (status != 0) return;
  const PointView<const f64> p(P, LD, IX, IY);
  // Pieces of the ray outside the zone go.
  for (i32 i = 1; i <= nR - 1; ++i) {
    const i32 u = std::abs(R[i - 1]), v = std::abs(R[i]);
    if (u == 0 || v == 0) continue;
    // After the noding a piece of the ray does not cross the boundary, so its midpoint speaks for
    // the whole piece. A negative first vertex marks the piece for removal.
    const f64 mx = (p.x(u) + p.x(v)) / 2.0, my = (p.y(u) + p.y(v)) / 2.0;
    if (PIP_RING_ALL(Z, nZ, P, LD, IX, IY, mx, my, kRayInsideTol) == 0) R[i - 1] = -u;
  }
  i32 flag = 0;
  LST_CUT_MARKED_EDGES(R, nR, capR, flag);
  if (flag != 0) {
    status = 3;
    return;
  }
  bool piece = false;
  for (i32 i = 1; i <= nR - 1 && !piece; ++i) piece = R[i - 1] != 0 && R[i] != 0;
  if (!piece) return;
  if (nZ > kFanWork) {
    status = 4;
    return;
  }
  if (nZ + nR >= kFanWork) {
    status = 3;
    return;
  }
  i32 nj = 0;
  for (i32 i = 0; i < nZ; ++i) g_join[nj++] = Z[i];
  // The 0 keeps the zone's last vertex and the ray's first from being read as an edge.
  g_join[nj++] = 0;
  for (i32 i = 0; i < nR; ++i) g_join[nj++] = R[i];
  i32 nrings = 0, nparts = 0;
  const i32 st = RING_FROM_EDGE_LIST(P, LD, IX, IY, g_join, nj, 0, 0, 0, 0, g_segs, 2 * kFanSegs,
                                     g_rings, nrings, kFanWork, g_ringparts, nparts, kFanParts, tol);
  if (st == 6 || st == 7) {
    status = 2;
    return;
  }
  if (st != 0) {
    status = 4;
    return;
  }
  if (nrings > capout) {
    status = 5;
    return;
  }
  // out gets its copy of all the rings before the first filtering changes g_rings. The same rings
  // are then filtered twice, for Z with R as it stands and for out after LST_PARTS_EACH has worked
  // on R.
  std::copy(g_rings, g_rings + nrings, out);
  nout = nrings;
  SLB_DROP_REVERSED_PARTS(g_ringparts, nparts, g_rings, nrings, R, nR);
  if (nrings > capZ) {
    status = 2;
    return;
  }
  std::copy(g_rings, g_rings + nrings, Z);
  nZ = nrings;
  LST_PARTS_EACH(R, nR);
  i32 nop = 0;
  // g_ringparts has been through the first filtering, so out needs a parts table of its own.
  LST_SPLIT_PARTS(out, nout, g_outparts, nop, kFanParts, flag);
  if (flag != 0) {
    status = 4;
    return;
  }
  SLB_DROP_REVERSED_PARTS(g_outparts, nop, out, nout, R, nR);
}

// Cuts both zones at V with rays square to their edges and joins the two cut-off parts into a new
// zone, the last in the table. The zones are cut in work copies, so zparts and zlist stay
// untouched until the fan ring is known. Status -1 means there is no corner to fan, and then no
// points are added either.
void SZN_SPLIT_AT_VERTEX(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* zparts, i32& nz,
                         i32 zpcap, i32 V, i32 z1, i32 z2, i32* zlist, i32& zcount, i32 zcap,
                         f64* frames, f64 tol, i32* divs, i32& ndivs, i32 divcap, i32& status) {
  status = 0;
  const PointView<f64> p(P, LD, IX, IY);
  const i32 f1 = zone_first(zparts, z1), l1 = zone_last(zparts, z1);
  const i32 f2 = zone_first(zparts, z2), l2 = zone_last(zparts, z2);
  if (l1 - f1 >= kFanWork || l2 - f2 >= kFanWork || l1 < f1 || l2 < f2) {
    status = 4;
    return;
  }
  i32 n1 = 0, n2 = 0;
  for (i32 j = f1; j <= l1; ++j) g_w1[n1++] = zlist[j - 1];
  for (i32 j = f2; j <= l2; ++j) g_w2[n2++] = zlist[j - 1];
  i32 a1 = 0, nn = 0;
  // A1 is the vertex after V in zone z1, N the one before V in zone z2. If V opens the ring, N is
  // the last but one entry: in 7 8 9 7 with V = 7 it is 9.
  for (i32 j = 1; j <= n1 - 1 && a1 == 0; ++j)
    if (g_w1[j - 1] == V) a1 = g_w1[j];
  for (i32 j = 1; j <= n2 - 1 && nn == 0; ++j)
    if (g_w2[j - 1] == V) nn = j > 1 ? g_w2[j - 2] : (n2 >= 2 ? g_w2[n2 - 2] : 0);
  if (a1 == 0 || nn == 0) {
    status = -1;
    return;
  }
  const f64 area = PLN_TRI_AREA(p.x(nn), p.y(nn), p.x(V), p.y(V), p.x(a1), p.y(a1));
  // Only a corner of positive area N, V, A1 gets a fan; a straight run within tol or a turn the
  // other way does not.
  if (PLN_EQ_TOL(area, 0.0, tol) == 1 || area < 0.0) {
    status = -1;
    return;
  }
  // Ray 1 square to V -> A1 on its right, ray 2 square to V -> N on its left.
  const auto cut = [&](i32* w, i32& nw, bool first, i32& r, i32* l, i32& nl) {
    f64 x = 0.0, y = 0.0;
    if (first) {
      PLN_OFFSET_RIGHT(p.x(V), p.y(V), p.x(a1), p.y(a1), kFanRay, x, y);
    } else {
      PLN_OFFSET_LEFT(p.x(V), p.y(V), p.x(nn), p.y(nn), kFanRay, x, y);
    }
    if (n >= nmax) return 1;
    ++n;
    p.x(n) = x;
    p.y(n) = y;
    r = n;
    i32 nr = 2;
    // Which side stays in the zone depends on the ray's direction, so the two rays run opposite
    // ways: the first towards V, the second away from it.
    g_ray[0] = first ? n : V;
    g_ray[1] = first ? V : n;
    i32 st = 0;
    SZN_SPLIT_ZONE(P, LD, IX, IY, n, nmax, w, nw, kFanWork, g_ray, nr, kFanWork, st, tol, l, nl,
                   kFanWork);
    // A full point table keeps its own code; every other failure of the split becomes 4.
    if (st == 1) return 1;
    if (st != 0) return 4;
    // A cut that leaves nothing of the zone is a failed cut: an empty ring
    // written in place of the zone would remove its row from the table, move
    // the later zones down under the second rewrite and leave their frames
    // out of line.
    return nw == 0 ? 4 : 0;
  };
  i32 r1 = 0, r2 = 0, nl1 = 0, nl2 = 0;
  i32 st = cut(g_w1, n1, true, r1, g_l1, nl1);
  if (st != 0) {
    status = st;
    return;
  }
  st = cut(g_w2, n2, false, r2, g_l2, nl2);
  if (st != 0) {
    status = st;
    return;
  }
  // The fan: the cut-off parts joined along their common edges.
  for (i32 i = 1; i <= nl1 - 1; ++i) {
    const i32 u = g_l1[i - 1], v = g_l1[i];
    // Separators and edges already marked are passed over. An edge common to both parts runs in
    // opposite directions: 12 15 in the first matches 15 12 in the second, and both are marked by
    // negating their first vertex.
    if (u <= 0 || v <= 0) continue;
    for (i32 j = 1; j <= nl2 - 1; ++j) {
      if (g_l2[j - 1] == v && g_l2[j] == u) {
        g_l1[i - 1] = -u;
        g_l2[j - 1] = -v;
        break;
      }
    }
  }
  i32 flag = 0;
  LST_CUT_MARKED_EDGES(g_l1, nl1, kFanWork, flag);
  if (flag != 0) {
    status = 4;
    return;
  }
  LST_CUT_MARKED_EDGES(g_l2, nl2, kFanWork, flag);
  if (flag != 0 || nl1 + nl2 >= kFanWork) {
    status = 4;
    return;
  }
  i32 nj = 0;
  for (i32 i = 0; i < nl1; ++i) g_join[nj++] = g_l1[i];
  g_join[nj++] = 0;
  for (i32 i = 0; i < nl2; ++i) g_join[nj++] = g_l2[i];
  i32 nrings = 0, nparts = 0;
  const i32 rst = RING_FROM_EDGE_LIST(P, LD, IX, IY, g_join, nj, 0, 0, 0, 0, g_segs, 2 * kFanSegs,
                                      g_rings, nrings, kFanWork, g_ringparts, nparts, kFanParts,
                                      tol);
  if (rst != 0 || nparts < 1) {
    status = 4;
    return;
  }
  // The fan ring: the rebuilt ring of largest area.
  i32 best = 1;
  // Starts below zero so that the first ring is taken even with area 0; of equal areas the earlier
  // ring stays.
  f64 barea = -1.0;
  for (i32 k = 1; k <= nparts; ++k) {
    const i32 a = std::abs(g_ringparts[2 * (k - 1)]), b = std::abs(g_ringparts[2 * (k - 1) + 1]);
    const f64 ar = std::fabs(RING_AREA(P, LD, IX, IY, g_rings, a, b));
    if (ar > barea) {
      barea = ar;
      best = k;
    }
  }
  const i32 fa = std::abs(g_ringparts[2 * (best - 1)]), fb = std::abs(g_ringparts[2 * (best - 1) + 1]);
  i32 nf = 0;
  for (i32 j = fa; j <= fb; ++j) g_fan[nf++] = g_rings[j - 1];
  // First write to the zone tables. From here on f1, l1, f2 and l2 may no longer match zparts.
  LST_SEG_COPY_IN_B(zparts, nz, z1, zlist, zcount, zcap, g_w1, n1, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  LST_SEG_COPY_IN_B(zparts, nz, z2, zlist, zcount, zcap, g_w2, n2, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  if (static_cast<i64>(zcount) + nf + 1 > zcap) {
    status = 2;
    return;
  }
  if (nz >= zpcap) {
    status = 3;
    return;
  }
  const Vec<i32> zl(zlist, zcap);
  // With zcount = 20 and a ring of 4 entries, the separator goes to 21 and the ring to 22..25, and
  // zcount becomes 25.
  zl(zcount + 1) = 0;
  for (i32 j = 1; j <= nf; ++j) zl(zcount + 1 + j) = g_fan[j - 1];
  ++nz;
  const Mat<i32> zp(zparts, 2, zpcap);
  zp(1, nz) = zcount + 2;
  zp(2, nz) = zcount + 1 + nf;
  zcount += nf + 1;
  i32 pv = 0;
  SZN_FIND_VALUE(g_fan, nf, V, pv);
  // Room for two pairs is asked for before either is added, even if one is already listed.
  if (divcap - ndivs < 2) {
    status = 6;
    return;
  }
  const Mat<i32> d(divs, 2, divcap);
  // A dividing line has no direction, so a pair already listed either way round is not added
  // again.
  const auto add = [&](i32 a, i32 b) {
    for (i32 k = 1; k <= ndivs; ++k)
      if ((d(1, k) == a && d(2, k) == b) || (d(1, k) == b && d(2, k) == a)) return;
    ++ndivs;
    d(1, ndivs) = a;
    d(2, ndivs) = b;
  };
  // The fan's two edges at V become dividing lines. The ring is closed, so the neighbour past
  // either end is found by skipping the repeated vertex: for V first in 5 6 7 5 the neighbours are
  // 6 and 7.
  if (pv >= 1 && nf >= 3) {
    add(V, pv == nf ? g_fan[1] : g_fan[pv]);
    add(V, pv == 1 ? g_fan[nf - 2] : g_fan[pv - 2]);
  }
  // The new zone's frame runs from the midpoint of the two ray ends to V, in the same row as its
  // zparts entry.
  const Mat<f64> fr(frames, 4, zpcap);
  fr(1, nz) = (p.x(r1) + p.x(r2)) / 2.0;
  fr(2, nz) = (p.y(r1) + p.y(r2)) / 2.0;
  fr(3, nz) = p.x(V);
  fr(4, nz) = p.y(V);
}

}  // namespace tarvik
