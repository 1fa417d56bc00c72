// Listings of the DASKOR work directory (see daskor_listings.h).
#include "multifile/daskor_listings.h"

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "services/editbox_listing.h"
#include "services/editbox_services.h"

namespace daskor {

namespace sv = state_variables;

namespace {

// One record of a format list, without its line end.
template <class... A>
std::string record(std::string_view f, const A&... a) {
  std::string s = rt::fmt(f, a...);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}


void read_listing(const std::filesystem::path& folder, const std::vector<std::string>& patterns, bool files,
                  std::string& list_text, rt::Array1<std::string>& names) {
  const std::filesystem::path listing = std::filesystem::path(std::string(rt::trim(sv::kolva_direc))) / "bin" / "temp.txt";
  if (!editbox::write_listing(folder, patterns, listing)) {
    std::error_code ec;
    std::filesystem::remove(listing, ec);
  }
  std::vector<std::string> lines;
  for (const std::string& line : rt::read_lines(listing).value_or(std::vector<std::string>{}))
    if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
  names.release();
  if (lines.empty()) {
    list_text = "FOLDER EMPTY, Do not press OK";
    names.allocate(1);
    names(1) = "";
    return;
  }
  const long n = static_cast<long>(lines.size());
  names.allocate(n + 1);
  names(1) = "";
  std::string text = record("('Blank(CANCEL)|')");
  for (long k = 1; k <= n; ++k) {
    std::string date, name;
    (void)rt::readl_str(lines[static_cast<size_t>(k - 1)], rt::txt(date, 18), rt::txt(name, 255));
    names(k + 1) = rt::cut(name, 100);
    const char* f = k < n ? "('[',1I6,']-(',A,')   -->   ',A,'| ')"
                          : (files ? "('[',1I6,']-(',A,')   -->   ',A,'')" : "('[',1I6,']-(',A,')   -->   ',A,' ')");
    text += record(f, static_cast<int>(k), date, name);
  }
  editbox::remove_spaces(text, static_cast<int>(text.size()));
  list_text = text;
}

}  // namespace

void feed_filname_f1(const std::filesystem::path& folder, std::string& list_text, rt::Array1<std::string>& names) {
  read_listing(folder, {"*/"}, false, list_text, names);
}

void feed_filname_f2(const std::filesystem::path& folder, const std::vector<std::string>& patterns,
                     std::string& list_text, rt::Array1<std::string>& names) {
  read_listing(folder, patterns, true, list_text, names);
}

long list_choice(int chosen, const rt::Array1<std::string>& names) {
  return chosen >= 1 && chosen <= names.ubound(1) ? chosen : 1;
}

}  // namespace daskor
