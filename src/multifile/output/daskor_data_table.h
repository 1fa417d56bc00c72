// daskor: the DATA Display Table Window, opened by the panel's DATA button: a
// child form with its own event loop inside the DATA callback that shows, for
// one loaded file, every column of fmatrix beside the X and Y result columns
// of one graph (tflow_fmatrix). Two radio boxes choose the file and the
// graph; a scale moves a window of at most 202 rows through the file, and
// every move refills only those rows. Nothing typed into the table is read.
//
// Usage (the panel binds it): kit::swgcbk(i_data_d, data_display). While the
// window is open the panel stays live; a second DATA only says that the
// window is open, and BLOW refuses. The file and graph choices survive the
// window; the scale starts at line 1 at every opening.
#pragma once

#include <span>
#include <string_view>

namespace daskor {

// The table's rows for a longest file of nline lines: window figure T
// (i_table_size, min(nline / 100, 200), raised to 22 when the file has more
// than 22 lines and T is below), data rows R, the scale's range and whether
// the scale is usable, and the first line F shown when the scale stands at
// `scale_value` (truncated, kept inside the range; 1 while the scale is not
// usable). At the scale's last position the last row shows line nline.
struct TableShape {
  int t = 0;
  int rows = 0;
  double scale_min = 1.0, scale_max = 2.0;
  bool scale_active = false;
  int first = 1;
};
TableShape table_shape(int nline, double scale_value);

// Headers of the derived columns by calculation code: "x_<kind>(NX)" and
// "y_<kind>(NY)", or "Empty" twice when kind is empty. Codes not listed
// (9 FFT/Filter, unknown codes) keep the headers of the previous refill.
struct DerivedHeader {
  int method;
  std::string_view kind;
};
std::span<const DerivedHeader> derived_headers();

// Callback of the DATA button: refuses while a graph is shown enlarged or
// when the window is open, else builds the window, fills it and runs its loop
// until OK or the close box.
void data_display(int idd);
// Callback of the file box, the graph box and the scale: reads the three
// choices and refills the table (headers of the derived columns, the R shown
// rows of every column, row headers). A file entry beyond the loaded files
// puts i_lisnumb back to 1 and leaves the table as it is.
void change_table(int idd);
// xtitle and ytitle for the method and the X and Y columns, from the titles
// of the chosen file's first line (file entry i_lisnumb of multfil).
void name_add_column(int method, int xaxis, int yaxis);
// The two derived columns of the shown rows: columns xaxis and yaxis of the
// chosen file and graph in tflow_fmatrix, from the first shown line on.
void fill_column(int xaxis, int yaxis);

}  // namespace daskor
