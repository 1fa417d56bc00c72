// Free-format (list-directed) reading: records of any bytes are read into a
// list of targets whose kinds come from the first bytes of the input.
// Property: values read (without texts among the targets, whose free-format
// output is not delimited) are written as a free-format record, and reading
// that record back gives the same values.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/format.h"
#include "fuzz_support.h"

namespace {

using Value = std::variant<int, long long, double, float, bool, std::string>;

// Values that show a target left unchanged.
Value sentinel(int kind) {
  switch (kind) {
    case 0: return -123456;
    case 1: return -1234567890123LL;
    case 2: return -7.25e-3;
    case 3: return 6.5e+7f;
    case 4: return true;
    default: return std::string("unset");
  }
}

std::vector<rt::Target> targets_of(std::vector<Value>& v, const std::vector<std::size_t>& len) {
  std::vector<rt::Target> t;
  for (std::size_t k = 0; k < v.size(); ++k) {
    std::visit(
        [&](auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string>) t.emplace_back(rt::txt(x, len[k]));
          else t.emplace_back(x);
        },
        v[k]);
  }
  return t;
}

bool equal(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (auto* x = std::get_if<double>(&a)) return kolva_fuzz::same(*x, std::get<double>(b));
  if (auto* x = std::get_if<float>(&a)) return kolva_fuzz::same(*x, std::get<float>(b));
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int n = 1 + in.byte() % 8;
  std::vector<Value> values;
  std::vector<std::size_t> lens;
  bool has_text = false;
  for (int k = 0; k < n; ++k) {
    const std::uint8_t b = in.byte();
    const int kind = b % 6;
    values.push_back(sentinel(kind));
    lens.push_back(kind == 5 ? (b / 6) % 12 : 0);
    has_text |= kind == 5;
  }
  const std::string text(in.rest_view());

  std::vector<rt::Target> targets = targets_of(values, lens);
  rt::LinesSource src{std::string_view(text)};
  const int st = rt::read_list_items(src, targets);
  if (st != 0 || has_text) return 0;

  std::vector<rt::Item> items;
  for (const Value& v : values) std::visit([&](const auto& x) { items.emplace_back(x); }, v);
  const std::string record = rt::list_record(items);

  std::vector<Value> again;
  for (const Value& v : values) again.push_back(sentinel(static_cast<int>(v.index())));
  std::vector<rt::Target> targets2 = targets_of(again, lens);
  rt::LinesSource src2(std::vector<std::string>{record});
  const int st2 = rt::read_list_items(src2, targets2);
  bool ok = st2 == 0;
  for (std::size_t k = 0; ok && k < values.size(); ++k) ok = equal(values[k], again[k]);
  if (!ok)
    kolva_fuzz::property_failed("a free-format record written from values read does not read back equal",
                                "input: " + kolva_fuzz::shown(text) + "\nwritten: " +
                                    kolva_fuzz::shown(record) + "\nstatus: " + std::to_string(st2));
  return 0;
}
