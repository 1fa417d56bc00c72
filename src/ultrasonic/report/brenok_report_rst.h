// The one writer of the scan report's reStructuredText pages: a page (or a
// section appended to a page) is composed line by line and then written
// whole, so that a page holds exactly the lines of its writer. Names typed by
// the user or taken from files go through rst_text before they enter a page.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace brenok {

// The bytes of s with every byte that does not belong to a well-formed UTF-8
// sequence replaced by `replacement`.
std::string valid_utf8(std::string_view s, char replacement = '?');

// A name as a page line shows it: valid UTF-8 (see valid_utf8), line breaks
// and other control characters dropped (so no name can start a line or a
// directive), and the characters of inline markup escaped with a backslash:
// '\', '*', '`', '|' always, '_' where it ends a word (a reference). The
// built page shows the name unchanged; names without those characters keep
// their bytes.
std::string rst_text(std::string_view name);

class RstPage {
 public:
  // A line and its line feed, written as given.
  RstPage& line(std::string_view s);
  // n lines without characters.
  RstPage& empty(int n = 1);
  // n copies of c as one line (heading underlines and overlines).
  RstPage& rule(char c, int n);
  // A heading: the title line, then a rule of n characters c.
  RstPage& heading(std::string_view title, char c, int n);
  // ".. raw:: latex", an empty line, then the given lines.
  RstPage& raw_latex(std::initializer_list<std::string_view> lines);
  // The section written when a figure file is missing: (2 empty lines),
  // title, a rule of n '-', (1 empty line), "No file found.", (1 empty
  // line), the LaTeX page break (clearpage, newpage), (2 empty lines).
  RstPage& no_file_found(std::string_view title, int n);

  const std::string& text() const { return text_; }

  // Replaces the page's file with the lines composed. False when the file
  // cannot be written (the old content is then kept).
  [[nodiscard]] bool replace(const std::filesystem::path& path) const;
  // Appends the lines composed to the page's file (created when missing).
  // False when the file cannot be written.
  [[nodiscard]] bool append(const std::filesystem::path& path) const;

 private:
  std::string text_;
};

}  // namespace brenok
