#include "instruments/kavros_cscan.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <tuple>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "instruments/kavros_table_text.h"
#include "plots/gnuplot_cscan.h"
#include "plots/gnuplot_runners.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"
#include "services/strings_edit.h"

namespace kavros {

namespace fs = std::filesystem;

namespace {

using rt::kNaN;
constexpr const char* kRecentList = "user/cscan/log_directory.txt";

// What the two C-scan tools share: the chosen scan table and its result
// folders.
struct CscanChoice {
  std::string dir;    // the scan's directory: the data folder of the results
  std::string table;  // <dir>/<name>
  std::string stem;
  std::string cscan_dir, ctr_dir, raw_dir;
  rt::FolderLock lock;  // the C-scan folder, this program's for the run
};

// The recent-directory reminder, the directory, the pick of the scan table
// and the result folders. False when the tool is to return to the menu.
bool choose_scan_table(CscanChoice& c) {
  if (const auto recent = rt::read_lines(kRecentList)) {
    std::vector<std::string> dirs;
    for (const auto& l : *recent)
      if (!rt::strip(l).empty()) dirs.push_back(l);
    if (!dirs.empty()) {
      rt::outl("List of recent directories:");
      int i = 0;
      for (const auto& d : dirs) rt::outf("(I2, ' - ', A)", ++i, std::string(rt::trim(d)));
    }
  }
  rt::outf("(/, 'Enter directory: ', /)");
  std::string dir;
  if (editbox::read_typed_name(dir) == editbox::TypedName::EndOfInput) return false;
  rt::outl(" ");
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) {
    rt::outln("?? The directory \"" + dir + "\" does not exist.");
    return false;
  }
  editbox::Listing listing;
  // A table whose name ends in blanks after ".txt" is a table too.
  if (!editbox::list_folder(dir, {"*.txt", "*.txt *"}, rt::scratch("tmp/tempfile.txt"),
                            editbox::ListingOrder::OldestFirst, listing))
    return false;
  std::erase_if(listing.entries,
                [](const editbox::ListedEntry& e) { return !std::string(rt::trim(e.name)).ends_with(".txt"); });
  if (listing.entries.empty()) {
    rt::outln("?? No .txt scan table in " + dir + ".");
    return false;
  }
  std::string name;
  int n = 0;
  if (!editbox::readtemp7(listing, c.table, name, n)) return false;
  // gnuplot, montage and the report cannot be given a name with a line
  // break (it would be read as another file's): refused before anything of
  // the C-scan is made.
  if (const std::string problem = rt::line_break_problem(name); !problem.empty()) {
    rt::outln("?? " + problem + ": nothing written.");
    return false;
  }
  // The name without its ".txt", as it is otherwise: a blank before ".txt"
  // or after it keeps the C-scan apart from that of the name without it.
  c.stem = name.ends_with(".txt") ? name.substr(0, name.size() - 4) : name;
  c.dir = dir;
  c.cscan_dir = dir + "/cscan_" + c.stem;
  c.ctr_dir = c.cscan_dir + "/ctr";
  c.raw_dir = c.cscan_dir + "/raw";
  // Two C-scans of one table would write the same maps.
  c.lock = rt::FolderLock(c.cscan_dir);
  if (!c.lock.held()) {
    rt::outln("?? " + c.lock.problem());
    return false;
  }
  for (const std::string& d : {c.cscan_dir, c.ctr_dir, c.raw_dir}) {
    // The result folders lie inside the scan's directory: one that is a link
    // leading out of it would take the C-scan, its scripts and maps along.
    if (fs::exists(fs::symlink_status(d, ec))) {
      if (!rt::outside_folder_problem(dir, fs::path(d) / ".").empty()) {
        rt::outln("?? The result folder " + d + " leads outside " + dir +
                  " through a symbolic link: nothing written.");
        return false;
      }
    }
    fs::create_directory(d, ec);
    if (ec || !fs::is_directory(d, ec)) {
      rt::outln("?? The folder " + d + " cannot be made: " + ec.message());
      return false;
    }
  }
  return true;
}

// Replaces a result table of the scan's directory whole, never through a
// link leading out of it; "" when done, else why (naming the file).
std::string write_result(const CscanChoice& c, const std::string& path, const std::string& text) {
  rt::AtomicWriter out(rt::Within(c.dir), path);
  out.put(text);
  return out.commit() ? "" : out.error();
}

// Removes a C-scan table that the table it was built from no longer gives,
// so that the averaging cannot take it for the table's C-scan, and the maps
// drawn from it (the raw and contour folders hold this table's maps only).
void drop_stale_cscan(const CscanChoice& c, const std::string& cscan) {
  std::error_code ec;
  if (fs::symlink_status(cscan, ec).type() == fs::file_type::regular && fs::remove(cscan, ec))
    rt::outln("?? The older " + cscan + " is removed: the table no longer gives it.");
  int maps = 0;
  for (const std::string& d : {c.raw_dir, c.ctr_dir}) {
    std::vector<fs::path> old;
    for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec))
      if (it->symlink_status(ec).type() == fs::file_type::regular) old.push_back(it->path());
    for (const fs::path& p : old) maps += fs::remove(p, ec) ? 1 : 0;
  }
  if (maps > 0)
    rt::outln("?? " + std::to_string(maps) + " older maps in " + c.cscan_dir + " are removed with it.");
}

// Bytes one point of the grid takes at most while its C-scan is made: the
// placed row and its line of text.
constexpr long long kBytesPerPoint = static_cast<long long>(sizeof(CscanRow)) + 29 * 16;

long long memory_bytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}

// Reads answers of the given kinds until they read and `ok` holds; false at
// the end of input.
template <class Ok, class... T>
bool ask_until(std::string_view again, Ok ok, T&&... t) {
  for (;;) {
    const int st = rt::ask(t...);
    if (st < 0) return false;
    if (st == 0 && ok()) return true;
    // An answer that does not read gets the one line of the typed-answer
    // rule; one that reads but is out of bounds, the tool's own.
    if (st > 0) rt::refuse_answer(st, 0);
    else rt::outln(std::string(again));
  }
}

}  // namespace

namespace {

// The rows of a table of N numbers a line (N the size of Row) after its header.
template <class Row>
std::string read_rows(std::string_view text, std::string_view file, std::string* header,
                      std::vector<Row>& rows) {
  NumberTable t;
  if (std::string problem = read_number_table(text, file, std::tuple_size_v<Row>, t); !problem.empty())
    return problem;
  std::vector<Row> out(t.rows.size());
  for (std::size_t i = 0; i < t.rows.size(); ++i)
    std::copy(t.rows[i].begin(), t.rows[i].end(), out[i].begin());
  if (header) *header = std::move(t.header);
  rows = std::move(out);
  return "";
}

}  // namespace

std::string read_scan_table(std::string_view text, std::string_view file, std::string& header,
                            std::vector<ScanRow>& rows) {
  return read_rows(text, file, &header, rows);
}

std::string read_cscan_table(std::string_view text, std::string_view file, std::vector<CscanRow>& rows) {
  return read_rows(text, file, nullptr, rows);
}

long long cscan_point_count(const CscanGrid& g) {
  return g.nbx > 0 && g.nby > 0 ? static_cast<long long>(g.nbx) * g.nby : 0;
}

namespace {

// The walk of the grid in scan order, each point kept handed to keep (a
// note for each row passed over to note).
template <class Keep, class Note>
void walk_cscan(const std::vector<ScanRow>& rows, const CscanGrid& g, Keep keep, Note note) {
  const long long points = cscan_point_count(g);
  std::size_t r = 0;  // the next row to place
  long long k = 0;
  for (int j = 1; j <= g.nby; ++j) {
    const double y = (j - 1) * g.step;
    const bool forward = j % 2 == 1;
    for (int i = 1; i <= g.nbx; ++i) {
      const double x = forward ? (i - 1) * g.step : (g.nbx - i - g.bcksl) * g.step;
      ++k;
      // A waveform number beyond the grid can be no point of it: were the row
      // kept, every later point would wait for it.
      while (r < rows.size() && rows[r][2] > static_cast<double>(points)) {
        char wf[32];
        std::snprintf(wf, sizeof wf, "%.10g", rows[r][2]);
        note("row " + std::to_string(r + 1) + " has the waveform number " + wf + ", beyond the " +
             std::to_string(points) + " points of the grid: it is not placed");
        ++r;
      }
      if (r >= rows.size()) return;  // every row placed: the rest of the grid stays empty
      const ScanRow& row = rows[r];
      const double wf = row[2];
      CscanRow o;
      if (wf > static_cast<double>(k)) {
        // The scan skipped point k: no values there; the row is tried again
        // for the next point.
        o.fill(kNaN);
        o[2] = static_cast<double>(k);
      } else if (wf <= static_cast<double>(k)) {
        std::copy(row.begin(), row.end(), o.begin());
        ++r;
      } else {
        note("row " + std::to_string(r + 1) + " has no waveform number: point " + std::to_string(k) +
             " is not written");
        ++r;
        continue;
      }
      o[27] = x;
      o[28] = y;
      keep(o);
    }
  }
}

}  // namespace

std::vector<CscanRow> place_cscan_points(const std::vector<ScanRow>& rows, const CscanGrid& g,
                                         std::vector<std::string>& notes) {
  std::vector<CscanRow> out;
  walk_cscan(rows, g, [&](const CscanRow& o) { out.push_back(o); },
             [&](std::string n) { notes.push_back(std::move(n)); });
  return out;
}

long long cscan_kept_count(const std::vector<ScanRow>& rows, const CscanGrid& g) {
  // The walk's count row by row (a grid of 10^8 points over a few rows is
  // never walked): k is the last point used.
  const long long points = cscan_point_count(g);
  long long k = 0, kept = 0;
  for (const ScanRow& row : rows) {
    if (k >= points) break;
    const double wf = row[2];
    if (wf > static_cast<double>(points)) continue;  // passed over
    if (std::isnan(wf)) {
      ++k;  // its point is not written
      continue;
    }
    // The points skipped before it, empty, and its own.
    const long long at = wf > static_cast<double>(k + 1) ? static_cast<long long>(std::ceil(wf)) : k + 1;
    kept += at - k;
    k = at;
  }
  return kept;
}

std::string cscan_header(std::string_view header) {
  std::string h(rt::trim(header.substr(0, std::min<std::size_t>(header.size(), 450))));
  return std::string(450 - h.size(), ' ') + h + "    X(mm)    Y(mm)   ";
}

std::vector<std::array<double, 15>> cscan_sections(const std::vector<CscanRow>& rows, double ymin,
                                                   double ymax, double minsn, double step) {
  double min_x = kNaN, max_x = kNaN;
  for (const auto& r : rows) {
    if (std::isnan(r[27])) continue;
    if (std::isnan(min_x) || r[27] < min_x) min_x = r[27];
    if (std::isnan(max_x) || r[27] > max_x) max_x = r[27];
  }
  std::vector<std::array<double, 15>> out;
  if (std::isnan(min_x) || !(step > 0)) return out;
  const long m = static_cast<long>(std::trunc((max_x - min_x) / step + 1));
  static constexpr int kCols[7] = {11, 13, 14, 15, 17, 18, 19};
  for (long k = 1; k <= m; ++k) {
    const double xk = min_x + static_cast<double>(k - 1) * step;
    const long key = std::lround(10 * xk);
    std::array<double, 26> sum{}, ave{}, dev{};
    std::vector<const CscanRow*> in;
    for (const auto& r : rows) {
      if (std::isnan(r[27]) || std::lround(10 * r[27]) != key) continue;
      if (!(r[28] >= ymin && r[28] <= ymax) || !(r[14] >= minsn)) continue;
      in.push_back(&r);
    }
    const double nn = static_cast<double>(in.size());
    for (const CscanRow* r : in)
      for (int c = 0; c < 26; ++c) sum[static_cast<std::size_t>(c)] += (*r)[static_cast<std::size_t>(c)];
    for (int c = 0; c < 26; ++c) ave[static_cast<std::size_t>(c)] = sum[static_cast<std::size_t>(c)] / nn;
    for (int c = 0; c < 26; ++c) {
      double s = 0;
      for (const CscanRow* r : in) {
        const double d = (*r)[static_cast<std::size_t>(c)] - ave[static_cast<std::size_t>(c)];
        s += d * d;
      }
      dev[static_cast<std::size_t>(c)] = std::sqrt(s / (nn - 1));
    }
    std::array<double, 15> line{};
    for (int q = 0; q < 7; ++q) {
      line[static_cast<std::size_t>(2 * q)] = ave[static_cast<std::size_t>(kCols[q] - 1)];
      line[static_cast<std::size_t>(2 * q + 1)] = dev[static_cast<std::size_t>(kCols[q] - 1)];
    }
    line[14] = xk;
    out.push_back(line);
  }
  return out;
}

void cscan_construction() {
  rt::outl(" ");
  rt::outl("CSCAN PLOTTING FUNCTION");
  rt::outl(std::string(26, '_'));
  rt::outl(" ");
  CscanChoice c;
  if (!choose_scan_table(c)) return;
  const std::string cscan = c.cscan_dir + "/" + c.stem + ".cscan";

  rt::outl("NbX(Int)   NbY(Int)  Stepsize(mm) Offset(Int) CodeName");
  CscanGrid g;
  std::string code_name;
  if (!ask_until(
          "?? The step must be above 0; again:", [&] { return g.step > 0; }, g.nbx, g.nby, g.step, g.bcksl,
          rt::txt(code_name, 255)))
    return;

  const long long points = cscan_point_count(g);

  std::string unread;
  const auto table = rt::read_file(c.table, &unread);
  if (!table) {
    rt::outln("?? " + unread + ": no C-scan written.");
    return;
  }
  std::string header;
  std::vector<ScanRow> rows;
  if (const std::string problem = read_scan_table(*table, c.table, header, rows); !problem.empty()) {
    rt::outln("?? " + problem + ": no C-scan written.");
    drop_stale_cscan(c, cscan);
    return;
  }
  if (rows.empty()) {
    rt::outln("?? " + c.table + " holds no data line: no C-scan written.");
    drop_stale_cscan(c, cscan);
    return;
  }
  // The walk keeps the points up to the last row placed, never more: those
  // are what must fit the memory, however large the grid.
  const long long kept = cscan_kept_count(rows, g), memory = memory_bytes();
  if (memory > 0 && kept > memory / kBytesPerPoint) {
    rt::outln("?? A grid of " + std::to_string(g.nbx) + " x " + std::to_string(g.nby) + " = " +
              std::to_string(points) + " points keeps " + std::to_string(kept) +
              " of them, more than the memory of this computer holds (" +
              std::to_string(memory / (1024 * 1024)) + " MB): no C-scan written.");
    drop_stale_cscan(c, cscan);
    return;
  }
  std::vector<std::string> notes;
  const std::vector<CscanRow> placed = place_cscan_points(rows, g, notes);
  for (const auto& n : notes) rt::outln("?? " + c.table + ": " + n);
  if (placed.empty() && points > 0) {
    rt::outln("?? No row of " + c.table + " lies on the grid of " + std::to_string(points) +
              " points: no C-scan written.");
    drop_stale_cscan(c, cscan);
    return;
  }
  std::string text = cscan_header(header) + "\n";
  std::vector<rt::Item> items;
  for (const auto& p : placed) {
    items.clear();
    for (double v : p) items.emplace_back(static_cast<float>(v));
    text += rt::list_record(items);
    text += '\n';
  }
  if (const std::string why = write_result(c, cscan, text); !why.empty()) {
    rt::outln("?? " + why + ": no C-scan written.");
    return;
  }
  rt::outln();
  rt::outl(" Plotting cscan variables ... ");
  const int st = gnuplot::gnu_cscan(cscan, c.cscan_dir + "/" + c.stem + ".sh",
                                    c.cscan_dir + "/" + c.stem + "_ctr.sh", c.stem, c.raw_dir, c.ctr_dir, code_name);
  rt::outln();
  // The lines above name what failed (a map not drawn or not written whole).
  if (st == gnuplot::run_ok) rt::outl(" Done. ");
  else rt::outl(" The C-scan maps are not complete: see the lines above. ");
}

void averaging_cscan() {
  rt::outl(" ");
  rt::outl("Averaging C-scan");
  rt::outl(std::string(16, '_'));
  rt::outl(" ");
  CscanChoice c;
  if (!choose_scan_table(c)) return;
  const std::string cscan = c.cscan_dir + "/" + c.stem + ".cscan";
  const std::string ave = c.cscan_dir + "/" + c.stem + "_AVE.cscan";

  rt::outl("Section (1:X or 2:Y) Range (coordMin CoordMax) Minimum S/N stepsize");
  int section = 0;
  double cmin = 0, cmax = 0, minsn = 0, step = 0;
  if (!ask_until(
          "?? The step size must be above 0; again:", [&] { return step > 0; }, section, cmin, cmax, minsn,
          step))
    return;

  std::error_code ec;
  if (!fs::is_regular_file(cscan, ec)) {
    rt::outln("?? " + cscan + " does not exist: build the C-scan first (MISC item 8).");
    return;
  }
  // A C-scan older than its table was built from an earlier table: its
  // sections would not be the table's.
  std::error_code ec_table;
  const auto made = fs::last_write_time(cscan, ec), changed = fs::last_write_time(c.table, ec_table);
  if (ec || ec_table || made < changed) {
    rt::outln("?? " + cscan + " is older than " + c.table +
              ": build the C-scan again (MISC item 8); no section table written.");
    return;
  }
  std::string unread;
  const auto table = rt::read_file(cscan, &unread);
  if (!table) {
    rt::outln("?? " + unread + ".");
    return;
  }
  std::vector<CscanRow> rows;
  if (const std::string problem = read_cscan_table(*table, cscan, rows); !problem.empty()) {
    rt::outln("?? " + problem + ": no section table written.");
    return;
  }
  if (section == 2) {
    rt::outln("?? Sections along Y are not computed: no section table written.");
    return;
  }
  if (section != 1) {
    rt::outln("?? Section " + std::to_string(section) +
              " is neither 1 (X) nor 2 (Y): no section table written.");
    return;
  }
  const auto sections = cscan_sections(rows, cmin, cmax, minsn, step);
  if (sections.empty()) {
    rt::outln("?? " + cscan + " holds no point with an X position: no section table written.");
    return;
  }
  std::string text =
      rt::list(" B_parameter(dB_mm_MHz3) ", "err_B_parameter(dB_mm_MHz3) AmpXcorr err_AmpXcorr ",
               "Delay  err_Delay signal2noise err_signal2noise ",
               "SpectrumArea err_SpectrumArea RatioSpectrum ", "err_RatioSpectrum MaxAmplitudeGate ",
               "err_MaxAmplitudeGate Axis ") +
      "\n";
  std::vector<rt::Item> items;
  for (const auto& s : sections) {
    items.clear();
    for (double v : s) items.emplace_back(v);
    text += rt::list_record(items);
    text += '\n';
  }
  if (const std::string why = write_result(c, ave, text); !why.empty())
    rt::outln("?? " + why + ": no section table written.");
}

}  // namespace kavros
