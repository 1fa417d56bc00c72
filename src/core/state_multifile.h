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

// --- File-selection dialogs and the data table -----------------------------
inline std::string list_numfile, list_numfile2, list_offset, list_spacing, line_ignore;  // [2000]
inline std::string list_file;                                                            // [500]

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

// --- Placeholder tables (replaced by the loaders) ---------------------------
inline rt::Array1<int> snlinef;
inline rt::Array3<double> flow_fmatrix1;
inline rt::Array4<double> tflow_fmatrix1;
inline rt::Array2<std::string> name1c, name2c;  // [100]
inline rt::Array1<double> zero, txmin, txmax, tymin, tymax, tzmin, tzmax;
inline rt::Array2<double> x1, y1, z1, sx1, sy1;

}  // namespace state_variables
