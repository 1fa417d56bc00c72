// kavros: the bath analyser's binary logs (BDF files). A file is a header
// text behind a 16-bit length, then fixed-length records; each record holds
// an 80-bit extended-precision time stamp (days since 30 December 1899, the
// fraction being the time of day), quantities found by their text labels and
// a block of process channels at fixed places near its end. All numbers are
// little-endian, offsets count from 0. The functions here work over bytes, so
// that files, tests and the fuzzer use the same code; nothing reads outside
// the buffer handed in.
//
// Layout: H (int16) at 19, the header text at 23 (H bytes), the records from
// 26 + H, their count floor((size - H - 54) / L); L is the distance between
// the 3rd and 4th "Total Al" markers of the file (any letter case).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kavros {

using BdfBytes = std::span<const unsigned char>;

// The labelled quantities, in the order the labels are tested.
inline constexpr int kBdfLabels = 10;
inline constexpr std::array<std::string_view, kBdfLabels> kBdfLabelText = {
    "Total Al",  "Total Fe", "Effective Al", "Fe Dross",     "Al Dross",
    "Solube Fe", "Mg solid", "Mg dissolved", "ZN Reference", "Zn II / Zn I"};
enum BdfLabel { TotalAl, TotalFe, EffectiveAl, FeDross, AlDross, SolubeFe, MgSolid, MgDissolved, ZnReference, Zn2Zn1 };

// The fixed-place channels, in file order: channel c stands at L - 129 + 9c.
inline constexpr int kBdfFixed = 11;
enum BdfFixed {
  PlasmaIntensity, ArgonPressure, ArgonFlow, LanceDepth, MetalTemp, CabinetTemp,
  ProbeTemp, LaserTemp, O2Detector, LanceTemp, SpectroTemp
};
// Smallest record that holds the fixed block and the flash count.
inline constexpr int kBdfMinRecord = 129;

// One decoded record. A labelled quantity whose label does not occur in the
// record keeps the value of the record decoded before it (NaN before any).
struct BdfRecord {
  double stamp = 0;  // days
  std::array<double, kBdfLabels> labelled{};
  std::array<double, kBdfFixed> fixed{};
  std::int32_t flash_count = 0;
  BdfRecord();
};

// The value of an 80-bit x87 extended real (64-bit mantissa with its explicit
// integer bit, 15-bit biased exponent, sign), built from its bits and rounded
// to double: 0 and -0, denormals (to 0 or the nearest double), infinities and
// NaN (any nonzero fraction under the all-ones exponent, and the invalid forms
// without the integer bit under a nonzero exponent) come out as such.
double ext80_to_double(const unsigned char* p);
// The 10 bytes of v as an 80-bit extended real (exact: a double fits).
void double_to_ext80(double v, unsigned char* p);

// True when the n bytes at p spell label (letters in any case, the other
// characters equal).
bool bdf_label_at(const unsigned char* p, std::string_view label);

// Record length: the distance from the third to the fourth "Total Al"
// marker, each search starting 9 bytes after the previous find. 0 when the
// file holds fewer than four markers.
int find_line_length(BdfBytes bytes);
// The file-based form: fname, its size bdf_len; length_line = L (0: fewer
// than four markers or the file cannot be read).
void find_line_length(int& length_line, long bdf_len, std::string_view fname);

// Where a file's records are: header text length H, header text, record
// count. ok false (reason set) when H is negative or the header passes the
// end of the file, or L is not a usable record length (below 129).
struct BdfLayout {
  bool ok = false;
  std::string reason;
  int header_len = 0;
  std::string header;
  long first = 0;  // offset of record 1
  long count = 0;
};
BdfLayout bdf_layout(BdfBytes bytes, int record_len);

// Decodes the record of length L at offset s into rec (s + L within bytes;
// the labelled values not found keep their values).
void decode_bdf_record(BdfBytes bytes, long s, int record_len, BdfRecord& rec);

// Time of day of a day number: hour, minute and second (rounded, halves away
// from zero). 60 seconds carry into the minute; the minute may then read 60
// (the caller carries it on). year, month, day are not changed.
void gregorian(double jd, int& year, int& month, int& day, int& hour, int& minute, int& second);

// Day number of y-m-d (0 = 30 December 1899); m and y return the working
// values of the computation (March-based month and year).
void day_number_from_date(int& number, int& y, int& m, int d);
// Year, month, day of the day number d_g on the calendar this module's
// counting uses (offset 698477: day 0 is 13 July 1912). Computed in 64 bits.
void get_date_from_day_number(double d_g, double& d_y, double& d_mm, double& d_dd);

}  // namespace kavros
