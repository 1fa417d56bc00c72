// Matrix and vector text files: readmat / readmat1 / readvec / readvec1 read
// any text without a crash. Property: what writemat / writevec write from the
// values read reads back, and written again gives the same file.
#include <cctype>
#include <cstdint>
#include <string>

#include "core/array.h"
#include "core/files.h"
#include "core/format.h"
#include "core/units.h"
#include "fuzz_support.h"
#include "numerics/matrix.h"

namespace {

constexpr int kUnit = 71;

struct Shape {
  int n, m, lo;
  bool vector;
};

rt::Array2<double> fresh_matrix(const Shape& s) {
  rt::Array2<double> a;
  a.allocate_bounds({rt::Bounds{s.lo, s.lo + s.n - 1}, rt::Bounds{s.lo, s.lo + s.m - 1}});
  a.fill(-3.75);
  return a;
}

rt::Array1<double> fresh_vector(const Shape& s) {
  rt::Array1<double> x;
  x.allocate_bounds({rt::Bounds{s.lo, s.lo + s.n - 1}});
  x.fill(-3.75);
  return x;
}

// Reads the text with the reader of the shape and writes the result with its
// writer; returns what was written.
std::string read_then_write(const Shape& s, std::string_view text) {
  const auto file = kolva_fuzz::scratch() / "matrix.txt";
  rt::LinesSource src(text);
  if (!rt::open_unit(kUnit, file)) std::abort();
  if (s.vector) {
    rt::Array1<double> x = fresh_vector(s);
    if (s.lo == 1) {
      (void)matrix::readvec1(src, s.n, x);
      matrix::writevec1(kUnit, s.n, x);
    } else {
      (void)matrix::readvec(src, s.n, x);
      matrix::writevec(kUnit, s.n, x);
    }
  } else {
    rt::Array2<double> a = fresh_matrix(s);
    if (s.lo == 1) {
      (void)matrix::readmat1(src, s.n, s.m, a);
      matrix::writemat1(kUnit, s.n, s.m, a);
    } else {
      (void)matrix::readmat(src, s.n, s.m, a);
      matrix::writemat(kUnit, s.n, s.m, a);
    }
  }
  rt::close_unit(kUnit);
  auto written = rt::read_file(file);
  if (!written) std::abort();
  return *written;
}

// True when a field of the written text has an exponent of -307 or below
// (the format then writes the exponent's three digits without the E).
bool below_normal_range(const std::string& written) {
  for (std::size_t k = written.find('-', 1); k != std::string::npos; k = written.find('-', k + 1)) {
    if (k + 3 >= written.size() || !std::isdigit(static_cast<unsigned char>(written[k - 1]))) continue;
    const std::string e = written.substr(k + 1, 3);
    if (std::isdigit(static_cast<unsigned char>(e[0])) && std::isdigit(static_cast<unsigned char>(e[1])) &&
        std::isdigit(static_cast<unsigned char>(e[2])) && std::stoi(e) >= 307)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t b = in.byte();
  Shape s{1 + in.byte() % 6, 1 + in.byte() % 13, (b & 1) ? 1 : 0, (b & 2) != 0};
  const std::string text(in.rest_view());

  const std::string first = read_then_write(s, text);
  if (first.find('*') != std::string::npos) return 0;
  // "(10E13.6)" gives a negative vector element no blank before it (13
  // columns hold "-0.375000E+01"), so it runs into the element before: such
  // vector files do not read back. Only matrices ("(10E14.6)") and vectors
  // without negative elements are checked.
  if (s.vector)
    for (std::size_t k = first.find('-'); k != std::string::npos; k = first.find('-', k + 1)) {
      const bool starts_field = first.compare(k, 3, "-0.") == 0 || first.compare(k, 2, "-I") == 0;
      if (starts_field && k > 0 && first[k - 1] != ' ' && first[k - 1] != '\n') return 0;
    }
  // A value below the normal range (about 2.2E-308) holds fewer than the six
  // digits the format writes: "0.100000-317" reads as the nearest subnormal,
  // which writes as "0.999999-318". Such files are left out of the check.
  if (below_normal_range(first)) return 0;
  const std::string second = read_then_write(s, first);
  if (second != first)
    kolva_fuzz::property_failed("a matrix file written from values read does not read back equal",
                                "input: " + kolva_fuzz::shown(text) + "\nfirst: " + kolva_fuzz::shown(first) +
                                    "\nsecond: " + kolva_fuzz::shown(second));
  return 0;
}
