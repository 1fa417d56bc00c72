// zupelbox: grain size from an attenuation spectrum by calibration curves of
// normalised attenuation y = alpha*d against normalised frequency x = k*d.
//
// grain_calib_vemrod uses the calibration table shipped for FCC iron at
// 1000 C, "./lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt" (no header, at
// least 3984 rows of two numbers with x rising; rows 1-1000 are searched);
// grain_calib_stanke computes the master curve of the material at the
// waveform's temperature with scat_kino and uses its 1000 rows. Both write
// the measured spectrum normalised with the grain size found to
// "./bin/tmp/attenuation_Norm_exp.txt" (X Y per line, no header).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "materials/matprop_types.h"

namespace zupelbox {

// Arguments of both: n3 the FFT length (the spectrum has n3/2 + 1 lines),
// f (MHz) and att (dB/mm) per line, wf the waveform (1 to nwf), the band
// lcut_2(wf) + 0.5 to hcut(wf) MHz (both inclusive), gs(wf) the result in
// um, mat the material (stanke only), t the temperature in C (stanke only),
// vel the velocity in mm/us. gs(wf) = 0 means "no grain size": no usable line
// in the band, no candidate for which every usable line finds a table row,
// or a calibration table that is missing, short or not rising (a "?? " line
// names it).
void grain_calib_vemrod(int n3, const rt::Array1<double>& f, const rt::Array1<double>& att, int wf,
                        const rt::Array1<double>& lcut_2, const rt::Array1<double>& hcut,
                        rt::Array1<double>& gs, int nwf, int mat, double t, double vel);
void grain_calib_stanke(int n3, const rt::Array1<double>& f, const rt::Array1<double>& att, int wf,
                        const rt::Array1<double>& lcut_2, const rt::Array1<double>& hcut,
                        rt::Array1<double>& gs, int nwf, int mat, double t, double vel);

// Reader of a calibration table's text (the shipped table, the master curve
// read back): `rows` rows of two numbers (blanks or commas between them, blank
// lines passed over) after `skip` header lines, x rising strictly; later rows
// are not read. Returns false with the reason in why (x and y then hold no
// usable table) when the text is shorter, holds a row that is not two numbers
// or a number that is not finite (NaN, an infinity, one too large), or x does
// not rise.
[[nodiscard]] bool parse_calibration_table(std::string_view text, int skip, int rows, std::vector<double>& x,
                                           std::vector<double>& y, std::string& why);

// Stanke-Kino master curve of material mat (matprop::singel numbering) at t
// (K) into sname: a header line " X0L NormAttenuation", then 1000 rows of
// x0l and the normalised longitudinal attenuation (E15.8, each followed by a
// comma) at F = 10^(4 + 0.006 i) Hz, i = 1..1000, grain diameter 100 um,
// grain shape 1. Returns false (with a "?? " line) when sname cannot be
// written.
bool scat_kino(double t, int mat, std::string_view sname);

// One point of the master curve, shared by scat_kino and the build-time
// writer of the shipped calibration table.
struct KinoMedium {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0;
};
KinoMedium kino_medium(double t, int mat);
// Row i (F = 10^(4 + 0.006 i) Hz) of the curve: x0l and the value of the
// regime that applies. prev is the value of the previous row (NaN for the
// first); it is repeated where the regime comparisons are not numbers, and
// the geometric value stands in for it on the first row.
void kino_point(const KinoMedium& m, int i, double prev, double& x0l, double& value);

}  // namespace zupelbox
