// The BDF reading menu: choose a folder and a range of its BDF files,
// convert them into one table and one log, draw the table's figures.
#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "instruments/kavros_bdf_table.h"
#include "instruments/kavros_common.h"
#include "plots/gnuplot_bdf_figs.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"

namespace kavros {

namespace fs = std::filesystem;

namespace {

// What the menu keeps while it runs.
struct BdfMenu {
  // The folder as typed; the listing, the output names and the figure names are all built on it.
  std::string folder;
  // Kept in the order of the listing, oldest first. x and y count from 1 into this vector, so a
  // new listing must reset them.
  std::vector<editbox::ListedEntry> files;
  int x = 0, y = 0;  // selected range, 0 when none
  // Output names, set by define_folder from the first and last selected file before anything is
  // converted; a name here does not mean that the file exists.
  std::string table, log;
};

// Accepted texts go between double quotes in a plot range and into figure file names, so quotes,
// blanks and slashes must not get through. The empty text needs its own test, since all_of holds
// for it.
bool stamp_text(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == ':'; });
}

// Two texts of digits, '-' and ':'; asked again until they are. False at the
// end of input.
bool ask_two_stamps(std::string& a, std::string& b) {
  for (;;) {
    std::string line;
    const int st = rt::askf("(A)", line);
    if (st < 0) return false;
    // Emptied on each round: a text kept from a refused line could otherwise pass stamp_text when
    // the next line fills only one of the two.
    a.clear();
    b.clear();
    if (st == 0 && rt::readl_str(line, rt::txt(a, 255), rt::txt(b, 255)) == 0 && stamp_text(a) && stamp_text(b))
      return true;
    rt::outln("?? Two dates are needed, written with digits, \"-\" and \":\" only; again:");
  }
}

void define_folder(BdfMenu& m) {
  rt::outln("Enter new directory: ");
  std::string folder;
  // End of input leaves the earlier folder, list and range as they were.
  if (editbox::read_typed_name(folder) == editbox::TypedName::EndOfInput) return;
  m.folder = folder;
  rt::outln("Looking bdf files in : " + m.folder);
  m.files.clear();
  // The old numbers would point into a list that is gone. Zero is also what convert tests to
  // refuse a run, so each early way out below leaves nothing selected.
  m.x = m.y = 0;
  std::error_code ec;
  if (!fs::is_directory(m.folder, ec)) {
    rt::outln("?? " + m.folder + " is not a folder.");
  } else {
    rename_blanks(m.folder);
    // The listing lands in the user's folder: a link in its place is not
    // written through, and the folder is not listed.
    const fs::path listing = fs::path(m.folder) / "tmp.txt";
    // symlink_status looks at the link itself, not at its target, so a link to a file that does
    // not exist is caught too.
    if (fs::is_symlink(fs::symlink_status(listing, ec)))
      rt::outln("?? The listing " + listing.string() +
                " is a symbolic link: it is not written, no BDF file listed.");
    else if (!editbox::write_listing(m.folder, {"*.bdf"}, listing, editbox::ListingOrder::OldestFirst,
                                     &m.files))
      rt::outln("?? The listing " + listing.string() + " cannot be written.");
  }
  std::vector<ListLine> lines;
  for (const auto& e : m.files) lines.push_back({e.date, e.name});
  print_instrument_list("BDF FILES", lines);
  const int n = static_cast<int>(m.files.size());
  // A single file is selected without a question. With no file, x stays 0 and the output names are
  // not set below.
  if (n == 1) {
    m.x = m.y = 1;
  } else if (n > 1) {
    rt::outln();
    rt::out(">> Selection BDF files to convert (From files X to files Y:");
    for (;;) {
      int x = 0, y = 0;
      const int st = rt::ask(x, y);
      // End of input leaves the range at 0; the files stay listed but convert will refuse to run.
      if (st < 0) return;
      // Both numbers must lie in 1..n, which the subtraction of 1 in the vector accesses relies
      // on. Anything else is read again without a message.
      if (st == 0 && x >= 1 && x <= n && y >= 1 && y <= n) {
        m.x = x;
        m.y = y;
        break;
      }
    }
  }
  if (m.x > 0)
    bdf_output_names(m.folder, m.files[static_cast<std::size_t>(m.x - 1)].name,
                     m.files[static_cast<std::size_t>(m.y - 1)].name, m.x == m.y, m.table, m.log);
  // The names follow from the selection alone, so a table converted in an earlier session is found
  // here and can be plotted without converting again.
  if (!m.table.empty() && fs::exists(m.table, ec)) {
    rt::outln();
    rt::outln("File available for Plotting: ");
    rt::outln(m.table);
  } else {
    rt::outln();
    rt::outln("No file already converted found, convert first. ");
    rt::outln();
  }
}

void convert(BdfMenu& m) {
  if (m.x == 0) {
    rt::outln("?? No BDF file is selected: define the folder first (option 1).");
    return;
  }
  // Table and log grow in memory over the whole range and reach the disk only after the loop. The
  // header must stay the first line, because days_in_table skips exactly one.
  std::string table = bdf_table_header() + "\n";
  std::string log;
  int converted = 0;
  // Declared outside the loop on purpose: a label missing from the first records of a file takes
  // its value from the file before. A new run starts with a new record, so nothing carries over
  // from an earlier conversion.
  BdfRecord carry;
  for (int j = m.x; j <= m.y; ++j) {
    const std::string& name = m.files[static_cast<std::size_t>(j - 1)].name;
    rt::outf("(/,'Reading File ', 1I4, ' of ', 1I4, ' : ', A)", j, m.y - m.x + 1, name);
    const std::string path = m.folder + "/" + name;
    // A file that cannot be read costs only its own lines; the run goes on with the next one.
    const auto bytes = rt::read_file(path);
    if (!bytes) {
      rt::outln("?? " + path + " cannot be read, not converted");
      continue;
    }
    const BdfFileResult r = convert_bdf_file(
        path, name, BdfBytes(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()), table, carry);
    if (!r.message.empty()) rt::outln("?? " + r.message);
    // Such a file has added nothing to the table, so no partial lines need removing.
    if (!r.converted) continue;
    if (r.left_out > 0)
      rt::outln("?? " + path + ": " + std::to_string(r.left_out) +
                " records with a time stamp outside 41000 to 45000 days left out of the table");
    log += r.log;
    ++converted;
  }
  // Without a converted file there is nothing to put in place of an earlier
  // table and log.
  if (converted == 0) {
    rt::outln("?? No BDF file converted: " + m.table + " and " + m.log + " are left as they were.");
    return;
  }
  // Results of the BDF folder: never written through a link leading out of it.
  const auto put = [&m](const std::string& path, const std::string& text) {
    rt::AtomicWriter out(rt::Within(m.folder), path);
    out.put(text);
    if (!out.commit()) rt::outln("?? " + out.error());
  };
  put(m.table, table);
  put(m.log, log);
}

bool need_table(const BdfMenu& m) {
  if (!m.table.empty()) return true;
  rt::outln("?? No table to plot: define the folder and convert first (options 1 and 2).");
  return false;
}

// The dates (first ten characters of column 2) of the table's lines whose
// month lies from month a to month b, in order, each once.
std::vector<std::string> days_in_months(const std::string& table, const std::string& a, const std::string& b) {
  const auto lines = rt::read_lines(table);
  if (!lines) return {};
  return days_in_table(*lines, a, b);
}

void option(BdfMenu& m, int k) {
  switch (k) {
    case 1:
      define_folder(m);
      break;
    case 2:
      convert(m);
      break;
    case 3:
      // In gnuplot "*:*" leaves both ends of the axis to autoscaling, so the whole table is drawn.
      if (need_table(m)) (void)gnuplot::gnu_figure_bdf(m.table, "*:*", m.table);
      break;
    case 4:
    case 5: {
      if (!need_table(m)) break;
      if (k == 4) {
        rt::outln("From date start to date end FORMAT[YEAR-MONTH-DAY]");
        rt::outln("example: 2018-05-01   2018-05-22 ");
      } else {
        rt::outln("From date at time start to date at time end  FORMAT[YEAR-MONTH-DAY-HOURS:MIN:SEC]");
        rt::outln("example: 2018-05-01-1:30:0   2018-05-01-18:50:0 ");
      }
      std::string a, b;
      if (!ask_two_stamps(a, b)) break;
      // The ends are written like the table's date-time column, quoted for gnuplot. Option 4 adds
      // midnight to both: 2018-05-01 and 2018-05-22 give "2018-05-01-0:0:0":"2018-05-22-0:0:0",
      // which ends as 22 May begins. Option 5 takes the texts as typed.
      const std::string range = k == 4 ? "\"" + a + "-0:0:0\":\"" + b + "-0:0:0\"" : "\"" + a + "\":\"" + b + "\"";
      (void)gnuplot::gnu_figure_bdf(m.table, range, m.folder + "/" + a + "_" + b);
      break;
    }
    case 6: {
      if (!need_table(m)) break;
      rt::outln("Indicate YEAR and MONTH");
      rt::outln("example: 2018-05  2018-05");
      std::string a, b;
      if (!ask_two_stamps(a, b)) break;
      const auto days = days_in_months(m.table, a, b);
      if (days.empty()) rt::outln("?? The table holds no day of " + a + " to " + b + ".");
      // One figure a day, named after the day. Stamps hold whole seconds, so 0:0:0 to 23:59:59
      // takes in the full day.
      for (const std::string& d : days)
        (void)gnuplot::gnu_figure_bdf1(m.table, "\"" + d + "-0:0:0\":\"" + d + "-23:59:59\"", m.folder + "/" + d);
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::vector<std::string> days_in_table(const std::vector<std::string>& lines, std::string_view a, std::string_view b) {
  std::set<std::string> days;
  // Only year and month count: 2018-07-15 is cut to 2018-07. With digits of fixed width, comparing
  // the texts as strings gives calendar order.
  const std::string from(a.substr(0, std::min<std::size_t>(a.size(), 7))), to(b.substr(0, std::min<std::size_t>(b.size(), 7)));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // Column 1 is right-aligned and may start with blanks, so column 2 is reached by skipping
    // blanks, the first word, then blanks again. Lines that end before that are passed over.
    std::size_t p = l.find_first_not_of(' ');
    if (p == std::string::npos) continue;
    p = l.find(' ', p);
    if (p == std::string::npos) continue;
    p = l.find_first_not_of(' ', p);
    if (p == std::string::npos || p + 10 > l.size()) continue;
    const std::string day = l.substr(p, 10);
    const std::string month = day.substr(0, 7);
    // The column's date comes from a file name and may be any text; stamp_text keeps other
    // characters out of the plot range and the figure name. The set sorts the days and drops
    // repeats.
    if (month >= from && month <= to && stamp_text(day)) days.insert(day);
  }
  return {days.begin(), days.end()};
}

void convert_bdf_ascii() {
  rt::outln();
  rt::outln("    Conversion of BDF into ASCII");
  rt::outln();
  // The state lives for one visit to the menu; on coming back the folder has to be defined again.
  BdfMenu m;
  for (;;) {
    rt::outln();
    for (const char* l : {"--+-- BDF READING MENU --------- ", " 1 - DEFINE BDF DIRECTORY FOLDER", " 2 - CONVERT BDF FILES",
                          " 3 - PLOT_ALL", " 4 - DEFINE NEW DATE RANGE (From day 1 to day 2)",
                          " 5 - DEFINE NEW DATE RANGE (From day 1 Time 1 to day 1 time 2)",
                          " 6 - DAILY PLOT FOR SELECTED MONTH", " 0 - EXIT"}) {
      rt::outln(l);
      rt::outln();
    }
    rt::out(" Selection : ");
    int k = -1;
    const int st = rt::ask(k);
    // Without this exit the loop would print the menu forever once the input has ended. An
    // unreadable answer, by contrast, just shows the menu again.
    if (st < 0) {
      rt::outln();
      return;
    }
    if (st > 0) continue;
    rt::outl(std::string(53, '-'));
    if (k == 0) return;
    if (k >= 1 && k <= 6) option(m, k);
  }
}

}  // namespace kavros
