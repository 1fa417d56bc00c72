#include "materials/texture_types.h"

#include <algorithm>

namespace texture {

void ensure_shape(rt::Array2<double>& m, long n1, long n2) {
  if (m.allocated() && m.lbound(1) == 1 && m.lbound(2) == 1 && m.extent(1) == n1 && m.extent(2) == n2) return;
  m.release();
  m.allocate(n1, n2);
}

void ensure_tensor(Tensor4& t) {
  bool ok = t.allocated();
  for (int d = 1; ok && d <= 4; ++d) ok = t.lbound(d) == 1 && t.extent(d) == 3;
  if (ok) return;
  t.release();
  t.allocate(3, 3, 3, 3);
}

rt::Array2<double> matrix_rows(std::initializer_list<std::initializer_list<double>> rows) {
  long n = static_cast<long>(rows.size());
  long m = 0;
  for (const auto& r : rows) m = std::max(m, static_cast<long>(r.size()));
  rt::Array2<double> a;
  a.allocate(n, m);
  long i = 1;
  for (const auto& r : rows) {
    long j = 1;
    for (double x : r) a(i, j++) = x;
    ++i;
  }
  return a;
}

}  // namespace texture
