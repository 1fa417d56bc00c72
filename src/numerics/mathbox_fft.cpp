// The two FFTW transforms of real signals, the amplitude spectrum, the window
// functions and the power-of-two exponent.
#include <fftw3.h>

#include <cmath>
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
  for (int j = 0; j < n; ++j) out[j] /= dn;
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
