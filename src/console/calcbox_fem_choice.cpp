#include "console/calcbox_fem_choice.h"

#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"
#include "services/editbox_listing.h"

namespace calcbox {

namespace fs = std::filesystem;

namespace {

enum class Pick { Chosen, Empty, End };

// Lists the entries of folder matching pattern and asks for one until a
// number of the list is given. Folders are listed with "*/".
Pick pick_entry(const fs::path& folder, std::string_view pattern, std::string_view kolva_direc,
                std::string& name) {
  const fs::path listing = fs::path(std::string(rt::trim(kolva_direc))) / "bin" / "temp.txt";
  std::error_code ec;
  fs::create_directories(listing.parent_path(), ec);
  for (;;) {
    if (rt::console_at_end()) return Pick::End;
    std::vector<editbox::ListedEntry> entries;
    if (!fs::is_directory(folder, ec) ||
        !editbox::write_listing(folder, {std::string(pattern)}, listing, editbox::ListingOrder::ByName, &entries))
      entries.clear();
    if (entries.empty()) return Pick::Empty;
    for (std::size_t k = 0; k < entries.size(); ++k)
      rt::out(rt::fmt("(1I5, ' - ', A,'   ---->   ',A)", static_cast<int>(k + 1), entries[k].date,
                      entries[k].name + (pattern.ends_with('/') ? "/" : "")));
    rt::out(rt::fmt("(/,'>> Select case: ', $)"));
    int sel = 0;
    const int st = rt::ask(sel);
    if (st < 0) return Pick::End;
    if (st == 0 && sel >= 1 && sel <= static_cast<int>(entries.size())) {
      name = entries[static_cast<std::size_t>(sel - 1)].name;
      return Pick::Chosen;
    }
    rt::outln(" >> Please give a number from the list.");
  }
}

bool end_of_input() {
  rt::outln(" >> End of input: back to the menu.");
  return false;
}

}  // namespace

bool choose_fem_file(std::string_view kolva_direc, std::string_view das_direc, std::string_view data_folder,
                     fs::path& path) {
  const fs::path fem = fs::path(std::string(rt::trim(das_direc))) / "SIMUL" / "FEM";
  std::string case_name, sub_name, file_name;
  switch (pick_entry(fem, "*/", kolva_direc, case_name)) {
    case Pick::End:
      return end_of_input();
    case Pick::Empty:
      rt::outln(" >> No case folder in " + fem.string() + ": back to the menu.");
      return false;
    case Pick::Chosen:
      break;
  }
  const fs::path case_folder = fem / case_name;
  switch (pick_entry(case_folder, "*/", kolva_direc, sub_name)) {
    case Pick::End:
      return end_of_input();
    case Pick::Empty:
      rt::outln(" >> No sub-folder in " + case_folder.string() + ": back to the menu.");
      return false;
    case Pick::Chosen:
      break;
  }
  const fs::path data = case_folder / sub_name / std::string(data_folder);
  switch (pick_entry(data, "*.txt", kolva_direc, file_name)) {
    case Pick::End:
      return end_of_input();
    case Pick::Empty:
      rt::outln(">> folder is empty.");
      rt::outln(" >> No *.txt file in " + data.string() + ": back to the menu.");
      return false;
    case Pick::Chosen:
      break;
  }
  path = data / file_name;
  return true;
}

namespace {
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
