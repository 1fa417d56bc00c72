// State of the multi-file analysis window: the item lists of its four graph
// rows, output wizard and file-selection dialogs, the fitting captions and
// results, the text fields and axis choices of graphs 1 to 4 (prefixes a_, b_,
// c_, d_), its counters and its placeholder tables. The shared tables
// (fmatrix, nlinef, multfil, ...) live in the common group. Every variable
// starts zero, empty or unallocated; texts are held without trailing blanks,
// their declared length noted where it cuts a value.
#pragma once

#include <string>

#include "core/array.h"

namespace state_variables {

// --- Lists of the graph rows: items joined by "|", choice counted from 1 ---
inline std::string procalc;                      // [2000] method of a graph row
inline rt::Fixed1<std::string, 12> c_dismethod;  // [50] method names, one per procalc item
inline std::string plotmod, pointtype, pointsize, linewidth, fitmod, smoothfac, interfac, filter_type,
    window_type, fittingmod, norma_type, ope_type;                  // [2000] each
inline std::string auto_axis1, auto_axis2, auto_axis3, auto_axis4;  // [1000] each
inline std::string axislabel;                                       // [10000] column choices
inline std::string colname;                                         // [10000] column names
inline std::string namefileloaded;          // [2000] "File k- <name>" for the ten files
inline rt::Fixed1<std::string, 10> fname2;  // [255] names of the ten loadable files

// --- Output wizard ----------------------------------------------------------
inline std::string fig_format, font_format, font_size, size_ratio, key_position, graph_mode,
    fig_size;                  // [2000] each
inline std::string c_dpi;      // [100]
inline std::string c_fititle;  // [1000] output file name
inline std::string c_test;     // [11]
inline int i_format = 0, i_font = 0, i_fsize = 0, i_ratio = 0, i_key = 0, i_key2 = 0, i_fig_size2 = 0;
inline int i_expgraph = 0;  // choice of the wizard's graph box (5 = "EXIT")
inline int i_save_temp = 0;
inline int i_dpi = 0, i_dpi2 = 0;  // pixels of the chosen resolution, dots per inch over 10 cm
// Texts of the wizard's fields as last read back ([1000] each), the dataset
// name of the figure and the script path below das_direc.
inline std::string c_fotitle, gnuscript, c_plotitle, c_xlabel, c_ylabel;
inline std::string c_xrangemin, c_xrangemax, c_xrangetics, c_yrangemin, c_yrangemax, c_yrangetics;
inline std::string c_leg1, c_leg2, c_leg3, c_leg4, c_leg5, c_leg6, c_leg7, c_leg8, c_leg9, c_leg10;
inline std::string c_linrang1, c_linrang2;
// Proposed range and tic texts of each method family ([20] each).
inline std::string c_xmin_xy, c_xmax_xy, c_xtic_xy, c_ymin_xy, c_ymax_xy, c_ytic_xy;
inline std::string c_xmin_xyz, c_xmax_xyz, c_xtic_xyz, c_ymin_xyz, c_ymax_xyz, c_ytic_xyz;
inline std::string c_xmin_ma, c_xmax_ma, c_xtic_ma, c_ymin_ma, c_ymax_ma, c_ytic_ma;
inline std::string c_xmin_fi, c_xmax_fi, c_xtic_fi, c_ymin_fi, c_ymax_fi, c_ytic_fi;
inline std::string c_xmin_sm, c_xmax_sm, c_xtic_sm, c_ymin_sm, c_ymax_sm, c_ytic_sm;
inline std::string c_xmin_de, c_xmax_de, c_xtic_de, c_ymin_de, c_ymax_de, c_ytic_de;
inline std::string c_xmin_in, c_xmax_in, c_xtic_in, c_ymin_in, c_ymax_in, c_ytic_in;
inline std::string c_xmin_no, c_xmax_no, c_xtic_no, c_ymin_no, c_ymax_no, c_ytic_no;
inline std::string c_xmin_op, c_xmax_op, c_xtic_op, c_ymin_op, c_ymax_op, c_ytic_op;
inline std::string c_dum;       // [40] "<Y>_vs_<X>"
inline std::string outputname;  // [255] proposed output name
// The export set: the chosen graph's columns, plot mode, point size, line
// width and axis type.
inline int g_xaxis = 0, g_yaxis = 0, g_plotm = 0, g_psize = 0, g_lwidth = 0, g_axtype = 0;
// Figure settings from the list choices and the range texts.
inline std::string c_font, cg_plotm, c_key;  // [255] each
inline std::string c_fig_size2;              // [50] "width,height"
inline int i_fsize4 = 0;
inline double d_ratio = 0.0;
inline double d_xrangemin = 0.0, d_xrangemax = 0.0, d_xrangetics = 0.0, d_yrangemin = 0.0, d_yrangemax = 0.0,
              d_yrangetics = 0.0;
inline int i_autoscalex = 0, i_autoscaley = 0, i_autoticsx = 0, i_autoticsy = 0;  // 1 = automatic
inline std::string figure_pre;  // [255] path of the last figure image
inline int figure_preview = 0;  // handed to the figure writer, not read
inline int multi_exp = 0;       // shown files counted by the figure export
// Widgets of the wizard (identifiers; 0 until it is built).
inline int ido_1 = 0, ido_2 = 0, ido_4 = 0, ido_5 = 0, ido_6 = 0, ido_7 = 0, ido_8 = 0, ido_9 = 0, ido_10 = 0,
           ido_11 = 0, ido_12 = 0, ido_13 = 0, ido_14 = 0, ido_15 = 0, ido_16 = 0, ido_17 = 0, ido_18 = 0,
           ido_19 = 0, ido_20 = 0, ido_21 = 0, ido_22 = 0, ido_23 = 0, ido_24 = 0, ido_25 = 0, ido_26 = 0,
           ido_27 = 0, ido_28 = 0, ido_29 = 0, ido_30 = 0, ido_31 = 0, ido_32 = 0, ido_33 = 0, ido_34 = 0,
           ido_35 = 0, ido_36 = 0, ido_37 = 0, ido_42 = 0, ido_116 = 0, ido_117 = 0, ido_118 = 0, ido_1162 = 0,
           ido_262 = 0, ido_272 = 0;
inline int i_fig_size = 0, i_fig_size1 = 0, i_fig_size3 = 0, i_image = 0, id_update_image = 0;
inline int id_output_wizard = 0;  // the wizard's form

// --- File-selection dialogs and the data table -----------------------------
inline std::string list_numfile, list_numfile2, list_offset, list_spacing, line_ignore;  // [2000]
inline std::string list_file;                                                            // [500]
// The table of the file preview and of the DATA table window.
inline int i_table = 0;
// DATA table window: form, file box, graph box, scale (its OK button is
// id_ok, shared), the window-size figure T, the headers of the
// two derived columns and a header under construction ([100] each), and the
// colour values of the header row (nclr), header column, cells and derived
// columns.
inline int id_data_view = 0, i_list_file = 0, i_ind_select_data_view = 0, id_datac = 0, i_table_size = 0;
inline std::string xtitle, ytitle, cstr;
inline int nclr1 = 0, nclr2 = 0, nclr3 = 0;

// --- Fitting captions ([100] each) -----------------------------------------
inline std::string c_fit1, c_fit1p;  // the two caption lines of a fit panel
inline std::string c_fit_metn;       // empty second line
inline std::string c_fit_met1, c_fit_met2, c_fit_met3, c_fit_met4, c_fit_met5, c_fit_met5p, c_fit_met6,
    c_fit_met6p, c_fit_met7, c_fit_met8, c_fit_met8p, c_fit_met10, c_fit_met11, c_fit_met12, c_fit_met13,
    c_fit_met14, c_fit_met15, c_fit_met16, c_fit_met16p, c_fit_met17, c_fit_met17p;
// Fit result lists, one item per loaded file ([2000] each).
inline std::string fc_fit2, fc_fit3, fc_fit4, fc_fit5, fc_fit6, fc_fit7, fc_fit8;
// Fit results per file (1:10).
inline rt::Fixed1<double, 10> d_a_v1, d_a_v2, d_a_v3, d_a_v4, d_a_ase1, d_a_ase2, d_a_ase3, d_a_ase4, d_a_pc1,
    d_a_pc2, d_a_pc3, d_a_pc4, d_rcs, d_rms;
inline rt::Fixed1<int, 10> i_ndf, i_iter;
inline int countfit = 0;
inline rt::Fixed1<int, 10> error2;  // 0 fitted, i when the fit of file i failed
// Each Fitting and Interpolate graph's own curves (as hfmatrix, gfmatrix)
// and the load (count_m3) they were computed from.
inline rt::Fixed1<rt::Array3<double>, 4> hfmatrix_g, gfmatrix_g;
inline rt::Fixed1<int, 4> hfmatrix_load, gfmatrix_load;

// --- Text fields of the graph rows ([20] each; c_xval/c_yval [100]) ---------
inline std::string c1_m3, c2_m3, c3_m3, c4_m3, c5_m3, c6_m3, c7_m3, c8_m3, c9_m3, c10_m3, c11_m3, c12_m3,
    c13_m3, c14_m3, c15_m3, c16_m3;
inline std::string mc1_m3, mc2_m3, mc3_m3, mc4_m3, mc5_m3, mc6_m3, mc7_m3, mc8_m3, mc9_m3, mc10_m3, mc11_m3,
    mc12_m3, mc13_m3, mc14_m3, mc15_m3, mc16_m3;
inline std::string bc1_m3, bc2_m3, bc5_m3, bc6_m3, bc9_m3, bc10_m3, bc13_m3, bc14_m3;
inline std::string fc2_m3, fc3_m3, fc4_m3, fc6_m3, fc7_m3, fc8_m3, fc10_m3, fc11_m3, fc12_m3, fc14_m3,
    fc15_m3, fc16_m3;
inline std::string c_xval1, c_xval2, c_xval3, c_xval4, c_yval1, c_yval2, c_yval3, c_yval4;

// --- Axis choices of graphs 1 to 4 (column numbers) ------------------------
inline int a_xaxis = 0, b_xaxis = 0, c_xaxis = 0, d_xaxis = 0;
inline int a_yaxis = 0, b_yaxis = 0, c_yaxis = 0, d_yaxis = 0;
inline int a_zaxis = 0, b_zaxis = 0, c_zaxis = 0, d_zaxis = 0;
inline rt::Fixed1<int, 4> a_xaxis_y, a_yaxis_y, b_xaxis_y, b_yaxis_y, c_xaxis_y, c_yaxis_y, d_xaxis_y,
    d_yaxis_y;

// --- Counters and switches --------------------------------------------------
inline int i_lisnumb = 0, i_select_data_view = 0;
inline double did_datac = 0.0;
inline int i_wiz_open = 0, count_dirplot = 0, i_round = 0, interalloc = 0, import_data_ind = 0;
inline double nan = 0.0;  // an ordinary number (-1.0 at start), not a not-a-number value
inline int i_d_line_ignore = 0, i_d_fil_num = 0, count_m3 = 0, i_select_other_folder = 0;
inline rt::Fixed1<int, 10> i_wfil0;  // 1 = file shown

// --- Widgets of the main panel (identifiers; 0 until the panel is built) ----
// Top rows: message line, OPEN, UPDATE, SAVE, display-mode and Y-count lists,
// loaded-files and column-name lists. The progress bar is id_progress.
inline int imes_m3 = 0, iload_m3 = 0, iparam3 = 0, i_save_m3 = 0, id_flow = 0, i_multi_y = 0, ip2_m3 = 0,
           ip5_m3 = 0;
// Graph rows 1 to 4 (ip7_m3..ip13_m3 graph 1, ip14_m3..ip20_m3 graph 2, ...).
inline int ip7_m3 = 0, ip8_m3 = 0, ip9_m3 = 0, ip10_m3 = 0, ip11_m3 = 0, ip12_m3 = 0, ip13_m3 = 0,
           ip14_m3 = 0, ip15_m3 = 0, ip16_m3 = 0, ip17_m3 = 0, ip18_m3 = 0, ip19_m3 = 0, ip20_m3 = 0,
           ip21_m3 = 0, ip22_m3 = 0, ip23_m3 = 0, ip24_m3 = 0, ip25_m3 = 0, ip26_m3 = 0, ip27_m3 = 0,
           ip28_m3 = 0, ip29_m3 = 0, ip30_m3 = 0, ip31_m3 = 0, ip32_m3 = 0, ip33_m3 = 0, ip34_m3 = 0;
inline int sip7_m3 = 0, sip8_m3 = 0, sip10_m3 = 0, sip11_m3 = 0, sip12_m3 = 0, sip13_m3 = 0, sip14_m3 = 0,
           sip15_m3 = 0, sip16_m3 = 0, sip18_m3 = 0, sip19_m3 = 0, sip20_m3 = 0, sip21_m3 = 0, sip22_m3 = 0,
           sip23_m3 = 0, sip25_m3 = 0, sip26_m3 = 0, sip27_m3 = 0, sip28_m3 = 0, sip29_m3 = 0, sip30_m3 = 0,
           sip32_m3 = 0, sip33_m3 = 0, sip34_m3 = 0;
inline int tip7_m3 = 0, tip8_m3 = 0, tip9_m3 = 0, tip10_m3 = 0, tip11_m3 = 0, tip12_m3 = 0, tip13_m3 = 0,
           tip14_m3 = 0, tip15_m3 = 0, tip16_m3 = 0, tip17_m3 = 0, tip18_m3 = 0, tip19_m3 = 0, tip20_m3 = 0,
           tip21_m3 = 0, tip22_m3 = 0, tip23_m3 = 0, tip24_m3 = 0, tip25_m3 = 0, tip26_m3 = 0, tip27_m3 = 0,
           tip28_m3 = 0, tip29_m3 = 0, tip30_m3 = 0, tip31_m3 = 0, tip32_m3 = 0, tip33_m3 = 0, tip34_m3 = 0;
// Filter (rip), fit (fip), function (mip) and operation (bip) controls.
inline int rip6_m3 = 0, rip7_m3 = 0, rip8_m3 = 0, rip9_m3 = 0, rip10_m3 = 0, rip11_m3 = 0, rip12_m3 = 0,
           rip13_m3 = 0, rip14_m3 = 0, rip15_m3 = 0, rip16_m3 = 0, rip17_m3 = 0, rip18_m3 = 0, rip19_m3 = 0,
           rip20_m3 = 0, rip21_m3 = 0, rip22_m3 = 0, rip23_m3 = 0, rip24_m3 = 0, rip25_m3 = 0;
inline int fip6_m3 = 0, fip7_m3 = 0, fip8_m3 = 0, fip9_m3 = 0, fip10_m3 = 0, fip11_m3 = 0, fip12_m3 = 0,
           fip13_m3 = 0, fip14_m3 = 0, fip15_m3 = 0, fip16_m3 = 0, fip17_m3 = 0, fip18_m3 = 0, fip19_m3 = 0,
           fip20_m3 = 0, fip21_m3 = 0, fip22_m3 = 0, fip23_m3 = 0, fip24_m3 = 0, fip25_m3 = 0;
inline int mip6_m3 = 0, mip7_m3 = 0, mip8_m3 = 0, mip9_m3 = 0, mip10_m3 = 0, mip11_m3 = 0, mip12_m3 = 0,
           mip13_m3 = 0, mip14_m3 = 0, mip15_m3 = 0, mip16_m3 = 0, mip17_m3 = 0, mip18_m3 = 0, mip19_m3 = 0,
           mip20_m3 = 0, mip21_m3 = 0, mip22_m3 = 0, mip23_m3 = 0, mip24_m3 = 0, mip25_m3 = 0;
inline int bip6_m3 = 0, bip7_m3 = 0, bip8_m3 = 0, bip11_m3 = 0, bip12_m3 = 0, bip13_m3 = 0, bip16_m3 = 0,
           bip17_m3 = 0, bip18_m3 = 0, bip21_m3 = 0, bip22_m3 = 0, bip23_m3 = 0;
// Button columns of graphs 1 to 4.
inline int i_blow1 = 0, i_blow2 = 0, i_blow3 = 0, i_blow4 = 0;
inline int i_exp_ope_m3 = 0, i_exp2_ope_m3 = 0, i_exp3_ope_m3 = 0, i_exp4_ope_m3 = 0;
inline int i_smo_m3 = 0, i_smo2_m3 = 0, i_smo3_m3 = 0, i_smo4_m3 = 0;
inline int i_int_m3 = 0, i_int2_m3 = 0, i_int3_m3 = 0, i_int4_m3 = 0;
inline int i_stats_m3 = 0, i_stats2_m3 = 0, i_stats3_m3 = 0, i_stats4_m3 = 0;
inline int i_exclu_m3 = 0, i_exclu2_m3 = 0, i_exclu3_m3 = 0, i_exclu4_m3 = 0;
// Value rows (igetvalue1 is shared with the ultrasonic window's record).
inline int igetvalue2 = 0, igetvalue3 = 0, igetvalue4 = 0;
inline int i_xval1 = 0, i_xval2 = 0, i_xval3 = 0, i_xval4 = 0, i_yval1 = 0, i_yval2 = 0, i_yval3 = 0,
           i_yval4 = 0;
inline int izoom1 = 0, izoom2 = 0, izoom3 = 0, izoom4 = 0, izoom1_u = 0, izoom2_u = 0, izoom3_u = 0,
           izoom4_u = 0;
// Fit results panel: two captions and seven result lists.
inline int i_fit1 = 0, i_fit1p = 0, i_fit2 = 0, i_fit3 = 0, i_fit4 = 0, i_fit5 = 0, i_fit6 = 0, i_fit7 = 0,
           i_fit8 = 0;
// Axis controls: axis-mode lists, range fields (texts [12]), UBLOW, DATA, RND.
inline int i_auto_axis1 = 0, i_auto_axis2 = 0, i_auto_axis3 = 0, i_auto_axis4 = 0;
inline int i_auto_xmin1 = 0, i_auto_xmax1 = 0, i_auto_ymin1 = 0, i_auto_ymax1 = 0, i_auto_xmin2 = 0,
           i_auto_xmax2 = 0, i_auto_ymin2 = 0, i_auto_ymax2 = 0, i_auto_xmin3 = 0, i_auto_xmax3 = 0,
           i_auto_ymin3 = 0, i_auto_ymax3 = 0, i_auto_xmin4 = 0, i_auto_xmax4 = 0, i_auto_ymin4 = 0,
           i_auto_ymax4 = 0;
inline std::string c_auto_xmin1, c_auto_xmax1, c_auto_ymin1, c_auto_ymax1, c_auto_xmin2, c_auto_xmax2,
    c_auto_ymin2, c_auto_ymax2, c_auto_xmin3, c_auto_xmax3, c_auto_ymin3, c_auto_ymax3, c_auto_xmin4,
    c_auto_xmax4, c_auto_ymin4, c_auto_ymax4;
inline int i_unblow1 = 0, i_data_d = 0, id_round = 0;
// Draw areas of graphs 1 to 4, windowing scales and their step buttons.
inline int imug1 = 0, imug2 = 0, imug3 = 0, imug4 = 0;
inline int id3_wf1 = 0, id3_wf = 0;
inline int i_adscal0 = 0, i_adscal1 = 0, i_adscal2 = 0, i_adscal3 = 0, i_adscal00 = 0, i_adscal11 = 0,
           i_adscal22 = 0, i_adscal33 = 0;
inline int i_adscal0_2 = 0, i_adscal1_2 = 0, i_adscal2_2 = 0, i_adscal3_2 = 0, i_adscal00_2 = 0,
           i_adscal11_2 = 0, i_adscal22_2 = 0, i_adscal33_2 = 0;

// --- Layout scratch of the panel build (pixels; ixpos, iypos, spac are the
// shared layout cursor) ---
inline int iypos1 = 0;            // y of the parameter fields of a graph-row line
inline int i_sizey = 0;           // height of every graph-row widget
inline std::string title1;        // [400] item texts and scale labels formed for the build
inline double onset = 0.0;        // value handed to the next windowing scale

// --- Per-graph settings, copied from the panel by the read-out --------------
// Calculation code: 1 Not Used, 2 Plot XY, 3 Plot XYZ, 4 Adj. Aver., 5 Fitting,
// 6 Interpolate, 7 Derivate, 8 Integrate, 9 FFT/Filter, 10 Functions, 11 Operations.
inline int a_method = 0, b_method = 0, c_method = 0, d_method = 0;
inline int a_plotm = 0, b_plotm = 0, c_plotm = 0, d_plotm = 0;      // plot style entry
inline int a_width = 0, b_width = 0, c_width = 0, d_width = 0;      // line-width entry
inline int a_type = 0, b_type = 0, c_type = 0, d_type = 0;          // axis-scale entry
inline int a_size = 0, b_size = 0, c_size = 0, d_size = 0;          // point size
inline int a_fitm = 0, b_fitm = 0, c_fitm = 0, d_fitm = 0;          // smoothing method of Interpolate
// Factors: a list entry between the reading and the conversion, the factor after it.
inline int a_mafac = 0, b_mafac = 0, c_mafac = 0, d_mafac = 0;      // averaging factor
inline int a_intfac = 0, b_intfac = 0, c_intfac = 0, d_intfac = 0;  // interpolation factor
inline int a_difac = 0, b_difac = 0, c_difac = 0, d_difac = 0;      // step of Derivate / Integrate
inline int a_reglin = 0, b_reglin = 0, c_reglin = 0, d_reglin = 0;  // fit model 1..17
inline int a_filtmet = 0, b_filtmet = 0, c_filtmet = 0, d_filtmet = 0;  // filter type
inline int a_window = 0, b_window = 0, c_window = 0, d_window = 0;      // filter window
inline int a_norma = 0, b_norma = 0, c_norma = 0, d_norma = 0;          // function type 1..6
inline int a_opera = 0, b_opera = 0, c_opera = 0, d_opera = 0;          // operation type 1..8
// Numbers read from the value texts (fit initial values, filter values,
// function parameters, operation values; one block of four per graph).
inline double d_c1_m3 = 0, d_c2_m3 = 0, d_c3_m3 = 0, d_c4_m3 = 0, d_c5_m3 = 0, d_c6_m3 = 0, d_c7_m3 = 0,
              d_c8_m3 = 0, d_c9_m3 = 0, d_c10_m3 = 0, d_c11_m3 = 0, d_c12_m3 = 0, d_c13_m3 = 0, d_c14_m3 = 0,
              d_c15_m3 = 0, d_c16_m3 = 0;
inline double d_fc2_m3 = 0, d_fc3_m3 = 0, d_fc4_m3 = 0, d_fc6_m3 = 0, d_fc7_m3 = 0, d_fc8_m3 = 0,
              d_fc10_m3 = 0, d_fc11_m3 = 0, d_fc12_m3 = 0, d_fc14_m3 = 0, d_fc15_m3 = 0, d_fc16_m3 = 0;
inline double d_mc1_m3 = 0, d_mc2_m3 = 0, d_mc3_m3 = 0, d_mc4_m3 = 0, d_mc5_m3 = 0, d_mc6_m3 = 0,
              d_mc7_m3 = 0, d_mc8_m3 = 0, d_mc9_m3 = 0, d_mc10_m3 = 0, d_mc11_m3 = 0, d_mc12_m3 = 0,
              d_mc13_m3 = 0, d_mc14_m3 = 0, d_mc15_m3 = 0, d_mc16_m3 = 0;
inline double d_bc1_m3 = 0, d_bc2_m3 = 0, d_bc5_m3 = 0, d_bc6_m3 = 0, d_bc9_m3 = 0, d_bc10_m3 = 0,
              d_bc13_m3 = 0, d_bc14_m3 = 0;

// --- Window-wide settings ---------------------------------------------------
inline int nflow = 0;                     // display mode: 1 Individual, 2 Continuous, 3 Multiple Y
inline double dwf_m3 = 0, dwf1_m3 = 0;    // end and onset of the windowing, % of the lines
inline int wf_m3 = 0, wf1_m3 = 0;         // end and onset line of the window
inline int igoto = 0;                     // entry code of the calculation run
inline int flow_step = 0;                 // position counter of the Continuous assembly
inline int i_cursor = 0, i_cursor1 = 0;   // value / zoom request: 0 or the graph concerned
inline std::string cmes5_m3;              // [1000] summary line of graph 4
inline std::string extension;             // [50] suffix of the tables of the last EXPORT
inline int run_in_progress_m3 = 0;        // 1 while a load, calculation or cursor read runs

// --- Graph drawing -------------------------------------------------------------
// Axis range of each result kind per graph (1 to 4): data units on a linear
// axis; on a logarithmic axis base-10 exponents from the axis scaling of a
// drawing on, and between drawings.
inline rt::Fixed1<double, 4> xmin_xy, xmax_xy, ymin_xy, ymax_xy, xmin_xyz, xmax_xyz, ymin_xyz, ymax_xyz,
    zmin_xyz, zmax_xyz, xmin_ma, xmax_ma, ymin_ma, ymax_ma, xmin_de, xmax_de, ymin_de, ymax_de, xmin_in,
    xmax_in, ymin_in, ymax_in, xmin_no, xmax_no, ymin_no, ymax_no, xmin_sm, xmax_sm, ymin_sm, ymax_sm, xmin_fi,
    xmax_fi, ymin_fi, ymax_fi, xmin_op, xmax_op, ymin_op, ymax_op;
// Numbers read from the range fields of graphs 1 to 4 (axis units).
inline rt::Fixed1<double, 4> d_auto_xmin, d_auto_xmax, d_auto_ymin, d_auto_ymax;
inline int graph_num = 0;       // graph being drawn (1 to 4)
inline int twf_m3 = 0;          // lines in the window: wf_m3 - wf1_m3 + 1
inline int i_cursor2 = 0;       // axis mode of the graph being drawn: 1 automatic, 2 manual
inline int multi_tmp = 0;       // curves of the drawing in progress
inline std::string title2;      // [400] result-kind caption of the drawing (title1: the mode)
inline std::string c_lwidth;    // [6] bar type of the drawing in progress
inline int ic = 0, ic2 = 0;     // colour values of black and white of the last axis system
inline int imug_temp = 0;       // enlarged draw area (0 until the first BLOW)
inline int i_data_open = 0;     // 1 while the DATA table window is open
// Zoom rectangle: corners in data units and in pixels; the range before the
// last rounding of an automatic range.
inline double xw1_m3 = 0, yw1_m3 = 0, xw2_m3 = 0, yw2_m3 = 0;
inline int nx1_m3 = 0, ny1_m3 = 0, nx2_m3 = 0, ny2_m3 = 0;
inline double txw1_m3 = 0, txw2_m3 = 0, tyw1_m3 = 0, tyw2_m3 = 0, tzw1_m3 = 0, tzw2_m3 = 0;
inline int i_dum_m3 = 0;        // pointer reads of the value cursor
// Curve slots 1 to 10 handed to the kit (at most one pair allocated at a time).
inline rt::Fixed1<rt::Array1<double>, 10> tx, ty, tz, stx, sty;
// Files window: its form, the ten toggles and OK (i_fil_wind1 is shared).
inline int id_file_window = 0;  // OK button: id_ok (shared)
inline rt::Fixed1<int, 10> id_wfil;

// --- Placeholder tables (replaced by the loaders) ---------------------------
inline rt::Array1<int> snlinef;
inline rt::Array3<double> flow_fmatrix1;
inline rt::Array4<double> tflow_fmatrix1;
inline rt::Array2<std::string> name1c, name2c;  // [100]
inline rt::Array1<double> zero, txmin, txmax, tymin, tymax, tzmin, tzmax;
inline rt::Array2<double> x1, y1, z1, sx1, sy1;

}  // namespace state_variables
