// Start values of the ultrasonic analysis window: its settings (as the
// parameter files store them), the numbers of the analysis, the dialog
// texts, waveform counts and display scales, run flags, data-file captions,
// and the item lists of its choosers with the names its reports print.
//
// Text fields and the numbers the analysis uses are set independently and
// some differ at start on purpose (cspec0 "5" against dspec0 4.0, c_th_sn "3"
// against d_th_sn 1.0); lengths typed in mm are held in m (ei, wi). Values
// marked single are single-precision constants widened to double, which is
// what the saved parameter files and results were computed with.
#include "core/state_variables.h"
#include "shell/guibox_intipara.h"

namespace guibox {

namespace sv = state_variables;

namespace {

constexpr double single(float v) { return static_cast<double>(v); }

void parameter_file_settings() {
  // Choices: complete scan, grain-size mode, time axis, automatic thickness,
  // "Auto Ref at temperature ", "Steel", "Cal: Austenite (T > 890C)".
  sv::i_scan_calc = 2;
  sv::adv_view = 0;
  sv::i_mode_calc = 2;
  sv::var = 1;
  sv::is = 1;
  sv::i_ref_select = 2;
  sv::temp_mat = 1;
  sv::gsmet_t = 1;
  // Text fields keep their leading blanks.
  sv::cei = "  3.0";
  sv::cspec0 = "5";
  sv::cren = "1";
  sv::c_fmin_request = "  5";
  sv::cfilth = "15";
  sv::c_th_sn = "3";
  sv::c_th_err = "15";
  sv::c_next_echo = "1";
  sv::c_fminscan = "2";
  sv::c_fmaxscan = "25";
  sv::c_sync_man = "0.05";
  sv::c_point_to_fit = " 4";
  sv::cwi = "  10.";
  sv::crwn = "  5";
  sv::c_sync_auto = "1";
  sv::c_pitch = "0";
  sv::c_pitch_windleft = "5.";
  sv::c_ws_pitch = "9.";
  sv::c_severity = "10";
  sv::c_f_low_pitch = "2";
  sv::c_f_high_pitch = "4";
  sv::c_fix_velocity = "0";
  sv::c_const_velocity = "5.9";
  sv::c_up = "0.25";
  sv::crave = " 1";
  sv::c_temp_dep_vel = "-1.5";
}

void analysis_numbers() {
  sv::imet = 2;  // single echo technique
  sv::harm = 1;
  sv::cent = 1;
  sv::up = 0.25;
  sv::fmin_request = 5.0;
  sv::rave = 1;
  sv::ws = 0.4;
  sv::fcut = 5.0;
  sv::lcut = 5.0;
  sv::ei = single(0.003f);  // m
  sv::wi = single(0.01f);   // m
  sv::dspec1 = single(2.346e-05f);
  sv::dspec2 = single(0.02416f);
  sv::dspec3 = single(0.2309f);
  sv::dspec0 = 4.0;  // um
  sv::nlevel = single(0.1f);
  sv::gfunc = 1.0;
  sv::d_opt1 = 4.0;
  sv::d_opt2 = 7.0;
  sv::next_echo = 1;
  sv::point_to_fit = 4;
  sv::tsl = 1.0;
  sv::cent_temp = 5;  // "Auto. Window Centering"
  sv::gsmet = 2;
  sv::dfit = 10.0;
  sv::gainrem = 2;  // maximum of the amplitude ratio
  sv::hfac = 1;
  sv::d_th_lc = 40.0;
  sv::d_th_sn = 1.0;
  sv::d_th_bs = 1.0;
  sv::d_th_n = 4.0;
  sv::d_th_err = 15.0;
  sv::t_ref_t = 900.0;
  sv::d_sync_auto_val = single(0.05f);
  sv::f_low_pitch = 2.0;
  sv::f_high_pitch = 4.0;
  sv::d_fix_velocity = 0.0;
  sv::d_const_velocity = single(5.9f);  // mm/us
  sv::d_temp_dep_vel = -1.5;
  sv::echo = 1;
  sv::echo1 = 1;
  sv::severity = 10.0;
  sv::wf_ref = 1;
  sv::d_ws_pitch = 9.0;
  sv::d_pitch_windleft = 5.0;
  sv::func_ref = 0;
}

void dialog_texts() {
  sv::cswn = "  2";
  sv::cewn = "  4";
  sv::cren1 = "  3";
  sv::cmas = "  1";
  sv::cnlevel = "0.1";
  sv::cspec1 = "2.346e-5";
  sv::cspec2 = " 0.02416";
  sv::cspec3 = "  0.2309";
  sv::cspec5 = " 900.0";
  sv::cspec6 = " 5.0";
  // Phase-fraction bounds from dilatation and recrystallisation times.
  for (std::string* s : {&sv::cahl, &sv::cahh, &sv::cghl, &sv::cghh, &sv::cacl, &sv::cach, &sv::cgcl,
                         &sv::cgch, &sv::crt02, &sv::crtmin2, &sv::crt1, &sv::crt2})
    *s = "  0.0";
  sv::ccri = "  0";
  sv::ckp = " 4.0";
  sv::cnexp = " 0.5";
  sv::c_opt1 = "4.0";
  sv::c_opt2 = "7.0";
  sv::c_scan_ti_ref = "1";
}

void counts_and_display() {
  // nwf, n2, n3, nwfr and total_scan are also the placeholder bounds.
  sv::n2 = 2;
  sv::nwf = 20;
  sv::co2 = 0;
  sv::d_rescale = 0.0;
  sv::d_rescale2 = 0.0;
  sv::dt_rescale = 100.0;
  sv::d_zospec = 40.0;
  sv::d_zospecl = 0.0;
  sv::d_zospecy = -2.0;
  sv::d_zospeca = 8.0;
  sv::dwf = 10.0;
  sv::wf1 = 2;
  sv::wf = 10;
  sv::wstart = 2;
  sv::wend = 100;
  sv::nwfr = 1;
  sv::n3 = 2;
  sv::wf1_m2 = 2;
  sv::rb_of = 6.0;
  sv::lb_of = 0.0;
  sv::lb_of2 = 1.0;
  sv::rb_of2 = 20.0;
  sv::i_blo5 = sv::i_blo6 = sv::i_blo7 = sv::i_blo8 = 0;
  sv::i_blo9 = sv::i_blo10 = sv::i_blo11 = sv::i_blo12 = 0;
  sv::sf_m1 = 1;
  sv::i_step_x = 1;
  sv::length_command = 50;
  sv::length_command1 = 1;
  sv::scan_window1 = 1;
  sv::scan_window2 = 5;
  sv::scan_echo1 = 2;
  sv::scan_echo2 = 2;
  sv::scan_freq1 = 1;
  sv::scan_freq2 = 20;
  sv::i_choose_graph2 = 13;  // "Temperature Time"
  sv::i_choose_graph = 1;
  sv::tot_full = 0.0;
  sv::show_decay = 0;
  sv::total_scan = 1;
}

void run_flags_and_files() {
  sv::flag = sv::ind_fracvelo = sv::new_twi_length = sv::i_blank_file = 0;
  sv::mult_file_engaged = 0;
  sv::ref_null = 1;
  sv::gain_correct_on = sv::ind_fracvelo2 = sv::i_mode_calc_before = sv::i_deep_scan_running = 0;
  sv::sync_auto = 1;
  sv::i_pitch = 0;
  // The velocity-fraction dialog opens with its computed defaults while C1 is 0.
  sv::ofvt1 = 0.0;
  sv::cofvt1 = sv::cofvt2 = sv::cvgcl = sv::cvgch = "";
  sv::cri_lnoi = sv::cri_bs = sv::cri_fit = sv::cri_cal = 1;
  sv::err_dtfile = sv::err_dil = sv::windows_option_criteria = sv::set_win_auto = 0;
  sv::cri_light_msg = "No ascan loaded";
  sv::i_fil_wind3 = sv::i_fil_wind4 = sv::i_fil_wind5 = sv::mm_mult_proc = 0;
  sv::i_nofile = 1;
  sv::i_select_other_folder6 = 1;

  sv::outputfname = "Output file name";
  sv::ascanfile = "Ascan File";
  sv::dtfile = "DT File";
  sv::dilfile = "Gleeble File";
  sv::ascanfiler = "Ref. Ascan File";
  sv::dtfiler = "Ref. DT File";
}

}  // namespace

void defaults_ultrasonic_settings() {
  parameter_file_settings();
  analysis_numbers();
  dialog_texts();
  counts_and_display();
  run_flags_and_files();
}

void defaults_ultrasonic_lists() {
  // Items keep their inner and trailing blanks: the kit shows them as they stand
  // and the parameter files store the choice by position.
  sv::list_of_ascan = join_items({"List of ascan", "", "", "", ""}, 10000);
  sv::choose_graph = join_items({"Current Waveform", "Reference Waveform", "Delay Amplitude",
                                 "Echo Amplitude", "Waveform Spectrum", "Attenuation spectrum"},
                                1000);
  sv::choose_graph3 = join_items({"Thickness", "Noise", "Xcorrelation", "Velocity", "Signal/Noise",
                                  "Bandwidth", "Standard Error", "Attenuation", "Grain size Var.",
                                  "Grain size", "Fract. Transform.", "Fraction Recrist.", "Temperature Time"},
                                 1000);
  sv::listmethod1 =
      join_items({"Window Centering on Minima", "Window Centering on Maxima", "Window Centering on Max/Min",
                  "Window Centering on Min/Max", "Auto. Window Centering"},
                 255);
  sv::listmat = join_items({"Steel", "Aluminum", "Copper", "Aust. SS", "Niobium", "Titanium (HCP)",
                            "Titanium(BCC) ", "Cobalt (FCC)", "Nickel (FCC)", "User defined"},
                           255);
  sv::c_gscalib = join_items({"Cal: Austenite (T > 890C)", "Cal: Cobalt/Nickel/Steel"}, 2000);
  sv::c_ref_select =
      join_items({"Auto Ref at time   ", "Auto Ref at temperature ", "Manual Ref Waveform"}, 255);
  sv::scan_type = join_items({"Single  ", "Complete"}, 2000);

  // Report names by material number; "FCC Iron" (2) has no item in listmat.
  const char* mats[] = {"Steel",        "FCC Iron",    "FCC Aluminum", "FCC Copper",
                        "FCC Aust. SS", "BCC Niobium", "HCP Titanium", "BCC Titanium",
                        "FCC Cobalt",   "FCC Nickel",  "User defined"};
  for (long k = 1; k <= 11; ++k) sv::listmat_a(k) = mats[k - 1];
  sv::listmethod3_a(1) = "Two echoes technique (Velocity)";
  sv::listmethod3_a(2) = "Single echo technique (Grain size)";
  sv::listmethod2_a(1) = "Gain Removal: None";
  sv::listmethod2_a(2) = "Gain Removal: Max. of ampl. ratio";
  sv::listmethod2_a(3) = "Gain Removal: Ampl. ratio at f min";
  const char* crit[] = {"Waveform", "Time(s)", "Temp(C)", "S/N", "Fmax(MHz)", "Fit(%)"};
  for (long k = 1; k <= 6; ++k) sv::c_table_flag3(k) = crit[k - 1];
  const char* res[] = {"Thickness", "Velocity", "GrainVar", "GrainSize"};
  for (long k = 1; k <= 4; ++k) sv::c_table_flag1(k) = res[k - 1];
}

}  // namespace guibox
