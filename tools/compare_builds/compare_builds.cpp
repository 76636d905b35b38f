// Call-by-call comparison driver for two builds of libtarvik.so.
//
//   compare_builds LIB [FILTER]
//
// dlopens LIB, runs a fixed, deterministic set of generated cases through
// QX_JJ_CR1X, QX_JJ_CR4X, QX_II_DENT, QX_JZ_TRI and QX_J_TRP and prints one
// line per call:
//
//   <case id> status=<s> <counts...> h=<hash> w=<hash> g=<ok|BAD>
//
// h hashes every output and in-out array up to its capacity (as the call
// left it, the untouched tail included), the scalar counts and the input
// arrays after the call; w hashes the work arrays (not part of any
// contract's result, printed apart so that a difference there can be told
// from one in the results); g reports the guard zones before and after every
// array the call was given (BAD: something was written outside it).
// FILTER (optional) runs only the case ids containing it.
//
// All inputs are generated here from fixed seeds: the same binary gives the
// same cases for every library, so two runs can be diffed line by line.
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tarvik.h"
#include "survey_points.hpp"

namespace {

using CrFn = decltype(&QX_JJ_CR1X);
using DentFn = decltype(&QX_II_DENT);
using TriFn = decltype(&QX_JZ_TRI);
using TrpFn = decltype(&QX_J_TRP);

CrFn g_cr1x = nullptr, g_cr4x = nullptr;
DentFn g_dent = nullptr;
TriFn g_tri = nullptr;
TrpFn g_trp = nullptr;

std::map<std::string, long> g_calls;
std::map<std::string, double> g_seconds;
const char* g_filter = nullptr;
long g_guard_bad = 0;
double g_last_seconds = 0.0;  // the last call's time (stderr only)
bool g_show_slow = false;

constexpr double kPi = 3.141592653589793;
constexpr double kOx = 5e5, kOy = 5e6;  // national-grid frame offset

// ---- hashing -----------------------------------------------------------------

struct Hash {
  uint64_t h = 0x243F6A8885A308D3ull;
  void word(uint64_t w) {
    h ^= w;
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  void bytes(const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    word(n);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, b + i, 8);
      word(w);
    }
    uint64_t w = 0;
    for (size_t k = 0; i < n; ++i, ++k) w |= uint64_t(b[i]) << (8 * k);
    word(w);
  }
  template <class T>
  void val(T v) {
    bytes(&v, sizeof v);
  }
};

// ---- caller arrays with guard zones --------------------------------------------

constexpr size_t kGuard = 32;
constexpr unsigned char kGuardByte = 0xA5, kFillByte = 0x3C;

template <class T>
struct Buf {
  std::vector<T> v;
  size_t cap = 0;
  explicit Buf(size_t c) : v(c + 2 * kGuard), cap(c) {
    std::memset(static_cast<void*>(v.data()), kGuardByte, kGuard * sizeof(T));
    std::memset(static_cast<void*>(v.data() + kGuard), kFillByte, cap * sizeof(T));
    std::memset(static_cast<void*>(v.data() + kGuard + cap), kGuardByte, kGuard * sizeof(T));
  }
  T* data() { return v.data() + kGuard; }
  T& operator[](size_t i) { return v[kGuard + i]; }
  bool guards_ok() const {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(v.data());
    const size_t g = kGuard * sizeof(T), body = cap * sizeof(T);
    for (size_t i = 0; i < g; ++i)
      if (b[i] != kGuardByte || b[g + body + i] != kGuardByte) return false;
    return true;
  }
  void hash(Hash& h) const { h.bytes(v.data() + kGuard, cap * sizeof(T)); }
};

bool wanted(const std::string& id) { return g_filter == nullptr || id.find(g_filter) != std::string::npos; }

void emit(const std::string& id, const std::string& fields, const Hash& h, const Hash& w, bool ok) {
  if (!ok) ++g_guard_bad;
  if (g_show_slow && g_last_seconds > 0.1)
    std::fprintf(stderr, "# slow %.3f s %s\n", g_last_seconds, id.c_str());
  std::printf("%s %s h=%016" PRIx64 " w=%016" PRIx64 " g=%s\n", id.c_str(), fields.c_str(), h.h,
              w.h, ok ? "ok" : "BAD");
}

std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* f, ...) {
  char s[512];
  va_list ap;
  va_start(ap, f);
  std::vsnprintf(s, sizeof s, f, ap);
  va_end(ap);
  return s;
}

struct Timer {
  const char* name;
  std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
  explicit Timer(const char* n) : name(n) {}
  ~Timer() {
    g_last_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    g_seconds[name] += g_last_seconds;
    ++g_calls[name];
  }
};

// Point table layouts: leading dimension and the rows of x, y (and z).
struct Layout {
  int32_t ld, ix, iy, iz;
  const char* tag;
};
const Layout kL2{2, 1, 2, 0, "L2"};    // x, y
const Layout kL3{3, 3, 1, 0, "L3"};    // y, (unused), x
const Layout kZ3{3, 1, 2, 3, "Z3"};    // x, y, z
const Layout kZ4{4, 4, 2, 1, "Z4"};    // z, y, (unused), x

// Writes point i (0-based) of xy (+ offset) into a table of the layout.
void put_points(Buf<double>& pt, const Layout& L, const std::vector<double>& xy, double ox,
                double oy, const std::vector<double>* z = nullptr) {
  const size_t n = xy.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    // (A row outside 1..ld, an argument-error case, is not written.)
    if (L.ix <= L.ld) pt[i * L.ld + (L.ix - 1)] = xy[2 * i] + ox;
    if (L.iy <= L.ld) pt[i * L.ld + (L.iy - 1)] = xy[2 * i + 1] + oy;
    if (L.iz > 0 && L.iz <= L.ld) pt[i * L.ld + (L.iz - 1)] = z != nullptr ? (*z)[i] : 0.001 * double(i);
  }
}

// ---- generators -----------------------------------------------------------------

// The benchmark's star pair: r(t) = R (1 + a sin(k t + phase)) + noise, A
// points 0..n-1, B n..2n-1, both clockwise.
std::vector<double> star_pair(bool wavy, int32_t n) {
  std::vector<double> xy;
  std::mt19937_64 gen(20240611);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  const double r0 = 1000.0, h = 2.0 * kPi * r0 / n, a = wavy ? 0.2 : 0.05;
  auto star = [&](double cx, double cy, int k, double phase) {
    for (int32_t i = 0; i < n; ++i) {
      const double t = -2.0 * kPi * i / n;
      const double r = r0 * (1.0 + a * std::sin(k * t + phase)) + h * u(gen);
      xy.push_back(cx + r * std::cos(t));
      xy.push_back(cy + r * std::sin(t));
    }
  };
  star(0.0, 0.0, wavy ? 60 : 7, 0.3);
  star(0.3 * r0, 0.1 * r0, wavy ? 71 : 9, 1.1);
  return xy;
}

template <class Radius>
void add_ring(std::vector<double>& xy, int32_t n, double cx, double phase, Radius radius) {
  for (int32_t i = 0; i < n; ++i) {
    const double t = -2.0 * kPi * (i + phase) / n, r = radius(i, t);
    xy.push_back(cx + r * std::cos(t));
    xy.push_back(r * std::sin(t));
  }
}
auto comb_radius(double r_even, double r_odd) {
  return [=](int32_t i, double) { return i % 2 != 0 ? r_odd : r_even; };
}

std::vector<double> comb_smooth_pair(int32_t n) {
  std::vector<double> xy;
  add_ring(xy, n, 0.0, 0.0, comb_radius(400.0, 450.0));
  add_ring(xy, n, 100.0, 0.0, [](int32_t, double t) { return 300.0 + 10.0 * std::sin(7.0 * t); });
  return xy;
}
std::vector<double> combs_pair(int32_t n, double phase_b) {
  std::vector<double> xy;
  add_ring(xy, n, 0.0, 0.0, comb_radius(400.0, 450.0));
  add_ring(xy, n, 100.0, phase_b, comb_radius(290.0, 330.0));
  return xy;
}

// Closed list of the points first+1 .. first+n (1-based numbers).
std::vector<int32_t> ring_list(int32_t first, int32_t n) {
  std::vector<int32_t> l;
  for (int32_t i = 0; i < n; ++i) l.push_back(first + i + 1);
  l.push_back(first + 1);
  return l;
}
std::vector<int32_t> reversed(std::vector<int32_t> l) {
  std::vector<int32_t> r(l.rbegin(), l.rend());
  return r;
}
// The closed ring started at its k-th vertex.
std::vector<int32_t> rotated(const std::vector<int32_t>& l, size_t k) {
  std::vector<int32_t> r;
  const size_t m = l.size() - 1;
  for (size_t i = 0; i < m; ++i) r.push_back(l[(i + k) % m]);
  r.push_back(r[0]);
  return r;
}

// ---- contour Booleans --------------------------------------------------------------

struct CrIn {
  std::vector<double> xy;  // local coordinates
  std::vector<int32_t> a, b;
};

struct CrCaps {
  int32_t nmax, capa, capb, capr, paircap;
};
struct CrOut {
  int32_t status, n, na, nb, nr;
};

CrOut call_cr(const char* name, CrFn fn, const std::string& id, const CrIn& in, const Layout& L,
              bool national, double tol, const CrCaps& c) {
  const int32_t np = static_cast<int32_t>(in.xy.size() / 2);
  Buf<double> pt(size_t(L.ld) * std::max(c.nmax, 0));
  Buf<int32_t> a(std::max(c.capa, 0)), b(std::max(c.capb, 0)), r(std::max(c.capr, 0)),
      pairs(2 * size_t(std::max(c.paircap, 0)));
  put_points(pt, L, in.xy, national ? kOx : 0.0, national ? kOy : 0.0);
  for (size_t i = 0; i < in.a.size(); ++i) a[i] = in.a[i];
  for (size_t i = 0; i < in.b.size(); ++i) b[i] = in.b[i];
  int32_t n = np, na = static_cast<int32_t>(in.a.size()), nb = static_cast<int32_t>(in.b.size()),
          nr = -77;
  int32_t s;
  {
    Timer t(name);
    s = fn(pt.data(), &L.ld, &L.ix, &L.iy, &n, &c.nmax, a.data(), &na, &c.capa, b.data(), &nb,
           &c.capb, r.data(), &nr, &c.capr, &tol, pairs.data(), &c.paircap);
  }
  Hash h, w;
  h.val(s);
  h.val(n);
  h.val(na);
  h.val(nb);
  h.val(nr);
  pt.hash(h);
  a.hash(h);
  b.hash(h);
  r.hash(h);
  pairs.hash(w);
  const bool ok = pt.guards_ok() && a.guards_ok() && b.guards_ok() && r.guards_ok() &&
                  pairs.guards_ok();
  emit(id, fmt("status=%d n=%d na=%d nb=%d nr=%d", s, n, na, nb, nr), h, w, ok);
  return {s, n, na, nb, nr};
}

struct CrOpts {
  bool full = true;    // the capacity variants (else big and exact only)
  bool probe = false;  // search the smallest pair table
  bool layouts = false;
};

// One case through both exports, in both frames: generous capacities, then
// the exact need the generous call showed, a little above it, and each
// capacity one below its need.
void run_cr(const std::string& id0, const CrIn& in, double tol, const CrOpts& o) {
  const int32_t np = static_cast<int32_t>(in.xy.size() / 2);
  const int32_t na0 = static_cast<int32_t>(in.a.size()), nb0 = static_cast<int32_t>(in.b.size());
  struct Ex {
    const char* name;
    CrFn fn;
  };
  for (const Ex& e : {Ex{"QX_JJ_CR1X", g_cr1x}, Ex{"QX_JJ_CR4X", g_cr4x}}) {
    for (int national = 0; national < 2; ++national) {
      for (const Layout* L : {&kL2, &kL3}) {
        if (L == &kL3 && !o.layouts) continue;
        const std::string id = fmt("%s/%s/tol=%g/%s/%s", e.name + 6, id0.c_str(), tol,
                                   national ? "ng" : "or", L->tag);
        if (!wanted(id)) continue;
        const CrCaps big{3 * np + 2000, 4 * na0 + 2000, 4 * nb0 + 2000,
                         4 * (4 * (na0 + nb0) + 4000), 4 * (4 * (na0 + nb0) + 4000)};
        const CrOut r0 = call_cr(e.name, e.fn, id + "/big", in, *L, national, tol, big);
        if (r0.status != 0) continue;
        // "fit": the point count and result count the generous call
        // returned, and room in each list for its entries plus every
        // crossing (the noding inserts them).
        const int32_t cross = std::max(r0.n - np, 0);
        const int32_t nn = std::max(r0.n, np), ca = std::max(r0.na, na0 + cross),
                      cb = std::max(r0.nb, nb0 + cross), cr = std::max(r0.nr, 0);
        CrCaps ex{nn, ca, cb, cr, big.paircap};
        call_cr(e.name, e.fn, id + "/fit", in, *L, national, tol, ex);
        if (!o.full) {
          CrCaps s = ex;
          s.capr = cr - 1;
          if (s.capr >= 0) call_cr(e.name, e.fn, id + "/capr-1", in, *L, national, tol, s);
          continue;
        }
        CrCaps up{nn + 2, ca + 2, cb + 2, cr + 3, big.paircap};
        call_cr(e.name, e.fn, id + "/above", in, *L, national, tol, up);
        CrCaps s = ex;
        if (nn - 1 >= np) {
          s.nmax = nn - 1;
          call_cr(e.name, e.fn, id + "/nmax-1", in, *L, national, tol, s);
          s = ex;
        }
        if (ca - 1 >= na0) {
          s.capa = ca - 1;
          call_cr(e.name, e.fn, id + "/capa-1", in, *L, national, tol, s);
          s = ex;
        }
        if (cb - 1 >= nb0) {
          s.capb = cb - 1;
          call_cr(e.name, e.fn, id + "/capb-1", in, *L, national, tol, s);
          s = ex;
        }
        if (cr - 1 >= 0) {
          s.capr = cr - 1;
          call_cr(e.name, e.fn, id + "/capr-1", in, *L, national, tol, s);
          s = ex;
        }
        if (o.probe) {
          // The smallest value of each capacity (the others generous) that
          // still gives status 0, by bisection (every probe printed), then
          // all of them together.
          CrCaps need = big;
          int32_t* dim[5] = {&s.nmax, &s.capa, &s.capb, &s.capr, &s.paircap};
          int32_t* ndim[5] = {&need.nmax, &need.capa, &need.capb, &need.capr, &need.paircap};
          const int32_t floor[5] = {np, na0, nb0, 0, 0};
          const char* names[5] = {"nmax", "capa", "capb", "capr", "paircap"};
          for (int d = 0; d < 5; ++d) {
            s = big;
            int32_t lo = floor[d], hi = *dim[d];  // hi known good
            while (lo < hi) {
              const int32_t mid = lo + (hi - lo) / 2;
              *dim[d] = mid;
              const CrOut q = call_cr(e.name, e.fn, fmt("%s/min-%s=%d", id.c_str(), names[d], mid),
                                      in, *L, national, tol, s);
              if (q.status == 0)
                hi = mid;
              else
                lo = mid + 1;
            }
            *ndim[d] = lo;
          }
          call_cr(e.name, e.fn,
                  fmt("%s/need=%d,%d,%d,%d,%d", id.c_str(), need.nmax, need.capa, need.capb,
                      need.capr, need.paircap),
                  in, *L, national, tol, need);
        } else {
          s.paircap = cr / 4;
          call_cr(e.name, e.fn, id + "/pairs=nr/4", in, *L, national, tol, s);
        }
      }
    }
  }
}

void cr_wavy() {
  for (int32_t n : {1000, 4000, 10000, 100000}) {
    for (bool wavy : {true, false}) {
      if (n == 100000 && !wavy) continue;
      CrIn in{star_pair(wavy, n), ring_list(0, n), ring_list(n, n)};
      CrOpts o;
      o.full = n <= 10000;
      o.layouts = n == 1000;
      o.probe = n == 1000;
      run_cr(fmt("%s%d", wavy ? "wavy" : "smooth", n), in, 1e-4, o);
    }
  }
}

void cr_comb_smooth() {
  for (int32_t n : {1024, 2048, 4096, 8192, 16384}) {
    CrIn in{comb_smooth_pair(n), ring_list(0, n), ring_list(n, n)};
    CrOpts o;
    o.probe = n == 1024;
    run_cr(fmt("combsmooth%d", n), in, 1e-4, o);
  }
}

void cr_combs() {
  for (int32_t n = 256; n <= 8192; n *= 2) {
    const bool small = n <= 1024;
    for (double tol : {1e-4, 0.0, 0.01}) {
      CrOpts o;
      o.full = small || tol == 1e-4;
      o.probe = n == 256 && tol == 1e-4;
      {
        CrIn in{combs_pair(n, 0.0), ring_list(0, n), ring_list(n, n)};
        run_cr(fmt("combs%d", n), in, tol, o);
      }
      if (tol == 1e-4 || small) {
        CrIn in{combs_pair(n, 0.0), ring_list(0, n), reversed(ring_list(n, n))};
        run_cr(fmt("combs%d-Brev", n), in, tol, o);
        CrIn ph{combs_pair(n, 0.5), ring_list(0, n), ring_list(n, n)};
        run_cr(fmt("combs%d-phase", n), ph, tol, o);
        CrIn ro{combs_pair(n, 0.0), rotated(ring_list(0, n), n / 3), rotated(ring_list(n, n), 7)};
        run_cr(fmt("combs%d-rot", n), ro, tol, o);
      }
    }
  }
}

// Small polygons on a lattice: star-shaped about a lattice point (which
// after rounding can touch or cross itself), axis rectangles side by side,
// shared vertex numbers and coincident points under other numbers.
void cr_random() {
  std::mt19937_64 gen(777);
  auto ui = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  auto ud = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
  for (int k = 0; k < 120; ++k) {
    CrIn in;
    const int kind = k % 8;
    const double grid = kind == 7 ? 0.0 : (k % 3 == 0 ? 0.5 : 1.0);  // 0: no lattice
    auto snap = [&](double v) { return grid > 0 ? std::round(v / grid) * grid : v; };
    auto star = [&](double cx, double cy, double rmax, int m) {
      // Clockwise: angles decreasing.
      std::vector<double> ang;
      for (int i = 0; i < m; ++i) ang.push_back(ud(0.0, 2.0 * kPi));
      std::sort(ang.begin(), ang.end(), [](double p, double q) { return p > q; });
      const int32_t first = static_cast<int32_t>(in.xy.size() / 2);
      std::vector<int32_t> l;
      for (int i = 0; i < m; ++i) {
        const double r = ud(0.3 * rmax, rmax);
        in.xy.push_back(snap(cx + r * std::cos(ang[i])));
        in.xy.push_back(snap(cy + r * std::sin(ang[i])));
        l.push_back(first + i + 1);
      }
      l.push_back(first + 1);
      return l;
    };
    auto rect = [&](double x0, double y0, double x1, double y1) {
      // Clockwise: (x0,y0) (x0,y1) (x1,y1) (x1,y0).
      const int32_t first = static_cast<int32_t>(in.xy.size() / 2);
      in.xy.insert(in.xy.end(), {x0, y0, x0, y1, x1, y1, x1, y0});
      return std::vector<int32_t>{first + 1, first + 2, first + 3, first + 4, first + 1};
    };
    std::string what;
    if (kind <= 2 || kind == 7) {
      what = "stars";
      in.a = star(0, 0, 10, ui(5, 40));
      in.b = star(ui(-6, 6), ui(-6, 6), 10, ui(5, 40));
    } else if (kind == 3) {
      what = "rects";  // side by side, overlapping, touching at a corner
      const int x = ui(0, 4), y = ui(-2, 2), w = ui(1, 6), h = ui(1, 6);
      in.a = rect(0, 0, 4, 4);
      const int c = ui(0, 2);
      if (c == 0) in.b = rect(4, y, 4 + w, y + h);           // shares x = 4
      else if (c == 1) in.b = rect(x, y, x + w, y + h);      // overlaps
      else in.b = rect(4, 4, 4 + w, 4 + h);                  // corner touch
    } else if (kind == 4) {
      what = "sharedvtx";  // B shares an arc of A's vertex numbers
      in.a = star(0, 0, 10, ui(8, 40));
      const int32_t ma = static_cast<int32_t>(in.a.size()) - 1;
      const int32_t i0 = ui(0, ma - 1), span = std::min(ui(1, 5), ma - 1);
      const double f = k % 16 < 8 ? 1.5 : 0.6;  // outside A (side by side) or inside
      const int32_t first = static_cast<int32_t>(in.xy.size() / 2);
      std::vector<int32_t> arc;
      for (int32_t j = 0; j <= span; ++j) {
        const int32_t p = in.a[(i0 + j) % ma];
        arc.push_back(p);
        in.xy.push_back(snap(f * in.xy[2 * (p - 1)]));
        in.xy.push_back(snap(f * in.xy[2 * (p - 1) + 1]));
      }
      // Clockwise: outside, A's arc backwards then the scaled copy forwards;
      // inside, the arc forwards then the copy backwards.
      if (f > 1.0) {
        for (int32_t j = span; j >= 0; --j) in.b.push_back(arc[j]);
        for (int32_t j = 0; j <= span; ++j) in.b.push_back(first + j + 1);
      } else {
        for (int32_t j = 0; j <= span; ++j) in.b.push_back(arc[j]);
        for (int32_t j = span; j >= 0; --j) in.b.push_back(first + j + 1);
      }
      in.b.push_back(in.b.front());
    } else if (kind == 5) {
      what = "coincident";  // B's points copy A's coordinates under new numbers
      in.a = star(0, 0, 10, ui(5, 40));
      const int32_t first = static_cast<int32_t>(in.xy.size() / 2);
      const int32_t ma = static_cast<int32_t>(in.a.size()) - 1;
      const int shift = ui(0, 2);
      for (int32_t i = 0; i < ma; ++i) {
        const int32_t p = in.a[i] - 1;
        in.xy.push_back(in.xy[2 * p] + (i % 3 == 0 ? 0.0 : shift));
        in.xy.push_back(in.xy[2 * p + 1]);
        in.b.push_back(first + i + 1);
      }
      in.b.push_back(first + 1);
    } else {
      what = "holes";  // A: square with a hole and a second part; B a star
      in.a = rect(-10, -10, 10, 10);
      std::vector<int32_t> hole = reversed(rect(-4, -4, ui(-2, 4), ui(-2, 4)));
      std::vector<int32_t> part = rect(12, -3, 16, 3);
      in.a.push_back(0);
      in.a.insert(in.a.end(), hole.begin(), hole.end());
      in.a.push_back(0);
      in.a.insert(in.a.end(), part.begin(), part.end());
      in.b = star(ui(-3, 8), ui(-3, 3), 9, ui(5, 30));
      if (k % 16 == 6) {
        std::vector<int32_t> bh = reversed(rect(-1, -1, 1, 1));
        in.b.push_back(0);
        in.b.insert(in.b.end(), bh.begin(), bh.end());
      }
    }
    CrOpts o;
    o.probe = k % 12 == 0;
    o.layouts = k % 10 == 0;
    const double tol = k % 4 == 0 ? 0.0 : k % 4 == 1 ? 1e-4 : k % 4 == 2 ? 0.01 : 1e-3;
    run_cr(fmt("rnd%03d-%s", k, what.c_str()), in, tol, o);
  }
}

// ---- ring checks --------------------------------------------------------------------

// A wavy clockwise ring of n vertices (the first of the star pair) in xy.
std::vector<double> wavy_ring(int32_t n) {
  std::vector<double> xy = star_pair(true, n);
  xy.resize(2 * static_cast<size_t>(n));
  return xy;
}

// Bad rings through the exports that check rings: the contour Booleans (A
// and B in turn; status 1 or 2), the triangulation's boundary (4) and the
// ring triangulation (2).
struct BadRing {
  std::string id;
  std::vector<double> xy;
  std::vector<int32_t> l;
};

std::vector<BadRing> bad_rings() {
  std::vector<BadRing> v;
  for (int32_t n : {1000, 4000, 10000, 40000}) {
    std::vector<double> xy = wavy_ring(n);
    v.push_back({fmt("wavy%d-ok", n), xy, ring_list(0, n)});
    // One crossing: two neighbouring vertices swapped.
    std::vector<int32_t> l = ring_list(0, n);
    std::swap(l[n / 3], l[n / 3 + 1]);
    v.push_back({fmt("wavy%d-swap", n), xy, l});
    // One crossing near the closing vertex.
    l = ring_list(0, n);
    std::swap(l[n - 2], l[n - 1]);
    v.push_back({fmt("wavy%d-swapend", n), xy, l});
    // A zero-length edge: a vertex repeated.
    l = ring_list(0, n);
    l.insert(l.begin() + n / 2, l[n / 2]);
    v.push_back({fmt("wavy%d-rep", n), xy, l});
    // A zero-length edge between two points at one place.
    std::vector<double> xz = xy;
    xz[2 * (n / 2 + 1)] = xz[2 * (n / 2)];
    xz[2 * (n / 2 + 1) + 1] = xz[2 * (n / 2) + 1];
    v.push_back({fmt("wavy%d-zero", n), xz, ring_list(0, n)});
    // A spike: one vertex moved across the ring (many crossings).
    std::vector<double> xs = xy;
    xs[2 * (n / 4)] = -xs[2 * (n / 4)] * 0.5;
    xs[2 * (n / 4) + 1] = -xs[2 * (n / 4) + 1] * 0.5;
    v.push_back({fmt("wavy%d-spike", n), xs, ring_list(0, n)});
  }
  // A figure eight through a shared vertex (touching, no crossing).
  {
    std::vector<double> xy{0, 0, -5, 5, 0, 10, 5, 5, 0, 0 - 10.0, 5, -5, -5, -5};
    // points 1 (0,0) 2 (-5,5) 3 (0,10) 4 (5,5) 5 (0,-10) 6 (5,-5) 7 (-5,-5)
    v.push_back({"eight-touch", xy, {1, 2, 3, 4, 1, 6, 5, 7, 1}});
    v.push_back({"eight-cross", xy, {2, 3, 4, 6, 5, 7, 2}});
    v.push_back({"bowtie", {0, 0, 0, 4, 4, 0, 4, 4}, {1, 2, 3, 4, 1}});
    v.push_back({"collinear-back", {0, 0, 0, 4, 0, 2, 4, 2}, {1, 2, 3, 4, 1}});
    v.push_back({"two-points", {0, 0, 0, 4}, {1, 2, 1}});
  }
  // The benchmark's lobed figure eight (crossing between vertices).
  for (int32_t n : {1000, 10000}) {
    std::vector<double> xy;
    for (int32_t i = 0; i < n; ++i) {
      const double a = 2.0 * kPi * (i + 0.37) / n;
      const double r = 1000.0 * (1.0 + 0.02 * std::sin(37.0 * a));
      xy.insert(xy.end(),
                {r * std::cos(a), 0.6 * r * std::sin(2.0 * a) * (1.0 + 0.3 * std::cos(a))});
    }
    v.push_back({fmt("lobed%d", n), xy, reversed(ring_list(0, n))});
  }
  return v;
}

void cr_bad_rings() {
  for (const BadRing& br : bad_rings()) {
    const int32_t m = static_cast<int32_t>(br.xy.size() / 2);
    // The other contour: a smooth ring of 200 vertices over the middle.
    std::vector<double> xy = br.xy;
    double x0 = 1e300, x1 = -1e300;
    for (int32_t i = 0; i < m; ++i) x0 = std::min(x0, xy[2 * i]), x1 = std::max(x1, xy[2 * i]);
    const double R = 0.4 * (x1 - x0);
    for (int32_t i = 0; i < 200; ++i) {
      const double t = -2.0 * kPi * (i + 0.1) / 200;
      xy.push_back(0.1 * R + R * std::cos(t));
      xy.push_back(R * std::sin(t));
    }
    CrOpts o;
    o.full = m <= 1000;
    run_cr("bad-" + br.id + "-A", CrIn{xy, br.l, ring_list(m, 200)}, 1e-4, o);
    run_cr("bad-" + br.id + "-B", CrIn{xy, ring_list(m, 200), br.l}, 1e-4, o);
  }
}

// ---- duplicate search -------------------------------------------------------------------

void call_dent(const std::string& id, const std::vector<double>& xyg, const Layout& L,
               double tol, const std::vector<int8_t>& fl0, int32_t n_arg) {
  if (!wanted(id)) return;
  const int32_t n = static_cast<int32_t>(xyg.size() / 2);
  Buf<double> pt(size_t(std::max(L.ld, 1)) * n);
  put_points(pt, L, xyg, 0.0, 0.0);
  Buf<int8_t> fl(n);
  Buf<int32_t> w(n);
  for (int32_t i = 0; i < n; ++i) fl[i] = fl0.empty() ? 0 : fl0[i];
  int32_t s;
  {
    Timer t("QX_II_DENT");
    s = g_dent(pt.data(), &L.ld, &L.ix, &L.iy, &n_arg, &tol, fl.data(), w.data());
  }
  Hash h, wh;
  h.val(s);
  fl.hash(h);
  w.hash(h);
  pt.hash(h);
  int32_t dup = 0;
  for (int32_t i = 0; i < n; ++i) dup += fl[i] == QX_FLAG_DUPLICATE;
  emit(id, fmt("status=%d dup=%d", s, dup), h, wh, pt.guards_ok() && fl.guards_ok() && w.guards_ok());
}

// The sets are built in the frame's coordinates, so that "one ulp either
// side of the tolerance" holds where the routine works.
void dent_all() {
  const Layout kD3{3, 1, 2, 3, "D3"}, kD2{2, 2, 1, 0, "D2"};
  for (int national = 0; national < 2; ++national) {
    const double ox = national ? kOx : 0.0, oy = national ? kOy : 0.0;
    const char* fr = national ? "ng" : "or";
    for (double tol : {0.0, 1e-4, 0.5}) {
      auto run = [&](const std::string& set, const std::vector<double>& xy,
                     const std::vector<int8_t>& fl0, const Layout& L) {
        const int32_t n = static_cast<int32_t>(xy.size() / 2);
        call_dent(fmt("DENT/%s/tol=%g/%s/%s", set.c_str(), tol, fr, L.tag), xy, L, tol, fl0, n);
      };
      // Survey points (one in ten an exact repeat), moved to the frame.
      for (int32_t n : {10, 100, 1000, 10000, 100000, 200000}) {
        const std::vector<double> xy = survey_points(n, 7, ox, oy);
        run(fmt("survey%d", n), xy, {}, kD3);
        if (n == 1000) run(fmt("survey%d", n), xy, {}, kD2);
        if (n == 10000) {
          std::vector<int8_t> fl(n, 0);
          for (int32_t i = 0; i < n; i += 7) fl[i] = -1;
          for (int32_t i = 3; i < n; i += 11) fl[i] = static_cast<int8_t>(i % 5 == 0 ? -9 : 10);
          run(fmt("survey%d-preflag", n), xy, fl, kD3);
        }
      }
      // Near repeats at the tolerance and one ulp either side, in x, in y
      // and in both.
      for (int32_t n : {10, 1000, 50000}) {
        std::mt19937_64 gen(11);
        std::uniform_real_distribution<double> u(0.0, 100.0);
        std::vector<double> xy;
        const double t = tol > 0 ? tol : 1e-4;
        for (int32_t i = 0; xy.size() / 2 < size_t(n); ++i) {
          const double x = ox + u(gen), y = oy + u(gen);
          xy.insert(xy.end(), {x, y});
          const int k = i % 9;
          const double xt = x + t, yt = y + t;
          const double dx[9] = {xt, std::nextafter(xt, 1e300), std::nextafter(xt, -1e300), x, x,
                                x, xt, x - t, x};
          const double dy[9] = {y, y, y, yt, std::nextafter(yt, 1e300), std::nextafter(yt, -1e300),
                                yt, y - t, y};
          xy.insert(xy.end(), {dx[k], dy[k]});
          if (i % 4 == 0) xy.insert(xy.end(), {std::nextafter(x, 1e300), std::nextafter(y, -1e300)});
        }
        xy.resize(2 * size_t(n));
        run(fmt("near%d", n), xy, {}, kD3);
      }
      // Lattices: spacing 1, and spacing 0.5 (every neighbour within the
      // largest tolerance: long runs).
      for (double sp : {1.0, 0.5, 1e-4}) {
        std::vector<double> xy;
        for (int j = 0; j < 150; ++j)
          for (int i = 0; i < 150; ++i) xy.insert(xy.end(), {ox + i * sp, oy + j * sp});
        run(fmt("lattice150-sp%g", sp), xy, {}, kD3);
        // The same, listed in reverse.
        std::vector<double> rv;
        for (size_t p = xy.size() / 2; p-- > 0;) rv.insert(rv.end(), {xy[2 * p], xy[2 * p + 1]});
        run(fmt("lattice150-sp%g-rev", sp), rv, {}, kD3);
      }
      // One point repeated; equal x, distinct y; and a column at one x
      // with repeats.
      {
        std::vector<double> xy;
        for (int i = 0; i < 500; ++i) xy.insert(xy.end(), {ox + 1.25, oy - 3.5});
        run("same500", xy, {}, kD3);
        xy.clear();
        for (int i = 0; i < 500; ++i) xy.insert(xy.end(), {ox + 7.0, oy + (i * 37 % 500) * 1e-4});
        run("column500", xy, {}, kD3);
      }
      // Non-finite coordinates.
      {
        std::mt19937_64 gen(5);
        std::uniform_real_distribution<double> u(0.0, 50.0);
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (int32_t n : {10, 1000}) {
          std::vector<double> xy;
          for (int32_t i = 0; i < n; ++i) {
            double x = ox + std::round(u(gen)), y = oy + std::round(u(gen));
            switch (i % 13) {
              case 3: x = nan; break;
              case 5: y = nan; break;
              case 7: x = inf; break;
              case 8: y = -inf; break;
              case 11: x = -inf; y = inf; break;
              default: break;
            }
            xy.insert(xy.end(), {x, y});
          }
          run(fmt("nonfinite%d", n), xy, {}, kD3);
        }
      }
    }
  }
  // Odd arguments (no frame): n = 0 and negative, a bad row, tolerances
  // negative and not a number.
  const std::vector<double> xy{1, 1, 1, 1, 2, 2, 2, 2.00005, 3, 3};
  call_dent("DENT/args/n=0", xy, kD3, 1e-4, {}, 0);
  call_dent("DENT/args/n=-3", xy, kD3, 1e-4, {}, -3);
  call_dent("DENT/args/n=3", xy, kD3, 1e-4, {}, 3);
  call_dent("DENT/args/tol=-1", xy, kD3, -1.0, {}, 5);
  call_dent("DENT/args/tol=nan", xy, kD3, std::numeric_limits<double>::quiet_NaN(), {}, 5);
  call_dent("DENT/args/tol=inf", xy, kD3, std::numeric_limits<double>::infinity(), {}, 5);
  const Layout bad{3, 4, 2, 0, "bad"};
  call_dent("DENT/args/ix=4", xy, bad, 1e-4, {}, 5);
}

// ---- triangulation -------------------------------------------------------------------------

struct TriIn {
  std::vector<double> xy;  // local
  std::vector<double> z;   // heights (QX_NO_VALUE: missing), empty: 0.001 i
  std::vector<double> bxy; // boundary columns (x, y, z), local; markers kept
  int32_t nbxy = 0;        // 0, -1 or the column count
  std::vector<int8_t> fl;  // initial flags (empty: 0)
};
struct TriCaps {
  int32_t nmax, nbmax, ncell, ntmax;
};
struct TriOut {
  int32_t status, n, nbnd, nt;
};

TriOut call_tri(const std::string& id, const TriIn& in, const Layout& L, bool national,
                double tol, const TriCaps& c) {
  const int32_t n0 = static_cast<int32_t>(in.xy.size() / 2);
  const double ox = national ? kOx : 0.0, oy = national ? kOy : 0.0;
  // (Room for the n0 points even where nmax < n0, an argument-error case.)
  const int32_t cols = std::max(c.nmax, n0);
  Buf<double> pt(size_t(L.ld) * cols);
  put_points(pt, L, in.xy, ox, oy, in.z.empty() ? nullptr : &in.z);
  Buf<int8_t> fl(cols);
  for (int32_t i = 0; i < n0; ++i) fl[i] = in.fl.empty() ? 0 : in.fl[i];
  const int32_t nbx = std::max(in.nbxy, 0);
  Buf<double> bxy(3 * size_t(nbx));
  for (int32_t k = 0; k < nbx; ++k) {
    const double x = in.bxy[3 * k];
    const bool marker = x == QX_BOUNDARY_END_OPEN || x == QX_BOUNDARY_END_CLOSED;
    bxy[3 * k] = marker ? x : x + ox;
    bxy[3 * k + 1] = marker ? in.bxy[3 * k + 1] : in.bxy[3 * k + 1] + oy;
    bxy[3 * k + 2] = in.bxy[3 * k + 2];
  }
  Buf<int32_t> bnd(std::max(c.nbmax, 0)), cell(std::max(c.ncell, 0)), next(cols),
      t(3 * size_t(std::max(c.ntmax, 0))), nb(3 * size_t(std::max(c.ntmax, 0))),
      w(2 * size_t(std::max(c.nbmax, 0)));
  Buf<double> g(12);
  int32_t n = n0, nbnd = -77, nt = -77;
  int32_t s;
  {
    Timer tm("QX_JZ_TRI");
    s = g_tri(pt.data(), &L.ld, &L.ix, &L.iy, &L.iz, &n, &c.nmax, fl.data(), bxy.data(), &in.nbxy,
              bnd.data(), &nbnd, &c.nbmax, cell.data(), &c.ncell, next.data(), g.data(), &tol,
              nullptr, t.data(), nb.data(), &nt, &c.ntmax, w.data());
  }
  Hash h, wh;
  h.val(s);
  h.val(n);
  h.val(nbnd);
  h.val(nt);
  pt.hash(h);
  fl.hash(h);
  bnd.hash(h);
  g.hash(h);
  t.hash(h);
  nb.hash(h);
  bxy.hash(h);
  cell.hash(wh);
  next.hash(wh);
  w.hash(wh);
  const bool ok = pt.guards_ok() && fl.guards_ok() && bxy.guards_ok() && bnd.guards_ok() &&
                  cell.guards_ok() && next.guards_ok() && t.guards_ok() && nb.guards_ok() &&
                  w.guards_ok() && g.guards_ok();
  emit(id, fmt("status=%d n=%d nbnd=%d nt=%d", s, n, nbnd, nt), h, wh, ok);
  return {s, n, nbnd, nt};
}

// Generous capacities, then the exact ones the generous call showed, a
// little above, and each one below (nmax: n + 4 needed after the call).
void run_tri(const std::string& id0, const TriIn& in, double tol, bool full,
             std::initializer_list<const Layout*> layouts = {&kZ3}, bool probe = false,
             bool big_only = false) {
  const int32_t n0 = static_cast<int32_t>(in.xy.size() / 2);
  const int32_t nbx = std::max(in.nbxy, 0);
  for (int national = 0; national < 2; ++national) {
    for (const Layout* L : layouts) {
      const std::string id = fmt("JZ_TRI/%s/tol=%g/%s/%s", id0.c_str(), tol, national ? "ng" : "or",
                                 L->tag);
      if (!wanted(id)) continue;
      const int32_t nmax = n0 + 4 + 4 * nbx + 1000;
      const TriCaps big{nmax, 2 * n0 + 4 * nbx + 2000, n0 / 5 + 10, 2 * nmax + 10};
      const TriOut r = call_tri(id + "/big", in, *L, national, tol, big);
      if (r.status != 0 || big_only) continue;
      // "fit": the counts the generous call returned (n + 4 for the corners).
      const int32_t nn = std::max(r.n + 4, n0), nbm = std::max(r.nbnd, 0), ntm = std::max(r.nt, 0);
      const TriCaps ex{nn, nbm, big.ncell, ntm};
      call_tri(id + "/fit", in, *L, national, tol, ex);
      if (!full) continue;
      call_tri(id + "/above", in, *L, national, tol, TriCaps{nn + 3, nbm + 5, big.ncell, ntm + 2});
      TriCaps s = ex;
      if (nn - 1 >= n0) {
        s.nmax = nn - 1;
        call_tri(id + "/nmax-1", in, *L, national, tol, s);
        s = ex;
      }
      if (nbm > 0) {
        s.nbmax = nbm - 1;
        call_tri(id + "/nbmax-1", in, *L, national, tol, s);
        s = ex;
      }
      if (ntm > 0) {
        s.ntmax = ntm - 1;
        call_tri(id + "/ntmax-1", in, *L, national, tol, s);
        s = ex;
      }
      s.ncell = 1;
      call_tri(id + "/ncell=1", in, *L, national, tol, s);
      if (!probe) continue;
      // The smallest nmax, nbmax and ntmax (the others generous) that still
      // give status 0, by bisection (every probe printed), then together.
      TriCaps need = big;
      int32_t* dim[3] = {&s.nmax, &s.nbmax, &s.ntmax};
      int32_t* ndim[3] = {&need.nmax, &need.nbmax, &need.ntmax};
      const int32_t floor[3] = {n0, 0, 0};
      const char* names[3] = {"nmax", "nbmax", "ntmax"};
      for (int d = 0; d < 3; ++d) {
        s = big;
        int32_t lo = floor[d], hi = *dim[d];
        while (lo < hi) {
          const int32_t mid = lo + (hi - lo) / 2;
          *dim[d] = mid;
          const TriOut q =
              call_tri(fmt("%s/min-%s=%d", id.c_str(), names[d], mid), in, *L, national, tol, s);
          if (q.status == 0)
            hi = mid;
          else
            lo = mid + 1;
        }
        *ndim[d] = lo;
      }
      call_tri(fmt("%s/need=%d,%d,%d", id.c_str(), need.nmax, need.nbmax, need.ntmax), in, *L,
               national, tol, need);
    }
  }
}

std::vector<double> uniform_pts(int32_t n, unsigned seed, double lo = 0.0, double hi = 1000.0) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(lo, hi);
  std::vector<double> xy(2 * size_t(n));
  for (double& v : xy) v = u(gen);
  return xy;
}
std::vector<double> lattice_pts(int32_t side, double sp = 1.0) {
  std::vector<double> xy;
  for (int32_t j = 0; j < side; ++j)
    for (int32_t i = 0; i < side; ++i) xy.insert(xy.end(), {i * sp, j * sp});
  return xy;
}
// A clockwise regular m-gon (or comb of m vertices, radius r and r + spike)
// about (c, c) as boundary columns closed by the marker.
std::vector<double> ring_cols(int32_t m, double c, double r, double spike = 0.0) {
  std::vector<double> b;
  for (int32_t k = 0; k < m; ++k) {
    const double a = -2.0 * kPi * (k + 0.37) / m;
    const double rr = k % 2 != 0 ? r + spike : r;
    b.insert(b.end(), {c + rr * std::cos(a), c + rr * std::sin(a), 0.0});
  }
  b.insert(b.end(), {QX_BOUNDARY_END_CLOSED, 0.0, 0.0});
  return b;
}

void tri_all() {
  // Uniform points, no boundary, hull, a ring, a comb boundary.
  for (int32_t n : {1000, 10000, 100000, 200000}) {
    const bool full = n <= 100000;
    TriIn in{uniform_pts(n, 3), {}, {}, 0, {}};
    run_tri(fmt("uniform%d-free", n), in, 0.001, full,
            n == 1000 ? std::initializer_list<const Layout*>{&kZ3, &kZ4, &kL2}
                      : std::initializer_list<const Layout*>{&kZ3},
            n <= 10000);
    in.nbxy = -1;
    run_tri(fmt("uniform%d-hull", n), in, 0.001, full, {&kZ3}, n <= 10000);
    in.bxy = ring_cols(std::max(n / 50, 64), 500.0, 450.0);
    in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
    run_tri(fmt("uniform%d-ring", n), in, 0.001, full, {&kZ3}, n <= 10000);
    if (n <= 100000) {
      in.bxy = ring_cols(std::max(n / (n > 10000 ? 50 : 20), 64), 500.0, 400.0, 50.0);
      in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
      run_tri(fmt("uniform%d-comb", n), in, 0.001, full, {&kZ3}, n <= 10000);
    }
  }
  // Lattices (hull mode and free), spacing 1.
  for (int32_t side : {32, 100, 200}) {
    TriIn in{lattice_pts(side), {}, {}, -1, {}};
    run_tri(fmt("lattice%d-hull", side * side), in, 0.001, true, {&kZ3}, side <= 100);
    in.nbxy = 0;
    run_tri(fmt("lattice%d-free", side * side), in, 0.001, side <= 100, {&kZ3}, side <= 32);
    if (side == 100) {
      in.bxy = ring_cols(64, 49.5, 45.0);
      in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
      run_tri(fmt("lattice%d-ring", side * side), in, 0.001, true);
    }
  }
  // Duplicates: exact repeats (one in ten), near repeats at 0.0001 and one
  // ulp either side, at both frames' magnitudes (built locally: the shift
  // rounds them).
  for (int32_t n : {2000, 50000}) {
    std::vector<double> xy = uniform_pts(n, 9);
    std::mt19937_64 gen(4);
    for (int32_t i = 9; i < n; i += 10) {
      const int32_t k = static_cast<int32_t>(gen() % uint64_t(i));
      const int c = i / 10 % 4;
      const double t = 1e-4;
      xy[2 * i] = c == 0 ? xy[2 * k] : c == 1 ? xy[2 * k] + t : c == 2 ? std::nextafter(xy[2 * k] + t, 1e9) : std::nextafter(xy[2 * k] + t, -1e9);
      xy[2 * i + 1] = xy[2 * k + 1];
    }
    for (int mode : {0, -1}) {
      TriIn in{xy, {}, {}, mode, {}};
      run_tri(fmt("dups%d-%s", n, mode == 0 ? "free" : "hull"), in, 0.001, true, {&kZ3}, n <= 2000);
    }
    // Flags set before the call: some not inserted (-1), some marked.
    TriIn in{xy, {}, {}, 0, std::vector<int8_t>(size_t(n), 0)};
    for (int32_t i = 0; i < n; i += 13) in.fl[i] = -1;
    run_tri(fmt("dups%d-preflag", n), in, 0.001, false);
  }
  // Missing heights: every tenth, a disk.
  for (int32_t n : {5000, 100000}) {
    TriIn in{uniform_pts(n, 3), std::vector<double>(size_t(n)), {}, 0, {}};
    for (int32_t i = 0; i < n; ++i) in.z[i] = i % 10 == 9 ? QX_NO_VALUE : 0.01 * (i % 1000);
    run_tri(fmt("fill%d", n), in, 0.001, n <= 5000, {&kZ3}, n <= 5000);
    for (int32_t i = 0; i < n; ++i) {
      const double dx = in.xy[2 * i] - 500.0, dy = in.xy[2 * i + 1] - 500.0;
      in.z[i] = dx * dx + dy * dy < 0.1 * 1e6 / kPi ? QX_NO_VALUE : 0.002 * dx;
    }
    run_tri(fmt("filldisk%d", n), in, 0.001, n <= 5000);
  }
  // Boundaries of several parts: two rings; a ring and an open part; heights
  // on the boundary.
  {
    TriIn in{uniform_pts(20000, 21), {}, {}, 0, {}};
    std::vector<double> b1 = ring_cols(80, 300.0, 250.0), b2 = ring_cols(60, 750.0, 200.0);
    in.bxy = b1;
    in.bxy.insert(in.bxy.end(), b2.begin(), b2.end());
    in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
    run_tri("uniform20000-tworings", in, 0.001, true, {&kZ3}, true);
    std::vector<double> open = {100, 100, 5, 900, 900, 6, QX_BOUNDARY_END_OPEN, 0, 0};
    in.bxy = b1;
    in.bxy.insert(in.bxy.end(), open.begin(), open.end());
    in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
    run_tri("uniform20000-ringopen", in, 0.001, true, {&kZ3}, true);  // they cross: 4
    open = {600, 600, 5, 900, 700, 6, QX_BOUNDARY_END_OPEN, 0, 0};
    in.bxy = b1;
    in.bxy.insert(in.bxy.end(), open.begin(), open.end());
    in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
    run_tri("uniform20000-ringopen2", in, 0.001, true, {&kZ3}, true);
    in.bxy = ring_cols(100, 500.0, 499.0);
    for (size_t k = 0; k + 3 < in.bxy.size(); k += 3) in.bxy[k + 2] = 1.0 + k;
    in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
    run_tri("uniform20000-ringz", in, 0.001, true);
    // A ring larger than the points' box.
    in.bxy = ring_cols(64, 500.0, 800.0);
    in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
    run_tri("uniform20000-ringbig", in, 0.001, true);
    // The tolerances.
    in.nbxy = 0;
    run_tri("uniform20000-free", in, 0.0, false);
    run_tri("uniform20000-free", in, 0.5, false);
  }
  // Small sets (0..6 points), collinear points, one point repeated.
  for (int32_t n = 0; n <= 6; ++n) {
    std::vector<double> xy = uniform_pts(n, 100 + n, 0.0, 10.0);
    for (int mode : {0, -1})
      run_tri(fmt("small%d-m%d", n, mode), TriIn{xy, {}, {}, mode, {}}, 0.001, true, {&kZ3}, true);
  }
  {
    std::vector<double> xy;
    for (int i = 0; i < 50; ++i) xy.insert(xy.end(), {i * 1.0, 2.0 * i});
    for (int mode : {0, -1})
      run_tri(fmt("collinear50-m%d", mode), TriIn{xy, {}, {}, mode, {}}, 0.001, true, {&kZ3}, true);
    xy.clear();
    for (int i = 0; i < 50; ++i) xy.insert(xy.end(), {3.0, 4.0});
    for (int mode : {0, -1}) run_tri(fmt("same50-m%d", mode), TriIn{xy, {}, {}, mode, {}}, 0.001, true);
  }
  // Argument errors.
  {
    TriIn in{uniform_pts(100, 1), {}, {}, -2, {}};
    run_tri("args-nbxy=-2", in, 0.001, false);
    in.nbxy = 0;
    const std::string id = "JZ_TRI/args-ncell=0/or/Z3";
    if (wanted(id)) call_tri(id, in, kZ3, false, 0.001, TriCaps{110, 300, 0, 300});
    const std::string id2 = "JZ_TRI/args-nmax<n/or/Z3";
    if (wanted(id2)) call_tri(id2, in, kZ3, false, 0.001, TriCaps{99, 300, 30, 300});
  }
}

// Bad boundaries through QX_JZ_TRI (points: uniform over the ring's box)
// and bad rings through QX_J_TRP (points: the ring's own vertices and some
// inside).
void tri_bad_rings() {
  for (const BadRing& br : bad_rings()) {
    const int32_t m = static_cast<int32_t>(br.xy.size() / 2);
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int32_t i = 0; i < m; ++i) {
      x0 = std::min(x0, br.xy[2 * i]), x1 = std::max(x1, br.xy[2 * i]);
      y0 = std::min(y0, br.xy[2 * i + 1]), y1 = std::max(y1, br.xy[2 * i + 1]);
    }
    // The ring as boundary columns (the list's closing vertex dropped,
    // closed by the marker).
    TriIn in;
    std::vector<double> u = uniform_pts(2000, 8, 0.0, 1.0);
    for (int32_t i = 0; i < 2000; ++i)
      in.xy.insert(in.xy.end(), {x0 + (x1 - x0) * u[2 * i], y0 + (y1 - y0) * u[2 * i + 1]});
    for (size_t k = 0; k + 1 < br.l.size(); ++k) {
      const int32_t p = br.l[k] - 1;
      in.bxy.insert(in.bxy.end(), {br.xy[2 * p], br.xy[2 * p + 1], 0.0});
    }
    in.bxy.insert(in.bxy.end(), {QX_BOUNDARY_END_CLOSED, 0.0, 0.0});
    in.nbxy = static_cast<int32_t>(in.bxy.size() / 3);
    // (With tight tables the larger rings take tens of seconds: generous
    // ones only above 4000 vertices.)
    if (m <= 4000)
      run_tri("bad-" + br.id, in, 0.001, m <= 1000, {&kZ3}, m <= 1000);
    else
      run_tri("bad-" + br.id, in, 0.001, false, {&kZ3}, false, true);

    // QX_J_TRP: the ring over its own points plus points inside its box.
    for (int national = 0; national < 2 && m <= 10000; ++national) {
      const std::string id = fmt("J_TRP/bad-%s/%s", br.id.c_str(), national ? "ng" : "or");
      if (!wanted(id)) continue;
      std::vector<double> xy = br.xy;
      for (int32_t i = 0; i < 200; ++i)
        xy.insert(xy.end(), {0.5 * (x0 + x1) + 0.2 * (x1 - x0) * (u[2 * i] - 0.5),
                             0.5 * (y0 + y1) + 0.2 * (y1 - y0) * (u[2 * i + 1] - 0.5)});
      const int32_t n0 = static_cast<int32_t>(xy.size() / 2);
      const Layout& L = kL2;
      for (int v = 0; v < 2; ++v) {
        const int32_t nmax = n0 + (v == 0 ? 1000 : 4), ntmax = v == 0 ? 2 * nmax + 10 : n0,
                      bndmax = v == 0 ? 4 * n0 + 100 : static_cast<int32_t>(br.l.size());
        Buf<double> pt(size_t(L.ld) * nmax);
        put_points(pt, L, xy, national ? kOx : 0.0, national ? kOy : 0.0);
        Buf<int8_t> fl(nmax);
        for (int32_t i = 0; i < nmax; ++i) fl[i] = 0;
        Buf<int32_t> t(3 * size_t(ntmax)), nb(3 * size_t(ntmax)), bnd(bndmax), pw(2 * size_t(bndmax));
        for (size_t k = 0; k < br.l.size(); ++k) bnd[k] = br.l[k];
        int32_t n = n0, nt = -77, nbnd = static_cast<int32_t>(br.l.size());
        const double tol = 1e-4;
        int32_t s;
        {
          Timer tm("QX_J_TRP");
          s = g_trp(pt.data(), &L.ld, &L.ix, &L.iy, &n, &nmax, fl.data(), t.data(), nb.data(), &nt,
                    &ntmax, bnd.data(), &nbnd, &bndmax, pw.data(), &tol);
        }
        Hash h, wh;
        h.val(s);
        h.val(n);
        h.val(nt);
        h.val(nbnd);
        pt.hash(h);
        fl.hash(h);
        t.hash(h);
        nb.hash(h);
        bnd.hash(h);
        pw.hash(wh);
        emit(id + (v == 0 ? "/big" : "/tight"), fmt("status=%d n=%d nt=%d nbnd=%d", s, n, nt, nbnd),
             h, wh,
             pt.guards_ok() && fl.guards_ok() && t.guards_ok() && nb.guards_ok() &&
                 bnd.guards_ok() && pw.guards_ok());
      }
    }
  }
}

template <class F>
F need(void* lib, const char* name) {
  void* p = dlsym(lib, name);
  if (p == nullptr) {
    std::fprintf(stderr, "cmp: %s not found: %s\n", name, dlerror());
    std::exit(2);
  }
  return reinterpret_cast<F>(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LIBTARVIK.so [FILTER]\n", argv[0]);
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "cmp: %s\n", dlerror());
    return 2;
  }
  if (argc > 2) g_filter = argv[2];
  g_show_slow = std::getenv("CMP_SLOW") != nullptr;
  g_cr1x = need<CrFn>(lib, "QX_JJ_CR1X");
  g_cr4x = need<CrFn>(lib, "QX_JJ_CR4X");
  g_dent = need<DentFn>(lib, "QX_II_DENT");
  g_tri = need<TriFn>(lib, "QX_JZ_TRI");
  g_trp = need<TrpFn>(lib, "QX_J_TRP");
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 20);

  cr_random();
  cr_bad_rings();
  cr_wavy();
  cr_comb_smooth();
  cr_combs();
  dent_all();
  tri_all();
  tri_bad_rings();

  long total = 0;
  for (const auto& [name, c] : g_calls) {
    std::printf("# calls %s %ld\n", name.c_str(), c);
    total += c;
  }
  std::printf("# calls total %ld guard_bad %ld\n", total, g_guard_bad);
  std::fflush(stdout);
  // Times go to stderr: they differ from run to run.
  for (const auto& [name, s] : g_seconds) std::fprintf(stderr, "# seconds %s %.2f\n", name.c_str(), s);
  return 0;
}
