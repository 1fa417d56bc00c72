/*
 * Joins A-scan recordings through one shared sample array. The first routine reports a file's
 * waveform and sample counts, from which the array and the list of counts can be set up; the
 * second copies one file into its block of rows; the third writes the filled array under the
 * header of one input file. Every routine loads and checks its file anew, so nothing is kept
 * between calls except what the caller holds.
 */
#include "measurement/zupelbox_merge.h"

#include <string>
#include <vector>

#include "core/console.h"
#include "core/text.h"
#include "measurement/zupelbox_ascan.h"

namespace zupelbox {

namespace {

// A version 4 or 5 file and its header, or a "?? " line.
bool load_v45(std::string_view fname, std::string& bytes, AscanHeader& h) {
  const std::string path(rt::trim(fname));
  auto content = file_bytes(path);
  if (!content) {
    rt::outln("?? " + path + ": the A-scan file cannot be read");
    return false;
  }
  ByteStatus st = parse_ascan_header(as_bytes(*content), path, h);
  // Tested only after a successful parse, so a damaged header keeps its own message.
  if (st.ok && h.version != 4 && h.version != 5)
    st = ByteStatus::fail(path, 0, "version", "only files of version 4 or 5 can be merged");
  if (!st.ok) {
    rt::outln("?? " + st.message());
    return false;
  }
  // Moved last, so bytes is left alone on failure.
  bytes = std::move(*content);
  return true;
}

}  // namespace

// Both counts stay 0 when the file is refused.
void readbinary2_recon1(std::string_view fname, int& nwf, int& sc) {
  std::string bytes;
  AscanHeader h;
  nwf = 0;
  sc = 0;
  if (!load_v45(fname, bytes, h)) return;
  // The part of a record after the last whole one is left out of the merge.
  if (const std::string note = ascan_cut_note(std::string(rt::trim(fname)), h, "merged"); !note.empty())
    rt::outln(note);
  nwf = static_cast<int>(h.nwf);
  sc = h.n;
}

bool readbinary2_recon2(std::string_view fname, rt::Array2<std::int16_t>& waveg, int ind,
                        const rt::Array1<int>& nwfi) {
  std::string bytes;
  AscanHeader h;
  if (!load_v45(fname, bytes, h)) return false;
  const std::string path(rt::trim(fname));
  if (h.version != 5) {
    rt::outln("?? " + path + ": only version 5 files are copied into a merge");
    return false;
  }
  if (h.n != waveg.extent(2)) {
    rt::outln("?? " + path + ": " + std::to_string(h.n) + " samples per waveform where the merge has " +
              std::to_string(waveg.extent(2)) + "; files of unequal sample counts cannot be merged");
    return false;
  }
  // Rows taken by the files before this one: with counts 10 and 20, file 3 has offset 30 and
  // starts at row 31. nwfi must hold the counts of all earlier files.
  long offset = 0;
  for (int k = 1; k < ind; ++k) offset += nwfi(k);
  // All checks precede the copy, so a refused file leaves waveg untouched.
  if (offset + h.nwf > waveg.extent(1)) {
    rt::outln("?? " + path + ": its waveforms do not fit the rows of the merge");
    return false;
  }
  Bytes b = as_bytes(bytes);
  for (long i = 1; i <= h.nwf; ++i)
    for (long j = 1; j <= h.n; ++j)
      waveg(offset + i, j) =
          get_le<std::int16_t>(b, static_cast<std::size_t>(kAscanHeader + 2 * ((i - 1) * h.n + j - 1)));
  return true;
}

bool readbinary2_recon3(std::string_view fname, std::string_view jname, int nwfg,
                        const rt::Array2<std::int16_t>& waveg) {
  std::string bytes;
  AscanHeader h;
  if (!load_v45(fname, bytes, h)) return false;
  if (h.n != waveg.extent(2) || nwfg > waveg.extent(1) || nwfg < 0) {
    rt::outln("?? " + std::string(rt::trim(jname)) + ": the merged waveforms do not match the header of " +
              std::string(rt::trim(fname)));
    return false;
  }
  // Widened before multiplying, since the product of two int counts could overflow.
  std::vector<std::int16_t> counts(static_cast<std::size_t>(nwfg) * static_cast<std::size_t>(h.n));
  for (long i = 1; i <= nwfg; ++i)
    for (long j = 1; j <= h.n; ++j) counts[static_cast<std::size_t>((i - 1) * h.n + j - 1)] = waveg(i, j);
  // Only header values come from fname; the waveform count is passed separately as nwfg, because
  // h.nwf counts that one file.
  AscanWrite w;
  w.version = h.version;
  w.ts = h.ts;
  w.prtl = h.prtl;
  w.n = h.n;
  w.sr = h.sr;
  w.vc = h.vc;
  return write_ascan(std::string(rt::trim(jname)), w, counts, nwfg);
}

}  // namespace zupelbox
