/*
 * Reads orientation files into arrays with volume fractions, sorts orientations into phi2 section
 * files and removes repeated rows from a coordinate file. readeuler and readeuler1 run through
 * read_euler_file, which parses with parse_euler_text and ends through rt::stop on a bad file.
 * euler_file_problem runs the same parser but returns the problem as text, so a caller can test a
 * file first. The arrays the readers fill, with angles in radians, have the form filephi2opt
 * takes.
 */
#include "materials/texture_files.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <numbers>
#include <unordered_set>

#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/misread.h"
#include "core/text.h"
#include "materials/texture_orient.h"
#include "services/editbox_services.h"

namespace texture {

namespace {

namespace fs = std::filesystem;

// Most rows the coordinate and section counters take.
constexpr long kRowLimit = 900000;

void skip_lines(rt::LinesSource& src, int n) {
  // Text shorter than n lines just leaves src at its end, and the next read there reports the end.
  std::string dummy;
  for (int k = 0; k < n; ++k) src.next(dummy);
}

// Lines holding something other than blanks and tabs after the first
// `header` lines of text.
int orientation_lines(std::string_view text, int header) {
  rt::LinesSource src(text);
  skip_lines(src, header);
  std::string rec;
  int n = 0;
  while (src.next(rec))
    if (rec.find_first_not_of(" \t") != std::string::npos) ++n;
  return n;
}

void read_euler_file(std::string_view fil, int header, rt::Array1<double>& phi1, rt::Array1<double>& phi,
                     rt::Array1<double>& phi2, rt::Array1<double>& vf, rt::Array1<double>& inten, int& nwf) {
  const std::string name(rt::trim(fil));
  std::error_code ec;
  if (!fs::is_regular_file(name, ec)) rt::stop("Euler-angle file not found: " + name);
  int counted = 0;
  editbox::lenf(name, counted);
  // With 4 header lines, one of them blank, and 100 orientations, counted is 103 and expected 99,
  // while orientation_lines finds 100. The two differ for the message only; nwf is what the rest
  // uses.
  const int expected = std::max(0, counted - header);
  const auto text = rt::read_file(name);
  if (!text) rt::stop("Euler-angle file cannot be read: " + name);
  // The line count passes over empty lines but the header is skipped line
  // by line, so a blank header line would leave the last orientation unread:
  // the orientations are the lines that hold something after the header.
  nwf = orientation_lines(*text, header);
  if (nwf != expected)
    rt::outl("?? " + name + ": " + std::to_string(nwf) + " orientations after the " + std::to_string(header) +
             " header lines, not the " + std::to_string(expected) +
             " its count of non-empty lines gives (a header line is empty); all are read");
  phi1.allocate(nwf);
  phi.allocate(nwf);
  phi2.allocate(nwf);
  vf.allocate(nwf);
  inten.allocate(nwf);

  std::vector<EulerRow> rows;
  std::string error, misread;
  if (parse_euler_text(*text, header, nwf, rows, error, &misread) != 0)
    rt::stop("Euler-angle file " + name + ": " + error);
  if (!misread.empty()) rt::outl("?? " + name + ": " + misread);

  // Volume of the 1 x 1 x 1 degree cell of Euler space centred on Phi, over pi^2.
  constexpr double delta = std::numbers::pi / 180.0;
  constexpr double pi2 = 9.869604401089358;
  double sum = 0.0;
  for (int i = 1; i <= nwf; ++i) {
    const EulerRow& r = rows[static_cast<std::size_t>(i - 1)];
    phi1(i) = r[0];
    phi(i) = r[1];
    phi2(i) = r[2];
    inten(i) = r[3];
    // The angles turn into radians in place here, before the cosines need them.
    deg2rad(0, phi1(i), phi(i), phi2(i));
    // The cosine difference equals 2 sin(Phi) sin(delta/2), so cells near Phi = 0 weigh little.
    // With intensity 1, Phi = 90 degrees gives about 5.39e-7 and 30 degrees half of that.
    vf(i) = inten(i) * delta * delta * (std::cos(phi(i) - delta / 2) - std::cos(phi(i) + delta / 2)) / pi2;
    sum += vf(i);
  }
  // A distribution of zero volume (every Phi = 0) has no fractions to share.
  if (sum != 0.0)
    for (int i = 1; i <= nwf; ++i) vf(i) /= sum;
}

// Smallest and largest values of a section column, values that are not
// numbers left out.
struct Range {
  // Starting beyond both ends lets the first number set both limits. A range that got none stays
  // at +infinity and -infinity and changes nothing when merged with another.
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  void add(double x) {
    if (std::isnan(x)) return;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
};

// Equality of coordinate rows as the duplicate test sees it: all five values
// equal (0 equals -0, a not-a-number equals nothing).
using Row5 = std::array<float, 5>;
struct RowHash {
  std::size_t operator()(const Row5& r) const {
    std::size_t h = 1469598103934665603ull;
    for (float x : r) {
      // Equal keys must hash alike: 0 and -0 compare equal but differ in their bits, so both are
      // hashed as 0. NaN needs no such step, since a row with one never equals another and is
      // kept.
      const float v = (x == 0.0f) ? 0.0f : x;
      h = (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
    }
    return h;
  }
};

}  // namespace

// Returns 0, or 1 when the text ends early, 2 for a line that does not read and 3 for a value that
// is not finite; error is written on those failures. rows gets nwf entries, and after a failure
// the ones behind the bad line are still zero.
int parse_euler_text(std::string_view text, int header_lines, int nwf, std::vector<EulerRow>& rows,
                     std::string& error, std::string* misread) {
  rt::LinesSource src(text);
  skip_lines(src, header_lines);
  rt::MisreadLines seen(4);
  // Reading goes through watched so that seen can note misread lines; src still gives the line
  // numbers of the messages.
  rt::MisreadSource watched(src, seen, src.line());
  if (misread) misread->clear();
  rows.assign(static_cast<std::size_t>(std::max(0, nwf)), EulerRow{});
  for (int i = 0; i < nwf; ++i) {
    EulerRow& r = rows[static_cast<std::size_t>(i)];
    const int st = rt::readl(watched, r[0], r[1], r[2], r[3]);
    // Taken before the status checks, so a failing line can still leave its note. The first note
    // stays, as later ones are not copied.
    if (misread && misread->empty()) *misread = seen.said();
    if (st < 0) {
      // i counts from 0: with nwf = 10 and 7 rows in the text the read fails at i = 7 and the
      // message names orientation 8 of 10.
      error = "orientation " + std::to_string(i + 1) + " of " + std::to_string(nwf) +
              " is missing (the file ends at line " + std::to_string(src.line()) + ")";
      return 1;
    }
    if (st > 0) {
      error = "line " + std::to_string(src.line()) +
              " cannot be read as four numbers (phi1, Phi, phi2, intensity)";
      return 2;
    }
    for (int k = 0; k < 4; ++k)
      if (!std::isfinite(r[static_cast<std::size_t>(k)])) {
        static constexpr const char* kNames[] = {"phi1", "Phi", "phi2", "the intensity"};
        // isnan is tested first because NaN > 0 is false and would be named -Infinity.
        error = "line " + std::to_string(src.line()) + ": " + kNames[k] + " is " +
                (std::isnan(r[static_cast<std::size_t>(k)]) ? "NaN"
                 : r[static_cast<std::size_t>(k)] > 0       ? "Infinity"
                                                            : "-Infinity") +
                ", not a finite number";
        return 3;
      }
  }
  return 0;
}

// An empty result means that the file parses in full with this header length, which must match the
// reader used later: 4 for readeuler, 5 for readeuler1.
std::string euler_file_problem(std::string_view fil, int header) {
  const std::string name(rt::trim(fil));
  std::error_code ec;
  if (!fs::is_regular_file(name, ec)) return name + " is not a file";
  const auto text = rt::read_file(name);
  if (!text) return name + " cannot be read";
  const int nwf = orientation_lines(*text, header);
  if (nwf <= 0) return name + " holds no orientation after its " + std::to_string(header) + " header lines";
  std::vector<EulerRow> rows;
  std::string error;
  if (parse_euler_text(*text, header, nwf, rows, error) != 0) return name + ": " + error;
  return {};
}

void readeuler(std::string_view fil, rt::Array1<double>& phi1, rt::Array1<double>& phi,
               rt::Array1<double>& phi2, rt::Array1<double>& vf, rt::Array1<double>& inten, int& nwf) {
  read_euler_file(fil, 4, phi1, phi, phi2, vf, inten, nwf);
}

void readeuler1(std::string_view fil, rt::Array1<double>& phi1, rt::Array1<double>& phi,
                rt::Array1<double>& phi2, rt::Array1<double>& vf, rt::Array1<double>& inten, int& nwf) {
  read_euler_file(fil, 5, phi1, phi, phi2, vf, inten, nwf);
}

void fildim(std::string_view filname, int& nwf, int& ndim) {
  ndim = 1000;
  rt::LineReader in{fs::path(std::string(rt::trim(filname)))};
  std::string dummy;
  for (int k = 0; k < 5; ++k) in.next(dummy);
  // Counts records whose first value reads as a number and stops at the first that does not, at
  // the end or at kRowLimit. Rows after a bad line do not count.
  long n = 0;
  double x = 0.0;
  while (n < kRowLimit && rt::readl(in, x) == 0) ++n;
  nwf = static_cast<int>(n);
}

void filephi2opt(rt::Fixed1<std::string, 40>& fil3, const rt::Fixed1<std::string, 20>& fil1, int nwf,
                 rt::Fixed1<double, 20>& p33, rt::Array1<double>& a1, rt::Array1<double>& a2,
                 rt::Array1<double>& a3, const rt::Array1<double>& inten, const rt::Array1<double>& vf,
                 rt::Array2<double>& maxi) {
  std::error_code ec;
  if (!fs::is_directory(std::string(kSectionFolder), ec))
    rt::stop("The folder " + std::string(kSectionFolder) +
             " does not exist: the phi2 sections cannot be written.");

  constexpr int kSections = 18;
  std::string content[kSections];
  Range inten_range[kSections], vf_range[kSections];
  // k = 1 to 18 gives the angles 0, 5 and so on to 85, so two digits are enough. The names go to
  // fil3(11) to fil3(28), and the other entries keep their values.
  for (int k = 1; k <= kSections; ++k) {
    p33(k) = 5.0 * (k - 1);
    std::string angle = rt::fmt("(I2)", static_cast<int>(std::lround(p33(k))));
    if (!angle.empty() && angle.back() == '\n') angle.pop_back();
    fil3(10 + k) =
        rt::cut(std::string(kSectionFolder) + "/PHI2_" + angle + "_" + std::string(rt::trim(fil1(2))), 255);
    content[k - 1] =
        "% MTEX ODF\n%\n% crystal symmetry: \"m-3m\"\n% specimen symmetry: \"-1\"\nPhi1, Phi, Inten, "
        "VolFrac\n";
  }

  for (int i = 1; i <= nwf; ++i) {
    deg2rad(1, a1(i), a2(i), a3(i));
    // Whole degrees make the exact comparison with p33 below possible, since multiples of 5 are
    // exact in a double. The change is made in the caller's arrays: 44.7 degrees comes back as 45
    // degrees in radians.
    a1(i) = std::round(a1(i));
    a2(i) = std::round(a2(i));
    a3(i) = std::round(a3(i));
    for (int k = 1; k <= kSections; ++k) {
      // phi2 = 45 goes to k = 10, as 5 * 9 = 45. Values such as 12 or 90 match no section and are
      // left out of the files and of the ranges.
      if (a3(i) != p33(k)) continue;
      content[k - 1] += rt::list(a1(i), a2(i), inten(i), vf(i));
      content[k - 1] += '\n';
      inten_range[k - 1].add(inten(i));
      vf_range[k - 1].add(vf(i));
      break;
    }
    deg2rad(0, a1(i), a2(i), a3(i));
  }

  for (int k = 1; k <= kSections; ++k) {
    // The files are written one by one, so a failure leaves the earlier ones on disk. The messages
    // follow once the last has been written.
    if (!rt::write_file(fil3(10 + k), content[k - 1]))
      rt::stop("The file " + fil3(10 + k) + " cannot be written.");
  }
  for (int k = 1; k <= kSections; ++k) rt::outl("Create file :", fil3(10 + k));

  Range all_inten, all_vf;
  for (int k = 0; k < kSections; ++k) {
    all_inten.lo = std::min(all_inten.lo, inten_range[k].lo);
    all_inten.hi = std::max(all_inten.hi, inten_range[k].hi);
    all_vf.lo = std::min(all_vf.lo, vf_range[k].lo);
    all_vf.hi = std::max(all_vf.hi, vf_range[k].hi);
  }
  ensure_shape(maxi, 2, 2);
  // Row 1 holds the minimum and row 2 the maximum, column 1 for intensity and column 2 for volume
  // fraction. If no orientation fell in a section, the infinities of Range stay.
  maxi(1, 1) = all_inten.lo;
  maxi(2, 1) = all_inten.hi;
  maxi(1, 2) = all_vf.lo;
  maxi(2, 2) = all_vf.hi;
}

void remduplic(std::string_view namefile) {
  const std::string name(rt::trim(namefile));
  std::error_code ec;
  if (!fs::is_regular_file(name, ec)) {
    rt::outl("Coordinate file not found, nothing removed: " + name);
    return;
  }
  const auto text = rt::read_file(name);
  if (!text) {
    rt::outl("Coordinate file cannot be read, nothing removed: " + name);
    return;
  }

  rt::LinesSource src(*text);
  // The title line is passed over here and a fixed one is written in its place, so its old wording
  // does not survive.
  skip_lines(src, 1);
  std::vector<Row5> rows;
  for (;;) {
    Row5 r{};
    const int st = rt::readl(src, r[0], r[1], r[2], r[3], r[4]);
    if (st < 0) break;
    if (st > 0) {
      rt::outl("Line " + std::to_string(src.line()) + " of " + name +
               " is not a row of five numbers; the file is left as it was.");
      return;
    }
    // Tested before the row is added, so exactly 900000 rows still pass. This return, like the one
    // above, comes before the write.
    if (static_cast<long>(rows.size()) == kRowLimit) {
      rt::outl(name + " has more than 900000 rows; the file is left as it was.");
      return;
    }
    rows.push_back(r);
  }

  // Keep the last row of each group of equal rows: walk from the end.
  std::vector<bool> keep(rows.size(), false);
  std::unordered_set<Row5, RowHash> seen;
  // The form i-- > 0 ends correctly for an unsigned index and for no rows. insert reports true for
  // a row not met before: for A B A C the walk keeps C, A and B and drops the first A, and the
  // loop below writes B A C.
  for (std::size_t i = rows.size(); i-- > 0;) keep[i] = seen.insert(rows[i]).second;

  std::string out = rt::list(std::string_view("PX(I),PY(I),RR(I),ETA(I),SURF(3)"));
  out += '\n';
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!keep[i]) continue;
    const Row5& r = rows[i];
    out += rt::list(r[0], r[1], r[2], r[3], r[4]);
    out += '\n';
  }
  // The name is both source and target, so the atomic replacement keeps the old rows if the write
  // fails.
  if (!rt::write_file_atomic(name, out))
    rt::outl("The file " + name + " cannot be rewritten; it is left as it was.");
}

}  // namespace texture
