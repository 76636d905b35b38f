// The daylight line of a slope pass.
#include "slopes/daylight/daylight.hpp"

#include <cmath>
#include <cstdlib>

#include "planar/planar.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/query/walk_grid.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// The three kinds of face and how each is triangulated.
enum class FaceKind { kPolygon, kFan, kLadder };

// The height of a daylight point: on the face's plane, or, for a face that
// stands vertical in plan, the terrain's (both hold the point).
f64 daylight_z(f64 A, f64 B, f64 C, f64 D, f64 x, f64 y, const f64* TP, i32 TLD, i32 TIX, i32 TIY,
               i32 TIZ, const i32* TT, const i32* TNB, i32 TNT, const TerrainIndex& index) {
  const f64 z = DAY_PLANE_Z(A, B, C, D, x, y);
  if (z != kNoValue) return z;
  // Face coordinates are taken relative to the frame point, so ox and oy are added back before the
  // terrain is searched.
  return DAY_TERRAIN_Z(TT, TNB, TNT, TP, TLD, TIX, TIY, TIZ, x + index.ox, y + index.oy, kNoValue,
                       kFaceTol, index.walk);
}
}  // namespace

// Turns each open chain of the zero-separated cut list so that it continues the trimmed outline:
// with outline 1 2 0 3 4, point 2 ends a piece (+1) and point 3 starts one (-1), so chain 3 9 2
// gives -1 - 1 = -2 and becomes 2 9 3. The outline must already have its zero breaks, or no inner
// point has a role.
void day_orient_chains(const i32* outline, i32 no, i32* cut, i32 ncut) {
  if (no < 1 || ncut < 2) return;
  const Vec<const i32> o(outline, no);
  const Vec<i32> c(cut, ncut);
  // Where point p ends a piece of the trimmed outline (+1), starts one (-1).
  const auto role = [&](i32 p) {
    // The roles are summed because a point may occur more than once; one that ends a piece and
    // also starts another comes out as 0, as does a point inside a piece.
    i32 r = 0;
    for (i32 k = 1; k <= no; ++k) {
      if (o(k) != p) continue;
      const bool first = k == 1 || o(k - 1) == 0, last = k == no || o(k + 1) == 0;
      if (last && !first) r += 1;
      if (first && !last) r -= 1;
    }
    return r;
  };
  for (i32 s = 1; s <= ncut;) {
    i32 e = s;
    while (e < ncut && c(e + 1) != 0) ++e;
    const i32 B = c(s), C = c(e);
    // An open chain runs from the end of one kept piece to the start of the
    // next: turned round when its ends say the other way.
    if (B != C && e > s && role(B) - role(C) < 0) LST_REVERSE_RANGE(cut, s, e);
    // Entry e + 1 is the zero that separates the chains.
    s = e + 2;
  }
}

// Puts a chain in place of an outline segment when its two ends are neighbours there: outline 1 2
// 3 with chain 2 7 8 3 becomes 1 2 7 8 3. The join list runs parallel to cut, entry for entry, and
// the chain is zeroed in join alone, so it is not joined a second time while cut still names its
// points. False means the outline is full.
bool day_splice_bites(i32* outline, i32& no, i32 ocap, i32* cut, i32 ncut, i32* join) {
  if (ncut < 2) return true;
  const Vec<i32> o(outline, ocap);
  const Vec<i32> c(cut, ncut);
  const Vec<i32> j(join, ncut);
  for (i32 s = 1; s <= ncut;) {
    i32 e = s;
    while (e < ncut && c(e + 1) != 0) ++e;
    const i32 B = c(s), C = c(e);
    i32 k = 0;
    for (i32 i = 1; i <= no - 1 && k == 0 && B != C && e > s; ++i) {
      const i32 a = o(i), b = o(i + 1);
      if (a != 0 && b != 0 && ((a == B && b == C) || (a == C && b == B))) k = i;
    }
    if (k != 0) {
      // The chain runs from outline(k) to outline(k + 1) and takes the
      // place of that segment.
      if (o(k) == C) {
        // Both lists are reversed together so that position i keeps meaning the same point in
        // each.
        LST_REVERSE_RANGE(cut, s, e);
        LST_REVERSE_RANGE(join, s, e);
      }
      // The ends are in the outline already, so only the points between them are inserted; a chain
      // of two points inserts none and the existing segment stands for it.
      const i32 inner = e - s - 1;
      if (no + inner > ocap) return false;
      // Moving from the back keeps entries from being overwritten before they are copied.
      for (i32 i = no; i >= k + 1; --i) o(i + inner) = o(i);
      for (i32 i = 1; i <= inner; ++i) o(k + i) = c(s + i);
      no += inner;
      for (i32 i = s; i <= e; ++i) j(i) = 0;
    }
    s = e + 2;
  }
  return true;
}

// Repeats the first entry at the end of every open piece: 4 5 6 0 7 8 7 becomes 4 5 6 4 0 7 8 7. A
// piece of one entry counts as closed. The capacity matters only when an entry has to be added, so
// a full list of closed pieces still succeeds.
bool day_close_pieces(i32* list, i32& count, i32 cap) {
  const Vec<i32> l(list, cap);
  for (i32 s = 1; s <= count;) {
    i32 e = s;
    while (e < count && l(e + 1) != 0) ++e;
    if (l(s) != l(e)) {
      if (count >= cap) return false;
      for (i32 i = count; i >= e + 1; --i) l(i + 1) = l(i);
      ++count;
      l(e + 1) = l(s);
      ++e;
    }
    s = e + 2;
  }
  return true;
}

// Shrinks part f to a single zero entry and closes the gap in list and codes. With parts (1, 5)
// and (7, 11) and f = 1, four entries go: entries 5 to 11 move to 1 to 7, entry 1 becomes 0, and
// the other part becomes (3, 7).
void DAY_EMPTY_PART(i32* parts, i32 np, i32 f, i32* list, i8* codes, i32& nl) {
  const Mat<i32> pr(parts, 2, np);
  const i32 first = std::abs(pr(1, f)), last = std::abs(pr(2, f));
  if (last <= first || last > nl) return;
  const i32 gone = last - first;
  const Vec<i32> l(list, nl);
  const Vec<i8> c(codes, nl);
  for (i32 p = last; p <= nl; ++p) {
    l(p - gone) = l(p);
    c(p - gone) = c(p);
  }
  nl -= gone;
  l(first) = 0;
  c(first) = 0;
  for (i32 j = 1; j <= np; ++j) {
    if (j == f) continue;
    for (i32 r = 1; r <= 2; ++r) {
      const i32 v = pr(r, j);
      // Bounds may be negative, since the sign of a part's last bound marks a fan, so the shift is
      // made on the absolute value and the sign is kept. Parts that lie before f are not touched.
      if (std::abs(v) > first) pr(r, j) = v < 0 ? v + gone : v - gone;
    }
  }
  // Equal bounds describe no segment: DAY_POLYLINE_VS_TIN returns at once for such a part and
  // DAY_CHAIN finds nothing in it.
  pr(1, f) = first;
  pr(2, f) = first;
}

// Gives rebuilt segments the code of the same segment in the untrimmed outline. Only segments
// still coded 0 are looked up, so codes set earlier win, and the match is directed: 4 to 5 does
// not match 5 to 4.
void DAY_MARK_SAME_SEGMENT(const i32* rebuilt, i32 count, i8* codes, const i32* untrimmed,
                           i32 ucount, const i8* ucodes) {
  if (count < 2 || ucount < 2) return;
  const Vec<const i32> r(rebuilt, count), u(untrimmed, ucount);
  const Vec<i8> c(codes, count);
  const Vec<const i8> uc(ucodes, ucount);
  for (i32 i = 1; i <= count - 1; ++i) {
    if (c(i) != 0 || r(i) == 0 || r(i + 1) == 0) continue;
    for (i32 j = 1; j <= ucount - 1; ++j) {
      if (u(j) == r(i) && u(j + 1) == r(i + 1)) {
        c(i) = uc(j);
        break;
      }
    }
  }
}

// Replaces the work point numbers in rebuilt by numbers in the output table, adding the frame
// offset to x and y. Zeros stay as separators.
void DAY_WRITE_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* W,
                      i32 WLD, i32 WIX, i32 WIY, i32 WIZ, i32* rebuilt, i32 count, i32& flag,
                      f64 ox, f64 oy, PointFinder* finder) {
  // The output number of each work point, once found (a point that equals
  // nothing, not a number, then still closes its outline).
  static i32 written[kFacePointSlots + 1];
  flag = 0;
  if (count < 1) return;
  const PointView<const f64> w(W, WLD, WIX, WIY, WIZ);
  const Vec<i32> r(rebuilt, count);
  for (i32 q = 1; q <= kFacePointSlots; ++q) written[q] = 0;
  for (i32 i = 1; i <= count; ++i) {
    const i32 q = r(i);
    if (q == 0) continue;
    // Numbers beyond the slots are not remembered, so they are looked up again at each occurrence.
    const bool slot = q >= 1 && q <= kFacePointSlots;
    i32 num = slot ? written[q] : 0;
    if (num == 0) {
      if (LD == 3 && IX == 1 && IY == 2 && IZ == 3) {
        SLB_INSERT_POINT_XYZ(PT, LD, IX, IY, IZ, N, NMAX, w.x(q) + ox, w.y(q) + oy, w.z(q),
                             kDayXyTol, kDayZTol, num, finder);
      } else {
        SLB_INSERT_POINT_XYZ(PT, LD, IX, IY, IZ, N, NMAX, w.x(q) + ox, w.y(q) + oy, w.z(q),
                             kDayXyTol, kDayZTol, num);
      }
      if (num < 0) {
        // Entries before i already hold output numbers and the rest still hold work numbers, so
        // the list is of no use after this.
        flag = 1;
        return;
      }
      if (slot) written[q] = num;
    }
    r(i) = num;
  }
}

// Ties both ends of every open cut chain into the outline. The outline and the chains share point
// numbers, so moving a point in W moves it in both, and its height has to be worked out again
// afterwards.
void DAY_ATTACH_ENDS(f64* W, i32 LD, i32 IX, i32 IY, i32* outline, i32& ocount, i32 ocap,
                     const i32* cut, i32 ccount, i32& flag) {
  static i32 parts[2 * kAttachParts];
  flag = 0;
  i32 nparts = 0, sflag = 0;
  LST_SPLIT_PARTS(cut, ccount, parts, nparts, kAttachParts, sflag);
  if (sflag != 0 || nparts == 0) return;
  const PointView<f64> w(W, LD, IX, IY);
  const Vec<i32> o(outline, ocap);
  const Vec<const i32> c(cut, ccount);
  const Mat<const i32> pr(parts, 2, kAttachParts);
  // The outline segment whose line lies nearest each of B and C.
  const auto nearest = [&](i32 B, i32 C, i32& jB, i32& jC) {
    // A distance that is not below this start value, or is not a number, leaves the segment at 0,
    // and that end is then not attached. On a tie the earlier segment is kept.
    f64 dB = 1e9, dC = 1e9;
    jB = jC = 0;
    for (i32 j = 1; j <= ocount - 1; ++j) {
      const i32 a = o(j), b = o(j + 1);
      if (a == 0 || b == 0) continue;
      f64 la = 0, lb = 0, lc = 0, d = 0;
      PLN_LINE_ABC(w.x(a), w.y(a), w.x(b), w.y(b), la, lb, lc);
      PLN_DIST_TO_ABC(la, lb, lc, w.x(B), w.y(B), d);
      if (d < dB) {
        dB = d;
        jB = j;
      }
      PLN_DIST_TO_ABC(la, lb, lc, w.x(C), w.y(C), d);
      if (d < dC) {
        dC = d;
        jC = j;
      }
    }
  };
  // Point p moved to its foot on the line of segment j and inserted after it.
  const auto attach = [&](i32 p, i32 j) {
    const i32 a = o(j), b = o(j + 1);
    f64 fx = w.x(p), fy = w.y(p);
    PLN_FOOT(w.x(a), w.y(a), w.x(b), w.y(b), w.x(p), w.y(p), fx, fy);
    w.x(p) = fx;
    w.y(p) = fy;
    if (ocount >= ocap) {
      flag = 1;
      return false;
    }
    LST_INSERT_ROW(outline, 1, ocount, j + 1);
    o(j + 1) = p;
    return true;
  };
  for (i32 k = 1; k <= nparts; ++k) {
    const i32 first = pr(1, k), last = pr(2, k);
    if (last < first) continue;
    const i32 B = c(first), C = c(last);
    if (B == C) continue;  // a closed chain stays inside the face
    i32 jB = 0, jC = 0;
    nearest(B, C, jB, jC);
    if (jB != 0) {
      // Inserting B shifts the segments after it by one: with jB = 2 and jC = 5, B becomes entry 3
      // and C's segment is now number 6.
      if (jB < jC) ++jC;
      if (!attach(B, jB)) return;
    }
    if (jC != 0 && !attach(C, jC)) return;
  }
}

// Collects the segments that carry the given code from all parts and links them into chains in
// day. Status 1 means day is full, 2 that there are too many segments; no matching segment gives
// an empty day and status 0.
void DAY_CHAIN(const i32* parts, i32 np, const i32* list, const i8* codes, i32 code, i32* day,
               i32& nday, i32 dcap, i32& status) {
  static i32 pairs[2 * kDaylightPairs];
  status = 0;
  nday = 0;
  if (np < 1) return;
  const Mat<const i32> pr(parts, 2, np);
  const Vec<const i32> l(list, kUnknownCount);
  const Vec<const i8> c(codes, kUnknownCount);
  const Mat<i32> pp(pairs, 2, kDaylightPairs);
  i32 n = 0;
  for (i32 j = 1; j <= np; ++j) {
    // Code k belongs to the segment from entry k to k + 1, so the last entry of a part starts
    // none.
    for (i32 k = std::abs(pr(1, j)); k <= std::abs(pr(2, j)) - 1; ++k) {
      if (c(k) != code) continue;
      if (n >= kDaylightPairs) {
        status = 2;
        return;
      }
      ++n;
      pp(1, n) = l(k);
      pp(2, n) = l(k + 1);
    }
  }
  if (n == 0) return;
  i32 full = 0;
  LST_CHAIN_PAIRS(pairs, n, day, nday, dcap, full);
  if (full != 0) status = 1;
}

// Cuts one face against the terrain and rewrites its part in place. The face is copied to a local
// table, triangulated and intersected; the outline is trimmed to the wanted side, joined with the
// cut chains into rings, coded and copied back. The work arrays are static, so calls must not
// overlap.
void DAY_POLYLINE_VS_TIN(const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, const i32* TT,
                         const i32* TNB, i32 TNT, i32 pass, const f64* values, f64* PT, i32& N,
                         i32 NMAX, i32* parts, i32 np, i32 f, i32* list, i8* codes, i32& nl,
                         i32 lcap, i32& status, const TerrainIndex& terrain, PointFinder* finder) {
  static f64 work[kFaceRows * kFacePointSlots];
  static i8 flags[kFacePointSlots];
  static i32 source[kFacePointSlots + 1];
  static i32 outline[kFaceOutline], untrimmed[kFaceOutline], rebuilt[kFaceOutline];
  static i8 ucodes[kFaceOutline], rcodes[kFaceOutline];
  static i32 ft[3 * kFaceTriangles], fnb[3 * kFaceTriangles];
  static i32 pairs[2 * kCutPairs], cut[kCutList], join[kCutList];
  status = 0;
  const Mat<const i32> pr(parts, 2, np);
  const i32 first = std::abs(pr(1, f)), last = std::abs(pr(2, f));
  if (last <= first) return;
  const f64 value = Vec<const f64>(values, np)(f);
  const FaceKind kind = PLN_EQ_TOL(value, 0.0, kKindTol) == 0 ? FaceKind::kLadder
                        : pr(2, f) < 0                        ? FaceKind::kFan
                                                              : FaceKind::kPolygon;
  // The part has last - first + 1 entries, so equality is already one too many.
  if (last - first >= kFaceOutline) {
    status = kDayWorkFull;
    return;
  }
  const PointView<f64> pt(PT, 3, 1, 2, 3, NMAX);
  const PointView<f64> w(work, kFaceRows, 1, 2, 3, kFacePointSlots);
  const Vec<const i32> l(list, lcap);
  const Vec<const i8> c(codes, lcap);
  // The face's frame: its first point.
  TerrainIndex index = terrain;
  index.ox = index.oy = 0.0;
  for (i32 k = first; k <= last; ++k) {
    const i32 p = l(k);
    if (p == 0) continue;
    if (std::isfinite(pt.x(p)) && std::isfinite(pt.y(p))) {
      index.ox = pt.x(p);
      index.oy = pt.y(p);
    }
    break;
  }
  // The face work table, the outline and its untrimmed copy with its codes.
  i32 nw = 0, no = 0, nu = 0;
  for (i32 k = first; k <= last; ++k) {
    const i32 p = l(k);
    i32 num = 0;
    if (p != 0) {
      const i32 before = nw;
      PTB_FIND_OR_ADD(work, kFaceRows, 1, 2, 3, nw, kFacePoints, pt.x(p) - index.ox,
                      pt.y(p) - index.oy, pt.z(p), kFaceTol, num);
      if (num < 0) {
        status = kDayWorkFull;
        return;
      }
      // The first output point behind each new work point is kept, so the terrain can be read at
      // unshifted coordinates.
      if (nw > before) source[nw] = p;
    }
    outline[no++] = num;
    untrimmed[nu] = num;
    ucodes[nu++] = p == 0 ? 0 : c(k);
  }
  // Terrain heights, read at the points' own coordinates in the table.
  for (i32 q = 1; q <= nw; ++q)
    w(4, q) = DAY_TERRAIN_Z(TT, TNB, TNT, TP, TLD, TIX, TIY, TIZ, pt.x(source[q]), pt.y(source[q]),
                            kNoValue, kFaceTol, index.walk);
  if (no >= 2 && outline[no - 1] == outline[no - 2]) --no;
  // Row 4 becomes the signed height difference, positive on the side to keep: above the terrain in
  // pass 1, below it otherwise. A face at 12 over terrain at 10 gets 2 in pass 1 and -2 otherwise.
  for (i32 q = 1; q <= nw; ++q) w(4, q) = pass == 1 ? w.z(q) - w(4, q) : w(4, q) - w.z(q);
  const i32 face_points = nw;
  // Face triangles by kind.
  i32 nft = 0, flag = 0;
  switch (kind) {
    case FaceKind::kPolygon:
      for (i32 q = 0; q < nw; ++q) flags[q] = 0;
      DAY_TRIANGULATE_STRIP(work, kFaceRows, 1, 2, nw, flags, kFaceTol, outline, no, kFaceOutline,
                            ft, fnb, nft, kFaceTriangles, flag);
      break;
    case FaceKind::kFan:
      DAY_FAN_TRIANGLES(outline, no, ft, nft, kFaceTriangles, flag);
      break;
    case FaceKind::kLadder:
      DAY_LADDER_TRIANGLES(outline, ucodes, no, ft, nft, kFaceTriangles, flag);
      break;
  }
  if (flag != 0) {
    status = kDayWorkFull;
    return;
  }
  // The triangulation's corner points carry no heights.
  for (i32 q = face_points + 1; q <= nw; ++q) w.z(q) = w(4, q) = 0.0;
  i32 ncut = 0;
  DAY_TRI_TRI_CUT(work, kFaceRows, 1, 2, 3, nw, kFacePoints, ft, nft, TP, TLD, TIX, TIY, TIZ, TT,
                  TNT, cut, ncut, kCutList, pairs, flag, kFaceTol, index);
  if (flag != 0) {
    status = kDayWorkFull;
    return;
  }
  if (pass == 1) LST_PARTS_EACH(cut, ncut);
  if (ncut == 0) {
    // No daylight line: the face lies on one side of the terrain.
    for (i32 k = 0; k < no; ++k) {
      // The first point off the terrain decides for the whole face: differences 0, 0, 2.5 leave it
      // unchanged, while 0, -1 empty it, as does a face with no difference at all.
      const i32 q = outline[k];
      if (q == 0 || w(4, q) == 0.0) continue;
      if (w(4, q) > 0.0) return;
      break;
    }
    DAY_EMPTY_PART(parts, np, f, list, codes, nl);
    return;
  }
  f64 A = 0, B = 0, C = 0, D = 0;
  SLB_PLANE_OF_POLYLINE(work, kFaceRows, 1, 2, 3, outline, no, A, B, C, D);
  const auto on_plane = [&]() {
    for (i32 k = 0; k < ncut; ++k) {
      const i32 q = cut[k];
      if (q == 0) continue;
      w.z(q) = daylight_z(A, B, C, D, w.x(q), w.y(q), TP, TLD, TIX, TIY, TIZ, TT, TNB, TNT, index);
      w(4, q) = kDaylightD;
    }
  };
  on_plane();
  DAY_ATTACH_ENDS(work, kFaceRows, 1, 2, outline, no, kFaceOutline, cut, ncut, flag);
  if (flag != 0) {
    status = kDayWorkFull;
    return;
  }
  // The chain ends moved onto the outline take their heights there.
  on_plane();
  for (i32 k = 0; k < no; ++k)
    if (outline[k] != 0 && w(4, outline[k]) < 0.0) outline[k] = 0;
  LST_DROP_SINGLE_PARTS(outline, no);
  // The order matters from here: chains are turned by the breaks just made, and splicing then
  // needs the copy in join.
  day_orient_chains(outline, no, cut, ncut);
  for (i32 k = 0; k < ncut; ++k) join[k] = cut[k];
  i32 njoin = ncut;
  if (!day_splice_bites(outline, no, kFaceOutline, cut, ncut, join)) {
    status = kDayWorkFull;
    return;
  }
  LST_NORMALISE_PARTS(join, njoin);
  // One more place is needed for the zero between the lists, so the sum must stay below the
  // capacity.
  if (no + njoin >= kFaceOutline) {
    status = kDayWorkFull;
    return;
  }
  outline[no++] = 0;
  for (i32 k = 0; k < njoin; ++k) outline[no++] = join[k];
  i32 nr = 0;
  LST_PARTS_ORDER(outline, no, rebuilt, nr, kFaceOutline, flag);
  if (flag != 0) {
    status = kDayWorkFull;
    return;
  }
  if (nr == 0) {
    DAY_EMPTY_PART(parts, np, f, list, codes, nl);
    return;
  }
  // A piece the join leaves open (faces folded over themselves, edges that
  // turn back) is closed by the segment back to its start: the face stays a
  // set of rings.
  if (!day_close_pieces(rebuilt, nr, kFaceOutline)) {
    status = kDayWorkFull;
    return;
  }
  // Marking uses cut rather than join, because spliced chains were zeroed in join and would lose
  // their daylight code. It also has to precede DAY_WRITE_POINTS, since these comparisons are
  // between work point numbers.
  SLB_MARK_RUNS(rebuilt, nr, rcodes, cut, ncut, kDaylightCode);
  DAY_MARK_SAME_SEGMENT(rebuilt, nr, rcodes, untrimmed, nu, ucodes);
  SLB_MARK_TOUCHING(rebuilt, nr, rcodes, untrimmed, nu, ucodes);
  if (nr >= 1) rcodes[nr - 1] = 0;  // the closing entry describes no segment
  DAY_WRITE_POINTS(PT, 3, 1, 2, 3, N, NMAX, work, kFaceRows, 1, 2, 3, rebuilt, nr, flag, index.ox,
                   index.oy, finder);
  if (flag != 0) {
    status = kDayPointsFull;
    return;
  }
  SLB_COPY_RANGE_CODES(parts, np, f, list, codes, nl, lcap, rebuilt, nr, rcodes, flag);
  if (flag != 0) status = kDayListFull;
}

// Runs the faces one after another over a shared list. Each face may change nl and the bounds of
// the other parts, so both are read afresh for every face. The first failure stops the pass with
// the earlier faces already rewritten.
void DAY_PASS(const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, const i32* TT, const i32* TNB,
              i32 TNT, i32 pass, const f64* values, f64* PT, i32& N, i32 NMAX, i32* parts, i32 np,
              i32* list, i8* codes, i32& nl, i32 lcap, i32& status, PointFinder* finder) {
  status = 0;
  if (np < 1) return;
  {
    // The terrain's indexes for this pass: the triangles' boxes, and the
    // walk's triangles over the cells of the pass's points.
    TerrainIndex index;
    TriBoxGrid boxes;
    if (boxes.build(TP, TLD, TIX, TIY, TT, TNT)) index.boxes = &boxes;
    const PointView<const f64> pt(PT, 3, 1, 2, 3, NMAX);
    const Vec<const i32> l(list, lcap);
    // The box starts inverted, so x0 <= x1 fails when no finite point was found and the walk grid
    // is not built.
    f64 x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (i32 k = 1; k <= nl; ++k) {
      const i32 p = l(k);
      if (p == 0 || !std::isfinite(pt.x(p)) || !std::isfinite(pt.y(p))) continue;
      x0 = std::fmin(x0, pt.x(p));
      x1 = std::fmax(x1, pt.x(p));
      y0 = std::fmin(y0, pt.y(p));
      y1 = std::fmax(y1, pt.y(p));
    }
    TriGrid walk;
    if (x0 <= x1 && walk.begin(TP, TLD, TIX, TIY, TT, TNT, x0, y0, x1, y1, kFaceTol, 0)) {
      for (i32 k = 1; k <= nl; ++k)
        if (l(k) != 0) walk.occupy(pt.x(l(k)), pt.y(l(k)));
      if (walk.file_all()) index.walk = &walk;
    }
    for (i32 f = 1; f <= np; ++f) {
      DAY_POLYLINE_VS_TIN(TP, TLD, TIX, TIY, TIZ, TT, TNB, TNT, pass, values, PT, N, NMAX, parts,
                          np, f, list, codes, nl, lcap, status, index, finder);
      if (status != 0) return;
    }
  }
  // Coincident points are merged only after all faces are cut, because neighbouring faces write
  // their daylight ends separately and must end up naming one number.
  DAY_DROP_COINCIDENT(PT, 3, 1, 2, list, nl, kFaceTol);
}

}  // namespace tarvik
