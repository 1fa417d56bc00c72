// kavros: every record the LIBS calibration kit run writes to its tables,
// its result file and the console, one function per record with its format
// list. Each returns the record with its line ends.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kavros::records {

// InstantAverageShots.txt: head, and per kept shot site, slot, running
// Al/Zn mean and deviation.
std::string instant_shots_head();
std::string instant_shots_line(int site, int slot, double ave, double std);
// InstantAverageSites.txt head; the site lines (result file, console and
// InstantAverageSites.txt) are site_line.
std::string instant_sites_head();
std::string site_line(int site, double a, double b);
// Two lines holding only blanks (end of a file's shots or a sample's sites).
std::string blank_pair();

// Column heads of the result file: before the first sample (one blank after
// "Site") and before each later one (two blanks and a blank line after).
std::string first_sample_head(std::string_view label);
std::string next_sample_head(std::string_view label);

// The 23 items of a shot.
struct ShotItems {
  int shot;
  double alzn, fezn, zn2zn;
  int site;
  double area_al, area_fe, area_zn, area_zn2, area_total;
  double loc_al, max_al, wid_al, loc_fe, max_fe, wid_fe, loc_zn, max_zn, wid_zn, loc_zn2, max_zn2, wid_zn2;
  double min_intensity;
};
// Density/Shots_sample_<n>.txt line (no head).
std::string shot_line(const ShotItems& s);
// QuantitySpectrum.txt: the head (23 words over 24 columns: AreaTotal runs
// into WavelengthCenterAl) and the line of the shot's time in seconds and
// its 23 items.
std::string quantity_head();
std::string quantity_line(double seconds, const ShotItems& s);

// Spect_All and Spect_Single head; one "wavelength counts" line.
std::string spectrum_head();
std::string pair_line(double a, double b);

// The sample summary of the result file and the console.
std::string mean_stdv(double mean_al, double mean_fe, double std_al, double std_fe);
// AveragingMethod.txt: 16 values (Al means 1-4, Fe means 1-4, Al deviations
// 1-4, Fe deviations 1-4).
std::string averaging_line(std::span<const double> values);
// Rejected-site list: the marks in free format with every blank removed
// ("020" for three sites of which the second is rejected).
std::string rejected_list(std::span<const int> marks);
// 100 * std / ave to the nearest integer, halves away from zero; a value
// that is not finite or does not fit gives one that fills I4 with asterisks.
std::int64_t percentage(double std, double ave);
// Summary of a sample under a method other than 5: the Aluminium and Iron
// lines (the console shows the absolute percentage, the result file the
// signed one).
std::string aluminium_summary(double ave, double std, std::int64_t pct, int kept, int sites, std::string_view list);
std::string iron_summary(double ave, double std, std::int64_t pct, int kept, int sites, std::string_view list);
// The same for method 5 (cloud values, no percentage or site counts).
std::string aluminium_cloud(double ave, double std);
std::string iron_cloud(double ave, double std);

// Shot stop lines.
std::string stop_line(std::string_view text);

// Calibration tables (free format): heads and lines.
std::string calib_al_head();
std::string calib_fe_head();
std::string three_values(double a, double b, double c);
std::string pot_on_calib_head();
std::string pot_on_calib_line(double alzn, double al_real, double fezn, double fe_real, double conc_al,
                              double conc_fe, double std_al, double std_fe);
std::string allsample_head();
std::string allsample_line(double alzn, double std_al, double al_real, double fezn, double std_fe,
                           double fe_real);
// Calibration summary heads: law 1 linear (slope, intercept), law 2 power
// (factor, exponent); element "Al" or "Fe"; another law gives "".
std::string calibration_head(std::string_view element, int law, double intercept, double slope);
// One row of a summary: sample, predicted content, its deviation (wt%) and
// relative error (%); the row stops after ") " where its items run out.
std::string calibration_row(int q, double conc, double err_wt, double err_pct);

}  // namespace kavros::records
