// kavros: the ratio averaging of the LIBS kit run. The site stage reduces
// the kept shots of one spectrum file to site values; the sample stage
// averages the site values of one sample under six methods (1 AritAve,
// 2 Inter, 3 Max90, 4 Gaus, 5 Cloud, 6 All) and reports the method chosen
// by method_average. Too few shots or sites kept end the program with a
// non-zero status after their console line; the tables the pass holds are
// not put in place, so the earlier ones stay.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavros {

// The tables a folder's pass builds line by line (the result file, the
// sample shot tables, the quantity and incremental-average tables) are held
// until they are complete and then put in place whole, so that a pass that
// fails part way leaves the earlier tables as they were and nothing is ever
// written through a link in the result folder. A pass that stops (too few
// shots or sites kept) puts what it holds in place, as if its lines had been
// written one by one, and names the earlier run's results it leaves.
// Starts the table path with head (an earlier start of it is dropped).
void begin_table(const std::string& path, std::string_view head);
// The start of a folder's pass: the results in its folder older than this
// are an earlier run's (a pass that stops names those it leaves).
void mark_pass_start();
// Puts the table in place; false, with a "?? " line naming it, when it
// cannot be written (the old file is left). A path not begun is ignored.
bool commit_table(const std::string& path);
// Appends text to a table of the run: to the held table when it was begun,
// else at the end of the file (never through a link), naming the file once
// on the console when it cannot be written.
void append_to(const std::string& path, std::string_view text);
// The first image (.png) below folder that is a symbolic link, "" when none:
// gnuplot opens its output by name and would write a figure through it, so
// the figures of a result folder holding one are not drawn.
std::string linked_image(const std::string& folder);
// Text to the console and then to the result file (resultname).
void console_and_result(std::string_view text);

// Site stage, steps before the run's own site lines: shot rejection of file
// i (Al, then Fe; a stop when fewer than number_shots_min survive), the site
// means alzn(i), fezn(i) and the distribution values (tables and figures of
// Distribution/).
void site_values(int i);
// Site stage, last step: the combined values alzn_all(i), fezn_all(i).
void combined_values(int i);

// Counts and marks of the site rejections of one sample, per method
// (index 1..6; method 5 has none and repeats method 4's).
struct SiteRejections {
  int kept_al[7] = {}, kept_fe[7] = {};
  std::vector<int> marks_al[7], marks_fe[7];
};

// Sample stage of sample m, files l..r: cloud values, the six methods, the
// Mean/Stdv lines, AveragingMethod.txt, the sample figure and the summary
// of method_average. Stops when method 6 keeps fewer Al sites than
// nb_sites_min. Returns the counts and marks of every method. The cloud
// values and the figures come from this run's tables only: when the
// sample's shot table was not written (shots_written false) the clouds are
// NaN and a line says the figures are not drawn; so it is for the figures
// of AveragingMethod.txt when that is not written.
SiteRejections sample_stage(int m, int l, int r, bool shots_written);

// The summary lines of sample values under method a with those counts and
// marks (console form when console, else the result-file form).
std::string sample_summary(int m, int a, const SiteRejections& rej, bool console);

}  // namespace kavros
