// Pinch-outs between two joined boreholes: the stage that ends every layer
// boundary left without a partner by the join inside the gap between the two
// boreholes. One algorithm serves both table forms: the section borehole
// table of the simple build (columns first to last point) and the group
// table of the correlated build (columns in slots, first slot to the last
// occupied one, and a pinch length that bounds the wedges of the top and
// bottom passes).
#pragma once

#include "sections/correlate/edge_incidence.hpp"
#include "sections/sections.hpp"

namespace tarvik {

// The plain twins of XSC_PINCH_NEIGHBOURS and XSC_PINCH_PAIR: every lookup
// scans the whole edge table (the stage itself finds edges through an index
// of the edges by their points); results are the same.
void XSC_PINCH_NEIGHBOURS_plain(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                                i32 nrows, i32* edges, i32& ecount, i32 ecap, i32& flag);
void XSC_PINCH_PAIR_plain(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                          i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                          i32& flag, f64 pinch);

// XSC_PINCH_PAIR for a pair just joined when no edge before `first` runs
// between the two columns (the pair was never joined before): the index of
// the lookups covers the edges from first on only. `reuse`, when given, is
// an index built once for the whole table and indexed afresh here (its
// lists cleared one by one), so that a stage costs what its own edges cost.
void XSC_PINCH_PAIR_SINCE(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                          i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                          i32& flag, f64 pinch, i32 first, detail::EdgeIncidence* reuse);

// The pinch-outs of the listed-code builds (group table): a layer listed in
// the top run of listed layers at one borehole only is always wedged, in the
// record's orientation when it is listed at the left borehole, in the other
// when at the right one; lens tips lie 0.4 of the pinch length from their
// borehole. With k = 0 only the tips differ from XSC_PINCH_PAIR. The _SINCE
// form takes an index as XSC_PINCH_PAIR_SINCE does; _plain scans.
void XSC_PINCH_PAIR_G(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                      i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                      i32& flag, f64 pinch, const i32* listed, i32 k);
void XSC_PINCH_PAIR_G_SINCE(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                            i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                            i32& flag, f64 pinch, const i32* listed, i32 k, i32 first,
                            detail::EdgeIncidence* reuse);
void XSC_PINCH_PAIR_G_plain(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                            i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                            i32& flag, f64 pinch, const i32* listed, i32 k);
// The same rules on the section borehole table (the simple build with listed
// codes); after each pair's pinch-outs the tidy step merges neighbouring
// regions of one layer (XSC_PINCH_TIDY_PAIR), whose status is not reported.
void XSC_PINCH_PAIR_SIMPLE_H(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                             i32 nrows, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                             i32& flag, const i32* listed, i32 k);
void XSC_PINCH_NEIGHBOURS_H(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                            i32 nrows, i32* edges, i32& ecount, i32 ecap, i32& flag,
                            const i32* listed, i32 k);

// The span of layer code within the points a..b of one column: s the first
// point whose code below is code, t the last point at or below s whose code
// above is code; found 1 when the layer has a thickness there (elevation(s)
// above elevation(t)), else 0.
void XSC_RUN_THICKNESS(const i32* attr, const f64* pts, i32 code, i32 a, i32 b, i32& s, i32& t,
                       i32& found);
// The tip elevation of a lens s..e of one side whose interval is (t, u), the
// other side's interval being (t2, u2), at station x: the lens keeps its
// relative depth and the elevation runs linearly between the boreholes.
f64 XSC_WEDGE_HEIGHT(const f64* pts, i32 s, i32 e, i32 t, i32 u, i32 t2, i32 u2, f64 x);
// 1 when the diagonal lu-rl of an interval is shorter than ll-ru, else 0.
i32 XSC_DIAGONAL_TEST(const f64* pts, i32 lu, i32 ru, i32 ll, i32 rl);

}  // namespace tarvik
