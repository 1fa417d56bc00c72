// The "Grain size estimation" dialog: its form, and Calculate, which feeds
// the averaged spectra to the grain-size fit and shows the result figure.
#include "ultrasonic/dialogs/brenok_grain_dialog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "plots/gnuplot_grain_estimation_figs.h"
#include "services/editbox_services.h"
#include "ultrasonic/brenok_bounds.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/dialogs/brenok_calc_dialog.h"
#include "ultrasonic/dialogs/brenok_grain_estimation.h"
#include "ultrasonic/dialogs/brenok_message_box.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

// Spectrum of the current waveform as the redraw writes it.
const std::string kSpectrumOfWaveform = rt::scratch("tmp/attenuation_exp.txt");
// Goes to the fit as rejected_file, which writes there the averaged points whose frequency lies
// outside the typed band.
const std::string kRejectedPoints = rt::scratch("tmp/Att_exp_temp.txt");
// Relative to the working directory. The fit reads this table without skipping a header and
// refuses it when rows are missing.
constexpr const char* kFemTable = "./lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";
constexpr const char* kLongWavesTable = "./lib/calib/Long_waves_Attenuation_FCC_iron_1000C_FEM.txt";

std::string folder_path() { return std::string(rt::trim(sv::fname(19))); }

// Temperature (C) and velocity (mm/us) of waveform i, 0 where the dataset
// holds none.
double temp_of(int i) { return has(sv::t, i) ? sv::t(i) : 0.0; }
// The 0 for a missing velocity is no harmless default: attenuation_fit refuses a last waveform
// whose velocity is not positive.
double vel_of(int i) { return has(sv::vel, i) ? sv::vel(i) : 0.0; }

// Reads the n points of the spectrum file after its header line. A file
// with fewer points or a line that is not two numbers: false and a message
// naming the file and the line.
bool read_waveform_spectrum(int n, std::vector<double>& f, std::vector<double>& a, std::string& message) {
  const auto text = rt::read_file(kSpectrumOfWaveform);
  if (!text) {
    message = std::string("Cannot read ") + kSpectrumOfWaveform;
    return false;
  }
  // wf goes along for the message only; which waveform the file describes depends on the last
  // doplot.
  return waveform_spectrum_text(*text, kSpectrumOfWaveform, n, sv::wf, f, a, message);
}

// Puts wf back and redraws the main window, however Calculate ends once it
// has begun to step through the waveforms.
class RestoreWaveform {
 public:
  RestoreWaveform(int w0, int idd) : w0_(w0), idd_(idd) {}
  // Runs on every way out of the block, early returns included. wf must be set first, because
  // doplot draws the waveform that wf names.
  ~RestoreWaveform() {
    sv::wf = w0_;
    doplot(idd_);
  }
  // A copy would restore wf and redraw a second time.
  RestoreWaveform(const RestoreWaveform&) = delete;
  RestoreWaveform& operator=(const RestoreWaveform&) = delete;

 private:
  int w0_, idd_;
};

// The widget ids are kept in the shared state because exp_attenuation_submit later reads the
// entries and draws the figure through them. The texts must be filled in before this runs, since
// each field is created with its current text.
void build_grain_form(int form) {
  sv::i_expat1 = form;
  kit::swgwin(10, 10, 980, 40);
  sv::i_expat2 = kit::wglab(form, sv::c_grainscatt);
  kit::swgwin(10, 60, 980, 40);
  sv::i_expat5 = kit::wgltxt(form, "Spectrum save as ", sv::fname(14), 85);
  struct Field {
    int x;
    const char* label;
    std::string* text;
    int* id;
  };
  // Each x is the previous one plus the field width of 195, so the five fields touch: 10, 205,
  // 400, 595, 790.
  const Field fields[] = {{10, "Min. Freq. (MHz)", &sv::c_expat7, &sv::i_expat7},
                          {205, "Max. Freq. (MHz)", &sv::c_expat8, &sv::i_expat8},
                          {400, "   Average #", &sv::c_expat3, &sv::i_expat3},
                          {595, " Velocity (m/s)", &sv::c_expat16, &sv::i_expat16},
                          {790, "  Att.Offset (dB/mm)", &sv::c_expat17, &sv::i_expat17}};
  for (const Field& fl : fields) {
    kit::swgwin(fl.x, 110, 195, 40);
    *fl.id = kit::wgltxt(form, fl.label, *fl.text, 30);
  }
  kit::swgwin(10, 160, 480, 40);
  sv::i_expat6 = kit::wgpbut(form, "Calculate");
  kit::swgcbk(sv::i_expat6, exp_attenuation_submit);
  kit::swgwin(510, 160, 480, 40);
  kit::wgok(form);
  kit::swgwin(10, 210, 980, 370);
  sv::i_image1 = kit::wgdraw(form);
}

}  // namespace

// attenuation_fit builds its output paths itself from the folder and the spectrum name, while the
// figure is drawn from the paths set here. The prefixes must therefore stay the same in both
// places.
void set_attenuation_paths(const std::string& name) {
  const std::string dir = folder_path();
  sv::c_expat5 = dir + "/" + name;
  sv::c_expat9 = dir + "/Model_" + name;
  sv::c_expat10 = dir + "/Residual_" + name;
  sv::c_expat14 = dir + "/Residualfem_" + name;
  sv::c_expat11 = dir + "/NormAttExpStanke_" + name;
  sv::c_expat15 = dir + "/NormAttExpVemrod_" + name;
}

void exp_attenuation(int) {
  CalcDialog d;
  d.title = "Grain size estimation";
  d.width = 1030;
  d.height = 650;
  d.open_flag = &sv::i_fil_wind5;
  d.no_dataset = "Open dataset in order to access this function.";
  d.white_labels = true;
  run_calc_dialog(d, [](int form) {
    const int w = sv::wf;
    // Building the form puts all entries back to their defaults, so values typed in an earlier
    // opening are not kept.
    sv::c_expat3 = fmtl("(1I5)", 10);
    sv::c_expat7 = fmtl("(1I4)", 6);
    sv::c_expat8 = fmtl("(1I4)", 30);
    // vel is in mm/us and the field in m/s, with the fraction cut off: 5.9127 becomes 5912.
    sv::c_expat16 = fmtl("(1I5)", static_cast<int>(std::trunc(1000.0 * vel_of(w))));
    sv::c_expat17 = fmtl("(1I5)", 0);
    const std::string name = attenuation_spectrum_name(std::string(rt::trim(sv::fname(18))), sv::echo, w,
                                                       temp_of(w), 1000.0 * vel_of(w));
    sv::fname(14) = name;
    sv::c_grainscatt = "Estimation of mean grain size";
    set_attenuation_paths(name);
    sv::c_expat12 = kFemTable;
    sv::c_expat13 = kLongWavesTable;
    build_grain_form(form);
  });
}

bool waveform_spectrum_text(std::string_view text, std::string_view name, int n, int wf, std::vector<double>& f,
                            std::vector<double>& a, std::string& message) {
  const std::string file(name);
  rt::LinesSource src(text);
  std::string header;
  if (!src.next(header)) {
    message = file + ": line 1 missing (header)";
    return false;
  }
  // Reading goes into local vectors so that f and a stay untouched when a later record fails. A
  // negative n counts as 0 and gives empty vectors.
  std::vector<double> fr(static_cast<std::size_t>(std::max(n, 0)), 0.0), at(fr.size(), 0.0);
  for (std::size_t i = 0; i < fr.size(); ++i) {
    // A negative status means the text ended, so the line at fault is the one after the last line
    // read; a positive status means the line just read is bad.
    const int st = rt::readl(src, fr[i], at[i]);
    if (st != 0) {
      message = file + ": line " + std::to_string(st < 0 ? src.line() + 1 : src.line()) +
                (st < 0 ? " missing" : " is not two numbers") + " (waveform " + std::to_string(wf) + ")";
      return false;
    }
  }
  f = std::move(fr);
  a = std::move(at);
  return true;
}

void exp_attenuation_submit(int idd) {
  if (!calc_may_run()) return;
  // This redraw must come before the point count below, as it writes the spectrum file of the
  // current waveform.
  doplot(idd);
  const int w0 = sv::wf;

  // The five entries, read back as typed.
  sv::c_expat3 = rt::cut(kit::gwgtxt(sv::i_expat3), 6);
  sv::c_expat7 = rt::cut(kit::gwgtxt(sv::i_expat7), 255);
  sv::c_expat8 = rt::cut(kit::gwgtxt(sv::i_expat8), 255);
  sv::c_expat16 = rt::cut(kit::gwgtxt(sv::i_expat16), 255);
  sv::c_expat17 = rt::cut(kit::gwgtxt(sv::i_expat17), 255);
  AttenuationFields fields;
  std::string message;
  // Also refuses an average that runs past nwf, so the loop below cannot step wf beyond the last
  // waveform. The numbers in the shared state change only after all five entries pass.
  if (!read_attenuation_fields(sv::c_expat3, sv::c_expat7, sv::c_expat8, sv::c_expat16, sv::c_expat17, w0,
                               sv::nwf, fields, message)) {
    message_box(message);
    return;
  }
  sv::d_expat7 = fields.fmin;
  sv::d_expat8 = fields.fmax;
  sv::v_temp = fields.v_temp;
  sv::off_att = fields.off_att;

  // The name carries the dialog's velocity; the field only shows it.
  const std::string name =
      attenuation_spectrum_name(std::string(rt::trim(sv::fname(18))), sv::echo, w0, temp_of(w0), sv::v_temp);
  sv::fname(14) = name;
  kit::swgtxt(sv::i_expat5, name);
  set_attenuation_paths(name);

  int lines = 0;
  editbox::lenf(kSpectrumOfWaveform, lines);
  // The header line is not a point: a file of 101 lines gives n = 100, and that count is then
  // required of each averaged waveform.
  const int n = lines - 1;
  if (n < 1) {
    message_box(std::string(kSpectrumOfWaveform) + " holds no spectrum point");
    return;
  }

  // Declared outside the inner block, so it is still held while RestoreWaveform does its closing
  // redraw.
  RunGuard run;
  AttenuationFitInput in;
  AttenuationFitResult out;
  {
    RestoreWaveform restore(w0, idd);
    in.att.resize(fields.m);
    for (int k = 0; k < fields.m; ++k) {
      // wf selects the waveform, doplot rewrites the spectrum file for it, and only then can the
      // file be read. in.f is overwritten on each pass, so the fit uses the frequencies of the
      // last waveform for the whole average.
      sv::wf = w0 + k;
      doplot(idd);
      if (!read_waveform_spectrum(n, in.f, in.att[k], message)) {
        message_box(message);
        return;
      }
    }
    // With w0 = 12 and m = 3 the loop reads waveforms 12, 13 and 14, and last is 14.
    const int last = w0 + fields.m - 1;  // wf: the curve's temperature and velocity
    in.fields = fields;
    in.vel_last = vel_of(last);
    in.temp_last = temp_of(last);
    in.mat = sv::mat;
    in.folder = folder_path();
    in.spectrum_name = name;
    in.fem_table = sv::c_expat12.empty() ? kFemTable : sv::c_expat12;
    in.rejected_file = kRejectedPoints;
    // The figure is drawn from files that the fit writes, so a failed fit returns before plotting
    // and leaves the picture area alone.
    if (!attenuation_fit(in, out, message)) {
      message_box(message);
      return;
    }
    (void)gnuplot::gnuconfig100(sv::c_expat5, sv::figure_pre1, sv::c_expat9, sv::c_expat10, sv::c_expat11,
                                sv::c_expat12, sv::c_expat13, sv::c_expat14, sv::c_expat15, out.d1 * 1e-6,
                                out.r1, out.d2 * 1e-6, out.r2, sv::ope_system);
    show_picture(sv::i_image1, sv::figure_pre1, sv::ixlen(0.1), sv::iylen(0.1), true);
  }
}

}  // namespace brenok
