// Writes the example dataset examples/TRASKEL/ into the folder given as the
// only argument (the build runs it for the installation tree). The files are
// the same bytes at every run: the noise comes from a fixed-seed generator
// of our own and nothing depends on the clock.
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/array.h"
#include "core/files.h"
#include "core/format.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_ascan.h"
#include "numerics/mathbox_fft.h"

namespace fs = std::filesystem;
using namespace example_data;

namespace {

// splitmix64 with Box-Muller: a normal sequence that is the same on every
// standard library.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : s_(seed) {}
  double normal() {
    if (have_) {
      have_ = false;
      return spare_;
    }
    double u1 = uniform(), u2 = uniform();
    if (u1 < 1e-300) u1 = 1e-300;
    const double rad = std::sqrt(-2.0 * std::log(u1));
    spare_ = rad * std::sin(2.0 * M_PI * u2);
    have_ = true;
    return rad * std::cos(2.0 * M_PI * u2);
  }

 private:
  double uniform() {
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
  }
  std::uint64_t s_;
  bool have_ = false;
  double spare_ = 0.0;
};

// Echo train of one shot (volts at samples j = 1..kSamples, time j*0.01 us)
// built in the frequency domain on twice the record length, so that no echo
// wraps into the record.
std::vector<double> echoes(const ShotState& s) {
  const int n = 2 * kSamples;
  const int m = n / 2 + 1;
  const double df = kRate * 1e-6 / n;  // MHz per bin
  auto wavelet = [](double f) {
    return (1.0 - std::exp(-std::pow(f / kWaveletLowMHz, 2))) * std::exp(-std::pow(f / kWaveletHighMHz, 2));
  };
  // Scale so that an unattenuated echo peaks at kEchoAmplitude.
  double sum = wavelet(0.0) + wavelet((m - 1) * df);
  for (int k = 1; k < m - 1; ++k) sum += 2.0 * wavelet(k * df);
  const double scale = kEchoAmplitude * n / sum;
  rt::Array1<std::complex<double>> spectrum_bins;
  spectrum_bins.allocate(m);
  const double t_end = n * 1e6 / kRate - 2.0;  // us; later echoes are left out
  for (int k = 1;; ++k) {
    const double tk = echo_time(s, k);
    const double loss = (kAttA + s.att_b * std::pow(kWaveletLowMHz, 3)) * 2.0 * k * s.thickness_mm;
    if (tk > t_end || loss > 120.0) break;
    // The record's sample j lies at j*period: the echo centre tk sits at
    // offset tk - period from sample 1 (index 0 of the transform).
    const double delay = tk - 1e6 / kRate;
    for (int b = 0; b < m; ++b) {
      const double f = b * df;
      const double att_db = (kAttA + s.att_b * f * f * f) * 2.0 * k * s.thickness_mm;
      const double amp = scale * wavelet(f) * std::pow(10.0, -att_db / 20.0);
      spectrum_bins(b + 1) += std::polar(amp, -2.0 * M_PI * f * delay);
    }
  }
  rt::Array1<double> x;
  x.allocate(n);
  mathbox::dft_real1d_backward(x, spectrum_bins, n, m);
  std::vector<double> out(kSamples);
  for (int j = 0; j < kSamples; ++j) out[static_cast<std::size_t>(j)] = x(j + 1);
  return out;
}

// Volts of one shot: bang, echoes and noise.
std::vector<double> shot(const ShotState& s, Noise& noise) {
  std::vector<double> v = echoes(s);
  const double peak_time = kBangTime + kBangRise * std::sqrt(std::log(kBangPeak / kBangLevel));
  for (int j = 1; j <= kSamples; ++j) {
    const double t = j * 1e6 / kRate;
    const double z = (t - peak_time) / (t < peak_time ? kBangRise : kBangWidth);
    v[static_cast<std::size_t>(j - 1)] += kBangPeak * std::exp(-z * z) + kNoiseRms * noise.normal();
  }
  return v;
}

std::int16_t count_of(double v, int version) {
  if (version == 1) {
    const double u = std::clamp(std::round((v - kVoV1) / kVc), 0.0, 65535.0);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
  }
  return static_cast<std::int16_t>(std::clamp(std::round(v / kVc), -32768.0, 32767.0));
}

bool write_text(const fs::path& p, const std::string& s) {
  if (rt::write_file(p, s)) return true;
  std::fprintf(stderr, "make_examples: cannot write %s\n", p.string().c_str());
  return false;
}

// One measurement: A-scan, trigger and simulator files. temperature(t) and
// phase(t) describe the thermal cycle; the simulator runs from 0 to sim_end.
template <class Temp, class Ph>
bool measurement(const fs::path& folder, const std::string& ascan, int version, int shots, double sim_end,
                 std::uint64_t seed, Specimen specimen, Temp temperature, Ph phase) {
  Noise noise(seed);
  std::vector<std::int16_t> counts;
  counts.reserve(static_cast<std::size_t>(shots) * kSamples);
  std::string trig = "Time(sec)      TC1(C)\n";
  for (int i = 1; i <= shots; ++i) {
    const double t = i * kShotPeriod;
    const double tc = temperature(t);
    for (double v : shot(shot_state(tc, phase(t), specimen), noise)) counts.push_back(count_of(v, version));
    trig += rt::fmt("(F9.5, '  ' , F9.3)", t, tc);
  }
  zupelbox::AscanWrite h;
  h.version = version;
  h.ts = kTimeStamp;
  h.n = kSamples;
  h.sr = kRate;
  h.vc = kVc;
  h.vo = version == 1 ? kVoV1 : 0.0;
  if (!zupelbox::write_ascan((folder / ascan).string(), h, counts, shots)) return false;
  if (!write_text(folder / trigger_name(ascan), trig)) return false;
  std::string sim = "Time(sec) TC1(C) Dil(mm)\n(s) (C) (mm)\n";
  const long rows = std::lround(sim_end / kSimPeriod);
  for (long k = 0; k <= rows; ++k) {
    const double t = k * kSimPeriod;
    const double tc = temperature(t);
    const double r = strain(tc, austenite_fraction(tc, phase(t)));
    sim += rt::fmt("(F8.2, 2X, F9.3, 2X, F12.7)", t, tc, r * kWidthMm);
  }
  return write_text(folder / simulator_name(ascan), sim);
}

// The numbers of a table text after its header line, as written.
std::vector<double> numbers_after_header(const std::string& text, std::size_t max) {
  std::vector<double> v;
  std::size_t pos = text.find('\n');
  const char* p = text.c_str() + (pos == std::string::npos ? text.size() : pos + 1);
  while (v.size() < max) {
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    if (end == p) break;
    v.push_back(x);
    p = end;
  }
  return v;
}

// The console chain sizes a table by the first value after position keypos
// (1-based, among the first 800 numbers) equal to key: it must be the one
// at position expected.
bool key_first_at(const std::string& text, int keypos, double key_offset, int expected, const char* what) {
  const std::vector<double> v = numbers_after_header(text, 800);
  if (static_cast<int>(v.size()) < expected) return false;
  const double key = v[static_cast<std::size_t>(keypos - 1)] + key_offset;
  for (int k = keypos + 1; k <= static_cast<int>(v.size()); ++k)
    if (v[static_cast<std::size_t>(k - 1)] == key) {
      if (k == expected) return true;
      std::fprintf(stderr, "make_examples: %s: value %d equals the size key\n", what, k);
      return false;
    }
  std::fprintf(stderr, "make_examples: %s: the size key is not found\n", what);
  return false;
}

// The result table and the A-scan analysis table of HeatCool_01's shots.
bool heat_cool_tables(const fs::path& folder) {
  std::string result =
      "Temperature1 Temperature2 Temperature3 Temperature4 Stroke_Pos Force Dilatometer Time Waveform# "
      "AutoDelay(us) Delay(us) Amplitude Velocity HVE f0 Deltaf Att\n";
  std::string analysis = "Time(s) Temperature(C) Waveform Delay(us) Amplitude Velocity(mm/us) Other Fmin(MHz) "
                         "Fmax(MHz) F0(MHz) DF(MHz) Att(dB/mm)\n";
  for (int i = 1; i <= kHeatCoolShots; ++i) {
    const double t = i * kShotPeriod;
    const ShotState s = shot_state(cycle_temperature(t), cycle_phase(t), Specimen::HeatCool);
    const double delay = 2.0 * s.thickness_mm / s.velocity;
    const double amp = kEchoAmplitude * std::pow(10.0, -(kAttA + s.att_b * 125.0) * 2.0 * s.thickness_mm / 20.0);
    result += rt::fmt("(4F10.3,2F6.1,F12.7,F9.2,I6,2F14.9,F10.6,2F11.3,2F6.2,$)", s.tc,
                      s.tc + kTableTcOffset, s.tc + 2 * kTableTcOffset, s.tc + 3 * kTableTcOffset, 0.0, 0.0,
                      s.r * kWidthMm, t, i, delay, delay, amp, s.velocity * 1000.0, s.velocity * 1000.0, kTableF0,
                      kTableStep);
    analysis += rt::fmt("(F9.2,F10.3,I6,F14.9,F10.6,F11.6,F6.1,4F7.2,$)", t, s.tc, i, delay, amp, s.velocity,
                        0.0, kTableFmin, kTableFmax, kTableF0, kTableStep);
    for (int j = 1; j <= kTableSpectrum; ++j) {
      const double fr = kTableF0 + j * kTableStep, fa = kTableF0 + (j - 1) * kTableStep;
      result += rt::fmt("(F11.6,$)", kAttA + s.att_b * fr * fr * fr);
      analysis += rt::fmt("(F11.6,$)", kAttA + s.att_b * fa * fa * fa);
    }
    result += "\n";
    analysis += "\n";
  }
  // Row 2 starts with value 16 + kTableSpectrum + 1 (its waveform number is
  // 9 further on) and 11 + kTableSpectrum + 1 (its step 11 further on).
  if (!key_first_at(result, 9, 1.0, 16 + kTableSpectrum + 9, kHeatCoolResult)) return false;
  if (!key_first_at(analysis, 11, 0.0, 11 + kTableSpectrum + 11, kHeatCoolAnalysis)) return false;
  return write_text(folder / kHeatCoolResult, result) && write_text(folder / kHeatCoolAnalysis, analysis);
}

// One record of a format list, without its line end.
template <class... A>
std::string record(std::string_view f, const A&... a) {
  std::string s = rt::fmt(f, a...);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// The cooling tables of the multi-file window's example project.
bool dilatometry_tables(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  bool ok = !ec;
  for (const DilFile& f : kDilFiles) {
    std::string text = std::string(kDilHeader) + "\n";
    for (int j = 1; j <= f.lines; ++j) {
      const DilRow r = dil_row(f, j);
      text += record("(F9.3,1X,F8.2,1X,F9.4)", r.time, r.temp, r.dil) + "\n";
    }
    ok = ok && write_text(folder / dil_name(f.rate), text);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples <folder for TRASKEL>\n");
    return 2;
  }
  const fs::path root = argv[1];
  std::error_code ec;
  fs::create_directories(root / kPlateFolder, ec);
  fs::create_directories(root / kHeatCoolFolder, ec);
  if (ec) {
    std::fprintf(stderr, "make_examples: cannot create %s\n", root.string().c_str());
    return 1;
  }
  bool ok = true;
  std::uint64_t seed = 1;
  for (const auto& f : kPlateFiles) {
    const double sim_end = f.shots * kShotPeriod + kPlateSimExtra;
    ok = ok && measurement(
                   root / kPlateFolder, f.ascan, f.version, f.shots, sim_end, seed++, Specimen::Plate,
                   [](double) { return kRoomC; }, [](double) { return Phase::Heating; });
  }
  ok = ok && measurement(root / kHeatCoolFolder, kHeatCoolAscan, 5, kHeatCoolShots, kSimEnd, seed++,
                         Specimen::HeatCool, cycle_temperature, cycle_phase);
  ok = ok && heat_cool_tables(root / kHeatCoolFolder);
  ok = ok && dilatometry_tables(root.parent_path() / kDilProject / kDilDataset);
  return ok ? 0 : 1;
}
