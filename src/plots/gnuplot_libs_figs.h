// Figures of the LIBS tools (laser-induced breakdown spectroscopy of zinc
// baths: Al, Fe and two Zn emission lines): the logged quantities of the
// data-logging tool against time, the four peak windows of one shot's
// spectrum, the results of one calibration-kit run and a quick interactive
// view of one spectrum file. Each procedure writes its script, runs it with
// rungplot3, calls closegplot and returns the runner's status
// (run_not_written when its arguments are refused, with a console line).
// Real arrays are 1-based in the comments: v(k) is v[k - 1].
#pragma once

#include <span>
#include <string_view>

#include "core/array.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// ./bin/gnu_scr/libslogData.sh: for k = 1 to 39 the image
// <shotaverage_name>_<nam_col_libs_log(k)>.png (1400 x 1000) of column k + 3
// of the combined log table against its time (epoch seconds, column 2):
// the date, the time and the one-word recipe come first.
// range_libs is not used. A table of fewer than 39 names stops the program.
int gnu_libs_log_files(std::string_view shotaverage_name, Names nam_col_libs_log, double range_libs);

// ./bin/gnu_scr/libsPeakDetection.sh: the image <quick_plot>_shot<j>.png
// (900 x 900, j written without blanks) of the four peak windows of one shot
// (Fe, second Zn, Al, Zn): the spectrum (lines 1..nc_libs of quick_plot, in
// thousands of counts), the background points of fitbgd_file_libs (blocks 0
// and 4 Al, 1 Fe, 2 Zn, 3 second Zn), the background law a + b x + c x^2 with
// the coefficients fit_bgd_param(line, 1..3) (lines 1 Al, 2 Fe, 3 Zn, 4 second
// Zn), the peak-bound points (lines nc_libs+1.. +8 of quick_plot), the
// reference wavelengths dtb_wlength_nist(1..4) (nm) and the peak areas,
// ratios, heights (counts) and positions (nm) as labels.
int gnu_libspeakdetection(std::string_view quick_plot, std::span<const double> dtb_wlength_nist, int nc_libs,
                          std::string_view fitbgd_file_libs, const rt::Array2<double>& fit_bgd_param, int j,
                          double sum_al, double sum_fe, double sum_zn, double ratio_al, double ratio_fe,
                          double max_al, double max_fe, double max_zn, double max_zn2, double wid_loc_al,
                          double wid_loc_fe, double wid_loc_zn, double wid_loc_zn2);

// ./bin/gnu_scr/plotcalculLibsCaliPlot.sh, the figures of one calibration
// run: <foldername>calib_plot.png (reference tables, the two laws chosen by
// sel_al and sel_fe: 1 linear intercept + slope x, 2 power intercept
// x^slope, and the predicted samples of potcalibname with the contents
// conc_al(i), conc_fe(i), i = 1..number_of_pot_samples); five figures
// <resulttemperatureplasma>_LogPeak*.png of the shot quantity table; the
// pair <fname3(k)>_all.png, <fname3(k)>_AlZn.png for k = 1, 1 + S, ... <= n
// (S = number_of_samples_sites); the by-site incremental averages
// <instantavesite>_IncrementAverageSite_sample<s>.png for the samples 1 to 6
// that exist (s <= number_of_sample) and the by-shot ones
// <instantaveshots>_IncrementAverageShots_sample<s>.png for every sample.
// A law choice other than 1 or 2 leaves that law's curve out (a console
// line); S < 1 or a negative count is refused. conc_real_al, erroral,
// conc_real_fe and errorfe are not used.
int gnuconfiglibscalibplot(double cali_al_intercept, double cali_al_slope, double cali_fe_intercept,
                           double cali_fe_slope, std::string_view foldername, std::string_view potcalibname,
                           std::string_view calibname_al, std::string_view calibname_fe,
                           std::string_view resulttemperatureplasma, Names fname3, int number_of_sample,
                           int n, int number_of_samples_sites, int sel_al, int sel_fe,
                           std::span<const double> conc_al, std::span<const double> conc_real_al,
                           std::span<const double> erroral, std::span<const double> conc_fe,
                           std::span<const double> conc_real_fe, std::span<const double> errorfe,
                           int number_of_pot_samples, std::string_view instantavesite,
                           std::string_view instantaveshots);

// ./bin/gnu_scr/plotcalculLIBS.sh: the comma-separated spectrum file dum1
// (header line, wavelength and counts in columns 1 and 2) in a wxt window
// that stays until a key is pressed in it (gnuplot returns at once when its
// standard input is at its end).
int gnuconfiglibs(std::string_view dum1);

}  // namespace gnuplot
