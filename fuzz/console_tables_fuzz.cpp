// The console's number tables: data_lines and read_numbers (ODF exports,
// EBSD maps, the random texture), hcp_odf_text (the hexagonal ODF rewrite),
// parse_fraction_table (the fraction study's Calib.dat and thicknessLine.txt)
// and the deck tools' parse_numbers (c11 tables, sort checks).
// - data_lines gives the non-blank lines after the header, each with its
//   number, in order, and nothing else;
// - a refused line or table changes nothing and its message names the file
//   and the line; an accepted one holds finite numbers only, and the numbers
//   written back as list records read back equal;
// - the ODF rewrite, read back as its own input, gives the same text (rows
//   whose fields are separated by a blank).
//
// Input: one byte, the reader by byte % 5 and its count (header lines,
// columns, rows or the most numbers) by byte / 8, then the text.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/calcbox_fe_parse.h"
#include "console/calcbox_number_lines.h"
#include "console/module_select_fraction.h"
#include "core/format.h"
#include "fuzz_support.h"

namespace {

constexpr double kSentinel = -4321.5;

using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

std::string listed(const std::vector<double>& v) {
  std::string s;
  for (double x : v) s += rt::list(x);
  return s;
}

void lines(std::string_view text, int header) {
  const std::vector<calcbox::DataLine> got = calcbox::data_lines(text, header);
  std::size_t k = 0;
  long number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (number <= header || line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    if (k >= got.size() || got[k].number != number || got[k].text.data() != line.data() ||
        got[k].text.size() != line.size())
      property_failed("a data line missing or another than the text's", shown(text));
    ++k;
  }
  if (k != got.size()) property_failed("more data lines than the text holds", shown(text));
}

void numbers(std::string_view line, std::size_t n) {
  std::vector<double> v(n, kSentinel);
  if (!calcbox::read_numbers(line, v)) {
    for (double x : v)
      if (x != kSentinel) property_failed("a refused line changed a value", shown(line));
    return;
  }
  for (double x : v)
    if (!std::isfinite(x)) property_failed("a value that is not finite", shown(line));
  const std::string back = listed(v);
  std::vector<double> again(n, kSentinel);
  if (!calcbox::read_numbers(back, again)) property_failed("written numbers do not read back", shown(back));
  for (std::size_t i = 0; i < n; ++i)
    if (!kolva_fuzz::same(v[i], again[i])) property_failed("a number read back differs", shown(back));
}

void fraction(std::string_view text, int columns) {
  std::vector<std::vector<double>> rows{{kSentinel}};
  std::string msg;
  if (!module_select::parse_fraction_table(text, "fuzz.txt", columns, rows, msg)) {
    if (!msg.starts_with("?? fuzz.txt line ") && !msg.starts_with("?? fuzz.txt holds no data line"))
      property_failed("a refusal without the file and the line", msg);
    if (rows.size() != 1 || rows[0].size() != 1 || rows[0][0] != kSentinel)
      property_failed("a refused table changed the rows", shown(text));
    return;
  }
  std::string back = "header\n";
  for (const auto& r : rows) {
    if (r.size() != static_cast<std::size_t>(columns)) property_failed("a row of another width", shown(text));
    for (double x : r)
      if (!std::isfinite(x)) property_failed("a value that is not finite", shown(text));
    back += listed(r) + "\n";
  }
  std::vector<std::vector<double>> again;
  if (!module_select::parse_fraction_table(back, "fuzz.txt", columns, again, msg))
    property_failed("a written table does not read back", msg + "\n" + shown(back));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t k = 0; k < rows[i].size(); ++k)
      if (!kolva_fuzz::same(rows[i][k], again[i][k]))
        property_failed("a value read back differs", shown(back));
}

void odf(std::string_view text, long rows) {
  std::string result = "untouched", msg;
  if (!calcbox::hcp_odf_text(text, "fuzz.txt", rows, result, msg)) {
    if (!msg.starts_with("?? fuzz.txt ")) property_failed("a refusal without the file's name", msg);
    if (result != "untouched") property_failed("a refusal changed the result", shown(text));
    return;
  }
  if (static_cast<long>(calcbox::data_lines(result, 0).size()) != 4 + rows)
    property_failed("a rewrite of another row count", shown(result));
  if (result.find('*') != std::string::npos) return;  // a value too wide for its field
  // "(4F10.5)" puts no blank between fields: a value that fills its ten
  // columns runs into the one before it, and such a row is not read back
  // (as with every fixed-width table).
  for (const calcbox::DataLine& l : calcbox::data_lines(result, 4))
    for (std::size_t at = 10; at < l.text.size(); at += 10)
      if (l.text[at] != ' ') return;
  std::string again;
  if (!calcbox::hcp_odf_text(result, "fuzz.txt", rows, again, msg))
    property_failed("the rewrite does not read back", msg + "\n" + shown(result));
  if (again != result) property_failed("the rewrite read back differs", shown(result));
}

void deck_numbers(std::string_view line, std::size_t max) {
  std::vector<double> out{kSentinel};
  const bool ok = calcbox::fe::parse_numbers(line, out, max);
  if (out.empty() || out[0] != kSentinel) property_failed("numbers before the line changed", shown(line));
  if (out.size() - 1 > max) property_failed("more numbers than asked", shown(line));
  for (std::size_t i = 1; i < out.size(); ++i)
    if (!std::isfinite(out[i])) property_failed("a value that is not finite", shown(line));
  if (!ok) return;
  const std::vector<double> got(out.begin() + 1, out.end());
  std::vector<double> again;
  if (!calcbox::fe::parse_numbers(listed(got), again, max) || again.size() != got.size())
    property_failed("written numbers do not read back", shown(listed(got)));
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!kolva_fuzz::same(got[i], again[i]))
      property_failed("a number read back differs", shown(listed(got)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t b = in.byte();
  const int count = b / 8;
  switch (b % 5) {
    case 0: lines(in.rest_view(), count % 12); break;
    case 1: numbers(in.line(), static_cast<std::size_t>(count % 13)); break;
    case 2: fraction(in.rest_view(), 2 + count % 2); break;
    case 3: odf(in.rest_view(), count % 8); break;
    default: deck_numbers(in.line(), static_cast<std::size_t>(count % 8)); break;
  }
  return 0;
}
