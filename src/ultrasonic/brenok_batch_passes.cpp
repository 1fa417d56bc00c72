// The measuring pass of the single scan and the synchronisation pass.
#include "ultrasonic/brenok_batch_passes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/constants.h"
#include "core/files.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/units.h"
#include "kit/kit.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_sync.h"
#include "measurement/zupelbox_xcorr.h"
#include "plots/gnuplot_decay_fits.h"
#include "plots/gnuplot_stage.h"
#include "ultrasonic/brenok_analysis_waveform.h"
#include "ultrasonic/brenok_kernel_args.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

using rt::kNaN;
const std::string kDecayBatch = decay_table();

// Working files of the single scan, fit_file(1..11).
const std::string kFitFiles[] = {rt::scratch("tmp/b_fitlog.txt"),
                                 rt::scratch("tmp/b_Interpol.txt"),
                                 rt::scratch("tmp/b_Interpol1.txt"),
                                 rt::scratch("tmp/b_Interpol4.txt"),
                                 rt::scratch("tmp/b_fitlog2.txt"),
                                 rt::scratch("tmp/b_Interpol5.txt"),
                                 rt::scratch("tmp/b_fitlog6.txt"),
                                 rt::scratch("tmp/b_fitlog7.txt"),
                                 rt::scratch("tmp/b_Interpol7.txt"),
                                 rt::scratch("tmp/b_fitlog10.txt"),
                                 rt::scratch("tmp/Attenuation_Spectrum.txt")};

void remove_file(const char* path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// The gates lb, rb of the state record as the kernels take them (1:2).
rt::Array1<double> pass_gate_lb, pass_gate_rb;

void prepare_work_arrays(int rave) {
  for (auto* a : {&pass_gate_lb, &pass_gate_rb, &sv::lbc, &sv::rbc}) ensure(*a, 2);
  for (auto* a : {&sv::x_decay, &sv::y_decay}) ensure(*a, 10);
  ensure(sv::out5, 50);
  if (!sv::n_decay.allocated() || sv::n_decay.ubound(1) < sv::nwf) {
    sv::n_decay.release();
    sv::n_decay.allocate(sv::nwf);
    sv::n_decay.fill(0);
  }
  ensure(sv::lbr, rave, 2);
  ensure(sv::rbr, rave, 2);
  ensure(sv::max_amplitude_echo_ref, rave);
  for (int g = 1; g <= 2; ++g) pass_gate_lb(g) = sv::lb(g), pass_gate_rb(g) = sv::rb(g);
}

// Where the measurement of one waveform writes besides the waveform's own
// entries of the state record: its gates (lb, rb: the two analysis gates;
// lbc, rbc: the current waveform's), the decay points, the filter's
// frequency axis, the material it refreshes, the correlation's spectra and
// values, and where its two tables go (null: appended to the block file
// and the decay table at once). The pass on one thread uses the state
// record's own; each further thread has copies of its own.
struct Scratch {
  rt::Array1<double>& lb;
  rt::Array1<double>& rb;
  rt::Array1<double>& lbc;
  rt::Array1<double>& rbc;
  rt::Array1<double>& x_decay;
  rt::Array1<double>& y_decay;
  rt::Array1<double>& f;
  zupelbox::GateMaterial material;
  zupelbox::XcorrResults results;
  std::string* block = nullptr;
  std::string* decay = nullptr;
  bool record = false;  // the state record's own: its gates lb, rb follow each waveform measured
};

Scratch record_scratch() {
  return {pass_gate_lb, pass_gate_rb,    sv::lbc,         sv::rbc, sv::x_decay, sv::y_decay,
          sv::f,        gate_material(), xcorr_results(), nullptr, nullptr,     true};
}

// Gates, decay points and analysis gates of waveform wf by method; false
// when a gate kernel finds no such waveform to read. The reference gates
// are placed on the pass's own thread only (`shared`): a thread of a pass
// in parallel starts once every reference row has its gates.
bool place_gates(int wf, int rave, Scratch& s, bool shared) {
  if (sv::imet == 1) {
    return zupelbox::window_center(gate_waveform(sv::wave1, wf), sv::cent, sv::echo1, sv::d_fix_velocity,
                                   s.material, {s.lb, s.rb},
                                   {sv::max_amplitude_echo, sv::max_amplitude_echo_time});
  }
  if (sv::imet != 2) return true;
  bool ok = true;
  for (int k = 1; shared && k <= rave; ++k) {
    sv::i_rave = std::min(sv::wfr + k - 1, sv::nwfr);
    // The gates of reference row k are placed once: a row whose left bound
    // is still (about) 0 has not been placed yet. Each row is tested on its
    // own, so every averaged reference waveform gets its gates.
    if (static_cast<float>(sv::lbr(k, 1)) < 0.01f)
      ok = zupelbox::window_center_ref(reference_gate_waveform(sv::i_rave), sv::cent, k, s.material, sv::lbr,
                                       sv::rbr, sv::max_amplitude_echo_ref) &&
           ok;
  }
  ok = zupelbox::window_center_decay(gate_waveform(sv::wave, wf), 2, s.material, sv::n_decay, s.x_decay,
                                     s.y_decay, s.decay) &&
       ok;
  ok = zupelbox::window_center_cur(gate_waveform(sv::wave1, wf), sv::cent, sv::i_pitch, sv::pitch_windleft,
                                   s.material, {s.lbc, s.rbc},
                                   {sv::max_amplitude_echo, sv::max_amplitude_echo_time}) &&
       ok;
  if (!ok) return false;
  if (sv::i_pitch == 0) {
    s.lb(1) = sv::lbr(1, 1);
    s.rb(1) = sv::rbr(1, 1);
    s.lb(2) = s.lbc(2);
    s.rb(2) = s.rbc(2);
  } else if (sv::i_pitch == 1) {
    s.lb(1) = s.lb(2) = sv::pitch_windleft;
    s.rb(1) = s.rb(2) = sv::pitch_windleft + sv::ws;
  }
  return true;
}

// Attenuation spectrum of waveform wf (dB/mm) from the two gate spectra.
void store_attenuation(int wf, const zupelbox::XcorrResults& r) {
  double path = 0.0;
  if (sv::imet == 1) path = 2 * sv::thick(wf) * 1000;
  else if (sv::imet == 2) path = 2 * sv::echo * sv::thick(wf) * 1000;
  else return;
  const long n = std::min<long>({sv::n3 / 2 + 1, sv::att2.ubound(2), static_cast<long>(r.out1.size()),
                                 static_cast<long>(r.out2.size())});
  for (long j = 1; j <= n; ++j)
    sv::att2(wf, j) = -20 * std::log10(sv::gfunc * r.out2(j) / r.out1(j) / r.max_amp_rat) / path;
}

// The measurement of waveform wf: bang removal and filter, noise, gates,
// decay points, delay and spectra, criteria and attenuation. `shared`: on
// the pass's own thread, which also writes what all waveforms share (the
// reference gates, the arrays filled whole).
// False when the kernels find no such waveform.
bool measure(int wf, int rave, int rave_rows, Scratch& s, bool shared) {
  if (sv::imet == 1 || sv::imet == 2) {
    zupelbox::rem_bang_sing(sv::wave, sv::wave2, sv::twi, wf, sv::nwf, sv::sc, sv::up, sv::sr);
    zupelbox::hpfilt_sing(sv::wave2, sv::wave1, s.f, sv::fftwav, sv::fftwav2, sv::fcut, sv::hcut, wf, sv::nwf,
                          sv::sc, sv::sr, sv::hfac, sv::up, sv::fact_hpfil);
  }
  if (sv::i_pitch == 1)
    zupelbox::get_rms_back_noise(sv::wave1, sv::twi, sv::i_pitch, sv::rms_back_noise, sv::pitch_windleft,
                                 sv::ws, sv::sc, wf);
  zupelbox::noise_level2(sv::twi, sv::wave, sv::fftwavnoise, sv::sc, sv::nwf, wf, sv::hfac, sv::fcut, sv::sr,
                         sv::mean_noise_f);
  if (sv::cri == 0.0) sv::hcut_2(wf) = sv::hcut;
  sv::lcut_2(wf) = sv::lcut;
  if (shared) {
    sv::de2.fill(kNaN);
    sv::de4.fill(kNaN);
  }

  bool ok = place_gates(wf, rave, s, shared);

  // The delay measurement creates the peak-refinement arrays afresh: none
  // may be left by the previous waveform or by a single analysis.
  s.results.gaux.release();
  s.results.gauy.release();
  if (ok) {
    const auto settings = xcorr_settings(wf, s.lb, s.rb, rave_rows);
    ok = s.block ? zupelbox::delay_meas2(delay_rows(), settings, s.results, sv::mean_noise, *s.block)
                 : zupelbox::delay_meas2(delay_rows(), settings, s.results, sv::mean_noise, kBlockFileUnit);
  }
  if (!ok) return false;
  if (s.record)
    for (int g = 1; g <= 2; ++g) sv::lb(g) = s.lb(g), sv::rb(g) = s.rb(g);

  if (sv::i_pitch == 0) sv::mean_noise(wf) = sv::rms_signal(wf) / sv::rms_laser_noise(wf);
  else if (sv::i_pitch == 1) sv::mean_noise(wf) = sv::rms_back_noise(wf);
  if (saturation_found(wf, s.lb, s.rb)) sv::mean_noise(wf) = 0.0;

  if (sv::cri_lnoi == 1)
    sv::fl_cri_lnoi(wf) =
        criterion_lnoi(sv::mean_noise(wf), sv::d_th_sn, sv::fmax_t2(wf), sv::hcut_2(wf), sv::fl_cri_lnoi(wf));
  else if (shared) sv::fl_cri_lnoi.fill(2.0);
  if (sv::cri_bs == 1)
    sv::fl_cri_bs(wf) = criterion_bs(sv::rms_signal(wf), sv::rms_bs_ampl(wf), sv::d_th_bs, sv::fl_cri_bs(wf));
  else if (shared) sv::fl_cri_bs.fill(2.0);

  store_attenuation(wf, s.results);
  sv::k_1(wf) = largest_number(sv::out5);
  sv::k_4(wf) = s.results.gxc;
  sv::k_5(wf) = s.results.n8;
  sv::k_6(wf) = s.results.n6;

  s.results.gaux.release();
  s.results.gauy.release();
  return true;
}

// What a waveform's measurement may take over from the one before when a
// kernel finds nothing to set it from: the analysis gates, the current
// waveform's second gate, the usable upper frequency, the gain ratio and
// the reference time.
struct Carry {
  std::array<double, 2> lb{}, rb{};
  double lbc2 = 0, rbc2 = 0, fmax = 0, max_amp_rat = 0, tref = 0;
};

Carry carry_of(const Scratch& s) {
  return {{s.lb(1), s.lb(2)}, {s.rb(1), s.rb(2)},    s.lbc(2),      s.rbc(2),
          s.results.fmax,     s.results.max_amp_rat, s.results.tref};
}

void set_carry(Scratch& s, const Carry& c) {
  for (int g = 1; g <= 2; ++g) s.lb(g) = c.lb[g - 1], s.rb(g) = c.rb[g - 1];
  s.lbc(2) = c.lbc2, s.rbc(2) = c.rbc2;
  s.results.fmax = c.fmax, s.results.max_amp_rat = c.max_amp_rat, s.results.tref = c.tref;
}

// No value of the carry is left unset (not a number); the current
// waveform's own gates count with references (imet 2) only.
bool set_whole(const Carry& c) {
  for (double v : {c.lb[0], c.lb[1], c.rb[0], c.rb[1], c.fmax, c.max_amp_rat, c.tref})
    if (std::isnan(v)) return false;
  return sv::imet != 2 || !(std::isnan(c.lbc2) || std::isnan(c.rbc2));
}

// The copies a further thread of the pass measures with, made from the
// state record as the pass's first waveform left it.
struct OwnScratch {
  rt::Array1<double> lb = pass_gate_lb, rb = pass_gate_rb, lbc = sv::lbc, rbc = sv::rbc,
                     x_decay = sv::x_decay, y_decay = sv::y_decay, f = sv::f;
  matprop::Avg3 lame = sv::lame;
  double dens = sv::dens, del = sv::del;
  rt::Array1<double> gaux, gauy, amprat = sv::amprat, fa = sv::fa, out1 = sv::out1, out2 = sv::out2;
  double tref = sv::tref, fmax = sv::fmax, gxc = sv::gxc, max_amp_rat = sv::max_amp_rat;
  int n8 = sv::n8, n6 = sv::n6;

  Scratch view() {
    return {lb,
            rb,
            lbc,
            rbc,
            x_decay,
            y_decay,
            f,
            {lame, dens, del},
            {gaux, gauy, amprat, fa, out1, out2, sv::hcut_2, tref, fmax, n8, n6, gxc, sv::fmax_t2, sv::ampcor,
             max_amp_rat, sv::rms_signal}};
  }
};

// Waveform wf has the rows, the temperature and the thickness the kernels
// of the pass read.
bool present(int wf) {
  const auto row = [wf](const rt::RowArray2<double>& a) {
    return a.allocated() && wf >= a.lbound(1) && wf <= a.ubound(1) && a.lbound(2) <= 1 &&
           a.ubound(2) >= sv::sc;
  };
  const auto value = [wf](const rt::Array1<double>& a) {
    return a.allocated() && wf >= a.lbound(1) && wf <= a.ubound(1);
  };
  return sv::sc >= 1 && row(sv::wave) && row(sv::wave1) && row(sv::wave2) && row(sv::twi) && value(sv::t) &&
         value(sv::thick);
}

constexpr int kPassChunk = 8;                // waveforms a thread of the pass takes at a time
constexpr int kPassWaveformsPerThread = 16;  // the least worth a thread of its own

// The entries of a waveform its measurement reads before it writes them
// (or leaves as they are when a kernel finds nothing to set them from): a
// waveform measured again starts from them as they were before the pass.
struct Entries {
  std::vector<rt::Array1<double>*> arrays = {&sv::mean_noise,
                                             &sv::fmax_t2,
                                             &sv::fl_cri_lnoi,
                                             &sv::fl_cri_bs,
                                             &sv::hcut_2,
                                             &sv::rms_signal,
                                             &sv::ampcor,
                                             &sv::max_amplitude_echo,
                                             &sv::max_amplitude_echo_time,
                                             &sv::fact_hpfil,
                                             &sv::mean_noise_f,
                                             &sv::rms_back_noise};
  std::vector<rt::Array1<double>> kept;
  Entries() {
    for (auto* a : arrays) kept.push_back(*a);
  }
  void restore(int from, int to) {
    for (std::size_t k = 0; k < arrays.size(); ++k) {
      rt::Array1<double>& a = *arrays[k];
      if (!a.allocated()) continue;
      for (int wf = std::max<int>(from, a.lbound(1)); wf <= std::min<int>(to, a.ubound(1)); ++wf)
        a(wf) = kept[k](wf);
    }
  }
};

// The waveforms first .. last of a pass in parallel, over `threads` threads,
// each taking chunks of kPassChunk waveforms in order. The tables of
// waveform wf go to block[wf - wstart], decay[wf - wstart]. A chunk whose
// first waveform leaves some of its carry unset depends on the waveform
// before it: the thread leaves it, and it is measured in order on this
// thread once the chunk before is known; so is the last chunk, so that the
// state record's scratch is the last waveform's. `failed` names the first
// waveform the kernels found missing (0: none), `done` the waveforms
// measured in order from first (fewer after STOP or a failure).
struct ParallelPass {
  int first, last, rave, rave_rows, threads;
  std::vector<std::string>& block;
  std::vector<std::string>& decay;
  int failed = 0;
  int done = 0;

  void run(const std::function<void(int)>& progress_of) {
    const int n = last - first + 1;
    const int chunks = (n + kPassChunk - 1) / kPassChunk;
    std::vector<char> ready(static_cast<std::size_t>(chunks), 0), whole(static_cast<std::size_t>(chunks), 0);
    std::vector<int> missing(static_cast<std::size_t>(chunks), 0);
    std::vector<Carry> end(static_cast<std::size_t>(chunks));
    Entries entries;
    std::atomic<int> next{0}, measured{0};
    std::atomic<bool> halt{false};
    std::mutex error_mutex;
    std::exception_ptr error;
    const Carry unset{{kNaN, kNaN}, {kNaN, kNaN}, kNaN, kNaN, kNaN, kNaN, kNaN};
    const auto from_of = [&](int c) { return first + c * kPassChunk; };
    const auto to_of = [&](int c) { return std::min(last, from_of(c) + kPassChunk - 1); };
    // Measures chunk c; a thread (`leave`) stops after a first waveform that
    // did not set its whole carry.
    const auto chunk_waveforms = [&](int c, Scratch& s, bool leave) {
      const auto u = static_cast<std::size_t>(c);
      for (int wf = from_of(c); wf <= to_of(c); ++wf) {
        const auto at = static_cast<std::size_t>(wf - sv::wstart);
        block[at].clear(), decay[at].clear();
        s.block = &block[at], s.decay = &decay[at];
        if (!measure(wf, rave, rave_rows, s, false)) {
          missing[u] = wf;
          return;
        }
        if (wf == from_of(c)) {
          whole[u] = set_whole(carry_of(s));
          if (leave && !whole[u]) return;
        }
      }
      end[u] = carry_of(s);
    };
    std::vector<std::thread> pool;
    std::atomic<int> running{threads};
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&] {
        try {
          OwnScratch own;
          Scratch s = own.view();
          for (int c; !halt && (c = next++) < chunks;) {
            set_carry(s, unset);
            chunk_waveforms(c, s, true);
            ready[static_cast<std::size_t>(c)] = 1;
            measured += kPassChunk;
            if (missing[static_cast<std::size_t>(c)] != 0) halt = true;
          }
        } catch (...) {
          std::lock_guard<std::mutex> lock(error_mutex);
          if (!error) error = std::current_exception();
          halt = true;
        }
        --running;
      });
    while (running > 0) {
      progress_of(std::min<int>(measured, n));
      if (sv::stop_status == 1) halt = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);

    // In order, from the carry the chunk before leaves; the last chunk
    // measured (all of them, or those before STOP) again on the state
    // record's scratch, which then holds what its last waveform left.
    Scratch own = record_scratch();
    Carry carry = carry_of(own);
    int measured_chunks = 0;
    while (measured_chunks < chunks && ready[static_cast<std::size_t>(measured_chunks)]) ++measured_chunks;
    for (int c = 0; c < measured_chunks; ++c) {
      const auto u = static_cast<std::size_t>(c);
      if (!whole[u] || missing[u] != 0 || c == measured_chunks - 1) {
        missing[u] = 0;
        entries.restore(from_of(c), to_of(c));
        set_carry(own, carry);
        chunk_waveforms(c, own, false);
      }
      if (missing[u] != 0) {
        failed = missing[u];
        done = failed - first;
        break;
      }
      carry = end[u];
      done = to_of(c) - first + 1;
    }
  }
};

}  // namespace

double sync_rating(double n_sync, double d_th_n, int error) {
  if (error == 1) return 0.0;
  const double v = n_sync / (3 * d_th_n) - 1.0 / 3.0;
  return std::clamp(v, 0.0, 1.0);
}

double largest_number(const rt::Array1<double>& a) {
  double best = kNaN;
  for (double v : a.flat())
    if (!std::isnan(v) && (std::isnan(best) || v > best)) best = v;
  return best;
}

double criterion_bs(double rms_signal, double rms_bs_ampl, double threshold, double previous) {
  const double r = rms_signal / rms_bs_ampl;
  if (r < threshold) return 1.0;
  if (r >= threshold) return 0.0;
  return previous;
}

void ana_waveform2(int idd, bool fit_decay) {
  for (int k = 1; k <= 11; ++k) sv::fit_file(k) = kFitFiles[k - 1];
  std::error_code ec;
  std::filesystem::create_directories(rt::scratch("tmp"), ec);
  remove_file(kFitFiles[1].c_str());
  remove_file(kFitFiles[5].c_str());
  (void)rt::write_file(kFitFiles[1], "");  // plotted by the first fit script, written by nobody
  if (!rt::open_unit(kBlockFileUnit, kFitFiles[5])) {
    log_message(std::string("?? ") + kFitFiles[5] + " cannot be written: the single scan stops.", idd);
    sv::stop_status = 1;
    return;
  }
  remove_file(kDecayBatch.c_str());
  show_status("Windowing and definition of gates limits", idd);

  if (sv::wfr > sv::nwfr) sv::wfr = sv::nwfr - 2;
  sv::wfr = std::max(sv::wfr, 1);
  const int rave = std::max(sv::rave, 1);
  prepare_work_arrays(rave);
  // The correlation averages reference rows wfr .. wfr + rave - 1: no more
  // rows than the reference set holds from wfr on.
  const int rave_rows = std::max(1, std::min(rave, sv::nwfr - sv::wfr + 1));
  const int entries = static_cast<int>(sv::t.size());
  const double span = sv::wend - sv::wstart + 1;

  const auto cannot_analyse = [idd](int wf) {
    // The kernels found no such waveform: the dataset is not loaded whole.
    log_message("?? Waveform " + std::to_string(wf) + " cannot be analysed: the single scan stops.", idd);
    sv::stop_status = 1;
    rt::close_unit(kBlockFileUnit);
  };
  const int count = std::max(0, sv::wend - sv::wstart + 1);
  // The waveforms between the first and the last are measured in parallel
  // by as many threads as the fitting stage may have processes (the same
  // setting caps both), where each waveform's measurement depends on the
  // one before only through what Carry holds.
  const int threads = count > 2 ? gnuplot::stage_processes(count - 2, kPassWaveformsPerThread) : 1;
  const bool parallel = threads > 1 && (sv::imet == 1 || sv::imet == 2) &&
                        (sv::i_pitch == 0 || sv::i_pitch == 1) && sv::wstart >= 1 && sv::wend <= entries;
  if (!parallel) {
    Scratch own = record_scratch();
    for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
      if (sv::stop_status == 1) {
        rt::close_unit(kBlockFileUnit);
        return;
      }
      const int wf = std::min(sv::ii, entries);
      sv::wf = wf;
      show_progress(std::trunc((wf - sv::wstart) / span * 100 * 0.5));
      if (!measure(wf, rave, rave_rows, own, true)) return cannot_analyse(wf);
    }
  } else {
    // The tables of each waveform are kept and written in waveform order:
    // those of the waveforms before the one a pass ends at.
    std::vector<std::string> block(static_cast<std::size_t>(count)), decay(static_cast<std::size_t>(count));
    const auto write_tables = [&](int waveforms) {
      std::string b, d;
      for (int i = 0; i < waveforms; ++i)
        b += block[static_cast<std::size_t>(i)], d += decay[static_cast<std::size_t>(i)];
      rt::write_unit(kBlockFileUnit, b);
      if (!d.empty()) (void)rt::write_file(kDecayBatch, d, true);
    };
    Scratch own = record_scratch();
    const auto one = [&](int wf) {
      sv::ii = wf;
      sv::wf = wf;
      show_progress(std::trunc((wf - sv::wstart) / span * 100 * 0.5));
      const auto at = static_cast<std::size_t>(wf - sv::wstart);
      own.block = &block[at], own.decay = &decay[at];
      return measure(wf, rave, rave_rows, own, true);
    };
    if (sv::stop_status == 1) {
      rt::close_unit(kBlockFileUnit);
      return;
    }
    if (!one(sv::wstart)) {
      write_tables(1);
      return cannot_analyse(sv::wstart);
    }
    // The reference gates are placed by the first waveform; a row it left
    // unplaced is tried again by every waveform, one after the other.
    bool placed = true;
    for (int k = 1; sv::imet == 2 && k <= rave; ++k)
      placed = placed && static_cast<float>(sv::lbr(k, 1)) >= 0.01f;
    // The threads stop short of the first waveform the kernels would find
    // missing: from there on the pass goes on one waveform after the other
    // and stops at it, as the pass on one thread does.
    int last = sv::wstart;
    while (last < sv::wend - 1 && present(last + 1)) ++last;
    int from = sv::wstart + 1;
    if (placed && last > sv::wstart) {
      ParallelPass pass{sv::wstart + 1, last, rave, rave_rows, threads, block, decay};
      pass.run([&](int measured) { show_progress(std::trunc((measured + 1) / span * 100 * 0.5)); });
      sv::ii = sv::wstart + 1 + pass.done;
      if (pass.failed != 0) {
        write_tables(pass.failed - sv::wstart + 1);
        return cannot_analyse(pass.failed);
      }
      if (sv::ii <= last) {  // STOP
        write_tables(sv::ii - sv::wstart);
        rt::close_unit(kBlockFileUnit);
        return;
      }
      from = last + 1;
    }
    for (int wf = from; wf <= sv::wend; ++wf) {
      if (sv::stop_status == 1) {
        write_tables(wf - sv::wstart);
        rt::close_unit(kBlockFileUnit);
        return;
      }
      if (!one(wf)) {
        write_tables(wf - sv::wstart + 1);
        return cannot_analyse(wf);
      }
    }
    write_tables(count);
    sv::ii = sv::wend + 1;
  }

  rt::close_unit(kBlockFileUnit);
  show_progress(60.0);
  show_status("Calculating regressions on time decay", idd);
  if (!fit_decay) return;
  gnuplot::gnu_fit_decay(kDecayBatch, sv::wstart, sv::wend, sv::time_decay_1, sv::time_decay_2, sv::n_decay,
                         sv::time_decay_1_e, sv::time_decay_2_e, sv::max_amplitude_echo, sv::delay_dec,
                         sv::y_decay, sv::show_decay, stop_during_runs);
}

void ana_waveform3(int) {
  const bool rated = sv::dc_fl_cri_sync.allocated() && sv::mm_scan >= sv::dc_fl_cri_sync.lbound(1) &&
                     sv::mm_scan <= sv::dc_fl_cri_sync.ubound(1);
  for (sv::ii = 1; sv::ii <= sv::nwf; ++sv::ii) {
    sv::wf = sv::ii;
    zupelbox::syncwav4(sv::wave, sv::twi, sv::wf, sv::sc, sv::nlevel, sv::rms_laser_noise, sv::n_sync,
                       sv::error);
    if (rated && sv::wf <= sv::dc_fl_cri_sync.ubound(2))
      sv::dc_fl_cri_sync(sv::mm_scan, sv::wf) = sync_rating(sv::n_sync(sv::wf), sv::d_th_n, sv::error);
  }
}

void batch_calc2_m2_body(int idd) {
  RunGuard run;
  sv::i_flag_batch = 1;
  sv::stop_status = 0;
  sv::flag_pos.fill(0.0);
  ana_waveform3(idd);
  sv::i_flag_batch = 0;
}

}  // namespace brenok
