#include "instruments/kavros_table_text.h"

#include <charconv>

#include "core/format.h"
#include "core/text_lines.h"

namespace kavros {

namespace {
bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }
}  // namespace

std::vector<double> line_numbers(std::string_view line, std::size_t most, bool* bad) {
  std::vector<double> out;
  if (bad) *bad = false;
  std::size_t i = 0;
  // Declared outside the loop because tok may become a view of it; 1.5D-03 is rewritten here as
  // 1.5E-03.
  std::string item;
  while (out.size() < most) {
    while (i < line.size() && separator(line[i])) ++i;
    if (i >= line.size()) break;
    const std::size_t b = i;
    while (i < line.size() && !separator(line[i])) ++i;
    std::string_view tok = line.substr(b, i - b);
    // A Fortran D exponent is read as E: only such items are copied.
    if (tok.find_first_of("dD") != std::string_view::npos) {
      item.assign(tok);
      for (char& c : item)
        if (c == 'd' || c == 'D') c = 'E';
      tok = item;
    }
    const char* p = tok.data();
    const char* e = p + tok.size();
    // std::from_chars takes no leading plus sign, so it is stepped over. The item has at least one
    // character, which makes the look at *p valid.
    if (*p == '+') ++p;
    double v = 0;
    const auto [end, ec] = std::from_chars(p, e, v);
    // The whole item must be used up: "12mm" is refused, not read as 12. Numbers found before it
    // are still returned.
    if (ec != std::errc() || end != e) {
      if (bad) *bad = true;
      break;
    }
    out.push_back(v);
  }
  return out;
}

std::vector<std::string> line_words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    const std::size_t b = i;
    while (i < line.size() && !(line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    out.emplace_back(line.substr(b, i - b));
  }
  return out;
}

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

std::vector<std::string> text_lines(std::string_view text) {
  rt::LinesSource src(text);
  std::vector<std::string> out;
  std::string l;
  while (src.next(l)) out.push_back(l);
  return out;
}

std::string read_number_table(std::string_view text, std::string_view file, std::size_t columns,
                              NumberTable& t) {
  // Filled apart from t, so that an early return leaves the caller's table untouched.
  NumberTable r;
  r.columns = columns;
  bool counted = columns > 0;
  long number = 0;
  // Lines as the record sources split them: at '\n', one CR dropped each,
  // a byte-order mark before the first.
  text.remove_prefix(rt::byte_order_mark(text));
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view l = text.substr(0, nl);
    // A last line without '\n' empties text and ends the loop; a final '\n' adds no extra line.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    // Header and blank lines are counted too, so the number in a message is the line's place in
    // the file.
    if (++number == 1) {
      r.header = std::string(l);
      continue;
    }
    if (blank_line(l)) continue;
    if (!counted) {
      r.columns = line_words(l).size();
      counted = true;
    }
    std::vector<double> v = line_numbers(l, r.columns);
    if (v.size() < r.columns)
      return std::string(file) + ": line " + std::to_string(number) + " holds " + std::to_string(v.size()) +
             " numbers, " + std::to_string(r.columns) + " are needed";
    r.rows.push_back(std::move(v));
  }
  t = std::move(r);
  return "";
}

}  // namespace kavros
