/*
 * Shows folder entries as numbered console tables and turns the user's answer into a file name or
 * path. A Listing must be filled by list_folder first; the pickers work from its entries in
 * memory, not from the text file written along with it, because that file cuts names at blanks.
 * Choosing runs through one chain: print the table, ask for a number, check that the entry still
 * exists, then store the name. loadfile strings several such choices together and leaves the
 * A-scan name and folder in the slots that loadfile2 reads.
 */
#include "services/editbox_pickers.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "services/editbox_listing.h"
#include "services/editbox_services.h"

namespace editbox {

namespace fs = std::filesystem;

namespace {

// Each step of loadfile overwrites this one file; that does no harm, since the choice is made from
// the entries in memory.
constexpr const char* kTemp = "temp.txt";
constexpr std::string_view kBlueNames = "\x1b[1;34m";
constexpr std::string_view kCyanNames = "\x1b[1;36m";

enum class Heading { Folder, Scan, Trigger };

void print_heading(Heading h) {
  std::string s;
  if (h == Heading::Folder) {
    s += "|      Date & Time     |  File or Directory Name\n";
  } else {
    s += "\n";
    s += h == Heading::Scan ? "    LIST OF SCAN FILES FOUND IN DIRECTORY\n"
                            : "    DT FILES FOUND IN DIRECTORY\n";
    s += "\n";
    s += "|      Date & Time     |        File name\n";
  }
  s += "|______________________+_______________________\n";
  s += "|                      |                        \n";
  rt::out(s);
}

// Prints the entries as numbered table rows. Returns their names.
std::vector<std::string> show(const Listing& listing, std::string_view name_colour) {
  // Row k of the table is names[k - 1]. The names are kept unaltered for opening files, while the
  // printed ones go through shown_name, so the two can differ.
  std::vector<std::string> names;
  int k = 0;
  for (const ListedEntry& e : listing.entries) {
    names.push_back(e.name);
    std::string line = "|  ";
    line += rt::color::green;
    line += rt::pad(e.date, 18);
    line += " ";
    line += rt::color::reset;
    line += " |";
    line += rt::color::bold;
    line += rt::fmt("(I3,$)", ++k);
    line += rt::color::reset;
    line += " -> ";
    line += name_colour;
    line += shown_name(e.name);
    line += rt::color::reset;
    line += "\n|----------------------+--------------------------\n";
    rt::out(line);
  }
  return names;
}

void confirm(const std::string& name) {
  rt::out("\nFile loaded : \x1b[1;52;36m" + shown_name(name) + std::string(rt::color::reset) + "\n\n");
}

std::string joined(std::string_view folder, std::string_view name) {
  return std::string(rt::trim(folder)) + "/" + std::string(name);
}

// Asks for one of the names shown; 0 when nothing was chosen (end of input,
// or the chosen entry has gone from its folder since it was listed).
int choose(const Listing& listing, const std::vector<std::string>& names) {
  const int k = ask_choice(static_cast<int>(names.size()));
  if (k == 0) return 0;
  // The question may wait a long time, so the entry is looked up again before its name is used.
  if (!still_there(joined(listing.folder, names[static_cast<std::size_t>(k - 1)]))) return 0;
  return k;
}

// The shared body of the members that ask: heading, table, question.
bool pick(const Listing& listing, Heading h, std::string_view colour, std::string& chosen) {
  print_heading(h);
  const std::vector<std::string> names = show(listing, colour);
  // This return must come before the question: with no entries, no number is valid and ask_choice
  // would repeat until the input ends.
  if (names.empty()) {
    rt::outl("Nothing to choose from: the list is empty.");
    return false;
  }
  const int k = choose(listing, names);
  // The caller's text is written only after a valid choice, so a false result leaves it as it was.
  if (k == 0) return false;
  chosen = names[static_cast<std::size_t>(k - 1)];
  confirm(chosen);
  return true;
}

}  // namespace

// A missing folder still gives true, with no entries. On false the entries may already be filled,
// so callers must go by the result and not by the list.
bool list_folder(const std::string& folder, const std::vector<std::string>& patterns,
                 const std::string& listing_file, ListingOrder order, Listing& listing) {
  listing.folder = folder;
  if (write_listing(folder, patterns, listing_file, order, &listing.entries)) return true;
  rt::outln("?? The listing " + listing_file + " cannot be written.");
  return false;
}

// Returns 1 .. n, or 0 only at the end of input. Typing 0, a number out of range or something
// unreadable does not cancel; the question is put again.
int ask_choice(int n) {
  for (;;) {
    rt::out("\n>> Selection :");
    int k = 0;
    const int st = rt::ask(k);
    if (st < 0) {
      rt::outln();
      rt::outl("End of input: nothing selected.");
      return 0;
    }
    if (st == 0 && k >= 1 && k <= n) return k;
  }
}

TypedName read_typed_name(std::string& name) {
  std::string line;
  // At the end of input name keeps its old value, unlike an empty answer, which clears it.
  if (!rt::console_input().next(line)) return TypedName::EndOfInput;
  return typed_name_of(line, name);
}

// Blanks and tabs around the answer are dropped, but those inside quotes are kept. 'it''s' becomes
// it's, and '' counts as Empty. 'a'b' has a lone quote inside, so it is kept whole, outer quotes
// included.
TypedName typed_name_of(std::string_view line, std::string& name) {
  std::string_view v = line;
  const auto b = v.find_first_not_of(" \t");
  v = b == std::string_view::npos ? std::string_view() : v.substr(b, v.find_last_not_of(" \t") - b + 1);
  // The length test keeps a single quote character from serving as both the opening and the
  // closing one.
  if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) {
    // A quoted answer: the text inside, a doubled quote standing for one.
    const char q = v.front();
    const std::string_view inner = v.substr(1, v.size() - 2);
    std::string text;
    bool whole = true;
    for (std::size_t i = 0; i < inner.size(); ++i) {
      if (inner[i] == q) {
        if (i + 1 < inner.size() && inner[i + 1] == q) {
          text += q;
          ++i;
          continue;
        }
        whole = false;  // a lone quote inside: not one quoted item, taken as typed
        break;
      }
      text += inner[i];
    }
    if (whole) {
      name = text;
      return name.empty() ? TypedName::Empty : TypedName::Given;
    }
  }
  name = std::string(v);
  return name.empty() ? TypedName::Empty : TypedName::Given;
}

bool still_there(const std::string& path) {
  std::error_code ec;
  // The link itself is examined, not its target, so a link that points nowhere still counts as
  // present. Any error in the lookup counts as gone.
  if (fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec) return true;
  rt::outln("?? " + path + " is no longer there: nothing is read from it.");
  return false;
}

// Gives the bare entry name without its folder; the caller has to put the path together.
bool readtemp(const Listing& listing, std::string& sub) {
  return pick(listing, Heading::Folder, kBlueNames, sub);
}

bool readtemp4(const Listing& listing, std::string& sub) {
  return pick(listing, Heading::Folder, kCyanNames, sub);
}

bool readtemp3(const Listing& listing, std::string& sub) {
  // The size summary line of a listing without pattern is not an entry:
  // every entry is offered.
  return pick(listing, Heading::Folder, kCyanNames, sub);
}

// nlines is set on every path, but fname (with folder) and file_name (without) change only when a
// file was chosen.
bool readtemp7(const Listing& listing, std::string& fname, std::string& file_name, int& nlines) {
  constexpr const char* kNone = "No scan file present in \"./user/scn/\"";
  nlines = static_cast<int>(listing.entries.size());
  if (nlines == 0) {
    rt::outl(kNone);
    return false;
  }
  print_heading(Heading::Scan);
  const std::vector<std::string> names = show(listing, kCyanNames);
  const int k = choose(listing, names);
  if (k == 0) return false;
  file_name = names[static_cast<std::size_t>(k - 1)];
  confirm(file_name);
  fname = joined(listing.folder, file_name);
  return true;
}

// Asks nothing: every listed file is handed over, as a path, in listing order. With an empty
// listing fname keeps its former contents, so callers must test nlines before using it.
void readtemp5(const Listing& listing, rt::Array1<std::string>& fname, int& nlines) {
  constexpr const char* kNone = "No scan file present in \"./user/ascan/\"";
  nlines = static_cast<int>(listing.entries.size());
  if (nlines == 0) {
    rt::outl(kNone);
    return;
  }
  print_heading(Heading::Scan);
  const std::vector<std::string> names = show(listing, kCyanNames);
  if (fname.allocated()) fname.deallocate();
  fname.allocate(nlines);
  for (int k = 1; k <= nlines; ++k) fname(k) = joined(listing.folder, names[static_cast<std::size_t>(k - 1)]);
}

void readtemp2(const Listing& listing) {
  print_heading(Heading::Folder);
  (void)show(listing, kBlueNames);
}

// Takes the file without asking, which works only when there is exactly one; otherwise dtname is
// left alone and a message is the only sign.
void readtemp6(const Listing& listing, std::string& dtname) {
  const std::size_t n = listing.entries.size();
  if (n == 0) {
    rt::outl("No dt file present in \"./user/ascan/\"");
    return;
  }
  if (n > 1) {
    rt::outl("More than 1 dt file found in \"./user/ascan/\"");
    return;
  }
  print_heading(Heading::Trigger);
  const std::vector<std::string> names = show(listing, kCyanNames);
  dtname = joined(listing.folder, names[0]);
  int m = 0;
  lenf(dtname, m);
  rt::outf("(/,'File  ',A,'  #lines: ', 1I8)", shown_name(dtname), m - 1);
}

namespace {

void print_step(std::string_view title) {
  rt::out("\n" + std::string(rt::color::white) + std::string(title) + std::string(rt::color::reset) + "\n" +
          std::string(47, '_') + "\n\n");
}

// Lists a folder into temp.txt and picks one entry; false (with a message)
// when the listing cannot be written, so that an older listing is never
// offered as this folder's.
bool pick_entry(const std::string& folder, const std::vector<std::string>& patterns, std::string& chosen) {
  Listing listing;
  // The order matters: the question is asked only if the listing was written.
  return list_folder(folder, patterns, kTemp, ListingOrder::ByName, listing) && readtemp(listing, chosen);
}

}  // namespace

// Stops with false at the first step that yields nothing, and slots filled by earlier steps keep
// their new values. s is set only once 0 or 1 has been typed.
bool loadfile(NameList& fname, int& s) {
  rt::out("\n" + std::string(rt::color::white) + ">> Select folder " + std::string(rt::color::reset) +
          "\n\n");
  if (!pick_entry("Zupel/ascan", {"*/"}, fname(18))) return false;
  // The chosen name carries no trailing slash although the pattern has one, so folder p1 gives
  // Zupel/ascan/p1. Slot 18 holds the folder name only for now: loadfile2 replaces it with the
  // base name.
  fname(19) = "Zupel/ascan/" + fname(18);
  const std::string folder = fname(19);

  print_step(">> Select ASCAN for analysis:");
  if (!pick_entry(folder, {"*.ascan"}, fname(1))) return false;
  print_step(">> Select associated DT file:");
  if (!pick_entry(folder, {"*.dt*"}, fname(2))) return false;

  for (;;) {
    rt::out("\n" + std::string(rt::color::white) + ">> Load dilation file (N:0, Y:1) " +
            std::string(rt::color::reset));
    // Starting from -1, a reply that stores no number is neither 0 nor 1 and leads to another
    // question.
    int answer = -1;
    const int st = rt::ask(answer);
    if (st < 0) {
      rt::outln();
      rt::outl("End of input: nothing selected.");
      return false;
    }
    if (st == 0 && (answer == 0 || answer == 1)) {
      s = answer;
      break;
    }
  }
  // Without a dilation file slots 6 and 7 are not cleared, so s must be checked before they are
  // used.
  if (s == 1) {
    print_step(">> Select Dilation file:");
    if (!pick_entry(folder, {"*.d0*", "*.d1*", "*.d2*"}, fname(6))) return false;
    fname(7) = "./" + folder + "/" + fname(6);
  }
  // Slots 1 and 2 keep the bare names and 3 and 4 get the paths: x.ascan in p1 becomes
  // ./Zupel/ascan/p1/x.ascan.
  fname(3) = "./" + folder + "/" + fname(1);
  fname(4) = "./" + folder + "/" + fname(2);
  return true;
}

}  // namespace editbox
