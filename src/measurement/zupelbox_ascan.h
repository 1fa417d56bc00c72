// zupelbox: A-scan files (.ascan), the sensor's waveforms of one measurement:
// one waveform per laser shot, 16-bit samples at a fixed sampling rate
// behind a binary little-endian header of version 1, 4, 5 or 7.
//
// Layout (byte offsets from 0):
// - versions 4, 5, 7: int32 version at 0, real8 time stamp ts at 132, int32
//   at 142 (not used), int32 samples per waveform n at 146, int32 sampling
//   rate sr (samples per second) at 150, real8 volts per count vc at 164;
//   data from 172. Versions 4 and 5: waveforms of n signed counts one after
//   the other. Version 7: records of 8 bytes (skipped) and n signed counts.
// - version 1: int32 version at 0, int32 input range at 120 (not used), real8
//   ts at 124, int32 n at 132, int32 sr at 136, real8 vc at 140, real8 volt
//   offset vo at 148; from 156 records of a real8 record time and n unsigned
//   16-bit samples (value = sample*vc + vo).
// The number of waveforms is the number of whole waveforms (records) the file
// holds; the readers load those and say so when the file ends inside one
// more. ts, vc and vo must be finite numbers.
//
// Results: wave(i, j) sample j of waveform i in volts and twi(i, j) =
// j*1e6/sr its time in microseconds (samples from 1, so the axis starts one
// period after 0), both (nwf, sc); sat_amplitude(i) the largest absolute value
// of wave(i, 1..sc), not-a-number values passed over.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/array.h"
#include "measurement/zupelbox_bytes.h"

namespace zupelbox {

// The file-name list of a dataset: 30 texts of 255 characters (element 3 the
// A-scan file, element 4 the trigger file).
using NameTable = rt::Fixed1<std::string, 30>;

inline constexpr long kAscanHeader = 172;   // versions 4, 5, 7
inline constexpr long kAscanHeader1 = 156;  // version 1

// Header fields of an A-scan file and the whole waveforms it holds.
struct AscanHeader {
  int version = 0;
  double ts = 0.0;
  int prtl = 0;        // versions 4, 5, 7: integer at 142
  int inputrange = 0;  // version 1
  int n = 0;           // samples per waveform
  int sr = 0;          // samples per second
  double vc = 0.0;     // volts per count
  double vo = 0.0;     // version 1: volts added to every sample
  long data_offset = 0;
  long record_bytes = 0;  // bytes of one waveform record
  long nwf = 0;           // whole records in the file
  long cut = 0;           // bytes of a record cut short after the last whole one (0: none)
};

// Reads and checks the header: a known version (1, 4, 5, 7), a complete
// header, finite ts, vc (and vo for version 1), n >= 1, sr >= 1 and at least
// one whole waveform. name only goes into the status.
ByteStatus parse_ascan_header(Bytes bytes, std::string_view name, AscanHeader& h);

// Sample count kept from a time window of max_twi microseconds at sr samples
// per second: the rounded product (halves away from zero), lowered by one when
// odd (even_only), raised to 500 when below it, and never above n.
int ascan_sample_count(double max_twi, int sr, int n, bool even_only);
// The same for a count asked for by the caller.
int ascan_sample_count(int asked, int n, bool even_only);

// Fills wave, twi (released and allocated (nwf, sc)) and sat_amplitude (nwf)
// from the records of a checked header: sc of the n samples of each record;
// with zero_first the first waveform comes back as zeros (versions 4 and 5).
void decode_ascan(Bytes bytes, const AscanHeader& h, int sc, bool zero_first, rt::RowArray2<double>& wave,
                  rt::RowArray2<double>& twi, rt::Array1<float>& sat_amplitude);

// A reader's "?? " lines: appended to `said` (a new line between) for a
// window that logs them, or written on the console when `said` is null.
void say_lines(std::string* said, std::string_view lines);

// The "?? " line of a file that ends inside a record after its last whole
// one (h.cut > 0), naming the file, the offset, the record cut and the bytes
// of it the file holds, and what is done with the whole records (`taken`:
// "loaded", "merged"); "" when it ends on a whole record. It counts records:
// the window shows one waveform less than the records of a file.
std::string ascan_cut_note(std::string_view name, const AscanHeader& h, std::string_view taken = "loaded");

// The "?? " line of a file whose whole records disagree with the `lines` data
// lines of its trigger file: the records and the header's samples per
// waveform against the lines, and the waveforms that are loaded (the fewer);
// when the bytes after the header would make exactly one record per line of
// another sample count (a header that says 2048 samples where each record
// holds 4096), that count too. "" when records and lines agree.
std::string ascan_trigger_note(std::string_view name, const AscanHeader& h, std::string_view trigger, long lines);
// The samples per waveform that would make the bytes after the header exactly
// `lines` records (h.nwf records of h.record_bytes and h.cut bytes), when
// that is another count than h.n; 0 when no such count exists.
long samples_for_lines(const AscanHeader& h, long lines);
// The data lines of a trigger file, every one of them (the trigger reader
// takes only as many as there are records); -1 when the file cannot be read
// or is refused (its reader says why).
long trigger_file_lines(const std::string& path);

// Reads a version 4 or 5 file named by fname(3). sc in: 0 = from max_twi
// (microseconds), else the count asked for; out: the count used. exi = 1
// when the file has been read, 0 when it is not a readable version 4 or 5
// file (nothing else is changed then). zupel_ver is set to -1 for version 4
// and left as it came for version 5. wfr is not used. A damaged file also
// gives a "?? " console line naming file, offset and field. The note of a
// file read up to a record cut short goes to `said` (appended, one per line)
// when it is given, else to the console. `header`, when given, receives the
// header of a file that has been read (for the caller's checks against the
// trigger file).
void readbinary2(const NameTable& fname, rt::RowArray2<double>& wave, rt::RowArray2<double>& twi, int& nwf,
                 int& sc, int& sr, double& vc, int& exi, int wfr, double& ts, double max_twi,
                 rt::Array1<float>& sat_amplitude, int& zupel_ver, std::string* said = nullptr,
                 AscanHeader* header = nullptr);

// Reads a version 7 or 1 file named by fname(3), the sample count from
// max_twi (the incoming sc is ignored). zupel_ver = 2 for version 7, 3 for
// version 1, 0 when the file is not a readable version 7 or 1 file (nothing
// else is changed then). vo receives the offset of a version 1 file and is
// left alone for version 7. wfr is not used. Lines as readbinary2.
void readbinary3(const NameTable& fname, rt::RowArray2<double>& wave, rt::RowArray2<double>& twi, int& nwf,
                 int& sc, int& sr, double& vc, double& vo, int wfr, int& zupel_ver, double& ts,
                 double max_twi, rt::Array1<float>& sat_amplitude, std::string* said = nullptr,
                 AscanHeader* header = nullptr);

// Header of a file to write. prtl and inputrange carry no meaning for the
// readers; vo and inputrange are written for version 1 only.
struct AscanWrite {
  int version = 5;
  double ts = 0.0;
  int prtl = 0;
  int inputrange = 0;
  int n = 0;
  int sr = 0;
  double vc = 0.0;
  double vo = 0.0;
};

// The bytes of an A-scan file of nwf waveforms of h.n samples, counts(k) of
// waveform i at (i - 1)*n + k (0-based: i*n + k). The 16 bits of each count
// are stored as given: signed counts for versions 4, 5, 7; for version 1 the
// readers take them as unsigned (pass static_cast<int16_t>(u)). Record times
// (versions 1 and 7) are 0. Header bytes the readers skip are zero. Needs
// counts.size() == nwf*n and a version of 1, 4, 5 or 7.
std::string ascan_bytes(const AscanWrite& h, std::span<const std::int16_t> counts, long nwf);

// Writes an A-scan file (an existing file is replaced whole). False, with a
// "?? " console line, when it cannot be written.
bool write_ascan(const std::string& path, const AscanWrite& h, std::span<const std::int16_t> counts,
                 long nwf);

}  // namespace zupelbox
