// Timing a library call and its peer alternately in one process, and the
// two ways glibc can treat the peer's memory.
//
// A peer that frees its structure after every call (CGAL's triangulations
// do, when they are destroyed) gives glibc large blocks back; glibc returns
// them to the system (blocks of 32 MiB or more are mapped on their own, and
// the top of the heap is trimmed), so the next call takes the memory from
// the system again and pays its page faults. The library keeps its work
// storage between calls. keep_freed_memory() tells glibc to keep what is
// freed, the same as starting the process with
//   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=4294967295
// so that a peer's second call finds its memory already mapped: the peer
// "kept warm". The setting holds for the rest of the process and cannot be
// undone, so a benchmark that reads the peer both ways runs glibc's default
// first and registers the kept-warm variant after it.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace peer_timing {

// Whether keep_freed_memory() has been called in this process.
inline bool& kept() {
  static bool k = false;
  return k;
}

inline void keep_freed_memory() {
  if (kept()) return;
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, INT32_MAX);
  kept() = true;
}

// Processor time of this thread in seconds.
inline double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The processor time of one call of f, in seconds.
template <class F>
double cpu_time_of(F&& f) {
  const double t0 = cpu_seconds();
  f();
  return cpu_seconds() - t0;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 == 1 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The median processor times in seconds of `rounds` calls of ours and of
// theirs, made alternately (ours after a fill of its tables, theirs from
// scratch), after one call of each to warm up.
struct Reading {
  double ours = 0.0, theirs = 0.0;
};
template <class Fill, class Ours, class Theirs>
Reading alternate(int rounds, Fill&& fill, Ours&& ours, Theirs&& theirs) {
  fill();
  ours();
  theirs();
  std::vector<double> a, b;
  for (int k = 0; k < rounds; ++k) {
    fill();
    a.push_back(cpu_time_of(ours));
    b.push_back(cpu_time_of(theirs));
  }
  return {median(a), median(b)};
}

// Times a job's calls one per iteration, its tables filled in afresh
// outside the timing; the status of the last call.
template <class Job>
int time_each_call(benchmark::State& state, Job& job) {
  int r = 0;
  for (auto _ : state) {
    state.PauseTiming();
    job.fill();
    state.ResumeTiming();
    r = job.call();
    benchmark::DoNotOptimize(job.nt);
  }
  return r;
}

// Reads a job against its peer alternately (see alternate) and reports
// microseconds per item of both, their ratio and the glibc setting; r
// collects the job's statuses.
template <class Job, class Theirs>
void report_alternate(benchmark::State& state, int rounds, Job& job, Theirs&& theirs, double items,
                      int& r) {
  Reading m;
  for (auto _ : state)
    m = alternate(
        rounds, [&] { job.fill(); }, [&] { r |= job.call(); }, theirs);
  state.counters["tarvik_us"] = 1e6 * m.ours / items;
  state.counters["cgal_us"] = 1e6 * m.theirs / items;
  state.counters["ratio"] = m.ours / m.theirs;
  state.counters["glibc_kept"] = kept() ? 1 : 0;
}

// FNV-1a over the bytes of n values.
template <class T>
std::uint64_t hash_values(const T* p, std::int64_t n, std::uint64_t h = 14695981039346656037ull) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  for (std::int64_t i = 0; i < n * static_cast<std::int64_t>(sizeof(T)); ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
  return h;
}

// A hash as the label of a benchmark row ("hash 1f0c...").
inline std::string hash_label(std::uint64_t h) {
  char s[32];
  std::snprintf(s, sizeof s, "hash %016llx", static_cast<unsigned long long>(h));
  return s;
}

}  // namespace peer_timing
