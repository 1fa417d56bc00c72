// Figures of the set-up steps of a scan in the ultrasonic window: the
// pre-test view of one waveform, the synchronisation pre-test, the
// noise-level acceptance, the noise levels over a test, the reference
// waveform with its gate, the distribution of the synchronisation criterion
// and the reference amplitude spectrum. Most images go to the report
// project's image folder (report_images); the tables they draw are written
// by the callers just before the call under report_content ("temp.txt",
// "temp1.txt", "temp_sync.txt", "temp_sync1.txt", "temp_nlevel.txt") or
// ./bin/tmp/.
//
// Texts are used with trailing blanks removed; ope_system 1 (Windows) begins
// the script with " set encoding utf8". Every procedure writes its script
// under ./bin/gnu_scr/, runs it with rungplot3 and closegplot and returns the
// runner's status (run_not_written when an image path longer than 255
// characters was refused with a message and nothing was run).
#pragma once

#include <string_view>

#include "core/array.h"
#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// Pre-test view of waveform wf in three panels (./bin/gnu_scr/plotcalcul105.sh),
// png name_fig_plwf of 1000 by 1200 titled title_plwf: the whole waveform, its
// first 3 us with the noise level +-nlevel (V), and |amplitude| before time 0
// with the levels n_sync(wf)*rms_laser_noise(wf) ("max") and
// rms_laser_noise(wf) ("rms"). Data: report_content "temp.txt" (time us,
// amplitude V). twi and wave: (waveform, sample), times in us, volts; the y
// range is +- the largest magnitude of wave(wf, all samples).
[[nodiscard]] int gnuconfig105(std::string_view name_fig_plwf, double nlevel, Values n_sync,
                               Values rms_laser_noise, const rt::RowArray2<double>& twi,
                               std::string_view title_plwf, int wf, const rt::RowArray2<double>& wave,
                               int ope_system);

// Synchronisation pre-test (./bin/gnu_scr/plotcalcul106.sh): report_content
// "temp_sync.txt" (column 1 time s, 2 criterion, 3 threshold); image
// report_images + outputfname + "_" + tag + "-PreSync.png" where tag is "Sync"
// + nlevel (F5.2) with "." made "-" and blanks removed (0.5 gives Sync0-50).
[[nodiscard]] int gnuconfig106(std::string_view outputfname, double nlevel, int ope_system);

// Fraction of accepted waveforms against the noise-level threshold
// (./bin/gnu_scr/plotcalcul107.sh): report_content "temp_nlevel.txt"; image
// report_images + outputfname ("." made "-") + "_nlevel.png", the chosen
// nlevel drawn as a vertical line.
[[nodiscard]] int gnuconfig107(std::string_view outputfname, double nlevel, int ope_system);

// rms and maximum noise over the test (./bin/gnu_scr/plotcalcul108.sh):
// report_content "temp1.txt" columns 2 and 3 against 1; image report_images +
// outputfname + "-rms_noise.png".
[[nodiscard]] int gnuconfig108(std::string_view outputfname, int ope_system);

// Reference waveform wfr with the gate lb(1)..rb(1) in us
// (./bin/gnu_scr/plotcalcul110.sh): report_content "temp.txt" columns 1:2
// (raw) and 3:4 (filtered); png name_fig_plwfr, 1000 by 500, x from -1 to
// nint(rb(1)) + 3, y +- 1.2 times the largest magnitude of wave1r(wfr, all
// samples). title_plwfr is not used.
[[nodiscard]] int gnuconfig110(std::string_view name_fig_plwfr, std::string_view title_plwfr, Values lb,
                               Values rb, const rt::RowArray2<double>& wave1r, int wfr, int echo,
                               int ope_system);

// Distribution of the synchronisation criterion (./bin/gnu_scr/plotcalcul111.sh):
// report_content "temp_sync1.txt" column 3 against 1 as boxes, the threshold
// d_th_n as a vertical line; image report_images + fname(1) (less every
// ".ascan", "." made "-") + "_dist_sync.png".
[[nodiscard]] int gnuconfig111(Names fname, double d_th_n);

// Reference amplitude spectra (./bin/gnu_scr/plotcalcul112.sh): every spectrum
// of ./bin/tmp/ampl_spect_all.txt and their mean ./bin/tmp/ampl_spect_average.txt
// into report_images "ref_amplitude_spectrum.png".
[[nodiscard]] int gnuconfig112();

}  // namespace gnuplot
