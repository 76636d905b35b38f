// The ground profile of a TIN along a list of three-point elements
// (straights, arcs through a third point, clothoids between two tangents):
// points at requested stations, the element ends and the crossings with
// triangle edges, each added once per plan position with its height, its
// station along the list and two flag bytes (where it came from, where it
// lies on the surface), then sorted by station.
//
// Rows are ROWS[4, CAP] (x, y, z, station) with FLAGS[2, CAP]: byte 1 the
// source (4 requested station, 1 element end, 2 edge crossing, 3 crossing
// at an edge end), byte 2 the place on the surface (1 on no triangle, 2
// inside or on an inner edge, 3 at a vertex or on a hull edge). A point
// within TOL per axis of a row already held is not added again.
//
// Every routine takes an optional ElementSearch: the grid of the table's
// triangles and the plan cells of the rows, through which it finds the
// same triangles and rows as its scans of the tables.
#pragma once

#include "base/plan_cells.hpp"
#include "route/profiles/route_profile.hpp"
#include "route/profiles/tri_grid.hpp"
#include "route/route.hpp"

namespace tarvik {

struct ElementSearch {
  ProfileTriGrid* grid = nullptr;            // the live triangles' boxes grown by 3 TOL
  detail::PlanCells* rows = nullptr;  // rows 1.. filed as they are added
};

// The driver: rows NPROF + 1..CAP get the station -1000 (rows held at entry
// keep theirs), then the station points, the element ends and the edge
// crossings are added and rows 1..NPROF sorted by station. code 0; 1 ROWS
// full; 2 a clothoid that cannot be fitted, or TL or EL full. On a code
// other than 0 the passes after it do not run and the rows are not sorted.
void GPR_ELEMENT_PROFILE(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                         i32 NT, i32* TL, i32 TLCAP, i32* EL, i32 ELCAP, const f64* E,
                         const i32* KIND, i32 N, const f64* ST, i32 NS, f64* ROWS, i8* FLAGS,
                         i32& NPROF, i32 CAP, f64 NULLV, f64 TOL, i32& code,
                         ElementSearch* search = nullptr);
void GPR_PROFILE_AT_STATIONS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                             const i32* NB, i32 NT, const f64* ST, i32 NS, const f64* E,
                             const i32* KIND, i32 N, f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP,
                             f64 NULLV, f64 TOL, i32& code, ElementSearch* search = nullptr);
void GPR_PROFILE_ELEMENT_ENDS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                              const i32* NB, i32 NT, const f64* E, const i32* KIND, i32 N,
                              f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP, f64 NULLV, f64 TOL,
                              i32& code, ElementSearch* search = nullptr);
void GPR_PROFILE_EDGE_CROSSINGS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                                const i32* NB, i32 NT, i32* TL, i32 TLCAP, i32* EL, i32 ELCAP,
                                const f64* E, const i32* KIND, i32 N, f64* ROWS, i8* FLAGS,
                                i32& NPROF, i32 CAP, f64 NULLV, f64 TOL, i32& code,
                                ElementSearch* search = nullptr);

// Adds (x, y) as a new row unless a row 1..NPROF holds it within TOL per
// axis (the row found is not changed); fail = 1 when a new row does not fit.
void GPR_ADD_SURFACE_POINT(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                           const i32* NB, i32 NT, f64 x, f64 y, i32 source, f64 TOL, f64 station,
                           f64* ROWS, i32& NPROF, i32 CAP, i8* FLAGS, f64 NULLV, i32& fail,
                           ElementSearch* search = nullptr);
// The first triangle whose exact test holds (x, y) (its location code in
// code, the height on its plane); else the first holding it by the tolerant
// test or a vertex (code 0); else 0 with z = -999999.
i32 GPR_SURFACE_Z_AT(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 NT, f64 x,
                     f64 y, f64& z, f64 TOL, i32& code, const ProfileTriGrid* grid = nullptr);
// The point at arc length s from P1 about C: turned clockwise for R > 0,
// counter-clockwise otherwise.
void GPR_ARC_POINT_AT(f64 x1, f64 y1, f64 cx, f64 cy, f64 R, f64 s, f64& x, f64& y);

// Boxes of the three kinds (arc and clothoid from P1, the third point P3 and
// P2; not grown by any tolerance).
void GPR_SEGMENT_BOX(f64 x1, f64 y1, f64 x2, f64 y2, f64& xmin, f64& ymin, f64& xmax, f64& ymax);
void GPR_ARC_BOX(f64 x1, f64 y1, f64 x3, f64 y3, f64 x2, f64 y2, f64 cx, f64 cy, f64 R, f64& xmin,
                 f64& ymin, f64& xmax, f64& ymax);
void GPR_CLOTHOID_BOX(f64 x1, f64 y1, f64 x3, f64 y3, f64 x2, f64 y2, f64& xmin, f64& ymin,
                      f64& xmax, f64& ymax);
// TL(1..count) = the triangles, in table order, not lying wholly beyond one
// side of the box; fail = 1 when one more does not fit.
void GPR_TRIANGLES_IN_BOX(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 xmin,
                          f64 ymin, f64 xmax, f64 ymax, i32* TL, i32& count, i32 TLCAP, i32& fail,
                          ProfileTriGrid* grid = nullptr);
// EL[2, ELCAP] = the edges of the listed triangles, each inner edge once
// (the reverse of one listed by an earlier triangle is skipped), a hull
// edge's first point negated; fail = 1 when one more does not fit.
void GPR_BOX_EDGES(const i32* T, const i32* NB, const i32* TL, i32 count, i32* EL, i32& ne,
                   i32 ELCAP, i32& fail);
// The walks: every meeting of the element with an edge of EL(1..ne) is
// added with its station S0 + the distance along the element; fail = 1
// when ROWS is full. The element is given relative to (ox, oy), which the
// edge ends lose and the points added get back.
void GPR_EDGE_CROSS_WALK(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                         i32 NT, const i32* EL, i32 ne, f64 S0, f64 x1, f64 y1, f64 x2, f64 y2,
                         f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP, f64 NULLV, f64 TOL, i32& fail,
                         f64 ox = 0.0, f64 oy = 0.0, ElementSearch* search = nullptr);
void GPR_ARC_EDGE_WALK(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                       i32 NT, const i32* EL, i32 ne, f64 S0, f64 x1, f64 y1, f64 x2, f64 y2,
                       f64 cx, f64 cy, f64 R, f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP, f64 NULLV,
                       f64 TOL, i32& fail, f64 ox = 0.0, f64 oy = 0.0,
                       ElementSearch* search = nullptr);
void GPR_CLOTHOID_EDGE_WALK(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                            const i32* NB, i32 NT, const i32* EL, i32 ne, f64 S0, f64 R1, f64 R2,
                            f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 offset, f64* ROWS, i8* FLAGS,
                            i32& NPROF, i32 CAP, f64 NULLV, f64 TOL, i32& fail, f64 ox = 0.0,
                            f64 oy = 0.0, ElementSearch* search = nullptr);

}  // namespace tarvik
