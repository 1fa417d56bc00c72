/*
 * Converts weld-scan files into A-scan files and merges several scans into one. Each public reader
 * goes through load_scn, which reads the whole file and has parse_scn_header check it, so the
 * sample loops can index the bytes by the header's counts. A conversion passes the samples through
 * scn_counts, which swaps the bytes and removes a baseline. A merge takes three steps:
 * readbinary_scn1 gives the counts for sizing the array, readbinary_scn2 fills it file by file,
 * and readbinary_scn3 writes it behind a header taken from one scan. Nothing is kept between
 * calls; the caller holds the array and the counts.
 */
#include "measurement/zupelbox_scn.h"

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "measurement/zupelbox_ascan.h"

namespace zupelbox {

// The checks go from the header's size to its counts to the data size, so each rests on fields
// already found usable. The int16 fields are signed: a count stored above 32767 comes out negative
// and fails the tests against 1.
ByteStatus parse_scn_header(Bytes b, std::string_view name, ScnHeader& h, long min_samples) {
  if (b.size() < static_cast<std::size_t>(kScnHeader))
    return ByteStatus::fail(name, static_cast<long>(b.size()), "header", "the file ends inside its header");
  ScnHeader r;
  r.digitization = get_le<std::int16_t>(b, 0);
  r.waveformlength = get_le<std::int16_t>(b, 2);
  r.timestepinusec = get_le<float>(b, 4);
  r.nbx = get_le<std::int16_t>(b, 8);
  r.nby = get_le<std::int16_t>(b, 10);
  r.xlengthinmm = get_le<std::int16_t>(b, 12);
  r.ylengthinmm = get_le<std::int16_t>(b, 14);
  h = r;  // the header is handed back for its echo even when refused
  if (r.waveformlength < std::max(min_samples, 1L))
    return ByteStatus::fail(name, 2, "WaveformLength",
                            min_samples > 1 ? "fewer than " + std::to_string(min_samples) +
                                                  " samples per waveform (the baseline takes the first " +
                                                  std::to_string(kScnBaseline) + ")"
                                            : std::string("no sample per waveform"));
  if (r.nbx < 1) return ByteStatus::fail(name, 8, "NbX", "no scan position along X");
  if (r.nby < 1) return ByteStatus::fail(name, 10, "NbY", "no scan position along Y");
  // The leading 2L makes the whole product long. A scan of 10 by 5 positions with 1000 samples
  // needs 16 + 2*10*5*1000 = 100016 bytes; a longer file passes and its tail is ignored.
  const long need = kScnHeader + 2L * r.nbx * r.nby * r.waveformlength;
  if (static_cast<long>(b.size()) < need)
    return ByteStatus::fail(
        name, static_cast<long>(b.size()), "samples",
        "the file ends before the " + std::to_string(r.nbx * r.nby) + " waveforms it announces");
  return {};
}

// Rounding twice absorbs the single-precision error of dt: 0.01f gives about 100000002.2, then
// 100000002, then 100 MHz, so 100000000 is returned.
int scn_sampling_rate(float dt) {
  const double r = std::round(1e6 / static_cast<double>(dt));
  // The range test is negated so that NaN also ends in 0. A dt of 0 gives infinity and a negative
  // dt a negative rate; both fail as well.
  if (!(r >= 1.0 && r < 2.2e15)) return 0;
  const double mhz = std::round(r * 1e-6);
  // 2147 is the last whole MHz whose rate fits a 32-bit int: 2147000000 against a limit of
  // 2147483647.
  if (!(mhz >= 1.0 && mhz <= 2147.0)) return 0;
  return static_cast<int>(mhz) * 1000000;
}

// Needs a header that passed parse_scn_header with kScnBaseline as minimum: the offsets follow its
// counts unchecked, and the mean divides by 30 whatever the waveform length.
std::vector<std::int16_t> scn_counts(Bytes b, const ScnHeader& h) {
  const long sc = h.waveformlength, nwf = static_cast<long>(h.nbx) * h.nby;
  std::vector<std::int16_t> out(static_cast<std::size_t>(sc * nwf));
  std::vector<float> w(static_cast<std::size_t>(sc));
  for (long i = 0; i < nwf; ++i) {
    float sum = 0.0f;
    for (long j = 0; j < sc; ++j) {
      const float s = get_be<std::int16_t>(b, static_cast<std::size_t>(kScnHeader + 2 * (i * sc + j)));
      w[static_cast<std::size_t>(j)] = s;
      if (j < kScnBaseline) sum += s;
    }
    // The baseline is the mean of the 30 samples before the signal: a
    // waveform resting at -100 is raised by 100, and noise around a near-zero
    // rest shifts the waveform by no more than its mean (a root mean square
    // would move it by the noise amplitude, up or down with the sign of the
    // mean). 30 samples of 16 bits sum exactly in single precision.
    const float base = sum / 30.0f;
    for (long j = 0; j < sc; ++j) {
      // The clamp must precede the cast, because removing a baseline can leave the 16-bit range:
      // 32767 over a baseline of -100 gives 32867 and is stored as 32767.
      const double v = std::round(static_cast<double>(w[static_cast<std::size_t>(j)] - base));
      out[static_cast<std::size_t>(i * sc + j)] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
  }
  return out;
}

namespace {

// A merge copies the samples as they are and takes waveforms of any length;
// the conversion needs the samples of its baseline.
bool load_scn(std::string_view fname, std::string& bytes, ScnHeader& h, bool echo, long min_samples = 1) {
  const std::string path(rt::trim(fname));
  auto content = file_bytes(path);
  if (!content) {
    rt::outln("?? " + path + ": the scan file cannot be read");
    return false;
  }
  ByteStatus st = parse_scn_header(as_bytes(*content), path, h, min_samples);
  // Below 16 bytes h was not filled, so there is nothing to echo; a header refused for its values
  // is still shown before the message.
  if (echo && content->size() >= static_cast<std::size_t>(kScnHeader)) {
    rt::outl("Digitization = ", static_cast<int>(h.digitization));
    rt::outl("WaveformLength = ", static_cast<int>(h.waveformlength));
    rt::outl("TimeStepInUsec = ", h.timestepinusec);
    rt::outl("NbX = ", static_cast<int>(h.nbx));
    rt::outl("NbY = ", static_cast<int>(h.nby));
    rt::outl("XLengthInMm = ", static_cast<int>(h.xlengthinmm));
    rt::outl("YLengthInMm = ", static_cast<int>(h.ylengthinmm));
  }
  if (!st.ok) {
    rt::outln("?? " + st.message());
    return false;
  }
  // Handed over last: on a refusal bytes stays as it was, while h may already hold the refused
  // header.
  bytes = std::move(*content);
  return true;
}

}  // namespace

bool readbinary_scn(std::string_view fname, std::string_view gname, int& nwf, int& sc, int& ix, int& iy,
                    float& step) {
  std::string bytes;
  ScnHeader h;
  if (!load_scn(fname, bytes, h, true, kScnBaseline)) return false;
  const int n = h.nbx * h.nby;
  rt::outl("Number of waveform = ", n);
  const int sr = scn_sampling_rate(h.timestepinusec);
  if (sr <= 0) {
    rt::outln("?? " + std::string(rt::trim(fname)) + ": offset 4, field TimeStepInUsec: no sampling rate");
    return false;
  }
  // The outputs are set once header and sampling rate have passed but before the write, so a false
  // from write_ascan leaves them changed.
  nwf = n;
  ix = h.nbx;
  iy = h.nby;
  step = static_cast<float>(h.xlengthinmm) / static_cast<float>(h.nbx);  // grid pitch along X
  sc = h.waveformlength;
  AscanWrite w;
  w.version = 4;
  w.n = sc;
  w.sr = sr;
  w.vc = static_cast<double>(0.005f);  // the sensor's single-precision scale
  return write_ascan(std::string(rt::trim(gname)), w, scn_counts(as_bytes(bytes), h), nwf);
}

void readbinary_scn1(std::string_view fname, int& nwf, int& sc) {
  std::string bytes;
  ScnHeader h;
  // Zeroed before the load so that a refusal leaves 0 and 0, not the counts of an earlier file.
  nwf = 0;
  sc = 0;
  if (!load_scn(fname, bytes, h, false)) return;
  nwf = h.nbx * h.nby;
  sc = h.waveformlength;
}

bool readbinary_scn2(std::string_view fname, rt::Array2<std::int16_t>& waveg, int ind,
                     const rt::Array1<int>& nwfi) {
  std::string bytes;
  ScnHeader h;
  if (!load_scn(fname, bytes, h, false)) return false;
  const std::string path(rt::trim(fname));
  const long sc = h.waveformlength, nwf = static_cast<long>(h.nbx) * h.nby;
  if (sc != waveg.extent(2)) {
    rt::outln("?? " + path + ": " + std::to_string(sc) + " samples per waveform where the merge has " +
              std::to_string(waveg.extent(2)) + "; files of unequal sample counts cannot be merged");
    return false;
  }
  // With nwfi = 10, 20 and ind = 3 the offset is 30 and this file fills rows 31 on, so
  // nwfi(1..ind-1) must already hold the counts of the files before it.
  long offset = 0;
  for (int k = 1; k < ind; ++k) offset += nwfi(k);
  if (offset + nwf > waveg.extent(1)) {
    rt::outln("?? " + path + ": its waveforms do not fit the rows of the merge");
    return false;
  }
  Bytes b = as_bytes(bytes);
  // Big-endian samples are read here as little-endian, so waveg holds byte-swapped numbers, not
  // amplitudes: the stored bytes 01 02 become 0x0201. The put_le in readbinary_scn3 restores the
  // stored order, so both sides must keep the same byte order.
  for (long i = 1; i <= nwf; ++i)
    for (long j = 1; j <= sc; ++j)
      waveg(offset + i, j) =
          get_le<std::int16_t>(b, static_cast<std::size_t>(kScnHeader + 2 * ((i - 1) * sc + j - 1)));
  return true;
}

bool readbinary_scn3(std::string_view fname, std::string_view jname, int nwfg,
                     const rt::Array2<std::int16_t>& waveg) {
  const std::string out_path(rt::trim(jname));
  // This bound is what lets nwfg be cast to int16 for NbX further down without changing its value.
  if (nwfg > 32767 || nwfg < 1) {
    rt::outln("?? " + out_path + ": " + std::to_string(nwfg) +
              " waveforms do not fit the 16-bit position count of a scan file (at most 32767)");
    return false;
  }
  std::string bytes;
  ScnHeader h;
  // fname supplies only header fields; its samples must be present to pass the check but are not
  // copied.
  if (!load_scn(fname, bytes, h, false)) return false;
  const long sc = h.waveformlength;
  if (sc != waveg.extent(2) || nwfg > waveg.extent(1)) {
    rt::outln("?? " + out_path + ": the merged waveforms do not match the header of " +
              std::string(rt::trim(fname)));
    return false;
  }
  std::string out(static_cast<std::size_t>(kScnHeader + 2L * nwfg * sc), '\0');
  put_le<std::int16_t>(out, 0, h.digitization);
  put_le<std::int16_t>(out, 2, h.waveformlength);
  put_le<float>(out, 4, h.timestepinusec);
  put_le<std::int16_t>(out, 8, static_cast<std::int16_t>(nwfg));
  put_le<std::int16_t>(out, 10, 1);
  put_le<std::int16_t>(out, 12, h.xlengthinmm);
  put_le<std::int16_t>(out, 14, h.ylengthinmm);
  for (long i = 1; i <= nwfg; ++i)
    for (long j = 1; j <= sc; ++j)
      put_le<std::int16_t>(out, static_cast<std::size_t>(kScnHeader + 2 * ((i - 1) * sc + j - 1)),
                           waveg(i, j));
  if (!rt::write_file_atomic(out_path, out)) {
    rt::outln("?? " + out_path + ": the scan file cannot be written");
    return false;
  }
  return true;
}

}  // namespace zupelbox
