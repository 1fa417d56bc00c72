/*
 * Turns the data root setting into a chosen range of sample folders and prepares the result tree
 * of one folder at a time. libs_folder_selection comes first: it leaves foldername, folder_libs
 * and the range lnum1 to lnum2 in the shared state. create_result_directory builds on these and on
 * num, method_average and result_folder_name, and sets subfoldername and the file names that the
 * rest of the pass reads and writes. sample_folder works back from subfoldername, so it has an
 * answer only after that step.
 */
#include "instruments/kavros_folders.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/settings.h"
#include "core/state_common.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "services/editbox_listing.h"
#include "services/editbox_services.h"

namespace kavros {

namespace fs = std::filesystem;
namespace sv = state_variables;

// The empty string is the refusal signal: create_result_directory tests for it before it builds a
// name.
std::string result_prefix(int method) {
  static const char* const names[] = {"AritAve", "Inter", "Max90", "Gaus", "Cloud", "All"};
  return method >= 1 && method <= 6 ? names[method - 1] : "";
}

rt::Within sample_folder() {
  // The result folder's own folder as its name gives it (links not
  // followed): <root><F>/ of <root><F>/RESULTS_..._<label>/.
  fs::path r = std::string(rt::trim(sv::subfoldername));
  // A closing "/" leaves the path without a last component, so this first parent_path only drops
  // the slash: "root/F/RESULTS_x/" becomes "root/F/RESULTS_x", and the return line then gives
  // "root/F".
  if (!r.has_filename()) r = r.parent_path();
  return rt::Within(r.parent_path().empty() ? fs::path(".") : r.parent_path());
}

namespace {

void copy_into(const fs::path& from, const fs::path& folder) {
  const rt::Within sample = sample_folder();
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    rt::outln("?? " + from.string() + " is missing: not copied into " + folder.string());
    return;
  }
  // Complete or not at all, and never through a link in the result folder.
  if (const std::string why = rt::copy_file_atomic(sample, from, folder / from.filename()); !why.empty())
    rt::outln("?? " + from.string() + " is not copied into " + folder.string() + ": " + why);
}

}  // namespace

Selection libs_folder_selection() {
  std::string root = rt::setting(kLibsRootKey);
  if (root.empty()) {
    rt::outln("?? No LIBS calibration data root: set " + std::string(kLibsRootKey) +
              " in lib/kolva_settings.txt (the example root is examples/LIBS/).");
    return Selection::NoRoot;
  }
  if (root.back() != '/') root += '/';
  sv::foldername = rt::cut(root, 255);

  // Renaming comes before the listing, so that folder_libs holds the names as they stand on disk
  // afterwards.
  rename_blanks(root);
  std::vector<editbox::ListedEntry> entries;
  // The selection works from entries, not from the listing file, so a failed write is named and
  // the step goes on.
  if (!editbox::write_listing(root, {"*/"}, listing_file(), editbox::ListingOrder::ByName, &entries))
    rt::outln("?? The listing " + listing_file().string() + " cannot be written.");
  if (entries.empty()) {
    rt::outl("No folder founds\"");
    sv::n_folder_libs = 0;
    return Selection::NoFolder;
  }
  sv::n_folder_libs = static_cast<int>(entries.size());
  sv::folder_libs.release();
  sv::folder_libs.allocate(sv::n_folder_libs);
  std::vector<ListLine> lines;
  for (int i = 1; i <= sv::n_folder_libs; ++i) {
    sv::folder_libs(i) = entries[static_cast<std::size_t>(i - 1)].name;
    lines.push_back({entries[static_cast<std::size_t>(i - 1)].date, sv::folder_libs(i)});
  }
  print_instrument_list("LIBS FILES", lines);

  rt::outf("(/,'>> Selection folders (From folder X to folder Y:',$)");
  // Only a negative status leaves the loop without a range. An unreadable answer or a bad range
  // asks again: with 4 folders "2 4" is taken, while "3 2" and "0 1" are not.
  for (;;) {
    int x = 0, y = 0;
    const int st = rt::ask(x, y);
    if (st < 0) {
      rt::outln();
      rt::outln("?? End of input: no folder chosen.");
      return Selection::EndOfInput;
    }
    if (st == 0 && 1 <= x && x <= y && y <= sv::n_folder_libs) {
      sv::lnum1 = x;
      sv::lnum2 = y;
      return Selection::Chosen;
    }
  }
}

Status create_result_directory(rt::FolderLock* lock) {
  const std::string r0(rt::trim(sv::foldername));
  const std::string f(rt::trim(sv::folder_libs(sv::num)));
  const std::string prefix = result_prefix(sv::method_average);
  if (prefix.empty())
    return Status::fail(r0 + "Config/Calib_config.ini", -1, "method_average",
                        "must be 1 to 6, is " + std::to_string(sv::method_average));
  std::string r = rt::fmt("(A,A,'/RESULTS_" + prefix + "_',A,'/')", r0, f, rt::trim(sv::result_folder_name));
  // A newline left by the formatting would become part of the folder's name, so it is dropped
  // before the blanks are removed.
  if (!r.empty() && r.back() == '\n') r.pop_back();
  editbox::remove_spaces(r, static_cast<int>(r.size()));
  r = std::string(rt::trim(r));
  sv::foldername_result = r;
  sv::subfoldername = r;

  // own serves a caller that passes no lock and ends with this call; the reference lets the code
  // below treat both cases alike.
  rt::FolderLock own;
  rt::FolderLock& held = lock ? *lock : own;
  held = rt::FolderLock(r);
  if (!held.held()) return Status::fail("", -1, "", held.problem());

  std::error_code ec;
  // The error code is not tested here: a result folder that could not be made is refused in the
  // loop below, at the latest by the is_directory test.
  fs::create_directories(r, ec);
  // Every file below is checked by its writer; the folders are checked here
  // as well, each before the one inside it is made: no folder of the tree is
  // made, no table written and no figure drawn (gnuplot and python write
  // where the name leads) through a link leading out of the sample folder.
  const fs::path sample = sample_folder().folder();
  if (const std::string problem = rt::outside_folder_problem(sample, r); !problem.empty())
    return Status::fail(r, -1, "", "the result folder is not used: " + problem);
  // Parents stand before their children in this list, because create_directory makes one level
  // only: "Distribution/" has to exist before "Distribution/Al/".
  for (const char* sub :
       {"RawShots/", "Density/", "Distribution/", "Distribution/Al/", "Distribution/Fe/", "Spectrum/"}) {
    const std::string d = r + sub;
    const fs::path folder = fs::path(d).parent_path();  // d without its closing "/"
    std::error_code absent;
    // symlink_status looks at the link itself, so even a link to nowhere counts as present and
    // nothing is created through it; the check that follows then judges where it leads.
    if (!fs::exists(fs::symlink_status(folder, absent))) fs::create_directory(folder, ec);
    if (const std::string problem = rt::outside_folder_problem(sample, d); !problem.empty())
      return Status::fail(d, -1, "", "the result folder is not used: " + problem);
    if (!fs::is_directory(d, ec))
      return Status::fail(d, -1, "", "the result folder cannot be made: " + ec.message());
  }
  copy_into(r0 + "Config/Calib_config.ini", r);
  sv::ini_file = r0 + f + "/LIBSCalibrationSolide.ini";
  copy_into(sv::ini_file, r);

  // The pot sample file, the cache and its file list lie in the sample folder itself, so runs with
  // another method or label share them. The names from siteaverage_name on lie in the result
  // folder.
  sv::file_pot_sample = r0 + f + "/potSample.txt";
  sv::raw_data_file = r0 + f + "/raw_libsCaliKit.dat";
  sv::csv_file_name = r0 + f + "/csv_file_name.dat";
  sv::siteaverage_name = r + "AveragingMethod.txt";
  // The result folder already ends with "/": the name holds "//".
  sv::resultname = r + "/Result_" + f + ".txt";
  sv::resulttemperatureplasma = r + "RawShots/QuantitySpectrum.txt";
  sv::instantavesite = r + "RawShots/InstantAverageSites.txt";
  sv::instantaveshots = r + "RawShots/InstantAverageShots.txt";
  return {};
}

}  // namespace kavros
