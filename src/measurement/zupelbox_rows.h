// Fast access to one row of a waveform array. The arrays are column-major,
// so row wf is strided by the number of waveforms: the kernels check the
// row's bounds once, then walk it (or copy it into a contiguous buffer)
// through this view instead of one bounds-checked access per sample.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "core/array.h"

namespace zupelbox::rows {

// Consecutive samples of a row lie a page or more apart, where the
// hardware does not fetch ahead: a walk asks for the sample kAhead places
// on while it reads the current one, so the memory latency overlaps.
inline constexpr int kAhead = 48;

template <class T>
struct Row {
  T* base = nullptr;  // sample 1
  std::size_t stride = 0;
  int len = 0;
  T& operator()(int j) const { return base[static_cast<std::size_t>(j - 1) * stride]; }
  // Fetches sample j + kAhead, when the row holds it, for reading (or writing).
  void ahead(int j) const {
    if (j + kAhead <= len) __builtin_prefetch(&(*this)(j + kAhead), std::is_const_v<T> ? 0 : 1);
  }
};

// Row wf, samples 1..len, of a; an index outside a's bounds stops the
// program as a checked access does.
template <class A>
auto row(A& a, int wf, int len) {
  using T = std::remove_reference_t<decltype(*a.data())>;
  if (len >= 1) {
    (void)a(wf, 1);
    (void)a(wf, len);
  }
  if (len < 1) return Row<T>{};
  return Row<T>{&a(wf, 1), static_cast<std::size_t>(a.extent(1)), len};
}

// Samples 1..len of row wf of a into out[0..len-1] (out resized).
template <class T>
void gather(const rt::Array2<T>& a, int wf, int len, std::vector<T>& out) {
  out.resize(static_cast<std::size_t>(len > 0 ? len : 0));
  const auto r = row(a, wf, len);
  for (int j = 1; j <= len; ++j) {
    r.ahead(j);
    out[static_cast<std::size_t>(j - 1)] = r(j);
  }
}

// A work array kept by its caller between calls, made to hold exactly n
// elements (1..n); its values are left as they are when the size fits.
template <class T>
void fit(rt::Array1<T>& a, long n) {
  if (a.allocated() && a.lbound(1) == 1 && a.extent(1) == std::max(n, 0L)) return;
  a.release();
  a.allocate(n);
}

}  // namespace zupelbox::rows
