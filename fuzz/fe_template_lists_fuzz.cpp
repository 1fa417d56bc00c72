// The deck builder's line readers: any text, read through the block line
// reader as a point list, a point-to-element list and a mesh file, never
// crashes; every line the reader gives holds no line feed, the lines joined
// back give the text (less carriage returns before line feeds), and a line
// that a reader accepts yields finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/calcbox_fe_parse.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  if (size == 0 || f == nullptr) {
    if (f) std::fclose(f);
    return 0;
  }
  calcbox::fe::LineReader in(f);
  std::string_view line;
  std::string joined;
  long lines = 0;
  while (in.next(line)) {
    ++lines;
    if (line.find('\n') != std::string_view::npos)
      kolva_fuzz::property_failed("a line with a line feed", kolva_fuzz::shown(text));
    joined.append(line);
    joined += '\n';
    double x = 0, y = 0;
    if (calcbox::fe::read_point_line(line, x, y) && (!std::isfinite(x) || !std::isfinite(y)))
      kolva_fuzz::property_failed("a point that is not finite", kolva_fuzz::shown(text));
    long e = 0, n = 0;
    (void)calcbox::fe::read_element_line(line, e, n);
    calcbox::fe::MeshLine m;
    if (calcbox::fe::read_mesh_line(line, m) &&
        !(std::isfinite(m.x) && std::isfinite(m.grain) && std::isfinite(m.phase)))
      kolva_fuzz::property_failed("a mesh line that is not finite", kolva_fuzz::shown(text));
  }
  std::fclose(f);
  if (lines != in.line_number())
    kolva_fuzz::property_failed("a line count that differs", kolva_fuzz::shown(text));
  // The lines as documented: split at line feeds, a last line without one
  // counted when it holds something, one carriage return dropped per line.
  std::string expect;
  std::size_t b = 0;
  while (b < text.size()) {
    std::size_t e = text.find('\n', b);
    const bool last = e == std::string::npos;
    if (last) e = text.size();
    std::string l = text.substr(b, e - b);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    expect += l + "\n";
    b = e + 1;
  }
  if (joined != expect)
    kolva_fuzz::property_failed("lines that do not give the text back", kolva_fuzz::shown(text));
  return 0;
}
