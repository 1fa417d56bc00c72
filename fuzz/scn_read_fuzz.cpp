// Weld-scan files: parse_scn_header, scn_counts and scn_sampling_rate read
// any bytes without a crash. A header that is refused gives a status naming
// the file. Of a file that is accepted, checked: it holds the announced
// samples; a waveform whose first 30 samples are all equal starts at 0 once
// its baseline (their mean) is removed; the sampling
// rate is 0 or a whole number of MHz; and the counts written as a version 4
// A-scan by the shared writer (as the conversion writes them) read back as
// NbX*NbY waveforms of the same counts times vc.
//
// Input: the bytes of the file.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_scn.h"

namespace {

constexpr std::string_view kName = "fuzz.scn";

std::string header_text(const zupelbox::ScnHeader& h) {
  return "WaveformLength " + std::to_string(h.waveformlength) + ", TimeStepInUsec " +
         std::to_string(h.timestepinusec) + ", NbX " + std::to_string(h.nbx) + ", NbY " +
         std::to_string(h.nby);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const zupelbox::Bytes bytes = zupelbox::as_bytes(file);

  zupelbox::ScnHeader h;
  const zupelbox::ByteStatus st = zupelbox::parse_scn_header(bytes, kName, h);
  const int sr = zupelbox::scn_sampling_rate(h.timestepinusec);
  if (sr != 0 && (sr < 1000000 || sr % 1000000 != 0))
    kolva_fuzz::property_failed("a sampling rate that is no whole number of MHz",
                                header_text(h) + ": " + std::to_string(sr));
  if (!st.ok) {
    if (st.file != kName || st.reason.empty() || st.message().find(kName) != 0)
      kolva_fuzz::property_failed("a refused scan header gives no status naming the file", st.message());
    return 0;
  }
  const long sc = h.waveformlength, nwf = static_cast<long>(h.nbx) * h.nby;
  if (sc < 30 || nwf < 1 || zupelbox::kScnHeader + 2 * sc * nwf > static_cast<long>(file.size()))
    kolva_fuzz::property_failed("an accepted scan header announces more than the file holds",
                                header_text(h) + ", size " + std::to_string(file.size()));

  const std::vector<std::int16_t> counts = zupelbox::scn_counts(bytes, h);
  if (static_cast<long>(counts.size()) != sc * nwf)
    kolva_fuzz::property_failed("scan counts of another length than NbX*NbY*WaveformLength", header_text(h));
  for (long i = 0; i < nwf; ++i) {
    const auto at = [&](long j) {
      return zupelbox::get_be<std::int16_t>(
          bytes, static_cast<std::size_t>(zupelbox::kScnHeader + 2 * (i * sc + j)));
    };
    bool flat = true;
    for (long j = 1; j < 30; ++j) flat = flat && at(j) == at(0);
    if (!flat) continue;
    for (long j = 0; j < 30; ++j)
      if (counts[static_cast<std::size_t>(i * sc + j)] != 0)
        kolva_fuzz::property_failed("a flat baseline is not removed whole",
                                    header_text(h) + ": waveform " + std::to_string(i + 1) + " resting at " +
                                        std::to_string(at(0)) + " gives " +
                                        std::to_string(counts[static_cast<std::size_t>(i * sc + j)]));
  }

  // The conversion's A-scan reads back.
  zupelbox::AscanWrite w;
  w.version = 4;
  w.n = static_cast<int>(sc);
  w.sr = sr > 0 ? sr : 100000000;
  w.vc = static_cast<double>(0.005f);
  const std::string ascan = zupelbox::ascan_bytes(w, counts, nwf);
  zupelbox::AscanHeader a;
  const zupelbox::ByteStatus ast = zupelbox::parse_ascan_header(zupelbox::as_bytes(ascan), "fuzz.ascan", a);
  if (!ast.ok || a.version != 4 || a.nwf != nwf || a.n != sc || a.sr != w.sr || a.vc != w.vc)
    kolva_fuzz::property_failed(
        "a converted scan does not read back as its A-scan",
        header_text(h) + "\n" + (ast.ok ? "nwf " + std::to_string(a.nwf) : ast.message()));
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
  zupelbox::decode_ascan(zupelbox::as_bytes(ascan), a, static_cast<int>(sc), false, wave, twi, sat);
  for (long i = 1; i <= nwf; ++i)
    for (long j = 1; j <= sc; ++j)
      if (wave(i, j) != counts[static_cast<std::size_t>((i - 1) * sc + j - 1)] * w.vc)
        kolva_fuzz::property_failed(
            "a converted scan reads back other samples",
            header_text(h) + ": waveform " + std::to_string(i) + ", sample " + std::to_string(j));
  return 0;
}
