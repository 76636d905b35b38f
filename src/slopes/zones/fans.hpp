// Finishing the slope zones: the zones of an arc split in two merged back at
// the marked vertex, and corner-fan zones at flagged convex corners of the
// top edge. Both edit the SlopeZoneSet in place; PT[LD, *] rows IX, IY.
#pragma once

#include "base/scratch.hpp"
#include "slopes/slopes.hpp"

namespace tarvik {

// Work capacities: the merge's joined and ordered lists, the fan's rings
// and cut-off lists; the fan rays' length.
inline constexpr i32 kMergeWork = 10000;
inline constexpr i32 kFanWork = 1000;
inline constexpr f64 kFanRay = 10000.0;

// Merges the zones of the two halves at every negative entry of the top-edge
// vertex list (which goes, with its zone and frame; the halves' bulges
// become the whole arc's). A mark whose segments lie in no zone, or in one,
// is only unmarked. status 0; 1 a merged zone does not fit the outline
// list; 2 the joined list reaches 10000 entries or its parts do not order.
void SZN_MERGE_AT_MARKS(i32* Av, f64* bulges, i32& nAv, i32* zlist, i32& zcount, i32 zcap,
                        i32* zparts, i32& nz, f64* frames, i32& status);
// SZN_MERGE_AT_MARKS finding the zones of the marked vertices' segments by
// a scan of every zone (the reference of the tests); the routine above
// asks an index of the zones that hold each point.
void SZN_MERGE_AT_MARKS_plain(i32* Av, f64* bulges, i32& nAv, i32* zlist, i32& zcount, i32 zcap,
                              i32* zparts, i32& nz, f64* frames, i32& status);
// The first zone whose ring (first..last - 1) holds |Av(k)| and |Av(k + 1)|.
void SZN_ZONE_OF_SEGMENT(const i32* Av, i32 k, const i32* zlist, const i32* zparts, i32 nz,
                         i32& zone);
// Removes zone z: its whole run (closing entry and one separator included),
// later positions moved down, its table row and frame removed.
void SZN_DROP_ZONE(i32* zparts, i32& nz, i32 z, i32* zlist, i32& zcount, f64* frames);
// The first position of value in list(1..count); 0 when none.
void SZN_FIND_VALUE(const i32* list, i32 count, i32 value, i32& pos);
// The corner fan at vertex V between zones z1 (its edge into V shared with
// the edge out of V of z2) and z2. status 0 fan built (the last zone); -1
// the corner is not convex; 1 point table full; 2 outline list full; 3 zone
// table full; 4 a ring of 1000 entries or more, or a failed cut or rebuild;
// 6 fewer than two free dividing-edge places.
void SZN_SPLIT_AT_VERTEX(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* zparts, i32& nz,
                         i32 zpcap, i32 V, i32 z1, i32 z2, i32* zlist, i32& zcount, i32 zcap,
                         f64* frames, f64 tol, i32* divs, i32& ndivs, i32 divcap, i32& status);
// Cuts ring Z (count nZ, capacity capZ) along the ray list R: Z keeps the
// part in which R runs its own way, out receives the rest. status 0; 1 Z
// full; 2 R full or the kept part does not fit Z; 3 point table full or the
// lists too long; 4 a failed rebuild; 5 out full.
void SZN_SPLIT_ZONE(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* Z, i32& nZ, i32 capZ,
                    i32* R, i32& nR, i32 capR, i32& status, f64 tol, i32* out, i32& nout,
                    i32 capout);

namespace detail {
// The zones of a SlopeZoneSet that hold each point 1..n0 (by absolute
// value, closing entries too): the zone searches of the merges and fans
// look into these zones only, in ascending order, as a scan of every zone
// meets them. Zones are filed under numbers that stay with them when an
// earlier zone is dropped; a zone whose outline changes is filed again
// (old filings stay: a search returns a superset, which the caller's own
// test of each zone sorts out). The index follows only the edits it is
// told of, so it keeps the zone count it expects: an append that is not one
// past it, or a search under another count, means a zone left or came
// unseen (a rewrite that empties a ring drops the zone's row and moves the
// later zones down). That, and anything else the index cannot take, turns
// it off, and the callers scan.
class ZonesOfPoints {
 public:
  // Files zones 1..nz, with room for zones up to zcap in number and for
  // filings of entries about twice the list's capacity.
  bool build(const i32* zlist, i32 zlcap, const i32* zparts, i32 nz, i32 zcap, i32 n0);
  bool on() const { return on_; }
  // Zone z (one of the zones the index holds) was rewritten.
  void filed(const i32* zlist, const i32* zparts, i32 z);
  // Zone z was appended as the last zone: one past the zones the index
  // holds, else it turns off.
  void appended(const i32* zlist, const i32* zparts, i32 z);
  // Zone z went; the zones after it (up to nz_before) move down one.
  void dropped(i32 z, i32 nz_before);
  // The zones (ascending, within 1..nz) that may hold point v into
  // zones()[0..count - 1]; false when the index cannot answer, also when
  // nz (the table's zone count) is not the count it holds.
  bool zones_of(i32 v, i32 nz, i32& count);
  const i32* zones() const { return out_; }

 private:
  // One reservation (the zone steps below nest deep in the scratch area),
  // cut into the index's tables.
  Scratch<i32> block_;
  i32 *head_ = nullptr, *next_ = nullptr, *zid_ = nullptr, *num_of_id_ = nullptr,
      *id_of_num_ = nullptr, *stamp_ = nullptr, *out_ = nullptr;
  i32 n0_ = 0, nent_ = 0, entcap_ = 0, nids_ = 0, idcap_ = 0, nzones_ = 0, zcap_ = 0,
      stamp_no_ = 0;
  bool on_ = false;
};
}  // namespace detail

}  // namespace tarvik
