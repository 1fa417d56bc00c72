// Start values of the multi-file analysis window: the item lists of its graph
// rows, output wizard and file-selection dialogs, the fitting captions and
// result lists, the text fields and axis choices of graphs 1 to 4, and its
// counters. List items keep their blanks exactly: the window shows them as
// they stand and several dialogs take numbers out of fixed positions.
#include <string>

#include "core/state_variables.h"
#include "core/text.h"
#include "shell/guibox_intipara.h"

namespace guibox {

namespace sv = state_variables;

namespace {

// Appends prefix + k + suffix for k = first..last to the list text s, each
// item after a "|" (none before the first item of an empty list). Trailing
// blanks of the last item stay until the text is assigned.
std::string numbered(std::string_view prefix, int first, int last, std::string_view suffix,
                     std::string s = {}) {
  // An empty range (first above last) adds nothing and returns s as it came. numbered("File ", 1,
  // 3, " ") gives "File 1 |File 2 |File 3 ".
  for (int k = first; k <= last; ++k) {
    // The test looks at s and not at k, so a list handed in as s is continued with a "|" before
    // the first new item. The file-selection lists are chained from several calls this way.
    if (!s.empty()) s += '|';
    s.append(prefix).append(std::to_string(k)).append(suffix);
  }
  return s;
}

// Fills the choices offered in a graph row and the texts that depend on a file or column number.
// Apart from the fname2 entries and c_dismethod, each variable takes a whole list as one text with
// "|" between the items.
void graph_row_lists() {
  const char* methods[] = {"Not Used", "Plot XY",   "Plot XYZ",   "Adj. Aver.", "Fitting",   "Interpolate",
                           "Derivate", "Integrate", "FFT/Filter", "Functions",  "Operations"};
  std::string all;
  // The bound 11 is the number of entries in methods, so the two must change together. c_dismethod
  // counts from 1 and methods from 0; both the single names and the joined list come from the same
  // table, which keeps their order equal.
  for (int k = 1; k <= 11; ++k) {
    sv::c_dismethod(k) = methods[k - 1];
    all += (k > 1 ? "|" : "");
    all += methods[k - 1];
  }
  sv::procalc = all;
  sv::plotmod = join_items({"Line", "Scatter", "Bars", "Line-Grid", "Scatter-Grid", "Bars-Grid"}, 2000);
  sv::pointtype = join_items({"XY-Linear", "X-Logscale", "Y-Logscale", "XY-Logscale"}, 2000);
  sv::pointsize = rt::cut(numbered("", 1, 10, ""), 2000);
  sv::linewidth = join_items({"1", "2", "3", "4", "5", "8", "10", "VERT", "HORI", "3DVERT", "3DHORI"}, 2000);
  sv::fitmod = join_items({"acsplines", "csplines", "bezier", "sbezier"}, 2000);
  // An item's position is not its value: "10" stands fifth here and first in interfac below.
  // Inserting an item shifts the positions of those after it.
  sv::smoothfac = join_items({"2", "4", "6", "8", "10", "15", "20", "25", "35", "50", "75", "100", "150",
                              "200", "300", "400", "500", "750", "1000"},
                             2000);
  sv::interfac = join_items({"10", "20", "50", "100", "200", "400", "600", "800", "1000", "1500", "2000",
                             "4000", "8000", "16000", "32000"},
                            2000);
  // The second blank in "LCut  (2)" and "BCut  (3)" keeps the bracket at character 7 and the digit
  // at character 8 in all five items.
  sv::filter_type = join_items({"Spect (0)", "LPass (2)", "LCut  (2)", "BPass (3)", "BCut  (3)"}, 2000);
  sv::window_type =
      join_items({"Rect.", "Triang.", "Parzen", "Hanning", "Blackman", "Gaussian", "Tukey"}, 2000);
  // The number in brackets is the count of fit parameters.
  sv::fittingmod = join_items(
      {"Constant (1)", "Line (2)", "Parabola (3)", "Line0 (1)", "Normal_N (2)", "Normal_S (3)",
       "LogNor_N (2)", "LogNor_S (3)", "Sigmoide01 (2)", "Sigmoide10 (2)", "ExpDecay1 (3)", "ExpDecay2 (4)",
       "ExpGrow1 (3)", "ExpGrow2 (4)", "Allometric1 (2)", "Voce (3)", "J M A K (2)"},
      2000);
  // The brackets do not line up here: the digit is character 10 in "Scaling (2)" and character 13
  // in "FlowStr-Cyl(4)". In each item it is the last character but one.
  sv::norma_type = join_items(
      {"Normal01 (0)", "Scaling (2)", "Lever Heat(4)", "Lever Cool(4)", "FlowStr-Cyl(4)", "FlowStr-Fla(3)"},
      2000);
  sv::ope_type = join_items({"Offset X (Value,File#)", "Offset Y (Value,File#)", "Offset XY (Value,File#)",
                             "Factor X (Value,File#)", "Factor Y (Value,File#)", "Factor XY (Value,File#)",
                             "Sync X (Slope,Value)", "Sync Y (File#)"},
                            2000);
  // The four texts are separate variables; the pointer table lets one loop fill them, with graph g
  // at index g - 1.
  std::string* axes[] = {&sv::auto_axis1, &sv::auto_axis2, &sv::auto_axis3, &sv::auto_axis4};
  for (int g = 1; g <= 4; ++g) {
    // For g = 2 the text becomes "2:AXIS:AUTO|2:AXIS:MANU", so each item carries its graph number
    // as the first character.
    std::string n = std::to_string(g);
    *axes[g - 1] = rt::cut(n + ":AXIS:AUTO|" + n + ":AXIS:MANU", 1000);
  }
  sv::axislabel = rt::cut(numbered("", 1, 10, ""), 10000);
  sv::colname = rt::cut(numbered("Col_", 1, 10, ":Blank"), 10000);
  // This name stands for a file not loaded yet. Because it is written on each call, a repeated
  // start also drops the names of files loaded before.
  for (long k = 1; k <= 10; ++k) sv::fname2(k) = "Blank";
}

void output_wizard() {
  sv::fig_format = join_items({"*.eps", "*.png", "*.jpg"}, 2000);
  sv::font_format = join_items({"Times", "Arial", "Helvetica", "Tahoma"}, 2000);
  sv::font_size = join_items({"10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60", "65"}, 2000);
  // All items are six characters long with the number in characters 3 to 6; the two leading blanks
  // of "  1.00" stand where the others have a letter and a blank.
  sv::size_ratio = join_items({"H 0.25", "H 0.50", "H 0.75", "  1.00", "V 1.25", "V 1.50", "V 1.75"}, 2000);
  sv::key_position = join_items({"in top left", "in top right", "in bottom left", "in bottom right",
                                 "out top left", "out top right", "out bottom left", "out bottom right"},
                                2000);
  sv::graph_mode = join_items({"RGB Colours", "Black&White"}, 2000);
  // The padding gives all items eleven characters: the first number fills characters 1 to 4 and
  // the second 8 to 11, in " 500 x  500" as in "1000 x 1000".
  sv::fig_size = join_items({" 500 x  500", " 600 x  600", " 700 x  700", " 800 x  800", " 900 x  900",
                             "1000 x 1000", "1250 x 1250", "1500 x 1500", "1750 x 1750", "2000 x 2000",
                             "2250 x 2250", "2500 x 2500", "2750 x 2750", "3000 x 3000"},
                            2000);
  sv::c_dpi = "15cm  =>  381 dpi";
  sv::c_fititle = "output_selkora_default_name.txt";
  sv::c_test = "1234567890.";
  // Counted from 1 in the lists above, the choices 2, 1, 3, 4 and 2 for format, font, font size,
  // ratio and key give "*.png", "Times", "20", "  1.00" and "in top right". Reordering a list
  // changes what its start value selects.
  sv::i_format = 2;
  sv::i_font = 1;
  sv::i_fsize = 3;
  sv::i_ratio = 4;
  sv::i_key = 2;
  sv::i_key2 = 1;
  sv::i_fig_size2 = 5;
  sv::i_expgraph = 5;  // "EXIT"
  sv::i_save_temp = 0;
}

void file_selection_lists() {
  // Two blanks before the number, except item 0 of the file counts and the
  // positions 1 and 10 to 20, which have one.
  sv::list_numfile =
      rt::cut(numbered("Number of Files to load  ", 1, 4, "", "Number of Files to load 0"), 2000);
  // Item 0 is handed in as the start of the list, so a count of n files stands at position n + 1,
  // and the list has eleven items.
  sv::list_numfile2 =
      rt::cut(numbered("Number of Files to load  ", 1, 10, "", "Number of Files to load 0"), 2000);
  // Built in two steps because the blanks change with the number of digits: "Start at position  9"
  // and "Start at position 10" both have 20 characters, while the item for position 1 has 19.
  std::string offset = numbered("Start at position  ", 2, 9, "", "Start at position 1");
  sv::list_offset = rt::cut(numbered("Start at position ", 10, 20, "", offset), 2000);
  std::string spacing = "Select consecutive file|Select every other file|Select every 3rd file";
  // The item at position n names a step of n files: three written-out texts, then 4 to 10, 11 on
  // its own, and 12 to 20, which makes twenty items.
  spacing = numbered("Select every ", 4, 10, "th file", spacing) + "|Select every 11rd file";
  sv::list_spacing = rt::cut(numbered("Select every ", 12, 20, "th file", spacing), 2000);
  sv::line_ignore = rt::cut(numbered("Read file from line ", 1, 20, ""), 2000);
  // The blank after the one-digit numbers makes "File 9 " as long as "File 10", seven characters.
  sv::list_file = rt::cut(numbered("File ", 1, 9, " ") + "|File 10", 500);
}

// Sets the caption texts and puts empty results behind them. The formulas are only shown; nothing
// here evaluates them.
void fitting() {
  sv::c_fit1 = " Nonlinear Least square fitting";
  sv::c_fit1p = " y(x) =f(a,b,c,d,x)";
  sv::c_fit_metn = "";
  sv::c_fit_met1 = "Fit: y(x) = a";
  sv::c_fit_met2 = "Fit: y(x) = a+b*x";
  sv::c_fit_met3 = "Fit: y(x) = a+b*x+c*x^2";
  sv::c_fit_met4 = "Fit: y(x) = a*x";
  // A formula too long for one caption is split: the first part ends in "*" and the variable with
  // the added p continues it.
  sv::c_fit_met5 = "Fit: y(x) = 1/(b*sqrt(pi*2))*";
  sv::c_fit_met5p = "   exp(-((x-a)^2)/(2*b^2)";
  // The number in the name is not a position in fittingmod. This is the form of number 5 with a
  // free factor c in place of 1, hence three parameters instead of two; 16 relates to 6 in the
  // same way.
  sv::c_fit_met17 = "Fit: y(x) = c/(b*sqrt(pi*2))*";
  sv::c_fit_met17p = "   exp(-((x-a)^2)/(2*b^2)";
  sv::c_fit_met6 = "Fit: y(x) = 1/(b*x*sqrt(2*pi))*";
  sv::c_fit_met6p = "   exp(-(log(x/a))^2/(2*b^2))";
  sv::c_fit_met16 = "Fit: y(x) = c/(b*x*sqrt(2*pi))*";
  sv::c_fit_met16p = "   exp(-(log(x/a))^2/(2*b^2))";
  sv::c_fit_met7 = "Fit: y(x) = 1/(1+exp(-a*(x-b)))";
  sv::c_fit_met8 = "Fit:";
  sv::c_fit_met8p = "y(x) = 1-1/(1+exp(-a*(x-b)))";
  sv::c_fit_met10 = "Fit: y(x) = a+b*exp(-(x-c)/d)";
  sv::c_fit_met11 = "Fit: y(x) = a*exp(x/b)+c";
  sv::c_fit_met12 = "Fit: y(x) = a+b*exp((x-c)/d)";
  sv::c_fit_met13 = "Fit: y(x) = a*x**b";
  sv::c_fit_met14 = "Fit: y(x) = a*(1-c*exp(-b*x))";
  sv::c_fit_met15 = "Fit: y(x) = 1-exp(-a*x**b)";

  // Result lists, one item per loaded file; the error part's exponent reads "E-00".
  sv::fc_fit2 = rt::cut(numbered("", 1, 10, ". rms resid:  0"), 2000);
  sv::fc_fit3 = rt::cut(numbered("", 1, 10, ". # deg. freedom:  0"), 2000);
  sv::fc_fit4 = rt::cut(numbered("", 1, 10, ". Red. X^2:  0"), 2000);
  // Items 1 to 9 have 38 characters and item 10 has 39, so its values sit one place further right.
  // With nine separators the list takes 390 characters, well inside the limit of 2000.
  sv::fc_fit5 = rt::cut(numbered("", 1, 10, ".a:     0.0000E+00 +/-     0.0000E-00"), 2000);
  sv::fc_fit6 = rt::cut(numbered("", 1, 10, ".b:     0.0000E+00 +/-     0.0000E-00"), 2000);
  sv::fc_fit7 = rt::cut(numbered("", 1, 10, ".c:     0.0000E+00 +/-     0.0000E-00"), 2000);
  sv::fc_fit8 = rt::cut(numbered("", 1, 10, ".d:     0.0000E+00 +/-     0.0000E-00"), 2000);

  // A braced list in a range loop must hold pointers of one type, so an array of another type
  // needs a fill of its own.
  for (auto* a :
       {&sv::d_a_v1, &sv::d_a_v2, &sv::d_a_v3, &sv::d_a_v4, &sv::d_a_ase1, &sv::d_a_ase2, &sv::d_a_ase3,
        &sv::d_a_ase4, &sv::d_a_pc1, &sv::d_a_pc2, &sv::d_a_pc3, &sv::d_a_pc4, &sv::d_rcs, &sv::d_rms})
    a->fill(0.0);
  sv::i_ndf.fill(0);
  sv::i_iter.fill(0);
  sv::countfit = 0;
}

void graph_fields_and_counters() {
  // These fields start at "1" and those of the next loop start empty. A field missing from both
  // loops would keep its old text on a repeated start.
  for (std::string* s : {&sv::c1_m3,  &sv::c2_m3,  &sv::c3_m3,  &sv::c4_m3,   &sv::c5_m3,   &sv::c6_m3,
                         &sv::c7_m3,  &sv::c8_m3,  &sv::c9_m3,  &sv::c10_m3,  &sv::c11_m3,  &sv::c12_m3,
                         &sv::c13_m3, &sv::c14_m3, &sv::c15_m3, &sv::c16_m3,  &sv::bc1_m3,  &sv::bc2_m3,
                         &sv::bc5_m3, &sv::bc6_m3, &sv::bc9_m3, &sv::bc10_m3, &sv::bc13_m3, &sv::bc14_m3})
    *s = "1";
  for (std::string* s : {&sv::mc1_m3,  &sv::mc2_m3,  &sv::mc3_m3,  &sv::mc4_m3,  &sv::mc5_m3,  &sv::mc6_m3,
                         &sv::mc7_m3,  &sv::mc8_m3,  &sv::mc9_m3,  &sv::mc10_m3, &sv::mc11_m3, &sv::mc12_m3,
                         &sv::mc13_m3, &sv::mc14_m3, &sv::mc15_m3, &sv::mc16_m3, &sv::fc2_m3,  &sv::fc3_m3,
                         &sv::fc4_m3,  &sv::fc6_m3,  &sv::fc7_m3,  &sv::fc8_m3,  &sv::fc10_m3, &sv::fc11_m3,
                         &sv::fc12_m3, &sv::fc14_m3, &sv::fc15_m3, &sv::fc16_m3, &sv::c_xval1, &sv::c_xval2,
                         &sv::c_xval3, &sv::c_xval4, &sv::c_yval1, &sv::c_yval2, &sv::c_yval3, &sv::c_yval4})
    s->clear();

  // All four graphs start with the same choices: 1 for x, 2 for y and 1 for z.
  sv::a_xaxis = sv::b_xaxis = sv::c_xaxis = sv::d_xaxis = 1;
  sv::a_yaxis = sv::b_yaxis = sv::c_yaxis = sv::d_yaxis = 2;
  sv::a_zaxis = sv::b_zaxis = sv::c_zaxis = sv::d_zaxis = 1;
  for (auto* a : {&sv::a_xaxis_y, &sv::a_yaxis_y, &sv::b_xaxis_y, &sv::b_yaxis_y, &sv::c_xaxis_y,
                  &sv::c_yaxis_y, &sv::d_xaxis_y, &sv::d_yaxis_y})
    a->fill(1);

  sv::i_lisnumb = 1;
  sv::i_select_data_view = 1;
  sv::did_datac = 1.0;
  sv::i_wiz_open = 0;
  sv::count_dirplot = 0;
  sv::i_round = 1;
  sv::interalloc = 0;
  sv::import_data_ind = 0;
  // An ordinary number, not the floating-point NaN: it compares equal to itself, and a data value
  // of -1.0 cannot be told from it.
  sv::nan = -1.0;
  sv::i_d_line_ignore = 1;
  sv::i_d_fil_num = 1;
  sv::nline = 100;
  sv::count_m3 = 0;
  sv::i_select_other_folder = 0;
  sv::i_wfil0.fill(1);  // all ten files shown
}

// "File k- <name>" for the ten loadable files, from fname2.
void name_loaded_files() {
  std::string s;
  // With the start names the text reads "File 1- Blank|File 2- Blank" and so on. It is a copy, so
  // a later change of fname2 does not show in it until it is built again.
  for (int k = 1; k <= 10; ++k) {
    if (k > 1) s += '|';
    s.append("File ").append(std::to_string(k)).append("- ").append(rt::trim(sv::fname2(k)));
  }
  sv::namefileloaded = rt::cut(s, 2000);
}

}  // namespace

// The four calls between the first and the last set only constants and share no variable, so their
// order among themselves is free.
void defaults_multifile() {
  graph_row_lists();  // sets fname2 before name_loaded_files reads it
  output_wizard();
  file_selection_lists();
  fitting();
  graph_fields_and_counters();
  name_loaded_files();
}

}  // namespace guibox
