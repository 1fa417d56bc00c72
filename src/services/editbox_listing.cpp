#include "services/editbox_listing.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <system_error>

#include "core/files.h"
#include "core/format.h"

namespace editbox {

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string name;  // as listed (a folder matched by "*/" with its "/")
  std::string real;  // as the file system gives it
  struct timespec mtime {};
};

constexpr const char* kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The name as the two-field filter keeps it: leading blanks and tabs dropped,
// then cut at the first blank, tab or line end.
std::string first_word(const std::string& name) {
  const auto b = name.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = name.find_first_of(" \t\n", b);
  return name.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

bool before_by_time(const Entry& a, const Entry& b) {
  // Oldest first; equal times: names in reverse order (a reversed
  // newest-first listing whose ties are in name order).
  if (a.mtime.tv_sec != b.mtime.tv_sec) return a.mtime.tv_sec < b.mtime.tv_sec;
  if (a.mtime.tv_nsec != b.mtime.tv_nsec) return a.mtime.tv_nsec < b.mtime.tv_nsec;
  return a.name > b.name;
}

}  // namespace

std::string listing_date(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return rt::fmt("(I2.2,'-',A,'-',I2.2,'_',I2.2,':',I2.2,':',I2.2,$)", tm.tm_mday, kMonthAbbrev[tm.tm_mon],
                 tm.tm_year % 100, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string shown_name(std::string name) {
  for (char& c : name)
    if (c == '|' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return name;
}

bool write_listing(const fs::path& folder, const std::vector<std::string>& patterns, const fs::path& listing,
                   ListingOrder order, std::vector<ListedEntry>* listed_entries) {
  std::vector<Entry> entries;
  std::error_code ec;
  const bool folder_ok = fs::is_directory(folder, ec);
  if (folder_ok) {
    std::set<std::string> seen;
    for (const auto& de : fs::directory_iterator(folder, ec)) {
      const std::string name = de.path().filename().string();
      const fs::path full = folder / name;
      struct stat st {};
      if (patterns.empty()) {
        if (name.empty() || name[0] == '.') continue;
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (seen.insert(name).second) entries.push_back({name, name, st.st_mtim});
        continue;
      }
      for (const std::string& pat : patterns) {
        const bool dirs_only = !pat.empty() && pat.back() == '/';
        const std::string p = dirs_only ? pat.substr(0, pat.size() - 1) : pat;
        if (::fnmatch(p.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
        if (dirs_only) {
          // "name/" names the folder a link points to, so its time is the folder's.
          if (::stat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        } else if (::lstat(full.c_str(), &st) != 0) {
          continue;
        }
        const std::string listed = dirs_only ? name + "/" : name;
        if (seen.insert(listed).second) entries.push_back({listed, name, st.st_mtim});
      }
    }
  }

  if (order == ListingOrder::OldestFirst) std::sort(entries.begin(), entries.end(), before_by_time);
  else
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

  std::string text;
  if (folder_ok && patterns.empty()) text += "\t\n";
  for (const Entry& e : entries) text += listing_date(e.mtime.tv_sec) + "\t" + first_word(e.name) + "\n";
  if (listed_entries != nullptr) {
    listed_entries->clear();
    for (const Entry& e : entries) listed_entries->push_back({e.real, listing_date(e.mtime.tv_sec)});
  }
  return rt::write_file(listing, text);
}

}  // namespace editbox
