// The installation's settings and start-up paths: rt::setting_in (the
// "key = value" lines of lib/kolva_settings.txt) and guibox::read_option_text
// (./option.txt: work directory and platform). Checked: a value found has no
// outer blanks and comes from a line of its key; a line "key = value" put
// first reads back as its value; a refused option text keeps the platform;
// what option_file_text writes for a directory and a platform reads back as
// the same directory (its first 200 characters) and platform.
//
// Input: one byte (the platform written, byte - 100), a first line (the key,
// and the directory written), then the text read.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "fuzz_support.h"
#include "shell/guibox_config.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

void settings(std::string_view key_line, std::string_view text) {
  std::string key(key_line);
  while (!key.empty() && blank(key.back())) key.pop_back();
  while (!key.empty() && blank(key.front())) key.erase(0, 1);
  const std::string v = rt::setting_in(text, key);
  if (!v.empty() && (blank(v.front()) || blank(v.back()) || text.find(v) == std::string_view::npos))
    kolva_fuzz::property_failed("a setting value with outer blanks or from no line", kolva_fuzz::shown(v));
  // A line of the key first gives its value whatever follows (a key that
  // begins with a byte-order mark cannot begin a text: the mark is dropped).
  if (key.empty() || key.front() == '#' || key.find_first_of("=\r\n") != std::string::npos ||
      rt::byte_order_mark(key) > 0)
    return;
  const std::string value = "value of " + key;
  const std::string first = key + " = " + value + "\n" + std::string(text);
  if (rt::setting_in(first, key) != value)
    kolva_fuzz::property_failed("a setting put first does not read back", kolva_fuzz::shown(first));
}

void options(std::string_view dir_line, int platform, std::string_view text) {
  std::string dir;
  int code = -31;
  if (guibox::read_option_text(text, dir, code) != 0 && code != -31)
    kolva_fuzz::property_failed("a refused option text changed the platform", kolva_fuzz::shown(text));
  // A directory as the programs take one: one line, no blank at its end.
  std::string d(dir_line.substr(0, dir_line.find_first_of("\r\n")));
  while (!d.empty() && blank(d.back())) d.pop_back();
  if (d.size() > 200) d.resize(200);
  while (!d.empty() && blank(d.back())) d.pop_back();
  const std::string written = guibox::option_file_text(d, platform);
  std::string back;
  int p = -31;
  if (guibox::read_option_text(written, back, p) != 0 || p != platform || back != d)
    kolva_fuzz::property_failed("an option file written does not read back", kolva_fuzz::shown(written));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int platform = in.byte() - 100;
  const std::string_view first = in.line();
  const std::string_view text = in.rest_view();
  settings(first, text);
  options(first, platform, text);
  return 0;
}
