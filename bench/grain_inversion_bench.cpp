// Grain size by inverting the log-normal scattering model (gszupel2, ln = 1)
// on 20 waveforms x 30 spectrum points, against the literal form of the same
// search: every trial diameter evaluates lognorm afresh (199 bin integrals of
// the density and the single-size model at every weighted bin). Both must
// give identical diameters; the program stops with status 1 when they do not.
//   grain_inversion_bench [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/console.h"
#include "core/files.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "measurement/scatter_models.h"
#include "measurement/zupelbox_gsinvert.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWaveforms = 20, kPoints = 30;
// Must equal the answer Quiet writes to answer.txt, or the two searches would use different
// spreads.
constexpr double kSd = 0.3;

// Synthetic input shared by both searches, which take it as const so that neither can alter what
// the other sees.
struct Data {
  zupelbox::FileTable fil;
  rt::Array2<double> f, att;
  rt::Array1<double> t, ti, hve, lambda1, mu, dens1;
  zupelbox::Four tg, tig{0, 0, 1e9, 0}, ph{1e6, 20e6, 0, 0};
  Data() {
    f.allocate(kWaveforms, kPoints);
    att.allocate(kWaveforms, kPoints);
    for (auto* v : {&t, &ti, &hve, &lambda1, &mu, &dens1}) v->allocate(kWaveforms);
    fil(9) = "Zupel/analysis/Grain_size/GSLN_bench.txt";
    for (int i = 1; i <= kWaveforms; ++i) {
      t(i) = 1173.0 + 10 * i;
      ti(i) = i;
      scatter::Avg3 lame, mulame, ca;
      double dens = 0, vel = 0;
      matprop::eldtaust(t(i), lame, mulame, ca, dens, 0.0, vel);
      // One percent above the computed velocity, so the dens1 * hve * hve that literal() puts in
      // lame(3) is 1.0201 times dens * vel * vel. A search that ignored the waveform's own
      // velocity would then tend to show up as a difference.
      hve(i) = vel * 1.01;
      mu(i) = mulame(3);
      dens1(i) = dens;
      for (int j = 1; j <= kPoints; ++j) {
        // Frequencies run from 2.5 to 17 MHz, inside the 1 to 20 MHz given in ph.
        f(i, j) = (2.0 + 0.5 * j) * 1e6;
        double atl = 0, atlr = 0, atls = 0, x0l = 0, x0s = 0;
        scatter::cfloat xl;
        // The attenuation to invert comes from the single-size model at 21 to 40 um, whereas the
        // searches fit the log-normal one. The check is therefore that both agree, not that they
        // return these sizes.
        scatter::directscat(lame, mulame, ca, dens, t(i), 0, (20.0 + i) * 1e-6, f(i, j), atl, atlr, atls, x0l, x0s,
                            xl);
        att(i, j) = atl;
      }
    }
  }
};

// The console answer (the spread) and no console output while it runs.
struct Quiet {
  int saved = -1;
  // Made anew for each run, because the run before may have consumed the answer; the reset drops
  // console input left from it. Standard input stays on the file afterwards.
  Quiet() {
    (void)rt::write_file("answer.txt", "0.3\n");
    (void)std::freopen("answer.txt", "r", stdin);
    rt::reset_console_input();
    // Text still buffered must reach the real output before descriptor 1 is switched to /dev/null.
    // The destructor flushes for the opposite reason: the run's own text has to go to /dev/null
    // before the switch back.
    std::fflush(stdout);
    saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~Quiet() {
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
  }
};

void fast(const Data& d, rt::Array2<double>& di) {
  // A copy, since d is const and the shared table must stay as built.
  zupelbox::FileTable fil = d.fil;
  int num1 = 0;
  double sd = 0;
  Quiet q;
  zupelbox::gszupel2(fil, d.f, d.att, d.tg, d.tig, 0, kWaveforms, kPoints, d.t, d.ti, num1, d.ph, 0, di, sd, 1, d.hve,
                     d.lambda1, d.mu, d.dens1);
}

// The search of every point with lognorm evaluated at every trial.
void literal(const Data& d, rt::Array2<double>& di) {
  // The benchmark passes the same array at every iteration, so the old storage is released before
  // it is allocated again.
  di.release();
  di.allocate(kWaveforms, kPoints);
  for (int i = 1; i <= kWaveforms; ++i) {
    const int mat = d.ti(i) < d.tig(2) || d.ti(i) > d.tig(3) ? 1 : 2;
    double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
           covera = 1.0, csa = 0, rs = 0, v0l = 0;
    matprop::Err6 err;
    matprop::singel(mat, d.t(i), cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
    matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
    texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l,
                        eps_s);
    matprop::eldtaust(d.t(i), lame, mulame, ca, dens, 0, v0l);
    // These overrides must follow eldtaust, which fills lame, mulame and dens from the temperature
    // alone; the waveform's own velocity, mu and density then replace them.
    lame(3) = d.dens1(i) * d.hve(i) * d.hve(i);
    mulame(3) = d.mu(i);
    dens = d.dens1(i);
    for (int j = 1; j <= kPoints; ++j) {
      const double a = d.att(i, j);
      di(i, j) = 0.0;
      // Bisection from 1 um: the first trial is 1 + 149.5 = 150.5 um and all trials stay below
      // about 300 um. The step starts from the single-precision constant, since another rounding
      // could change the last bits of the diameters.
      double x = 1e-6, s = static_cast<double>(0.000299f);
      for (int k = 1; k <= 500; ++k) {
        s *= 0.5;
        const double dk = x + s;
        double atl = 0, x0l = 0, x0s = 0;
        scatter::cfloat xl;
        zupelbox::lognorm(dk, kSd, atl, d.f(i, j), 0, lame, mulame, ca, dens, d.t(i), x0l, x0s, xl);
        // Too little attenuation moves the lower bound up to the trial; otherwise the bound stays
        // and a smaller step is tried. The search ends only on a trial that reaches a, with a step
        // under 1e-8, so at k = 15 at the earliest (0.000299 / 32768 is about 9.1e-9). If every
        // trial stays below a, the diameter remains 0.
        if (atl < a) {
          x = dk;
        } else if (std::abs(s) < 1e-8 || atl == 0.0) {
          di(i, j) = dk;
          break;
        }
      }
    }
  }
}

const Data& data() {
  // First called by the comparison in main, so building the data falls outside both timings.
  static const Data d;
  return d;
}

void BM_Literal(benchmark::State& state) {
  rt::Array2<double> di;
  for (auto _ : state) literal(data(), di);
}
BENCHMARK(BM_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Gszupel2(benchmark::State& state) {
  rt::Array2<double> di;
  for (auto _ : state) fast(data(), di);
}
BENCHMARK(BM_Gszupel2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = fs::temp_directory_path() / ("grain_inversion_bench." + std::to_string(getpid()));
  fs::create_directories(dir / "Simulations/Density_Func");
  fs::create_directories(dir / "Zupel/analysis/Grain_size");
  // The file name in fil(9) and answer.txt are relative, so the move here must come before fast()
  // runs.
  fs::current_path(dir);
  rt::Array2<double> a, b;
  literal(data(), a);
  fast(data(), b);
  // Compares bit patterns, so even 0.0 against -0.0 counts as a difference. The sizes are tested
  // first to keep memcmp inside both arrays.
  const bool same = a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
  std::printf("diameters %s\n", same ? "identical" : "DIFFER");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return same ? 0 : 1;
}
