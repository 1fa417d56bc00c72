// The two FFTW transforms of real signals, the amplitude spectrum, the window
// functions and the power-of-two exponent.
#include <fftw3.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "core/fatal.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_fft_detail.h"

// The lane helpers below take and return V4 by value; they are always
// inlined, so the calling convention GCC warns about never applies.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace mathbox {

namespace detail {

void need(long lbound, long ubound, long len, const char* what) {
  if (len > 0 && (lbound > 1 || ubound < len))
    rt::fatal(std::string(what) + ": array shorter than " + std::to_string(len) + " elements");
}

namespace {

// Two and four lanes of doubles (GNU vector extension: one SSE2 or one AVX
// register). They never cross a function boundary that is not inlined.
using V2 = double __attribute__((vector_size(16)));
using V4 = double __attribute__((vector_size(32)));

// The plans of the process, one per (length, direction, alignment of the
// input, alignment of the output), made with FFTW_ESTIMATE for one thread and
// run through the new-array execute on the caller's arrays. An estimated plan
// depends only on that key, so a kept plan computes bit for bit what a plan
// made for the call would. FFTW's planner is not thread safe: every planner
// call goes through planner_mutex. Executing a plan is thread safe, and a
// kept plan is never destroyed, so a plan once looked up runs unlocked.
enum class Dir { r2c, c2r };

struct PlanKey {
  int n;
  Dir dir;
  int align_in;
  int align_out;
  auto operator<=>(const PlanKey&) const = default;
};

// Bounds of the kept plans (an estimated plan holds a few n doubles of
// twiddle factors): beyond them a call plans, executes and destroys its own.
constexpr std::size_t max_plans = 64;
constexpr long max_kept_points = 1L << 23;

std::mutex planner_mutex;
std::map<PlanKey, fftw_plan>* kept_plans = nullptr;  // under planner_mutex; never freed
long kept_points = 0;                                // under planner_mutex

// The last kept plan this thread used: repeated calls of one key skip the lock.
thread_local PlanKey last_key{-1, Dir::r2c, 0, 0};
thread_local fftw_plan last_plan = nullptr;

// A plan for key made on the arrays in/out; the caller holds planner_mutex.
// FFTW_ESTIMATE plans without touching the arrays.
fftw_plan make_plan(const PlanKey& key, void* in, void* out) {
  static bool threads_ready = false;
  if (!threads_ready) {
    fftw_init_threads();
    threads_ready = true;
  }
  fftw_plan_with_nthreads(1);
  fftw_plan plan = key.dir == Dir::r2c ? fftw_plan_dft_r2c_1d(key.n, static_cast<double*>(in),
                                                              static_cast<fftw_complex*>(out), FFTW_ESTIMATE)
                                       : fftw_plan_dft_c2r_1d(key.n, static_cast<fftw_complex*>(in),
                                                              static_cast<double*>(out), FFTW_ESTIMATE);
  if (plan == nullptr)
    rt::fatal(key.dir == Dir::r2c ? "FFTW could not plan a real-to-complex transform"
                                  : "FFTW could not plan a complex-to-real transform");
  return plan;
}

void run(fftw_plan plan, Dir dir, void* in, void* out) {
  if (dir == Dir::r2c) fftw_execute_dft_r2c(plan, static_cast<double*>(in), static_cast<fftw_complex*>(out));
  else fftw_execute_dft_c2r(plan, static_cast<fftw_complex*>(in), static_cast<double*>(out));
}

// The transform of key on in/out, with the kept plan (made on first use).
void execute(const PlanKey& key, void* in, void* out) {
  if (last_plan != nullptr && key == last_key) {
    run(last_plan, key.dir, in, out);
    return;
  }
  fftw_plan plan = nullptr;
  bool kept = true;
  {
    std::lock_guard<std::mutex> lock(planner_mutex);
    if (kept_plans == nullptr) kept_plans = new std::map<PlanKey, fftw_plan>;
    if (auto it = kept_plans->find(key); it != kept_plans->end()) {
      plan = it->second;
    } else {
      plan = make_plan(key, in, out);
      kept = kept_plans->size() < max_plans && kept_points + key.n <= max_kept_points;
      if (kept) {
        kept_plans->emplace(key, plan);
        kept_points += key.n;
      }
    }
  }
  run(plan, key.dir, in, out);
  if (kept) {
    last_key = key;
    last_plan = plan;
  } else {
    std::lock_guard<std::mutex> lock(planner_mutex);
    fftw_destroy_plan(plan);
  }
}

double* as_real(std::complex<double>* p) { return reinterpret_cast<double*>(p); }

}  // namespace

void forward(const double* in, std::complex<double>* out, int n) {
  if (n < 1) return;
  // An out-of-place real-to-complex plan leaves its input untouched.
  double* x = const_cast<double*>(in);
  execute(PlanKey{n, Dir::r2c, fftw_alignment_of(x), fftw_alignment_of(as_real(out))}, x, out);
}

void backward(std::complex<double>* in, double* out, int n) {
  if (n < 1) return;
  // A complex-to-real plan overwrites its input (FFTW's default for it).
  execute(PlanKey{n, Dir::c2r, fftw_alignment_of(as_real(in)), fftw_alignment_of(out)}, in, out);
  const double dn = static_cast<double>(n);
  if ((n & (n - 1)) == 0) {
    // n a power of two: the product with 1/n (exact) is the quotient, bit
    // for bit, at a fraction of the cost.
    const double r = 1.0 / dn;
    for (int j = 0; j < n; ++j) out[j] *= r;
    return;
  }
  // Divided two at a time (the same quotients as one at a time).
  const V2 dn2 = V2{} + dn;
  int j = 0;
  for (; j + 1 < n; j += 2) {
    V2 v;
    std::memcpy(&v, &out[j], sizeof v);
    v /= dn2;
    std::memcpy(&out[j], &v, sizeof v);
  }
  if (j < n) out[j] /= dn;
}

namespace {

// Lane helpers for V2 and V4 (M: the mask type of V's comparisons).
template <class V>
using MaskOf = decltype(V{} < V{});

template <class V>
[[gnu::always_inline]] inline V bits_and(V a, long long m) {
  return reinterpret_cast<V>(reinterpret_cast<MaskOf<V>>(a) & m);
}
template <class V>
[[gnu::always_inline]] inline V select(MaskOf<V> m, V a, V b) {
  using M = MaskOf<V>;
  return reinterpret_cast<V>((reinterpret_cast<M>(a) & m) | (reinterpret_cast<M>(b) & ~m));
}
template <class V>
[[gnu::always_inline]] inline V splat(double d) {
  return V{} + d;
}

constexpr long long abs_mask = 0x7fffffffffffffffLL;
constexpr long long sign_mask = static_cast<long long>(0x8000000000000000ULL);

// atan2(y, x) of each lane for x, y with 2^-1000 <= max(|x|, |y|) < 2^1023;
// other lanes are flagged in `bad`. atan of the ratio r = min/max (0 <= r
// <= 1), reduced to |u| <= 0.42 by u = (min - max)/(min + max) above 0.66
// (atan r = pi/4 + atan u), by a rational approximation of degree 4/5 in u^2
// (Cephes' atan); then the octant and quadrant from the signs and the order
// of |x| and |y|, pi/2 and pi carried in two parts.
template <class V>
[[gnu::always_inline]] inline V atan2_lanes(V y, V x, MaskOf<V>& bad) {
  using M = MaskOf<V>;
  constexpr double pio4 = 7.85398163397448309616e-1, pio2 = 1.57079632679489661923e0;
  constexpr double pi_hi = 3.14159265358979323846e0, pi_lo = 1.2246467991473531772e-16;
  constexpr double morebits = 6.123233995736765886130e-17;  // pi/2 - pio2
  const V ax = bits_and(x, abs_mask), ay = bits_and(y, abs_mask);
  const M swap = ay > ax;
  const V lo = select(swap, ax, ay), hi = select(swap, ay, ax);
  bad = ~((hi >= splat<V>(0x1p-1000)) & (hi < splat<V>(0x1p1023)) & (lo <= hi));
  const M reduce = lo > 0.66 * hi;
  const V u = select(reduce, lo - hi, lo) / select(reduce, lo + hi, hi);
  const V z = u * u;
  const V p =
      (((-8.750608600031904122785e-1 * z - 1.615753718733365076637e1) * z - 7.500855792314704667340e1) * z -
       1.228866684490136173410e2) *
          z -
      6.485021904942025371773e1;
  const V q =
      ((((z + 2.485846490142306297962e1) * z + 1.650270098316988542046e2) * z + 4.328810604912902668951e2) *
           z +
       4.853903996359136964868e2) *
          z +
      1.945506571482613964425e2;
  const V w = u + u * (z * p / q);
  const V a = select(reduce, pio4 + (w + 0.5 * morebits), w);              // atan(lo/hi), 0..pi/4
  const V r = select(swap, pio2 - (a - morebits), a);                      // 0..pi/2
  const V s = select(reinterpret_cast<M>(x) < 0, (pi_hi - r) + pi_lo, r);  // x < 0 or x = -0
  return reinterpret_cast<V>(reinterpret_cast<M>(s) | (reinterpret_cast<M>(y) & sign_mask));
}

[[gnu::always_inline]] inline V2 sqrt_lanes(V2 v) {
#if defined(__SSE2__)
  return reinterpret_cast<V2>(_mm_sqrt_pd(reinterpret_cast<__m128d>(v)));
#else
  return V2{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}
[[gnu::always_inline]] inline V4 sqrt_lanes(V4 v) {
  const V2 lo = sqrt_lanes(V2{v[0], v[1]}), hi = sqrt_lanes(V2{v[2], v[3]});
  return V4{lo[0], lo[1], hi[0], hi[1]};
}

// hypot(x, y) of each lane, the operations of the C library's hypot (glibc
// 2.35 and later without FMA: sqrt(ax^2 + ay^2) corrected by one Newton step
// carried in the residual of the squares) in the same order, so the values
// are the library's; lanes that need its scaling (max above 2^511, or min
// below 2^-511 and not negligible), infinities and NaN are flagged in `bad`.
template <class V>
[[gnu::always_inline]] inline V hypot_lanes(V x, V y, MaskOf<V>& bad) {
  using M = MaskOf<V>;
  const V fx = bits_and(x, abs_mask), fy = bits_and(y, abs_mask);
  const M lt = fx < fy;
  const V ax = select(lt, fy, fx), ay = select(lt, fx, fy);
  const M tiny = ay < 0x1p-511;
  const M negligible = (tiny & (ax >= ay * 0x1p54)) | (ay <= ax * 0x1p-54);
  bad = ~(ax <= 0x1p511) | (tiny & ~negligible);
  const V h = sqrt_lanes(ax * ax + ay * ay);
  const M near = h <= 2.0 * ay;
  const V d1 = h - ay;
  const V t1a = ax * (2.0 * d1 - ax);
  const V t2a = (d1 - 2.0 * (ax - ay)) * d1;
  const V d2 = h - ax;
  const V t1b = 2.0 * d2 * (ax - 2.0 * ay);
  const V t2b = (4.0 * d2 - ay) * ay + d2 * d2;
  const V k = h - (select(near, t1a, t1b) + select(near, t2a, t2b)) / (2.0 * h);
  return select(negligible, ax + ay, k);
}

// Magnitude and phase of z[0..L-1] into mag and pha, L the lanes of V.
template <class V>
[[gnu::always_inline]] inline void magnitude_phase_block(const std::complex<double>* z, double* mag,
                                                         double* pha) {
  constexpr int lanes = sizeof(V) / sizeof(double);
  V x, y;
  for (int k = 0; k < lanes; ++k) {
    x[k] = z[k].real();
    y[k] = z[k].imag();
  }
  MaskOf<V> bad_mag, bad_pha;
  const V m = hypot_lanes(x, y, bad_mag);
  const V p = atan2_lanes(y, x, bad_pha);
  std::memcpy(mag, &m, sizeof m);
  std::memcpy(pha, &p, sizeof p);
  const MaskOf<V> bad = bad_mag | bad_pha;
  long long any = 0;
  for (int k = 0; k < lanes; ++k) any |= bad[k];
  if (__builtin_expect(any != 0, 0)) {
    for (int k = 0; k < lanes; ++k) {
      if (bad_mag[k]) mag[k] = std::abs(z[k]);
      if (bad_pha[k]) pha[k] = std::atan2(z[k].imag(), z[k].real());
    }
  }
}

// Blocks of L from z[0]; returns the number done (a multiple of L).
template <class V>
[[gnu::always_inline]] inline int magnitude_phase_blocks(const std::complex<double>* z, double* mag,
                                                         double* pha, int n) {
  constexpr int lanes = sizeof(V) / sizeof(double);
  int i = 0;
  for (; i + lanes <= n; i += lanes) magnitude_phase_block<V>(z + i, mag + i, pha + i);
  return i;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same in four lanes where the processor has AVX (no FMA: the values are
// those of two lanes).
[[gnu::target("avx")]] int magnitude_phase_avx(const std::complex<double>* z, double* mag, double* pha,
                                               int n) {
  return magnitude_phase_blocks<V4>(z, mag, pha, n);
}
bool have_avx() {
  static const bool yes = __builtin_cpu_supports("avx");
  return yes;
}
#endif
}  // namespace

void magnitude_phase(const std::complex<double>* z, double* mag, double* pha, int n) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (have_avx()) i = magnitude_phase_avx(z, mag, pha, n);
#endif
  i += magnitude_phase_blocks<V2>(z + i, mag + i, pha + i, n - i);
  if (i < n) {  // the last one, with 1 + 0i beside it
    const std::complex<double> two[2] = {z[i], 1.0};
    double m[2], p[2];
    magnitude_phase_block<V2>(two, m, p);
    mag[i] = m[0];
    pha[i] = p[0];
  }
}

namespace {
// Magnitudes of z[0..L-1] into mag, L the lanes of V.
template <class V>
[[gnu::always_inline]] inline void magnitude_block(const std::complex<double>* z, double* mag) {
  constexpr int lanes = sizeof(V) / sizeof(double);
  V x, y;
  for (int k = 0; k < lanes; ++k) {
    x[k] = z[k].real();
    y[k] = z[k].imag();
  }
  MaskOf<V> bad;
  const V m = hypot_lanes(x, y, bad);
  std::memcpy(mag, &m, sizeof m);
  long long any = 0;
  for (int k = 0; k < lanes; ++k) any |= bad[k];
  if (__builtin_expect(any != 0, 0))
    for (int k = 0; k < lanes; ++k)
      if (bad[k]) mag[k] = std::abs(z[k]);
}

template <class V>
[[gnu::always_inline]] inline int magnitude_blocks(const std::complex<double>* z, double* mag, int n) {
  constexpr int lanes = sizeof(V) / sizeof(double);
  int i = 0;
  for (; i + lanes <= n; i += lanes) magnitude_block<V>(z + i, mag + i);
  return i;
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx")]] int magnitude_avx(const std::complex<double>* z, double* mag, int n) {
  return magnitude_blocks<V4>(z, mag, n);
}
#endif
}  // namespace

void magnitude(const std::complex<double>* z, double* mag, int n) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (have_avx()) i = magnitude_avx(z, mag, n);
#endif
  i += magnitude_blocks<V2>(z + i, mag + i, n - i);
  for (; i < n; ++i) mag[i] = std::abs(z[i]);
}

namespace {
// The work blocks of a thread: a call takes a free block that is large enough
// (or replaces a free one that is too small) and gives it back at its end.
constexpr std::size_t pool_slots = 4;
constexpr std::size_t max_pooled_bytes = std::size_t{16} << 20;

struct Pool {
  struct Block {
    void* p = nullptr;
    std::size_t bytes = 0;
    bool used = false;
  };
  Block blocks[pool_slots];
  ~Pool() {
    for (Block& b : blocks) fftw_free(b.p);
  }
};
thread_local Pool pool;

void* take_block(std::size_t bytes, int& slot) {
  slot = -1;
  if (bytes <= max_pooled_bytes) {
    int free_slot = -1;
    for (int i = 0; i < static_cast<int>(pool_slots); ++i) {
      Pool::Block& b = pool.blocks[i];
      if (b.used) continue;
      if (b.bytes >= bytes) {
        b.used = true;
        slot = i;
        return b.p;
      }
      if (free_slot < 0) free_slot = i;
    }
    if (free_slot >= 0) {
      Pool::Block& b = pool.blocks[free_slot];
      fftw_free(b.p);
      b.p = fftw_malloc(bytes);
      b.bytes = b.p != nullptr ? bytes : 0;
      if (b.p == nullptr) rt::fatal("no memory for a transform work array");
      b.used = true;
      slot = free_slot;
      return b.p;
    }
  }
  void* p = fftw_malloc(bytes);
  if (p == nullptr) rt::fatal("no memory for a transform work array");
  return p;
}
}  // namespace

template <class T>
Buffer<T>::Buffer(std::size_t n) : p_(static_cast<T*>(take_block(sizeof(T) * (n > 0 ? n : 1), slot_))) {}
template <class T>
Buffer<T>::~Buffer() {
  if (slot_ >= 0) pool.blocks[slot_].used = false;
  else fftw_free(p_);
}
template class Buffer<double>;
template class Buffer<std::complex<double>>;

double powi(double x, int k) {
  double r = 1.0;
  double b = x;
  while (k > 0) {
    if (k & 1) r *= b;
    b *= b;
    k >>= 1;
  }
  return r;
}

}  // namespace detail

void dft_real1d_forward(const rt::Array1<double>& in, rt::Array1<std::complex<double>>& out, int n, int m) {
  detail::need(out.lbound(1), out.ubound(1), m, "dft_real1d_forward (out)");
  for (int k = 1; k <= m; ++k) out(k) = 0.0;
  if (n < 1) return;
  detail::need(in.lbound(1), in.ubound(1), n, "dft_real1d_forward (in)");
  detail::need(out.lbound(1), out.ubound(1), n / 2 + 1, "dft_real1d_forward (out)");
  if (m < n / 2 + 1) rt::fatal("dft_real1d_forward: m is below n/2 + 1");
  detail::forward(in.data(), out.data(), n);
}

void dft_real1d_backward(rt::Array1<double>& in, rt::Array1<std::complex<double>>& out, int n, int m) {
  if (n < 1) return;
  detail::need(in.lbound(1), in.ubound(1), n, "dft_real1d_backward (in)");
  detail::need(out.lbound(1), out.ubound(1), n / 2 + 1, "dft_real1d_backward (out)");
  detail::backward(out.data(), in.data(), n);
}

void magnitudes(const std::complex<double>* z, double* mag, int n) { detail::magnitude(z, mag, n); }

void rapidfft(int sr, const rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, int n1) {
  const int m1 = n1 / 2 + 1;
  detail::need(y.lbound(1), y.ubound(1), n1, "rapidfft (y)");
  detail::Buffer<std::complex<double>> out(static_cast<std::size_t>(m1));
  for (int k = 0; k < m1; ++k) out[k] = 0.0;
  detail::forward(y.data(), out.data(), n1);
  detail::need(amp.lbound(1), amp.ubound(1), m1, "rapidfft (amp)");
  detail::magnitude(out.data(), &amp(1), m1);
  const double half = sr * 0.5;
  for (int i = 1; i <= m1; ++i) fx(i) = (i - 1) * half / (m1 - 1);
}

namespace {
constexpr double two_pi = 6.283185307179586;
constexpr double four_pi = 12.566370614359172;
}  // namespace

void blackman_wind(rt::Array1<double>& black, int m) {
  if (m <= 0) return;
  if (m == 1) {
    black(1) = 1.0;
    return;
  }
  for (int i = 1; i <= m; ++i) {
    const double x = static_cast<double>(i) / m;
    black(i) = 0.42 - 0.5 * std::cos(two_pi * x) + 0.08 * std::cos(four_pi * x);
  }
}

void hanning_wind(rt::Array1<double>& hann, int m) {
  if (m <= 0) return;
  if (m == 1) {
    hann(1) = 1.0;
    return;
  }
  for (int i = 1; i <= m; ++i) hann(i) = 0.5 - 0.5 * std::cos(two_pi * static_cast<double>(i) / m);
}

int nextpow2(int x) {
  // Single-precision logarithms, quotient in extended precision: this fixes
  // the result at exact powers of two (see the tests) as the callers know it.
  if (x == 0) return 0;  // no meaningful exponent; the callers pass x >= 1
  const float ax = static_cast<float>(std::abs(static_cast<long>(x)));
  const float lx = std::log10(ax);
  const float l2 = std::log10(2.0f);
  const long double t = static_cast<long double>(lx) / static_cast<long double>(l2);
  return static_cast<int>(std::floor(t)) + 1;
}

}  // namespace mathbox
