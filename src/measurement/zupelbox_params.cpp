/*
 * Asks at the console for the parameters of an analysis and keeps some of them by name in a text
 * file made of line pairs. loadparam looks a name up through param_entry; when there is no entry
 * it appends the name line, and the caller then runs param and writeparam, which appends the
 * values below it. The order matters, because writeparam does not write the name itself. The
 * thickness is in mm in the file and in m for the callers.
 */
#include "measurement/zupelbox_params.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "measurement/zupelbox_binascii.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_text.h"

namespace zupelbox {

namespace {

const std::string kCentring = " CENT   Centering: [1:Min 2:Max 3:Max/Min 4:Min/Max]";

// Repeats the whole list of values until rt::ask reports success; a negative status is the end of
// input and ends the dialogue.
template <class... T>
bool ask_numbers(T&... v) {
  for (;;) {
    const int st = rt::ask(v...);
    if (st == 0) return true;
    if (st < 0) return false;
    rt::outln(">> Not a number: please answer again");
  }
}

// The first word of a line as it stands (blanks and tabs around it): a name
// is never read again by free format, which would take "2*a" for a repeat.
std::string first_word(const std::string& line) {
  const std::size_t b = line.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  // For the last word on a line the end is npos; the count is then larger than the rest of the
  // line, and substr stops at the end of the string.
  return line.substr(b, line.find_first_of(" \t", b) - b);
}

}  // namespace

bool param(double& ei, double& up, double& ws, int& mat) {
  rt::outln();
  rt::outln(kWhite + "Provide parameters : " + kReset);
  rt::outln(">> EI  Sheet thickness at room temperature (mm) ");
  rt::outln(">> UP  Time at the end of the plasma perturbation (us) ");
  rt::outln(">> WS    Windows size in us   ");
  rt::outln(">> MAT   Material (1-iron) ");
  rt::outln("   EI   UP   WS  MAT ");
  // The answers go into copies, so that an input that ends halfway leaves the caller's values
  // untouched.
  double e = ei, u = up, w = ws;
  int m = mat;
  if (!ask_numbers(e, u, w, m)) return false;
  ei = e * kMmToM;
  up = u;
  ws = w;
  mat = m;
  return true;
}

bool param_entry(std::string_view text, std::string_view name, double& ei, double& up, double& ws, int& mat,
                 std::vector<std::string>& said) {
  std::vector<std::string> lines;
  {
    rt::LinesSource src(text);
    std::string l;
    while (src.next(l)) lines.push_back(l);
  }
  const std::size_t n = lines.size();
  // A file that ends with a name line has no values for it: the name is
  // appended again without a search. Only name lines are compared, so that
  // a name never matches the numbers of a value line.
  if (n % 2 != 0) return false;
  const std::string wanted(name);
  // Names stand at even indices and their values one line below, hence the step of two.
  for (std::size_t k = 0; k + 1 < n; k += 2) {
    const std::string word = first_word(lines[k]);
    // The whole word: "P_01" is not the entry of "P_010".
    if (word.size() != wanted.size() || !rt::lsamen(static_cast<int>(wanted.size()), wanted, word)) continue;
    // Read into fresh variables, so that a value line that fails halfway changes nothing for the
    // caller.
    double e = 0.0, u = 0.0, w = 0.0;
    int m = 0;
    if (rt::readl_str(lines[k + 1], e, u, w, m) != 0 || !std::isfinite(e) || !std::isfinite(u) || !std::isfinite(w)) {
      said.push_back("?? " + std::string(kParamFile) + ": line " + std::to_string(k + 2) +
                     " holds no EI, UP, WS, MAT");
      // The search goes on: a later entry of the same name with readable values is still used.
      continue;
    }
    ei = e;
    up = u;
    ws = w;
    mat = m;
    return true;
  }
  return false;
}

bool loadparam(std::string_view hname, double& ei, double& up, double& ws, int& mat) {
  const std::string name(rt::trim(hname));
  // A file that cannot be read counts as an empty text: no entry is found and the name line is
  // appended below.
  const auto text = file_bytes(kParamFile);
  std::vector<std::string> said;
  double e = ei, u = up, w = ws;
  int m = mat;
  const bool found = param_entry(text ? std::string_view(*text) : std::string_view(), name, e, u, w, m, said);
  for (const auto& l : said) rt::outln(l);
  if (found) {
    rt::outln();
    rt::outln(kWhite + ">> Load input parameters " + kReset);
    rt::outln();
    rt::outf("(' Thickness = ',F5.2)", e);
    rt::outf("(' Dead Time  = ',F5.2)", u);
    rt::outf("(' Window size',F5.2)", w);
    rt::outf("(' Material = ',I2)", m);
    ei = e;
    up = u;
    ws = w;
    mat = m;
  }
  // Appended only when the lookup failed; the next line added to the file must be the values of
  // this name, or the pairing of lines is lost.
  if (!found && !rt::write_file(kParamFile, rt::list(name) + "\n", true))
    rt::outln("?? " + std::string(kParamFile) + " cannot be written");
  // Runs in both cases: a stored 1.50 becomes 0.0015, and without an entry the ei passed in is
  // scaled, so it has to come in as mm.
  ei *= kMmToM;
  return found;
}

bool writeparam(std::string_view /*hname*/, double ei, double up, double ws, int mat) {
  // ei = 0.0015 is written as 1.50. F5.2 leaves room for positive values up to 99.99, and I1 for a
  // material of one digit.
  if (rt::write_file(kParamFile, rt::fmt("(F5.2, '  ',F5.2,'  ',F5.2,'  ', 1I1)", ei * 1000.0, up, ws, mat), true))
    return true;
  rt::outln("?? " + std::string(kParamFile) + " cannot be written");
  return false;
}

// The range of the answer is not checked here; for a number other than 1, 2 or 3 ref_cur_waveform
// asks nothing and returns true.
bool ref_wfm_selec(int& met) {
  rt::outln();
  rt::outln(kWhite + ">> Reference Waveform selection: " + kReset);
  rt::outln(" 1 - Two successive echoes of a same Waveform ");
  rt::outln(" 2 - Single echo, same file ");
  rt::outln(" 3 - Single echo, different file ");
  rt::out("Selection : ");
  return ask_numbers(met);
}

// The numbers are read straight into the arguments, without copies as in param. Method 1 sets wfr
// itself and leaves wavg alone; methods 2 and 3 ask for both.
bool ref_cur_waveform(int met, int& echo, int& cent, int& wfr, int& h, int& wstart, int& wend, int nwf, int& var,
                      int& wavg, int& harm) {
  if (met == 1) {
    rt::outln();
    rt::outln(kWhite + ">> Paramaters : " + kReset);
    rt::outln();
    rt::outln(" ECHO   Ref. echo numb.");
    rt::outln(kCentring);
    rt::outln(" HFAC   Moving average on ascan spectrum ");
    rt::outln(" WSTART Start wfm. numb.  [0:all] ");
    rt::outln(" WEND   End   wfm. numb. [0:all]");
    rt::outln(" VAR    Plotting  [1:Time 2:Temperature]");
    rt::outln(" HARM   Fit on Harmonics [0:N 1:Y]");
    rt::outln();
    rt::outln("     2      1      15      0      0      1     0");
    rt::outln("    ECHO   CENT   HFAC   WSTART  WEND   VAR     HARM");
    if (!ask_numbers(echo, cent, h, wstart, wend, var, harm)) return false;
    // A 0 stands for the full range: with nwf = 100 the end becomes 98.
    if (wend == 0) wend = nwf - 2;
    if (wstart == 0) wstart = 1;
    // Must follow the replacement of 0 above, or the reference would be waveform 0.
    wfr = wstart;
  } else if (met == 2 || met == 3) {
    rt::outln();
    rt::outln(">> Paramaters : ");
    rt::outln();
    rt::outln(" WFR    Ref. wfm. numb.   ");
    rt::outln(" WAVG   wfm. Averaging   ");
    rt::outln(" ECHO   Ref. echo numb.  ");
    rt::outln(kCentring);
    rt::outln(" HFAC   Moving average on ascan spectrum ");
    rt::outln(" WSTART Start wfm. numb.  (0 = all) ");
    rt::outln(" WEND   End   wfm. numb. (0 = all)");
    rt::outln(" VAR    Plotting  [1:Time 2:Temperature]");
    rt::outln(" HARM   Fit on Harmonics [0:N 1:Y]");
    rt::outln();
    rt::outln("     5     30      2     1      15      0       0      1      0");
    rt::outln("    WFR   WAVG   ECHO   CENT   HFAC   WSTART   WEND   VAR   HARM");
    if (!ask_numbers(wfr, wavg, echo, cent, h, wstart, wend, var, harm)) return false;
    if (wend == 0) wend = nwf - 2;
    // The default start is 2 here, against 1 in method 1.
    if (wstart == 0) wstart = 2;
  }
  return true;
}

bool ref_cur_waveform1(int /*met*/, int& echo, int& cent, int& wfr, int& h, int& wstart, int& wend, int nwf,
                       int& var) {
  rt::outln();
  rt::outln(">> Paramaters : ");
  rt::outln();
  rt::outln(" ECHO   Ref. echo numb.");
  rt::outln(kCentring);
  rt::outln(" HFAC   Moving average on ascan spectrum ");
  rt::outln();
  rt::outln("ex:  1      1      15    ");
  rt::outln("    ECHO   CENT   HFAC   ");
  if (!ask_numbers(echo, cent, h)) return false;
  // Fixed instead of asked: with nwf = 100 the range is 1 to 99.
  wstart = 1;
  wend = nwf - 1;
  var = 1;
  wfr = 1;
  return true;
}

bool bandpass(rt::Fixed1<double, 2>& ph) { return ask_band(ph(1), ph(2)); }

}  // namespace zupelbox
