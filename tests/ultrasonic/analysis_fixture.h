// Shared set-up of the analysis tests: the state record filled as a load of
// issue-free example data leaves it (Plate_01 of the example dataset, 3.00 mm
// steel at 20 C, as current and reference set), with settings of the
// elastic-modulus mode.
#pragma once

#include <cmath>
#include <filesystem>

#include "core/state_variables.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_sync.h"
#include "shell/guibox_intipara.h"

namespace analysis_test {

namespace sv = state_variables;
namespace ex = example_data;

inline std::filesystem::path plate_file() {
  return std::filesystem::path(KOLVA_TREE_DIR) / "examples/TRASKEL" / ex::kPlateFolder / "Plate_01.ascan";
}

// Loads Plate_01 as current and reference set and sets the analysis settings.
inline void load_plate() {
  guibox::release_placeholders();
  zupelbox::NameTable fname;
  fname(3) = plate_file().string();
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
  int nwf = 0, sc = 0, sr = 0, exi = 0, ver = 1;
  double vc = 0, ts = 0;
  zupelbox::readbinary2(fname, wave, twi, nwf, sc, sr, vc, exi, 0, ts, 40.96, sat, ver);
  sv::nwf = sv::nwfr = nwf;
  sv::sc = sv::scr = sc;
  sv::sr = sv::srr = sr / 1000000;
  sv::n2 = sc / 2 + 1;
  sv::ws = 0.7;
  sv::n3 = static_cast<int>(std::lround(sv::sr * sv::ws));
  sv::total_scan = 1;
  guibox::allocate_placeholders();
  sv::wave = wave, sv::twi = twi, sv::waver = wave, sv::twir = twi;
  for (auto* a : {&sv::t, &sv::ti, &sv::tr, &sv::tir}) {
    a->release();
    a->allocate(nwf);
  }
  for (int i = 1; i <= nwf; ++i) {
    sv::t(i) = sv::tr(i) = ex::kRoomC;
    sv::ti(i) = sv::tir(i) = i * ex::kShotPeriod;
  }
  sv::fname = fname;
  sv::flag = 1;
  sv::imet = 1, sv::i_mode_calc = 1, sv::echo = 1, sv::echo1 = 2;
  sv::fcut = 5.0, sv::hcut = 15.0, sv::lcut = 5.0, sv::up = 0.25, sv::hfac = 0;
  sv::mat = 1, sv::ei = ex::kThicknessMm / 1000, sv::is = 1, sv::wi = 0.01;
  sv::cent = 2, sv::set_win_auto = 0, sv::cri = 0.0, sv::d_fix_velocity = 0.0, sv::rave = 1, sv::i_pitch = 0;
  sv::gsmet = 5, sv::cri_lnoi = 1, sv::cri_fit = 1, sv::d_th_sn = 3.0, sv::d_th_err = 50.0;
  sv::gfunc = 1.0, sv::gainrem = 1, sv::harm = 1, sv::dfit = 1.0, sv::nlevel = 0.05;
  sv::wstart = 1, sv::wend = nwf, sv::wf = 10, sv::wfr = 2, sv::wf_ref = 2, sv::ref_null = 1;
  sv::i_deep_scan_running = 0, sv::optim_test = 0, sv::submit_clicked = 0;
  sv::gain_b = 0.0, sv::gain_correct_on = 0;
  // The synchronisation pass on waveform 2: time axes, dead times and laser
  // noise levels as the window leaves them before an analysis.
  sv::death2.fill(0.0);
  for (int i = 1; i <= nwf; ++i)
    zupelbox::syncwav3(sv::wave, sv::twi, i, 2, sc, sv::sr, sv::death2, sv::nlevel, sv::n_sync,
                       sv::rms_laser_noise, nwf);
  sv::twir = sv::twi;
  sv::c_logfile3 = "statuslog/analysis_log.txt";
}

}  // namespace analysis_test
