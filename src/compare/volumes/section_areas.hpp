// Section areas between two surfaces: a plan polyline cut to the area both
// surfaces cover, draped on each into a profile of (station, height), the
// two profiles noded with each other and the signed area between them
// measured from one crossing to the next. SEC_AREAS is declared in
// compare/compare.hpp.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Capacity of the two part tables of the profile lists, and so the most
// parts (RANGES columns, AREAS entries) a call writes.
inline constexpr i32 kSectionPartCap = 100;

// SEC_AREAS with its status as the last argument (see compare/compare.hpp
// for the arguments and the codes).
void SEC_PROFILE_AREAS(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1,
                       const i32* TRI1, const i32* NB1, i32 NT1, const i32* OUT1, i32 NOUT1,
                       f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32& N2, i32 NMAX2,
                       const i32* TRI2, const i32* NB2, i32 NT2, const i32* OUT2, i32 NOUT2,
                       const f64* SEC, i32 n, i32* MAP, i32 CMAP, i32* SL1, i32& NSL1, i32 CSL1,
                       i32* SL2, i32& NSL2, i32 CSL2, f64* PF, i32& NPF, i32 CPF, i32* PL1,
                       i32& NPL1, i32 CPL1, i32* PL2, i32& NPL2, i32 CPL2, i32& NPARTS, i32* RANGES,
                       f64* AREAS, f64 TOL, i32& status);

// The crossing and measuring stage on two profile lists already built:
// PF[2, CPF] holds (station, height) columns 1..NPF, PL1 and PL2 list the
// columns of each profile (parts separated by 0, stations ascending). The
// profiles are noded with each other (crossings appended to PF), both lists
// cut at their shared columns, split into parts and the parts paired; part
// p gives RANGES(1..4, p) = (first, last) in PL1 and in PL2 and AREAS(p) =
// the trapezoid integral of profile 2 minus that of profile 1 over it.
// Lists that split into the same number of parts pair by position; lists
// that split differently (one profile lost or kept a stretch the other did
// not) pair, in station order, the parts whose station ranges overlap by
// more than TOL, and the parts left without a partner are not measured.
// NPARTS <= kSectionPartCap. status 0; 6 PF full; 7 PL1 full; 8 PL2 full;
// 9 a list splits into more than kSectionPartCap parts (NPARTS 0 on any
// failure).
void SEC_MEASURE_PROFILES(f64* PF, i32& NPF, i32 CPF, i32* PL1, i32& NPL1, i32 CPL1, i32* PL2,
                          i32& NPL2, i32 CPL2, i32& NPARTS, i32* RANGES, f64* AREAS, f64 TOL,
                          i32& status);

// Pairs the parts P1(1..n1) of PL1(1..NPL1) with the parts P2(1..n2) of
// PL2(1..NPL2) (part tables of (first, last) positions) by the station ranges PF(1, .) of
// their ends: a monotone walk pairs two parts when their ranges overlap by
// more than tol and otherwise passes over the part that ends first. An
// empty part (last < first) is never paired. pair1(k), pair2(k) are the
// part numbers of pair k, npairs <= min(n1, n2).
void SEC_PAIR_PARTS_BY_STATION(const f64* PF, i32 NPF, const i32* PL1, i32 NPL1, const i32* P1,
                               i32 n1, const i32* PL2, i32 NPL2, const i32* P2, i32 n2, i32* pair1,
                               i32* pair2, i32& npairs, f64 tol);

}  // namespace tarvik
