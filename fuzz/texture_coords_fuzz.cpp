// Coordinate files of the pole-figure tools: fildim counts and remduplic
// rewrites any file without a crash. Properties of remduplic: a file it
// rewrites holds rows of five numbers, no two equal, each one of the rows
// read; and a second pass leaves the file as it is.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "fuzz_support.h"
#include "materials/texture_files.h"

namespace {

using Row5 = std::array<float, 5>;

std::vector<Row5> rows_of(std::string_view text, bool& ok) {
  rt::LinesSource src(text);
  std::string head;
  src.next(head);
  std::vector<Row5> rows;
  ok = true;
  for (;;) {
    Row5 r{};
    const int st = rt::readl(src, r[0], r[1], r[2], r[3], r[4]);
    if (st < 0) break;
    if (st > 0) {
      ok = false;
      break;
    }
    rows.push_back(r);
  }
  return rows;
}

bool equal_rows(const Row5& a, const Row5& b) {
  for (int j = 0; j < 5; ++j)
    if (!(a[j] == b[j])) return false;
  return true;
}

// The same row as written: every value the same bits, or both not a number.
bool same_row(const Row5& a, const Row5& b) {
  for (int j = 0; j < 5; ++j)
    if (!kolva_fuzz::same(a[j], b[j])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kolva_fuzz::silence_stdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto file = kolva_fuzz::scratch() / "coords.txt";
  if (!rt::write_file(file, text)) std::abort();

  int nwf = -1, ndim = 0;
  texture::fildim(file.string(), nwf, ndim);
  if (nwf < 0 || ndim != 1000) kolva_fuzz::property_failed("fildim gave no count", kolva_fuzz::shown(text));

  texture::remduplic(file.string());
  const auto first = rt::read_file(file);
  if (!first) std::abort();
  if (*first == text) return 0;  // left as it was (a message said why)

  bool ok_in = false, ok_out = false;
  const std::vector<Row5> in = rows_of(text, ok_in);
  const std::vector<Row5> out = rows_of(*first, ok_out);
  bool ok = ok_in && ok_out;
  for (std::size_t i = 0; ok && i < out.size(); ++i) {
    for (std::size_t j = i + 1; ok && j < out.size(); ++j) ok = !equal_rows(out[i], out[j]);
    bool found = false;
    for (const Row5& r : in) found = found || same_row(r, out[i]);
    ok = ok && found;
  }
  if (!ok)
    kolva_fuzz::property_failed(
        "remduplic wrote rows that are not the distinct rows read",
        "input: " + kolva_fuzz::shown(text) + "\nwritten: " + kolva_fuzz::shown(*first));

  texture::remduplic(file.string());
  const auto second = rt::read_file(file);
  if (!second || *second != *first)
    kolva_fuzz::property_failed("a second remduplic changed the file",
                                "first: " + kolva_fuzz::shown(*first) + "\nsecond: " +
                                    kolva_fuzz::shown(second ? *second : std::string("(unreadable)")));
  return 0;
}
