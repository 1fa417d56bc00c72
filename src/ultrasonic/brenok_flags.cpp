// The quality-flag tables of the ultrasonic window.
#include "ultrasonic/brenok_flags.h"

#include <cmath>

#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_services.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

std::string no_blanks(std::string s) {
  editbox::remove_spaces(s, static_cast<int>(s.size()));
  return s;
}

// A cell value never carries trailing blanks.
void put(int table, const std::string& text, int row, int column) {
  kit::swgtbs(table, rt::trim(text), row, column, "VALUE");
}

void paint(int table, int colour, int row, int column) { kit::swgtbi(table, colour, row, column, "BACK"); }

// Green when value >= limit, red when value < limit; undecided (not a
// number) leaves the colour.
void paint_at_least(int table, double value, double limit, int row, int column) {
  if (value >= limit) paint(table, sv::nclr_green, row, column);
  else if (value < limit) paint(table, sv::nclr_red, row, column);
}

}  // namespace

void set_flag(int ifl1, int ifl2) {
  const int k = sv::wf - ifl1;
  if (k < 1 || k > sv::nwf || !sv::ti.allocated() || k > sv::ti.ubound(1)) return;
  const int t6 = sv::i_table_flag, t4 = sv::i_table_flag1;

  time_table = no_blanks(fmtl("(F8.2)", sv::ti(k)));
  temp_table = no_blanks(fmtl("(F8.2)", sv::t(k)));
  wave_table = no_blanks(fmtl("(1I5)", k));
  thick_table = fmtl("(F8.4)", sv::thick(k) * 1000.0);
  velo_table = fmtl("(F8.4)", sv::vel(k));
  bparam_table = fmtl("(F8.2)", sv::bp_c(k) * 10000.0);
  grain_table = fmtl("(F8.2)", sv::gs_m1_c(k));

  put(t6, time_table, ifl2, 2);
  put(t6, temp_table, ifl2, 3);
  put(t6, wave_table, ifl2, 1);
  put(t4, thick_table, 2, 1);
  put(t4, velo_table, 2, 2);
  put(t4, bparam_table, 2, 3);
  put(t4, grain_table, 2, 4);

  // S/N against the least signal-to-noise ratio.
  sv::cmes_m3 = no_blanks(fmtl("(F8.2)", sv::mean_noise(k)));
  put(t6, sv::cmes_m3, ifl2, 4);
  paint_at_least(t6, sv::mean_noise(k), sv::d_th_sn, ifl2, 4);

  // Highest usable frequency against its threshold.
  sv::cmes_m3 = no_blanks(fmtl("(F8.2)", sv::fmax_t2(k)));
  put(t6, sv::cmes_m3, ifl2, 5);
  paint_at_least(t6, sv::fmax_t2(k), sv::hcut_2(k), ifl2, 5);

  // Fit error in per cent against the largest allowed.
  const double e = std::abs(sv::bp_err(k) / sv::bp(k)) * 100.0;
  sv::cmes_m3 = no_blanks(fmtl("(F8.2)", e));
  put(t6, sv::cmes_m3, ifl2, 6);
  if (e <= sv::d_th_err) paint(t6, sv::nclr_green, ifl2, 6);
  else if (e > sv::d_th_err) paint(t6, sv::nclr_red, ifl2, 6);

  const bool lnoi_fit = sv::fl_cri_lnoi(k) == 0.0 && sv::fl_cri_fit(k) == 0.0;
  paint(t4, lnoi_fit ? sv::nclr_green : sv::nclr_red, 2, 3);
  paint(t4, lnoi_fit && sv::fl_cri_cal(k) == 0.0 ? sv::nclr_green : sv::nclr_red, 2, 4);
  paint(t4, sv::mean_noise(k) >= sv::d_th_sn ? sv::nclr_green : sv::nclr_red, 2, 2);
}

void flag_cri_flag(int) { set_flag(0, 2); }

}  // namespace brenok
