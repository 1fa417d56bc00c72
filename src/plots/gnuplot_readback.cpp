/*
 * Turns text written by gnuplot into numbers, either as rows of printed values or as table points
 * grouped into blocks. Both parsers split the text into lines and blank-separated tokens and stop
 * at the first token they cannot accept. Their status is 0 on success, the 1-based file line of a
 * bad token, or -1 when nothing usable was found. print_values then checks one row before copying
 * it out, and the path versions only add the reading of the file.
 */
#include "plots/gnuplot_readback.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/files.h"
#include "core/text.h"

namespace gnuplot {

namespace {

// Splits a text into lines (one trailing CR dropped from each).
std::vector<std::string_view> split_lines(std::string_view text) {
  // Empty lines are kept so that line numbers in messages match the file: "a\n\nb" gives three
  // entries, while a final newline adds none. The views point into text, which must outlive them.
  std::vector<std::string_view> out;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view s = text.substr(0, nl);
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    out.push_back(s);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
  }
  return out;
}

std::vector<std::string_view> tokens(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t b = s.find_first_not_of(" \t", i);
    if (b == std::string_view::npos) break;
    std::size_t e = s.find_first_of(" \t", b);
    if (e == std::string_view::npos) e = s.size();
    out.push_back(s.substr(b, e - b));
    i = e;
  }
  return out;
}

// A number as gnuplot writes it (a Fortran D exponent read as E).
std::optional<double> number(std::string_view tok) {
  std::string t(tok);
  // from_chars knows only E exponents, so 1.5D-03 is turned into 1.5E-03 first.
  for (char& c : t)
    if (c == 'D' || c == 'd') c = 'E';
  std::string_view v = t;
  // from_chars does not accept a leading plus sign.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double x = 0.0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), x);
  // The whole token must be consumed, so 3.2abc is refused, as is a value out of range. NaN and
  // Inf do parse; print_values turns them away later.
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
  return x;
}

}  // namespace

PrintFile parse_print_file(std::string_view text, std::string_view label) {
  PrintFile pf;
  auto lines = split_lines(text);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    auto toks = tokens(lines[k]);
    // Blank lines are left out of pf.lines, so a row's position there can differ from its line
    // number in the file.
    if (toks.empty()) continue;
    std::vector<double> row;
    for (auto t : toks) {
      auto v = number(t);
      if (!v) {
        pf.status = static_cast<int>(k) + 1;
        pf.message = std::string(label) + ": line " + std::to_string(k + 1) + ": \"" + std::string(t) +
                     "\" is not a number";
        return pf;
      }
      row.push_back(*v);
    }
    pf.lines.push_back(std::move(row));
  }
  if (pf.lines.empty()) {
    pf.status = -1;
    pf.message = std::string(label) + ": nothing printed";
    return pf;
  }
  pf.status = 0;
  return pf;
}

PrintFile read_print_file(const std::filesystem::path& path) {
  auto text = rt::read_file(path);
  if (!text) {
    PrintFile pf;
    pf.message = path.string() + ": no print file";
    return pf;
  }
  return parse_print_file(*text, path.string());
}

int print_values(const PrintFile& pf, std::span<double> values, int line) {
  if (pf.status != 0) return pf.status;
  // line counts the non-blank printed rows from 1, not the lines of the file.
  if (line < 1 || line > static_cast<int>(pf.lines.size())) return -1;
  const auto& row = pf.lines[static_cast<std::size_t>(line - 1)];
  // A row may be longer than asked for; the extra numbers are ignored.
  if (row.size() < values.size()) return line;
  // gnuplot prints an undefined result as NaN or Inf: no value to use.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!std::isfinite(row[i])) return line;
  // Copying waits until the whole row has been checked, so values is unchanged on failure.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = row[i];
  return 0;
}

int read_print_values(const std::filesystem::path& path, std::span<double> values, int line) {
  return print_values(read_print_file(path), values, line);
}

std::size_t Table::points() const {
  std::size_t n = 0;
  for (const auto& b : blocks) n += b.size();
  return n;
}

Table parse_table(std::string_view text, std::string_view label) {
  Table t;
  auto lines = split_lines(text);
  // Starts true so that the first point opens a block. Several blank or comment lines in a row
  // only set the flag again, so no empty block arises.
  bool new_block = true;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string_view s = rt::strip(lines[k]);
    auto toks = tokens(s);
    // A line of blanks and tabs is blank: it ends a data set, it is no point.
    if (toks.empty() || s.front() == '#') {
      new_block = true;
      continue;
    }
    TablePoint p;
    for (std::size_t i = 0; i < toks.size(); ++i) {
      auto v = number(toks[i]);
      if (v) {
        p.values.push_back(*v);
      } else if (i + 1 == toks.size() && i > 0) {
        // Text is accepted only as the last token after at least one other: "0.1 0.5 i" gives two
        // values and type i, while "0.1 x 0.5" or a lone "i" is an error.
        p.type = std::string(toks[i]);
      } else {
        t.status = static_cast<int>(k) + 1;
        t.message = std::string(label) + ": line " + std::to_string(k + 1) + ": \"" + std::string(toks[i]) +
                    "\" is not a number";
        return t;
      }
    }
    // The block is opened only once a point has parsed, so back() below always has a block to
    // refer to.
    if (new_block) t.blocks.emplace_back();
    new_block = false;
    t.blocks.back().push_back(std::move(p));
  }
  if (t.blocks.empty()) {
    t.status = -1;
    t.message = std::string(label) + ": no point in the table";
    return t;
  }
  t.status = 0;
  return t;
}

Table read_table(const std::filesystem::path& path) {
  auto text = rt::read_file(path);
  if (!text) {
    Table t;
    t.message = path.string() + ": no table";
    return t;
  }
  return parse_table(*text, path.string());
}

}  // namespace gnuplot
