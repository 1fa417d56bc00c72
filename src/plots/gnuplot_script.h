// The common frame of every script procedure of the plot-script module: a
// gnuplot script is composed line by line (formatted records exactly as a
// format list produces them, list-directed records of texts with their one
// leading blank), written whole to its path, closed, and then run or handed
// to the caller. Names that go into a script are written as gnuplot string
// literals through one quoting rule, so that no character of a name can change
// what gnuplot runs.
#pragma once

#include <functional>

#include <initializer_list>
#include <ranges>
#include <type_traits>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "core/format.h"

namespace gnuplot {

// A table of names (the 20 file names of one measurement, a caller's table of
// 4 or 50 names). Element k of the table is names[k - 1].
using Names = std::span<const std::string>;

// Element k (1-based) of a name table, trailing blanks removed. An index
// outside the table stops the program naming the caller's line.
std::string_view name_at(Names names, long k, std::source_location where = std::source_location::current());

// A text as a gnuplot string literal (quotes included), trailing blanks
// removed first. The literal is single-quoted: gnuplot neither expands
// backquotes nor interprets backslashes in it, and a double quote is an
// ordinary character. Script lines write titles and labels with it; file
// names go through qfile.
std::string q(std::string_view name);

// A title, axis label, label or key entry made from a name or a text the
// user gave, as it must stand in the script to show as typed: q(text)
// followed by " noenhanced", so that gnuplot's enhanced-text markup (_ and ^
// for sub- and superscripts, @, &, ~, braces) in a name such as
// "Goss_example" is not read as markup. Texts that spell symbols on purpose
// ("{/Symbol \260}") stay enhanced; so do the user's texts for the
// multi-file figure (qq), where the markup is the user's own. Not for a
// window title ("set term wxt title"), where noenhanced would be taken as a
// terminal option.
std::string shown(std::string_view text);
// The same for a text kept as it stands (trailing blanks included).
std::string shown_as_is(std::string_view text);

// A text typed for gnuplot (a title, axis label or legend) as a double-quoted
// gnuplot string literal, trailing blanks removed first: gnuplot's backslash
// escapes work in it as typed ("{/Symbol \260}C" shows the degree sign, \n
// starts a new line, \" is a double quote), and nothing in it can end the
// string or run a command. A double quote is written \", a backslash at the
// end or before a backquote is doubled (it would take the closing quote or
// the escape with it), a backquote, which gnuplot runs as a shell command
// even inside double quotes, is written as its octal escape \140, and a line
// break becomes a blank.
std::string qq(std::string_view text);

// A file name as a program must be handed it (trailing blanks removed): a
// relative name is written "./name", an absolute one ("/...") and one that
// already begins with "./" or "../" stay as they are, a blank name stays
// blank. gnuplot runs a data name beginning with '<' and an output name
// beginning with '|' as a shell command, even quoted, and gnuplot and python
// read a script path beginning with '-' as an option; after this rule no
// name begins with any of them.
std::string local_path(std::string_view name);

// A file name (data, print file, fit log, table, output, folder) as a gnuplot
// string literal: q(local_path(name)). Every file name written into a script
// goes through it.
std::string qfile(std::string_view name);

// A formatted record with every number as gnuplot reads it. E, D and ES
// editing write an exponent beyond two digits without its letter
// ("0.10000000+309" for 1e308), which gnuplot reads as a sum (309.1): outside
// string literals, each number of that form gets its letter back
// ("0.10000000E+309"). Anything else is left as it is.
std::string readable_exponents(std::string_view record);

namespace detail {
// True for a number (or a table of numbers) whose E editing needs three
// exponent digits.
template <class T>
bool wide_number(const T& v) {
  if constexpr (std::is_floating_point_v<T>) {
    const long double a = v < 0 ? -static_cast<long double>(v) : static_cast<long double>(v);
    return a != 0 && a == a && (a >= 1e98L || a < 1e-98L);
  } else if constexpr (std::ranges::range<T> && !std::is_convertible_v<const T&, std::string_view>) {
    for (const auto& x : v)
      if (wide_number(x)) return true;
    return false;
  } else {
    return false;
  }
}
}  // namespace detail

// One script being written. Nothing reaches the disk before close(), which
// replaces the file's whole content, so a script always holds exactly the
// lines of its last writer.
class Script {
 public:
  // path: the script's file name (trailing blanks removed).
  explicit Script(std::string_view path);

  const std::string& path() const { return path_; }
  // The lines written so far.
  const std::string& text() const { return text_; }

  // Formatted record(s) of a format list with its items, exactly as the list
  // produces them ("/" starts a new line).
  // A number whose exponent needs three digits is written with its exponent
  // letter (readable_exponents), so that gnuplot reads the number written.
  template <class... A>
  Script& write(std::string_view f, const A&... a) {
    if ((detail::wide_number(a) || ...)) text_ += readable_exponents(rt::fmt(f, a...));
    else text_ += rt::fmt(f, a...);
    return *this;
  }
  // A formatted line made of text alone (format "(A)").
  Script& line(std::string_view s);
  // An empty line.
  Script& empty();
  // A list-directed record of texts: one blank, then the texts joined.
  template <class... A>
  Script& list(const A&... a) {
    text_ += rt::list(a...);
    text_ += '\n';
    return *this;
  }

  // Writes the script to its path, replacing what the file held, complete or
  // not at all (the safe writer of core/files.h). False (with the console line
  // " <path> cannot be written") when the file cannot be written; the old
  // file is then removed so that it cannot be run in its place. A path that is
  // a symbolic link is refused ("?? <path> is a symbolic link; ...") and left
  // as it is: a script is never written into whatever the link points at.
  [[nodiscard]] bool close();

 private:
  std::string path_;
  std::string text_;
};

// True when the two names (trailing blanks removed) name the same file,
// existing or not.
bool same_file(std::string_view a, std::string_view b);

// Removes the result files of a script (fit log, print file, table) before it
// runs, so that a run that fails leaves no result of an earlier run to be
// read back as new. A result path that names one of the script's input files
// is kept (the data are never deleted). Blank names are passed over. What
// stands at a result's name and is not a plain file (a symbolic link, dangling
// or not, a folder) is left as it is, named on the console ("?? <name> is a
// symbolic link; it is not replaced"), and the result is false: a program
// that writes its results in place (python, octave) must then not run.
// gnuplot's own tables and print files never go through a link (see
// gnuplot_images.h).
bool clear_results(std::initializer_list<std::string_view> results,
                   std::initializer_list<std::string_view> inputs = {});

// Closes the script and runs it with rungplot3 (rungplot2 for run2), then
// calls closegplot. Returns the runner's status, run_not_written when the
// script could not be written.
[[nodiscard]] int run3(Script& s);
[[nodiscard]] int run2(Script& s);

// While set (on this thread), run3 hands its script to the hook instead
// (gnuplot::SideBySide takes figure scripts that way).
using Run3Hook = std::function<int(Script&)>;
Run3Hook* set_run3_hook(Run3Hook* hook);

}  // namespace gnuplot
