/*
 * Turns A-scan files into voltage, time and peak arrays, and builds the bytes of new files. A read
 * passes through load, which takes the whole file into memory, checks the header and rejects
 * versions the calling reader does not serve; the reader then settles the sample count and
 * decode_ascan converts the records. The offset, record size and record count worked out by
 * parse_ascan_header are the only bounds decode_ascan has, so it must get a header parsed from the
 * same bytes. readbinary2 and readbinary3 divide the versions between them and report a file they
 * do not take through exi or zupel_ver.
 */
#include "measurement/zupelbox_ascan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "measurement/zupelbox_trigger.h"

namespace zupelbox {

namespace {

// A new version needs more than an entry here: the header layout, the 8 bytes before each record,
// the signedness of the samples and the accept tests of the two readers each compare version
// numbers themselves.
bool version_known(int v) { return v == 1 || v == 4 || v == 5 || v == 7; }

// A header number that must be finite, read at offset `at`.
ByteStatus finite_at(std::string_view name, long at, std::string_view field, double v) {
  if (std::isfinite(v)) return {};
  const char* shown = std::isnan(v) ? "NaN" : (v > 0 ? "+Infinity" : "-Infinity");
  return ByteStatus::fail(name, at, field, std::string(shown) + " is not a finite number");
}

}  // namespace

// Fields are gathered in a local header and copied to h only after the last check, so h is
// unchanged on failure. Each size test comes before the reads it covers.
ByteStatus parse_ascan_header(Bytes b, std::string_view name, AscanHeader& h) {
  const long size = static_cast<long>(b.size());
  if (size < 4) return ByteStatus::fail(name, 0, "version", "the file ends before its header version");
  AscanHeader r;
  r.version = get_le<std::int32_t>(b, 0);
  if (!version_known(r.version))
    return ByteStatus::fail(name, 0, "version",
                            "header version " + std::to_string(r.version) + " is not known");
  if (r.version == 1) {
    if (size < kAscanHeader1)
      return ByteStatus::fail(name, size, "header", "the file ends inside its header");
    r.inputrange = get_le<std::int32_t>(b, 120);
    r.ts = get_le<double>(b, 124);
    r.n = get_le<std::int32_t>(b, 132);
    r.sr = get_le<std::int32_t>(b, 136);
    r.vc = get_le<double>(b, 140);
    r.vo = get_le<double>(b, 148);
    r.data_offset = kAscanHeader1;
  } else {
    if (size < kAscanHeader) return ByteStatus::fail(name, size, "header", "the file ends inside its header");
    r.ts = get_le<double>(b, 132);
    r.prtl = get_le<std::int32_t>(b, 142);
    r.n = get_le<std::int32_t>(b, 146);
    r.sr = get_le<std::int32_t>(b, 150);
    r.vc = get_le<double>(b, 164);
    r.data_offset = kAscanHeader;
  }
  const bool v1 = r.version == 1;
  // A time stamp or volt factor that is not a number would reach the log and
  // every velocity computed from the waveforms.
  if (ByteStatus st = finite_at(name, v1 ? 124 : 132, "time stamp", r.ts); !st.ok) return st;
  if (ByteStatus st = finite_at(name, v1 ? 140 : 164, "volt conversion factor", r.vc); !st.ok) return st;
  if (v1) {
    if (ByteStatus st = finite_at(name, 148, "volt conversion offset", r.vo); !st.ok) return st;
  }
  // The sampling rate directly follows the sample count in both layouts (132 and 136, 146 and
  // 150), hence n_at + 4 for its error offset.
  const long n_at = v1 ? 132 : 146;
  // This check also protects the division below: with n at least 1 a record is at least 2 bytes
  // long.
  if (r.n < 1) return ByteStatus::fail(name, n_at, "samples per waveform", "not positive");
  if (r.sr < 1) return ByteStatus::fail(name, n_at + 4, "sampling rate", "not positive");
  // Versions 1 and 7 carry 8 bytes before the samples of every record.
  r.record_bytes = 2L * r.n + ((r.version == 1 || r.version == 7) ? 8 : 0);
  // Integer division drops a partial record. A 1000-byte version 5 file with n = 100 has 828 data
  // bytes and 200-byte records: nwf is 4 and cut is 28.
  r.nwf = (size - r.data_offset) / r.record_bytes;
  if (r.nwf < 1)
    return ByteStatus::fail(name, r.data_offset, "waveform data", "no whole waveform follows the header");
  r.cut = (size - r.data_offset) - r.nwf * r.record_bytes;
  h = r;
  return {};
}

void say_lines(std::string* said, std::string_view lines) {
  if (said) *said += (said->empty() ? "" : "\n") + std::string(lines);
  else rt::outln(lines);
}

std::string ascan_cut_note(std::string_view name, const AscanHeader& h, std::string_view taken) {
  if (h.cut <= 0) return {};
  // The offset where the incomplete record starts, right after the last whole one: with 4 records
  // of 200 bytes behind a 172-byte header it is 972, and the record reported is number 5.
  const long at = h.data_offset + h.nwf * h.record_bytes;
  ByteStatus st = ByteStatus::fail(name, at, "",
                                  "the file ends " + std::to_string(h.cut) + " of its " +
                                      std::to_string(h.record_bytes) + " bytes into it; the " +
                                      std::to_string(h.nwf) + " whole records are " + std::string(taken));
  st.record = h.nwf + 1;
  return "?? " + st.message();
}

std::string ascan_trigger_note(std::string_view name, const AscanHeader& h, std::string_view trigger, long lines) {
  // A negative count is what trigger_file_lines returns for a file it could not use, so there is
  // nothing to compare. Zero lines still give a note, with 0 waveforms loaded.
  if (lines == h.nwf || lines < 0) return {};
  // A count and its noun, singular for one ("1 line", "2 lines").
  const auto counted = [](long k, std::string_view noun) {
    return std::to_string(k) + " " + std::string(noun) + (k == 1 ? "" : "s");
  };
  const long loaded = std::min<long>(h.nwf, lines);
  std::string s = "?? " + std::string(name) + ": " + counted(h.nwf, "record") + " of " + counted(h.n, "sample") +
                  " where its trigger file " + std::string(trigger) + " has " + counted(lines, "line") + "; " +
                  counted(loaded, "waveform") + (loaded == 1 ? " is" : " are") + " loaded";
  if (const long n = samples_for_lines(h, lines); n > 0)
    s += "; the data make " + counted(lines, "record") + " of " + counted(n, "sample") +
         ", one per line, where the header says " + std::to_string(h.n);
  return s;
}

long samples_for_lines(const AscanHeader& h, long lines) {
  // Whole records plus the cut bytes give back everything after the header. Example for version 5:
  // 10 records of n = 2048 are 40960 bytes; with 5 trigger lines each line gets 8192 bytes, so the
  // result is 4096 samples.
  const long data = h.nwf * h.record_bytes + h.cut;
  const long marker = h.record_bytes - 2L * h.n;  // the record time of versions 1 and 7
  // Testing lines first keeps the remainder from dividing by zero.
  if (lines < 1 || data % lines != 0) return 0;
  const long samples2 = data / lines - marker;
  // What is left after the marker must be positive and even, since a sample takes 2 bytes; a
  // result equal to the header's own n is no news and gives 0.
  return samples2 > 0 && samples2 % 2 == 0 && samples2 / 2 != h.n ? samples2 / 2 : 0;
}

long trigger_file_lines(const std::string& path) {
  const auto text = file_bytes(path);
  if (!text) return -1;
  // The largest int as record limit keeps the parser from stopping at the number of waveforms,
  // which would hide surplus lines from the comparison.
  const TriggerTable all = parse_trigger(*text, path, std::numeric_limits<int>::max());
  return all.ok() ? static_cast<long>(all.ti.size()) : -1;
}

int ascan_sample_count(int asked, int n, bool even_only) {
  long sc = asked;
  // Rounding down to even happens before the limits, so the cap can still return an odd n: 5001
  // asked with n = 2047 gives 2047. A request of 301 becomes 300 and then 500, or 400 when n is
  // 400.
  if (even_only && sc % 2 != 0) sc -= 1;
  if (sc > n) sc = n;
  else if (sc < 500) sc = 500;
  // Waveforms shorter than 500 samples keep what they have.
  return static_cast<int>(std::min<long>(sc, n));
}

int ascan_sample_count(double max_twi, int sr, int n, bool even_only) {
  const double p = std::round(max_twi * 1e-6 * sr);  // halves away from zero
  // The comparison is made in double before the cast, because converting a value beyond the int
  // range is undefined. A window of 20 microseconds at 100000000 samples per second gives p =
  // 2000.
  if (p > static_cast<double>(n)) return n;          // an odd n is kept
  // A negative or not-a-number window is raised to the minimum like any short one.
  return ascan_sample_count(p >= 0.0 ? static_cast<int>(p) : 0, n, even_only);
}

// Needs sc no larger than h.n; a larger value would read into the next record and, at the last
// one, past the end of the bytes.
void decode_ascan(Bytes b, const AscanHeader& h, int sc, bool zero_first, rt::RowArray2<double>& wave,
                  rt::RowArray2<double>& twi, rt::Array1<float>& sat_amplitude) {
  const long nwf = h.nwf;
  wave.release();
  twi.release();
  sat_amplitude.release();
  wave.allocate(nwf, sc);
  twi.allocate(nwf, sc);
  sat_amplitude.allocate(nwf);
  double* w = wave.data();
  double* t = twi.data();
  // Points at the first sample of record 0, past the 8 leading bytes where the version has them,
  // so stepping by record_bytes lands on the first sample of each later record.
  const std::byte* base = b.data() + h.data_offset + ((h.version == 1 || h.version == 7) ? 8 : 0);
  const bool unsigned_samples = h.version == 1;
  const double vc = h.vc;
  const double vo = unsigned_samples ? h.vo : 0.0;
  const double period = 1e6 / h.sr;

  // Row-major (waveform, sample): record i is row i, converted in order.
  std::vector<double> peak(static_cast<std::size_t>(nwf), -1.0);
  for (long i = 0; i < nwf; ++i) {
    const std::byte* rec = base + i * h.record_bytes;
    double* row = w + i * sc;
    // Starts below every absolute value, so even a sample of 0 replaces it.
    double pk = -1.0;
    for (long j = 0; j < sc; ++j) {
      const Bytes p(rec + 2 * j, 2);
      double v;
      // The signedness matters: the bytes FF FF are 65535 here and -1 in the branch below.
      if (unsigned_samples) v = get_le<std::uint16_t>(p, 0) * vc + vo;
      else v = get_le<std::int16_t>(p, 0) * vc;
      // Zeroing comes before the peak is taken, so the first waveform's sat_amplitude is 0 and not
      // the peak of its stored counts.
      if (zero_first && i == 0) v = 0.0;
      row[j] = v;
      const double a = std::fabs(v);
      if (a > pk) pk = a;
    }
    peak[static_cast<std::size_t>(i)] = pk;
    double* times = t + i * sc;
    for (long j = 0; j < sc; ++j) times[j] = static_cast<double>(j + 1) * period;
  }
  // A waveform whose values are all not-a-number keeps the -1 start.
  for (long i = 0; i < nwf; ++i) {
    double p = peak[static_cast<std::size_t>(i)];
    sat_amplitude.data()[i] = p < 0.0 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(p);
  }
}

namespace {

// Reads the file and its header; a missing file or a damaged header of a
// version this reader serves gives a console line. accept tells which
// versions the reader serves.
bool load(const std::string& path, std::string& bytes, AscanHeader& h, bool (*accept)(int), std::string* said,
          AscanHeader* header) {
  auto content = file_bytes(path);
  if (!content) return false;  // the caller reports a file it does not recognise
  ByteStatus st = parse_ascan_header(as_bytes(*content), path, h);
  if (!st.ok) {
    // Only a damaged file of a version this reader serves is worth a line; the
    // other reader is tried on any other version.
    if (content->size() >= 4 && accept(get_le<std::int32_t>(as_bytes(*content), 0)))
      rt::outln("?? " + st.message());
    return false;
  }
  // A sound file of the other reader's versions ends here without a message.
  if (!accept(h.version)) return false;
  if (const std::string note = ascan_cut_note(path, h); !note.empty()) say_lines(said, note);
  bytes = std::move(*content);
  // The caller's copy keeps the full record count; the readers limit nwf to the int range only in
  // their own header afterwards.
  if (header) *header = h;
  return true;
}

}  // namespace

void readbinary2(const NameTable& fname, rt::RowArray2<double>& wave, rt::RowArray2<double>& twi, int& nwf,
                 int& sc, int& sr, double& vc, int& exi, int wfr, double& ts, double max_twi,
                 rt::Array1<float>& sat_amplitude, int& zupel_ver, std::string* said, AscanHeader* header) {
  const std::string path(rt::trim(fname(3)));
  std::string bytes;
  AscanHeader h;
  if (!load(path, bytes, h, [](int v) { return v == 4 || v == 5; }, said, header)) {
    exi = 0;
    return;
  }
  if (h.version == 4) zupel_ver = -1;
  exi = 1;
  ts = h.ts;
  sr = h.sr;
  vc = h.vc;
  nwf = static_cast<int>(std::min<long>(h.nwf, std::numeric_limits<int>::max()));
  // The header is lowered together with nwf so that decode_ascan allocates and fills exactly the
  // number of rows reported to the caller.
  h.nwf = nwf;
  // sc is both input and output: a caller that reuses the variable for another file must set it
  // back to 0 to have the count follow max_twi again.
  sc = sc == 0 ? ascan_sample_count(max_twi, h.sr, h.n, true) : ascan_sample_count(sc, h.n, true);
  decode_ascan(as_bytes(bytes), h, sc, true, wave, twi, sat_amplitude);
}

void readbinary3(const NameTable& fname, rt::RowArray2<double>& wave, rt::RowArray2<double>& twi, int& nwf,
                 int& sc, int& sr, double& vc, double& vo, int wfr, int& zupel_ver, double& ts,
                 double max_twi, rt::Array1<float>& sat_amplitude, std::string* said, AscanHeader* header) {
  const std::string path(rt::trim(fname(3)));
  std::string bytes;
  AscanHeader h;
  if (!load(path, bytes, h, [](int v) { return v == 1 || v == 7; }, said, header)) {
    zupel_ver = 0;
    return;
  }
  zupel_ver = h.version == 7 ? 2 : 3;
  ts = h.ts;
  sr = h.sr;
  vc = h.vc;
  if (h.version == 1) vo = h.vo;
  nwf = static_cast<int>(std::min<long>(h.nwf, std::numeric_limits<int>::max()));
  h.nwf = nwf;
  // Version 7 keeps an odd count; version 1 lowers it like versions 4 and 5.
  sc = ascan_sample_count(max_twi, h.sr, h.n, h.version == 1);
  // Unlike in readbinary2 the first waveform keeps its values, as zero_first is false.
  decode_ascan(as_bytes(bytes), h, sc, false, wave, twi, sat_amplitude);
}

std::string ascan_bytes(const AscanWrite& h, std::span<const std::int16_t> counts, long nwf) {
  const bool v1 = h.version == 1;
  const bool records = v1 || h.version == 7;
  const long header = v1 ? kAscanHeader1 : kAscanHeader;
  const long rec = 2L * h.n + (records ? 8 : 0);
  // The zero fill supplies the record times and the header bytes that are not written below. The
  // field offsets repeat those in parse_ascan_header and must change together with them.
  std::string out(static_cast<std::size_t>(header + rec * nwf), '\0');
  put_le<std::int32_t>(out, 0, h.version);
  if (v1) {
    put_le<std::int32_t>(out, 120, h.inputrange);
    put_le<double>(out, 124, h.ts);
    put_le<std::int32_t>(out, 132, h.n);
    put_le<std::int32_t>(out, 136, h.sr);
    put_le<double>(out, 140, h.vc);
    put_le<double>(out, 148, h.vo);
  } else {
    put_le<double>(out, 132, h.ts);
    put_le<std::int32_t>(out, 142, h.prtl);
    put_le<std::int32_t>(out, 146, h.n);
    put_le<std::int32_t>(out, 150, h.sr);
    put_le<double>(out, 164, h.vc);
  }
  for (long i = 0; i < nwf; ++i) {
    // For version 7 with n = 1000 a record is 2008 bytes, so the samples of waveform i = 1 start
    // at 172 + 2008 + 8 = 2188.
    const std::size_t at = static_cast<std::size_t>(header + i * rec + (records ? 8 : 0));
    for (long k = 0; k < h.n; ++k)
      put_le<std::int16_t>(out, at + 2 * static_cast<std::size_t>(k),
                           counts[static_cast<std::size_t>(i * h.n + k)]);
  }
  return out;
}

bool write_ascan(const std::string& path, const AscanWrite& h, std::span<const std::int16_t> counts,
                 long nwf) {
  // The whole file is built in memory before the write. A false result has already been reported
  // on the console, so the caller need not print it again.
  if (!rt::write_file_atomic(path, ascan_bytes(h, counts, nwf))) {
    rt::outln("?? " + path + ": the A-scan file cannot be written");
    return false;
  }
  return true;
}

}  // namespace zupelbox
