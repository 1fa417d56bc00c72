/*
 * Composes report pages in memory and cleans the names that go into them. The RstPage calls add to
 * text_ and return the page, so they can be chained; nothing reaches the disk until replace or
 * append writes the whole text. rst_text runs valid_utf8 first and then escapes markup byte by
 * byte.
 */
#include "ultrasonic/report/brenok_report_rst.h"

#include <cctype>

#include "core/files.h"

namespace brenok {

std::string valid_utf8(std::string_view s, char replacement) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      out += s[i++];
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      // Lead bytes C0 and C1 are left out because they could only encode values below 0x80. Bytes
      // C3 A9 give cp = 3, then (3 << 6) | 0x29 = 0xE9.
      n = 1, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, cp = c & 0x07, min = 0x10000;
    } else {
      out += replacement;
      ++i;
      continue;
    }
    bool ok = i + n < s.size();  // the continuation bytes are there
    for (std::size_t k = 1; ok && k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (ok && (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
    if (ok) {
      out.append(s.substr(i, n + 1));
      i += n + 1;
    } else {
      out += replacement;
      ++i;
    }
  }
  return out;
}

std::string rst_text(std::string_view name) {
  const std::string u = valid_utf8(name);
  std::string out;
  out.reserve(u.size());
  for (std::size_t i = 0; i < u.size(); ++i) {
    const auto c = static_cast<unsigned char>(u[i]);
    if (c < 0x20 || c == 0x7f) continue;
    if (c == '\\' || c == '*' || c == '`' || c == '|') {
      out += '\\';
    } else if (c == '_') {
      // "name_" and "name__" end a reference; "a_b" is plain text.
      const bool word_follows = i + 1 < u.size() && (std::isalnum(static_cast<unsigned char>(u[i + 1])) ||
                                                     static_cast<unsigned char>(u[i + 1]) >= 0x80);
      // "a_" becomes "a\_", and in "a__b" only the first underscore is escaped.
      if (!word_follows) out += '\\';
    }
    out += static_cast<char>(c);
  }
  return out;
}

RstPage& RstPage::line(std::string_view s) {
  text_.append(s);
  text_ += '\n';
  return *this;
}

RstPage& RstPage::empty(int n) {
  for (int k = 0; k < n; ++k) text_ += '\n';
  return *this;
}

// n must not be negative: the cast would make it a huge length, for which std::string throws.
RstPage& RstPage::rule(char c, int n) { return line(std::string(static_cast<std::size_t>(n), c)); }

RstPage& RstPage::heading(std::string_view title, char c, int n) { return line(title).rule(c, n); }

// The caller indents the lines, since only indented text belongs to the directive.
RstPage& RstPage::raw_latex(std::initializer_list<std::string_view> lines) {
  line(".. raw:: latex").empty();
  for (auto l : lines) line(l);
  return *this;
}

RstPage& RstPage::no_file_found(std::string_view title, int n) {
  empty(2).heading(title, '-', n).empty();
  line("No file found.").empty();
  raw_latex({"     \\clearpage", "     \\newpage"});
  // The empty lines end the raw block before whatever is appended next.
  return empty(2);
}

bool RstPage::replace(const std::filesystem::path& path) const { return rt::write_file(path, text_, false); }

bool RstPage::append(const std::filesystem::path& path) const { return rt::write_file(path, text_, true); }

}  // namespace brenok
