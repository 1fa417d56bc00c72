/*
 * Reads large text files one line at a time and turns free-format fields into numbers. LineReader
 * hands out views of its block buffer, or of a carry string when a line spans blocks, so a view
 * lasts only until the next call of next. The line parsers peel fields off such a view from the
 * left and stop at the first field that fails, which can leave earlier outputs already set. The
 * stiffness scan drives the reader to the end of the stream and keeps its state across lines.
 */
#include "console/calcbox_fe_parse.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/text.h"

namespace calcbox::fe {

namespace {

constexpr std::size_t kBlock = 1u << 20, kFirstBlock = 1u << 14;

// Runs of separators count as one, so "1,,2" yields two fields and an empty field cannot be
// expressed.
bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

// Splits off the next field of a free-format line; false at the end.
bool next_field(std::string_view& rest, std::string_view& tok) {
  std::size_t i = 0;
  while (i < rest.size() && separator(rest[i])) ++i;
  if (i == rest.size()) {
    rest = {};
    return false;
  }
  std::size_t j = i;
  while (j < rest.size() && !separator(rest[j])) ++j;
  tok = rest.substr(i, j - i);
  rest.remove_prefix(j);
  return true;
}

}  // namespace

// Opened read-only by descriptor: this file never opens anything for writing.
LineReader::LineReader(const std::filesystem::path& path) : own_(true) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  f_ = ::fdopen(fd, "rb");
  // A failed fdopen leaves the descriptor open, so it is closed here; f_ stays null and next then
  // returns false.
  if (f_ == nullptr) ::close(fd);
}

LineReader::~LineReader() {
  if (own_ && f_ != nullptr) std::fclose(f_);
}

// Overwrites the buffer from its start, so it may be called only once begin_ has reached end_. The
// size doubles from 16384 bytes and reaches 1048576 at the seventh call.
bool LineReader::fill() {
  if (eof_ || f_ == nullptr) return false;
  // The block grows from a small one: a short deck is not charged the
  // allocation and clearing of a whole block, a long one soon reads in
  // blocks of kBlock.
  if (buf_.size() < kBlock) buf_.resize(buf_.empty() ? kFirstBlock : std::min(2 * buf_.size(), kBlock));
  const std::size_t got = std::fread(buf_.data(), 1, buf_.size(), f_);
  begin_ = 0;
  end_ = got;
  if (got == 0) eof_ = true;
  return got > 0;
}

bool LineReader::next(std::string_view& line) {
  carry_.clear();
  bool have = false;
  for (;;) {
    if (begin_ == end_ && !fill()) break;
    const char* b = buf_.data() + begin_;
    const void* nl = std::memchr(b, '\n', end_ - begin_);
    if (nl != nullptr) {
      const std::size_t len = static_cast<std::size_t>(static_cast<const char*>(nl) - b);
      begin_ += len + 1;
      // An empty carry means the whole line lies in the current block and is returned without a
      // copy. Otherwise its tail, possibly of no length when the line feed opens the block, is
      // joined to the carried part.
      if (carry_.empty()) {
        line = std::string_view(b, len);
      } else {
        carry_.append(b, len);
        line = carry_;
      }
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++line_no_;
      return true;
    }
    // No line feed is left in the block: the remainder must be saved before fill overwrites it.
    carry_.append(b, end_ - begin_);
    begin_ = end_;
    have = true;
  }
  if (!have || carry_.empty()) return false;
  line = carry_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++line_no_;
  return true;
}

// The value in v is meaningful only on true, since a failed attempt may have stored a leading
// part.
bool parse_number(std::string_view tok, double& v) {
  const char* b = tok.data();
  const char* e = b + tok.size();
  // from_chars does not accept a leading plus sign.
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  const char* s = (*b == '-') ? b + 1 : b;
  if (s == e || !((*s >= '0' && *s <= '9') || *s == '.')) return false;  // no NaN, no infinity
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc() && r.ptr == e) return true;
  if (r.ec == std::errc::result_out_of_range) return false;
  // Second attempt for Fortran exponents: "1.5D3" stops the first one at the D, is copied as
  // "1.5e3" and gives 1500. Only this path limits the token, to 63 characters.
  char t[64];
  if (tok.size() >= sizeof t) return false;
  std::size_t n = 0;
  for (const char* p = b; p != e; ++p) t[n++] = (*p == 'd' || *p == 'D' || *p == 'q' || *p == 'Q') ? 'e' : *p;
  auto r2 = std::from_chars(t, t + n, v);
  return r2.ec == std::errc() && r2.ptr == t + n;
}

// The whole token must be consumed, so "12.0" is refused.
bool parse_integer(std::string_view tok, long& v) {
  const char* b = tok.data();
  const char* e = b + tok.size();
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e && b != e;
}

// Fields after the first max are not looked at, so text there does not cause a failure.
bool parse_numbers(std::string_view line, std::vector<double>& out, std::size_t max) {
  std::string_view tok;
  std::size_t n = 0;
  while (n < max && next_field(line, tok)) {
    double v = 0;
    if (!parse_number(tok, v)) return false;
    out.push_back(v);
    ++n;
  }
  return true;
}

bool read_point_line(std::string_view line, double& x, double& y) {
  std::string_view tok;
  double id = 0;
  return next_field(line, tok) && parse_number(tok, id) && next_field(line, tok) && parse_number(tok, x) &&
         next_field(line, tok) && parse_number(tok, y);
}

bool read_element_line(std::string_view line, long& element, long& node) {
  std::string_view tok;
  return next_field(line, tok) && parse_integer(tok, element) && next_field(line, tok) &&
         parse_integer(tok, node);
}

bool read_mesh_line(std::string_view line, MeshLine& m) {
  std::string_view tok;
  // The order of the pointers is the column order between the node and the element.
  double* reals[] = {&m.e1, &m.e2, &m.e3, &m.x, &m.y, &m.grain, &m.velocity};
  if (!next_field(line, tok) || !parse_integer(tok, m.node)) return false;
  for (double* r : reals)
    if (!next_field(line, tok) || !parse_number(tok, *r)) return false;
  return next_field(line, tok) && parse_integer(tok, m.element) && next_field(line, tok) &&
         parse_number(tok, m.phase);
}

void scan_elastic(LineReader& in, std::string_view name, ElasticScan& scan) {
  std::string_view line;
  // Lines are taken one by one; a block in progress collects its reads.
  bool in_block = false;
  int read_no = 0;   // 0, 1, 2: the read of 8, 8 and 5 values in progress
  int have = 0;      // values of the current read
  int filled = 0;    // values of the block
  bool bad = false;  // a field of the block was not a number
  long start = 0;
  std::array<double, 21> block{};
  static constexpr int kCounts[3] = {8, 8, 5};
  auto problem = [&](std::string_view why) {
    scan.problems.push_back(std::string(name) + ": the stiffness block of line " + std::to_string(start) +
                            " " + std::string(why) + "; it is left out");
  };
  while (in.next(line)) {
    ++scan.lines;
    if (in_block) {
      std::string_view rest = line, tok;
      // A read may span lines: with 6 values on one line, the next supplies 2 and the rest of it
      // is dropped with the view.
      while (have < kCounts[read_no] && next_field(rest, tok)) {
        double v = 0;
        if (!parse_number(tok, v)) {
          bad = true;
          break;
        }
        block[static_cast<std::size_t>(filled++)] = v;
        ++have;
      }
      if (bad) {
        // Reported before start is reset below, so the message names the header line of the broken
        // block.
        problem("holds a field that is not a number (line " + std::to_string(in.line_number()) + ")");
        in_block = false;
        bad = false;
        // The line that broke the block may start the next one.
        if (line.size() >= 8 && rt::lsamen(8, line, "*Elastic")) {
          in_block = true;
          read_no = have = filled = 0;
          start = in.line_number();
          block.fill(0.0);
        }
      } else if (have == kCounts[read_no]) {
        have = 0;
        // The index filled runs on across the reads, 8 then 16 then 21, so the block is full
        // exactly when the third read ends.
        if (++read_no == 3) {
          scan.blocks.push_back(block);
          in_block = false;
        }
      }
      continue;
    }
    if (line.size() >= 8 && rt::lsamen(8, line, "*Elastic")) {
      in_block = true;
      read_no = have = filled = 0;
      start = in.line_number();
      block.fill(0.0);
    }
  }
  if (in_block) problem("is cut short by the end of the deck");
}

}  // namespace calcbox::fe
