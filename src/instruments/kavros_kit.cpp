/*
 * Carries each chosen sample folder from its spectra to averaged ratios, calibration values and
 * figures. libs_kit picks the range and reads the common settings once; libs_folder_pass then
 * loads one folder, measures the kept shots of each file, closes a site at the end of its file and
 * a sample at its last site, and finishes with the calibration. Most data travel through the
 * arrays of state_variables, so the order of the calls matters: the arrays must be filled before
 * they are measured and released only after the last figure. Tables are begun, appended to and
 * then committed before a figure reads them.
 */
#include "instruments/kavros_kit.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_averaging.h"
#include "instruments/kavros_calibration.h"
#include "instruments/kavros_config.h"
#include "instruments/kavros_csv.h"
#include "instruments/kavros_folders.h"
#include "instruments/kavros_peaks.h"
#include "instruments/kavros_records.h"
#include "instruments/kavros_settings.h"
#include "instruments/kavros_state.h"
#include "plots/gnuplot_libs_figs.h"

namespace kavros {

namespace sv = state_variables;

namespace {

// Running mean's deviation over values, squares summed in single precision;
// 0 for a single value.
double running_deviation(std::span<const double> v, double mean) {
  // The divisor below is the count less one, which would be zero for a single value.
  if (v.size() < 2) return 0;
  float acc = 0;
  // The sum is rounded to float after each term, so keeping it in double could change the last
  // digits of the tables. Values 1, 2 and 3 with mean 2 give acc = 2 and a deviation of sqrt(2 /
  // 2) = 1.
  for (double x : v) acc = static_cast<float>(static_cast<double>(acc) + (x - mean) * (x - mean));
  return static_cast<double>(std::sqrt(acc / static_cast<float>(static_cast<int>(v.size()) - 1)));
}

// Zeroes the arrays as a whole, the columns of earlier files included, so the shot values of one
// file do not outlast the start of the next.
void clear_shot_arrays() {
  for (auto* a : {&sv::ratios_alzn, &sv::ratios_fezn, &sv::ratios_zn2zn, &sv::sum_al, &sv::max_al, &sv::wid_al,
                  &sv::wid_loc_al, &sv::sum_fe, &sv::max_fe, &sv::wid_fe, &sv::wid_loc_fe, &sv::sum_zn,
                  &sv::max_zn, &sv::wid_zn, &sv::wid_loc_zn, &sv::sum_zn2, &sv::max_zn2, &sv::wid_zn2,
                  &sv::wid_loc_zn2, &sv::sum_al2, &sv::max_al2, &sv::wid_al2, &sv::wid_loc_al2})
    a->fill(0.0);
}

// The five windows, the total area and the ratios of shot j of file i into
// slot k; returns the shot's 23 table items.
// background: whether the shot's background points were written.
records::ShotItems measure_shot(int i, int j, int k, int site, bool& background) {
  // The windows are numbered 1 to 5 for Al, Fe, Zn, Zn2 and Al2. The ratios further down need the
  // areas of the first four, with sum_zn as the common divisor, so they cannot move above these
  // calls.
  background = write_edges_peak(i, j);
  calcul_area(sv::remove_al, sv::sum_al, sv::max_al, sv::wid_al, sv::wid_loc_al, 1, i, j, k);
  calcul_area(sv::remove_fe, sv::sum_fe, sv::max_fe, sv::wid_fe, sv::wid_loc_fe, 2, i, j, k);
  calcul_area(sv::remove_zn, sv::sum_zn, sv::max_zn, sv::wid_zn, sv::wid_loc_zn, 3, i, j, k);
  calcul_area(sv::remove_zn2, sv::sum_zn2, sv::max_zn2, sv::wid_zn2, sv::wid_loc_zn2, 4, i, j, k);
  calcul_area(sv::remove_al2, sv::sum_al2, sv::max_al2, sv::wid_al2, sv::wid_loc_al2, 5, i, j, k);
  double sum_all = 0, min_i = sv::intensity(1, j, i);
  // Trapezoid rule between neighbouring pixels, hence one strip fewer than pixels: intensities 10
  // and 14 at wavelengths 200.0 and 200.5 add 0.5 * 24 * 0.5 = 6.
  for (int p = 1; p <= sv::nc_libs - 1; ++p)
    sum_all += 0.5 * (sv::intensity(p, j, i) + sv::intensity(p + 1, j, i)) * (sv::wlength(p + 1, i) - sv::wlength(p, i));
  for (int p = 1; p <= sv::nc_libs; ++p) min_i = std::min(min_i, sv::intensity(p, j, i));
  sv::ratios_alzn(k, i) = sv::sum_al(k, i) / sv::sum_zn(k, i);
  sv::ratios_fezn(k, i) = sv::sum_fe(k, i) / sv::sum_zn(k, i);
  sv::ratios_zn2zn(k, i) = sv::sum_zn2(k, i) / sv::sum_zn(k, i);
  // The items are filled by position and go to both shot_line and quantity_line, so a change of
  // order here reaches both tables. The first item is the shot's number in its file, not its slot
  // k.
  return {j,
          sv::ratios_alzn(k, i),
          sv::ratios_fezn(k, i),
          sv::ratios_zn2zn(k, i),
          site,
          sv::sum_al(k, i),
          sv::sum_fe(k, i),
          sv::sum_zn(k, i),
          sv::sum_zn2(k, i),
          sum_all,
          sv::wid_loc_al(k, i),
          sv::max_al(k, i),
          sv::wid_al(k, i),
          sv::wid_loc_fe(k, i),
          sv::max_fe(k, i),
          sv::wid_fe(k, i),
          sv::wid_loc_zn(k, i),
          sv::max_zn(k, i),
          sv::wid_zn(k, i),
          sv::wid_loc_zn2(k, i),
          sv::max_zn2(k, i),
          sv::wid_zn2(k, i),
          min_i};
}

// Mean spectra over the kept shots of the first site of each sample; false
// when one is not written (each named).
bool write_mean_spectra(int n_eval) {
  bool all = true;
  const int keep = sv::number_of_samples_shots_keep;
  // ind1 counts the sites within a sample and falls back to 0 after the last one: with 3 sites,
  // files 1, 4 and 7 get a mean spectrum.
  for (int i = 1, ind1 = 0; i <= n_eval; ++i) {
    ++ind1;
    if (ind1 == 1) {
      std::string text = records::spectrum_head();
      for (int p = 1; p <= sv::nc_libs; ++p) {
        double s = 0;
        // The kept shots are the last ones of the file: 10 shots with 4 kept average shots 7 to
        // 10.
        for (int shot = sv::nl_libs - keep + 1; shot <= sv::nl_libs; ++shot) s += sv::intensity(p, shot, i);
        sv::ave_intensity(p, i) = s / keep;
        text += records::pair_line(sv::wlength(p, i), sv::ave_intensity(p, i));
      }
      const std::string name(rt::trim(sv::spectrum_file(i)));
      // A failed write does not end the loop: the other spectra are still written, and the false
      // result later holds back the calibration figures.
      if (!rt::write_file_atomic(sample_folder(), name, text)) {
        rt::outln("?? " + name + " cannot be written.");
        all = false;
      }
    }
    if (ind1 == sv::number_of_samples_sites) ind1 = 0;
  }
  return all;
}

}  // namespace

bool libs_folder_pass() {
  const std::string esc = "\x1b";
  rt::outf("(/,'Analysing in : ',A,'[1;52;36m',A,A,'[0m',/)", esc, rt::trim(sv::folder_libs(sv::num)), esc);
  mark_pass_start();
  rt::FolderLock result_lock;  // held for the whole pass
  // This must precede the reads, which depend on the file names it sets. The lock is handed in so
  // that it lasts until this function returns, not just for the call.
  if (Status st = create_result_directory(&result_lock); !st.ok) {
    refuse(st);
    return false;
  }
  if (!read_libs_ini_file2().ok) return false;
  if (!read_csv_scu_file().ok) return false;
  // From here on the spectrum arrays exist, so a refusal has to release them; a refused
  // read_csv_scu_file leaves none behind.
  if (!read_database().ok || !read_pot_sample().ok) {
    deallocate_libs_cali();
    return false;
  }
  reset_edge_warnings();

  const std::string shots_tab(rt::trim(sv::instantaveshots)), sites_tab(rt::trim(sv::instantavesite));
  const std::string result(rt::trim(sv::resultname)), quantity(rt::trim(sv::resulttemperatureplasma));
  begin_table(sites_tab, records::instant_sites_head());
  begin_table(shots_tab, records::instant_shots_head());
  begin_table(result, "");
  begin_table(quantity, records::quantity_head());

  const int sites = sv::number_of_samples_sites;
  // Only whole samples are evaluated: 2 samples of 3 sites give 6 files, and a seventh is named
  // below and left out. A negative sample count is taken as 0.
  const int n_eval = std::max(sv::number_of_samples, 0) * sites;
  if (n_eval < sv::n_file_libs) {
    std::string names;
    for (int f = n_eval + 1; f <= sv::n_file_libs; ++f) names += (names.empty() ? "" : ", ") + sv::file_libs(f);
    rt::outln("?? " + std::string(rt::trim(sv::folder_libs(sv::num))) + ": " + names +
              " come after the last complete sample of " + std::to_string(sites) +
              " sites: read, but no sample is made of them.");
  }

  const int done = sv::number_of_samples_shots_done, keep = sv::number_of_samples_shots_keep;
  int ind_site = 0, ind_sample = 0;
  double sum5 = 0;
  for (int i = 1; i <= n_eval; ++i) {
    ++ind_site;
    if (ind_site == 1) ++ind_sample;
    const std::string shots_of_sample(rt::trim(sv::shots_file(ind_sample)));
    if (ind_site == 1) begin_table(shots_of_sample, "");
    if (i == 1) console_and_result(records::first_sample_head(rt::trim(sv::hname_libs(1))));
    find_edge_peak(i);
    double sum4 = 0;
    int ind2 = 0;
    clear_shot_arrays();
    // j is the shot's number in the file and ind2 its slot in the result arrays: with 10 shots
    // done and 4 kept, j runs from 7 to 10 while ind2 runs from 1 to 4.
    for (int j = done - keep + 1; j <= done; ++j) {
      ++ind2;
      bool background = false;
      const records::ShotItems items = measure_shot(i, j, ind2, ind_site, background);
      sum4 += sv::ratios_alzn(ind2, i);
      const double ave_sum4 = sum4 / ind2;
      const double std_ave_sum4 = running_deviation(
          sv::ratios_alzn.column(i).first(static_cast<std::size_t>(ind2)), ave_sum4);
      // Mean and deviation cover the shots of this site so far: ratios 2 and 4 write 2 and 0, then
      // 3 and about 1.41.
      append_to(shots_tab, records::instant_shots_line(ind_site, ind2, ave_sum4, std_ave_sum4));
      append_to(shots_of_sample, records::shot_line(items));
      // The time stamp counts days, and 86400 turns it into seconds: 0.5 becomes 43200.
      append_to(quantity, records::quantity_line(sv::time_stamp(j, i) * 86400, items));
      if (ind2 == 1) locate_peak(i, j, ind2, background);
    }
    append_to(shots_tab, records::blank_pair());
    // Has to run after the shot loop and before alzn(i) joins the running sum of the sample.
    site_values(i);
    sum5 += sv::alzn(i);
    const double ave_sum5 = sum5 / ind_site;
    // The span starts at the sample's first site, counted from 0: for i = 5 and ind_site = 2 it
    // skips 3 values and covers alzn(4) and alzn(5).
    const double std_ave_sum5 = running_deviation(
        sv::alzn.flat().subspan(static_cast<std::size_t>(i - ind_site), static_cast<std::size_t>(ind_site)),
        ave_sum5);
    const std::string site = records::site_line(ind_site, sv::alzn(i), sv::fezn(i));
    append_to(result, site);
    rt::out(site);
    append_to(sites_tab, records::site_line(ind_site, ave_sum5, std_ave_sum5));
    combined_values(i);
    if (ind_site == sites) {
      append_to(sites_tab, records::blank_pair());
      const bool shots_written = commit_table(shots_of_sample);  // the sample's figures read it
      sum5 = 0;
      // First and last file of the sample: sample 2 with 3 sites gives r = 6 and l = 4.
      const int r = ind_sample * sites, l = r - sites + 1;
      sample_stage(ind_sample, l, r, shots_written);
      if (i != n_eval) console_and_result(records::next_sample_head(rt::trim(sv::hname_libs(i + 1))));
      ind_site = 0;
    }
  }

  calibration_stage();
  // The calibration figures draw the mean spectra too.
  bool tables = write_mean_spectra(n_eval);
  // commit_table stands before the "&&" so that each table is committed even when an earlier one
  // has failed.
  for (const std::string& t : {sites_tab, shots_tab, result, quantity}) tables = commit_table(t) && tables;
  const std::vector<std::string> spectra(sv::spectrum_file.flat().begin(), sv::spectrum_file.flat().end());
  if (const std::string link = linked_image(std::string(rt::trim(sv::subfoldername))); !link.empty()) {
    rt::outln("?? " + link +
              " is a symbolic link: the calibration figures are not drawn (gnuplot would write through it).");
  } else if (!tables) {
    rt::outln("?? The calibration figures are not drawn: their tables are not all written.");
  } else {
    gnuplot::gnuconfiglibscalibplot(
        sv::cali_al_intercept, sv::cali_al_slope, sv::cali_fe_intercept, sv::cali_fe_slope,
        rt::trim(sv::subfoldername), sv::potcalibname, sv::calibname_al, sv::calibname_fe, quantity, spectra,
        sv::number_of_samples, n_eval, sites, sv::sel_al, sv::sel_fe, sv::conc_al.flat(),
        std::span<const double>(sv::calibration_reference_first.data(), 6), sv::erroral.flat(),
        sv::conc_fe.flat(), std::span<const double>(sv::calibration_reference_second.data(), 6),
        sv::errorfe.flat(), std::max(sv::number_of_pot_samples, 0), sites_tab, shots_tab);
  }
  // The figure call above takes views into these arrays, so they are released only after it.
  deallocate_libs_cali();
  // True means that the inputs were accepted; figures held back for a link or an unwritten table
  // do not change it.
  return true;
}

void libs_kit(int /*idd*/) {
  sv::numb_method = 6;
  if (libs_folder_selection() != Selection::Chosen) return;
  if (!read_peak_search().ok || !read_config_ini().ok) return;
  // An empty name after the loop means that no pass got as far as naming a result folder, so there
  // is nothing to clear away.
  sv::subfoldername.clear();
  // The loop counter is the shared num, which the steps of a pass read to find their folder. The
  // result is not used, so a refused folder does not stop the ones after it.
  for (sv::num = sv::lnum1; sv::num <= sv::lnum2; ++sv::num) libs_folder_pass();
  // The background points that the last shots of the last folder left.
  if (!sv::subfoldername.empty()) remove_prefixed(std::string(rt::trim(sv::subfoldername)), {"backGnd_"});
}

}  // namespace kavros
