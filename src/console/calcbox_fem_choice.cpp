/*
 * Narrows a displacement or grain-map file down in three rounds of the same numbered list: case
 * folder, sub-folder, then a *.txt file in the data folder. Each round uses the name picked in the
 * round before, so their order is fixed, and the path is set only after the third. An empty list
 * or the end of input stops the walk at once. The single-value prompts below share the convention
 * that a negative status from the reader means end of input.
 */
#include "console/calcbox_fem_choice.h"

#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"

namespace calcbox {

namespace fs = std::filesystem;

FemPick pick_fem_entry(const fs::path& folder, std::string_view pattern, std::string_view kolva_direc,
                       std::string& name) {
  const fs::path listing = fs::path(std::string(rt::trim(kolva_direc))) / "bin" / "temp.txt";
  std::error_code ec;
  fs::create_directories(listing.parent_path(), ec);
  for (;;) {
    if (rt::console_at_end()) return FemPick::End;
    std::vector<editbox::ListedEntry> entries;
    // A missing folder and a failed listing are both turned into an empty list, so the caller sees
    // one outcome, Empty, for all three cases. The test runs on each pass, because the folder can
    // change between two lists.
    if (!fs::is_directory(folder, ec) ||
        !editbox::write_listing(folder, {std::string(pattern)}, listing, editbox::ListingOrder::ByName, &entries))
      entries.clear();
    if (entries.empty()) return FemPick::Empty;
    for (std::size_t k = 0; k < entries.size(); ++k)
      rt::out(rt::fmt("(1I5, ' - ', A,'   ---->   ',A)", static_cast<int>(k + 1), entries[k].date,
                      editbox::shown_name(entries[k].name) + (pattern.ends_with('/') ? "/" : "")));
    rt::out(rt::fmt("(/,'>> Select case: ', $)"));
    int sel = 0;
    const int st = rt::ask(sel);
    if (st < 0) return FemPick::End;
    // The list is numbered from 1 and the vector from 0: with three entries, answers 1 to 3 pick
    // indexes 0 to 2, while 0 and 4 fall through to the message and a new list.
    if (st == 0 && sel >= 1 && sel <= static_cast<int>(entries.size())) {
      name = entries[static_cast<std::size_t>(sel - 1)].name;
      if (!editbox::still_there((folder / name).string())) continue;  // gone since listed: list again
      return FemPick::Chosen;
    }
    rt::outln(" >> Please give a number from the list.");
  }
}

namespace {

bool end_of_input() {
  rt::outln(" >> End of input: back to the menu.");
  return false;
}

}  // namespace

bool choose_fem_file(std::string_view kolva_direc, std::string_view das_direc, std::string_view data_folder,
                     fs::path& path) {
  const fs::path fem = fs::path(std::string(rt::trim(das_direc))) / "SIMUL" / "FEM";
  std::string case_name, sub_name, file_name;
  switch (pick_fem_entry(fem, "*/", kolva_direc, case_name)) {
    case FemPick::End: return end_of_input();
    case FemPick::Empty:
      rt::outln(" >> No case folder in " + fem.string() + ": back to the menu.");
      return false;
    case FemPick::Chosen: break;
  }
  const fs::path case_folder = fem / case_name;
  switch (pick_fem_entry(case_folder, "*/", kolva_direc, sub_name)) {
    case FemPick::End: return end_of_input();
    case FemPick::Empty:
      rt::outln(" >> No sub-folder in " + case_folder.string() + ": back to the menu.");
      return false;
    case FemPick::Chosen: break;
  }
  const fs::path data = case_folder / sub_name / std::string(data_folder);
  switch (pick_fem_entry(data, "*.txt", kolva_direc, file_name)) {
    case FemPick::End: return end_of_input();
    case FemPick::Empty:
      rt::outln(">> folder is empty.");
      rt::outln(" >> No *.txt file in " + data.string() + ": back to the menu.");
      return false;
    case FemPick::Chosen: break;
  }
  path = data / file_name;
  return true;
}

namespace {
// Reads into the copy x and assigns v only on status 0, so an unreadable answer or the end of
// input leaves the caller's default in place.
template <class T>
bool ask_any(std::string_view prompt, T& v) {
  for (;;) {
    if (rt::console_at_end()) return false;
    rt::out(prompt);
    T x = v;
    const int st = rt::ask(x);
    if (st < 0) return false;
    if (st == 0) {
      v = x;
      return true;
    }
  }
}
}  // namespace

bool ask_value(std::string_view prompt, double& v) { return ask_any(prompt, v); }
bool ask_value(std::string_view prompt, int& v) { return ask_any(prompt, v); }

}  // namespace calcbox
