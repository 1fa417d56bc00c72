#include "services/editbox_services.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/clock.h"
#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/text.h"
#include "core/units.h"

namespace editbox {

namespace {
constexpr long kLenfCap = 100000000;

std::int32_t tick_count() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

// The banner of the material tool for a local time.
std::string time_and_date_text(int year, int month, int day, int hour, int minute) {
  std::string s = "\n";
  s += std::string(7, ' ') + std::string(36, '_') + "\n";
  s += std::string(10, ' ') + "KOLVA Ultrasonic Measuring System\n";
  s += "              ZQV Analysing Program \n";
  s += std::string(7, ' ') + std::string(38, '_') + "\n";
  s += "\n";
  s += rt::fmt("(' ',I4,'/',I2,'/',I2,'  ',I2,'h',I2,'mn')", year, month, day, hour, minute);
  return s;
}

}  // namespace

namespace detail {

// The next line holding a character other than a blank or a tab; false at
// the end. Lines are taken one by one, not as free-format items: an item that
// opens a quote would run on into the next line and count two lines as one.
bool next_counted_line(rt::RecordSource& src, std::string& line) {
  while (src.next(line))
    // A carriage return left on a line (after the one every line reader
    // drops) is no item either, as for the readers that take the lines.
    if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
  return false;
}

long count_items(rt::RecordSource& src, long cap, bool& capped) {
  capped = false;
  std::string line;
  long n = 0;
  while (n < cap) {
    if (!next_counted_line(src, line)) return n;
    ++n;
  }
  capped = true;
  return n;
}

void lenf_capped(std::string_view fil, int& m, long cap) {
  const std::string name(rt::trim(fil));
  rt::LineReader in(name);
  bool capped = false;
  m = static_cast<int>(count_items(in, cap, capped));
  if (capped) {
    // Arrays sized from this count would not fit; going on would read a file
    // only partly, so the program ends as a failure.
    rt::outl("ERROR: File would exceed memory limit");
    rt::stop("The file " + name + " has " + std::to_string(cap) + " lines or more; the program stops.", 1);
  }
}

}  // namespace detail

void lenf(std::string_view fil, int& m) { detail::lenf_capped(fil, m, kLenfCap); }

void lenf2(std::string_view fil, int& m, int n) {
  const std::string name(rt::trim(fil));
  rt::LineReader in(name);
  std::string line;
  // Header lines: a short file simply leaves nothing to count after them.
  for (int k = 0; k < n; ++k) (void)detail::next_counted_line(in, line);
  bool capped = false;
  m = static_cast<int>(detail::count_items(in, kLenfCap, capped));
  if (capped) {
    rt::outl("ERROR: File would exceed memory limit");
    rt::stop("The file " + name + " has too many lines; the program stops.", 1);
  }
}

int lenfile(std::string_view fil) {
  const long n = rt::count_line_feeds(std::string(rt::trim(fil)));
  return n < 0 ? 0 : static_cast<int>(n);
}

void numfile(int p, std::string& nom1) {
  std::string r;
  if (p <= 9) r = rt::fmt("(1I1,A,$)", p, ").txt");
  else if (p <= 99) r = rt::fmt("(1I2,A,$)", p, ").txt");
  else if (p <= 999) r = rt::fmt("(1I3,A,$)", p, ").txt");
  else if (p <= 9999) r = rt::fmt("(1I4,A,$)", p, ").txt");
  else return;
  nom1 = rt::cut(r, 9);
}

void convatt(double anp, double& adb) { adb = anp * static_cast<double>(0.008686f); }

bool isnan(double r) { return std::isnan(r); }

void remove_spaces(std::string& my_string, int lens) {
  const std::size_t n = lens > 0 ? static_cast<std::size_t>(lens) : 0;
  const std::string_view s = rt::trim(std::string_view(my_string).substr(0, std::min(n, my_string.size())));
  std::string r;
  for (char c : s)
    if (c != ' ') r.push_back(c);
  my_string = rt::cut(r, std::min<std::size_t>(n, 10000));
}

int indx(std::int16_t i) { return i < 0 ? static_cast<int>(i) + 65536 : static_cast<int>(i); }

void tick(int& t) { t = tick_count(); }

float tock(int t) {
  const auto diff =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(tick_count()) - static_cast<std::uint32_t>(t));
  return static_cast<float>(diff) / 1000.0f;
}

void time_and_date(int fileref, int i) {
  if (i != 0 && i != 1) return;
  const rt::LocalTime t = rt::now();
  const std::string text = time_and_date_text(t.year, t.month, t.day, t.hour, t.minute);
  if (i == 0) rt::out(text);
  else rt::write_unit(fileref, text);
}

void time_and_date3(std::string& out_date) {
  const rt::LocalTime t = rt::now();
  out_date = rt::cut(rt::fmt("(1I4,'-',1I2,'-',1I2,'-',1I2,'h',1I2,'mn',1I2,'s',$)", t.year, t.month, t.day,
                             t.hour, t.minute, t.second),
                     255);
}

}  // namespace editbox
