// The format-list compiler: any text is either compiled or refused with the
// engine's message naming the list. A compiled list then writes items of the
// kinds its descriptors expect and reads its own records back (no crash);
// for plain numeric lists, written, read and written again gives the same
// records.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "format_fuzz_common.h"

using kolva_fuzz::FKind;
using kolva_fuzz::Value;

namespace {

// Values the items cycle through: signs, zero, rounding edges, extremes.
constexpr double kReals[] = {0.0,    -0.0,   1.0,     -2.5,          0.125,  1234.5678, 9.995, -0.0005,
                             1e-310, 3e+300, 1.0 / 3, 6.02214076e23, -1e-99, 99999.5,   0.5,   1e100};
constexpr long long kInts[] = {0, 1, -1, 7, -42, 99999, 2147483647, -2147483648LL, 1234567890123LL};

Value value_for(const rt::fmtdetail::Op& op, std::size_t k) {
  switch (op.kind) {
    case FKind::I: return (k % 2) ? Value(static_cast<int>(kInts[k % 9] % 100000)) : Value(kInts[k % 9]);
    case FKind::L: return k % 2 == 0;
    case FKind::A: return std::string("text").substr(0, k % 5);
    default:
      if (k % 3 == 2) return static_cast<float>(kReals[k % 16]);
      return kReals[k % 16];
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 512) return 0;
  const std::string f(reinterpret_cast<const char*>(data), size);
  const auto program = kolva_fuzz::compile_or_refuse(f);
  if (!program || kolva_fuzz::cost(*program) > 1e5) return 0;

  const auto ops = kolva_fuzz::descriptors(*program, 12);
  std::vector<Value> values;
  for (std::size_t k = 0; k < ops.size(); ++k) values.push_back(value_for(ops[k], k));
  const std::string out = rt::format(f, kolva_fuzz::items_of(values));

  std::vector<Value> back;
  (void)kolva_fuzz::read_back(f, out, values, back);
  if (kolva_fuzz::plain_numeric(*program)) kolva_fuzz::check_write_read_write(f, values);
  return 0;
}
