// Parameter files of the BRENOK window (last_used_parameters.txt and the
// defaults): read_parameter_text (the reader behind read_parameter_file)
// reads any text without a crash, and every "?? " line it logs names the
// file and a line. Then the variables as they
// stand (the file's values, or the ones before where the reader kept them),
// written by parameter_file_text, read back without a word and write the
// same text again (a text ending in a carriage return aside).
//
// Input: the file's text. Every run starts from the same variables.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brenok_stubs.h"
#include "fuzz_support.h"
#include "ultrasonic/brenok_parameters.h"

namespace {

using Value = std::variant<int, std::string>;

std::vector<Value> snapshot() {
  std::vector<Value> v;
  for (const brenok::ParameterKey& k : brenok::parameter_table()) {
    if (k.integer != nullptr) v.emplace_back(*k.integer);
    else v.emplace_back(*k.text);
  }
  return v;
}

void restore(const std::vector<Value>& v) {
  std::size_t i = 0;
  for (const brenok::ParameterKey& k : brenok::parameter_table()) {
    if (k.integer != nullptr) *k.integer = std::get<int>(v[i]);
    else *k.text = std::get<std::string>(v[i]);
    ++i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::string_view path = "parameters.txt";
  static const std::vector<Value> initial = snapshot();
  restore(initial);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  kolva_fuzz::brenok_log().clear();
  (void)brenok::read_parameter_text(path, text);
  for (const std::string& m : kolva_fuzz::brenok_log())
    if (m.rfind("?? ", 0) != 0 || m.find(path) == std::string::npos || m.find("line ") == std::string::npos)
      kolva_fuzz::property_failed("a parameter-file message names no file and line",
                                  kolva_fuzz::shown(m) + "\ninput: " + kolva_fuzz::shown(text));

  // The variables written back read back as they are. A text ending in a
  // carriage return (one in the middle of a line of the input) is left out:
  // written back it is the line end of a CRLF file.
  for (const brenok::ParameterKey& k : brenok::parameter_table())
    if (k.text != nullptr && !k.text->empty() && k.text->back() == '\r') return 0;
  const std::string written = brenok::parameter_file_text();
  kolva_fuzz::brenok_log().clear();
  const bool ok = brenok::read_parameter_text(path, written);
  const std::string again = brenok::parameter_file_text();
  if (!ok || again != written || !kolva_fuzz::brenok_log().empty())
    kolva_fuzz::property_failed(
        "a parameter file written from the variables does not read back the same",
        std::string(ok ? "read" : "refused") + "\ninput: " + kolva_fuzz::shown(text) +
            "\nwritten: " + kolva_fuzz::shown(written) + "\nagain: " + kolva_fuzz::shown(again) +
            (kolva_fuzz::brenok_log().empty() ? "" : "\nlogged: " + kolva_fuzz::brenok_log().front()));
  return 0;
}
