#include "console/calcbox_titanium_tools.h"

#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "console/calcbox_number_lines.h"
#include "console/calcbox_scattering.h"
#include "console/calcbox_velocity_maps.h"
#include "core/array.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "materials/editbox_props.h"
#include "measurement/zupelbox_choosers.h"
#include "numerics/mathbox_fft.h"
#include "services/editbox_services.h"
#include "services/strings_edit.h"

namespace calcbox {

namespace {

namespace fs = std::filesystem;

}  // namespace

void modify_odf() {
  zupelbox::FileTable fil;
  fil(1) = "user/Vel_sing";
  // Entry 1 gives the chooser its folder and entry 2 is where the chosen name is read from;
  // without a choice nothing happens.
  if (!zupelbox::zupelfile1(fil, 0)) return;
  const std::string input = "./user/Vel_sing/" + std::string(rt::trim(fil(2)));
  const std::optional<std::string> text = rt::read_file(input);
  if (!text) {
    rt::outln("?? " + input + " cannot be read: nothing is written.");
    return;
  }
  std::string result, message;
  // The conversion is done wholly in memory, and on failure it supplies the message shown to the
  // user.
  if (!hcp_odf_text(*text, input, kHcpOdfRows, result, message)) {
    rt::outln(message);
    return;
  }
  std::string out = input;
  // Works on a copy of the path, so the source file keeps its name and content: a.txt leads to
  // a_modify.txt beside it.
  strings::removestring4(out, ".txt");
  out = std::string(rt::trim(out)) + "_modify.txt";
  if (const std::string problem = rt::outside_folder_problem("./user/Vel_sing", out); !problem.empty()) {
    rt::outln("?? " + problem + "; nothing is written.");
    return;
  }
  if (!rt::write_file_atomic(rt::Within("./user/Vel_sing"), out, result)) rt::outln("?? " + out + " cannot be written.");
}

void halvorn_normalized() {
  constexpr double eta = 0.046, a2 = 0.6913, nscat = 3.0, np = 8.68, vel = 5213.0, pi = 3.14159;
  // The three curves follow one another in this order with no separator, 86 lines each and 258 in
  // all, so a reader of the file has to split them by count.
  constexpr double sizes[] = {7.0, 200.0, 100.0};
  std::string text;
  for (double d : sizes) {
    const double a = std::pow(eta * std::pow(d, a2), 2) / 1000.0;
    // Counting in whole numbers gives f from 3.0 to 20.0 in steps of 0.2 without rounding building
    // up.
    for (int i = 15; i <= 100; ++i) {
      const double f = i / 5.0;
      const double alpha = a * std::pow(f, nscat);
      const double y = std::log10(alpha * 0.001 * d / np * 1.25);
      // Both columns are base-10 logarithms. For d of 100 and f of 5, x is log10(0.603), about
      // -0.22.
      const double x = std::log10(2.0 * pi * f * d / vel);
      text += rt::list(x, y) + "\n";
    }
  }
  const std::string out = "./user/Miscellaneous/Scaterring/Halvorn_normalized.txt";
  if (!rt::write_file_atomic(out, text)) rt::outln("?? " + out + " cannot be written.");
}

// The material and temperature must be answered before derive, and derive must run before the
// summary is printed.
void calcul19() {
  ScatterConfig c;
  c.geo = 0;
  editbox::callmat(c.mat);
  editbox::calltemp(c.t);
  c.derive();
  c.summary();
}

void calcul20() {
  const fs::path file = "test/illust.txt";
  std::error_code ec;
  // Looks at the link itself, so even a symbolic link with no target counts as present and is left
  // alone.
  if (fs::exists(fs::symlink_status(file, ec))) return;
  if (!fs::is_directory("test", ec)) {
    rt::outln("?? The folder test of the installation is missing: test/illust.txt is not made.");
    return;
  }
  // Appending nothing creates the file when it is absent and could not empty one that appeared
  // since the test.
  if (!rt::append_file(file, "")) rt::outln("?? test/illust.txt cannot be made.");
}

// For each listed module it gathers the line count and the subroutine headings. A module without a
// file does not stop the run but is marked as missing in Stat.txt.
void calcul23() {
  static constexpr const char* kModules[] = {
      "calcbox", "daskor",  "state_variables", "zupelbox",    "guibox",   "metmod",   "gravet",
      "brenok",  "gnuplot", "stringmod",       "editbox",     "texture",  "gorlex",   "map",
      "matprop", "mathbox", "guibox_modif",    "dislin_util", "dislin",   "dislin_d", "kolva",
      "mapex",   "scatter", "plf95demolib",    "matrix",      "mathcomp", "fftw3",    "feigen0",
      "needed",  "tosolve", "precmod"};
  const std::string folder = "./Data/SIMUL/codeanalysis/";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    rt::outln("?? The folder " + folder + " is missing: no source statistics are written.");
    return;
  }
  std::string subroutines, stat;
  long total = 0;
  for (const char* module : kModules) {
    const std::string name = folder + module + ".f90";
    const int length = editbox::lenfile(name);
    total += length;
    std::string field = name;
    field.resize(255, ' ');
    subroutines += rt::list(field) + "\n";
    stat += rt::list(field) + "\n";
    stat += rt::list("Lines ", length) + "\n";
    if (!fs::exists(name, ec)) stat += rt::list("missing") + "\n";
    if (length > 1) {
      std::ifstream in(name, std::ios::binary);
      std::string line;
      // The scan stops one line before the counted length, or earlier if the file ends first.
      for (int k = 1; k <= length - 1 && std::getline(in, line); ++k) {
        // Each line is brought to exactly 80 columns, so the 16-character comparison always has
        // enough text. Only a heading indented by six blanks matches.
        std::string card = line.substr(0, std::min<std::size_t>(line.size(), 80));
        card.resize(80, ' ');
        if (rt::lsamen(16, card, "      SUBROUTINE")) subroutines += rt::list(card) + "\n";
      }
    }
    subroutines += rt::list(" ") + "\n";
  }
  stat += rt::list("Total number of lines : ", total) + "\n";
  // The null pointer stands for a file with no content: function.txt is written empty on every
  // run.
  for (const auto& [file, text] : {std::pair{"subroutine.txt", &subroutines}, std::pair{"Stat.txt", &stat},
                                   std::pair{"function.txt", static_cast<std::string*>(nullptr)}}) {
    static const std::string empty;
    if (!rt::write_file_atomic(folder + file, text ? *text : empty))
      rt::outln("?? " + folder + file + " cannot be written.");
  }
}

void calcul24() {
  // For real input of n points the second half of the spectrum mirrors the first, so n/2 + 1
  // values suffice: 401/2 + 1 = 201. The two constants must change together.
  constexpr int n = 401, m = 201;
  const std::string input = "Data/SIMUL/test/in_fft.txt";
  const std::optional<std::string> text = rt::read_file(input);
  if (!text) {
    rt::outln("?? " + input + " cannot be read: no transform is made.");
    return;
  }
  rt::Array1<double> ti, amp, amp2;
  ti.allocate(n);
  amp.allocate(n);
  amp2.allocate(n);
  int count = 0;
  for (const DataLine& line : data_lines(*text, 0)) {
    double v[2];
    // One unreadable record ends the whole run, since leaving it out would shift every later
    // sample.
    if (!read_numbers(line.text, v)) {
      rt::outln("?? " + input + " line " + std::to_string(line.number) +
                " cannot be read as a time and an amplitude: no transform is made.");
      return;
    }
    ++count;
    ti(count) = v[0];
    amp(count) = v[1];
    // Records after the 401st are ignored; this also keeps count within the allocated arrays.
    if (count == n) break;
  }
  if (count < n) {
    rt::outln("?? " + input + " holds " + std::to_string(count) +
              " records, not the 401 the transform needs: nothing is written.");
    return;
  }
  rt::Array1<std::complex<double>> out;
  out.allocate(m);
  mathbox::dft_real1d_forward(amp, out, n, m);
  std::string spectrum;
  // The modulus of each coefficient is listed before the inverse transform runs, so the text shows
  // out just as the forward transform left it.
  for (int i = 1; i <= m; ++i) spectrum += rt::list(i, std::abs(out(i))) + "\n";
  // The result goes to amp2, so that back_fft.txt can show the original and the restored amplitude
  // side by side.
  mathbox::dft_real1d_backward(amp2, out, n, m);
  std::string back;
  for (int i = 1; i <= n; ++i) back += rt::list(i, amp(i), amp2(i)) + "\n";
  for (const auto& [file, body] : {std::pair{"Data/SIMUL/test/out_fft.txt", &spectrum},
                                   std::pair{"Data/SIMUL/test/back_fft.txt", &back}})
    if (!rt::write_file_atomic(file, *body)) rt::outln(std::string("?? ") + file + " cannot be written.");
}

}  // namespace calcbox
