/*
 * Lists the entries of a folder on the console, asks for a number and hands back the chosen name.
 * The public functions differ only in the pattern and length limit they pass to one shared
 * routine, which does all the work. Nothing is kept between calls except the listing file. The
 * result string is written only on success, so after err = 1 it still holds what the caller had in
 * it.
 */
#include "ultrasonic/dialogs/brenok_pickers.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "services/editbox_listing.h"
#include "services/editbox_services.h"

namespace brenok {

namespace fs = std::filesystem;

namespace {

void pick(std::string_view pattern, std::size_t length, std::string_view directory,
          std::string_view kolva_direc, int& err, std::string& cdum) {
  err = 0;
  const fs::path listing = fs::path(std::string(rt::trim(kolva_direc))) / "bin" / "temp.txt";
  std::error_code ec;
  fs::create_directories(listing.parent_path(), ec);
  const fs::path folder(std::string(rt::trim(directory)));
  // A folder that cannot be entered lists nothing (never another folder).
  // The names are the listed entries' own, never read back from the
  // listing file's lines.
  std::vector<editbox::ListedEntry> entries;
  // The order matters: a blank or missing folder stops the chain before write_listing runs, and
  // entries is examined only after a listing that succeeded.
  if (folder.empty() || !fs::is_directory(folder, ec) ||
      !editbox::write_listing(folder, {std::string(pattern)}, listing, editbox::ListingOrder::ByName,
                              &entries) ||
      entries.empty()) {
    err = 1;
    return;
  }
  const bool folders = pattern.ends_with('/');
  std::vector<std::string> name1;
  for (const editbox::ListedEntry& e : entries) {
    // The stored name stays as listed; shown_name affects only the printed line. The number
    // printed is the size after the push, so counting starts at 1.
    name1.push_back(folders ? e.name + "/" : e.name);
    rt::out(rt::fmt("(1I5, ' - ', A,'   ---->   ',A)", static_cast<int>(name1.size()), e.date,
                    editbox::shown_name(name1.back())));
  }
  rt::out(rt::fmt("(/,'>> Select case: ', $)"));
  int sel2 = 0;
  // This check guards the index below: with 3 entries, 1 to 3 pass, while 0 and 4 give err = 1.
  if (rt::ask(sel2) != 0 || sel2 < 1 || sel2 > static_cast<int>(name1.size())) {
    err = 1;
    return;
  }
  cdum = length == 0 ? name1[static_cast<std::size_t>(sel2 - 1)]
                     : rt::cut(name1[static_cast<std::size_t>(sel2 - 1)], length);
}

}  // namespace

void get_list_file_inp(std::string_view d, std::string_view k, int& err, std::string& cdum) {
  pick("*.inp", 255, d, k, err, cdum);
}
void get_list_file(std::string_view d, std::string_view k, int& err, std::string& cdum) {
  pick("*.txt", 255, d, k, err, cdum);
}
void get_list_file1(std::string_view d, std::string_view k, int& err, std::string& cdum) {
  pick("*.txt", 10000, d, k, err, cdum);
}
void get_list_directory(std::string_view d, std::string_view k, int& err, std::string& cdum) {
  pick("*/", 0, d, k, err, cdum);
}
void get_list_directory1(std::string_view d, std::string_view k, int& err, std::string& cdum) {
  pick("*/", 600, d, k, err, cdum);
}

}  // namespace brenok
