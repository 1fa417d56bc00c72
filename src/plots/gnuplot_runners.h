// Runners of the plot-script module: start gnuplot or python on a script that
// a script procedure has just written, wait for it, and report a missing
// script or a failed run. Also the small services that belong with them: the
// two-dimensional histogram program, the cumulative attenuation file and the
// reset/cd lines of a script.
#pragma once

#include <string>
#include <string_view>
#include "core/scratch.h"

#include "plots/gnuplot_images.h"

namespace gnuplot {

class Script;

// Status of a run, returned by every runner and by the script procedures that
// run their own script. The console message has been written when it is not
// run_ok; a caller passes the status on, and one that reads result files back
// checks it first.
inline constexpr int run_ok = 0;               // the program ran and ended with status 0
inline constexpr int run_missing_script = -1;  // no script of that name: nothing was run
inline constexpr int run_not_written = -2;     // a procedure refused its arguments: no script run
// gnuplot ended with status 0, but not everything it wrote could be kept:
// an image not drawn whole (a full disk, a quota, a file-size limit), a
// table or print file that could not be put in place, or the script that
// could not be given back its text. The console line names each.
inline constexpr int run_output_lost = -4;
// Any positive value is the exit status of gnuplot or python (127: it could
// not be started, 128 + n: killed by signal n).

// The console line of a gnuplot run that failed without saying why.
inline constexpr std::string_view gnuplot_error = ">> Error : Gnuplot has encountered a problem";

// Log files that receive, appended, the standard output of the runs of
// rungplot2/rungplot3 and of runpython. They are never emptied.
inline const std::string gnu_out_term = rt::scratch("gnu_scr/gnu_out_term.txt");
inline const std::string python_out_term = rt::scratch("gnu_scr/python_out_term.txt");

// The module's shared command text (255 characters), used by closegplot only.
inline std::string command;

// The program that starts gnuplot: state_variables::gnu_direc, "gnuplot"
// while it is unset.
std::string gnuplot_program();

// Runs gnuplot (state_variables::gnu_direc, "gnuplot" while it is unset) on
// the script cmdfile (trailing blanks ignored; a relative path is handed over
// as "./path", see local_path); gnuplot's output stays on the
// console. A missing script: the line " <cmdfile> does not exist" and
// run_missing_script. A non-zero status: the line
// ">> Error : Gnuplot has encountered a problem" and that status.
[[nodiscard]] int rungplot(std::string_view cmdfile);
// The line of a gnuplot run of `images`' script that failed: error_line
// (">> Error : Gnuplot has encountered a problem" when empty); for a script
// that draws in a window with no display, ">> The figure window cannot open: there is no display (DISPLAY
// is not set)" and the images the run saved, or "; no image was saved". The
// runners of this module write it in place of error_line.
std::string failed_run_line(const ImageRun& images, std::string_view error_line = {});
// As rungplot with gnuplot's option "-p" (plot windows stay open after
// gnuplot ends); standard output appended to bin/gnu_scr/gnu_out_term.txt.
[[nodiscard]] int rungplot2(std::string_view cmdfile);
// As rungplot, standard output appended to bin/gnu_scr/gnu_out_term.txt.
[[nodiscard]] int rungplot3(std::string_view cmdfile);
// Runs rt::python_interpreter() (the installation's interpreter with numpy)
// on the script (path handed over as by rungplot); standard output and error
// appended to bin/gnu_scr/python_out_term.txt; a failed run reports
// ">> Error : Python has encountered a problem" and then ">> <interpreter> : "
// with the last line the interpreter wrote (its error).
[[nodiscard]] int runpython(std::string_view cmdfile);
// Follows every gnuplot run: hands the command " exit" to the shell and
// ignores its status. Reports nothing.
void closegplot();

// Writes ./bin/gnu_scr/python_2Dhistogram.py, a program that bins the points
// of the file dum1 (x in field 2, y in field 3 of each line, wrapped into the
// domain [-1.5,1) x [-4.5,-1)) into a 140 x 230 histogram normalised to a
// fullest cell of 1, written to dum1 + ".histogram" in gnuplot's grid layout;
// then runs it with runpython. Returns the runner's status, run_not_written
// (nothing run) when the program cannot be written.
[[nodiscard]] int python_histogram(std::string_view dum1);
// The histogram program text for the point file dum1 (what python_histogram writes).
std::string python_histogram_program(std::string_view dum1);

// Path of the cumulative attenuation file that append_attfile extends.
inline constexpr std::string_view cloud_attenuation_file =
    "./user/Miscellaneous/Scaterring/cloud_attenuation.txt";
// Appends the whole content of the file fname (trailing blanks ignored) to
// the cumulative attenuation file, creating it when missing. Reports nothing;
// returns 0, 1 when fname cannot be read (nothing appended, the target still
// created as by "cat f >> target"), 2 when the target cannot be written.
[[nodiscard]] int append_attfile(std::string_view fname);

// Writes two lines to an open script: " reset" and cd followed by the
// installation directory (the current directory, also stored in
// state_variables::kolva_direc) as a gnuplot string literal. The script stays
// open.
void chdirec(Script& ref);

}  // namespace gnuplot
