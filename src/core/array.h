// Resizable arrays of 1 to 4 indices, as the numerical and window code uses
// them: 1-based by default (any lower bound allowed), contiguous, allocated or
// not, never resized in place, and always bounds-checked: a bad index stops
// the program naming the source line of the access.
//
// Column-major by default (the first index runs fastest: what LAPACK is
// handed and what the tables read column by column need). RowArray2 is the
// row-major sibling with the same interface: row i is one contiguous run, as
// the waveform arrays (waveform, sample) need, whose kernels walk and
// transform one waveform at a time.
//
// A new array reads zero everywhere. Its storage comes from calloc, so a
// large array is mapped from fresh zero pages on first touch instead of
// being written over once more: allocating hundreds of megabytes of waveform
// arrays costs nothing until the samples are written.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <source_location>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/fatal.h"

namespace rt {

namespace detail {
// Integer types that may index an array: bool and the character types are
// integral too, but an index of that type is a slip (a flag or a letter
// passed where a position was meant), so it does not compile.
template <class I>
concept index_integer =
    std::is_integral_v<I> && !std::is_same_v<std::remove_cv_t<I>, bool> &&
    !std::is_same_v<std::remove_cv_t<I>, char> && !std::is_same_v<std::remove_cv_t<I>, wchar_t> &&
    !std::is_same_v<std::remove_cv_t<I>, char8_t> && !std::is_same_v<std::remove_cv_t<I>, char16_t> &&
    !std::is_same_v<std::remove_cv_t<I>, char32_t>;

// A list of element values for a fixed array of N: each converts to T, and a
// floating value never goes into an integer element.
template <class T, long N, class... U>
concept element_list = sizeof...(U) >= 1 && static_cast<long>(sizeof...(U)) <= N &&
                       (std::is_convertible_v<U, T> && ...) &&
                       !(std::is_integral_v<T> && (std::is_floating_point_v<std::remove_cvref_t<U>> || ...));
}  // namespace detail

// An index that remembers where it was written, so that a bounds violation
// names the caller's line. Converts implicitly from any integer type except
// bool and the character types.
struct Ix {
  long v;
  std::source_location loc;
  template <class I>
  requires detail::index_integer<I>
  [[gnu::always_inline]] constexpr Ix(I value, std::source_location where = std::source_location::current())
      : v(static_cast<long>(value)), loc(where) {}
};

// Bounds of one dimension: lower and upper, inclusive.
struct Bounds {
  long lo;
  long hi;
};

namespace detail {
[[noreturn]] void array_index_fault(const char* what, int dim, long index, long lo, long hi,
                                    const std::source_location& where);
[[noreturn]] void array_state_fault(const char* what, const std::source_location& where);
[[noreturn]] void array_dim_fault(int dim, int rank, const std::source_location& where);
[[noreturn]] void array_memory_fault(std::size_t bytes);

// Element storage of an array: n elements reading zero (or default
// constructed, for class types), never resized. Elements of a trivial type
// live in calloc storage, whose objects C++ creates implicitly with the
// zero bytes the allocator hands out; large blocks are fresh pages that the
// system maps zeroed when they are first touched.
template <class T>
class Storage {
  static constexpr bool trivial = std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>;

 public:
  Storage() = default;
  explicit Storage(std::size_t n) : p_(make(n, true)), n_(n) {
    if constexpr (!trivial) construct([&] { std::uninitialized_value_construct_n(p_, n_); });
  }
  Storage(const Storage& o) : p_(make(o.n_, false)), n_(o.n_) {
    if constexpr (trivial) {
      if (n_ > 0) std::memcpy(p_, o.p_, n_ * sizeof(T));
    } else {
      construct([&] { std::uninitialized_copy_n(o.p_, n_, p_); });
    }
  }
  Storage(Storage&& o) noexcept : p_(std::exchange(o.p_, nullptr)), n_(std::exchange(o.n_, 0)) {}
  // An assignment of the same size copies into the block it has (no fresh pages).
  Storage& operator=(const Storage& o) {
    if (this == &o) return *this;
    if (n_ == o.n_) {
      std::copy_n(o.p_, n_, p_);
      return *this;
    }
    *this = Storage(o);
    return *this;
  }
  Storage& operator=(Storage&& o) noexcept {
    std::swap(p_, o.p_);
    std::swap(n_, o.n_);
    return *this;
  }
  ~Storage() {
    if constexpr (!trivial) std::destroy_n(p_, n_);
    std::free(p_);
  }
  T* data() { return p_; }
  const T* data() const { return p_; }
  std::size_t size() const { return n_; }
  [[gnu::always_inline]] T& operator[](std::size_t i) { return p_[i]; }
  [[gnu::always_inline]] const T& operator[](std::size_t i) const { return p_[i]; }

 private:
  // Runs f, which constructs the elements; when it throws, the block is given back.
  template <class F>
  void construct(F f) {
    try {
      f();
    } catch (...) {
      std::free(p_);
      throw;
    }
  }
  static T* make(std::size_t n, bool zero) {
    if (n == 0) return nullptr;
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) array_memory_fault(static_cast<std::size_t>(-1));
    void* p = zero ? std::calloc(n, sizeof(T)) : std::malloc(n * sizeof(T));
    if (p == nullptr) array_memory_fault(n * sizeof(T));
    return static_cast<T*>(p);
  }
  T* p_ = nullptr;
  std::size_t n_ = 0;
};
}  // namespace detail

// Storage order of an array: column-major (the first index runs fastest) or
// row-major (the last index runs fastest).
enum class Layout { column, row };

template <class T, int R, Layout L = Layout::column>
class Array {
  static_assert(R >= 1 && R <= 4, "arrays have 1 to 4 indices");

 public:
  using value_type = T;
  static constexpr int rank = R;
  static constexpr Layout layout = L;

  Array() = default;

  // allocate(n1, ..., nR): 1-based extents; an extent below 1 gives an empty
  // dimension. Allocating an allocated array stops the program.
  using SL = std::source_location;
  void allocate(long n1, SL w = SL::current()) requires(R == 1) { allocate_bounds({Bounds{1, n1}}, w); }
  void allocate(long n1, long n2, SL w = SL::current()) requires(R == 2) {
    allocate_bounds({Bounds{1, n1}, Bounds{1, n2}}, w);
  }
  void allocate(long n1, long n2, long n3, SL w = SL::current()) requires(R == 3) {
    allocate_bounds({Bounds{1, n1}, Bounds{1, n2}, Bounds{1, n3}}, w);
  }
  void allocate(long n1, long n2, long n3, long n4, SL w = SL::current()) requires(R == 4) {
    allocate_bounds({Bounds{1, n1}, Bounds{1, n2}, Bounds{1, n3}, Bounds{1, n4}}, w);
  }
  // allocate with explicit lower and upper bounds per dimension.
  void allocate_bounds(std::array<Bounds, R> b,
                       std::source_location where = std::source_location::current()) {
    if (allocated_) detail::array_state_fault("allocate of an array that is already allocated", where);
    std::size_t total = 1;
    for (int d = 0; d < R; ++d) {
      lo_[d] = b[d].lo;
      ext_[d] = b[d].hi >= b[d].lo ? b[d].hi - b[d].lo + 1 : 0;
      total *= static_cast<std::size_t>(ext_[d]);
    }
    data_ = detail::Storage<T>(total);
    allocated_ = true;
  }
  void deallocate(std::source_location where = std::source_location::current()) {
    if (!allocated_) detail::array_state_fault("deallocate of an array that is not allocated", where);
    release();
  }
  // Releases when allocated, does nothing otherwise (the "release before the next load" step).
  void release() {
    data_ = detail::Storage<T>();
    allocated_ = false;
    for (int d = 0; d < R; ++d) {
      lo_[d] = 1;
      ext_[d] = 0;
    }
  }
  bool allocated() const { return allocated_; }

  // Element access, bounds-checked in every build. The indices carry the
  // caller's source location (see Ix).
  // The access path is inlined into the caller even where the caller is
  // built without optimisation (the sanitized build, the debug tests): as
  // calls, the check and the offset would cost the numerical loops there
  // most of their time.
  [[gnu::always_inline]] T& operator()(Ix i) requires(R == 1) { return data_[offset(i)]; }
  [[gnu::always_inline]] T& operator()(Ix i, Ix j) requires(R == 2) { return data_[offset(i, j)]; }
  [[gnu::always_inline]] T& operator()(Ix i, Ix j, Ix k) requires(R == 3) { return data_[offset(i, j, k)]; }
  [[gnu::always_inline]] T& operator()(Ix i, Ix j, Ix k, Ix l) requires(R == 4) {
    return data_[offset(i, j, k, l)];
  }
  [[gnu::always_inline]] const T& operator()(Ix i) const requires(R == 1) { return data_[offset(i)]; }
  [[gnu::always_inline]] const T& operator()(Ix i, Ix j) const requires(R == 2) { return data_[offset(i, j)]; }
  [[gnu::always_inline]] const T& operator()(Ix i, Ix j, Ix k) const requires(R == 3) {
    return data_[offset(i, j, k)];
  }
  [[gnu::always_inline]] const T& operator()(Ix i, Ix j, Ix k, Ix l) const requires(R == 4) {
    return data_[offset(i, j, k, l)];
  }

  // Bounds and extent of dimension dim (1..R); another dim stops the program
  // naming the caller's line.
  long lbound(int dim, SL where = SL::current()) const { return lo_[dim_index(dim, where)]; }
  long ubound(int dim, SL where = SL::current()) const {
    int d = dim_index(dim, where);
    return lo_[d] + ext_[d] - 1;
  }
  long extent(int dim, SL where = SL::current()) const { return ext_[dim_index(dim, where)]; }
  std::size_t size() const { return data_.size(); }
  bool empty() const { return data_.size() == 0; }

  // Contiguous storage, in the array's layout.
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }
  std::span<T> flat() { return {data_.data(), data_.size()}; }
  std::span<const T> flat() const { return {data_.data(), data_.size()}; }
  void fill(const T& v) { std::fill_n(data_.data(), data_.size(), v); }

  // Column j (every first index at second index j) of a column-major
  // 2-index array, contiguous.
  std::span<T> column(Ix j) requires(R == 2 && L == Layout::column) {
    long jj = check(1, j);
    return std::span<T>(data_.data() + jj * ext_[0], static_cast<std::size_t>(ext_[0]));
  }
  // Row i (every second index at first index i) of a row-major 2-index
  // array, contiguous: element (i, j) is row(i)[j - lbound(2)].
  std::span<T> row(Ix i) requires(R == 2 && L == Layout::row) {
    long ii = check(0, i);
    return std::span<T>(data_.data() + ii * ext_[1], static_cast<std::size_t>(ext_[1]));
  }
  std::span<const T> row(Ix i) const requires(R == 2 && L == Layout::row) {
    long ii = check(0, i);
    return std::span<const T>(data_.data() + ii * ext_[1], static_cast<std::size_t>(ext_[1]));
  }

 private:
  static int dim_index(int dim, const SL& where) {
    if (dim < 1 || dim > R) detail::array_dim_fault(dim, R, where);
    return dim - 1;
  }
  [[gnu::always_inline]] long check(int d, const Ix& i) const {
    if (!allocated_) detail::array_state_fault("access to an array that is not allocated", i.loc);
    long k = i.v - lo_[d];
    if (k < 0 || k >= ext_[d])
      detail::array_index_fault("index out of bounds", d + 1, i.v, lo_[d], lo_[d] + ext_[d] - 1, i.loc);
    return k;
  }
  // Offset of the element (i...) in the storage; the first index checked is
  // the one that runs fastest.
  template <class... I>
  [[gnu::always_inline]] std::size_t offset(const I&... i) const {
    const Ix* idx[R] = {&i...};
    std::size_t off = 0;
    std::size_t stride = 1;
    if constexpr (L == Layout::column) {
      for (int d = 0; d < R; ++d) {
        off += static_cast<std::size_t>(check(d, *idx[d])) * stride;
        stride *= static_cast<std::size_t>(ext_[d]);
      }
    } else {
      for (int d = R - 1; d >= 0; --d) {
        off += static_cast<std::size_t>(check(d, *idx[d])) * stride;
        stride *= static_cast<std::size_t>(ext_[d]);
      }
    }
    return off;
  }

  detail::Storage<T> data_;
  // Plain arrays, not std::array: their element access is no call in an
  // unoptimised caller.
  long lo_[R] = {};
  long ext_[R] = {};
  bool allocated_ = false;
};

template <class T>
using Array1 = Array<T, 1>;
template <class T>
using Array2 = Array<T, 2>;
template <class T>
using Array3 = Array<T, 3>;
template <class T>
using Array4 = Array<T, 4>;
// Row-major 2-index array: row i contiguous.
template <class T>
using RowArray2 = Array<T, 2, Layout::row>;

// Fixed-size 1-based array (Fortran "dimension(n)" that is never allocated):
// allocated at construction, bounds-checked like Array.
template <class T, long N>
class Fixed1 {
 public:
  Fixed1() : v_{} {}
  // Fixed1<double, 3> v{1, 2, 3}: up to N values, the elements not given are
  // zero (value-initialised). More than N values do not compile.
  template <class... U>
  requires detail::element_list<T, N, U...>
  explicit(sizeof...(U) == 1) Fixed1(U&&... init) : v_{static_cast<T>(std::forward<U>(init))...} {}
  [[gnu::always_inline]] T& operator()(Ix i) { return v_[check(i)]; }
  [[gnu::always_inline]] const T& operator()(Ix i) const { return v_[check(i)]; }
  T* data() { return v_; }
  const T* data() const { return v_; }
  static constexpr long size() { return N; }
  void fill(const T& x) { std::fill_n(v_, N, x); }

 private:
  [[gnu::always_inline]] std::size_t check(const Ix& i) const {
    if (i.v < 1 || i.v > N) detail::array_index_fault("index out of bounds", 1, i.v, 1, N, i.loc);
    return static_cast<std::size_t>(i.v - 1);
  }
  T v_[N];
};

// Gives the allocatable array a the extents n... (lower bounds 1) filled with
// zeros: released and allocated again, or, when it already has exactly those
// extents, cleared in place (a reload of the same size then costs no fresh
// pages: the waveform arrays run to hundreds of megabytes).
template <class A, class... N>
void renew(A& a, N... n) {
  const long want[] = {static_cast<long>(n)...};
  bool same = a.allocated();
  for (int d = 0; same && d < static_cast<int>(sizeof...(N)); ++d)
    same = a.lbound(d + 1) == 1 && a.extent(d + 1) == (want[d] > 0 ? want[d] : 0L);
  if (same) {
    a.fill(typename A::value_type{});
    return;
  }
  a.release();
  a.allocate(n...);
}

}  // namespace rt
