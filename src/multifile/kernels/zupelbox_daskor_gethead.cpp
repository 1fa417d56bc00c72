#include "multifile/kernels/zupelbox_daskor_gethead.h"

#include <charconv>
#include <fstream>

#include "core/console.h"
#include "core/text.h"
#include "services/strings_edit.h"

namespace zupelbox {

namespace {

constexpr std::size_t header_length = 2000;  // declared length of the header text
constexpr std::size_t title_length = 50;     // declared length of one title

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }
bool is_separator(char ch) { return ch == ',' || ch == ';'; }

// One value at s[i] (not a blank, not a separator): a quoted text or a word.
// Advances i past it.
std::string read_value(std::string_view s, std::size_t& i) {
  std::string v;
  const char q = s[i];
  if (q == '\'' || q == '"') {
    ++i;
    while (i < s.size()) {
      if (s[i] == q) {
        if (i + 1 < s.size() && s[i + 1] == q) {  // a doubled quote stands for one
          v += q;
          i += 2;
          continue;
        }
        ++i;  // closing quote
        return v;
      }
      v += s[i++];
    }
    return v;  // a quote left open: the rest of the line
  }
  while (i < s.size() && !is_blank(s[i]) && !is_separator(s[i])) v += s[i++];
  return v;
}

// A repeat count "r*" at s[i]: r > 0 when present (i then moves past the
// asterisk), 0 otherwise.
std::size_t read_repeat(std::string_view s, std::size_t& i) {
  std::size_t j = i;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
  if (j == i || j >= s.size() || s[j] != '*') return 0;
  std::size_t r = 0;
  auto res = std::from_chars(s.data() + i, s.data() + j, r);
  if (res.ec != std::errc() || r == 0) return 0;
  i = j + 1;
  return r;
}

}  // namespace

std::vector<std::optional<std::string>> daskor_title_items(std::string_view s, std::size_t max_items) {
  std::vector<std::optional<std::string>> items;
  auto add = [&](std::size_t count, const std::optional<std::string>& v) {
    for (std::size_t k = 0; k < count && items.size() < max_items; ++k) items.push_back(v);
  };
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < s.size() && is_blank(s[i])) ++i;
  };
  skip_blanks();
  while (i < s.size() && items.size() < max_items) {
    if (is_separator(s[i])) {  // nothing since the last separator: an empty item
      add(1, std::nullopt);
      ++i;
      skip_blanks();
      continue;
    }
    std::size_t repeat = read_repeat(s, i);
    if (repeat > 0 && (i >= s.size() || is_blank(s[i]) || is_separator(s[i]))) {
      add(repeat, std::nullopt);  // "r*" alone: r empty items
    } else {
      std::string v = read_value(s, i);
      add(repeat > 0 ? repeat : 1, v);
    }
    skip_blanks();
    if (i < s.size() && is_separator(s[i])) {  // the separator that ends this value
      ++i;
      skip_blanks();
    }
  }
  return items;
}

void daskor_header(std::string_view first, rt::Array1<std::string>& c, int nc_m3, std::string& longtitle) {
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  longtitle = rt::cut(first, header_length);
  strings::replacestring(longtitle, "/", "_");
  longtitle = std::string(rt::trim(longtitle));

  if (nc_m3 < 1) return;
  const auto items = daskor_title_items(longtitle, static_cast<std::size_t>(nc_m3));
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k]) c(static_cast<long>(k) + 1) = rt::cut(*items[k], title_length);
  }
}

void gethead(std::string_view fil, rt::Array1<std::string>& c, int nc_m3, std::string& longtitle) {
  const std::string path(rt::trim(fil));
  std::ifstream in(path, std::ios::binary);
  std::string first;
  if (!in || !std::getline(in, first)) {
    longtitle.clear();
    rt::outf("('?? The first line of ',A,' cannot be read: no header')", path);
    return;
  }
  daskor_header(first, c, nc_m3, longtitle);
}

}  // namespace zupelbox
