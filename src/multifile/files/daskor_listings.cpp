// Listings of the DASKOR work directory (see daskor_listings.h).
#include "multifile/files/daskor_listings.h"
#include "multifile/files/daskor_files_common.h"

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_panel.h"
#include "multifile/files/daskor_load.h"
#include "services/editbox_listing.h"

namespace daskor {

namespace sv = state_variables;

namespace {

using files::listing_file;
using files::record;

// The longest list text a list is given (the text beyond is cut, possibly
// inside an item).
constexpr std::size_t kListTextLength = 10000;

// The item of listed entry k: the fixed pieces without their blanks, then the
// name as a list shows it (its own blanks kept, "|" and control characters as
// "?", so that a name cannot split its item or look like another).
std::string listed_item(long k, const editbox::ListedEntry& e, const char* separator) {
  std::string head = record("('[',1I6,']-(',A,')   -->   ')", static_cast<int>(k), e.date);
  std::erase(head, ' ');
  return head + editbox::shown_name(e.name) + separator;
}

void read_listing(const std::filesystem::path& folder, const std::vector<std::string>& patterns,
                  std::string& list_text, rt::Array1<std::string>& names) {
  const std::filesystem::path listing = listing_file();
  // The names come from the file system, not from the listing's lines: a line
  // keeps only a name's first word, and a free-format read of it would take
  // "2*x" as a repeat count and end a name at a blank, comma or "/".
  std::vector<editbox::ListedEntry> entries;
  if (!editbox::write_listing(folder, patterns, listing, editbox::ListingOrder::ByName, &entries)) {
    std::error_code ec;
    std::filesystem::remove(listing, ec);
    entries.clear();
  }
  names.release();
  if (entries.empty()) {
    list_text = "FOLDER EMPTY, Do not press OK";
    names.allocate(1);
    names(1) = "";
    return;
  }
  const long n = static_cast<long>(entries.size());
  // Position p of the list names entry p: the whole name, as the entry to open.
  names.allocate(n + 1);
  names(1) = "";
  std::string text = record("('Blank(CANCEL)|')");
  for (long k = 1; k <= n; ++k) {
    const editbox::ListedEntry& e = entries[static_cast<size_t>(k - 1)];
    names(k + 1) = e.name;
    text += listed_item(k, e, k < n ? "|" : "");
  }
  list_text = rt::cut(text, kListTextLength);
}

// The name with its blanks turned into "_" (on Windows a run of blanks
// becomes one "_").
std::string renamed(const std::string& name, int ope_system) {
  std::string out;
  bool after_blank = false;
  for (char ch : name) {
    if (ch == ' ') {
      if (ope_system == 2 || !after_blank) out += '_';
      after_blank = true;
    } else {
      out += ch;
      after_blank = false;
    }
  }
  return out;
}

void update_folder_of(int slot) {
  kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(1.85));
  const int c = kit::gwglis(sv::id_m3(2));
  sv::id_lisfi2(slot) = c;
  if (c <= 1 || c > sv::lis1_m3.ubound(1)) return;
  sv::jname(1) = sv::lis1_m3(c);
  sv::jname(2) = rt::cut(std::string(rt::trim(sv::das_direc)) + "/" + std::string(rt::trim(sv::jname(1))), 255);
  show_message(rt::list("Directory ", sv::jname(2)), true, 0);
  check_blank_names(std::string(rt::trim(sv::jname(2))));
  std::string text;
  feed_filname_f1(std::string(rt::trim(sv::jname(2))), text, sv::lis2_m3);
  kit::swgatt(sv::id_m3(4), "INVISIBLE", "STATUS");
  kit::swgatt(sv::id_m3(5), "INVISIBLE", "STATUS");
  kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
  kit::swgwin(sv::ixlen(31.25), sv::iylen(0.926), sv::ixlen(30.208), sv::iylen(3.703));
  sv::id_m3(5) = kit::wgtxt(sv::id3_m3, "LIST OF DATASETS ");
  kit::swgclr(sv::pr(13), sv::pg(13), sv::pb(13), "BACK");
  kit::swgwin(sv::ixlen(31.25), sv::iylen(5.556), sv::ixlen(30.208), sv::iylen(51.852));
  sv::id_m3(4) = kit::wglis(sv::id3_m3, text, static_cast<int>(list_choice(sv::id_lisfi2(2), sv::lis2_m3)));
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
}

}  // namespace

std::vector<std::string> blank_named_entries(const std::filesystem::path& dir, const std::vector<std::string>& patterns) {
  std::vector<editbox::ListedEntry> entries;
  std::vector<std::string> names;
  if (!editbox::write_listing(dir, patterns, listing_file(), editbox::ListingOrder::ByName, &entries)) return names;
  for (const auto& e : entries)
    if (e.name.find(' ') != std::string::npos) names.push_back(e.name);
  return names;
}

std::string spacing_question() {
  return std::string("MESSAGE : Spacing in file or directory name detected ||") +
         "SOLUTION 1 : Apply automatic correction on file names " + "to allow access.|" +
         "Spaces will be replaced by underscore " + "\"_\"" + "  [OK/YES]||" +
         "SOLUTION 2 : Manually correct name on file [CANCEL/NO]||" + "Apply correction on file name to allow access ? ";
}

void ask_and_rename_blanks(const std::filesystem::path& dir, const std::string& question) {
  namespace fs = std::filesystem;
  sv::ival = kit::dwgbut(question, 0);
  if (sv::ival != 1 || (sv::ope_system != 1 && sv::ope_system != 2)) return;
  std::error_code ec;
  std::vector<fs::path> all;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) all.push_back(it->path());
  for (const fs::path& p : all) {
    const std::string name = p.filename().string();
    if (name.find(' ') == std::string::npos) continue;
    const fs::path target = dir / renamed(name, sv::ope_system);
    std::error_code e2;
    // rename replaces an existing entry: the entry already there keeps its name.
    if (fs::exists(fs::symlink_status(target, e2))) continue;
    (void)rt::rename_entry(p, target);
  }
}

bool check_blank_names(const std::filesystem::path& dir) {
  if (blank_named_entries(dir, {"*/"}).empty()) return false;
  ask_and_rename_blanks(dir, spacing_question());
  return true;
}

void update_folder(int) { update_folder_of(1); }
void update_folder1(int) { update_folder_of(3); }

void feed_filname_f1(const std::filesystem::path& folder, std::string& list_text, rt::Array1<std::string>& names) {
  read_listing(folder, {"*/"}, list_text, names);
}

void feed_filname_f2(const std::filesystem::path& folder, const std::vector<std::string>& patterns,
                     std::string& list_text, rt::Array1<std::string>& names) {
  read_listing(folder, patterns, list_text, names);
}

long list_choice(int chosen, const rt::Array1<std::string>& names) {
  return chosen >= 1 && chosen <= names.ubound(1) ? chosen : 1;
}

}  // namespace daskor
