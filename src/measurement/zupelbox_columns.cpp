#include "measurement/zupelbox_columns.h"

#include <algorithm>

#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "measurement/zupelbox_bytes.h"
#include "services/strings.h"

namespace zupelbox {

namespace {

constexpr std::size_t kLineLimit = 10000;

// The first n lines of a text as the table readers see them (one trailing CR
// dropped), in place: a column count looks at the first lines of a table
// that may hold millions.
std::vector<std::string_view> first_lines(std::string_view text, std::size_t n) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  std::string_view line;
  while (out.size() < n && rt::next_line(text, at, line)) out.push_back(line);
  return out;
}

// Words of a line split at blanks, each cut to field_len characters.
std::vector<std::string> words(std::string_view line, std::size_t field_len) {
  std::string s(line.substr(0, std::min(line.size(), kLineLimit)));
  // A line of n characters holds at most n/2 + 1 words.
  rt::Array1<std::string> args;
  args.allocate(static_cast<long>(s.size() / 2 + 2));
  int nargs = 0;
  strings::parse(s, " ", args, nargs, field_len);
  std::vector<std::string> out;
  for (int i = 1; i <= nargs; ++i) out.push_back(args(i));
  return out;
}

}  // namespace

int count_words(std::string_view line) { return static_cast<int>(words(line, 70).size()); }

int count_columns(std::string_view text) {
  auto lines = first_lines(text, 2);
  return lines.size() >= 2 ? count_words(lines[1]) : 0;
}

int count_columns1(std::string_view text, int nign) {
  const std::size_t first = static_cast<std::size_t>(std::max(nign, 1));
  auto lines = first_lines(text, first + 2);
  if (lines.size() < first) return 0;
  if (lines.size() >= first + 2) return count_words(lines[first + 1]);
  return count_words(lines[first - 1]);  // the file ends before the counted line
}

std::string column_names(std::string_view text, int nign, int nc) {
  // Header line: pass over nign - 1 lines that hold a word (blank lines do
  // not count), then take the next line whole.
  std::string header;
  std::size_t at = 0;
  std::string_view line;
  for (int skipped = 0; rt::next_line(text, at, line);) {
    if (skipped >= nign - 1) {
      header = std::string(line.substr(0, std::min<std::size_t>(line.size(), 2000)));
      break;
    }
    if (!rt::strip(rt::replace_all(line, '\t', ' ')).empty()) ++skipped;
  }
  strings::removestring(header, "/");
  strings::removestring(header, ";");
  strings::removestring(header, ",");
  auto names = words(header, 100);
  std::string out;
  for (int i = 0; i < nc; ++i) {
    if (static_cast<std::size_t>(i) < names.size())
      out += std::string(rt::trim(names[static_cast<std::size_t>(i)]));
    out += '\n';
  }
  return out;
}

void column(std::string_view fil, int& nc, int nl) {
  auto text = file_bytes(std::string(rt::trim(fil)));
  nc = text ? count_columns(*text) : 0;
}

void column1(std::string_view fil, int& nc, int nl, int nign) {
  if (rt::trim(fil).empty()) {
    rt::outln();
    rt::outln();
    rt::outln("ERROR- Please, send error message to " + rt::setting(rt::kSupportContact) +
              " . Press ctrl+C to quit.");
    rt::outln();
    rt::outln();
    std::string answer;
    (void)rt::askf("(A)", answer);
    rt::stop("A column count was asked for a file without a name.", 1);
  }
  auto text = file_bytes(std::string(rt::trim(fil)));
  nc = text ? count_columns1(*text, nign) : 0;
}

void defxy2(const rt::Array1<std::string>& fil2, int nign, int nsep, std::string_view kolva_direc,
            int& error) {
  error = 0;
  const long first = fil2.lbound(1), last = fil2.ubound(1);
  if (last < first) return;
  int nc = 0;
  column1(fil2(first), nc, 0, nign);
  long source = first;
  int fewest = nc;
  for (long k = first; k <= last; ++k) {
    int n = 0;
    column1(fil2(k), n, 0, nign);
    if (n != nc) error = 1;
    if (n < fewest) {
      fewest = n;
      source = k;
    }
  }
  const auto text = file_bytes(std::string(rt::trim(fil2(source))));
  const std::string out = column_names(text ? std::string_view(*text) : std::string_view{}, nign, nc);
  const std::string path = std::string(rt::trim(kolva_direc)) + "/bin/temp.txt";
  if (!rt::write_file(path, out)) rt::outln("?? " + path + ": the column names cannot be written");
}

}  // namespace zupelbox
