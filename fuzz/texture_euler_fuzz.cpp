// Euler-angle files of the texture tools: parse_euler_text reads any text
// without a crash, and readeuler / readeuler1 read the same bytes from a file
// (their stop on a short or unreadable file is the documented answer).
// Property: the orientations read, written one free-format line each after
// the header lines, read back equal, without a line said to be misread; a
// misread line is said with its line number.
#include <cstdint>
#include <string>
#include <vector>

#include "core/array.h"
#include "core/files.h"
#include "core/format.h"
#include "fuzz_support.h"
#include "materials/texture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int header = in.byte() % 6;
  const int nwf = in.byte() % 40;
  const std::uint8_t mode = in.byte();
  const std::string text(in.rest_view());

  std::vector<texture::EulerRow> rows;
  std::string error, said;
  const int st = texture::parse_euler_text(text, header, nwf, rows, error, &said);
  if (!said.empty() && said.rfind("line ", 0) != 0)
    kolva_fuzz::property_failed("a misread line said without its line", said);
  if (st == 0) {
    std::string again;
    for (int k = 0; k < header; ++k) again += "header\n";
    for (const auto& r : rows) again += rt::list(r[0], r[1], r[2], r[3]) + "\n";
    std::vector<texture::EulerRow> rows2;
    std::string error2, said2;
    bool ok = texture::parse_euler_text(again, header, nwf, rows2, error2, &said2) == 0 &&
              rows2.size() == rows.size() && said2.empty();
    for (std::size_t i = 0; ok && i < rows.size(); ++i)
      for (int j = 0; j < 4; ++j) ok = ok && kolva_fuzz::same(rows[i][j], rows2[i][j]);
    if (!ok)
      kolva_fuzz::property_failed("Euler rows written from rows read do not read back equal",
                                  "input: " + kolva_fuzz::shown(text) +
                                      "\nwritten: " + kolva_fuzz::shown(again) + "\nerror: " + error2);
  }

  if (mode & 1) {
    const auto file = kolva_fuzz::scratch() / "euler.txt";
    if (!rt::write_file(file, text)) std::abort();
    rt::Array1<double> phi1, phi, phi2, vf, inten;
    int n = 0;
    try {
      if (mode & 2) texture::readeuler1(file.string(), phi1, phi, phi2, vf, inten, n);
      else texture::readeuler(file.string(), phi1, phi, phi2, vf, inten, n);
    } catch (const kolva_fuzz::Stopped&) {}
  }
  return 0;
}
