#include "plots/gnuplot_runners.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/settings.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "plots/gnuplot_images.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

namespace fs = std::filesystem;

namespace {

// The last line holding something that the log received after its first
// `from` bytes, "" when none.
std::string last_line_after(std::string_view log, std::uintmax_t from) {
  const auto text = rt::read_file(fs::path(std::string(log)));
  if (!text || text->size() <= from) return {};
  std::string_view tail = std::string_view(*text).substr(static_cast<std::size_t>(from));
  std::string last;
  rt::LinesSource lines(tail);
  std::string line;
  while (lines.next(line))
    if (!rt::strip(line).empty()) last = std::string(rt::strip(line));
  return last;
}

bool script_exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::path(path), ec);
}

bool no_display() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d == nullptr || *d == '\0') && (w == nullptr || *w == '\0');
}

// A window terminal's complaint about the display (wxt: "Unable to
// initialize GTK+, is DISPLAY set properly?", x11: "unable to open display").
bool mentions_display(std::string_view line) {
  std::string l(line);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l.find("display") != std::string::npos || l.find("gtk") != std::string::npos;
}

// Steps shared by all runners: existence test, run, error line. With
// errors_to_log the program's error stream goes to the log too, and a failed
// run shows the last line the program wrote there (its reason).
int run_script(std::string_view cmdfile, std::vector<std::string> argv_front, std::string_view log,
               std::string_view error_line, bool images_of_run, bool errors_to_log = false) {
  std::string script(rt::trim(cmdfile));
  if (!script_exists(script)) {
    rt::outl(script, " does not exist");
    return run_missing_script;
  }
  // gnuplot draws its images under temporary names, put in place only after
  // a run that succeeded (python scripts run as they are).
  std::optional<ImageRun> images;
  if (images_of_run) {
    images.emplace(script);
    if (!images->ok()) {
      rt::outln("?? " + images->error() + ": nothing run");
      return run_not_written;
    }
  }
  // A relative path goes as "./path": one beginning with '-' would be read
  // as an option (gnuplot then skips the script and still ends with 0).
  argv_front.push_back(local_path(images ? images->script() : script));
  rt::RunOptions opt;
  std::uintmax_t before = 0;
  if (!log.empty()) {
    opt.stdout_file = std::string(log);
    opt.append_stdout = true;
    opt.stderr_to_stdout = errors_to_log;
    std::error_code ec;
    before = fs::file_size(fs::path(std::string(log)), ec);
    if (ec) before = 0;
  }
  const int ran = rt::run(argv_front, opt);
  const int st = images ? images->finish(ran) : ran;
  if (ran != 0) {
    const std::string last = errors_to_log ? last_line_after(log, before) : std::string();
    if (images && (!errors_to_log || mentions_display(last)) && images->draws_in_window()) {
      rt::outln(failed_run_line(*images, error_line));
      return st;
    }
    rt::outln(error_line);
    if (!last.empty()) rt::outln(">> " + argv_front.front() + " : " + last);
  }
  return st;
}

constexpr std::string_view python_error = ">> Error : Python has encountered a problem";

}  // namespace

std::string failed_run_line(const ImageRun& images, std::string_view error_line) {
  if (error_line.empty()) error_line = gnuplot_error;
  if (!no_display() || !images.draws_in_window()) return std::string(error_line);
  // A figure window that cannot open for want of a display is no fault of
  // gnuplot's: said as what it is, with the images the run did save.
  std::string line = ">> The figure window cannot open: there is no display (DISPLAY is not set)";
  if (images.placed().empty()) return line + "; no image was saved";
  line += "; the image is saved in ";
  for (std::size_t k = 0; k < images.placed().size(); ++k) line += (k == 0 ? "" : ", ") + images.placed()[k];
  return line;
}

// gnu_direc as start-up set it, "gnuplot" (the Linux setting) while start-up
// has not run.
std::string gnuplot_program() {
  std::string_view g = rt::trim(state_variables::gnu_direc);
  return g.empty() ? std::string("gnuplot") : std::string(g);
}

int rungplot(std::string_view cmdfile) {
  return run_script(cmdfile, {gnuplot_program()}, {}, gnuplot_error, true);
}

int rungplot2(std::string_view cmdfile) {
  return run_script(cmdfile, {gnuplot_program(), "-p"}, gnu_out_term, gnuplot_error, true);
}

int rungplot3(std::string_view cmdfile) {
  return run_script(cmdfile, {gnuplot_program()}, gnu_out_term, gnuplot_error, true);
}

int runpython(std::string_view cmdfile) {
  return run_script(cmdfile, {rt::python_interpreter()}, python_out_term, python_error, false, true);
}

void closegplot() {
  command = rt::list("exit");
  (void)rt::shell(rt::trim(command));  // its status means nothing (see the header)
}

std::string python_histogram_program(std::string_view dum1) {
  std::string name = rt::python_quote(rt::trim(dum1));
  std::string p;
  p += "#!/usr/bin/python\n";
  p += "\n";
  p += "from numpy import *\n";
  p += "\n";
  p += "data_file = " + name + "\n";
  p += "histogram_file = " + name + " + '.histogram'\n";
  p += "\n";
  p += "# The domain below can be chosen freely. Every point is wrapped\n";
  p += "# periodically into it, which is useful for symmetric data (angles)\n";
  p += "# and meaningless when the domain does not suit the data.\n";
  p += "x_min, x_max, y_min, y_max =-1.5, 1, -4.5, -1.0\n";
  p += "x_resolution, y_resolution = 140, 230\n";
  p += "\n";
  p += "points = []\n";
  p += "for line in open(data_file):\n";
  p += "    fields = line.split()\n";
  p += "    x = float(fields[1])\n";
  p += "    y = float(fields[2])\n";
  p += "    while x < x_min:\n";
  p += "        x = x_max - (x_min - x)\n";
  p += "    while x >= x_max:\n";
  p += "        x = x_min + (x - x_max)\n";
  p += "    while y < y_min:\n";
  p += "        y = y_max - (y_min - y)\n";
  p += "    while y >= y_max:\n";
  p += "        y = y_min + (y - y_max)\n";
  p += "    points.append((x, y))\n";
  p += "\n";
  p += "if len(points) == 0:\n";
  p += "    raise SystemExit\n";
  p += "\n";
  p += "width = (x_max - x_min) / float(x_resolution)\n";
  p += "height = (y_max - y_min) / float(y_resolution)\n";
  p += "histogram = zeros((x_resolution, y_resolution))\n";
  p += "weight = 1000.0 / len(points) / (width * height)\n";
  p += "for x, y in points:\n";
  p += "    i = min(int((x - x_min) / width), x_resolution - 1)\n";
  p += "    j = min(int((y - y_min) / height), y_resolution - 1)\n";
  p += "    histogram[i, j] += weight\n";
  p += "histogram = histogram / histogram.max()\n";
  p += "\n";
  p += "out = open(histogram_file, 'w')\n";
  p += "for i in range(x_resolution):\n";
  p += "    x = x_min + i * width\n";
  p += "    for j in range(y_resolution):\n";
  p += "        y = y_min + j * height\n";
  p += "        out.write('%f %f %f \\n' % (x, y, histogram[i, j]))\n";
  p += "    out.write('\\n')\n";
  p += "out.close()\n";
  return p;
}

int python_histogram(std::string_view dum1) {
  // Written through the script frame: a program that cannot be written is
  // removed, not run in its old form.
  // python writes the histogram in place: never through a link there, and
  // never an earlier one left for a run that fails.
  const std::string histogram = std::string(rt::trim(dum1)) + ".histogram";
  if (!clear_results({histogram}, {rt::trim(dum1)})) return run_not_written;
  Script s(rt::scratch("gnu_scr/python_2Dhistogram.py"));
  std::string program = python_histogram_program(dum1);
  program.pop_back();  // line() ends the last line
  s.line(program);
  if (!s.close()) return run_not_written;
  return runpython(s.path());
}

int append_attfile(std::string_view fname) {
  std::string target(cloud_attenuation_file);
  auto content = rt::read_file(std::string(rt::trim(fname)));
  if (!rt::write_file(target, content ? *content : std::string(), true)) return 2;
  return content ? 0 : 1;
}

void chdirec(Script& ref) {
  ref.list("reset");
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  if (!ec) state_variables::kolva_direc = here.string();
  ref.line("cd " + qfile(state_variables::kolva_direc));
}

}  // namespace gnuplot
