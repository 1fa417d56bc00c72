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

// The name item of a listing line: the text after the tab, up to its first
// blank, tab or comma ("/" is kept: folder names end with it).
std::string name_item(std::string_view rest) {
  const std::size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  rest.remove_prefix(start);
  return std::string(rest.substr(0, rest.find_first_of(" \t,")));
}

void pick(std::string_view pattern, std::size_t length, std::string_view directory,
          std::string_view kolva_direc, int& err, std::string& cdum) {
  err = 0;
  const fs::path listing = fs::path(std::string(rt::trim(kolva_direc))) / "bin" / "temp.txt";
  std::error_code ec;
  fs::create_directories(listing.parent_path(), ec);
  const fs::path folder(std::string(rt::trim(directory)));
  // A folder that cannot be entered lists nothing (never another folder).
  if (folder.empty() || !fs::is_directory(folder, ec) ||
      !editbox::write_listing(folder, {std::string(pattern)}, listing)) {
    err = 1;
    return;
  }
  int n = 0;
  editbox::lenf(listing.string(), n);
  if (n == 0) {
    err = 1;
    return;
  }
  std::vector<std::string> month, name1;
  if (auto lines = rt::read_lines(listing)) {
    for (const std::string& line : *lines) {
      if (static_cast<int>(name1.size()) >= n) break;
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      const std::size_t tab = line.find('\t');
      std::string m(rt::trim(rt::cut(std::string(rt::strip(line.substr(0, tab))), 18)));
      std::string nm =
          tab == std::string::npos ? std::string() : name_item(std::string_view(line).substr(tab + 1));
      month.push_back(m);
      name1.push_back(rt::cut(nm, 255));
      rt::out(rt::fmt("(1I5, ' - ', A,'   ---->   ',A)", static_cast<int>(name1.size()), rt::trim(m),
                      rt::trim(name1.back())));
    }
  }
  rt::out(rt::fmt("(/,'>> Select case: ', $)"));
  int sel2 = 0;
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
