// Merge sort, quicksort and Shell sort.
#include "numerics/mathbox_sort.h"

#include <string>
#include <utility>

#include "core/console.h"
#include "core/fatal.h"
#include "core/format.h"

namespace mathbox {

namespace {
// Sorts a[0..n-1] with the work area t (at least (n+1)/2 places).
void merge_sort(std::span<int> a, int n, std::span<int> t) {
  if (n < 2) return;
  if (n == 2) {
    if (a[0] > a[1]) std::swap(a[0], a[1]);
    return;
  }
  // The left half takes the odd element (n = 5 splits into 3 and 2), so t must hold na values.
  // Both recursive calls can share t because they run one after the other and leave nothing in it
  // that is needed later.
  const int na = (n + 1) / 2;
  const int nb = n - na;
  merge_sort(a.subspan(0, na), na, t);
  merge_sort(a.subspan(na, nb), nb, t);
  // Halves already in order need no merge.
  if (a[na - 1] > a[na]) {
    // Only the left half is saved, because the merge writes over its places from the front.
    for (int i = 0; i < na; ++i) t[i] = a[i];
    merge1(t.first(na), na, a.subspan(na, nb), nb, a.first(n), n);
  }
}
}  // namespace

void mergesort(rt::Array1<int>& a, int n, rt::Array1<int>& t) {
  if (n < 2) return;
  // The spans built below start at the first stored element and carry no index base, so base and
  // extent are checked here.
  if (a.lbound(1) != 1 || a.ubound(1) < n || t.lbound(1) != 1 || t.ubound(1) < (n + 1) / 2)
    rt::fatal("mergesort: a needs n elements and t (n + 1)/2 from index 1");
  merge_sort(std::span<int>(a.data(), static_cast<std::size_t>(n)), n,
             std::span<int>(t.data(), static_cast<std::size_t>((n + 1) / 2)));
}

void merge1(std::span<const int> a, int na, std::span<const int> b, int nb, std::span<int> c, int nc) {
  if (static_cast<int>(a.size()) < na || static_cast<int>(b.size()) < nb || static_cast<int>(c.size()) < nc ||
      nc != na + nb)
    rt::fatal("merge1: array sizes do not match na, nb and nc = na + nb");
  int i = 0, j = 0, k = 0;
  while (i < na && j < nb) {
    // When b is the tail of c, b[j] lies at c[na + j] and k = i + j; while i < na the write stays
    // below it, so no unread element of b is overwritten.
    if (a[i] <= b[j]) c[k] = a[i++];
    else c[k] = b[j++];
    ++k;
  }
  // The rest of b already lies in its final place at the end of c.
  while (i < na) c[k++] = a[i++];
}

void partition(std::span<double> a, int& marker) {
  const int size = static_cast<int>(a.size());
  const double x = a[0];
  int i = 0;
  int j = size + 1;
  for (;;) {
    // Both scans also stop at elements equal to x, so the first element, and later the swapped
    // ones, keep them inside the span. For 3, 1, 2 the first swap gives 2, 1, 3; then j stops at 2
    // and i at 3, and marker is 3.
    do {
      --j;
    } while (a[j - 1] > x);
    do {
      ++i;
    } while (a[i - 1] < x);
    if (i < j) {
      std::swap(a[i - 1], a[j - 1]);
    } else if (i == j) {
      marker = i + 1;
      return;
    } else {
      marker = i;
      return;
    }
  }
}

void qsortc(std::span<double> a) {
  if (a.size() <= 1) return;
  int iq = 0;
  partition(a, iq);
  // The marker range leaves both sections non-empty and shorter than a, which ends the recursion.
  qsortc(a.first(static_cast<std::size_t>(iq - 1)));
  qsortc(a.subspan(static_cast<std::size_t>(iq - 1)));
}

void qsortc(rt::Array1<double>& a) { qsortc(std::span<double>(a.data(), a.size())); }

void shell_sort(rt::Array1<double>& a) {
  const int size = static_cast<int>(a.size());
  const long lo = a.lbound(1);
  auto at = [&](int k) -> double& { return a(lo + k - 1); };
  int gap = size / 2;
  while (gap > 0) {
    for (int i = gap + 1; i <= size; ++i) {
      rt::outl(i, gap, i - gap);
      const double temp = at(i);
      int j = i;
      // The index test must come first, since at(j - gap) would otherwise reach below the first
      // element.
      while (j >= gap + 1 && at(j - gap) > temp) {
        at(j) = at(j - gap);
        j -= gap;
      }
      at(j) = temp;
    }
    // Integer division would turn 2 into 0 and skip the final pass with gap 1, hence the special
    // case. A size of 20 gives gaps 10, 4 and 1, then 0 ends the loop.
    gap = gap == 2 ? 1 : gap * 5 / 11;
  }
}

}  // namespace mathbox
