#include "core/misread.h"

#include <charconv>
#include <vector>

#include "core/format_number.h"
#include "core/format_scan.h"

namespace rt {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

// The items of a line as a free-format read separates them (blanks, tabs and
// commas; a "/" ends the record). Quoted texts are not looked into.
std::vector<std::string_view> items(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (separator(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '/') break;
    std::size_t j = i;
    while (j < line.size() && !separator(line[j]) && line[j] != '/') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

bool comma_between_digits(std::string_view text) {
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == ',' && digit(text[i - 1]) && digit(text[i + 1])) return true;
  return false;
}

bool decimal_comma_line(std::string_view line) {
  if (line.find_first_of(" \t") == std::string_view::npos) return false;
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    if (line[i] != ',' || !digit(line[i - 1]) || !digit(line[i + 1])) continue;
    std::size_t b = i;
    while (b > 0 && !separator(line[b - 1])) --b;
    if (line.substr(b, i - b).find_first_of(".eEdD") != std::string_view::npos) continue;
    std::size_t e = i + 1;
    while (e < line.size() && digit(line[e])) ++e;
    if (e == line.size() || line[e] == ' ' || line[e] == '\t' || line[e] == '\r') return true;
  }
  return false;
}

std::string misread_values(std::string_view line, std::size_t named) {
  const bool comma = decimal_comma_line(line);
  std::vector<double> values;
  for (std::string_view item : items(line)) {
    // The number as free format reads it, without a read of its own: a
    // table reader looks at its lines while its free-format read goes on.
    double v = 0;
    if (!fmtdetail::scan_real(item, 0, v)) break;
    values.push_back(v);
  }
  if (!comma && (named == 0 || values.size() <= named)) return {};
  if (named > 0 && values.size() > named) values.resize(named);
  std::string s;
  for (std::size_t k = 0; k < values.size(); ++k) s += (k ? " | " : "") + rt::shortest_text(values[k]);
  return s;
}

bool MisreadLines::look(long line_no, std::string_view line) {
  if (found()) return false;
  std::string read = misread_values(line, named_);
  if (read.empty()) return false;
  line_no_ = line_no;
  comma_ = decimal_comma_line(line);
  // A long line (a binary file read as text) is named by its beginning.
  constexpr std::size_t kShown = 80;
  line_.assign(line.substr(0, kShown));
  if (line.size() > kShown) line_ += "...";
  read_ = std::move(read);
  return true;
}

std::string MisreadLines::said() const {
  if (!found()) return {};
  return "line " + std::to_string(line_no_) + ": \"" + line_ + "\" is read as " + read_ +
         (comma_ ? " (a decimal comma?)" : " (more numbers than the header names)");
}

std::string MisreadLines::note(std::string_view file) const {
  if (!found()) return {};
  return "?? " + std::string(file) + " " + said();
}

bool MisreadSource::next(std::string& record) {
  if (!in_.next(record)) return false;
  ++line_;
  if (record.find_first_not_of(" \t\r") != std::string::npos) watch_.look(line_, record);
  return true;
}

}  // namespace rt
