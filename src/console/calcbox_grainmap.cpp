/*
 * Reads numeric point tables into one flat array and writes them back as fixed-width lines. For a
 * file, read_file counts the non-blank lines and hands the text through read_points to read_table,
 * which splits tokens and stops at the first bad one with a message. For output, append_record
 * takes the field table of a layout and appends one formatted field after another to a string
 * owned by the caller. The caller passes that string to StreamFile::flush as often as it likes,
 * then calls commit once to put the file in place.
 */
#include "console/calcbox_grainmap.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/files.h"
#include "core/format.h"
#include "core/text_lines.h"
#include "services/editbox_services.h"

namespace calcbox::grainmap {

namespace fs = std::filesystem;

namespace {

// For an integer field d plays no part and is set to 0.
struct Field {
  bool real;  // F descriptor, otherwise I
  int w;
  int d;
};

// The same record described twice: list is the text that format_list returns, fields is what
// append_record follows. A change to one needs the same change in the other.
struct LayoutFormat {
  std::string_view list;
  std::vector<Field> fields;
};

// The enum value is used directly as the array index, without a range check, so the five entries
// must stand in the order of enum Layout. The table is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const LayoutFormat& layout_of(Layout layout) {
  static const std::array<LayoutFormat, 5> formats = [] {
    const Field f105{true, 10, 5}, f84{true, 8, 4};
    auto i = [](int w) { return Field{false, w, 0}; };
    auto f = [](int w, int d) { return Field{true, w, d}; };
    return std::array<LayoutFormat, 5>{
        LayoutFormat{"(F10.5,F10.5,F10.5,1I8,1I8,1I2,1I2,1I2,1I9)", {f105, f105, f105, i(8), i(8), i(2), i(2), i(2), i(9)}},
        LayoutFormat{"(F10.5,F10.5,F10.5,F13.5,F13.5,F13.2,F8.2,F8.2,1I9)",
                   {f105, f105, f105, f(13, 5), f(13, 5), f(13, 2), f(8, 2), f(8, 2), i(9)}},
        LayoutFormat{"(F8.4,F8.4,F8.4,1I7,1I7,1I2,1I2,1I2,1I9,1I5,1I5)",
                   {f84, f84, f84, i(7), i(7), i(2), i(2), i(2), i(9), i(5), i(5)}},
        LayoutFormat{"(F8.4,F8.4,F8.4,1I7,1I7,1I2,1I2,1I2,1I5,1I5,1I9)",
                   {f84, f84, f84, i(7), i(7), i(2), i(2), i(2), i(5), i(5), i(9)}},
        LayoutFormat{"(F8.4,F8.4,F8.4,F10.2,F10.2,1I2,1I2,1I2,1I9,1I5,1I5)",
                   {f84, f84, f84, f(10, 2), f(10, 2), i(2), i(2), i(2), i(9), i(5), i(5)}},
    };
  }();
  return formats[static_cast<std::size_t>(layout)];
}

// Right-justifies s in w characters: 5 characters in a field of 8 get 3 blanks in front. The
// length test must come first, because w - len is unsigned and would wrap around.
void pad_or_stars(std::string& out, const char* s, std::size_t len, int w) {
  if (len > static_cast<std::size_t>(w)) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  out.append(static_cast<std::size_t>(w) - len, ' ');
  out.append(s, len);
}

void append_field(std::string& out, const Field& f, double v) {
  char buf[64];
  if (!f.real) {
    // Truncation comes before the size test, so 2.9 gives 2 and -0.5 gives 0 without a sign. The
    // bound of 1e15 keeps the cast to long long defined; the widest integer field here has 9
    // characters, so such a value could only be asterisks.
    const double t = std::trunc(v);
    if (!std::isfinite(t) || std::fabs(t) >= 1e15) {
      out.append(static_cast<std::size_t>(f.w), '*');
      return;
    }
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(t));
    if (r.ec != std::errc()) return void(out.append(static_cast<std::size_t>(f.w), '*'));
    pad_or_stars(out, buf, static_cast<std::size_t>(r.ptr - buf), f.w);
    return;
  }
  // Fixed notation of a huge double runs to hundreds of digits. Below 1e20 the text has at most 20
  // digits, a sign, a point and 5 decimals, 27 characters, which fits buf.
  if (!std::isfinite(v) || std::fabs(v) >= 1e20) {
    // Rare values: the format engine writes them as a Fortran program would.
    std::string s = rt::fmt("(F" + std::to_string(f.w) + "." + std::to_string(f.d) + ")", v);
    // append_record ends the line itself, so a line feed here would split the record.
    if (!s.empty() && s.back() == '\n') s.pop_back();
    out += s;
    return;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, f.d);
  if (r.ec != std::errc()) return void(out.append(static_cast<std::size_t>(f.w), '*'));
  std::size_t len = static_cast<std::size_t>(r.ptr - buf);
  const char* s = buf;
  if (len > static_cast<std::size_t>(f.w)) {
    // The optional leading zero goes first when the field is too narrow.
    const std::size_t z = buf[0] == '-' ? 1 : 0;
    // z steps over a minus sign, so the sign stays and only the zero goes. With w 7 and d 5,
    // -0.12345 (8 characters) becomes -.12345 and fits.
    if (len > z + 1 && buf[z] == '0' && buf[z + 1] == '.') {
      for (std::size_t k = z; k + 1 < len; ++k) buf[k] = buf[k + 1];
      --len;
    }
  }
  pad_or_stars(out, s, len, f.w);
}

// Parses one free-format number token; false when it is not a number.
bool parse_number(std::string_view tok, double& v) {
  const char* b = tok.data();
  const char* e = b + tok.size();
  // from_chars does not take a leading plus sign.
  if (b != e && *b == '+') ++b;
  // from_chars would read nan and inf as numbers, so the first letter, here or after a minus sign,
  // decides.
  if (b != e && (*b == 'n' || *b == 'N' || *b == 'i' || *b == 'I')) return false;  // no NaN, no infinity
  if (b != e && (*b == '-') && e - b > 1 && (b[1] == 'n' || b[1] == 'N' || b[1] == 'i' || b[1] == 'I'))
    return false;
  // The whole token must be used up. For 1.5D-3 this stops at the D with 1.5 in v; the pointer
  // test then sends the token to the second try, which reads 1.5e-3. After a false return v may
  // hold such a partial value.
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc() && r.ptr == e) return true;
  // Fortran exponent letters D and Q, and an exponent without its letter.
  std::string t(b, e);
  for (char& c : t)
    if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'e';
  auto r2 = std::from_chars(t.data(), t.data() + t.size(), v);
  return r2.ec == std::errc() && r2.ptr == t.data() + t.size() && !t.empty();
}

// Gives 14 lines. With the 6 of ang_head and the 14 of ang_grid that makes 34 for one phase and 48
// for two.
std::string phase_block(int number, std::string_view name) {
  std::string s = "# Phase " + std::to_string(number) + "\n";
  s += "# MaterialName    " + std::string(name) + "\n";
  s += "# Formula\n";
  s += "# Info   \n";
  s += "# Symmetry              43\n";
  s += "# LatticeConstants      3.614 3.614 3.614  90.000  90.000  90.000\n";
  s += "# NumberFamilies        0\n";
  for (int k = 0; k < 6; ++k)
    s += "# ElasticConstants      0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n";
  s += "# Categories1 1 1 1 1 \n";
  return s;
}

std::string ang_head() {
  return "# TEM_PIXperUM          1.000000\n"
         "# x-star                240.000000\n"
         "# y-star                240.000000\n"
         "# z-star                240.000000\n"
         "# WorkingDistance       20.000000\n"
         "#\n";
}

// Fixed text: the steps and counts are the same whatever map follows.
std::string ang_grid() {
  return "#\n"
         "# GRID: SqrGrid\n"
         "# XSTEP: 0.588000\n"
         "# YSTEP: 1.635500\n"
         "# NCOLS_ODD: 340\n"
         "# NCOLS_EVEN: 340\n"
         "# NROWS: 340\n"
         "#\n"
         "# OPERATOR:    \n"
         "#\n"
         "# SAMPLEID:      \n"
         "#\n"
         "# SCANID:  \n"
         "#     \n";
}

}  // namespace

// On false map.v is empty, but map.n can still hold the number of points completed before the
// failure, so test the result before using the map.
bool read_table(std::string_view text, long n, int width, bool has_header, Map& map, std::string& message,
                std::string_view name) {
  map.width = width;
  map.n = 0;
  map.v.clear();
  auto where = [&](long line) { return "?? " + std::string(name) + ", line " + std::to_string(line) + ": "; };
  std::size_t pos = 0;
  long line = 0;
  auto next_line = [&](std::string_view& out) {
    if (!rt::next_line(text, pos, out)) return false;
    ++line;
    return true;
  };
  std::string_view rec;
  if (has_header && !next_line(rec)) {
    message = "?? " + std::string(name) + ": no header line, not a grain map";
    return false;
  }
  // Must precede the resize, where a negative count would turn into a huge unsigned size.
  if (n < 0) n = 0;
  map.v.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(width));
  double* dst = map.v.data();
  for (long p = 1; p <= n; ++p) {
    int got = 0;
    // got carries over from one line to the next, so a point of 11 values may come as 9 and 2.
    // Each point starts by fetching a new line, which is how surplus values of the previous one
    // are dropped.
    while (got < width) {
      if (!next_line(rec)) {
        message = where(line) + "the file ends at point " + std::to_string(p - 1) + " of " + std::to_string(n);
        map.v.clear();
        return false;
      }
      std::size_t k = 0;
      while (got < width) {
        while (k < rec.size() && (rec[k] == ' ' || rec[k] == '\t' || rec[k] == ',')) ++k;
        if (k >= rec.size()) break;
        std::size_t e = k;
        while (e < rec.size() && rec[e] != ' ' && rec[e] != '\t' && rec[e] != ',') ++e;
        double v = 0.0;
        if (!parse_number(rec.substr(k, e - k), v)) {
          message = where(line) + "\"" + std::string(rec.substr(k, e - k)) + "\" is not a number";
          map.v.clear();
          return false;
        }
        *dst++ = v;
        ++got;
        k = e;
      }
    }
    map.n = p;
  }
  return true;
}

bool read_points(std::string_view text, long n, int width, Map& map, std::string& message,
                 std::string_view name) {
  return read_table(text, n, width, true, map, message, name);
}

// One line is taken off the count for the header: 5 non-blank lines mean 4 points. Each point
// therefore has to fit on one line in a file; continued points would raise the count and make
// read_table run out of text.
bool read_file(const fs::path& path, int width, Map& map, std::string& message) {
  auto content = rt::read_file(path);
  if (!content) {
    message = "?? " + path.string() + ": cannot be read";
    return false;
  }
  // The count of non-blank lines, as the line counter of the data files gives it.
  long lines = 0;
  std::size_t pos = 0;
  const std::string& t = *content;
  while (pos < t.size()) {
    std::size_t e = t.find('\n', pos);
    if (e == std::string::npos) e = t.size();
    for (std::size_t k = pos; k < e; ++k)
      if (t[k] != ' ' && t[k] != '\t' && t[k] != '\r') {
        ++lines;
        break;
      }
    pos = e + 1;
  }
  if (lines == 0) {
    message = "?? " + path.string() + ": empty file, not a grain map";
    return false;
  }
  return read_points(t, lines - 1, width, map, message, path.string());
}

std::string_view format_list(Layout layout) { return layout_of(layout).list; }

// The default case serves the three layouts with 11 columns; a new layout falls into it unless it
// gets its own case.
std::string header(Layout layout) {
  switch (layout) {
    case Layout::Bicrystal:
      return rt::list("  Phi1  Phi   Phi2  X     Y     IQ    CI    fit   GrainID ");
    case Layout::NoTwin:
      return rt::list("Phi1  Phi   Phi2  X     Y     ", "IQ    CI    fit   GrainID   ");
    default:
      return rt::list("Phi1   Phi   Phi2  X     Y     IQ    CI    fit   GrainID     edge ");
  }
}

// values must hold at least as many numbers as the layout has fields, which is not checked. out is
// only appended to, so many records can be gathered before one flush.
void append_record(std::string& out, Layout layout, const double* values) {
  const LayoutFormat& s = layout_of(layout);
  for (std::size_t k = 0; k < s.fields.size(); ++k) append_field(out, s.fields[k], values[k]);
  out += '\n';
}

std::string ang_header_one_phase() { return ang_head() + phase_block(1, "Copper") + ang_grid(); }

std::string ang_header_two_phase() {
  return ang_head() + phase_block(2, "PHASE2") + phase_block(1, "PHASE1") + ang_grid();
}

StreamFile::StreamFile(fs::path path) : out_(std::make_unique<rt::AtomicWriter>(path)) {}

// Defined here because the header only declares rt::AtomicWriter, and unique_ptr needs the
// complete type to delete it.
StreamFile::~StreamFile() = default;  // an uncommitted file is dropped

bool StreamFile::ok() const { return out_->ok(); }

const std::string& StreamFile::error() const { return out_->error(); }

// Nothing is returned here; a failed write shows in ok(), error() or commit().
void StreamFile::flush(std::string& buf) {
  out_->put(buf);
  buf.clear();
}

bool StreamFile::commit() { return out_->commit(); }

}  // namespace calcbox::grainmap
