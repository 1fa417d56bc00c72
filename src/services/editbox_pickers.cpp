#include "services/editbox_pickers.h"

#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "services/editbox_listing.h"
#include "services/editbox_services.h"

namespace editbox {

namespace {

constexpr const char* kTemp = "temp.txt";
constexpr const char* kTempfile = "./bin/tmp/tempfile.txt";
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

// Every line counts, empty or not.
int count_lines(const char* path) {
  rt::LineReader in(path);
  std::string rec;
  int n = 0;
  while (in.next(rec)) ++n;
  return n;
}

// Lines that hold something other than blanks and tabs: the entries of a
// listing, whose size summary line (a tab alone) is none.
int count_entries(const char* path) {
  rt::LineReader in(path);
  std::string rec;
  int n = 0;
  while (in.next(rec))
    if (rec.find_first_not_of(" \t\r") != std::string::npos) ++n;
  return n;
}

// Reads up to `want` entries, printing each entry line and separator as it
// is read; stops at the first read that fails. Returns the names read.
std::vector<std::string> read_and_show(const char* path, int want, std::string_view name_colour) {
  std::vector<std::string> names;
  rt::LineReader in(path);
  for (int k = 1; k <= want; ++k) {
    std::string date, name;
    if (rt::readl(in, rt::txt(date, 18), rt::txt(name, 255)) != 0) break;
    names.push_back(name);
    std::string line = "|  ";
    line += rt::color::green;
    line += rt::pad(date, 18);
    line += " ";
    line += rt::color::reset;
    line += " |";
    line += rt::color::bold;
    line += rt::fmt("(I3,$)", k);
    line += rt::color::reset;
    line += " -> ";
    line += name_colour;
    line += rt::trim(name);
    line += rt::color::reset;
    line += "\n|----------------------+--------------------------\n";
    rt::out(line);
  }
  return names;
}

// Asks for the number of one of n entries: the 1-based choice, 0 when
// standard input ended.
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

void confirm(const std::string& name) {
  rt::out("\nFile loaded : \x1b[1;52;36m" + std::string(rt::trim(name)) + std::string(rt::color::reset) +
          "\n\n");
}

// The shared body of the members that ask: heading, table, question.
bool pick(const char* path, int want, Heading h, std::string_view colour, std::string& chosen) {
  print_heading(h);
  const std::vector<std::string> names = read_and_show(path, want, colour);
  if (names.empty()) {
    rt::outl("Nothing to choose from: the list is empty.");
    return false;
  }
  const int k = ask_choice(static_cast<int>(names.size()));
  if (k == 0) return false;
  chosen = names[static_cast<std::size_t>(k - 1)];
  confirm(chosen);
  return true;
}

std::string joined(std::string_view folder, std::string_view name) {
  return rt::cut(std::string(rt::trim(folder)) + "/" + std::string(rt::trim(name)), 255);
}

}  // namespace

bool readtemp(std::string& sub) { return pick(kTemp, count_lines(kTemp), Heading::Folder, kBlueNames, sub); }

bool readtemp4(std::string& sub) {
  return pick(kTempfile, count_lines(kTempfile), Heading::Folder, kCyanNames, sub);
}

bool readtemp3(std::string& sub) {
  // The listing may or may not begin with the size summary line: counting
  // the lines that hold an entry offers every entry either way (counting all
  // lines less one dropped the last entry of a listing without the summary).
  return pick(kTempfile, count_entries(kTempfile), Heading::Folder, kCyanNames, sub);
}

bool readtemp7(std::string_view gname, std::string& fname, std::string& file_name, int& nlines) {
  constexpr const char* kNone = "No scan file present in \"./user/scn/\"";
  nlines = count_lines(kTempfile);
  if (nlines == 0) {
    rt::outl(kNone);
    return false;
  }
  print_heading(Heading::Scan);
  const std::vector<std::string> names = read_and_show(kTempfile, nlines, kCyanNames);
  nlines = static_cast<int>(names.size());
  if (names.empty()) {
    rt::outl(kNone);
    return false;
  }
  const int k = ask_choice(nlines);
  if (k == 0) return false;
  file_name = names[static_cast<std::size_t>(k - 1)];
  confirm(file_name);
  fname = joined(gname, file_name);
  return true;
}

void readtemp5(std::string_view gname, rt::Array1<std::string>& fname, int& nlines) {
  constexpr const char* kNone = "No scan file present in \"./user/ascan/\"";
  nlines = count_lines(kTempfile);
  if (nlines == 0) {
    rt::outl(kNone);
    return;
  }
  print_heading(Heading::Scan);
  const std::vector<std::string> names = read_and_show(kTempfile, nlines, kCyanNames);
  nlines = static_cast<int>(names.size());
  if (names.empty()) {
    rt::outl(kNone);
    return;
  }
  if (fname.allocated()) fname.deallocate();
  fname.allocate(nlines);
  for (int k = 1; k <= nlines; ++k) fname(k) = joined(gname, names[static_cast<std::size_t>(k - 1)]);
}

void readtemp2() {
  const int n = count_lines(kTemp);
  print_heading(Heading::Folder);
  read_and_show(kTemp, n, kBlueNames);
}

void readtemp6(std::string_view gname, std::string& dtname) {
  const int n = count_lines(kTempfile);
  if (n == 0) {
    rt::outl("No dt file present in \"./user/ascan/\"");
    return;
  }
  if (n > 1) {
    rt::outl("More than 1 dt file found in \"./user/ascan/\"");
    return;
  }
  print_heading(Heading::Trigger);
  const std::vector<std::string> names = read_and_show(kTempfile, 1, kCyanNames);
  if (names.empty()) {
    rt::outl("No dt file present in \"./user/ascan/\"");
    return;
  }
  dtname = joined(gname, names[0]);
  int m = 0;
  lenf(dtname, m);
  rt::outf("(/,'File  ',A,'  #lines: ', 1I8)", rt::trim(dtname), m - 1);
}

namespace {

void print_step(std::string_view title) {
  rt::out("\n" + std::string(rt::color::white) + std::string(title) + std::string(rt::color::reset) + "\n" +
          std::string(47, '_') + "\n\n");
}

// Lists a folder into temp.txt; false (with a message) when the listing cannot
// be written, so that an older listing is never offered as this folder's.
bool list_into_temp(const std::string& folder, const std::vector<std::string>& patterns) {
  if (write_listing(folder, patterns, kTemp)) return true;
  rt::outl(std::string(kTemp), " cannot be written");
  return false;
}

// Lists the files of a measurement folder into temp.txt and picks one.
bool pick_file(const std::string& folder, const std::vector<std::string>& patterns, std::string& chosen) {
  return list_into_temp(folder, patterns) && readtemp(chosen);
}

}  // namespace

bool loadfile(NameList& fname, int& s) {
  rt::out("\n" + std::string(rt::color::white) + ">> Select folder " + std::string(rt::color::reset) +
          "\n\n");
  if (!list_into_temp("Zupel/ascan", {"*/"}) || !readtemp(fname(18))) return false;
  fname(19) = rt::cut("Zupel/ascan/" + fname(18), 255);
  const std::string folder(rt::trim(fname(19)));

  print_step(">> Select ASCAN for analysis:");
  if (!pick_file(folder, {"*.ascan"}, fname(1))) return false;
  print_step(">> Select associated DT file:");
  if (!pick_file(folder, {"*.dt*"}, fname(2))) return false;

  for (;;) {
    rt::out("\n" + std::string(rt::color::white) + ">> Load dilation file (N:0, Y:1) " +
            std::string(rt::color::reset));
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
  if (s == 1) {
    print_step(">> Select Dilation file:");
    if (!pick_file(folder, {"*.d0*", "*.d1*", "*.d2*"}, fname(6))) return false;
    fname(7) = rt::cut("./" + folder + "/" + std::string(rt::trim(fname(6))), 255);
  }
  fname(3) = rt::cut("./" + folder + "/" + std::string(rt::trim(fname(1))), 255);
  fname(4) = rt::cut("./" + folder + "/" + std::string(rt::trim(fname(2))), 255);
  return true;
}

}  // namespace editbox
