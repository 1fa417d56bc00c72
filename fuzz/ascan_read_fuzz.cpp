// A-scan files: parse_ascan_header and decode_ascan read any bytes without a
// crash. A header that is refused leaves the caller's header as it was. Of a
// file that decodes, checked: its time stamp, volt factor (and version 1
// offset) are finite numbers as stored (one that is not is a refusal); the
// header's record arithmetic stays inside the bytes, the bytes of a record
// cut short after the last whole one are counted, the sample count stays
// within 1..n, every value is its stored count
// times vc (plus vo for version 1), sat_amplitude is the largest absolute
// value of its waveform; and the shared writer's bytes (ascan_bytes) of the
// header and counts read back to the same header values and samples.
//
// Input: one byte of options (bit 0: first waveform zeroed, bit 1: even
// counts only, bit 2: the count asked for rather than a time window), two
// bytes (little-endian) of the window in 1/8 us or of the count asked for
// (less 1000), then the bytes of the file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "measurement/zupelbox_ascan.h"

namespace {

using zupelbox::AscanHeader;
using zupelbox::Bytes;

constexpr std::string_view kName = "fuzz.ascan";

std::string real(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

std::string header_text(const AscanHeader& h) {
  return "version " + std::to_string(h.version) + ", n " + std::to_string(h.n) + ", sr " +
         std::to_string(h.sr) + ", nwf " + std::to_string(h.nwf) + ", ts " + real(h.ts) + ", vc " +
         real(h.vc) + ", vo " + real(h.vo) + ", prtl " + std::to_string(h.prtl) + ", inputrange " +
         std::to_string(h.inputrange) + ", data " + std::to_string(h.data_offset) + ", record " +
         std::to_string(h.record_bytes);
}

bool same_header(const AscanHeader& a, const AscanHeader& b) {
  return a.version == b.version && kolva_fuzz::same(a.ts, b.ts) && a.prtl == b.prtl &&
         a.inputrange == b.inputrange && a.n == b.n && a.sr == b.sr && kolva_fuzz::same(a.vc, b.vc) &&
         kolva_fuzz::same(a.vo, b.vo) && a.data_offset == b.data_offset && a.record_bytes == b.record_bytes &&
         a.nwf == b.nwf;
}

struct Decoded {
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
};

// Any difference between two decodings, or an empty text.
std::string difference(const Decoded& a, const Decoded& b) {
  if (a.wave.extent(1) != b.wave.extent(1) || a.wave.extent(2) != b.wave.extent(2)) return "wave extents";
  if (a.twi.extent(1) != b.twi.extent(1) || a.twi.extent(2) != b.twi.extent(2)) return "twi extents";
  if (a.sat.extent(1) != b.sat.extent(1)) return "sat_amplitude extent";
  const long nwf = a.wave.extent(1), sc = a.wave.extent(2);
  for (long i = 1; i <= nwf; ++i) {
    if (!kolva_fuzz::same(a.sat(i), b.sat(i))) return "sat_amplitude(" + std::to_string(i) + ")";
    for (long j = 1; j <= sc; ++j) {
      if (!kolva_fuzz::same(a.wave(i, j), b.wave(i, j)))
        return "wave(" + std::to_string(i) + ", " + std::to_string(j) + ")";
      if (!kolva_fuzz::same(a.twi(i, j), b.twi(i, j)))
        return "twi(" + std::to_string(i) + ", " + std::to_string(j) + ")";
    }
  }
  return {};
}

[[noreturn]] void broken(std::string_view what, const AscanHeader& h, const std::string& detail) {
  kolva_fuzz::property_failed(what, header_text(h) + "\n" + detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t opt = in.byte();
  const int lo = in.byte();
  const int value = lo | (in.byte() << 8);
  const bool zero_first = (opt & 1) != 0, even_only = (opt & 2) != 0, asked = (opt & 4) != 0;
  const std::string file(in.rest_view());
  const Bytes bytes = zupelbox::as_bytes(file);

  AscanHeader h;
  h.version = -99;  // shows a refused header written into
  const zupelbox::ByteStatus st = zupelbox::parse_ascan_header(bytes, kName, h);
  if (!st.ok) {
    if (h.version != -99) broken("a refused A-scan header changed the caller's header", h, st.message());
    if (st.file != kName || st.reason.empty() || st.message().find(kName) != 0)
      broken("a refused A-scan header gives no status naming the file", h, st.message());
    return 0;
  }

  // A number that is not finite where the header needs a finite one is a
  // refusal (read from the bytes, not from the header handed back).
  const std::vector<std::size_t> finite_at =
      h.version == 1 ? std::vector<std::size_t>{124, 140, 148} : std::vector<std::size_t>{132, 164};
  for (const std::size_t at : finite_at)
    if (!std::isfinite(zupelbox::get_le<double>(bytes, at)))
      broken("an A-scan header with a number that is not finite is accepted", h,
             "offset " + std::to_string(at));

  // The header's arithmetic: a known version, whole records inside the bytes.
  const bool records = h.version == 1 || h.version == 7;
  const long header_bytes = h.version == 1 ? zupelbox::kAscanHeader1 : zupelbox::kAscanHeader;
  if ((h.version != 1 && h.version != 4 && h.version != 5 && h.version != 7) || h.n < 1 || h.sr < 1 ||
      h.nwf < 1 || h.data_offset != header_bytes || h.record_bytes != 2L * h.n + (records ? 8 : 0) ||
      h.data_offset + h.nwf * h.record_bytes > static_cast<long>(file.size()) ||
      h.data_offset + (h.nwf + 1) * h.record_bytes <= static_cast<long>(file.size()))
    broken("an accepted A-scan header does not describe the whole records of the file", h,
           "size " + std::to_string(file.size()));
  if (h.cut != static_cast<long>(file.size()) - h.data_offset - h.nwf * h.record_bytes || h.cut < 0 ||
      h.cut >= h.record_bytes || (h.cut > 0) == zupelbox::ascan_cut_note(kName, h).empty())
    broken("the bytes after the last whole waveform are not counted (or not named)", h,
           "size " + std::to_string(file.size()) + ", cut " + std::to_string(h.cut));
  // Records against the lines of a trigger file: said exactly when they differ.
  if (!zupelbox::ascan_trigger_note(kName, h, "t.dt01", h.nwf).empty() ||
      zupelbox::ascan_trigger_note(kName, h, "t.dt01", h.nwf + 1).find(kName) == std::string::npos)
    broken("records against the lines of a trigger file are said when they agree, or not when they differ", h,
           "records " + std::to_string(h.nwf));

  const int sc = asked ? zupelbox::ascan_sample_count(value - 1000, h.n, even_only)
                       : zupelbox::ascan_sample_count(value / 8.0, h.sr, h.n, even_only);
  if (sc < 1 || sc > h.n)
    broken("a sample count outside 1..n", h, "sc " + std::to_string(sc) + " from " + std::to_string(value));

  Decoded first;
  zupelbox::decode_ascan(bytes, h, sc, zero_first, first.wave, first.twi, first.sat);
  if (first.wave.extent(1) != h.nwf || first.wave.extent(2) != sc || first.twi.extent(1) != h.nwf ||
      first.twi.extent(2) != sc || first.sat.extent(1) != h.nwf)
    broken("decoded arrays are not (nwf, sc)", h, "sc " + std::to_string(sc));

  // The counts as stored, by the layout of the file.
  std::vector<std::int16_t> counts(static_cast<std::size_t>(h.nwf * h.n));
  for (long i = 0; i < h.nwf; ++i)
    for (long k = 0; k < h.n; ++k)
      counts[static_cast<std::size_t>(i * h.n + k)] = zupelbox::get_le<std::int16_t>(
          bytes, static_cast<std::size_t>(h.data_offset + i * h.record_bytes + (records ? 8 : 0) + 2 * k));

  // Values, axis and peak from the counts.
  for (long i = 1; i <= h.nwf; ++i) {
    double peak = -1.0;
    for (long j = 1; j <= sc; ++j) {
      const std::int16_t c = counts[static_cast<std::size_t>((i - 1) * h.n + j - 1)];
      double v = h.version == 1 ? static_cast<std::uint16_t>(c) * h.vc + h.vo : c * h.vc;
      if (zero_first && i == 1) v = 0.0;
      if (!kolva_fuzz::same(first.wave(i, j), v))
        broken("a decoded A-scan value is not its count times vc (plus vo)", h,
               "wave(" + std::to_string(i) + ", " + std::to_string(j) +
                   ") = " + std::to_string(first.wave(i, j)) + ", count " + std::to_string(c));
      if (!kolva_fuzz::same(first.twi(i, j), static_cast<double>(j) * (1e6 / h.sr)))
        broken("a time axis value is not j*1e6/sr", h, "twi(1, " + std::to_string(j) + ")");
      if (std::fabs(v) > peak) peak = std::fabs(v);
    }
    const float expected = peak < 0.0 ? NAN : static_cast<float>(peak);
    if (!kolva_fuzz::same(first.sat(i), expected))
      broken("sat_amplitude is not the largest absolute value of its waveform", h,
             "waveform " + std::to_string(i) + ": " + std::to_string(first.sat(i)) + " against " +
                 std::to_string(expected));
  }

  // Written by the shared writer, the header and counts read back the same.
  zupelbox::AscanWrite w;
  w.version = h.version;
  w.ts = h.ts;
  w.prtl = h.prtl;
  w.inputrange = h.inputrange;
  w.n = h.n;
  w.sr = h.sr;
  w.vc = h.vc;
  w.vo = h.vo;
  const std::string again = zupelbox::ascan_bytes(w, counts, h.nwf);
  if (static_cast<long>(again.size()) != h.data_offset + h.nwf * h.record_bytes)
    broken("the writer's file is not header plus whole records", h, "size " + std::to_string(again.size()));
  AscanHeader h2;
  const zupelbox::ByteStatus st2 = zupelbox::parse_ascan_header(zupelbox::as_bytes(again), kName, h2);
  if (!st2.ok) broken("what the A-scan writer writes is refused by the reader", h, st2.message());
  if (!same_header(h, h2))
    broken("what the A-scan writer writes reads back another header", h, "read back: " + header_text(h2));
  Decoded second;
  zupelbox::decode_ascan(zupelbox::as_bytes(again), h2, sc, zero_first, second.wave, second.twi, second.sat);
  const std::string diff = difference(first, second);
  if (!diff.empty())
    broken("what the A-scan writer writes reads back other samples", h, diff + ", sc " + std::to_string(sc));
  return 0;
}
