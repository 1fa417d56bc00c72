/*
 * Loads a measurement and its reference into the shared state record: A-scan, trigger and
 * simulator files of the current dataset, then A-scan and trigger file of the reference.
 * readallfile runs the stages in a fixed order, logs what was read as text blocks and leaves
 * through stop when a check fails. Between the two halves correct_dtfile replaces trigger
 * temperatures by simulator temperatures, matched on time with the help of prefix_maxima and
 * first_later_line. Sampling rates are in samples per second until to_mhz converts them, so
 * ascan_block has to come first. dataset_complete becomes 1 only after the last stage.
 */
#include "ultrasonic/brenok_dataset.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_simulator.h"
#include "measurement/zupelbox_trigger.h"
#include "shell/guibox_intipara.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// These lines close a block instead of opening it: the block builders append them last, and the
// failure texts in readallfile keep the same order.
const char* const kCurrentTrigger = "-------CURRENT TRIGGER FILE INFO ---------------";
const char* const kReferenceTrigger = "-------REFERENCE TRIGGER FILE INFO ---------------";
const char* const kGleeble = "-------CURRENT GLEEBLE FILE INFO ---------------";

// The progress bar only (show_progress also polls the kit).
void show_progress_unpolled(double percent) {
  if (sv::id_progress != 0) kit::swgval(sv::id_progress, percent);
}

// A stop: the failure lines, err_dtfile = 1.
void stop(std::string_view lines, int idd) {
  // What was read before the failure stays in the state record, so dataset_complete, not the
  // presence of arrays, tells whether the dataset can be used.
  log_message(lines, idd);
  sv::err_dtfile = 1;
  sv::dataset_complete = 0;
  show_progress_unpolled(0.0);
}

// Samples per second to whole MHz: the product is formed in single
// precision, then rounded (halves away from zero).
int to_mhz(int samples_per_second) {
  // For 62500000 the single-precision product is exactly 62.5, which rounds to 63.
  return static_cast<int>(std::lround(static_cast<float>(samples_per_second) * 1.0e-6f));
}

}  // namespace

void allocation_of_variable(int) { guibox::renew_dataset_arrays(sv::deep_option == 0, false); }

void min_max(const rt::Array1<double>& a, double& lo, double& hi) {
  // Not-a-number stands for "nothing found yet". Comparisons with it are false, hence the explicit
  // isnan tests that let the first real value set both ends. The values 5, NaN, 2 give 2 and 5; an
  // empty array leaves both ends not-a-number.
  lo = hi = std::numeric_limits<double>::quiet_NaN();
  for (double v : a.flat()) {
    if (std::isnan(v)) continue;
    if (std::isnan(lo) || v < lo) lo = v;
    if (std::isnan(hi) || v > hi) hi = v;
  }
}

namespace {

// The header version a reader's code stands for: the readers leave 1 for
// version 5 and set -1 for 4, 2 for 7 and 3 for 1.
int header_version(int zupel_ver) {
  // A result of 0 means the code has no known header version, and ascan_block then leaves out its
  // remark. Code 2 is shown with the remark for version 7.
  switch (zupel_ver) {
    case -1: return 4;
    case 1: return 5;
    case 2: return 7;
    case 3: return 1;
    default: return 0;
  }
}

// The "?? " line of an A-scan file whose records disagree with the data
// lines of its trigger file (names(3), names(4)); "" when they agree or the
// whole trigger file cannot be read (its reader has said why).
std::string records_against_trigger(const zupelbox::NameTable& names, const zupelbox::AscanHeader& h) {
  const std::string path(rt::trim(names(4)));
  return zupelbox::ascan_trigger_note(std::string(rt::trim(names(3))), h, path, zupelbox::trigger_file_lines(path));
}

}  // namespace

std::string ascan_block(const AscanInfo& a, bool reference) {
  std::string s;
  s += fmtl("(3X,'ZUPEL version number: ',I6)", a.zupel_ver);
  if (const int v = header_version(a.zupel_ver); v != 0)
    s += " (the reader's code of header version " + std::to_string(v) + ")";
  s += "\n";
  s += fmtl("(3X,'Volt conversion offset (V): ',F15.8)", a.vo) + "\n";
  s += fmtl("(3X,'Volt conversion factor (V): ',F15.8)", a.vc) + "\n";
  s += fmtl("(3X,'Time stamp:',F15.8)", a.ts) + "\n";
  // Expects samples per second: a rate already converted to MHz, such as 100, would print as 0.
  s += fmtl("(3X,'Samplig rate (MS): ',I6)", a.sr / 1000000) + "\n";
  s += fmtl("(3X,'Sampling count: ',I8)", a.sc) + "\n";
  s += fmtl("(3X,'Number of waveforms: ',I6)", a.nwf - 1) + "\n";
  s += "   File name: " + std::string(rt::trim(a.name)) + "\n";
  s += reference ? "-------REFERENCE ASCAN FILE INFO ---------------"
                 : "-------CURRENT ASCAN FILE INFO ---------------";
  return s;
}

std::string trigger_block(const rt::Array1<double>& t, const rt::Array1<double>& ti, bool reference) {
  double tlo, thi, tilo, tihi;
  min_max(t, tlo, thi);
  min_max(ti, tilo, tihi);
  std::string s;
  s += fmtl("(3X,'Temperature range [Min : Max] (C) ',F15.4,' : ',F15.4)", tlo, thi) + "\n";
  s += fmtl("(3X,'Time range [Min : Max] (s) ',F15.4,' : ',F15.4)", tilo, tihi) + "\n";
  s += reference ? kReferenceTrigger : kCurrentTrigger;
  return s;
}

std::string simulator_block() {
  double tlo, thi, tilo, tihi;
  min_max(sv::temp_m2, tlo, thi);
  min_max(sv::timeg_m2, tilo, tihi);
  std::string s;
  // The simulator temperatures are held 273 higher than the Celsius values shown, so 1273 prints
  // as 1000. correct_dtfile subtracts the same 273, which keeps the log and the table in step.
  s += fmtl("(3X,'Temperature range [Min : Max] (C) ',F15.4,' : ',F15.4)", tlo - 273.0, thi - 273.0) + "\n";
  s += fmtl("(3X,'Time range [Min : Max] (s) ',F15.4,' : ',F15.4)", tilo, tihi) + "\n";
  s += fmtl("(3X,'Thermocouple channel used TC: ',I4)", sv::tc) + "\n";
  s += fmtl("(3X,'Number of lines: ',I6)", sv::nwfg_m2) + "\n";
  s += kGleeble;
  return s;
}

rt::Array1<double> prefix_maxima(const rt::Array1<double>& times) {
  rt::Array1<double> p;
  p.allocate(static_cast<long>(times.size()));
  // Starting at minus infinity lets lines before the first real time hold a maximum that no finite
  // threshold lies below, so they are not matched. Times 0, 2, 1, 3 give 0, 2, 2, 3: a backward
  // step or a NaN repeats the maximum, and the result never falls, as the binary search in
  // first_later_line requires.
  double run = -std::numeric_limits<double>::infinity();
  long j = 0;
  for (double v : times.flat()) {
    if (!std::isnan(v) && v > run) run = v;
    p(++j) = run;
  }
  return p;
}

long first_later_line(const rt::Array1<double>& prefix_max, double threshold) {
  if (std::isnan(threshold)) return 0;
  const auto f = prefix_max.flat();
  // The first line whose time exceeds the threshold is the first whose
  // running maximum does: before it every time, and so every maximum, is
  // at most the threshold.
  auto it = std::upper_bound(f.begin(), f.end(), threshold);
  return it == f.end() ? 0 : static_cast<long>(it - f.begin()) + 1;
}

// Rewrites t in place and writes the matched pairs to tmp/dtfile.txt. It needs the trigger times
// and the simulator table to be loaded already.
void correct_dtfile() {
  std::error_code ec;
  std::filesystem::create_directories(rt::scratch("tmp"), ec);
  rt::TextWriter out(rt::scratch("tmp/dtfile.txt"));
  out.put(" Time(sec)   TC1(C)\n");
  // Without waveforms or times the table is its heading alone.
  if (sv::nwf < 1 || !sv::ti.allocated() || !sv::t.allocated() || !sv::timeg_m2.allocated()) {
    out.close();
    return;
  }
  const rt::Array1<double> pm = prefix_maxima(sv::timeg_m2);
  const long nsim = std::min<long>(sv::nwfg_m2, static_cast<long>(pm.size()));
  // The waveform count and the two trigger arrays may differ in length; the shortest bounds the
  // loop so that no index leaves an array.
  const long nshots = std::min<long>(
      {static_cast<long>(sv::nwf), static_cast<long>(sv::ti.size()), static_cast<long>(sv::t.size())});
  if (nshots < 1) {
    out.close();
    return;
  }
  const double first = sv::ti(1);
  for (long i = 1; i <= nshots; ++i) {
    // A waveform stamped earlier than the first one is matched at the first one's time: times 5,
    // 3, 8 give thresholds 5, 5, 8. If the first time is not a number, no waveform is matched at
    // all.
    const double thr = std::isnan(first) || std::isnan(sv::ti(i)) ? std::numeric_limits<double>::quiet_NaN()
                                                                  : std::max(first, sv::ti(i));
    const long j = first_later_line(pm, thr);
    // A waveform without a later simulator line keeps the temperature of the trigger file and gets
    // no row, so the table can be shorter than the number of waveforms.
    if (j == 0 || j > nsim) continue;
    sv::t(i) = sv::temp_m2(j) - 273.0;
    out.list(sv::ti(i), sv::t(i));
  }
  out.close();
}

// Takes the file names from fname and gname and leaves its results in the state record. The caller
// learns the outcome from err_dtfile and dataset_complete, as nothing is returned.
void readallfile(int idd) {
  sv::dataset_complete = 0;
  show_progress_unpolled(0.0);
  sv::death2.release();
  sv::wave.release();
  sv::twi.release();
  sv::zupel_ver = 1;
  sv::sc = 0;
  // The readers' notes (a file cut inside a record, trigger lines passed
  // over or refused, lines read otherwise than they seem) go into the log,
  // each file's once.
  std::string said;
  zupelbox::AscanHeader header;
  zupelbox::readbinary2(sv::fname, sv::wave, sv::twi, sv::nwf, sv::sc, sv::sr, sv::vc, sv::exi, sv::wf_ref,
                        sv::ts, sv::max_twi, sv::sat_amplitude_c, sv::zupel_ver, &said, &header);
  // The second reader is tried only when the first leaves exi at 0. Files taken by the first
  // reader get a voltage offset of 0, which also clears the offset of an earlier dataset.
  if (sv::exi != 0) sv::vo = 0.0;
  else
    zupelbox::readbinary3(sv::fname, sv::wave, sv::twi, sv::nwf, sv::sc, sv::sr, sv::vc, sv::vo, sv::wf_ref,
                          sv::zupel_ver, sv::ts, sv::max_twi, sv::sat_amplitude_c, &said, &header);
  show_progress_unpolled(20.0);
  sv::ind_dt_ref = 0;
  // Saved here because read_dt_file is handed nwf and can change it.
  const int ascan_waveforms = sv::nwf;
  std::string trigger_said;
  const bool trigger_read =
      zupelbox::read_dt_file(sv::fname, sv::t, sv::ti, sv::nwf, sv::ind_dt_ref, &trigger_said);
  // Checked only after the trigger file was read. On this exit the notes collected from both
  // readers are not logged, just the failure line.
  if (sv::zupel_ver == 0) return stop(">> Unfortunatly the current ascan file was not recognized.", idd);
  if (!said.empty()) log_message(said, idd);
  // A refused trigger file leaves no waveform; the block then shows the
  // A-scan file's own count rather than -1.
  log_message(ascan_block({sv::zupel_ver, sv::vo, sv::vc, sv::ts, sv::sr, sv::sc,
                           trigger_read ? sv::nwf : ascan_waveforms, sv::ascanfile},
                          false),
              idd);
  if (!trigger_said.empty()) log_message(trigger_said, idd);
  const std::string records_said = trigger_read ? records_against_trigger(sv::fname, header) : std::string();
  if (!records_said.empty()) log_message(records_said, idd);
  if (!trigger_read || sv::nwf <= 2)
    return stop(std::string("   The trigger file is empty or format not recognized\n") + kCurrentTrigger,
                idd);
  log_message(trigger_block(sv::t, sv::ti, false), idd);
  sv::wf = sv::wend = sv::nwf;
  sv::cewn = fmtl("(1I5)", sv::wend);
  show_progress_unpolled(35.0);

  std::string simulator_said;
  zupelbox::defgleeblecol2(sv::fname, sv::dilfile1, sv::dtfile1, sv::nwfg_m2, sv::timeg_m2, sv::temp_m2,
                           sv::dill_m2, sv::ftrans_m2, sv::fil, sv::coldil, sv::coltim, sv::tgle,
                           sv::id_progress, sv::err_dtfile, sv::tc, &simulator_said);
  if (!simulator_said.empty()) log_message(simulator_said, idd);
  if (sv::err_dtfile == 1)
    return stop(std::string("   The gleeble file is empty or format not recognized\n") + kGleeble, idd);
  log_message(simulator_block(), idd);
  show_progress_unpolled(50.0);

  // The number of non-negative frequencies in the transform of a real signal of sc samples: 1024
  // samples give 513. It sizes the reference spectra below.
  sv::n2 = sv::sc / 2 + 1;
  // Converted only now, after ascan_block has printed the raw rate, and before n3, which
  // multiplies the rate in whole MHz by ws: 100 and 0.5 give 50.
  sv::sr = to_mhz(sv::sr);
  sv::n3 = static_cast<int>(std::lround(static_cast<double>(sv::sr) * sv::ws));
  allocation_of_variable(idd);
  // Runs after trigger_block was logged, so the temperature range in the log is the trigger file's
  // own and not the one t holds from here on.
  correct_dtfile();
  // sync_rating and criterion_bs yield ratings from 0 to 1, so a 2 cannot be taken for one newly
  // computed by them.
  for (auto* a : {&sv::fl_cri_sync, &sv::flag_pos, &sv::fl_cri_bs, &sv::fl_cri_cal, &sv::fl_cri_fit,
                  &sv::fl_cri_fmax, &sv::fl_cri_light, &sv::fl_cri_lnoi})
    a->fill(2.0);
  sv::rms_bs_ampl.fill(0.0);
  sv::std_deep_gs.fill(0.0);
  show_progress_unpolled(65.0);

  sv::waver.release();
  sv::twir.release();
  sv::scr = sv::sc;
  sv::zupel_verr = 1;
  // The reference is often the current file itself: its notes were logged.
  const bool same_ascan = rt::trim(sv::gname(3)) == rt::trim(sv::fname(3));
  const bool same_trigger = rt::trim(sv::gname(4)) == rt::trim(sv::fname(4));
  said.clear();
  zupelbox::AscanHeader header_r;
  zupelbox::readbinary2(sv::gname, sv::waver, sv::twir, sv::nwfr, sv::scr, sv::srr, sv::vcr, sv::exi, sv::wfr,
                        sv::tsr, sv::max_twi, sv::sat_amplitude_r, sv::zupel_verr, &said, &header_r);
  if (sv::exi != 0) sv::vor = 0.0;
  else
    zupelbox::readbinary3(sv::gname, sv::waver, sv::twir, sv::nwfr, sv::scr, sv::srr, sv::vcr, sv::vor,
                          sv::wfr, sv::zupel_verr, sv::tsr, sv::max_twi, sv::sat_amplitude_r, &said, &header_r);
  if (sv::zupel_verr == 0) return stop(">> Unfortunatly the reference ascan file was not recognized.", idd);
  if (!said.empty() && !same_ascan) log_message(said, idd);
  log_message(
      ascan_block({sv::zupel_verr, sv::vor, sv::vcr, sv::tsr, sv::srr, sv::scr, sv::nwfr, sv::ascanfiler},
                  true),
      idd);
  sv::srr = to_mhz(sv::srr);
  show_progress_unpolled(85.0);
  sv::ind_dt_ref = 1;
  trigger_said.clear();
  const bool reference_trigger_read =
      zupelbox::read_dt_file(sv::gname, sv::tr, sv::tir, sv::nwfr, sv::ind_dt_ref, &trigger_said);
  if (!trigger_said.empty() && !same_trigger) log_message(trigger_said, idd);
  // The same pair of files was said with the current dataset.
  if (const std::string r = reference_trigger_read && !(same_ascan && same_trigger)
                                ? records_against_trigger(sv::gname, header_r)
                                : std::string();
      !r.empty())
    log_message(r, idd);
  if (!reference_trigger_read || sv::nwfr <= 2)
    return stop(std::string("   The trigger file is empty or format not recognized\n") + kReferenceTrigger,
                idd);
  log_message(trigger_block(sv::tr, sv::tir, true), idd);
  // The check above leaves at least 3 waveforms, so the replacement is at least 1. With 50
  // waveforms a chosen reference of 80 becomes 48, and crwn is rewritten to hold the same number.
  if (sv::wfr > sv::nwfr) {
    sv::wfr = sv::nwfr - 2;
    sv::crwn = fmtl("(1I5)", sv::wfr);
  }
  // Sized only here, because nwfr and scr are final once both reference files have been read.
  for (auto* a : {&sv::wave1r, &sv::wave2r}) rt::renew(*a, sv::nwfr, sv::scr);
  for (auto* a : {&sv::fftwavr, &sv::fftwav2r}) rt::renew(*a, sv::nwfr, sv::n2);
  rt::renew(sv::fact_hpfilr, sv::nwfr);
  sv::err_dtfile = 0;
  sv::dataset_complete = 1;
  show_progress_unpolled(100.0);
}

}  // namespace brenok
