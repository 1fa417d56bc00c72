/*
 * Turns a folder into a numbered choice list and resolves the remembered choices into file names.
 * Item 1 is the "Blank" entry, so item numbers index lis1 and lis2 directly. The counter flag2
 * decides which of the two arrays a listing fills, and contentfile2 depends on that by listing the
 * same folder twice before it looks up asc and ascr. Outcomes are reported through i_nofile and
 * i_blank_file in the shared state, not by return values.
 */
#include "ultrasonic/brenok_listing.h"

#include <string>
#include <system_error>

#include "core/clock.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/process.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_listing.h"
#include "services/editbox_services.h"
#include "services/strings_edit.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

fs::path listing_file(std::string_view kolva_direc) {
  return fs::path(std::string(rt::trim(kolva_direc))) / "bin" / "temp.txt";
}

std::vector<std::string> patterns_of(ListingKind kind) {
  return kind == ListingKind::Folders ? std::vector<std::string>{"*/"} : std::vector<std::string>{"*.ascan"};
}

// Only informs: the answer goes to ival, and both callers carry on with the listing whatever it
// is.
void blank_check(const fs::path& folder, ListingKind kind, std::string_view message) {
  if (!names_with_blanks(folder, kind)) return;
  kit::swgtit("Message");
  sv::ival = kit::dwgbut(message, 1);
}

// Remembered items beyond the listing fall back to "Blank".
void clamp_choice(int& item) {
  // Needs n_file from the listing just made. With 3 names the items run from 1 to 4, so a
  // remembered 5 becomes 1 while 4 stays.
  if (item > sv::n_file + 1) item = 1;
}

}  // namespace

// Two items "a" and "b" first give "Blank | a| b", which becomes "Blank|a|b" once the blanks are
// removed.
std::string list_text(const std::vector<std::string>& items) {
  if (items.empty()) return "Blank";
  std::string s = "Blank | ";
  for (std::size_t k = 0; k < items.size(); ++k) {
    s += items[k];
    if (k + 1 < items.size()) s += "| ";
  }
  editbox::remove_spaces(s, static_cast<int>(s.size()));
  return std::string(rt::trim(s));
}

bool names_with_blanks(const fs::path& folder, ListingKind kind) {
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing; the loop then ends
  // and the answer is false.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(' ') == std::string::npos || name.starts_with('.')) continue;
    std::error_code e2;
    if (kind == ListingKind::Folders ? it->is_directory(e2)
                                     : (name.ends_with(".ascan") && !it->is_directory(e2)))
      return true;
  }
  return false;
}

void feed_filname(const fs::path& folder, ListingKind kind, std::string& cl1, rt::Array1<std::string>& lis1,
                  rt::Array1<std::string>& lis2, int& flag2, std::string_view kolva_direc, int& i_nofile,
                  int& n) {
  flag2 += 1;
  i_nofile = 0;
  const fs::path listing = listing_file(kolva_direc);
  std::error_code ec;
  fs::create_directories(listing.parent_path(), ec);
  // The names come from the file system, not from the listing's lines: a
  // line keeps only a name's first word, and a free-format read of it would
  // take "2*x" as a repeat count, end at "," or "/" and drop a leading quote.
  std::vector<editbox::ListedEntry> entries;
  // A failed write is logged and does not stop the listing: whatever entries came back are still
  // used.
  if (!editbox::write_listing(folder, patterns_of(kind), listing, editbox::ListingOrder::ByName, &entries))
    log_message("?? The folder listing could not be written: " + listing.string());
  std::vector<std::string> names, items;
  for (const editbox::ListedEntry& e : entries) {
    // The figures and the report cannot be given a name with a line break
    // (gnuplot would draw another file's, LaTeX would drop it): left out,
    // named, before anything of it is written.
    if (const std::string why = rt::line_break_problem(e.name); !why.empty()) {
      log_message("?? " + why + ": it is left out of the list.");
      // Skipping here, before either vector grows, keeps items and names in step, so the position
      // in the list text still matches the name array.
      continue;
    }
    items.push_back(e.date + "   ---->   " + editbox::shown_name(e.name));
    names.push_back(e.name);
  }
  n = static_cast<int>(names.size());
  rt::Array1<std::string>* target = flag2 == 1 ? &lis1 : flag2 == 2 ? &lis2 : nullptr;
  if (target != nullptr) {
    target->release();
    target->allocate(n + 1);
    // With 2 names the array has 3 elements: names go to 2 and 3, and element 1 stays unset for
    // "Blank".
    for (int k = 1; k <= n; ++k) (*target)(k + 1) = names[static_cast<std::size_t>(k - 1)];
  }
  if (n < 1) i_nofile = 1;
  cl1 = list_text(items);
}

void get_directory_name(int) {
  const fs::path folder(std::string(rt::trim(sv::bre_direc)));
  blank_check(folder, ListingKind::Folders,
              "Some folder names in the directory contains spaces. Correct file name and start again. ");
  // Unlike contentfile2, this does not reset flag2, so the caller's value decides which array
  // receives the folder names.
  feed_filname(folder, ListingKind::Folders, sv::cl1_s, sv::lis1, sv::lis2, sv::flag2, sv::kolva_direc,
               sv::i_nofile, sv::n_file);
  clamp_choice(sv::id_lisfi(1));
}

// For "abc_01" with length 6 the base is "abc" and the number "01", giving abc.dt01 and abc.d01;
// the "_" is dropped. The length tests come first because substr throws when its start lies past
// the end.
bool create_dt_name(std::string_view name, std::string_view namer, int len1, int len2) {
  if (len1 < 3 || len2 < 3 || len1 > static_cast<int>(name.size()) || len2 > static_cast<int>(namer.size()))
    return false;
  const std::string base(rt::trim(name.substr(0, static_cast<std::size_t>(len1 - 3))));
  const std::string number(name.substr(static_cast<std::size_t>(len1 - 2), 2));
  const std::string baser(rt::trim(namer.substr(0, static_cast<std::size_t>(len2 - 3))));
  const std::string numberr(namer.substr(static_cast<std::size_t>(len2 - 2), 2));
  sv::dtfile = base + ".dt" + number;
  sv::dilfile = base + ".d" + number;
  sv::dtfiler = baser + ".dt" + numberr;
  return true;
}

void contentfile2() {
  sv::i_select_other_folder2 = 0;
  sv::i_select_other_folder3 = 0;
  // Starting from 0 makes the first listing below fill lis1 and the second lis2.
  sv::flag2 = 0;
  sv::id0.fill(1);
  const fs::path folder(std::string(rt::trim(sv::fname(19))));
  blank_check(folder, ListingKind::AscanFiles, "Some folder names in the directory containe spaces");
  std::string unused;
  feed_filname(folder, ListingKind::AscanFiles, unused, sv::lis1, sv::lis2, sv::flag2, sv::kolva_direc,
               sv::i_nofile, sv::n_file);
  clamp_choice(sv::id_lisfi(2));
  feed_filname(folder, ListingKind::AscanFiles, unused, sv::lis1, sv::lis2, sv::flag2, sv::kolva_direc,
               sv::i_nofile, sv::n_file);
  clamp_choice(sv::id_lisfi(5));
  if (sv::i_nofile == 1) {
    kit::swgtit("Message");
    kit::dwgmsg("No file found in this directory");
    return;
  }
  sv::dum2 = rt::cut(sv::fname(19), 200);
  if (sv::mult_file_engaged == 1) {
    // mm_mult_proc indexes both selection arrays, so it is checked against both upper bounds
    // before either is read.
    if (sv::mm_mult_proc < 1 || sv::mm_mult_proc > sv::i_mul_asc.ubound(1) ||
        sv::mm_mult_proc > sv::i_mul_ascr.ubound(1)) {
      sv::i_nofile = 1;
      return;
    }
    sv::asc = sv::i_mul_asc(sv::mm_mult_proc);
    sv::ascr = sv::i_mul_ascr(sv::mm_mult_proc);
  }
  // The folder may have changed since the files were chosen.
  const int items = sv::n_file + 1;
  // asc and ascr are used as indices into lis1 and lis2, whose last element is n_file + 1. ascr
  // may also be 0, which means that no reference was chosen.
  if (sv::asc < 1 || sv::asc > items || sv::ascr < 0 || sv::ascr > items) {
    log_message("?? The selected file is no longer in the folder " + std::string(rt::trim(sv::fname(19))) +
                ". Open the folder again with File->Open.");
    sv::i_nofile = 1;
    return;
  }
  if (sv::ascr != 0) {
    sv::id_lisfi(2) = sv::asc;
    sv::id_lisfi(5) = sv::ascr;
    // Item 1 holds no name, so the function leaves before lis1 is read with it.
    if (sv::asc == 1) {
      sv::i_blank_file = 1;
      return;
    }
    // A reference left on "Blank" makes the A-scan file its own reference: asc 3 with ascr 1 takes
    // lis1(3).
    sv::ascanfiler = sv::ascr == 1 ? sv::lis1(sv::asc) : sv::lis2(sv::ascr);
  } else {
    // Without a reference the file is compared with itself, and ascr takes the item number so that
    // both list choices agree.
    sv::ascr = sv::asc;
    sv::id_lisfi(2) = sv::id_lisfi(5) = sv::asc;
    if (sv::asc == 1) {
      sv::i_blank_file = 1;
      return;
    }
    sv::ascanfiler = sv::lis2(sv::asc);
  }
  sv::ascanfile = sv::lis1(sv::asc);
  sv::ascan_part.release();
  sv::ascan_part.allocate(2);
  sv::ascan_part(1) = sv::ascanfile;
  sv::ascan_part(2) = sv::ascanfiler;
  // The extension has to go before the lengths are taken, since create_dt_name reads the number
  // from the last two characters.
  for (long k = 1; k <= 2; ++k) strings::delall(sv::ascan_part(k), ".ascan");
  sv::nargs = static_cast<int>(rt::len_trim(sv::ascan_part(1)));
  sv::nargs2 = static_cast<int>(rt::len_trim(sv::ascan_part(2)));
  const bool paired = create_dt_name(sv::ascan_part(1), sv::ascan_part(2), sv::nargs, sv::nargs2);
  sv::ascan_part.release();
  if (!paired) {
    // Only one name is reported; when both are too short it is the A-scan file's.
    const std::string& bad = sv::nargs < 3 ? sv::ascanfile : sv::ascanfiler;
    log_message("?? " + std::string(rt::trim(bad)) +
                ": the name is too short to find its trigger and simulator files; nothing is loaded.");
    // The file names and list choices are already set by now, so i_nofile is the only sign that
    // the pairing failed.
    sv::i_nofile = 1;
  }
}

void time_and_date5(int) {
  const rt::LocalTime t = rt::now();
  // The I2 fields pad one-digit values with a blank, so " 9h 5mn" turns into "9h5mn" when the
  // blanks are removed.
  std::string s = fmtl("(1I4,'-',1I2,'-',1I2,'-',1I2,'h',1I2,'mn',1I2,'s')", t.year, t.month, t.day, t.hour,
                       t.minute, t.second);
  editbox::remove_spaces(s, static_cast<int>(s.size()));
  sv::out_date = rt::cut(rt::trim(s), 30);
}

}  // namespace brenok
