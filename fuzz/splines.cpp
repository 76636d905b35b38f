// Tangent-node splines family: the two-point builders (QX_NJ_SPL0,
// QX_NJ_SP00), the chain builder (QX_NJ_SPL5), the node readers and
// editors (QX_NJ_EXV3 to EXV5, INV3 to INV5, EXVS, INVS, GIRV), sampling
// (QX_NJ_SPLS, SPLP), the curvature extremes (QX_NJ_SPLM) and the point
// queries (QX_NJ_SPNO, SPNX, SPWW, SPR, SPRC) with hostile points and
// tolerances (0, negative, not a number). Records are
// built by the builders or written at random (nodes present or absent,
// tangents null, end values and markers hostile). Nodes lie on a small
// lattice (equal points and tangents along chords are common), tangents are
// lattice vectors (zero now and then) or the null marker, handles and
// lateral limits survey-sized, zero or negative; hostile reals (NaN,
// infinities, 1e300) anywhere now and then, and counts outside their range.
// After each call: the inputs as they were (a chain's nodes but for the
// tangents written back), nothing written on an argument error or for fewer
// than two nodes, the unwritten values of a chain's last record left alone,
// records of numbers from input of numbers.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// Marks a tangent, an optional node or an end value as absent in the inputs written below.
constexpr double kNull = QX_NO_VALUE;

// The origin is drawn anew for each coordinate, so x and y of one point, or the two ends of a
// stretch, may lie about 5e5 apart.
double coord(Input& in, bool hostile) {
  const double origin = in.one_in(4) ? 5e5 : 0.0;
  return in.lattice(6, 20.0, origin - 60.0, hostile);
}
// One component per call: a pair may come out half null, with a marker in tx and a number in ty.
double tangent(Input& in, bool hostile) {
  if (in.one_in(16)) return kNull;
  return in.lattice(4, 1.0, -2.0, hostile);
}
// Zero, -5 and 1e-9 are drawn in plain runs too, so the builders must turn them into finite
// records; only the hostile values are exempt from that check.
double length(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  return in.pick<double>({0.0, -5.0, 1.0, 10.0, 30.0, 200.0, 1e-9});
}

// Chain nodes 1..n: x, y, tangent, e1, e2.
void fill_nodes(Input& in, bool hostile, Array<double>& nodes, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    nodes[6 * k] = coord(in, hostile);
    nodes[6 * k + 1] = coord(in, hostile);
    nodes[6 * k + 2] = tangent(in, hostile);
    nodes[6 * k + 3] = tangent(in, hostile);
    nodes[6 * k + 4] = length(in, hostile);
    nodes[6 * k + 5] = length(in, hostile);
  }
}

// Builds one record with either two-point builder. The array a holds two groups of six, x and y
// first, so the second node starts at a[6].
void two_point(Input& in, bool hostile) {
  double a[12];
  for (int i = 0; i < 12; ++i) a[i] = (i % 6 < 2 ? coord(in, hostile) : tangent(in, hostile));
  const double l1 = length(in, hostile), l2 = length(in, hostile);
  const double e1 = length(in, hostile), e2 = length(in, hostile);
  // Five nodes of four values and two end values make the 22.
  Array<double> rec(22, -5.0);
  int32_t rc = 0;
  const bool plain = in.coin();
  const char* name = plain ? "QX_NJ_SPL0" : "QX_NJ_SP00";
  fuzz::Watch watch;
  watch.input(a, 12).inputs(l1, l2, e1, e2);
  // The builders order their arguments differently: SPL0 takes l1 and l2 behind the nodes and a
  // single end value last, while SP00 takes e1 and e2 there, then both lengths, then the record.
  if (plain) {
    rc = QX_NJ_SPL0(&a[0], &a[1], &a[2], &a[3], &l1, &a[6], &a[7], &a[8], &a[9], &l2, rec.data(),
                    &e1);
  } else {
    rc = QX_NJ_SP00(&a[0], &a[1], &a[2], &a[3], &e1, &a[6], &a[7], &a[8], &a[9], &e2, &l1, &l2,
                    rec.data());
  }
  watch.check(rc, name);
  // Zero is demanded for hostile input as well; only the finiteness check below is limited to
  // plain runs.
  fuzz::require(rc == 0, name, "0");
  if (!hostile) fuzz::finite(rec.data(), 22, name, "a record of numbers");
}

// Builds a chain and checks which values the builder may write. The arrays are sized by size,
// which stays the real node count when n is replaced by a bad one.
void chain(Input& in, bool hostile) {
  int32_t n = in.range(0, 12);
  const int32_t size = n;
  Array<double> nodes(6 * static_cast<int64_t>(size));
  fill_nodes(in, hostile, nodes, size);
  // Only the position is copied, so the closing node keeps its own tangent and lengths. With size
  // 5, nodes[24] and nodes[25] take the values of node 1.
  if (size >= 2 && in.one_in(4)) {  // closed on node 1
    nodes[6 * (size - 1)] = nodes[0];
    nodes[6 * (size - 1) + 1] = nodes[1];
  }
  Array<double> rec(16 * static_cast<int64_t>(size), -5.0);
  const bool bad = hostile && in.one_in(8);
  // Only negative counts are tried as bad ones: a count above size would send the builder past the
  // end of nodes. Counts 0 and 1 come from the ordinary range and are valid.
  if (bad) n = in.pick<int32_t>({-1, INT32_MIN});
  const char* name = "QX_NJ_SPL5";
  // Only the tangents (rows 3 and 4) of the nodes may be written back.
  Array<double> kept(4 * static_cast<int64_t>(size));
  // Of the six values of a node, 0, 1, 4 and 5 go to kept slots 0 to 3; c advances only for those,
  // and the comparison after the call must walk them in the same order.
  for (int32_t k = 0; k < size; ++k)
    for (int32_t r = 0, c = 0; r < 6; ++r)
      if (r != 2 && r != 3) kept[4 * k + c++] = nodes[6 * k + r];
  fuzz::Watch watch;
  // The builder writes tangents into nodes, so it is registered as an output; the copy in kept
  // covers the values that must not change.
  watch.outputs(nodes, rec);
  const int32_t rc = QX_NJ_SPL5(nodes.data(), &n, rec.data());
  watch.check(rc, name);
  fuzz::require(bad ? rc == QX_ARGUMENT_ERROR : rc == 0, name, "0, or the argument error");
  if (rc != 0) return;
  // With fewer than two nodes there is no stretch to build. Returning here also protects the
  // indexing below, which for size 0 would start at rec[-12].
  if (n < 2) {
    watch.check_untouched(name);
    return;
  }
  // Bytes are compared rather than numbers, because a NaN from hostile input is unequal to itself
  // and would fail a plain comparison.
  for (int32_t k = 0; k < size; ++k)
    for (int32_t r = 0, c = 0; r < 6; ++r)
      if (r != 2 && r != 3)
        fuzz::require(std::memcmp(&kept[4 * k + c++], &nodes[6 * k + r], sizeof(double)) == 0,
                      name, "only the nodes' tangents written back");
  // Only the first four values of the last record are filled. With size 3, rec has 48 values: 0 to
  // 35 are written and 36 to 47 must still hold -5.
  for (int32_t i = 4; i < 16; ++i)
    fuzz::require(rec[16 * (size - 1) + i] == -5.0, name, "values 5-16 of the last record unwritten");
  if (!hostile) {
    fuzz::finite(rec.data(), 16 * static_cast<int64_t>(size - 1) + 4, name, "records of numbers");
    for (int32_t k = 0; k < size; ++k)
      fuzz::finite(&nodes[6 * k + 2], 2, name, "tangents of numbers");
  }
}

// A marker other than kNull makes the callee treat the nulls in a record as ordinary numbers, and
// 0.0 may match real tangent values.
double marker(Input& in, bool hostile) {
  if (hostile && in.one_in(4)) return in.hostile_real();
  return in.pick<double>({kNull, kNull, 999999.0, 0.0, -100.0});
}

// A record: built by QX_NJ_SPL0 (mostly valid) or written at random.
void record(Input& in, bool hostile, double* r) {
  // The result is not checked here, since two_point checks this builder.
  if (in.coin()) {
    double a[12];
    for (int i = 0; i < 12; ++i) a[i] = (i % 6 < 2 ? coord(in, hostile) : tangent(in, hostile));
    const double l1 = length(in, hostile), l2 = length(in, hostile), e = length(in, hostile);
    QX_NJ_SPL0(&a[0], &a[1], &a[2], &a[3], &l1, &a[6], &a[7], &a[8], &a[9], &l2, r, &e);
    return;
  }
  // The first two nodes are always present. An absent one has the null only in x; its y and
  // tangents are still drawn, so a reader has to go by x.
  for (int k = 0; k < 5; ++k) {
    const bool absent = k >= 2 && in.one_in(3);
    r[4 * k] = absent ? kNull : coord(in, hostile);
    r[4 * k + 1] = coord(in, hostile);
    r[4 * k + 2] = tangent(in, hostile);
    r[4 * k + 3] = tangent(in, hostile);
  }
  r[20] = length(in, hostile) * (in.coin() ? 1 : -1);
  r[21] = in.one_in(4) ? kNull : length(in, hostile);
}

// Reads or edits one of nodes 3 to 5 of a single record. The -5 values in o show which outputs a
// reader has left alone.
void nodes(Input& in, bool hostile) {
  double r[22];
  record(in, hostile, r);
  const double mk = marker(in, hostile), len = length(in, hostile);
  double o[4] = {-5, -5, -5, -5};
  const int which = in.range(3, 5);
  if (in.coin()) {
    const int32_t rc = which == 3   ? QX_NJ_EXV3(r, &o[0], &o[1], &o[2], &o[3], &len, &mk)
                       : which == 4 ? QX_NJ_EXV4(r, &o[0], &o[1], &o[2], &o[3], &len, &mk)
                                    : QX_NJ_EXV5(r, &o[0], &o[1], &o[2], &o[3], &len, &mk);
    fuzz::require(rc == 0 || rc == 1, "QX_NJ_EXV3-5: 0 or 1");
    if (rc == 1) fuzz::require(o[1] == -5 && o[2] == -5, "QX_NJ_EXV3-5: only x on 1");
    return;
  }
  // The editors work on r in place, so a copy is needed to show that a refused edit left it bit
  // for bit the same.
  double before[22];
  std::memcpy(before, r, sizeof r);
  const double x = coord(in, hostile), y = coord(in, hostile), tx = tangent(in, hostile),
               ty = tangent(in, hostile);
  const int32_t rc = which == 3   ? QX_NJ_INV3(r, &x, &y, &tx, &ty, &mk)
                     : which == 4 ? QX_NJ_INV4(r, &x, &y, &tx, &ty, &mk)
                                  : QX_NJ_INV5(r, &x, &y, &tx, &ty, &mk);
  fuzz::require(rc >= 0 && rc <= 2, "QX_NJ_INV3-5: 0, 1 or 2");
  if (rc != 0) fuzz::require(std::memcmp(before, r, sizeof r) == 0, "QX_NJ_INV3-5: unchanged");
  const double x0 = coord(in, hostile), y0 = coord(in, hostile);
  double px = 0, py = 0;
  fuzz::require(QX_NJ_GIRV(&x0, &y0, &tx, &ty, &x, &y, &len, &px, &py) == 0, "QX_NJ_GIRV: 0");
}

// Either asks for the curvature extremes or samples the record into rows of exactly the stated
// capacity.
void sample(Input& in, bool hostile) {
  double r[22];
  record(in, hostile, r);
  const double mk = marker(in, hostile);
  double step = in.pick<double>({10.0, 7.0, 1.0, 25.0, 90.0, 120.0, 0.5});
  if (hostile && in.one_in(4)) step = in.hostile_real();
  if (in.coin()) {
    double e[6];
    const int32_t rc = QX_NJ_SPLM(r, &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &mk);
    fuzz::require(rc >= 0 && rc <= 6, "QX_NJ_SPLM: 0 to 6");
    return;
  }
  // The capacity may be negative in hostile runs; it is passed on as drawn, while size is clamped
  // for the allocations. A capacity of 7 gives 21 values in rows and 6 in table.
  int32_t cap = in.room(in.range(0, 400), hostile);
  const int32_t size = cap > 0 ? cap : 0;
  Array<double> rows(3 * static_cast<int64_t>(size)), table(2 * static_cast<int64_t>(size / 2));
  int32_t count = -5;
  const int32_t rc = QX_NJ_SPLS(r, &step, rows.data(), &count, &cap, table.data(), &mk);
  if (rc == QX_ARGUMENT_ERROR) {
    // Written as !(step > 0) so that NaN counts as a bad step along with zero and negatives; step
    // <= 0 would be false for NaN.
    fuzz::require(cap < 0 || !(step > 0), "QX_NJ_SPLS: argument error only for bad arguments");
    return;
  }
  fuzz::require(rc >= 0 && rc <= 6, "QX_NJ_SPLS: 0 to 6");
  // Since count starts at -5, a success that never sets it fails here too.
  if (rc == 0) fuzz::require(count >= 2 && count <= cap, "QX_NJ_SPLS: count within capacity");
}

// A chain built by QX_NJ_SPL5, then sampled, read or edited.
void chain_queries(Input& in, bool hostile) {
  // At least two nodes, so that the chain has a stretch to query.
  const int32_t n = in.range(2, 8);
  Array<double> nodes(6 * static_cast<int64_t>(n));
  fill_nodes(in, hostile, nodes, n);
  Array<double> rec(16 * static_cast<int64_t>(n), -5.0);
  QX_NJ_SPL5(nodes.data(), &n, rec.data());
  const double mk = marker(in, hostile), len = length(in, hostile);
  switch (in.range(0, 2)) {
    case 0: {
      double step = in.pick<double>({10.0, 7.0, 1.0, 45.0, 0.01});
      if (hostile && in.one_in(4)) step = in.hostile_real();
      int32_t cap = in.room(in.range(0, 300), hostile);
      Array<double> rows(3 * static_cast<int64_t>(cap > 0 ? cap : 0));
      int32_t count = -5;
      int32_t nn = n;
      // The replacements are all below n, so the sampler is never told of more records than rec
      // holds.
      if (hostile && in.one_in(8)) nn = in.pick<int32_t>({-1, INT32_MIN, 0, 1});
      const int32_t rc = QX_NJ_SPLP(rec.data(), &nn, &step, rows.data(), &count, &cap);
      if (rc == QX_ARGUMENT_ERROR) {
        fuzz::require(nn < 0 || cap < 0 || !(step > 0), "QX_NJ_SPLP: argument error");
        return;
      }
      // A negative result must name one of the nn - 1 stretches: -1 to -7 for eight nodes. For nn
      // of 0 or 1 that range is empty, leaving only 0 and 1.
      fuzz::require(rc == 0 || rc == 1 || (rc < 0 && rc >= -(nn - 1)), "QX_NJ_SPLP: 0, 1 or -k");
      fuzz::require(count >= 0 && count <= cap, "QX_NJ_SPLP: count within capacity");
      break;
    }
    case 1: {
      int32_t j = in.range(1, n);
      // The call gets no record count, so it cannot detect an index just past n; only values it
      // can refuse by themselves are tried.
      if (hostile && in.one_in(8)) j = in.pick<int32_t>({0, -1, INT32_MIN, INT32_MAX});
      // A hostile k alone does not excuse an argument error: the check below accepts that only for
      // a bad j.
      const int32_t k = hostile && in.one_in(8) ? in.hostile_int() : in.range(1, 4);
      double o[4];
      const int32_t rc = QX_NJ_EXVS(rec.data(), &j, &k, &o[0], &o[1], &o[2], &o[3], &len, &mk);
      fuzz::require(rc == 0 || rc == 1 || (rc == QX_ARGUMENT_ERROR && (j < 1 || j == INT32_MAX)),
                    "QX_NJ_EXVS: 0, 1 or the argument error");
      break;
    }
    default: {
      // Stops at n - 1, because the last record holds just its first four values from the builder.
      int32_t j = in.range(1, n - 1);
      if (hostile && in.one_in(8)) j = in.pick<int32_t>({0, -1, INT32_MIN, INT32_MAX});
      const int32_t k = hostile && in.one_in(8) ? in.hostile_int() : in.range(1, 4);
      const double x = coord(in, hostile), y = coord(in, hostile), tx = tangent(in, hostile),
                   ty = tangent(in, hostile);
      Array<double> before(16 * static_cast<int64_t>(n));
      std::memcpy(before.data(), rec.data(), sizeof(double) * 16 * static_cast<size_t>(n));
      const int32_t rc = QX_NJ_INVS(rec.data(), &x, &y, &tx, &ty, &j, &k, &mk);
      fuzz::require(rc == 0 || rc == 1 || rc == 2 || (rc == QX_ARGUMENT_ERROR && (j < 1 || j == INT32_MAX)),
                    "QX_NJ_INVS: 0, 1, 2 or the argument error");
      // The whole chain is compared, so an edit that fails must not have touched a neighbouring
      // record either.
      if (rc != 0) {
        fuzz::require(std::memcmp(before.data(), rec.data(),
                                  sizeof(double) * 16 * static_cast<size_t>(n)) == 0,
                      "QX_NJ_INVS: unchanged unless 0");
      }
      break;
    }
  }
}

double tolerance(Input& in, bool hostile) {
  if (hostile && in.one_in(4)) return in.hostile_real();
  return in.pick<double>({1e-6, 0.001, 0.0, 0.1, 1e-12});
}

// Puts one point query to a record, with tolerances that may be zero in plain runs and negative or
// NaN in hostile ones.
void queries(Input& in, bool hostile) {
  double r[22];
  record(in, hostile, r);
  const double x = coord(in, hostile), y = coord(in, hostile), tol = tolerance(in, hostile);
  switch (in.range(0, 4)) {
    case 0: {
      // Room for four feet of five values, matching the limit checked on count.
      Array<double> feet(20);
      int32_t count = -5;
      fuzz::require(QX_NJ_SPNO(r, &x, &y, feet.data(), &count, &tol) == 0, "QX_NJ_SPNO: 0");
      fuzz::require(count >= 0 && count <= 4, "QX_NJ_SPNO: 0 to 4 feet");
      break;
    }
    case 1: {
      double fx = 0, fy = 0;
      fuzz::require(QX_NJ_SPNX(r, &x, &y, &fx, &fy, &tol) == 0, "QX_NJ_SPNX: 0");
      break;
    }
    case 2: {
      const double len = length(in, hostile);
      double t[4];
      const int32_t rc = QX_NJ_SPWW(r, &x, &y, &len, &t[0], &t[1], &t[2], &t[3]);
      fuzz::require(rc >= 0 && rc <= 6, "QX_NJ_SPWW: 0 to 6");
      break;
    }
    case 3: {
      const double bx = coord(in, hostile), by = coord(in, hostile);
      // Eight crossings at two values each fill the 16.
      Array<double> points(16);
      int32_t count = -5;
      fuzz::require(QX_NJ_SPR(r, &x, &y, &bx, &by, points.data(), &count, &tol) == 0,
                    "QX_NJ_SPR: 0");
      fuzz::require(count >= 0 && count <= 8, "QX_NJ_SPR: 0 to 8 crossings");
      break;
    }
    default: {
      double k = 0;
      const int32_t rc = QX_NJ_SPRC(r, &x, &y, &tol, &k);
      fuzz::require(rc == 0 || rc == 1, "QX_NJ_SPRC: 0 or 1");
      break;
    }
  }
}

}  // namespace

// The bytes are consumed in order: the hostile flag, the choice of test, then the values that test
// draws. Adding or moving a draw changes what saved inputs exercise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  // The range includes both ends, so default stands for 4 alone.
  switch (in.range(0, 5)) {
    case 0:
      two_point(in, hostile);
      break;
    case 5:
      queries(in, hostile);
      break;
    case 1:
      chain(in, hostile);
      break;
    case 2:
      nodes(in, hostile);
      break;
    case 3:
      sample(in, hostile);
      break;
    default:
      chain_queries(in, hostile);
      break;
  }
  return 0;
}
