/*
 * Adds strain and stress to a sensor scan table by looking up each scan time in a flow-stress
 * table. dyn_rex_file drives the tool: pick_table lists, picks and reads the two tables through
 * read_flow_table, ask_columns gets the column numbers, match_stress_strain finds the pairs, and
 * the scan table is rewritten last. Any step that fails or meets the end of input returns before
 * that write, so the files keep their contents. Column numbers count from 1 throughout and are
 * lowered by one at each row access.
 */
#include "instruments/calcbox_stress_strain.h"

#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "core/array.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "instruments/kavros_table_text.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"
#include "services/strings_edit.h"

namespace calcbox {

namespace fs = std::filesystem;

// Here fs is the parameter with the table rows and hides the namespace alias of that name. Column
// numbers are not checked, so the caller must have tested them against the row width.
std::vector<std::pair<double, double>> match_stress_strain(const std::vector<std::vector<double>>& fs,
                                                           int c_time, int c_strain, int c_stress,
                                                           const std::vector<double>& scan_times) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::pair<double, double>> out;
  // The search restarts at the first row for each scan time, so neither table has to be sorted.
  // With row times 1.0, 2.0 and 2.5, a scan time of 2.0 takes the 2.5 row, because an equal time
  // does not count as later; a scan time of 2.5 finds no row and keeps the NaN pair.
  for (double t : scan_times) {
    std::pair<double, double> v{nan, nan};
    for (const auto& row : fs)
      if (row[static_cast<std::size_t>(c_time - 1)] > t) {
        v = {row[static_cast<std::size_t>(c_strain - 1)], row[static_cast<std::size_t>(c_stress - 1)]};
        break;
      }
    out.push_back(v);
  }
  return out;
}

std::string read_flow_table(std::string_view text, std::string_view file, std::string& header,
                            std::vector<std::vector<double>>& rows) {
  kavros::NumberTable t;
  // The table is read into a local first and moved out after success, which is what leaves header
  // and rows untouched on a problem.
  if (std::string problem = kavros::read_number_table(text, file, 0, t); !problem.empty()) return problem;
  header = std::move(t.header);
  rows = std::move(t.rows);
  return "";
}

namespace {

// A table of the folder: header line, column names for display, column
// count (items of the first data line) and the data rows.
struct Table {
  std::string path;
  std::string header;
  std::vector<std::string> names;
  int nc = 0;
  std::vector<std::vector<double>> rows;
};

// Lists the folder's tables matching pattern, lets the user pick one and
// reads it. False (a message said why) when the tool is to return.
bool pick_table(const std::string& folder, const char* pattern, Table& t) {
  editbox::Listing listing;
  if (!editbox::list_folder(folder, {pattern}, rt::scratch("tmp/tempfile.txt"), editbox::ListingOrder::ByName,
                            listing))
    return false;
  rt::outl(" ");
  std::string sub;
  if (!editbox::readtemp4(listing, sub)) {
    rt::outln(std::string("?? No ") + pattern + " table chosen in " + folder + ".");
    return false;
  }
  t.path = folder + "/" + sub;
  std::string unread;
  const auto text = rt::read_file(t.path, &unread);
  if (!text) {
    rt::outln("?? " + unread + ": nothing is changed.");
    return false;
  }
  if (text->empty()) {
    rt::outln("?? " + t.path + " cannot be read or is empty.");
    return false;
  }
  if (const std::string problem = read_flow_table(*text, t.path, t.header, t.rows); !problem.empty()) {
    rt::outln("?? " + problem + ": nothing is changed.");
    return false;
  }
  // The first row stands for the whole table, since the reader accepts no row of another width.
  // ask_columns checks against this count, and that keeps the later row accesses in range.
  t.nc = t.rows.empty() ? 0 : static_cast<int>(t.rows[0].size());
  if (t.rows.empty()) {
    rt::outln("?? " + t.path + " holds no data line: nothing is changed.");
    return false;
  }
  std::string h = rt::cut(t.header, 2000);
  // Slashes are taken out of this shortened copy, which serves the display; t.header keeps the
  // full line for the rewritten file.
  strings::removestring(h, "/");
  t.names = kavros::line_words(h);
  if (t.names.size() > 60) t.names.resize(60);
  // Brings names to exactly nc entries, as print_columns indexes up to nc. A header of 3 words
  // over 5 columns gets two empty names, and surplus words are dropped.
  t.names.resize(static_cast<std::size_t>(t.nc));
  return true;
}

void print_columns(const Table& t) {
  rt::outf("(' >> Head of file',/)");
  for (int i = 1; i <= t.nc; ++i)
    rt::outf("(' Col ',A,'[1m',1I3,A,'[0m',' : ',A,'[1;36m',A,A,'[0m')", '\x1b', i, '\x1b', '\x1b',
             t.names[static_cast<std::size_t>(i - 1)], '\x1b');
}

// Reads column numbers until each lies in 1 .. nc; false at the end of input.
template <class... T>
bool ask_columns(std::string_view prompt, int nc, T&... c) {
  for (;;) {
    rt::outf(prompt);
    const int st = rt::ask(c...);
    if (st < 0) return false;
    // All the numbers of one answer must be in range together; one bad number, or an answer that
    // cannot be read, brings the whole prompt back.
    if (st == 0 && ((c >= 1 && c <= nc) && ...)) return true;
    rt::outln("  Column not available ");
  }
}

}  // namespace

void dyn_rex_file() {
  rt::outf("(/,' Enter the name of the folder to explore')");
  std::string name;
  if (editbox::read_typed_name(name) == editbox::TypedName::EndOfInput) return;
  const std::string folder = "Data/TRASKEL/" + name;
  std::error_code ec;
  // An empty name has to be refused by itself: the path would then be Data/TRASKEL/, which can
  // exist and would pass the directory test.
  if (name.empty() || !fs::is_directory(folder, ec)) {
    rt::outln("?? The folder " + folder + " does not exist.");
    return;
  }
  rt::outf("(/,' Select Gleeble File with _FS.txt extension')");
  Table gle;
  if (!pick_table(folder, "*_FS.txt", gle)) return;
  rt::outf("(/,' Select ZUPEL File ')");
  Table zup;
  if (!pick_table(folder, "*Fmax*", zup)) return;

  print_columns(gle);
  int c_ti = 0, c_strain = 0, c_stress = 0;
  if (!ask_columns("(//,'GLEEBLE FILE',//,' >> Give column number for TIME, STRAIN and STRESS',/,' TIME   "
                   "STRAIN   STRESS ')",
                   gle.nc, c_ti, c_strain, c_stress))
    return;
  print_columns(zup);
  int c_time = 0;
  if (!ask_columns("(//,'ZUPEL FILE',//,' >> Give column number for TIME ',/,' TIME ')", zup.nc, c_time))
    return;

  std::vector<double> times;
  for (const auto& r : zup.rows) times.push_back(r[static_cast<std::size_t>(c_time - 1)]);
  // Gives one pair for each scan row in the same order, so index i below addresses both zup.rows
  // and matched.
  const auto matched = match_stress_strain(gle.rows, c_ti, c_strain, c_stress, times);
  // The old header is limited to 255 characters before the two new column names are added, so a
  // longer header loses its end in the rewritten file.
  std::string text = std::string(rt::trim(rt::cut(zup.header, 255))) + "  Strain   Stress\n";
  std::vector<rt::Item> items;
  for (std::size_t i = 0; i < zup.rows.size(); ++i) {
    items.clear();
    for (double v : zup.rows[i]) items.emplace_back(v);
    items.emplace_back(matched[i].first);
    items.emplace_back(matched[i].second);
    text += rt::list_record(items);
    text += '\n';
  }
  // The new table is built completely in memory before this call, and zup.path is both the source
  // and the target.
  if (!rt::write_file_atomic(zup.path, text))
    rt::outln("?? " + zup.path + " cannot be rewritten: it is left as it was.");
}

}  // namespace calcbox
