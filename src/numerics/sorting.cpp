#include "numerics/sorting.h"

#include "core/fatal.h"

namespace sorting {

void sort(int n, std::span<double> arr) {
  if (n < 2) return;
  if (static_cast<std::size_t>(n) > arr.size()) rt::fatal("sorting::sort: n exceeds the array size");
  for (int j = 1; j < n; ++j) {
    const double a = arr[j];
    int i = j - 1;
    // Stops at the first element not greater than a, so equal values keep
    // their order.
    while (i >= 0 && arr[i] > a) {
      arr[i + 1] = arr[i];
      --i;
    }
    arr[i + 1] = a;
  }
}

void sort(int n, rt::Array1<double>& arr) {
  if (n < 2) return;
  if (!arr.allocated() || n > arr.extent(1)) rt::fatal("sorting::sort: n exceeds the array size");
  sort(n, std::span<double>(arr.data(), static_cast<std::size_t>(arr.extent(1))));
}

}  // namespace sorting
