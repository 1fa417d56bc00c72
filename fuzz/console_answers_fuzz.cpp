// The console's answer readers over standard input: rt::ask and rt::askf
// (free-format and formatted answers), editbox::ask_choice (a listed choice)
// and editbox::read_typed_name (a typed file or folder name). Checked: an
// answer taken has finite reals and reads as the same free-format read of
// its lines gives; an answer holding a real that is not finite is refused
// and every real keeps its value; an answer of one number with a comma
// between two digits is refused keeping the number; a choice is 1 to n, or 0 only at the end
// of input; a typed name is the line without its outer blanks, or the text
// inside its quotes, and a name written quoted (a quote doubled) reads back
// as the same name.
//
// Input: one byte (kind = byte % 4, n = byte / 4 % 9 + 1), then the answer
// lines as they would be typed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/misread.h"
#include "fuzz_support.h"
#include "services/editbox_pickers.h"

namespace {

// Standard input becomes the bytes given; the console forgets an end seen before.
void answers(std::string_view text) {
  static const std::string path = (kolva_fuzz::scratch() / "answers.txt").string();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  if (!std::freopen(path.c_str(), "rb", stdin))
    kolva_fuzz::property_failed("standard input cannot be reopened", path);
  rt::reset_console_input();
}

// The lines of the text as the console hands them out (one CR dropped).
std::vector<std::string> lines_of(std::string_view text) {
  rt::LinesSource src(text);
  std::vector<std::string> out;
  for (std::string l; src.next(l);) out.push_back(l);
  return out;
}

std::string quoted(std::string_view name, char q) {
  std::string s(1, q);
  for (char c : name) {
    s += c;
    if (c == q) s += q;
  }
  return s + q;
}

void free_answers(std::string_view text) {
  answers(text);
  double a = 0.5, b = -2.0;
  int k = 7;
  const int st = rt::ask(a, k, b);
  double a2 = 0.5, b2 = -2.0;
  int k2 = 7;
  rt::LinesSource src(lines_of(text));
  const int plain = rt::readl(src, a2, k2, b2);
  if (st == 0 && (!std::isfinite(a) || !std::isfinite(b) || plain != 0 || !kolva_fuzz::same(a, a2) ||
                  !kolva_fuzz::same(b, b2) || k != k2))
    kolva_fuzz::property_failed("an answer taken that is not the free-format read of its lines",
                                kolva_fuzz::shown(text));
  if (st == rt::kNotFiniteAnswer && (!kolva_fuzz::same(a, 0.5) || !kolva_fuzz::same(b, -2.0)))
    kolva_fuzz::property_failed("a refused answer changed a real", kolva_fuzz::shown(text));
  if (st == rt::kNotFiniteAnswer && plain == 0 && std::isfinite(a2) && std::isfinite(b2))
    kolva_fuzz::property_failed("a finite answer refused", kolva_fuzz::shown(text));

  // One number asked: a decimal comma ("1,5", which free format reads as 1)
  // is refused with the number kept; any other answer as above.
  answers(text);
  double one = 0.5;
  const int st1 = rt::ask(one);
  double one2 = 0.5;
  rt::LinesSource src1(lines_of(text));
  const int plain1 = rt::readl(src1, one2);
  std::string typed;  // the lines up to the first that is not blank: those the read took
  for (const std::string& l : lines_of(text)) {
    typed += l + "\n";
    if (l.find_first_not_of(" \t\r") != std::string::npos) break;
  }
  if (st1 == 0 && (plain1 != 0 || !kolva_fuzz::same(one, one2) || rt::comma_between_digits(typed)))
    kolva_fuzz::property_failed("a one-number answer taken that is not one number read", kolva_fuzz::shown(text));
  if (st1 == rt::kDecimalCommaAnswer && (!kolva_fuzz::same(one, 0.5) || !rt::comma_between_digits(typed)))
    kolva_fuzz::property_failed("a decimal comma refused wrongly or changing the number", kolva_fuzz::shown(text));
}

void formatted_answers(std::string_view text) {
  answers(text);
  double x = 3.0;
  std::string word;
  const int st = rt::askf("(F12.0,1X,A8)", x, rt::txt(word, 8));
  if (st == 0 && !std::isfinite(x))
    kolva_fuzz::property_failed("a formatted answer taken not finite", kolva_fuzz::shown(text));
  if (st == rt::kNotFiniteAnswer && !kolva_fuzz::same(x, 3.0))
    kolva_fuzz::property_failed("a refused formatted answer changed the real", kolva_fuzz::shown(text));
}

void choice(std::string_view text, int n) {
  answers(text);
  const int k = editbox::ask_choice(n);
  if (k < 0 || k > n) kolva_fuzz::property_failed("a choice outside 1 to n", kolva_fuzz::shown(text));
  if (k == 0 && !rt::console_at_end())
    kolva_fuzz::property_failed("no choice before the end of input", kolva_fuzz::shown(text));
}

void typed_names(std::string_view text) {
  answers(text);
  const std::vector<std::string> lines = lines_of(text);
  std::size_t i = 0;
  std::string name;
  for (;; ++i) {
    name = "kept";
    const editbox::TypedName t = editbox::read_typed_name(name);
    if (t == editbox::TypedName::EndOfInput) break;
    if (i >= lines.size())
      kolva_fuzz::property_failed("a typed name past the lines", kolva_fuzz::shown(text));
    if ((t == editbox::TypedName::Empty) != name.empty())
      kolva_fuzz::property_failed("a typed name's kind does not match it", kolva_fuzz::shown(lines[i]));
    const std::string_view line = lines[i];
    const auto b = line.find_first_not_of(" \t");
    const std::string_view core = b == std::string_view::npos
                                      ? std::string_view()
                                      : line.substr(b, line.find_last_not_of(" \t") - b + 1);
    if (name != core && !(core.size() >= 2 && (core.front() == '\'' || core.front() == '"')))
      kolva_fuzz::property_failed("an unquoted name is not the line without its outer blanks",
                                  kolva_fuzz::shown(line));
    for (char q : {'\'', '"'}) {
      std::string back;
      const editbox::TypedName t2 = editbox::typed_name_of(quoted(line, q), back);
      if (back != line || (t2 == editbox::TypedName::Empty) != line.empty())
        kolva_fuzz::property_failed("a quoted name does not read back", kolva_fuzz::shown(quoted(line, q)));
    }
  }
  if (i != lines.size())
    kolva_fuzz::property_failed("typed names left lines unread", kolva_fuzz::shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (kolva_fuzz::silence_stdout(), true);
  (void)quiet;
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const std::string_view text = in.rest_view();
  switch (b % 4) {
    case 0: free_answers(text); break;
    case 1: formatted_answers(text); break;
    case 2: choice(text, b / 4 % 9 + 1); break;
    default: typed_names(text); break;
  }
  return 0;
}
