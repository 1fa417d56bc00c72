/*
 * Joins the records of one chosen log folder into a single table and has it drawn. libs_log puts
 * the root into foldername; read_libs_log_files lets the user choose a folder, lists its text
 * files, splits their lines with split_log_record and gathers the good rows in memory. The table
 * is written in one piece, and the figures follow only if that succeeds. The folder and file lists
 * use the same shared arrays as the calibration kit, so a run replaces what they held.
 */
#include "instruments/kavros_libs_log.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/settings.h"
#include "core/state_common.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_common.h"
#include "plots/gnuplot_libs_figs.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"

namespace kavros {

namespace fs = std::filesystem;
namespace sv = state_variables;

void libs_log(int /*idd*/) {
  std::string root = rt::setting(kLibsLogRootKey);
  if (root.empty()) {
    rt::outln("?? No LIBS log data root: set " + std::string(kLibsLogRootKey) + " in lib/kolva_settings.txt.");
    return;
  }
  if (root.back() != '/') root += '/';
  sv::foldername = rt::cut(root, 255);
  read_libs_log_files();
}

void read_libs_log_files() {
  const std::string root(rt::trim(sv::foldername));
  std::error_code ec;
  if (root.empty() || !fs::is_directory(root, ec)) {
    rt::outln("?? The LIBS log data root \"" + root + "\" is not a folder.");
    return;
  }
  rename_blanks(root);
  std::vector<editbox::ListedEntry> folders;
  if (!editbox::write_listing(root, {"*/"}, listing_file(), editbox::ListingOrder::ByName, &folders))
    rt::outln("?? The listing " + listing_file().string() + " cannot be written.");
  if (folders.empty()) {
    rt::outl("No folder founds\"");
    return;
  }
  sv::n_folder_libs = static_cast<int>(folders.size());
  // The array may still hold the folders of an earlier run, so it is released before it gets its
  // new size.
  sv::folder_libs.release();
  sv::folder_libs.allocate(sv::n_folder_libs);
  std::vector<ListLine> lines;
  for (int i = 1; i <= sv::n_folder_libs; ++i) {
    sv::folder_libs(i) = folders[static_cast<std::size_t>(i - 1)].name;
    lines.push_back({folders[static_cast<std::size_t>(i - 1)].date, sv::folder_libs(i)});
  }
  print_instrument_list("LIBS FILES", lines);
  const int k = editbox::ask_choice(sv::n_folder_libs);
  // Zero means that no folder was chosen; the result folder has not been made at this point.
  if (k == 0) return;
  sv::num = k;
  const std::string folder = sv::folder_libs(sv::num);
  rt::outf("(/,'Analysing in : ',A,'[1;52;36m',A,A,'[0m',/)", '\x1b', folder, '\x1b');

  const std::string result = root + folder + "/RESULTS/";
  sv::foldername_result = result;
  sv::subfoldername = result;
  // An existing folder is no error here, so a repeated run uses the same RESULTS folder.
  fs::create_directories(result, ec);
  if (ec) {
    rt::outln("?? The result folder " + result + " cannot be made: " + ec.message());
    return;
  }
  const std::string dir = root + folder;
  // The first renaming covered the entries of the root; this one covers the files of the chosen
  // folder, before their names go into file_libs_address.
  rename_blanks(dir);
  std::vector<editbox::ListedEntry> files;
  // This order becomes the order of the rows in the table, as nothing sorts the records
  // afterwards.
  if (!editbox::write_listing(dir, {"*.csv"}, listing_file(), editbox::ListingOrder::OldestFirst, &files))
    rt::outln("?? The listing " + listing_file().string() + " cannot be written.");
  if (files.empty()) {
    rt::outl("No file founds\"");
    return;
  }
  sv::n_file_libs = static_cast<int>(files.size());
  sv::file_libs.release();
  sv::file_libs_address.release();
  sv::file_libs.allocate(sv::n_file_libs);
  sv::file_libs_address.allocate(sv::n_file_libs);
  lines.clear();
  for (int i = 1; i <= sv::n_file_libs; ++i) {
    const auto& e = files[static_cast<std::size_t>(i - 1)];
    sv::file_libs(i) = e.name;
    sv::file_libs_address(i) = dir + "/" + e.name;
    lines.push_back({e.date, e.name});
  }
  print_instrument_list("LIBS FILES", lines);

  sv::shotaverage_name = result + "log_combine.txt";
  std::string table = log_combine_header() + "\n";
  for (int i = 1; i <= sv::n_file_libs; ++i) {
    const std::string path = sv::file_libs_address(i);
    const auto text = rt::read_lines(path);
    if (!text) {
      rt::outln("?? " + path + " cannot be read: no record taken from it.");
      continue;
    }
    int header = 0;
    long line_no = 0;
    for (const std::string& l : *text) {
      ++line_no;
      if (rt::strip(l).empty()) continue;  // blank lines are not counted
      if (header < 5) {
        ++header;
        continue;
      }
      // A row that does not read is named and left out: its bytes would
      // stand in the table as a record, its NaN as values.
      const LogRecord r = split_log_record(l);
      // This test is needed besides the next one: a line without a comma has no unreadable field
      // either and would enter the table as a row of NaN.
      if (r.fields == 0) {
        rt::outln("?? " + path + ": line " + std::to_string(line_no) +
                  ": no field closed by \",\": the row is left out");
        continue;
      }
      if (!r.unreadable.empty()) {
        // Only the first bad field is named. Fields 1 and 3 are text and the rest numbers, which
        // decides the wording.
        const int f = r.unreadable.front();
        rt::outln("?? " + path + ": line " + std::to_string(line_no) + ", field " + std::to_string(f) +
                  (f == 1 || f == 3 ? ": not text" : ": not a finite number") + ": the row is left out");
        continue;
      }
      // Blank or absent quantities do not keep a row out; they stand in it as NaN.
      table += log_record_line(r);
      table += '\n';
    }
    if (header < 5) rt::outln("?? " + path + " holds fewer than five header lines: no record taken from it.");
  }
  // The joined table belongs to the log folder: a RESULTS that is a link
  // leading out of it is refused by the writer.
  rt::AtomicWriter out(rt::Within(dir), sv::shotaverage_name);
  out.put(table);
  // The figures read the table by its name, so without a completed write there is nothing for them
  // to draw.
  if (!out.commit()) {
    rt::outln("?? " + out.error() + ": no figure drawn.");
    return;
  }
  const std::vector<std::string> names = libs_log_figure_names();
  (void)gnuplot::gnu_libs_log_files(sv::shotaverage_name, names, 0.0);
}

}  // namespace kavros
