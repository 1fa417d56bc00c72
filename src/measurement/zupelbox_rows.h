// One row of a waveform array, as the kernels walk it. The waveform arrays
// are row-major (rt::RowArray2), so row wf is one contiguous run: the
// kernels check the row's bounds once, then read or write its samples
// directly instead of one bounds-checked access per sample.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "core/array.h"

namespace zupelbox::rows {

// Samples 1..len of a row, 1-based; data() is sample 1.
template <class T>
struct Row {
  T* base = nullptr;
  int len = 0;
  T& operator()(int j) const { return base[j - 1]; }
  T* data() const { return base; }
};

// Row wf, samples 1..len, of a; an index outside a's bounds stops the
// program as a checked access does.
template <class A>
auto row(A& a, int wf, int len) {
  static_assert(std::remove_cv_t<A>::layout == rt::Layout::row, "a row view needs a row-major array");
  using T = std::remove_reference_t<decltype(*a.data())>;
  if (len < 1) return Row<T>{};
  (void)a(wf, 1);
  (void)a(wf, len);
  return Row<T>{&a(wf, 1), len};
}

// Samples 1..len of row wf of a into out[0..len-1] (out resized).
template <class T>
void gather(const rt::RowArray2<T>& a, int wf, int len, std::vector<T>& out) {
  out.resize(static_cast<std::size_t>(len > 0 ? len : 0));
  const auto r = row(a, wf, len);
  std::copy_n(r.data(), std::max(len, 0), out.data());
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
