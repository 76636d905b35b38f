// Tangent-node splines family: the two-point builders (QX_NJ_SPL0,
// QX_NJ_SP00) and the chain builder (QX_NJ_SPL5). Nodes lie on a small
// lattice (equal points and tangents along chords are common), tangents are
// lattice vectors (zero now and then) or the null marker, handles and
// lateral limits survey-sized, zero or negative; hostile reals (NaN,
// infinities, 1e300) anywhere now and then, and counts outside their range.
#include <cmath>
#include <cstdint>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

constexpr double kNull = QX_NO_VALUE;

double coord(Input& in, bool hostile) {
  const double origin = in.one_in(4) ? 5e5 : 0.0;
  return in.lattice(6, 20.0, origin - 60.0, hostile);
}
double tangent(Input& in, bool hostile) {
  if (in.one_in(16)) return kNull;
  return in.lattice(4, 1.0, -2.0, hostile);
}
double length(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  return in.pick<double>({0.0, -5.0, 1.0, 10.0, 30.0, 200.0, 1e-9});
}

void two_point(Input& in, bool hostile) {
  double a[12];
  for (int i = 0; i < 12; ++i) a[i] = (i % 6 < 2 ? coord(in, hostile) : tangent(in, hostile));
  const double l1 = length(in, hostile), l2 = length(in, hostile);
  const double e1 = length(in, hostile), e2 = length(in, hostile);
  Array<double> rec(22, -5.0);
  int32_t rc = 0;
  if (in.coin()) {
    rc = QX_NJ_SPL0(&a[0], &a[1], &a[2], &a[3], &l1, &a[6], &a[7], &a[8], &a[9], &l2, rec.data(),
                    &e1);
  } else {
    rc = QX_NJ_SP00(&a[0], &a[1], &a[2], &a[3], &e1, &a[6], &a[7], &a[8], &a[9], &e2, &l1, &l2,
                    rec.data());
  }
  fuzz::require(rc == 0, "QX_NJ_SPL0/SP00: 0");
}

void chain(Input& in, bool hostile) {
  int32_t n = in.range(0, 12);
  const int32_t size = n;
  Array<double> nodes(6 * static_cast<int64_t>(size));
  for (int32_t k = 0; k < size; ++k) {
    nodes[6 * k] = coord(in, hostile);
    nodes[6 * k + 1] = coord(in, hostile);
    nodes[6 * k + 2] = tangent(in, hostile);
    nodes[6 * k + 3] = tangent(in, hostile);
    nodes[6 * k + 4] = length(in, hostile);
    nodes[6 * k + 5] = length(in, hostile);
  }
  if (size >= 2 && in.one_in(4)) {  // closed on node 1
    nodes[6 * (size - 1)] = nodes[0];
    nodes[6 * (size - 1) + 1] = nodes[1];
  }
  Array<double> rec(16 * static_cast<int64_t>(size), -5.0);
  const bool bad = hostile && in.one_in(8);
  if (bad) n = in.pick<int32_t>({-1, INT32_MIN});
  const int32_t rc = QX_NJ_SPL5(nodes.data(), &n, rec.data());
  fuzz::require(bad ? rc == QX_ARGUMENT_ERROR : rc == 0, "QX_NJ_SPL5: 0, or the argument error");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 1)) {
    case 0:
      two_point(in, hostile);
      break;
    default:
      chain(in, hostile);
      break;
  }
  return 0;
}
