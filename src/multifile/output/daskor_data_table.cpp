// The DATA Display Table Window: the shape of its table, the derived-column
// headers, the refill on every choice and scale move, and the opening around
// the form's loop.
#include "multifile/output/daskor_data_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/array.h"
#include "core/flag_guard.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_run.h"
#include "multifile/files/daskor_files_common.h"
#include "multifile/kernels/zupelbox_daskor_gethead.h"
#include "services/editbox_services.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

constexpr int kMaxT = 200;       // at most 202 rows in the table
constexpr int kFewRows = 22;     // a file of up to 22 lines is shown whole
constexpr std::size_t kHeaderLength = 100;  // declared length of xtitle, ytitle, cstr

// An empty kind makes both headers read "Empty". A code that is not listed, such as 9, leaves the
// headers as they were.
constexpr DerivedHeader kDerivedHeaders[] = {
    {1, ""},      {2, ""},     {3, ""},      {4, "adav"},  {5, "fit"}, {6, "inter"},
    {7, "deriv"}, {8, "integ"}, {10, "func"}, {11, "ope"},
};

// The calculation code and the X and Y columns of graph g (1 to 4).
struct GraphChoice {
  int method, xaxis, yaxis;
};
// Reads the state at the moment of the call, so a changed axis or calculation is picked up at the
// next refill. For any other g, c is left untouched and the caller must not use it.
bool graph_choice(int g, GraphChoice& c) {
  switch (g) {
    case 1: c = {sv::a_method, sv::a_xaxis, sv::a_yaxis}; return true;
    case 2: c = {sv::b_method, sv::b_xaxis, sv::b_yaxis}; return true;
    case 3: c = {sv::c_method, sv::c_xaxis, sv::c_yaxis}; return true;
    case 4: c = {sv::d_method, sv::d_xaxis, sv::d_yaxis}; return true;
    default: return false;
  }
}

void place_percent(double x, double y, double width, double height) {
  kit::swgpos(sv::ixlen(x), sv::iylen(y));
  kit::swgsiz(sv::ixlen(width), sv::iylen(height));
}

// Colours of the cells, later settings over earlier ones: every cell, the
// header column, the header row, the two derived columns.
void colour_cells(int rows) {
  sv::nclr = kit::intrgb(sv::rr, sv::gg, sv::bb);
  sv::nclr1 = kit::intrgb(sv::rr4, sv::gg4, sv::bb4);
  sv::nclr2 = kit::intrgb(sv::rr14, sv::gg14, sv::bb14);
  sv::nclr3 = kit::intrgb(sv::rr3, sv::gg3, sv::bb3);
  kit::swgtbi(sv::i_table, sv::nclr2, -1, -1, "BACK");
  kit::swgtbi(sv::i_table, sv::nclr1, -1, 0, "BACK");
  kit::swgtbi(sv::i_table, sv::nclr, 0, -1, "BACK");
  // Rows start at 1, so the header cells of the two derived columns keep the header row's colour.
  for (int i = 1; i <= rows; ++i) {
    kit::swgtbi(sv::i_table, sv::nclr3, i, sv::nc_m3 + 1, "BACK");
    kit::swgtbi(sv::i_table, sv::nclr3, i, sv::nc_m3 + 2, "BACK");
  }
}

// "C<j>:<name>" with every blank removed (C3:Temp(C) for a column Temp (C)).
void column_headers() {
  for (int j = 1; j <= sv::nc_m3; ++j) {
    // The I8 field pads the number with blanks, which is why they are removed afterwards. The cut
    // comes first, so the padding counts towards the 100 characters. These headers are set once at
    // opening; change_table rewrites only the two derived ones.
    sv::cstr = rt::cut(files::record("('C',1I8,':',A)", j, rt::trim(sv::name1c(j, 1))), kHeaderLength);
    editbox::remove_spaces(sv::cstr, static_cast<int>(kHeaderLength));
    kit::swgtbs(sv::i_table, rt::trim(sv::cstr), 0, j, "VALUE");
  }
}

}  // namespace

// Decides how many rows are shown, how far the scale runs and which line comes first. For 1000
// lines, t is 10 and is raised to 22: 22 rows, scale up to 979. For 5000 lines, t is 50: 52 rows,
// scale up to 4949. For 50000 lines, t is capped at 200: 202 rows, scale up to 49799. In each case
// the last scale position ends exactly on the last line.
TableShape table_shape(int nline, double scale_value) {
  TableShape s;
  s.t = std::min(std::max(nline, 0) / 100, kMaxT);
  if (nline <= kFewRows) {
    s.rows = std::max(nline, 0);
    return s;
  }
  // Here rows equals t, without the two extra rows of the other branch, so scale_max needs its own
  // formula.
  if (s.t <= kFewRows) {
    s.t = kFewRows;
    s.rows = kFewRows;
    s.scale_max = nline - (kFewRows - 1);
  } else {
    s.rows = s.t + 2;
    s.scale_max = nline - s.t - 1;
  }
  s.scale_active = true;
  // Kept inside the range so that the shown rows never pass the last line.
  const double v = std::isfinite(scale_value) ? std::trunc(scale_value) : 1.0;
  // The finite test above matters because clamp lets NaN through and its conversion to int is
  // undefined. The bounds are in order too: the shortest file that gets here has 23 lines and a
  // scale_max of 2.
  s.first = static_cast<int>(std::clamp(v, 1.0, s.scale_max));
  return s;
}

std::span<const DerivedHeader> derived_headers() { return kDerivedHeaders; }

// Builds the two derived headers from the column titles of the selected file; code 5 on a column
// titled Temp gives "x_fit(Temp)". i_lisnumb must already name a loaded file, and for a code with
// a kind both axes must be valid column numbers, because they index titles directly.
void name_add_column(int method, int xaxis, int yaxis) {
  rt::Array1<std::string> titles;
  // At least one element, so the array is allocated even with no columns.
  titles.allocate(std::max(sv::nc_m3, 1));
  std::string longtitle;
  zupelbox::gethead(sv::multfil(sv::i_lisnumb), titles, sv::nc_m3, longtitle);
  const auto it = std::find_if(std::begin(kDerivedHeaders), std::end(kDerivedHeaders),
                               [method](const DerivedHeader& h) { return h.method == method; });
  if (it == std::end(kDerivedHeaders)) return;
  if (it->kind.empty()) {
    sv::xtitle = "Empty";
    sv::ytitle = "Empty";
    return;
  }
  const std::string kind(it->kind);
  sv::xtitle = rt::cut("x_" + kind + "(" + std::string(rt::trim(titles(xaxis))) + ")", kHeaderLength);
  sv::ytitle = rt::cut("y_" + kind + "(" + std::string(rt::trim(titles(yaxis))) + ")", kHeaderLength);
}

// Works out the shape from the same state as change_table, so the derived cells begin at the same
// line as the loaded ones. The graph number must be 1 to 4, which change_table ensures through
// has_graph.
void fill_column(int xaxis, int yaxis) {
  const TableShape s = table_shape(sv::nline, sv::did_datac);
  if (s.rows <= 0) return;
  const int file = sv::i_lisnumb, g = sv::i_select_data_view;
  kit::swgtbl(sv::i_table, &sv::tflow_fmatrix(s.first, xaxis, file, g), s.rows, -2, sv::nc_m3 + 1, "COLUMN");
  kit::swgtbl(sv::i_table, &sv::tflow_fmatrix(s.first, yaxis, file, g), s.rows, -2, sv::nc_m3 + 2, "COLUMN");
}

// Serves both lists and the scale, and is also called directly at opening. It reads all three
// widgets each time, so it does not need idd to know which one moved. The state is stored first
// because name_add_column and fill_column take the file, graph and scale position from there.
void change_table(int idd) {
  sv::did_datac = kit::gwgscl(sv::id_datac);
  sv::i_lisnumb = kit::gwgbox(sv::i_list_file);
  sv::i_select_data_view = kit::gwgbox(sv::i_ind_select_data_view);
  // An entry that holds no loaded file: the table keeps what it shows.
  if (sv::i_lisnumb > sv::multi_n || sv::i_lisnumb < 1) {
    sv::i_lisnumb = 1;
    return;
  }
  GraphChoice graph{};
  const bool has_graph = graph_choice(sv::i_select_data_view, graph);
  if (has_graph) name_add_column(graph.method, graph.xaxis, graph.yaxis);
  kit::swgtbs(sv::i_table, rt::trim(sv::xtitle), 0, sv::nc_m3 + 1, "VALUE");
  kit::swgtbs(sv::i_table, rt::trim(sv::ytitle), 0, sv::nc_m3 + 2, "VALUE");
  // The table was created with the row count this same function gave, so the writes below fit it
  // as long as nline has not changed since the opening.
  const TableShape s = table_shape(sv::nline, sv::did_datac);
  if (s.rows <= 0) return;
  // Lines run fastest in fmatrix: the R values of a column lie side by side.
  for (int j = 1; j <= sv::nc_m3; ++j)
    kit::swgtbl(sv::i_table, &sv::fmatrix(s.first, j, sv::i_lisnumb), s.rows, -2, j, "COLUMN");
  if (has_graph) fill_column(graph.xaxis, graph.yaxis);
  // Labels carry the line number in the file, not the table row: with first = 979 the 22 rows read
  // R979 to R1000.
  for (int i = 1; i <= s.rows; ++i)
    kit::swgtbs(sv::i_table, "R" + std::to_string(s.first + i - 1), i, 0, "VALUE");
}

void data_display(int idd) {
  if (sv::i_blo1 == 1 || sv::i_blo2 == 1 || sv::i_blo3 == 1 || sv::i_blo4 == 1) {
    sv::cmes_m3 = "Unblow current Graph with UBLOW to access this function";
    guibox::message(sv::cmes_m3);
    return;
  }
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  sv::i_table_size = std::min(sv::nline / 100, kMaxT);
  sv::did_datac = 1.0;
  if (sv::i_data_open == 1) {
    sv::cmes_m3 = "DATA Display Table Window already opened, locate windows in your Desktop";
    guibox::message(sv::cmes_m3);
    return;
  }
  kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(1.75));
  kit::swgtit("DATA Display Table Window");
  place_percent(2.0, 3.0, 80.0, 80.0);
  kit::swgopt("OK", "CLOSE");
  kit::errmod("ALL", "OFF");
  sv::id_data_view = kit::wgini("FORM");
  rt::FlagGuard open(sv::i_data_open);  // for the life of the loop
  kit::swgtyp("HORI", "BOX");
  place_percent(2.5, 1.2, 55.0, 2.0);
  sv::i_list_file = kit::wgbox(sv::id_data_view, rt::trim(sv::list_file), sv::i_lisnumb);
  kit::swgpos(sv::ixlen(2.5), sv::iylen(2.0) + sv::iylen(2.5));
  kit::swgsiz(sv::ixlen(22.0), sv::iylen(2.0));
  sv::i_ind_select_data_view = kit::wgbox(sv::id_data_view, "GRAPH 1|GRAPH 2|GRAPH 3|GRAPH 4", sv::i_select_data_view);
  kit::swgtyp("VERT", "BOX");
  bind(sv::i_list_file, change_table);
  bind(sv::i_ind_select_data_view, change_table);

  // Made anew at each opening, since the number of columns may differ. The three extra entries are
  // for the header column and the two derived columns.
  sv::colwidth.release();
  sv::colwidth.allocate(sv::nc_m3 + 3);
  sv::colwidth.fill(-9.0);
  place_percent(2.5, 7.5, 75.0, 54.0);
  kit::swgopt("BOTH", "HEADER");
  kit::swgray(sv::colwidth.flat(), "TABLE");
  const TableShape shape = table_shape(sv::nline, sv::did_datac);
  sv::i_table_size = shape.t;
  sv::i_table = kit::wgtbl(sv::id_data_view, shape.rows, sv::nc_m3 + 2);
  colour_cells(shape.rows);
  column_headers();

  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "SCROLL");
  place_percent(2.5, 63.0, 75.0, 6.0);
  sv::title1 = "USE CURSOR TO MOVE UP OR DOWN THROUGH THE TABLE";
  // The limits come from the shape that sized the table, so the scale cannot ask for a line beyond
  // the last full view.
  sv::id_datac = kit::wgscl(sv::id_data_view, sv::title1, shape.scale_min, shape.scale_max, sv::did_datac, 0);
  if (!shape.scale_active) kit::swgatt(sv::id_datac, "INACTIVE", "STATUS");
  bind(sv::id_datac, change_table);

  // Fills the first view before the user touches anything. It has to follow the creation of the
  // lists, the table and the scale, because it reads or writes every one of them.
  change_table(idd);

  kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
  place_percent(2.55, sv::ope_system == 1 ? 70.0 : 72.0, 75.0, 3.5);
  kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(2.5));
  sv::id_ok = kit::wgok(sv::id_data_view);
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  // Has to stay the last step: the widgets and their callbacks are in place by now, and the guard
  // on i_data_open lasts until the function returns.
  kit::wgfin();
}

}  // namespace daskor
