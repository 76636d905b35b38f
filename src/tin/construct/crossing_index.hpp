// Indexes of the crossing records and crossing points that the structural
// triangulation's crossing mode 1 looks up for every crossed edge: the
// answers of TIN_FIND_CROSSING_RECORD and of PTB_FIND_OR_ADD on the table
// of crossing points, found through a hash instead of a scan of the whole
// table, so that a call's cost grows with the number of crossings, not with
// its square.
//
// Both follow their table as it stands at each lookup: the entries appended
// since the last lookup are filed then, and entries past the count (a
// segment's records and points taken back) are forgotten in the reverse
// order of their filing, which leaves the hash as it was before them. The
// tables may only grow at their end or be cut back, as the crossing search
// does; the entries below the count must not change. Storage comes from the
// scratch area, sized once: entries past the room given are scanned, and
// without storage (ok() false) the caller scans its table.
#pragma once

#include "base/plan_cells.hpp"
#include "base/scratch.hpp"
#include "tin/tin.hpp"

namespace tarvik::detail {

// TIN_FIND_CROSSING_RECORD through a hash of the records' fields 2 to 5,
// each filed under the least of the four orders the lookup accepts (a
// record matches exactly when its least order is the one of (a, b, p, q)).
// Only the first record of each key is filed, so the record found is the
// first in table order.
class CrossingRecords {
 public:
  // Room for the records 1..room of the table.
  explicit CrossingRecords(i64 room);
  bool ok() const { return ok_; }
  // TIN_FIND_CROSSING_RECORD(REC, NREC, a, b, p, q).
  i32 find(const i32* REC, i32 NREC, i32 a, i32 b, i32 p, i32 q);

 private:
  struct Key {
    i32 v[4];
  };
  static Key key_of(i32 a, i32 b, i32 p, i32 q);
  static bool same(const Key& k, const Key& l);
  static Key record_key(const i32* REC, i32 r);
  i64 slot_of(const Key& k) const;
  void follow(const i32* REC, i32 NREC);

  bool ok_ = false;
  i32 room_ = 0;
  i64 mask_ = 0;
  i32 filed_ = 0;  // the records 1..filed_ are filed
  i32 nlog_ = 0;   // slots taken, in the order taken
  Scratch<i32> store_;
  i32* slots_ = nullptr;  // a record number, 0 free
  i32* log_ = nullptr;
};

// PTB_FIND_OR_ADD(XP, 2, 1, 2, 0, NXP, XPMAX, x, y, 0.0, tol, index)
// through the plan cells (PlanCells: cells two tolerances wide, the least
// matching number among the nine cells around (x, y), the first in table
// order). Points past the room or too far out for a cell number are
// scanned by every lookup after them; a query with a coordinate that is not
// finite matches no point, as in the scan.
class CrossingPoints {
 public:
  // Room for the points 1..room of the table; tol as the lookups take it.
  CrossingPoints(f64 tol, i64 room) : tol_(tol), cells_(tol, room) {}
  bool ok() const { return cells_.ok(); }
  f64 tol() const { return tol_; }
  // PTB_FIND_OR_ADD(XP, 2, 1, 2, 0, NXP, XPMAX, x, y, 0.0, tol(), index).
  void find_or_add(f64* XP, i32& NXP, i32 XPMAX, f64 x, f64 y, i32& index);
  // The first of the points XP(1..2, 1..count) within tol() of (x, y), 0
  // when none (the search of PTB_FIND_OR_ADD).
  i32 first(const f64* XP, i32 count, f64 x, f64 y);

 private:
  // The cells brought to XP(.., 1..count): points taken back out (from
  // the last; their entries are as filed until the table grows again,
  // which it does only through find_or_add), new ones added.
  void follow(const f64* XP, i32 count);

  f64 tol_;
  PlanCells cells_;
  i32 filed_ = 0;  // the points 1..filed_ are added to the cells
};

// Both indexes of one call, for the crossing mode of TIN_TRIANGULATE_STRUCT.
struct CrossingIndex {
  CrossingIndex(f64 tol, i64 records, i64 points) : records(records), points(tol, points) {}
  // Whether the lookups of tolerance tol can go through the indexes.
  bool usable(f64 tol) const { return records.ok() && points.ok() && points.tol() == tol; }
  CrossingRecords records;
  CrossingPoints points;
};

}  // namespace tarvik::detail
