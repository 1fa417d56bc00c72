// Column counters of plain tables: count_words, count_columns,
// count_columns1 and column_names (defxy2's names without the files) read any
// text without a crash. Checked: count_columns counts line 2 and
// count_columns1 the line its rule names (line nign + 2, else line nign, else
// none); column_names gives nc lines of single words of at most 100
// characters; the words of line 2 written back one blank apart count the same;
// and names holding none of "/", ";", "," and "\" (and no empty name
// before another) written back as a header line give the same names.
// The line counter of the data files (editbox::lenf, lenf2, over
// detail::count_items) counts every line that holds a character other than
// blanks and tabs, stops at its cap saying so, and after n items dropped
// counts the rest.
//
// Input: one byte, nign = byte % 8 - 1 (0 and -1 taken as 1); one byte,
// nc = byte % 16; then the table's text.
#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/text_lines.h"
#include "fuzz_support.h"
#include "measurement/zupelbox_columns.h"
#include "services/editbox_services.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

std::vector<std::string> lines_of(std::string_view text) {
  rt::LinesSource src(text);
  std::vector<std::string> out;
  std::string l;
  while (src.next(l)) out.push_back(l);
  return out;
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t b = 0;
  for (std::size_t e; (e = s.find(sep, b)) != std::string_view::npos; b = e + 1) out.emplace_back(s.substr(b, e - b));
  if (b < s.size()) out.emplace_back(s.substr(b));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int nign = static_cast<int>(in.byte() % 8) - 1;
  const int nc = in.byte() % 16;
  const std::string_view text = in.rest_view();
  const auto lines = lines_of(text);
  const std::string where = "nign " + std::to_string(nign) + ", nc " + std::to_string(nc) + "\ninput: " + shown(text);

  const int c2 = zupelbox::count_columns(text);
  if (c2 != (lines.size() >= 2 ? zupelbox::count_words(lines[1]) : 0) || c2 < 0)
    property_failed("count_columns does not count line 2", where);
  const std::size_t first = static_cast<std::size_t>(std::max(nign, 1));
  const int expected = lines.size() >= first + 2 ? zupelbox::count_words(lines[first + 1])
                       : lines.size() >= first   ? zupelbox::count_words(lines[first - 1])
                                                 : 0;
  if (zupelbox::count_columns1(text, nign) != expected)
    property_failed("count_columns1 does not count the line of its rule", where);

  const std::string names = zupelbox::column_names(text, nign, nc);
  const auto list = split(names, '\n');
  if (static_cast<int>(list.size()) != nc || (nc > 0 && names.back() != '\n'))
    property_failed("column_names gives another number of lines than nc", where + "\nnames: " + shown(names));
  std::string header;
  bool plain = true;
  for (const std::string& n : list) {
    if (n.size() > 100 || zupelbox::count_words(n) > 1)
      property_failed("a column name longer than 100 characters or of several words",
                      shown(n) + "\n" + where);
    // A backslash takes the next character into its word (a name cut after
    // one would take the blank that follows it).
    if (n.find_first_of("/;,\\") != std::string::npos) plain = false;
    if (!n.empty()) header += (header.empty() ? "" : " ") + n;
  }
  // Written back as the first line of a text, a name beginning with a
  // byte-order mark keeps it after a blank.
  if (rt::byte_order_mark(header) > 0) header = " " + header;
  // An empty name before a name is a word of control characters only; such a
  // line is not written back.
  bool gap = false, ended = false;
  for (const std::string& n : list) {
    if (ended && !n.empty()) gap = true;
    ended = ended || n.empty();
  }
  if (plain && !gap) {
    const std::string again = zupelbox::column_names(header + "\n", 1, nc);
    if (again != names)
      property_failed("column names written back as a header line give other names",
                      "names: " + shown(names) + "\nagain: " + shown(again) + "\n" + where);
  }

  if (lines.size() >= 2 && lines[1].size() <= 2000) {
    // Line 2's words one blank apart: the column count does not change (a
    // line with a backslash aside, see above). Its names are read as the
    // first line of a text of its own, where a byte-order mark would be
    // dropped: a line beginning with one is named after the mark.
    std::string joined;
    const std::string line2 = rt::byte_order_mark(lines[1]) > 0 ? " " + lines[1] : lines[1];
    const std::string row = zupelbox::column_names(line2 + "\n", 1, c2);
    for (const std::string& w : split(row, '\n'))
      if (!w.empty()) joined += " " + w;
    const bool has_sep = lines[1].find_first_of("/;,\\") != std::string::npos;
    if (!has_sep && zupelbox::count_columns("header\n" + joined + "\n") != c2)
      property_failed("the words of line 2 written one blank apart count otherwise",
                      "joined: " + shown(joined) + "\n" + where);
  }
  // lenf's count: the lines with a character other than a blank, a tab or a
  // carriage return.
  long filled = 0;
  for (const std::string& l : lines)
    if (l.find_first_not_of(" \t\r") != std::string::npos) ++filled;
  {
    rt::LinesSource src(text);
    bool capped = true;
    const long n = editbox::detail::count_items(src, 1L << 40, capped);
    if (n != filled || capped)
      property_failed("the line counter counts another number than the lines not blank",
                      "counted " + std::to_string(n) + ", lines not blank " + std::to_string(filled) + "\n" + where);
    const long cap = nc;
    rt::LinesSource capped_src(text);
    const long m = editbox::detail::count_items(capped_src, cap, capped);
    if (m != std::min(filled, cap) || capped != (filled >= cap))
      property_failed("the line counter does not stop at its cap, or says otherwise",
                      "cap " + std::to_string(cap) + ", counted " + std::to_string(m) + "\n" + where);
    // lenf2: n items dropped, then the rest counted.
    const int drop = std::max(nign, 0);
    rt::LinesSource rest(text);
    std::string item;
    for (int k = 0; k < drop; ++k) (void)editbox::detail::next_counted_line(rest, item);
    const long after = editbox::detail::count_items(rest, 1L << 40, capped);
    if (after != std::max(filled - drop, 0L))
      property_failed("after items dropped the line counter counts another number than the lines left",
                      "dropped " + std::to_string(drop) + ", counted " + std::to_string(after) + "\n" + where);
  }
  return 0;
}
