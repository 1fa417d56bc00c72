// State of the ultrasonic analysis window: settings kept in its parameter
// files, the numbers the analysis uses, dialog texts, waveform counts and
// display scales, run flags, data-file captions, chooser lists and labels,
// and the per-dataset result arrays. The shared dataset arrays (wave, twi,
// ...) and counts (nwf, nwfr, sc, wf) live in the common group. Every
// variable starts zero, empty or unallocated; texts are held without
// trailing blanks, their declared length noted where it cuts a value.
#pragma once

#include <string>

#include "core/array.h"

namespace state_variables {

// --- Settings kept in the parameter files -----------------------------------
// Choices (1-based items of the Setting dialog's lists).
inline int i_scan_calc = 0;   // scan_type: 1 single, 2 complete
inline int adv_view = 0;      // advanced view on (1) / off (0)
inline int i_mode_calc = 0;   // calculation mode (2 = grain size)
inline int var = 0;           // x axis of the plots (1 = time)
inline int is = 0;            // thickness mode (1 = automatic)
inline int i_ref_select = 0;  // c_ref_select item
inline int temp_mat = 0;      // listmat item
inline int gsmet_t = 0;       // c_gscalib item
// Text fields as typed (declared lengths in brackets).
inline std::string cei;               // [6] sample thickness, mm
inline std::string cspec0;            // [20] reference grain size at T0, um
inline std::string cren;              // [6] echo number
inline std::string c_fmin_request;    // [6] minimum frequency, MHz
inline std::string cfilth;            // [6] maximum frequency, MHz
inline std::string c_th_sn;           // [10] minimum signal-to-noise ratio
inline std::string c_th_err;          // [10] maximum fitting error, %
inline std::string c_next_echo;       // [10] echoes used for the delay
inline std::string c_fminscan;        // [10] minimum frequency for the scan, MHz
inline std::string c_fmaxscan;        // [10] maximum frequency for the scan, MHz
inline std::string c_sync_man;        // [10] manual synchronisation threshold, V
inline std::string c_point_to_fit;    // [6] minimum number of spectrum points
inline std::string cwi;               // [6] sample width or diameter, mm
inline std::string crwn;              // [6] reference waveform number
inline std::string c_sync_auto;       // [20] automatic synchronisation switch
inline std::string c_pitch;           // [20] pitch-catch configuration switch
inline std::string c_pitch_windleft;  // [20] pitch-catch window delay, us
inline std::string c_ws_pitch;        // [20] pitch-catch window width, us
inline std::string c_severity;        // [255] severity for the confidence level
inline std::string c_f_low_pitch;     // [10] ratio-spectrum lower bound, MHz
inline std::string c_f_high_pitch;    // [10] ratio-spectrum upper bound, MHz
inline std::string c_fix_velocity;    // [10] fix sound velocity (1 yes, 0 no)
inline std::string c_const_velocity;  // [10] constant velocity, mm/us
inline std::string c_up;              // [10] silencing of the generation bang, us
inline std::string crave;             // [5] waveform averaging
inline std::string c_temp_dep_vel;    // [10] temperature dependence of velocity, 1e-4/C

// --- Numbers of the analysis (set independently of their text twins) --------
inline int imet = 0;  // technique: index into listmethod3_a (2 = single echo)
inline int harm = 0, cent = 0;
inline double up = 0.0;            // silencing of the generation bang, us
inline double fmin_request = 0.0;  // MHz
inline int rave = 0;               // waveform averaging
inline double ws = 0.0, fcut = 0.0, lcut = 0.0;
inline double ei = 0.0;      // sample thickness, m
inline double wi = 0.0;      // sample width or diameter, m
inline double dspec1 = 0.0;  // GS3 Kappa
inline double dspec2 = 0.0;  // GS3 Delta
inline double dspec3 = 0.0;  // GS3 Epsilon
inline double dspec0 = 0.0;  // reference grain size D0, um
inline double nlevel = 0.0;
inline double gfunc = 0.0;
inline double d_opt1 = 0.0, d_opt2 = 0.0;
inline int next_echo = 0;     // echoes used for the delay
inline int point_to_fit = 0;  // minimum number of spectrum points
inline double tsl = 0.0;
inline int cent_temp = 0;  // window centering: index into listmethod1
inline int gsmet = 0;
inline double dfit = 0.0;
inline int gainrem = 0;  // gain removal: index into listmethod2_a
inline int hfac = 0;
inline double d_th_lc = 0.0, d_th_sn = 0.0, d_th_bs = 0.0, d_th_n = 0.0;
inline double d_th_err = 0.0;  // maximum fitting error, %
inline double t_ref_t = 0.0;   // reference temperature
inline double d_sync_auto_val = 0.0;
inline double f_low_pitch = 0.0, f_high_pitch = 0.0;  // ratio-spectrum bounds, MHz
inline double d_fix_velocity = 0.0;
inline double d_const_velocity = 0.0;  // mm/us
inline double d_temp_dep_vel = 0.0;    // 1e-4 per C
inline int echo = 0, echo1 = 0;
inline double severity = 0.0;
inline int wf_ref = 0;                                   // reference waveform number
inline double d_ws_pitch = 0.0, d_pitch_windleft = 0.0;  // us
inline int func_ref = 0;

// --- Texts of the calibration and fraction dialogs (all [20] unless noted) ---
inline std::string cswn, cewn, cren1, cmas;  // [6] each
inline std::string cnlevel;
// GS3 Kappa, Delta, Epsilon; GS4 T0, a*T0.
inline std::string cspec1, cspec2, cspec3, cspec5, cspec6;
inline std::string cahl, cahh, cghl, cghh;      // H1 to H4 (C)
inline std::string cacl, cach, cgcl, cgch;      // C1 to C4 (C)
inline std::string crt02, crtmin2, crt1, crt2;  // C1 to C4 (s)
inline std::string ccri;
inline std::string ckp, cnexp;  // GS4 Factor, GS4 Exp
inline std::string c_opt1, c_opt2;
inline std::string c_scan_ti_ref;  // [8]

// --- Waveform counts, ranges and display state ----------------------------
inline int n2 = 0, n3 = 0;  // spectrum lengths (placeholder bounds at start)
inline int co2 = 0;
inline double d_rescale = 0.0;  // scale "ZOOM GRAPH (%)"
inline double d_rescale2 = 0.0;
inline double dt_rescale = 0.0;                  // maximum of "ZOOM GRAPH (%)"
inline double d_zospec = 0.0, d_zospecl = 0.0;   // spectrum x max, x min
inline double d_zospecy = 0.0, d_zospeca = 0.0;  // spectrum y min, y max
inline double dwf = 0.0;
inline int wf1 = 0, wstart = 0, wend = 0, wf1_m2 = 0;
inline double rb_of = 0.0, lb_of = 0.0;    // waveform x max, x min
inline double lb_of2 = 0.0, rb_of2 = 0.0;  // rb_of2: waveform y scale
// Enlarged-view flags of graphs 5 to 12 (0 = not enlarged).
inline int i_blo5 = 0, i_blo6 = 0, i_blo7 = 0, i_blo8 = 0, i_blo9 = 0, i_blo10 = 0, i_blo11 = 0, i_blo12 = 0;
inline int sf_m1 = 0, i_step_x = 0;
inline int length_command = 0, length_command1 = 0;
inline int scan_window1 = 0, scan_window2 = 0, scan_echo1 = 0, scan_echo2 = 0, scan_freq1 = 0, scan_freq2 = 0;
inline int i_choose_graph2 = 0;  // item of choose_graph3
inline int i_choose_graph = 0;   // item of choose_graph
inline double tot_full = 0.0;
inline int show_decay = 0;
inline int total_scan = 0;  // first bound of the per-scan result arrays

// --- Run flags and criteria switches --------------------------------------
inline int flag = 0, ind_fracvelo = 0, new_twi_length = 0, i_blank_file = 0, mult_file_engaged = 0,
           ref_null = 0, gain_correct_on = 0, ind_fracvelo2 = 0, i_mode_calc_before = 0;
inline int i_deep_scan_running = 0;  // 1 while the complete scan runs
inline int sync_auto = 0, i_pitch = 0;
inline int cri_lnoi = 0, cri_bs = 0, cri_fit = 0, cri_cal = 0;
inline int err_dtfile = 0, err_dil = 0, windows_option_criteria = 0, set_win_auto = 0;
inline std::string cri_light_msg;  // [20]
inline int i_fil_wind3 = 0;        // 1 while "Recrystallized fraction from Velocity" is open
inline int i_fil_wind4 = 0;        // 1 while "Grain size calibration parameters" is open
inline int i_fil_wind5 = 0;        // 1 while "Grain size estimation" is open
inline int mm_mult_proc = 0, i_nofile = 0, i_select_other_folder6 = 0;

// --- Current data files ([255] each; captions until a dataset is loaded) ---
inline std::string outputfname, ascanfile, dtfile, dilfile, ascanfiler, dtfiler;

// --- Chooser lists: items joined by "|", choice counted from 1 ------------
inline std::string list_of_ascan;  // [10000] file list of the main window
inline std::string choose_graph;   // [1000]
inline std::string choose_graph3;  // [1000]
inline std::string listmethod1;    // [255] window centering methods
inline std::string listmat;        // [255] materials of the Setting dialog (ten)
inline std::string c_gscalib;      // [2000] grain-size calibrations
inline std::string c_ref_select;   // [255] reference states
inline std::string scan_type;      // [2000]

// Names printed by the reports and table labels (fixed arrays, 1-based).
inline rt::Fixed1<std::string, 11> listmat_a;     // [255] material names by mat
inline rt::Fixed1<std::string, 2> listmethod3_a;  // [255] techniques by imet
inline rt::Fixed1<std::string, 4> listmethod2_a;  // [255] gain removal by gainrem
inline rt::Fixed1<std::string, 8> c_table_flag3;  // [200] labels of the criteria table
inline rt::Fixed1<std::string, 4> c_table_flag1;  // [200] labels of the results table

// --- Per-dataset arrays (placeholders until a dataset is loaded) ----------
inline rt::Array2<double> lbr, rbr;  // (1:1,1:2) at start
inline rt::Array1<double> max_amplitude_echo_ref, max_amplitude_echo_ref_temp;
// One value per waveform, (1:nwf).
inline rt::Array1<double> ratio_freq_spec1, max_amplitude_echo, delay_dec, wave_norm, max_amplitude_echo_temp,
    max_amplitude_echo_time, time_decay_1, time_decay_2, time_decay_1_e, time_decay_2_e, hvel, fve, rfrac_m2,
    intv2, hcut_2, fmax_t2, fhve, ampcor, mean_noise, mean_noise_f, n_sync, ratio_freq_spec, vel, e, thick,
    bp, delay, bp_err, death2, de1, de2, de4, dec, t, ti, noise, delay_err, k_1, k_2, k_3, k_4, k_5, k_6, k_7,
    lcut_2, gs_m1, fondl, famp, x_pos, y_pos, flag_pos, deep_gs, deep_d_confidence, deep_bp, valp,
    light_power_c, fl_cri_light, fl_cri_sync, fl_cri_lnoi, fl_cri_bs, fl_cri_fmax, fl_cri_fit, fl_cri_cal,
    rms_laser_noise, rms_signal, fact_hpfil, fact_hpfilr, rms_bs_ampl, rms_back_noise, num_std, num_std1,
    std_deep_gs, std_deep_bp, num_glob_conf, std_global_conf, bp_c, gs_m1_c;
inline rt::Array1<double> flag_del, flag_syn;
inline rt::Array1<int> n_decay, ind_d_conf;
inline rt::Array1<float> sat_amplitude_c, sat_amplitude_r;  // single precision
// Spectra.
inline rt::Array1<double> f, fr;                         // (1:n2)
inline rt::Array1<double> fa, amprat, att, out1, out2;   // (1:n3)
inline rt::RowArray2<double> fftwavnoise, fftwav, fftwav2;  // (waveform, 1:n2)
inline rt::Array2<double> att2;                          // (waveform, 1:n3)
inline rt::Array2<double> p3, a_w, a_x;                  // (waveform, 1:3)
inline rt::Array2<double> att1;                          // (waveform, 1:4)
inline rt::Array2<double> out6;                          // (waveform, 1:40)
inline rt::Array2<double> fh, ffth;                      // (waveform, 1:50)
inline rt::RowArray2<double> wave_rec;                    // (waveform, sample)
inline rt::RowArray2<double> xc2_wf;                      // (waveform, sample)
inline rt::Array3<double> co_xcor;                       // (1:3, 1:2, waveform)
// Header values of the loaded A-scan files (current, reference), as the
// readers hand them back: zupel_ver -1 version 4, 1 version 5, 2 version 7,
// 3 version 1, 0 not recognised; vc volts per count, vo volt offset, ts the
// header time stamp; max_twi the time window kept (us); exi 1 when the
// version 4/5 reader took the file; wfr the reference waveform number.
inline int zupel_ver = 0, zupel_verr = 0, exi = 0, wfr = 0;
inline double vc = 0.0, vcr = 0.0, vo = 0.0, vor = 0.0, ts = 0.0, tsr = 0.0, max_twi = 0.0;
// Simulator series of the loaded dataset (nwfg_m2 samples): time (s),
// temperature (K), dilatation change (m, against the second data row) and
// transformed fraction; the time, dilatation and temperature columns and
// the thermocouple number named by the trigger file.
inline int nwfg_m2 = 0, coldil = 0, coltim = 0, tgle = 0, tc = 0;
inline rt::Array1<double> timeg_m2, temp_m2, dill_m2, ftrans_m2;
// Reference dataset.
inline rt::Array1<double> tr, tir;            // (1:nwfr)
inline rt::RowArray2<double> fftwavr, fftwav2r;  // (1:nwfr, 1:n2)
// Complete scan: (scan, waveform) and per scan.
inline rt::Array2<double> d_bp_scan, d_gs_scan, d_conf_scan, d_confidence, dc_fl_cri_ligh, dc_fl_cri_sync,
    dc_fl_cri_bs, dc_fl_cri_fit, dc_fl_cri_lnoi, dc_fl_cri_cal;
inline rt::Array1<double> frac_freq;

// --- Main window body: widget identifiers and layout cursor ---------------
inline int i_open = 0, i_table1_log = 0, i_table1_log1 = 0;
inline int id_progress = 0, id_progress1 = 0, id_progress2 = 0;  // progress bars 0..100
inline int imes = 0;                                             // A-scan file list
inline int id_choose_graph = 0, id_choose_graph2 = 0;            // graph lists of the two draw areas
inline int i_table_flag = 0, i_table_flag1 = 0;                  // quality-flag tables
// Step buttons: start group (moves wstart) and end group (moves wend).
inline int i_adscal0_m1 = 0, i_adscal1_m1 = 0, i_adscal2_m1 = 0, i_adscal3_m1 = 0, i_adscal00_m1 = 0,
           i_adscal11_m1 = 0, i_adscal22_m1 = 0, i_adscal33_m1 = 0;
inline int i_adscal0_2_m1 = 0, i_adscal1_2_m1 = 0, i_adscal2_2_m1 = 0, i_adscal3_2_m1 = 0,
           i_adscal00_2_m1 = 0, i_adscal11_2_m1 = 0, i_adscal22_2_m1 = 0, i_adscal33_2_m1 = 0;
inline int igetvalue1 = 0, igetvalx = 0, igetvaly = 0;  // GET VALUE and its two read-outs
inline std::string cgetvalx, cgetvaly;                  // [255] read-out texts
inline int icwa = 0, iatt = 0;                          // upper and lower draw areas
inline int i_lb_of = 0, i_rb_of = 0, i_rb_of2 = 0, i_zospecl = 0, i_zospec = 0, i_zospecy = 0, i_zospeca = 0,
           i_rescale = 0;                   // the eight view scales
inline int ixpos = 0, iypos = 0, spac = 0;  // layout cursor and spacing, pixels
inline double d_scsi = 0.0;                 // scale spacing
inline int nclr = 0;                        // colour value of (rr, gg, bb)
inline std::string charfont4;               // [255] font of the window's widgets
inline int n_report = 0;                    // lines of the message log at its last refresh

// --- File > Open: listings, selection and the files of the loaded dataset ----
inline rt::Fixed1<std::string, 30> gname;        // [255] file names of the reference measurement
inline rt::Array1<std::string> lis1, lis2;       // [100] names behind the items of a listing (1 = "Blank")
inline std::string cl1_s;                        // [30000] list text of the folder list
inline int n_file = 0;                           // entries of the last listing
inline int flag2 = 0;                            // listing counter: 1 fills lis1, 2 fills lis2
inline int asc = 0, ascr = 0;                    // items of the current file and of its reference
inline rt::Array1<int> i_mult_fil, id_mult_fil;  // check state and widget of item k (k >= 2)
inline rt::Array1<int> i_mul_asc, i_mul_ascr;    // items of the m-th selected file and of its reference
inline int mm_scan_only = 0;                     // number of selected files (0..10)
inline int folder_number = 0;                    // item chosen in the folder dialog
inline int i_select_other_folder2 = 0, i_select_other_folder3 = 0, i_select_other_folder5 = 0;
inline int id_file_count = 0;   // selection gauge of the file dialog
inline rt::Fixed1<int, 9> id0;  // list widgets of the file dialog (only element 2 is made)
inline int ref_file_not_selected = 0, suggest_t_ref = 0, flag_multi = 0;
inline int submit_clicked = 0;  // 1 while a scan started by SUBMIT runs
inline int i_flag_batch = 0;    // 1 while a batch over all waveforms runs
inline int deep_option = 0;     // 1 while a complete scan drives the loads
inline int i_pre_scan = 0;
inline int i_list_ascan_file = 0;  // item chosen in the A-scan file list
// Full paths (folder "/" name) of the current A-scan, trigger and simulator
// files and of the reference A-scan and trigger files ([255] each).
inline std::string ascanfile1, dtfile1, dilfile1, ascanfile1r, dtfile1r;
inline rt::Array1<std::string> ascan_batch, ascanr_batch, ascan_batch_t;  // [255], 1..mm_scan_only
inline rt::Array1<std::string> ascan_part;                                // [255] names without ".ascan"
inline int nargs = 0, nargs2 = 0;
inline std::string out_date;  // [30] stamp of time_and_date5
inline int ind_dt_ref = 0;    // 0 current, 1 reference trigger file (passed to the reader)
inline int ival = 0;          // answer of the last yes/no box (1 yes, 0 no)
inline int run_in_progress = 0;
// 1 once a load has read a whole dataset, 0 while a load runs or after it stopped.
inline int dataset_complete = 0;  // 1 while a load, preparation, batch or fit loop runs

// --- Reference waveform choice ----------------------------------------------
inline double ti_ref_t = 0.0;  // target time, s
inline double ti_ref = 0.0;    // time of the reference shot, s
inline double t_ref = 0.0;     // temperature of the reference shot, C

// --- Parameter files: the texts without start values and the I/O statuses ----
inline std::string c_scan_t_ref;                    // [8] reference temperature T0, C
inline std::string c_max_twi;                       // [10] length of the A-scan, us
inline std::string ceps_l, cgamma_fac, cgamma_exp;  // [15] calibration texts
inline std::string cmat1, cmat5, cmat4;             // [100] density, Young modulus, expansion
inline rt::Fixed1<int, 50> ioi;                     // status of each statement of the file procedures
inline std::string dum_default;                     // [100]

// --- Synchronisation optimum -------------------------------------------------
inline int optim_test = 0, mm_scan = 0;

// --- Scan report: project, pages, figures and builds ------------------------
// (Declared lengths in brackets; texts held without trailing blanks.)
inline std::string project_name;          // [255] project name in force, cleaned
inline std::string project_name2;         // [255] project name without blanks
inline std::string c_session_folder;      // [1000] result folder of the complete scan
inline std::string c_pdf_session_file;    // [1000] path of the moved report PDF
inline std::string c_param_session_file;  // [1000] path of the copied parameter file
// Project-name dialog: form, OK, Cancel, label, text field.
inline int i_get_session_file = 0, id_i_get_ses_ok = 0, id_i_get_ses_cancel = 0, id_i_get_ses_lab = 0,
           id_i_get_ses_fname = 0;
// Result page of each file of the complete scan ([255]) and the file in work.
inline rt::Array1<std::string> c_index_file1;
inline int i_mm_mult_proc = 0;
inline rt::Fixed1<double, 2> lb, rb;  // echo window bounds, us
// Reference and raw waveform figures of the report ([255]); table name [200].
inline std::string name_fig_plwfr, title_plwfr, ref_wfm_name, name_fig_plwf, title_plwf;
inline std::string vname1;
inline std::string fname7;  // [255] path tested for existence
inline int k_file = 0;      // its result (0 = exists)
// Material page: averages of the property procedure (1 isostrain, 2
// isostress, 3 Hill), density kg/m^3, shown values and their texts ([100]).
inline rt::Fixed1<double, 3> lame, mulame, ca, young, pmat2;
inline double dens = 0.0, pmat1 = 0.0, pmat4 = 0.0;
inline std::string cmat2;
inline int id_deep_option_sel = 0;  // parameter table of the Setting window
// --- end of the scan report block --------------------------------------------

// --- Analysis of the current waveform, reference gain and attenuation law ---
// The material values (lame, mulame, ca, young, dens, pmat1, pmat2, pmat4,
// cmat2) and the gates lb, rb (gate 1, gate 2) are declared with the scan
// report above. Lattice parameter of the material model, m:
inline double lp = 0.0;
// Gates of the current waveform in the reference method (us, 1:2).
inline rt::Array1<double> lbc, rbc;
inline int i_rave = 0;                 // reference waveform whose gates are placed
inline double pitch_windleft = 0.0;    // pitch-catch window start, us
inline double del = 0.0;               // expected echo period, us
inline double hcut = 0.0;              // upper cut frequency, MHz
inline double cri = 0.0;               // frequency-window step of the complete scan (0 otherwise)
inline double tref = 0.0, fmax = 0.0;  // by-products of the delay measurement
inline double peak = 0.0, erp = 0.0, erd = 0.0, gxc = 0.0, max_amp_rat = 0.0;
inline int n6 = 0, n8 = 0, i_fit9 = 0, s = 0;
inline rt::Array1<double> gaux, gauy;                // peak refinement work arrays (delay measurement)
inline rt::Fixed1<double, 3> a, w, x, y;             // peak, gate spectrum models, attenuation law
inline rt::Fixed1<std::string, 20> fit_file1;        // [255] fit files of the single analysis
inline rt::Array1<double> out5;                      // (1:50) fit results of the spectrum script
inline rt::Array2<double> sout1, sout2;              // (1:100, 1:2) smoothed gate spectra
inline rt::Array1<double> x_decay, y_decay;          // (1:10) echo times (us) and amplitudes
inline rt::Array1<double> x_decay_fit, y_decay_fit;  // (1:100) fitted decay curve
inline rt::Fixed1<double, 4> f_at;                   // evaluation frequencies of att1, MHz
// Calibration laws: GS4 T0, a*T0, factor, exponent; degree of inhomogeneity
// and the temperature law of the inhomogeneity (law 11); law 2 constants.
inline double dspec5 = 0.0, dspec6 = 0.0, kp = 0.0, nexp = 0.0;
inline double deps_l = 0.0, dgamma_exp = 0.0, dgamma_fac = 0.0;
inline double eta = 0.0, a1 = 0.0, a2 = 0.0;
// Reference gain (dB/mm/MHz3): in force, before the last call, expected b of
// the reference state; 1 while the reference waveform is analysed.
inline double gain_b = 0.0, gain_b_before = 0.0, gain_b1 = 0.0;
inline int test_dum = 0, wf_temp = 0;
// Reference-time mode of the corrected b: the three b values after ti_ref,
// their times or temperatures, and their mean.
inline rt::Fixed1<double, 3> bp_sync_ave, x_sync_ave;
inline double b_ref = 0.0;
inline int ind_get = 0;  // set by the fraction-from-velocity calculations, cleared by a preparation

// --- Single scan: batch passes and spectral fit scripts ---------------------
// (The working-file names fit_file are declared with the averaging below.)
inline rt::Fixed1<double, 2> y_err;  // errors of a and b of the attenuation law a + b f^3
inline int wf_ref_temp = 0;          // waveform the zero-crossing pass aligns on
inline int error = 0;                // 1 when the synchronisation screening found no crossing

// --- Grading record and single-scan export ----------------------------------
// The criterion arrays dc_fl_cri_* (light, synchronisation, signal to noise,
// signal to background, attenuation fit, calibration), d_confidence (scan
// row, waveform; 0 to 1) and frac_freq (scan row) are declared with the scan
// arrays above; mm_scan is the row in force. Count of graded waveforms whose
// fit window ran past the measured bandwidth:
inline int ind_frac_freq = 0;
// 1 while the grading and the single-scan export work for a scan (the
// export then accumulates instead of showing its dialog), 0 otherwise.
inline int i_deep_scan_running2 = 0;
// Attenuation column names of the single-scan table ([200], 1:4) and their
// frequencies (MHz).
inline rt::Fixed1<std::string, 4> name_att;
inline rt::Fixed1<double, 4> f_at_m5;
inline std::string scan_output_file;  // [2000] step table of a complete scan
inline double ofvt1 = 0.0;            // temperature C1 of the velocity offset, C
inline int good_waveform = 0;         // accepted waveforms of the last scan-mode export

// --- Waveform averaging and amplitude operations -----------------------------
// Names of the batch analysis' working files ([255] each); element 6 is the
// block file of the interpolated spectra.
inline rt::Fixed1<std::string, 20> fit_file;
// Shared scratch counters (row limit and column of the averaging).
inline int const1 = 0, const2 = 0;
// Columns 1 to 5 of every spectrum block as read (row, waveform column) and
// the moving averages of columns 2 and 3.
inline rt::Array2<double> fff, out11, out22, cro11, cro22, out111, out222;
inline std::string dum11;  // [1] separator record of the block file
// 1 where wave_rec(i, :) holds the copy taken by Rectify for the loaded
// dataset (renewed with it), else 0.
inline rt::Array1<double> wave_rec_held;
// --- end of the averaging and amplitude block --------------------------------
// --- Fraction, dilatometry, C-scan and scan-result dialogs -------------------
// Fraction transformed from velocity: texts ([20]) of C1 to C4 and their
// values (C; C1 is ofvt1 above), the lever-rule counter and the four offset
// parameters the lever rule leaves.
inline std::string cofvt1, cofvt2, cvgcl, cvgch;
inline double ofvt2 = 0.0, vgcl = 0.0, vgch = 0.0;
inline int ifv = 0;
inline rt::Fixed1<double, 4> paroffvel;
// Recrystallised fraction: times C1 to C4 (s) and the further fit results.
inline double rt02 = 0.0, rtmin2 = 0.0, rt1 = 0.0, rt2 = 0.0;
inline double intercept_m2 = 0.0, slope_m2 = 0.0, i2 = 0.0, i3 = 0.0;
// Dilatometry fraction: mode of the lever rule (1 heating and cooling, 2
// heating, 3 cooling, 4 none), slopes, intercepts and event temperatures (K).
inline int qw_m2 = 0;
inline rt::Fixed1<double, 4> clem_m2, absi, tg_m2;
// "Already open" flags: 1 while "Fraction Transformed from Dilatometry" (1) /
// "Fraction Transformed from Velocity" (2) is open.
inline int i_fil_wind1 = 0, i_fil_wind2 = 0;
// Widgets of the dilatometry dialog: form, draw area, schematic button,
// label, Calculate, the eight temperature fields; the two band-limit fields.
inline int id_fracdilato = 0, i_image_dilato = 0, i_displays = 0, i_temp9 = 0, ion_dhe = 0;
inline int iahl = 0, iahh = 0, ighl = 0, ighh = 0, iacl = 0, iach = 0, igcl = 0, igch = 0;
inline int i_opt1 = 0, i_opt2 = 0;
// Widgets of the two fraction-from-velocity dialogs (the OK button id_ok is
// shared by them).
inline int id_fracvelo = 0, i_image_velocity = 0, i_displays1 = 0, iofvt1 = 0, iofvt2 = 0, ivgcl = 0,
           ivgch = 0, ion_dve = 0, i_la1 = 0, i_la2 = 0, i_la3 = 0, i_la4 = 0, id_ok = 0;
inline int id_fracrec = 0, i_image_rec = 0, i_displays2 = 0, i_displays3 = 0, i_displays4 = 0, irt02 = 0,
           irtmin2 = 0, irt1 = 0, irt2 = 0, ion_dre = 0, i_la5 = 0, i_la6 = 0, i_la7 = 0, i_la8 = 0;
// C-scan reconstruction: field texts ([10]) and values (steps in mm, the
// simulator column of the sensor position, stationary waveforms discarded at
// each position), the table path ([255]), the positions of the simulator
// lines (0.1 mm) and the dialog's widgets.
inline std::string c_x_incre, c_y_incre, c_col_zupelpos, c_reject_wfm;
inline double x_incre = 0.0, y_incre = 0.0;
inline int col_zupelpos = 0, reject_wfm = 0;
inline std::string cscan_file;
inline rt::Array1<double> zupel_pos;
inline int i_cscan = 0, id_cscan1 = 0, id_cscan2 = 0, id_cscan3 = 0, id_cscan4 = 0, id_cscan5 = 0,
           id_cscan6 = 0;
// Scan result viewer: grain-size table of the last file of a complete scan
// ([255], ends in "GS.txt"), the two images shown ([255]) and the widgets.
inline std::string outputfname_deep, c_outputfname_deep, c_outputfname_deep2;
inline int i_result_scan = 0, id_i_result_scan = 0, id_i_result_show = 0, i_image_result = 0,
           i_image_result2 = 0;
// --- end of the fraction, dilatometry, C-scan and viewer block ---------------

// --- Setting window: widgets, layout and read-back bookkeeping ---------------
// The form, its "Menu" and entries (save as default, reset, load last used),
// the four push buttons, the scan-type box, the two toggles and the six
// drop-down lists besides the plot-axis list (brenok::iplo). Table 1 is
// id_deep_option_sel (declared with the scan report), table 2
// id_deep_option_sel2. All 0 until the window is first built.
inline int i_opt_win = 0, i_opt_win1 = 0, i_opt_win2 = 0, i_opt_win3 = 0, i_opt_win4 = 0;
inline int i_deep_option_update = 0, i_deep_option_ok = 0, i_save = 0, i_stop_process = 0;
inline int id_scan_calc = 0, i_adv_view = 0, i_show_decay = 0;
inline int id_mode_calc = 0, id_listmethod1 = 0, id_mat = 0, id_dil = 0, id_gsmet = 0, id_ref_select = 0;
inline int id_deep_option_sel2 = 0;
inline rt::Array1<double> colwidth;  // relative column widths of the tables (negative: per cent)
// Tracking flags of the quality criteria, cleared whenever the window is built.
inline int i_cri_ligh_track = 0, i_cri_lnoi_track = 0, i_cri_bs_track = 0, i_cri_fmax_track = 0,
           i_cri_fit_track = 0, i_cri_cal_track = 0, i_cri_sync_track = 0;
// Pitch-catch toggle and text fields that no window creates (0).
inline int id_pitch = 0, i_pitch_windleft = 0, i_ws_pitch = 0;
// Read-back memory: the manual threshold at its last change (V), the
// synchronisation switch of the last read-back, and the lower-frequency
// error flag cleared by every read-back.
inline double d_sync_auto_val_temp = 0.0;
inline int sync_auto_temp = 0, err_fmin = 0;
// --- end of the Setting window block ------------------------------------------

// --- Complete scan: page names, per-file names and per-step state ----------
// Pages of file k ([255] each, 1..mm_scan_only): file<k>.rst, scan-detail<k>.rst
// and its path (the result page path c_index_file1 is declared above).
inline rt::Array1<std::string> c_index_file, c_index_file2t, c_index_file2;
// Grain-size table of file k and its display name ([255], 1..mm_scan_only).
inline rt::Array1<std::string> output_file_gen, output_file_gen_short;
inline std::string outputfname_deep_att;  // [255] attenuation-model table (GS table: outputfname_deep above)
inline int i_deep = 0, ii_deep = 0, iii_deep = 0;  // echo, window index, frequency step in work
// 1 after the first computed step of a window: the analysis chain may skip
// the synchronisation and the high-pass filter it has already done.
inline int syncwav3_done = 0, hpfilt_sing_done = 0;
inline int mm_dum = 0;                  // 0, 1 (signal-to-noise section written), 2 (a step passed)
inline int i_frac_freq = 0;             // 1 once the bandwidth test of the window failed
inline double ave_gain_b = 0.0;         // mean reference gain of the passed steps
inline int n_ave_gain_b = 0;            // number of passed steps
inline int ind_n6 = 0;                  // lines of the gain table of the last file
inline rt::Array1<double> sync_frac;    // (1:20) ratings of the threshold trials, %
inline std::string sign_to_noise_file;  // [255] last signal-to-noise table written
inline std::string c_sum_session_fig;   // [1000] summary figure of the session
inline int n_pre = 0, i_pre = 0;        // pre-scan waveforms and counter
// --- end of the complete-scan block -------------------------------------------

// --- Grain-size estimation and calibration dialogs, schematics -------------
// "Grain size estimation": form, heading label, fields, Calculate button and
// the draw area of the result figure; the field texts ([255]; c_expat3 [6]).
inline int i_expat1 = 0, i_expat2 = 0, i_expat3 = 0, i_expat5 = 0, i_expat6 = 0, i_expat7 = 0, i_expat8 = 0,
           i_expat16 = 0, i_expat17 = 0, i_image1 = 0;
inline std::string c_grainscatt;  // [1000] heading
inline std::string c_expat3, c_expat7, c_expat8, c_expat16, c_expat17;
// Fit band (MHz), velocity of the normalisation (m/s), attenuation offset
// (dB/mm): the values last read by Calculate.
inline double d_expat7 = 0.0, d_expat8 = 0.0, v_temp = 0.0, off_att = 0.0;
// Paths ([255]): averaged spectrum, Stanke-Kino curve, the two residual and
// the two normalised-point files, the two calibration tables, the figure.
inline std::string c_expat5, c_expat9, c_expat10, c_expat11, c_expat12, c_expat13, c_expat14, c_expat15;
inline std::string figure_pre1;
// "Grain size calibration parameters": form, draw area, buttons, fields.
inline int id_graincalib = 0, i_image_cal1 = 0, i_displays6 = 0, ion_calib1 = 0, ion_calib2 = 0;
inline int ispec0 = 0, ispec1 = 0, ispec2 = 0, ispec3 = 0, ispec5 = 0, ispec6 = 0, ikp = 0, inexp = 0;
// The complete scan's outputfname_deep_att and ave_gain_b, which the
// attenuation-curve entry reads, are declared with the complete-scan block.
// --- end of the grain-size dialogs block -----------------------------------

}  // namespace state_variables
