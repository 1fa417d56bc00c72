#include "services/strings_edit.h"

#include <algorithm>

#include "core/console.h"
#include "core/text.h"

namespace strings {

namespace {

bool is_blank_or_tab(unsigned char c) { return c == ' ' || c == '\t'; }

// The escape rule shared by removestring and removebksl: an occurrence of the
// removed character is dropped and makes the next character, whatever it is,
// be copied.
void remove_with_escape(std::string& str, std::string_view rem) {
  std::string s = rt::adjustl(str);
  std::string work;
  work.reserve(s.size());
  bool esc = false;
  for (char c : s) {
    if (esc) {
      work.push_back(c);
      esc = false;
    } else if (char_is(c, rem)) {
      esc = true;
    } else {
      work.push_back(c);
    }
  }
  str = rt::adjustl(work);
}

void split_impl(std::string& str, std::string_view delims, std::string& before, char* sep) {
  str = rt::adjustl(str);
  compact(str);
  const std::size_t len = str.size();
  if (len == 0) return;
  auto is_delim = [&](char c) { return delims.find(c) != std::string_view::npos; };

  // Every character before the delimiter is copied, so the field's positions
  // are the text's positions.
  std::string field;
  bool esc = false;
  bool found = false;
  std::size_t rest = len;  // 0-based start of what stays in str
  for (std::size_t i = 0; i < len; ++i) {
    const char c = str[i];
    if (esc) {
      field.push_back(c);
      esc = false;
    } else if (c == '\\') {
      field.push_back(c);
      esc = true;
    } else if (!is_delim(c)) {
      field.push_back(c);
    } else if (c != ' ') {
      rest = i + 1;
      if (sep) *sep = c;
      found = true;
      break;
    } else {
      // A blank followed by another delimiter counts as that delimiter.
      if (i + 1 < len && is_delim(str[i + 1])) {
        rest = i + 2;
        if (sep) *sep = str[i + 1];
      } else {
        rest = i + 1;
        if (sep) *sep = ' ';
      }
      found = true;
      break;
    }
  }
  before = std::string(rt::trim(field));
  if (!found || rest >= len) str.clear();
  else str = rt::adjustl(std::string_view(str).substr(rest));
}

std::string map_case(std::string_view str, bool to_lower) {
  std::string r(rt::trim(str));
  char quote = 0;
  for (char& c : r) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (to_lower && c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    } else if (!to_lower && c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return r;
}

}  // namespace

bool char_is(char c, std::string_view t) {
  if (t.empty()) return c == ' ';
  return t[0] == c && rt::trim(t.substr(1)).empty();
}

void replacestring(std::string& str, std::string_view rem, std::string_view rem1) {
  const char put = rem1.empty() ? ' ' : rem1[0];
  std::string s = rt::adjustl(str);
  for (char& c : s)
    if (char_is(c, rem)) c = put;
  str = rt::adjustl(s);
}

void removestring(std::string& str, std::string_view rem) { remove_with_escape(str, rem); }

void removebksl(std::string& str) { remove_with_escape(str, "/"); }

void removestring5(std::string& str, std::string_view rem, int n) {
  std::string s = rt::adjustl(str);
  if (n >= 1 && s.size() >= static_cast<std::size_t>(n)) {
    const std::size_t w = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i + w <= s.size(); ++i) {
      if (rt::same(std::string_view(s).substr(i, w), rem)) {
        s.resize(i);
        break;
      }
    }
  }
  str = rt::adjustl(s);
}

void removestring4(std::string& str, std::string_view rem) { removestring5(str, rem, 4); }

namespace {
// Deletes the first occurrence; false when there is none (or nothing to delete).
bool delete_first(std::string& str, std::string_view substr) {
  const std::size_t ls = rt::len_trim(substr);
  if (ls == 0) return false;
  // The text is blank-padded beyond its trimmed end, so an occurrence may
  // reach into that padding.
  std::string padded = str + std::string(substr.size(), ' ');
  const std::size_t p = padded.find(substr);
  if (p == std::string::npos || p >= str.size()) return false;
  str.erase(p, std::min(ls, str.size() - p));
  str = std::string(rt::trim(str));
  return true;
}
}  // namespace

void delall(std::string& str, std::string_view substr) {
  while (delete_first(str, substr)) {}
}

void delsubstr(std::string& str, std::string_view substr) { delete_first(str, substr); }

void compact(std::string& str) {
  std::string s = rt::adjustl(str);
  std::string work;
  work.reserve(s.size());
  bool in_blanks = false;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (is_blank_or_tab(c)) {
      if (!in_blanks) work.push_back(' ');
      in_blanks = true;
    } else if (c >= 33) {
      work.push_back(ch);
      in_blanks = false;
    }
    // Other control characters are dropped and do not end a run of blanks.
  }
  str = rt::adjustl(work);
}

void removesp(std::string& str) {
  std::string s = rt::adjustl(str);
  std::string work;
  for (char ch : s)
    if (static_cast<unsigned char>(ch) >= 33) work.push_back(ch);
  str = rt::adjustl(work);
}

void shiftstr(std::string& str, int n) {
  const long len = static_cast<long>(str.size());
  if (n == 0) return;
  if (std::labs(n) >= len) {
    str.assign(static_cast<std::size_t>(len), ' ');
  } else if (n > 0) {
    str = std::string(static_cast<std::size_t>(n), ' ') + str.substr(0, static_cast<std::size_t>(len - n));
  } else {
    str = str.substr(static_cast<std::size_t>(-n)) + std::string(static_cast<std::size_t>(-n), ' ');
  }
}

void insertstr(std::string& str, std::string_view strins, int loc) {
  const long len = static_cast<long>(str.size());
  if (loc < 1 || loc > len) return;
  std::string_view ins = rt::trim(strins);
  std::string work = str.substr(static_cast<std::size_t>(loc - 1));
  shiftstr(work, static_cast<int>(ins.size()));
  const std::size_t k = std::min(ins.size(), work.size());
  work.replace(0, k, ins.substr(0, k));
  str = str.substr(0, static_cast<std::size_t>(loc - 1)) + work;
}

void split(std::string& str, std::string_view delims, std::string& before) {
  split_impl(str, delims, before, nullptr);
}

void split(std::string& str, std::string_view delims, std::string& before, char& sep) {
  split_impl(str, delims, before, &sep);
}

void parse(std::string& str, std::string_view delims, rt::Array1<std::string>& args, int& nargs,
           std::size_t field_len) {
  const std::string copy(rt::trim(str));
  compact(str);
  nargs = 0;
  const long cap = args.allocated() ? args.extent(1) : 0;
  const long lo = args.allocated() ? args.lbound(1) : 1;
  for (long k = 0; k < cap; ++k) args(lo + k).clear();
  if (str.empty()) return;  // a line without a field comes back blank
  while (!str.empty() && nargs < cap) {
    std::string field;
    split(str, delims, field);
    field = rt::cut(field, field_len);
    removebksl(field);
    ++nargs;
    args(lo + nargs - 1) = field;
  }
  str = copy;
}

std::string lowercase(std::string_view str) { return map_case(str, true); }
std::string uppercase(std::string_view str) { return map_case(str, false); }

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

void match(std::string_view str, int ipos, int& imatch) {
  const char c = (ipos >= 1 && static_cast<std::size_t>(ipos) <= str.size()) ? str[ipos - 1] : ' ';
  static constexpr std::string_view open = "([{<", close = ")]}>";
  const auto po = open.find(c), pc = close.find(c);
  if (po == std::string_view::npos && pc == std::string_view::npos) {
    rt::outl(std::string(1, c), " is not a valid delimiter");
    return;
  }
  const bool forward = po != std::string_view::npos;
  const char partner = forward ? close[po] : open[pc];
  const int last = static_cast<int>(rt::len_trim(str));
  int depth = 1;
  if (forward) {
    for (int k = ipos + 1; k <= last; ++k) {
      if (str[k - 1] == c) ++depth;
      if (str[k - 1] == partner && --depth == 0) {
        imatch = k;
        return;
      }
    }
  } else {
    for (int k = ipos - 1; k >= 1; --k) {
      if (str[k - 1] == c) ++depth;
      if (str[k - 1] == partner && --depth == 0) {
        imatch = k;
        return;
      }
    }
  }
  rt::outl(std::string(1, c), " has no matching delimiter");
}

void readline(rt::RecordSource& nunitr, std::string& line, int& ios) {
  std::string rec;
  for (;;) {
    if (!nunitr.next(rec)) {
      ios = -1;
      return;
    }
    line = rt::adjustl(rec);
    if (!line.empty() && line[0] == '!') continue;
    const auto p = line.find('!');
    if (p != std::string::npos) line = std::string(rt::trim(std::string_view(line).substr(0, p)));
    if (line.empty()) continue;
    ios = 0;
    return;
  }
}

}  // namespace strings
