// zupelbox: weld-scan files (.scn): the waveforms of a scan over NbX by NbY
// positions behind a 16-byte little-endian header (int16 digitization at 0,
// int16 samples per waveform at 2, real4 sampling interval in microseconds at
// 4, int16 NbX at 8, NbY at 10, X and Y lengths in mm at 12 and 14), then
// NbX*NbY waveforms of signed 16-bit samples stored most significant byte
// first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "measurement/zupelbox_bytes.h"

namespace zupelbox {

inline constexpr long kScnHeader = 16;
// Samples at the start of a waveform whose mean is its baseline (conversion).
inline constexpr long kScnBaseline = 30;

struct ScnHeader {
  std::int16_t digitization = 0;
  std::int16_t waveformlength = 0;
  float timestepinusec = 0.0f;
  std::int16_t nbx = 0, nby = 0;
  std::int16_t xlengthinmm = 0, ylengthinmm = 0;
};

// Reads and checks the header and that the file holds the announced
// samples: NbX and NbY of at least 1 and at least min_samples (at least 1)
// samples per waveform; the conversion's baseline needs kScnBaseline.
ByteStatus parse_scn_header(Bytes bytes, std::string_view name, ScnHeader& h,
                            long min_samples = kScnBaseline);

// Sampling rate in samples per second, a whole number of MHz:
// nint(nint(1e6/dt)*1e-6)*1e6 (halves away from zero); 0 when dt gives none.
int scn_sampling_rate(float timestepinusec);

// The samples of a checked SCN file converted for an A-scan: byte-swapped,
// and from each waveform its baseline removed: the mean of its first 30
// samples (single precision), each result rounded (halves away from zero)
// and kept within the 16-bit range.
std::vector<std::int16_t> scn_counts(Bytes bytes, const ScnHeader& h);

// Converts the SCN file fname into the version 4 A-scan file gname (vc =
// 0.005 V as single precision, time stamp 0). The header is echoed on the
// console. nwf = NbX*NbY, sc = samples per waveform, ix = NbX, iy = NbY,
// step = X length / NbX (mm). Refused, with a message and nothing written,
// when the file cannot be read, is too short, has NbY of 0 (or NbX below 1),
// fewer than 30 samples per waveform or no usable sampling interval.
[[nodiscard]] bool readbinary_scn(std::string_view fname, std::string_view gname, int& nwf, int& sc, int& ix,
                                  int& iy, float& step);

// Merging SCN files, used as the A-scan merge is: nwf = NbX*NbY and sc = the
// samples per waveform of a file (0 and 0 with a message when unreadable).
// The merge copies samples unchanged: a waveform of any length from 1 sample
// on is taken.
void readbinary_scn1(std::string_view fname, int& nwf, int& sc);
// Copies the samples of a file as stored (no byte swap) into waveg from row
// (nwfi(1) + ... + nwfi(ind - 1)) + 1 on. Refused (message, waveg unchanged)
// for an unreadable file, other samples per waveform than waveg's width, or
// rows that do not fit.
[[nodiscard]] bool readbinary_scn2(std::string_view fname, rt::Array2<std::int16_t>& waveg, int ind,
                                   const rt::Array1<int>& nwfi);
// Writes the merged file jname with the header of fname, NbX = nwfg and NbY =
// 1 (one line of all waveforms), then the nwfg waveforms of waveg as stored.
// Refused (message, nothing written) for nwfg above 32767, an unreadable
// fname, or a width of waveg other than its samples per waveform.
[[nodiscard]] bool readbinary_scn3(std::string_view fname, std::string_view jname, int nwfg,
                                   const rt::Array2<std::int16_t>& waveg);

}  // namespace zupelbox
