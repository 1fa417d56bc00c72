// The two FFTW transforms of real signals, the amplitude spectrum, the window
// functions and the power-of-two exponent.
#include <fftw3.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "core/fatal.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_fft_detail.h"

namespace mathbox {

namespace detail {

void need(long lbound, long ubound, long len, const char* what) {
  if (len > 0 && (lbound > 1 || ubound < len))
    rt::fatal(std::string(what) + ": array shorter than " + std::to_string(len) + " elements");
}

namespace {

// Two lanes of doubles and the lane masks their comparisons give (GNU vector
// extension; one SSE2 register).
using V2 = double __attribute__((vector_size(16)));
using M2 = long long __attribute__((vector_size(16)));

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
  // Divided two at a time (the same quotients as one at a time).
  const double dn = static_cast<double>(n);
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

V2 bits_and(V2 a, long long m) { return reinterpret_cast<V2>(reinterpret_cast<M2>(a) & m); }
V2 select(M2 m, V2 a, V2 b) {
  return reinterpret_cast<V2>((reinterpret_cast<M2>(a) & m) | (reinterpret_cast<M2>(b) & ~m));
}

constexpr long long abs_mask = 0x7fffffffffffffffLL;
constexpr long long sign_mask = static_cast<long long>(0x8000000000000000ULL);

// atan2(y, x) of two lanes for x, y with 2^-1000 <= max(|x|, |y|) < 2^1023;
// other lanes are flagged in `bad`. atan of the ratio r = min/max (0 <= r
// <= 1), reduced to |u| <= 0.42 by u = (min - max)/(min + max) above 0.66
// (atan r = pi/4 + atan u), by a rational approximation of degree 4/5 in u^2
// (Cephes' atan); then the octant and quadrant from the signs and the order
// of |x| and |y|, pi/2 and pi carried in two parts.
V2 atan2_lanes(V2 y, V2 x, M2& bad) {
  constexpr double pio4 = 7.85398163397448309616e-1, pio2 = 1.57079632679489661923e0;
  constexpr double pi_hi = 3.14159265358979323846e0, pi_lo = 1.2246467991473531772e-16;
  constexpr double morebits = 6.123233995736765886130e-17;  // pi/2 - pio2
  const V2 ax = bits_and(x, abs_mask), ay = bits_and(y, abs_mask);
  const M2 swap = ay > ax;
  const V2 lo = select(swap, ax, ay), hi = select(swap, ay, ax);
  const V2 small_limit = V2{} + 0x1p-1000, big_limit = V2{} + 0x1p1023;
  bad = ~((hi >= small_limit) & (hi < big_limit) & (lo <= hi));
  const M2 reduce = lo > 0.66 * hi;
  const V2 u = select(reduce, lo - hi, lo) / select(reduce, lo + hi, hi);
  const V2 z = u * u;
  const V2 p =
      (((-8.750608600031904122785e-1 * z - 1.615753718733365076637e1) * z - 7.500855792314704667340e1) * z -
       1.228866684490136173410e2) *
          z -
      6.485021904942025371773e1;
  const V2 q =
      ((((z + 2.485846490142306297962e1) * z + 1.650270098316988542046e2) * z + 4.328810604912902668951e2) *
           z +
       4.853903996359136964868e2) *
          z +
      1.945506571482613964425e2;
  const V2 w = u + u * (z * p / q);
  const V2 a = select(reduce, pio4 + (w + 0.5 * morebits), w);               // atan(lo/hi), 0..pi/4
  const V2 r = select(swap, pio2 - (a - morebits), a);                       // 0..pi/2
  const V2 s = select(reinterpret_cast<M2>(x) < 0, (pi_hi - r) + pi_lo, r);  // x < 0 or x = -0
  return reinterpret_cast<V2>(reinterpret_cast<M2>(s) | (reinterpret_cast<M2>(y) & sign_mask));
}

}  // namespace

void phase(const std::complex<double>* z, double* out, int n) {
  int i = 0;
  for (; i + 1 < n; i += 2) {
    V2 a, b;  // (re, im) of z[i] and z[i + 1]
    std::memcpy(&a, &z[i], sizeof a);
    std::memcpy(&b, &z[i + 1], sizeof b);
    M2 bad;
    const V2 r = atan2_lanes(V2{a[1], b[1]}, V2{a[0], b[0]}, bad);
    std::memcpy(&out[i], &r, sizeof r);
    if ((bad[0] | bad[1]) != 0)
      for (int k = i; k < i + 2; ++k) out[k] = std::atan2(z[k].imag(), z[k].real());
  }
  if (i < n) {  // the last one alone, in a lane with atan2(0, 1) beside it
    M2 bad;
    const V2 r = atan2_lanes(V2{z[i].imag(), 0.0}, V2{z[i].real(), 1.0}, bad);
    out[i] = bad[0] ? std::atan2(z[i].imag(), z[i].real()) : r[0];
  }
}

template <class T>
Buffer<T>::Buffer(std::size_t n) : p_(static_cast<T*>(fftw_malloc(sizeof(T) * (n > 0 ? n : 1)))) {
  if (p_ == nullptr) rt::fatal("no memory for a transform work array");
}
template <class T>
Buffer<T>::~Buffer() {
  fftw_free(p_);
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

void rapidfft(int sr, const rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, int n1) {
  const int m1 = n1 / 2 + 1;
  detail::need(y.lbound(1), y.ubound(1), n1, "rapidfft (y)");
  detail::Buffer<std::complex<double>> out(static_cast<std::size_t>(m1));
  for (int k = 0; k < m1; ++k) out[k] = 0.0;
  detail::forward(y.data(), out.data(), n1);
  const double half = sr * 0.5;
  for (int i = 1; i <= m1; ++i) {
    fx(i) = (i - 1) * half / (m1 - 1);
    amp(i) = std::abs(out[i - 1]);
  }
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
