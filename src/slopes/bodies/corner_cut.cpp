// Corner strips at flagged edge vertices. x to the right, y up; the faces
// lie on the left of the edge's direction of travel.
#include "slopes/bodies/corner_cut.hpp"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "slopes/bodies/records.hpp"

namespace tarvik {

namespace {
// Collinear overlaps that bring no new vertex.
bool overlap_adds_nothing(i32 code) {
  // A negative relation code listed here leaves both lists as they are; the other negative codes
  // go on to SLB_CROSS_SPLIT.
  return code == -5 || code == -6 || code == -10 || code == -20 || code == -30 || code == -40;
}
}  // namespace

// Needs 1 <= k <= count. With the list 5, 6, 7, inserting 9 at k = 1 gives 5, 9, 6, 7, and a full
// list is refused before anything moves.
bool SLB_INSERT_CROSSING(i32* list, i8* codes, i32& count, i32 cap, i32 k, i32 p) {
  if (count >= cap) return false;
  const Vec<i32> l(list, cap);
  const Vec<i8> c(codes, cap);
  // Runs from the end down, so that no entry is overwritten before it has moved; the highest
  // position written is count + 1, which the test above keeps within cap.
  for (i32 i = count; i >= k + 1; --i) {
    l(i + 1) = l(i);
    c(i + 1) = c(i);
  }
  ++count;
  l(k + 1) = p;
  // A code belongs to the segment that starts at its entry, so both halves of the split segment
  // carry the same code.
  c(k + 1) = c(k);
  return true;
}

// Compacts in place, with w the last entry kept. Runs of separators shrink as well: 4, 4, 0, 0, 5
// becomes 4, 0, 5. Only neighbours are compared, so a ring's closing entry survives.
void SLB_DROP_REPEATS(i32* list, i8* codes, i32& count) {
  if (count < 2) return;
  const Vec<i32> l(list, count);
  const Vec<i8> c(codes, count);
  i32 w = 1;
  for (i32 i = 2; i <= count; ++i) {
    if (l(i) == l(w)) continue;
    ++w;
    l(w) = l(i);
    c(w) = c(i);
  }
  count = w;
}

void SLB_MERGE_EQUAL_POINTS(const f64* PT, i32* list, i32 count) {
  // The same list stands in for the second one with a count of 0, so it is never read through that
  // argument.
  SLB_MERGE_EQUAL_ACROSS(PT, list, count, list, 0);
}

void SLB_MERGE_EQUAL_ACROSS(const f64* PT, i32* a, i32 na, i32* b, i32 nb) {
  const PointView<const f64> p(PT, 3, 1, 2, 3);
  const Vec<i32> la(a, na > 0 ? na : 0), lb(b, nb > 0 ? nb : 0);
  const auto lowest = [&](i32 v) {
    i32 low = v;
    const auto see = [&](i32 q) {
      // The comparison is exact, without a tolerance, and skips separators and negative entries. A
      // coordinate that is not a number equals nothing, so such a point keeps its own number.
      if (q > 0 && q < low && p.x(q) == p.x(v) && p.y(q) == p.y(v)) low = q;
    };
    for (i32 i = 1; i <= na; ++i) see(la(i));
    for (i32 i = 1; i <= nb; ++i) see(lb(i));
    return low;
  };
  // Entries are replaced while later searches still read them. This is harmless, since a
  // replacement has the same x and y as the number it displaces.
  for (i32 i = 1; i <= na; ++i)
    if (la(i) > 0) la(i) = lowest(la(i));
  for (i32 i = 1; i <= nb; ++i)
    if (lb(i) > 0) lb(i) = lowest(lb(i));
}

void SLB_CROSS_SPLIT(const f64* PT, i32* face, i8* fcodes, i32& nface, i32 fcap, i32 i, i32* ray,
                     i8* rcodes, i32& nray, i32 raycap, i32 j, f64 tol, i32& status) {
  status = 0;
  const PointView<const f64> p(PT, 3, 1, 2, 3);
  const Vec<const i32> f(face, fcap), r(ray, raycap);
  // The four ends are taken before any insertion, because inserting at i or j changes what follows
  // those positions.
  const i32 a = f(i), b = f(i + 1), c = r(j), d = r(j + 1);
  // The ends of segment (u, w) among e1, e2 that lie inside it, nearest u first.
  const auto inside = [&](i32 u, i32 w, i32 e1, i32 e2, i32* out) {
    i32 n = 0;
    for (const i32 e : {e1, e2}) {
      if (PLN_POINT_ON_SEG(p.x(e), p.y(e), p.x(u), p.y(u), p.x(w), p.y(w), tol) == 0) continue;
      // An end that coincides with u or w within tol would only add a segment of no length, so it
      // is not counted as inside.
      if (PLN_SAME_POINT(p.x(e), p.y(e), p.x(u), p.y(u), tol, tol) == 1 ||
          PLN_SAME_POINT(p.x(e), p.y(e), p.x(w), p.y(w), tol, tol) == 1)
        continue;
      out[n++] = e;
    }
    // Squared distances are enough to put two points in order along the segment.
    if (n == 2 && PLN_DIST2(p.x(u), p.y(u), p.x(out[0]), p.y(out[0])) >
                      PLN_DIST2(p.x(u), p.y(u), p.x(out[1]), p.y(out[1]))) {
      const i32 t = out[0];
      out[0] = out[1];
      out[1] = t;
    }
    return n;
  };
  i32 into_face[2] = {0, 0}, into_ray[2] = {0, 0};
  const i32 nf = inside(a, b, c, d, into_face);
  const i32 nr = inside(c, d, a, b, into_ray);
  // Every insertion goes directly after position i, so the farthest point must go in first. With c
  // nearer to a than d, the list a, b becomes a, d, b and then a, c, d, b.
  for (i32 k = nf - 1; k >= 0; --k)
    if (!SLB_INSERT_CROSSING(face, fcodes, nface, fcap, i, into_face[k])) {
      status = 1;
      return;
    }
  for (i32 k = nr - 1; k >= 0; --k)
    if (!SLB_INSERT_CROSSING(ray, rcodes, nray, raycap, j, into_ray[k])) {
      status = 2;
      return;
    }
}

void SLB_STRIP_INTERSECT(f64* PT, i32& npt, i32 ptcap, i32* face, i32& nface, i32 fcap, i8* fcodes,
                         i32* ray, i32& nray, i32 raycap, i8* rcodes, i32& status, f64 tol) {
  status = 0;
  SLB_MERGE_EQUAL_POINTS(PT, face, nface);
  SLB_MERGE_EQUAL_POINTS(PT, ray, nray);
  // The loops below recognise shared ends by number alone, so points at the same place must have
  // one number before they start.
  SLB_MERGE_EQUAL_ACROSS(PT, face, nface, ray, nray);
  const PointView<f64> p(PT, 3, 1, 2, 3, ptcap);
  const Vec<i32> f(face, fcap), r(ray, raycap);
  // Each insertion lengthens a list by one within its capacity, and the
  // pieces of a split segment share the new point, so the loops end.
  for (i32 i = 1; i <= nface - 1; ++i) {
    for (i32 j = 1; j <= nray - 1; ++j) {
      // Read again for each j, since an insertion moves the end of the current face segment. After
      // a split at X the remaining ray segments meet a to X, and X to b has its turn at i + 1.
      const i32 a = f(i), b = f(i + 1), c = r(j), d = r(j + 1);
      // A separator in the face ends the work for this i, while one in the ray only skips the
      // current j.
      if (a <= 0 || b <= 0) break;
      if (c < 1 || d < 1 || c == a || c == b || d == a || d == b) continue;
      f64 k1 = 0, b1 = 0, k2 = 0, b2 = 0, x = 0, y = 0;
      PLN_LINE_KB(p.x(a), p.y(a), p.x(b), p.y(b), k1, b1);
      PLN_LINE_KB(p.x(c), p.y(c), p.x(d), p.y(d), k2, b2);
      i32 code = 0, npieces = 0;
      i32 pieces[8] = {};
      OVL_SEG_RELATION(p.x(a), p.y(a), p.x(b), p.y(b), k1, b1, p.x(c), p.y(c), p.x(d), p.y(d), k2,
                       b2, tol, code, x, y, npieces, pieces);
      // A proper crossing is the only case that creates a point. Its number goes into both lists,
      // so the face and the ray are joined there and the new pieces are skipped as sharing an end.
      if (code == 10) {
        if (npt >= ptcap) {
          status = 3;
          return;
        }
        ++npt;
        p.x(npt) = x;
        p.y(npt) = y;
        p.z(npt) = 0.0;  // the caller puts it on the face's plane
        if (!SLB_INSERT_CROSSING(face, fcodes, nface, fcap, i, npt)) {
          status = 1;
          return;
        }
        if (!SLB_INSERT_CROSSING(ray, rcodes, nray, raycap, j, npt)) {
          status = 2;
          return;
        }
      } else if (code == 1 || code == 2) {
        // An end of the face segment lies on the ray segment, so the existing number is inserted
        // and no point is added.
        if (!SLB_INSERT_CROSSING(ray, rcodes, nray, raycap, j, code == 1 ? a : b)) {
          status = 2;
          return;
        }
      } else if (code == 3 || code == 4) {
        // The mirrored case: an end of the ray segment splits the face segment.
        if (!SLB_INSERT_CROSSING(face, fcodes, nface, fcap, i, code == 3 ? c : d)) {
          status = 1;
          return;
        }
      } else if (code < 0 && !overlap_adds_nothing(code)) {
        SLB_CROSS_SPLIT(PT, face, fcodes, nface, fcap, i, ray, rcodes, nray, raycap, j, tol,
                        status);
        if (status != 0) return;
      }
    }
  }
  SLB_DROP_REPEATS(face, fcodes, nface);
  SLB_DROP_REPEATS(ray, rcodes, nray);
}

// For example 7, -9, 4, 5 becomes 7, 9, 0, 4, 5: the segment from 9 to 4 is gone and both sides
// remain as parts. The static buffers make this unfit for nested or concurrent calls.
void SLB_REBUILD_LIST(i32* list, i32& count, i32 cap, i8* codes, i32& status) {
  static i32 out[kFaceCopyCap + 1];
  static i8 outc[kFaceCopyCap + 1];
  status = 0;
  if (count < 1) return;
  const Vec<i32> l(list, cap);
  const Vec<i8> c(codes, cap);
  i32 n = 0;
  const i32 room = cap < kFaceCopyCap ? cap : kFaceCopyCap;
  const auto put = [&](i32 v, i8 code) {
    if (n >= room) return false;
    out[n] = v;
    outc[n] = code;
    ++n;
    return true;
  };
  for (i32 i = 1; i <= count; ++i) {
    const i32 v = l(i);
    // A negative entry becomes the last of its part, so its code is 0 as no segment leaves it. The
    // separator is omitted after the final entry, where there is nothing to split off.
    if (!put(v < 0 ? -v : v, v < 0 ? 0 : c(i)) || (v < 0 && i < count && !put(0, 0))) {
      status = 1;
      return;
    }
  }
  // Parts of one entry and surplus zeros go.
  count = 0;
  for (i32 i = 0; i < n; ++i) {
    // A lone point has no segment. With v, c, 0, far the last entry is cleared here, and the
    // compaction below leaves v, c.
    const bool single =
        out[i] != 0 && (i == 0 || out[i - 1] == 0) && (i == n - 1 || out[i + 1] == 0);
    if (single) out[i] = 0;
  }
  for (i32 i = 0; i < n; ++i) {
    // Skips a zero at the start or after another zero, so at most one separator stands between
    // parts.
    if (out[i] == 0 && (count == 0 || l(count) == 0)) continue;
    ++count;
    l(count) = out[i];
    c(count) = outc[i];
  }
  while (count > 0 && l(count) == 0) --count;
}

void SLB_CORNER_FAN(f64* PT, i32& npt, i32 ptcap, i32 v, f64 rax, f64 ray, f64 raz, f64 rbx,
                    f64 rby, f64 rbz, i32 code3, i32 code4, i32* fan, i8* fcodes, i32& nfan,
                    i32 fcap, f64 stepdeg, f64 tol, i32& status) {
  status = 0;
  nfan = 0;
  const PointView<f64> p(PT, 3, 1, 2, 3, ptcap);
  const Vec<i32> fl(fan, fcap);
  const Vec<i8> fc(fcodes, fcap);
  const f64 vx = p.x(v), vy = p.y(v), vz = p.z(v);
  // One height for both ends: the end nearer in height to v sets it.
  f64 h = 0.0, dh = 0.0;
  const bool equal = PLN_EQ_TOL(raz, rbz, kFanHeightTol) == 1;
  // Example: with v at 10, R_a at 8 and R_b at 5, R_a lies between, so R_b is brought to 8. With
  // the heights of R_a and R_b exchanged, R_a is moved instead.
  if (!equal) {
    const bool a_between = (raz > vz && raz < rbz) || (raz < vz && raz > rbz);
    if (a_between) {
      PLN_INTERP_POINT(vx, vy, vz, rbx, rby, rbz, rbx, rby, raz);
      rbz = raz;
    } else {
      PLN_INTERP_POINT(vx, vy, vz, rax, ray, raz, rax, ray, rbz);
      raz = rbz;
    }
  }
  f64 av = 0, aa = 0, ab = 0;
  PLN_TRI_ANGLES_DEG(vx, vy, av, rax, ray, aa, rbx, rby, ab);
  const f64 q = std::trunc(av / stepdeg);
  // The quotient is bounded before the cast, since converting a value too large for i32 is
  // undefined. A quotient that is not a number fails the first test and gives 0.
  const i32 m = q >= 1.0 ? (q < fcap ? static_cast<i32>(q) : fcap) : 0;
  // The heights run from R_b's to R_a's (equal within the tolerance).
  h = rbz;
  // The m points from R_b on sit at steps 0 to m - 1 and R_a takes the last height, so m steps
  // cover the difference.
  if (equal && m > 0) dh = (raz - rbz) / m;
  const auto put = [&](i32 e, i32 code) {
    if (nfan >= fcap) return false;
    ++nfan;
    fl(nfan) = e;
    fc(nfan) = static_cast<i8>(code);
    return true;
  };
  // A toe point found or added in the work points and appended.
  const auto enter = [&](f64 x, f64 y, f64 z, i32 code) {
    i32 num = 0;
    PTB_FIND_OR_ADD(PT, 3, 1, 2, 3, npt, ptcap, x, y, z, tol, num);
    if (num < 0) {
      status = 1;
    } else if (!put(num, code)) {
      status = 2;
    }
    return status == 0;
  };
  if (!put(v, code3)) {
    status = 2;
    return;
  }
  f64 cx = rbx, cy = rby;
  const f64 turn = stepdeg * kDegToRad;
  // Each point is entered before the turn, so the first is R_b itself. For 95 degrees at a step of
  // 10, m is 9: points at 0 to 80 degrees, then R_a, which leaves a last step of 15 degrees.
  for (i32 k = 1; k <= m; ++k) {
    if (!enter(cx, cy, h, code4)) return;
    f64 nx = 0, ny = 0;
    PLN_ROTATE_CW(vx, vy, cx, cy, turn, nx, ny);
    cx = nx;
    cy = ny;
    h += dh;
  }
  // When the last turned point already falls on R_a it is not entered twice; its code changes to
  // that of the side back to v. The count test keeps v alone from being taken for a toe point.
  if (nfan >= 2 && PLN_SAME_POINT(p.x(fl(nfan)), p.y(fl(nfan)), rax, ray, tol, tol) == 1) {
    fc(nfan) = static_cast<i8>(code3);
  } else if (!enter(rax, ray, raz, code3)) {
    return;
  }
  if (!put(v, 0)) status = 2;
}

namespace {
// The two mirrored cuts: the ray leaves v to the left of v -> h (the face
// after v, ray listed v, far) or to its right (the face before v, ray listed
// far, v).
void strip_cut(f64* PT, i32& npt, i32 ptcap, i32* face, i8* fcodes, i32& nface, i32 fcap, i32 v,
               i32 h, f64& rx, f64& ry, f64& rz, f64& fx, f64& fy, i32 code, f64 tol, i32& status,
               bool left) {
  // These buffers are static and shared by the left and the right cut. Each call fills what it
  // uses, so nothing carries over, but calls must not overlap.
  static i32 saved[kFaceCopyCap];
  static i8 saved_codes[kFaceCopyCap];
  static i32 raylist[kRayCap];
  static i8 raycodes[kRayCap];
  static i32 segs[2 * kCutRingCap];
  static i32 rings[kCutRingCap];
  static i8 ringcodes[kCutRingCap];
  static i32 parts[2 * kCutRingParts];
  status = 0;
  const PointView<f64> p(PT, 3, 1, 2, 3, ptcap);
  const Vec<i32> f(face, fcap);
  const Vec<i8> fc(fcodes, fcap);
  if (nface > kFaceCopyCap) {
    status = kStripCapacity;
    return;
  }
  f64 a = 0, b = 0, c = 0, d = 0;
  // The plane comes from the face as it stands before the noding, since the points added later
  // have a height of 0 until they are placed on it.
  SLB_PLANE_OF_POLYLINE(PT, 3, 1, 2, 3, face, nface, a, b, c, d);
  const i32 nsaved = nface;
  for (i32 i = 1; i <= nface; ++i) {
    saved[i - 1] = f(i);
    saved_codes[i - 1] = fc(i);
  }
  // The ray, from v to its far point.
  if (left) {
    PLN_OFFSET_LEFT(p.x(v), p.y(v), p.x(h), p.y(h), kRayReach, fx, fy);
  } else {
    PLN_OFFSET_RIGHT(p.x(v), p.y(v), p.x(h), p.y(h), kRayReach, fx, fy);
  }
  if (npt >= ptcap) {
    status = kStripPointsFull;
    return;
  }
  // The far point and all crossings are appended from here on, which lets one loop set their
  // heights afterwards. These points stay in the work points even when the cut is given up.
  const i32 added_from = npt + 1;
  ++npt;
  p.x(npt) = fx;
  p.y(npt) = fy;
  p.z(npt) = 0.0;
  i32 nray = 2;
  // The direction matters later: SLB_DROP_REVERSED_PARTS discards the parts that run against the
  // ray as listed, so this order chooses the side of the face that is kept.
  raylist[0] = left ? v : npt;
  raylist[1] = left ? npt : v;
  raycodes[0] = raycodes[1] = static_cast<i8>(code);
  SLB_STRIP_INTERSECT(PT, npt, ptcap, face, nface, fcap, fcodes, raylist, nray, kRayCap, raycodes,
                      status, tol);
  if (status != 0) {
    // The two status scales differ: 3 from the noding becomes 1, 1 becomes 2 and 2 becomes 3.
    status = status == 3 ? kStripPointsFull : status == 1 ? kStripListFull : kStripRangesFull;
    return;
  }
  for (i32 q = added_from; q <= npt; ++q) p.z(q) = PLN_PLANE_Z(a, b, c, d, p.x(q), p.y(q));
  // The ray's pieces outside the face go.
  for (i32 j = 1; j <= nray - 1; ++j) {
    const i32 s = raylist[j - 1], e = raylist[j];
    if (s < 1 || e < 1) continue;
    const f64 mx = (p.x(s) + p.x(e)) / 2.0, my = (p.y(s) + p.y(e)) / 2.0;
    // After the noding a piece does not cross the face's outline, so its midpoint decides for the
    // whole piece. Negating the start marks the piece for SLB_REBUILD_LIST, and the next step
    // reads only later entries, so it never sees the mark.
    if (PIP_RING_ALL(face, nface, PT, 3, 1, 2, mx, my, kRayInsideTol) == 0) raylist[j - 1] = -s;
  }
  i32 rebuilt = 0;
  SLB_REBUILD_LIST(raylist, nray, kRayCap, raycodes, rebuilt);
  if (rebuilt != 0) {
    status = kStripRangesFull;
    return;
  }
  if (nray < 2) {
    status = kStripSkipped;  // no piece of the ray inside the face: no cut end
    return;
  }
  if (nface > kRayCap) {
    status = kStripCapacity;
    return;
  }
  // The rebuild has removed lone points and leading zeros, so the first two entries are the ends
  // of one piece. Its end farther from v is the cut end.
  const i32 r0 = raylist[0], r1 = raylist[1];
  const i32 far =
      PLN_DIST2(p.x(v), p.y(v), p.x(r0), p.y(r0)) >= PLN_DIST2(p.x(v), p.y(v), p.x(r1), p.y(r1))
          ? r0
          : r1;
  rx = p.x(far);
  ry = p.y(far);
  rz = p.z(far);
  // The face and the ray as one edge list, rebuilt into rings.
  if (nray + nface >= kRayCap) {
    status = kStripRangesFull;
    return;
  }
  // The separator prevents a false segment from the face's last point to the ray's first.
  f(nface + 1) = 0;
  for (i32 j = 1; j <= nray; ++j) f(nface + 1 + j) = raylist[j - 1];
  const i32 nedges = nface + 1 + nray;
  i32 nrings = 0, nparts = 0;
  const i32 rs = RING_FROM_EDGE_LIST(PT, 3, 1, 2, face, nedges, 0, 0, 0, 0, segs, 2 * kCutRingCap,
                                     rings, nrings, kCutRingCap, parts, nparts, kCutRingParts, tol);
  if (rs != 0) {
    status = rs == 6 || rs == 7 ? kStripListFull : kStripCapacity;
    return;
  }
  SLB_DROP_REVERSED_PARTS(parts, nparts, rings, nrings, raylist, nray);
  // The ring rebuild returns point numbers only, so the codes are set anew from the ray and from
  // the face saved before the cut.
  SLB_MARK_RUNS(rings, nrings, ringcodes, raylist, nray, code);
  SLB_MARK_TOUCHING(rings, nrings, ringcodes, saved, nsaved, saved_codes);
  // The last entry closes the ring and starts no segment.
  if (nrings >= 1) ringcodes[nrings - 1] = 0;
  nface = nrings;
  for (i32 i = 1; i <= nrings; ++i) {
    f(i) = rings[i - 1];
    fc(i) = ringcodes[i - 1];
  }
}
}  // namespace

void SLB_STRIP_LEFT(f64* PT, i32& npt, i32 ptcap, i32* face, i8* fcodes, i32& nface, i32 fcap,
                    i32 v, i32 h, f64& rx, f64& ry, f64& rz, f64& fx, f64& fy, i32 code, f64 tol,
                    i32& status) {
  strip_cut(PT, npt, ptcap, face, fcodes, nface, fcap, v, h, rx, ry, rz, fx, fy, code, tol, status,
            true);
}

void SLB_STRIP_RIGHT(f64* PT, i32& npt, i32 ptcap, i32* face, i8* fcodes, i32& nface, i32 fcap,
                     i32 v, i32 h, f64& rx, f64& ry, f64& rz, f64& fx, f64& fy, i32 code, f64 tol,
                     i32& status) {
  strip_cut(PT, npt, ptcap, face, fcodes, nface, fcap, v, h, rx, ry, rz, fx, fy, code, tol, status,
            false);
}

void SLB_VERTEX_STRIP(f64* PT, i32& npt, i32 ptcap, i32* ranges, i32& nranges, i32 rcap, i32* list,
                      i8* codes, i32& nlist, i32 lcap, f64 tol, f64 stepdeg, i32 v, i32 r1, i32 r2,
                      i32 flag, i32& status) {
  // Both faces are cut in these copies and written back only once the corner polygon is ready. A
  // skipped or failed cut therefore leaves the work polygons untouched, though the work points may
  // have grown.
  static i32 copy_a[kFaceCopyCap], copy_b[kFaceCopyCap], fan[kFanCap];
  static i8 codes_a[kFaceCopyCap], codes_b[kFaceCopyCap], fan_codes[kFanCap];
  status = 0;
  const Mat<i32> rg(ranges, 2, rcap);
  const Vec<i32> l(list, lcap);
  const Vec<i8> c(codes, lcap);
  const PointView<f64> p(PT, 3, 1, 2, 3, ptcap);
  // Copies of the two faces (room left for the ray in each).
  const auto copy = [&](i32 r, i32* out, i8* outc, i32& n) {
    // A position may be negated as a mark, so its absolute value is the place in the list.
    const i32 first = std::abs(rg(1, r)), last = std::abs(rg(2, r));
    n = last - first + 1;
    if (n > kFaceCopyCap - kRayCap || n < 0) return false;
    for (i32 i = 0; i < n; ++i) {
      out[i] = l(first + i);
      outc[i] = c(first + i);
    }
    return true;
  };
  i32 na = 0, nb = 0;
  if (!copy(r1, copy_a, codes_a, na) || !copy(r2, copy_b, codes_b, nb)) {
    status = kStripCapacity;
    return;
  }
  // The face after v runs H -> v along its top edge, the face before v
  // v -> J.
  i32 la = 0, lb = 0;
  // Finds the first segment with code 1. la counts from 1 and the copies from 0, so that segment
  // runs from copy_a[la - 1] to copy_a[la].
  for (i32 i = 1; i <= na - 1 && la == 0; ++i)
    if (codes_a[i - 1] == 1) la = i;
  for (i32 i = 1; i <= nb - 1 && lb == 0; ++i)
    if (codes_b[i - 1] == 1) lb = i;
  if (la == 0 || lb == 0 || copy_a[la] != v || copy_b[lb - 1] != v) {
    status = kStripSkipped;
    return;
  }
  const i32 H = copy_a[la - 1], J = copy_b[lb];
  // The edge passes J, v, H in that order. With J (0, 0), v (1, 0) and H (1, -1) it turns right,
  // and the signed area is negative.
  const f64 turn = PLN_TRI_AREA(p.x(J), p.y(J), p.x(v), p.y(v), p.x(H), p.y(H));
  // Written as a negated comparison so that an area that is not a number also counts as no turn.
  if (!(turn < 0.0) || PLN_EQ_TOL(turn, 0.0, kTurnAreaTol) == 1) {
    status = kStripNoTurn;
    return;
  }
  f64 rax = 0, ray = 0, raz = 0, rbx = 0, rby = 0, rbz = 0, fx = 0, fy = 0;
  // Apart from full work points, the limits a cut can hit belong to the copies, the ray or the
  // rings, not to the work stores, so they are reported as the corner's own capacity.
  const auto cut_status = [](i32 s) { return s == kStripPointsFull ? s : kStripCapacity; };
  SLB_STRIP_LEFT(PT, npt, ptcap, copy_a, codes_a, na, kFaceCopyCap, v, H, rax, ray, raz, fx, fy, 3,
                 tol, status);
  if (status != 0) {
    if (status != kStripSkipped) status = cut_status(status);
    return;
  }
  SLB_STRIP_RIGHT(PT, npt, ptcap, copy_b, codes_b, nb, kFaceCopyCap, v, J, rbx, rby, rbz, fx, fy, 3,
                  tol, status);
  if (status != 0) {
    if (status != kStripSkipped) status = cut_status(status);
    return;
  }
  // The corner polygon.
  i32 nfan = 0;
  if (flag >= 2) {
    SLB_CORNER_FAN(PT, npt, ptcap, v, rax, ray, raz, rbx, rby, rbz, 3, 4, fan, fan_codes, nfan,
                   kFanCap, stepdeg, tol, status);
    if (status != 0) {
      status = status == 1 ? kStripPointsFull : kStripCapacity;
      return;
    }
  }
  // Flag 1 or negative, and a turn below one arc step (whose fan would be
  // v, R_a, v only and leave the wedge open): the triangle R_b, R_a, v.
  if (nfan < 4) {
    i32 b = 0, a = 0;
    PTB_FIND_OR_ADD(PT, 3, 1, 2, 3, npt, ptcap, rbx, rby, rbz, tol, b);
    // The second search is left out once the first has failed, and a then stays 0.
    if (b > 0) PTB_FIND_OR_ADD(PT, 3, 1, 2, 3, npt, ptcap, rax, ray, raz, tol, a);
    if (b < 0 || a < 0) {
      status = kStripPointsFull;
      return;
    }
    // The polygon runs R_a to v and v to R_b, against the direction of the cut faces along the
    // same sides. As in the fan, 4 marks the toe and 3 the sides.
    const i32 tri[4] = {b, a, v, b};
    const i8 tric[4] = {4, 3, 3, 0};
    nfan = 4;
    for (i32 i = 0; i < 4; ++i) {
      fan[i] = tri[i];
      fan_codes[i] = tric[i];
    }
  }
  // The cut faces back in place of the faces.
  SLB_COPY_RANGE_CODES(ranges, nranges, r1, list, codes, nlist, lcap, copy_a, na, codes_a, status);
  if (status == 0)
    SLB_COPY_RANGE_CODES(ranges, nranges, r2, list, codes, nlist, lcap, copy_b, nb, codes_b,
                         status);
  if (status != 0) {
    status = kStripListFull;
    return;
  }
  // The corner polygon appended after a separator.
  if (nranges >= rcap) {
    status = kStripRangesFull;
    return;
  }
  // Counts the separator as well, in 64 bits so that the sum cannot overflow.
  if (static_cast<i64>(nlist) + 1 + nfan > lcap) {
    status = kStripListFull;
    return;
  }
  ++nlist;
  l(nlist) = 0;
  c(nlist) = 0;
  const i32 first = nlist + 1;
  for (i32 i = 0; i < nfan; ++i) {
    ++nlist;
    l(nlist) = fan[i];
    c(nlist) = fan_codes[i];
  }
  ++nranges;
  rg(1, nranges) = first;
  rg(2, nranges) = flag == 2 ? -nlist : nlist;
}

void SLB_STRIPS_AT_FLAGS(f64* PT, i32& npt, i32 ptcap, const i32* vlist, i32 nv, i8* flags,
                         i32* ranges, i32& nranges, i32 rcap, i32* list, i8* codes, i32& nlist,
                         i32 lcap, f64 tol, f64 stepdeg, i32& status) {
  status = 0;
  if (nv < 1) return;
  const Vec<const i32> vl(vlist, nv);
  const Vec<i8> fl(flags, nv);
  for (i32 i = 1; i <= nv; ++i) {
    if (fl(i) == 0) continue;
    const i32 v = vl(i);
    i32 r1 = 0, r2 = 0;
    // Searched afresh for each vertex, since a strip rewrites two ranges and appends a third.
    SZN_RANGES_OF_POINT(ranges, nranges, list, v, r1, r2);
    if (r1 == 0 || r2 == 0) {
      fl(i) = 0;
      continue;
    }
    i32 s = 0;
    SLB_VERTEX_STRIP(PT, npt, ptcap, ranges, nranges, rcap, list, codes, nlist, lcap, tol, stepdeg,
                     v, r1, r2, fl(i), s);
    // A skipped strip keeps its flag and the loop goes on; only a positive status ends it, with
    // the corners built so far left in place.
    if (s == kStripNoTurn) fl(i) = 0;
    if (s > 0) {
      status = s;
      return;
    }
  }
}

// With 7, 12 in list2, a part 3, 12, 7, 5 is dropped because it runs 12 to 7, while 6, 7, 12
// stays. A part that uses no segment of list2 stays too.
void SLB_DROP_REVERSED_PARTS(i32* pairs, i32& npairs, i32* list, i32& count, const i32* list2,
                             i32 count2) {
  if (npairs < 1 || count < 1) return;
  // The join may change npairs, so the original count is kept as the capacity for the split.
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
  // The join acts on the marks set above and may move entries, so the split then derives the
  // positions from the new list.
  LST_JOIN_PARTS(pairs, npairs, list, count);
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, pairs, npairs, cap, flag);
}

}  // namespace tarvik
