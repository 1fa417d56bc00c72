// Reading records with a format list: the first line of the input is the
// list, the rest the records; each target has the kind of the descriptor it
// meets (the second byte chooses between int and long, double and float).
// For plain numeric lists the values read are written, read and written
// again, which must give the same records.
#include <cstdint>
#include <string>
#include <vector>

#include "format_fuzz_common.h"

using kolva_fuzz::FKind;
using kolva_fuzz::Value;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::size_t n = 1 + in.byte() % 10;
  const std::uint8_t narrow = in.byte();
  const std::string f(in.line());
  const std::string text(in.rest_view());
  if (f.size() > 256) return 0;
  const auto program = kolva_fuzz::compile_or_refuse(f);
  if (!program || kolva_fuzz::cost(*program) > 1e5) return 0;

  const auto ops = kolva_fuzz::descriptors(*program, n);
  std::vector<Value> values;
  bool has_text = false;
  for (std::size_t k = 0; k < ops.size(); ++k) {
    const bool small = (narrow >> (k % 8)) & 1;
    switch (ops[k].kind) {
      case FKind::I: values.push_back(small ? Value(-77) : Value(-77LL)); break;
      case FKind::L: values.push_back(true); break;
      case FKind::A:
        values.push_back(std::string("unset"));
        has_text = true;
        break;
      default: values.push_back(small ? Value(-7.5f) : Value(-7.5));
    }
  }
  std::vector<rt::Target> targets = kolva_fuzz::targets_of(values);
  rt::LinesSource src{std::string_view(text)};
  const int st = rt::read_format(src, f, targets);
  if (st == 0 && !has_text && kolva_fuzz::plain_numeric(*program))
    kolva_fuzz::check_write_read_write(f, values);
  return 0;
}
