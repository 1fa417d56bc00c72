// The labelled status dump of one waveform analysis.
#include "ultrasonic/brenok_analysis_dump.h"

#include <filesystem>

#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"

namespace brenok {

namespace sv = state_variables;

namespace {

using rt::kNaN;

// Element i (j) of an array, not-a-number where the array does not reach.
template <class A>
double element_or_nan(const A& a, long i) {
  // The range is tested before the element is read, so a dump can be written at any stage of the
  // analysis: an array not allocated yet appears as NaN.
  if (!a.allocated() || i < a.lbound(1) || i > a.ubound(1)) return kNaN;
  return a(i);
}
template <class A>
double element_or_nan(const A& a, long i, long j) {
  if (!a.allocated() || i < a.lbound(1) || i > a.ubound(1) || j < a.lbound(2) || j > a.ubound(2)) return kNaN;
  return a(i, j);
}
double at3(const rt::Fixed1<double, 3>& a, int i) { return a(i); }

// One record of a format list without its line end.
template <class... A>
std::string rec(std::string_view f, const A&... a) {
  // The line end is left to the caller, so that label and value make one line whether or not fmt
  // adds an end.
  std::string r = rt::fmt(f, a...);
  while (!r.empty() && r.back() == '\n') r.pop_back();
  return r;
}

// Collects the dump line by line: a label padded to a fixed width, then the values in fixed
// columns. The methods append to one buffer, so the order of the calls is the order of the lines.
class Dump {
 public:
  // The default width of 41 leaves a blank after the longest labels used below, which have 40
  // characters. The number is right-justified in ten columns, so its last digit stands in column
  // 51.
  void i(std::string_view label, long v, std::size_t width = 41) {
    out_ += rt::pad(label, width) + rec("(I10)", v) + "\n";
  }
  void r(std::string_view label, double v, std::size_t width = 41) {
    out_ += rt::pad(label, width) + rec("(E15.8)", v) + "\n";
  }
  void text(std::string_view label, std::string_view v) {
    out_ += rt::pad(label, 41) + std::string(rt::trim(v)) + "\n";
  }
  // The narrower label of 29 makes room for three numbers: 29 + 3 * 15 = 74 columns. E15.8 writes
  // 0.5 with one blank in front and a minus sign takes that blank, so the line is to be read by
  // columns, not by blanks.
  void three(std::string_view label, double v1, double v2, double v3) {
    out_ += rt::pad(label, 29) + rec("(3E15.8)", v1, v2, v3) + "\n";
  }
  // Four numbers after a label of 23 end in column 83.
  void four(std::string_view label, double v1, double v2, double v3, double v4) {
    out_ += rt::pad(label, 23) + rec("(4E15.8)", v1, v2, v3, v4) + "\n";
  }
  // Moves the buffer into the result and closes it with a blank line; the object is not meant to
  // be used afterwards.
  std::string take() { return std::move(out_) + "\n"; }

 private:
  std::string out_;
};

}  // namespace

// Reads the state as it stands and changes nothing. A new line for an array that may be
// unallocated or too short has to go through element_or_nan, as those below do.
std::string status_dump_text() {
  const long wf = sv::wf;
  Dump d;
  d.i("Waveform Current: WF", sv::wf);
  d.i("Waveform Reference: WFR", sv::wfr);
  d.i("Total Waveform Current NWF", sv::nwf);
  d.i("Total Waveform Reference NWFR", sv::nwfr);
  d.i("Sampling count SC", sv::sc);
  d.i("Sampling rate SR", sv::sr);
  d.r("Up time UP", sv::up);
  d.r("Sample wave Raw WAVE(WF,1000)", element_or_nan(sv::wave, wf, 300));
  d.r("Sample wave CutBang WAVE2(WF,1000)", element_or_nan(sv::wave2, wf, 300));
  d.r("Sample wave Filtered WAVE1(WF,1000)", element_or_nan(sv::wave1, wf, 300));
  // NaN when either element is missing, since NaN carries through the subtraction.
  d.r("Frequency resolution F(4)-F(3)", element_or_nan(sv::f, 4) - element_or_nan(sv::f, 3));
  d.r("5 * FreqResolution F(5)", element_or_nan(sv::f, 5));
  d.r("LowCut Frequency FCUT", sv::fcut);
  d.r("High Cut Frequency HCUT", sv::hcut);
  d.r("Sample Waveform spectrum FFTWAV2(WF,500)", element_or_nan(sv::fftwav2, wf, 250));
  d.r("FACT_HPFIL(WF)", element_or_nan(sv::fact_hpfil, wf));
  d.r("FFTWAVNOISE(WF,20)", element_or_nan(sv::fftwavnoise, wf, 20));
  d.r("RMS Noise amplitude MEAN_NOISE(WF)", element_or_nan(sv::mean_noise, wf));
  d.r("RMS Noise spectrum MEAN_NOISE_F(WF)", element_or_nan(sv::mean_noise_f, wf));
  d.r("RMS backscattered  RMS_BS_AMPL(BF)", element_or_nan(sv::rms_bs_ampl, wf));
  d.r("Temperature Current T(WF)", element_or_nan(sv::t, wf));
  // The reference temperature is taken at wfr, not at the current waveform wf.
  d.r("Temperature Reference TR(WFR)", element_or_nan(sv::tr, sv::wfr));
  d.r("Windows size WS", sv::ws);
  d.r("Window position 1 Ref left LB(1)", sv::lb(1));
  d.r("Window position Echo 1 Ref right LB(2)", sv::lb(2));
  d.r("Window position Echo 2 Cur left RB(1)", sv::rb(1));
  d.r("Window position Echo 2 Ref right RB(2)", sv::rb(2));
  d.i("Material MAT", sv::mat);
  d.r("Thickness THICK(WF)", element_or_nan(sv::thick, wf));
  d.i("Echo Number 1 or Ref ECHO", sv::echo);
  d.i("Echo Number 2 or Cur ECHO1", sv::echo1);
  d.i("Windowautomatic (0:N 1:Y)  SET_WIN_AUTO", sv::set_win_auto);
  d.r("Expected delay for echo localisation DEL", sv::del);
  d.i("Echo centering method CENT", sv::cent);
  d.i("Waveform averaging  RAVE", sv::rave);
  d.i("N2", sv::n2);
  d.i("N3", sv::n3);
  d.i("N6", sv::n6);
  d.i("N8", sv::n8);
  d.r("Amplitude AMPRAT", element_or_nan(sv::amprat, 1));
  d.r("LCUT_2(WF)", element_or_nan(sv::lcut_2, wf));
  d.r("TREF", sv::tref);
  d.r("FMAX", sv::fmax);
  d.r("GXC", sv::gxc);
  d.r("XC2_WF(WF,500)", element_or_nan(sv::xc2_wf, wf, 250));
  d.text("KOLVA_DIREC", sv::kolva_direc);
  d.r("CRI", sv::cri);
  d.r("FMAX_T2(WF)", element_or_nan(sv::fmax_t2, wf));
  d.r("AMPCOR(WF)", element_or_nan(sv::ampcor, wf));
  d.r("GFUNC", sv::gfunc);
  d.i("GAINREM", sv::gainrem);
  d.r("MAX_AMP_RAT", sv::max_amp_rat);
  d.r("RMS_SIGNAL(WF)", element_or_nan(sv::rms_signal, wf));
  d.r("D_TH_SN", sv::d_th_sn);
  d.i("REF_NULL", sv::ref_null);
  d.i("FUNC_REF", sv::func_ref);
  d.r("DELAY(WF)", element_or_nan(sv::delay, wf));
  d.r("RMS_LASER_NOISE(WF)", element_or_nan(sv::rms_laser_noise, wf));
  d.r("HCUT_2(WF)", element_or_nan(sv::hcut_2, wf));
  d.r("FL_CRI_LNOI(WF)", element_or_nan(sv::fl_cri_lnoi, wf));
  d.i("HARM", sv::harm);
  d.r("DE1(WF)", element_or_nan(sv::de1, wf));
  d.r("DE2(WF)", element_or_nan(sv::de2, wf));
  d.r("DE4(WF)", element_or_nan(sv::de4, wf));
  d.r("P3(WF,2)", element_or_nan(sv::p3, wf, 2));
  d.r("DEC(WF)", element_or_nan(sv::dec, wf));
  // w, x and y are fixed arrays of three, so at3 reads them without a range test.
  d.three("W", at3(sv::w, 1), at3(sv::w, 2), at3(sv::w, 3));
  d.three("X", at3(sv::x, 1), at3(sv::x, 2), at3(sv::x, 3));
  d.three("Y", at3(sv::y, 1), at3(sv::y, 2), at3(sv::y, 3));
  d.r("FA(3)", element_or_nan(sv::fa, 3));
  d.i("IMET", sv::imet);
  d.r("VEL(WF)", element_or_nan(sv::vel, wf));
  d.r("BP(WF)", element_or_nan(sv::bp, wf));
  d.r("BP_C(WF)", element_or_nan(sv::bp_c, wf));
  d.r("DFIT", sv::dfit);
  d.r("BP_ERR(WF)", element_or_nan(sv::bp_err, wf));
  d.r("DELAY_ERR(WF)", element_or_nan(sv::delay_err, wf));
  d.i("I_FIT9", sv::i_fit9);
  d.r("GAIN_B", sv::gain_b);
  d.r("ATT(10)", element_or_nan(sv::att, 2));
  d.i("WSTART", sv::wstart);
  d.i("WEND", sv::wend);
  d.four("F_AT", sv::f_at(1), sv::f_at(2), sv::f_at(3), sv::f_at(4));
  d.r("DEATH2(WF)", element_or_nan(sv::death2, wf));
  d.i("GSMET", sv::gsmet);
  d.r("KP", sv::kp);
  d.r("NEXP", sv::nexp);
  d.r("GS_M1(WF)", element_or_nan(sv::gs_m1, wf));
  d.r("DSPEC1", sv::dspec1);
  d.r("DSPEC2", sv::dspec2);
  d.r("DSPEC3", sv::dspec3);
  d.r("DSPEC0", sv::dspec0);
  d.r("DSPEC5", sv::dspec5);
  d.r("DSPEC6", sv::dspec6);
  // Each component is tested by itself: an array with two columns gives two numbers and a NaN.
  d.three("A_W(WF,:)", element_or_nan(sv::a_w, wf, 1), element_or_nan(sv::a_w, wf, 2),
          element_or_nan(sv::a_w, wf, 3));
  // The label is 42 wide here, so this number ends in column 52, one further right than the other
  // integers.
  d.i("CRI_CAL", sv::cri_cal, 42);
  d.r("FL_CRI_CAL(WF)", element_or_nan(sv::fl_cri_cal, wf));
  d.r("GS_M1_C(WF)", element_or_nan(sv::gs_m1_c, wf));
  d.r("DEPS_L", sv::deps_l);
  d.r("DGAMMA_EXP", sv::dgamma_exp);
  d.r("DGAMMA_FAC", sv::dgamma_fac);
  return d.take();
}

bool write_status_dump(std::string_view path) {
  std::error_code ec;
  // An error goes into ec and raises no exception; the caller learns the outcome from write_file
  // alone. A bare file name has an empty parent path, for which no folder is made.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return rt::write_file(std::string(path), status_dump_text());
}

}  // namespace brenok
