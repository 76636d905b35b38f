// Surface comparison family: regions, areas and volumes between two
// surfaces by their intersection line (QX_JJ_BR30), on two TINs made by the
// library from byte-derived points (heights of all kinds, coplanar patches
// common), with or without a region polyline, capacities that are tight or
// short, and now and then corrupted tables, counts and hostile reals.
#include <algorithm>
#include <cstdint>

#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// One surface with room to grow: the TIN's table copied into arrays of the
// capacities passed, and its outline.
struct Side {
  fuzz::Tin tin;
  int32_t n = 0, nmax = 0, nt = 0, ntmax = 0, nol = 0, nout = 0, capout = 0;
  Array<double> pt{0};
  Array<int32_t> t{0}, nb{0}, ol{0}, out{0};
  Side(Input& in, bool hostile) {
    tin = fuzz::make_tin(in, true, 30);
    if (hostile && in.one_in(4)) fuzz::corrupt(in, tin, false);
    n = tin.n;
    nmax = n + in.range(0, 200);
    pt = Array<double>(static_cast<int64_t>(tin.r.stride) * std::max(nmax, 1));
    for (size_t i = 0; i < tin.pt.size(); ++i) pt[i] = tin.pt[i];
    if (hostile && in.one_in(16) && n > 0)
      pt[in.range(0, n - 1) * tin.r.stride] = in.hostile_real();
    nt = tin.nt;
    ntmax = nt + in.range(0, 400);
    t = Array<int32_t>(3 * static_cast<int64_t>(std::max(ntmax, 1)));
    nb = Array<int32_t>(3 * static_cast<int64_t>(std::max(ntmax, 1)));
    for (size_t i = 0; i < tin.t.size(); ++i) t[i] = tin.t[i], nb[i] = tin.nb[i];
    const int32_t cap = 4 * nt + 8;
    ol = Array<int32_t>(cap);
    Array<int32_t> pairs(2 * static_cast<int64_t>(cap));
    if (QX_J_LIMMI(t.data(), nb.data(), &nt, ol.data(), &nol, &cap, pairs.data()) != 0) nol = 0;
    capout = in.room(2 * static_cast<int64_t>(cap) + 16, hostile);
    out = Array<int32_t>(std::max(capout, 0));
    if (hostile && in.one_in(16)) nmax = in.pick<int32_t>({n - 1, -1, INT32_MIN});
  }
};

void regions(Input& in, bool hostile) {
  Side a(in, hostile), b(in, hostile);
  int32_t ncol = in.coin() ? 0 : in.range(1, 8);
  Array<double> r(2 * static_cast<int64_t>(std::max(ncol, 1)));
  for (int32_t k = 1; k <= ncol; ++k) {
    fuzz::at(r, 2, 1, k) = in.lattice(5, 2.0, 0.0, hostile);
    fuzz::at(r, 2, 2, k) = in.lattice(5, 2.0, 0.0, hostile);
  }
  if (ncol > 0 && in.coin()) fuzz::at(r, 2, 1, ncol) = in.coin() ? -999998.0 : -999999.0;
  if (hostile && in.one_in(16)) ncol = in.pick<int32_t>({-1, INT32_MIN});
  int32_t cap = in.room(256, hostile);
  const int64_t pairs_a = std::max<int64_t>(std::max(cap, a.ntmax), 1);
  const int64_t pairs_b = std::max<int64_t>(std::max(cap, b.ntmax), 1);
  Array<int32_t> c(std::max(cap, 1)), scratch(std::max(cap, 1)), pa(2 * pairs_a), pb(2 * pairs_b);
  int32_t caprl = in.room(in.range(0, 400), hostile), caprt = in.room(in.range(0, 60), hostile);
  Array<int32_t> rl(std::max(caprl, 1)), il(std::max(caprl, 1)), rt(2 * std::max(caprt, 1));
  Array<double> av(2 * std::max(caprt, 1));
  int32_t unused = 0, nrl = -7, nr = -7, nil = -7;
  const double tol = hostile && in.one_in(16) ? in.hostile_real() : 0.001;
  const int32_t rc =
      QX_JJ_BR30(a.pt.data(), &a.tin.r.ld, &a.tin.r.ix, &a.tin.r.iy, &a.tin.r.iz, &a.n, &a.nmax,
                 &unused, a.t.data(), a.nb.data(), &a.nt, &a.ntmax, a.ol.data(), &a.nol, &unused,
                 b.pt.data(), &b.tin.r.ld, &b.tin.r.ix, &b.tin.r.iy, &b.tin.r.iz, &b.n, &b.nmax,
                 c.data(), b.t.data(), b.nb.data(), &b.nt, &b.ntmax, b.ol.data(), &b.nol, &unused,
                 &tol, scratch.data(), pa.data(), &cap, pb.data(), &unused, r.data(), &ncol,
                 a.out.data(), &a.nout, &a.capout, b.out.data(), &b.nout, &b.capout, rl.data(),
                 &nrl, &caprl, rt.data(), &nr, &caprt, av.data(), il.data(), &nil);
  if (rc == 0) {
    fuzz::require(nr >= 0 && nr <= caprt, "QX_JJ_BR30: region count within its capacity");
    fuzz::require(nrl >= 0 && nrl <= caprl, "QX_JJ_BR30: region list within its capacity");
    fuzz::require(a.n <= a.nmax && b.n <= b.nmax, "QX_JJ_BR30: point counts within capacity");
    fuzz::require(a.nt <= a.ntmax && b.nt <= b.ntmax, "QX_JJ_BR30: triangle counts");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  regions(in, in.coin());
  return 0;
}
