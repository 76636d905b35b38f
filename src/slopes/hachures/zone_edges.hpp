// The edges of a zone outline filed by a grid of cells over the zone's box,
// so that a stroke, a chord or a reach test is noded only against the edges
// that can touch it. The noding rejects an edge whose box lies more than
// twice its tolerance off every piece of the segment, and an edge that
// passes the box test but keeps more than the tolerance off the segment
// meets it in no relation; every edge closer than that has a point in a
// cell along the segment. So the selected edges, in outline order, node
// the segment exactly as the whole outline does.
//
// One index lives in each call that works in the hachures' moved frame
// (the driver and the width routines). While it lives it is the index the
// clipping routines ask for; it files whatever outline it is asked about
// and files it again when a later question names another outline, or the
// same storage with other entries (a zone copy cleaned in place). All its
// storage is reserved when it is made; when that cannot be had, or an
// outline would need more than it holds, the clipping nodes against the
// whole outline.
#pragma once

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "slopes/slopes.hpp"

namespace tarvik::detail {

class ZoneEdgeIndex {
 public:
  ZoneEdgeIndex();
  ~ZoneEdgeIndex();
  ZoneEdgeIndex(const ZoneEdgeIndex&) = delete;
  ZoneEdgeIndex& operator=(const ZoneEdgeIndex&) = delete;

  // The innermost index alive, or null.
  static ZoneEdgeIndex* active();

  // The edges of Z at positions from..to - 1 (an edge runs from position e
  // to e + 1; both entries 1 or more) that may meet A -> B within tol, in
  // outline order, as triples (a, b, 0) in out(1..count) (out has room for
  // 3 * (to - from) entries). False when the outline cannot be indexed or
  // the segment is not finite: the caller then nodes the whole run.
  bool select(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, i32 from, i32 to, f64 ax,
              f64 ay, f64 bx, f64 by, f64 tol, i32* out, i32& count);

  // Files Z(1..m) and takes it as unchanged until unpin() or until another
  // outline is filed: select() then no longer compares its entries again.
  void pin(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m);
  void unpin() { pinned_ = false; }

 private:
  bool file(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m);

  ZoneEdgeIndex* outer_ = nullptr;
  // The outline filed: where it lies, its entries, and the table.
  const i32* z_ = nullptr;
  const f64* pt_ = nullptr;
  i32 m_ = -1;
  bool filed_ = false;
  bool pinned_ = false;
  Scratch<i32> entries_, begin_, ids_, stamp_, picked_;
  i32 stamp_now_ = 0;
  GridAxis ax_, ay_;
};

// For the length of one sweep of rays over a zone copy Z(1..m) that stays
// unchanged while it lives (a corner sweep, an arc sweep, a fan or a row of
// strip strokes): the live edge index keeps Z filed without comparing its
// entries at every ray, and the clipping of a ray asks the inside test of
// its pieces' midpoints of a banded index of Z's edges, built once here,
// instead of crossing every edge of Z (the same answers). Sweeps nest; the
// innermost one alive serves.
class ZoneSweep {
 public:
  ZoneSweep(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m);
  ~ZoneSweep();
  ZoneSweep(const ZoneSweep&) = delete;
  ZoneSweep& operator=(const ZoneSweep&) = delete;

  static const ZoneSweep* active();
  // The inside index of Z(1..m) in PT when that is this sweep's zone, else
  // null.
  const RingIndex* inside(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m) const;

 private:
  ZoneSweep* outer_;
  ZoneEdgeIndex* edges_;
  const f64* pt_;
  i32 ld_, ix_, iy_;
  const i32* z_;
  i32 m_;
  RingIndex ring_;
};

}  // namespace tarvik::detail
