// The per-grain constants' deck scanner: any text never crashes; the lines
// counted are the text's lines, every block kept holds 21 finite values, and
// the blocks kept and left out together are at most the "*Elastic" lines.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/calcbox_fe_parse.h"
#include "core/text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  if (f == nullptr) return 0;
  calcbox::fe::LineReader in(f);
  calcbox::fe::ElasticScan scan;
  calcbox::fe::scan_elastic(in, "fuzz.inp", scan);
  std::fclose(f);
  long lines = 0, starts = 0;
  std::size_t b = 0;
  while (b < text.size()) {
    std::size_t e = text.find('\n', b);
    if (e == std::string::npos) e = text.size();
    ++lines;
    if (e - b >= 8 && rt::lsamen(8, std::string_view(text).substr(b, e - b), "*Elastic")) ++starts;
    b = e + 1;
  }
  if (scan.lines != lines) kolva_fuzz::property_failed("a line count that differs", kolva_fuzz::shown(text));
  if (static_cast<long>(scan.blocks.size() + scan.problems.size()) > starts)
    kolva_fuzz::property_failed("more blocks than *Elastic lines", kolva_fuzz::shown(text));
  for (const auto& blk : scan.blocks)
    for (double v : blk)
      if (!std::isfinite(v))
        kolva_fuzz::property_failed("a constant that is not finite", kolva_fuzz::shown(text));
  for (const std::string& p : scan.problems)
    if (!p.starts_with("fuzz.inp: ")) kolva_fuzz::property_failed("a problem without the deck's name", p);
  return 0;
}
