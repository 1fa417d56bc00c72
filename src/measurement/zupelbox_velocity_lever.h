// zupelbox: the austenite fraction transformed on cooling, read from the
// velocity of one console measurement by lever rules between the velocity of
// the untransformed state (austenite: its model velocity, or straight lines
// fitted to the austenite part of the cooling curve) and of the transformed
// state (the model velocity of ferritic iron, or the measured heating
// velocity carried to the same temperature). Three members of one family,
// from the simplest:
// - fracvel: the measurement alone, three fractions, no fit;
// - fracvel3: a heating part from the measurement or spliced from another
//   file, austenite lines fitted by gnuplot, a correction in the range of
//   ferrite growth, four fractions;
// - fracvel2: the same with an automatic synchronisation, a join at tsync2
//   and a low-temperature shift; hands frac_VE and frac_HVE back.
//
// Arrays of the console measurement: t in K (C + 273), ti in s, ve and hve
// in m/s, de in us. Tables give velocities in mm/us. Result table fil(19);
// fit parameters fil(14) (removed before and after the fit).
//
// Layouts of fil(19) (rows "(1I4,' ',E15.8,...)", the index printing as
// asterisks from 10000 on):
// - A: header "nwf Temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG"
//   ("temp(K)" once the austenite lines are in), rows of the heating series
//   index, K, C and the eight velocities;
// - B: header "nwf time temperature Va Vaexp Vamod Vg HVEC VEC HVG VG
//   frac_Iron_HVE frac_Iron_VE frac_HVE frac_VE", the same rows and the four
//   fractions;
// - C: the header of B and the rows of B read back and smoothed over five
//   rows (every column, the index too), free format, d - 5 rows of d.
//
// Every search takes the first row passing a strict test. A search that
// finds nothing, a missing or short fit result, a missing folder or end of
// input ends the call with a console line naming the value or file; what was
// written before stays, nothing after is written, and the caller's arrays
// are left as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// Header words of the table layouts.
inline constexpr std::string_view velocity_header_a1 =
    "nwf Temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG";
inline constexpr std::string_view velocity_header_a2 =
    "nwf temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG";
inline constexpr std::string_view velocity_header_b =
    "nwf time temperature Va Vaexp Vamod Vg HVEC VEC HVG VG frac_Iron_HVE frac_Iron_VE frac_HVE frac_VE";
inline constexpr std::string_view velocity_header_fracvel =
    "nwf time temperature Va Vaexp Vaexp1 Vg Hve Hvec fracvel1 fracvel2 fracvel3 ";

// Heating series made by the splice of heating choice 2: the file's rows
// below its limit (k of them, in order) and from position k on the
// measurement rows m + 1 .. nwf - 1, at most 10000 positions. fracvel3's
// limit is the file's highest temperature (the first row at it ends the
// walk); fracvel2's is 1273 K (a row at exactly 1273 K is passed over, the
// first row above ends the walk). Empty (n = 0) when the file has no row
// below its limit.
struct HeatingSplice {
  int k = 0, m = 0, n = 0;
  std::vector<double> nt, nve, nhve;  // 1-based, n entries
};
HeatingSplice splice_heating(const std::vector<double>& file_t, const std::vector<double>& file_ve,
                             const std::vector<double>& file_hve, bool limit_1273,
                             const rt::Array1<double>& t, const rt::Array1<double>& ve,
                             const rt::Array1<double>& hve, int nwf);

// Console dialogue of fracvel3 (steps in the file comment). Heating choice
// 2 sets fil(17) to the folder of the heating file.
void fracvel3(FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
              const rt::Array1<double>& hve, const rt::Array1<double>& ve, const rt::Array1<double>& de,
              int nwf);

// Console dialogue of fracvel2; choice 0 ends it at once. fve and fhve
// receive frac_VE and frac_HVE of the rows ip .. n - 4 at their measurement
// positions (positions beyond the arrays are not written). Heating choice 2
// sets fil(18) to the folder of the summary table picked.
void fracvel2(FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
              const rt::Array1<double>& hve, const rt::Array1<double>& ve, const rt::Array1<double>& de,
              int nwf, rt::Array1<double>& fve, rt::Array1<double>& fhve, double tsync2);

// Console dialogue of fracvel: Tsync (C), ferrite (1) or austenite (2),
// Tsync_heating (C); the table of the cooling rows below 1200 K with
// fracvel1..3, and the two expected thicknesses at the first row hotter
// than Tsync.
void fracvel(FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
             const rt::Array1<double>& hve, const rt::Array1<double>& ve, const rt::Array1<double>& de,
             int nwf);

}  // namespace zupelbox
