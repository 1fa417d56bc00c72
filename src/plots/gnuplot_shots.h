// Shot clouds of one LIBS sample: the shot-by-shot Al/Zn and Fe/Zn ratios of
// every site with the site's mean and one-standard-deviation band, the
// normalised two-dimensional histogram of the shots (made by a generated
// python program) and the density-weighted centre and spread of its densest
// cells, and the map of the cloud with the sample's averages.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gnuplot {

// Centre and spread of a shot cloud over the histogram cells whose
// normalised density w exceeds a threshold: W = sum of w; centre = sum w x / W;
// spread = sqrt(sum w (x - centre)^2 / (W (n - 1) / n)), n the number of
// those cells (not a number for one cell or none).
struct ShotCloud {
  double alzn_cloud, fezn_cloud, alzn_cloud_std, fezn_cloud_std;
};

// The rows of a shot table (shot number, Al/Zn, Fe/Zn) or a histogram table
// (x, y, w): the first three numbers (free format) of every non-blank line of
// the text. status 0, or the 1-based number of the first line that holds
// fewer; message then names label and that line and rows is empty.
using ShotRow = std::array<double, 3>;
struct ShotRows {
  int status = 0;
  std::string message;
  std::vector<ShotRow> rows;
};
ShotRows parse_shot_rows(std::string_view text, std::string_view label);

// The cloud of histogram rows (x, y, w) over those with w > threshold.
ShotCloud shot_cloud_of(std::span<const ShotRow> rows, double threshold);

// The cloud of the histogram table histogram1 (lines "x y w", no empty
// line) over the cells with w > threshold. All four values are not a number
// when the table is missing, empty, has a line that cannot be read or has no
// such cell.
ShotCloud shot_cloud(std::string_view histogram1, double threshold);

// For the shot table shots_file (lines: shot number, Al/Zn, Fe/Zn; blocks of
// number_of_references_shots_keep lines per site):
// ./bin/gnu_scr/libs_shots_plot.sh draws <shots_file1>_AlZnShots.png and
// <shots_file1>_FeZnShots.png (one panel per site t = 1..S, S =
// number_of_samples_sites, with the band alzn_mean(k) +/- alzn_std(k),
// fezn_mean(k) +/- fezn_std(k), k = ind_sample_l + t - 1, 1-based);
// ./bin/gnu_scr/histogram.py bins the shots into cells of 0.001 between 0.95
// times the smallest non-zero and 1.05 times the largest ratio, normalised to
// a fullest cell of 1, into <shots_file>.histogram (an empty line after each
// x row) and, without the empty lines, <shots_file>.histogram1; the cloud of
// the cells above 0.2 is returned in the four outputs.
// number_of_references_shots_done and ind_sample_r are not used.
// Returns run_ok, or the status of the first run that failed; run_no_result
// (a console line, the four values not a number, no histogram made) when the
// table has no shot or its ratios span no histogram.
[[nodiscard]] int gnu_shots_values(std::string_view shots_file, std::string_view shots_file1,
                                   int number_of_samples_sites, int number_of_references_shots_done,
                                   int number_of_references_shots_keep, int ind_sample_l, int ind_sample_r,
                                   std::span<const double> alzn_mean, std::span<const double> alzn_std,
                                   std::span<const double> fezn_mean, std::span<const double> fezn_std,
                                   double& alzn_cloud, double& fezn_cloud, double& alzn_cloud_std,
                                   double& fezn_cloud_std);

// After gnu_shots_values on the same table: the cloud of the cells above 0.4
// of <shots_file>.histogram1 in the four outputs, and
// ./bin/gnu_scr/plotcalcul114.sh drawing <shots_file>.png (800 x 800): the
// histogram around the cloud centre (+/- 0.075), the centre, the sample
// number ind_sample, title_cloud, the averages ave_alzn, ave_fezn with their
// distance to the centre in %, and the four averages of every sample of the
// averaging-method table siteaverage_name (Al/Zn in columns 1-4, Fe/Zn in
// 5-8). The mean and deviation arguments are not used. Returns the runner's
// status.
int gnu_shots_values1(std::string_view shots_file, std::string_view siteaverage_name, int ind_sample_l,
                      int ind_sample_r, std::span<const double> alzn_mean, std::span<const double> alzn_std,
                      std::span<const double> fezn_mean, std::span<const double> fezn_std, double& alzn_cloud,
                      double& fezn_cloud, double& alzn_cloud_std, double& fezn_cloud_std, int ind_sample,
                      std::string_view title_cloud, double ave_alzn, double ave_fezn);

}  // namespace gnuplot
