// State of the LIBS tools: the calibration kit's counts, settings, per-folder
// arrays and file names, and the comma splitter the datalogging tool shares.
// Index letters used in the comments: p pixel, s shot, k kept-shot slot,
// f spectrum file, t site, m sample, q pot sample, a averaging method,
// e peak slot (1 al, 2 fe, 3 zn, 4 zn2, 5 al2), r known-concentration entry.
// Texts are held without trailing blanks; names are at most 255 characters.
#pragma once

#include <string>

#include "core/array.h"

namespace state_variables {

// --- counts ----------------------------------------------------------------
inline int n_folder_libs = 0;  // sample folders listed under the data root
inline int lnum1 = 0, lnum2 = 0;  // chosen range of folders
inline int num = 0;               // folder being processed
inline int n_file_libs = 0;       // spectrum files of the folder
inline int nl_libs = 0;           // shots per spectrum file
inline int nc_libs = 0;           // pixels per spectrum (2048)
inline int number_of_samples_sites = 0;
inline int number_of_samples_shots_done = 0;
inline int number_of_samples_shots_keep = 0;
inline int number_of_reference_sample = 0;
inline int number_of_references_sites = 0;
inline int number_of_references_shots_done = 0;
inline int number_of_references_shots_keep = 0;
inline int number_of_samples = 0;
inline int number_of_pot_samples = 0;
inline int numb_method = 0;
inline int number_elements = 0;
inline int nb_sites_min = 0, number_shots_min = 0;
inline int black_noise_level = 0;

// --- settings ----------------------------------------------------------------
inline double tolerance = 0;
inline double first_begin = 0, first_end = 0;    // aluminium window, nm
inline double second_begin = 0, second_end = 0;  // iron window, nm
inline double third_begin = 0, third_end = 0;    // zinc window, nm
inline double fourth_begin = 0, fourth_end = 0;  // second zinc window, nm
inline double offsetwavelength = 0;
inline double first_limit_of_detection = 0;
inline double confidence_level_site = 0, correlation_min = 0;
inline rt::Fixed1<double, 6> calibration_reference_first, calibration_reference_second;
inline double calibration_reference_a_first = 0, calibration_reference_b_first = 0,
              calibration_reference_c_first = 0;
inline double calibration_reference_a_second = 0, calibration_reference_b_second = 0,
              calibration_reference_c_second = 0;
inline rt::Fixed1<int, 6> ind_calib_used_al, ind_calib_used_fe;
inline rt::Fixed1<int, 6> measure_at_location;  // measure_at_location_1 .. _6
inline rt::Fixed1<std::string, 6> c_measure_at_location;  // A4 texts
inline rt::Fixed1<std::string, 6> c_use_reference_first, c_use_reference_second;  // A4 texts
inline int calibration_fit_mode_first = 0, calibration_fit_mode_second = 0;
inline int sel_al = 0, sel_fe = 0;
inline int method_average = 0;
inline std::string result_folder_name;
inline rt::Fixed1<double, 4> dtb_wlength_nist;
inline rt::Array2<int> dtb_wlength;  // (e, 1..3), made by the peak location
inline rt::Fixed1<double, 50> conc_real_al, conc_real_fe;
inline std::string yes;  // "yes " once the yes/no conversion has run

// --- per-folder arrays (allocate_libs_cali / deallocate_libs_cali) -----------
inline rt::Array1<std::string> file_libs;  // (f) spectrum file names
inline rt::Array1<std::string> file_libs_addresst, file_libs_address;
inline rt::Array1<std::string> spectrum_file, quick_plot, fitbgd_file_libs;
inline rt::Array1<std::string> distribution_file_al, distribution_file_fe, hname_libs;
inline rt::Array1<std::string> shots_file, shots_file1, title_cloud;  // (m)
inline rt::Array2<double> wlength;     // (p, f)
inline rt::Array2<double> time_stamp;  // (s, f), day count
inline rt::Array3<double> intensity;   // (p, s, f)
inline rt::Array2<double> ave_intensity;  // (p, f)
inline rt::Array2<double> sum_al, max_al, wid_al, wid_loc_al, remove_al;       // (k, f)
inline rt::Array2<double> sum_al2, max_al2, wid_al2, wid_loc_al2, remove_al2;  // (k, f)
inline rt::Array2<double> sum_fe, max_fe, wid_fe, wid_loc_fe, remove_fe;       // (k, f)
inline rt::Array2<double> sum_zn, max_zn, wid_zn, wid_loc_zn, remove_zn;       // (k, f)
inline rt::Array2<double> sum_zn2, max_zn2, wid_zn2, wid_loc_zn2, remove_zn2;  // (k, f)
inline rt::Array2<double> ratios_alzn, ratios_fezn, ratios_zn2zn;              // (k, f)
inline rt::Array2<double> ratios_alzn_keep, ratios_fezn_keep;                  // (k, f)
inline rt::Array1<double> alzn_mean, fezn_mean, alzn_std, fezn_std;            // (f)
inline rt::Array1<double> alzn, fezn;                                          // (f)
inline rt::Array1<double> alzn_sm, fezn_sm, alzn_90, fezn_90, alzn_gau, fezn_gau;  // (f)
inline rt::Array1<double> alzn_all, fezn_all;                                  // (f)
inline rt::Array2<double> ave_alzn, ave_fezn, std_alzn, std_fezn;              // (m, a)
inline rt::Array2<double> ave_alzn_all, std_alzn_all;                          // (m, a)
inline rt::Array1<int> ind_site_reject_al, ind_site_reject_fe;                 // (t)
inline rt::Array1<double> conc_al, conc_fe;                                    // (q)

// --- other allocatable arrays of the kit --------------------------------------
inline rt::Array1<std::string> folder_libs;  // sample folder names
inline rt::Array1<std::string> libs_element;    // (entry) blank + label, 4 characters
inline rt::Array1<std::string> c_libs_element;  // (entry) whole line
inline rt::Array2<double> peak_position;        // (entry, 1..5)
inline rt::Array1<int> peak_selected;           // (entry)
inline rt::Array1<double> alzn_keep_on_sample, fezn_keep_on_sample;

// --- names of the kit's files ---------------------------------------------------
inline std::string foldername;  // LIBS calibration data root, ends with "/"
inline std::string subfoldername, foldername_result;
inline std::string ini_file, file_pot_sample, raw_data_file, csv_file_name;
inline std::string resultname, resulttemperatureplasma, instantavesite, instantaveshots;
inline std::string siteaverage_name, shotaverage_name;
inline std::string calibused, peaksearch, database;

// --- comma splitter (peak-search list, datalogging) -----------------------------
inline std::string csv_record;  // 1000 characters
inline std::string csv_char, csv_char_old;
inline int csv_loc = 0, csv_len = 0, csv_record_status = 0, csv_record_status_start = 0;
inline int value_count = 0;

// --- work values of the spectrum reader -------------------------------------------
inline int posi = 0, ind_libs = 0;
inline std::string dum_libs;  // 10 characters
inline int number_of_samples_sites_tmp = 0;

// --- calibration kit run: peak widths, fits, sample counts -----------------------
// Half-height level and crossing wavelengths of the last peak measured.
inline double wid_temp = 0, wid_left = 0, wid_right = 0;
inline rt::Array2<double> fit_bgd_param;  // (4, 3) background coefficients of the shot figure
inline double cali_al_intercept = 0, cali_al_slope = 0, cali_fe_intercept = 0, cali_fe_slope = 0;
inline rt::Array1<double> erroral, errorfe;  // (q) relative errors of the predictions, %
inline double alzn_cloud = 0, fezn_cloud = 0, alzn_cloud_std = 0, fezn_cloud_std = 0;
inline int number_of_shots_keep_al = 0, number_of_shots_keep_fe = 0;
inline int number_of_samples_sites_keep_al = 0, number_of_samples_sites_keep_fe = 0;
inline std::string calibname_al, calibname_fe, fit_values, potcalibname, allsample, allsample2,
    allsample_error;

}  // namespace state_variables
