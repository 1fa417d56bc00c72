/*
 * Asks for a weld-scan file, one of its columns and a threshold maximum, then writes the share of
 * values at or below each of 100 thresholds and hands that table to the plot. The table is kept as
 * raw lines with column names; numbers are read only once the column is chosen. An unusable answer
 * to the column or threshold prompt is asked again, while a file that cannot be read or written
 * ends the run.
 */
#include "instruments/kavros_weld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/settings.h"
#include "core/text.h"
#include "instruments/kavros_table_text.h"
#include "plots/gnuplot_bdf_figs.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"
#include "services/strings_edit.h"

namespace kavros {

namespace fs = std::filesystem;

std::vector<std::pair<double, double>> rejection_curve(const std::vector<double>& values,
                                                       double threshold_max) {
  std::vector<std::pair<double, double>> out;
  // The tool never comes here with an empty list, since read_weld_table demands a data line and
  // weld_column gives one value per data line. An empty list would make every share 0/0.
  const double n = static_cast<double>(values.size());
  for (int i = 1; i <= 100; ++i) {
    // The thresholds run from 0 to 99 hundredths of the maximum, which itself is not reached. With
    // values 1, 2, 3, 8 and maximum 4, i = 51 gives t = 2 and the pair (0.5, 0.5).
    const double t = (i - 1) * threshold_max / 100;
    long count = 0;
    // A NaN fails this comparison at every threshold yet stays in n, so with the values 1 and NaN
    // the share cannot exceed 0.5.
    for (double v : values)
      if (v <= t) ++count;
    out.emplace_back(t / threshold_max, static_cast<double>(count) / n);
  }
  return out;
}

std::string read_weld_table(std::string_view text, std::string_view file, WeldTable& t) {
  std::vector<std::string> lines = text_lines(text);
  if (lines.empty()) return std::string(file) + " cannot be read or is empty.";
  // Column count: the items of the first data line (at most 100).
  std::size_t first_data = 1;
  while (first_data < lines.size() && blank_line(lines[first_data])) ++first_data;
  if (first_data >= lines.size()) return std::string(file) + " holds no data line.";
  const std::size_t nc = std::min<std::size_t>(line_words(lines[first_data]).size(), 100);
  std::vector<std::string> names = line_words(lines[0]);
  // Fits the header to the data: missing names become empty texts and surplus ones are dropped.
  names.resize(nc);
  for (auto& n : names) n = rt::cut(n, 20);
  // The table is filled only here, after the last refusal, and the lines are moved last because
  // the names were taken from them.
  t.lines = std::move(lines);
  t.first_data = first_data;
  t.names = std::move(names);
  return "";
}

std::vector<double> weld_column(const WeldTable& t, int col, std::string_view file,
                                std::vector<std::string>& notes) {
  std::vector<double> values;
  // Columns count from 1; anything lower gives an empty list.
  if (col < 1) return values;
  const auto c = static_cast<std::size_t>(col);
  for (std::size_t i = t.first_data; i < t.lines.size(); ++i) {
    if (blank_line(t.lines[i])) continue;
    // Only the first c items are read, so text in later columns does no harm, but text in an
    // earlier one hides the column: "5 abc 7" yields one number and has none in column 3.
    const std::vector<double> v = line_numbers(t.lines[i], c);
    if (v.size() < c) {
      notes.push_back(std::string(file) + ": line " + std::to_string(i + 1) + " has no number in column " +
                      std::to_string(col) + ": counted as not rejected.");
      // The placeholder keeps the line in the total of the curve.
      values.push_back(std::numeric_limits<double>::quiet_NaN());
    } else {
      values.push_back(v[c - 1]);
    }
  }
  return values;
}

void bravimetron_process() {
  const std::string folder = rt::setting(kWeldScanFolderKey);
  if (folder.empty()) {
    rt::outln("?? No weld-scan data folder: set " + std::string(kWeldScanFolderKey) +
              " in lib/kolva_settings.txt.");
    return;
  }
  std::error_code ec;
  // The form with an error code returns false instead of throwing when the path cannot be
  // examined.
  if (!fs::is_directory(folder, ec)) {
    rt::outln("?? The weld-scan data folder \"" + folder + "\" (" + kWeldScanFolderKey + ") does not exist.");
    return;
  }
  editbox::Listing listing;
  if (!editbox::list_folder(folder, {"*.txt"}, rt::scratch("tmp/tempfile.txt"),
                            editbox::ListingOrder::OldestFirst, listing))
    return;
  if (listing.entries.empty()) {
    rt::outl("No file found\"");
    return;
  }
  std::string path, name;
  int nfiles = 0;
  if (!editbox::readtemp7(listing, path, name, nfiles)) return;

  std::string unread;
  const auto bytes = rt::read_file(path, &unread);
  if (!bytes) {
    rt::outln("?? " + unread + ".");
    return;
  }
  WeldTable table;
  if (const std::string problem =
          read_weld_table(*bytes, path, table);
      !problem.empty()) {
    rt::outln("?? " + problem);
    return;
  }
  const std::vector<std::string>& names = table.names;
  const int nc = static_cast<int>(names.size());

  rt::outf("(' >> Head of file',/)");
  // Each '\x1b' fills an A field ahead of a bracket code to form a terminal colour sequence, so
  // the arguments must stay in step with the format.
  for (int i = 1; i <= nc; ++i)
    rt::outf("(' Col ',A,'[1m',1I3,A,'[0m',' : ',A,'[1;36m',A,A,'[0m')", '\x1b', i, '\x1b', '\x1b',
             names[static_cast<std::size_t>(i - 1)], '\x1b');

  int col = 0;
  for (;;) {
    rt::outf("(/,' >> Column to process : ',$)");
    const int st = rt::ask(col);
    // A negative status leaves the tool before anything is written; a positive one, like a number
    // out of range, repeats the question.
    if (st < 0) return;
    if (st == 0 && col >= 1 && col <= nc) break;
    rt::outln("?? The column must be a number from 1 to " + std::to_string(nc) + ".");
  }
  double threshold_max = 0;
  for (;;) {
    rt::outf("(' >> Threshold max : (XCorr: 1e4 || FreqRat: 0.22 )',$)");
    const int st = rt::ask(threshold_max);
    if (st < 0) return;
    // Zero is refused because the curve divides by the maximum.
    if (st == 0 && threshold_max != 0 && std::isfinite(threshold_max)) break;
    rt::outln("?? The threshold maximum must be a number other than 0.");
  }

  std::vector<std::string> notes;
  const std::vector<double> values = weld_column(table, col, path, notes);
  for (const auto& n : notes) rt::outln("?? " + n);

  std::string stem = name;
  strings::delall(stem, ".txt");
  std::string colname = names[static_cast<std::size_t>(col - 1)];
  // The column name becomes part of a file name: no folder step in it.
  for (char& ch : colname)
    if (ch == '/' || ch == '\\') ch = '_';
  const std::string results = folder + "/RESULTS";
  // A folder that already exists is no error here.
  fs::create_directories(results, ec);
  if (ec) {
    rt::outln("?? The folder " + results + " cannot be made: " + ec.message());
    return;
  }
  // For the file scan3.txt and the column Shift the result is RESULTS/scan3_WS-Shift.txt.
  const std::string out = results + "/" + std::string(rt::trim(stem)) + "_WS-" + colname + ".txt";
  std::string text = rt::list("Threshold  FractionRejected") + "\n";
  // The first number of each row is the threshold as a fraction of the maximum, 0 to 0.99, not in
  // the units of the column.
  for (const auto& [t, f] : rejection_curve(values, threshold_max)) text += rt::list(t, f) + "\n";
  // A result of the weld table's folder: never through a link leading out.
  rt::AtomicWriter table_out(rt::Within(folder), out);
  table_out.put(text);
  // The plot is given the path of this table, so it is reached only after a successful commit.
  if (!table_out.commit()) {
    rt::outln("?? " + out + " cannot be written.");
    return;
  }
  (void)gnuplot::gnu_bravimetron(out, colname);
}

}  // namespace kavros
