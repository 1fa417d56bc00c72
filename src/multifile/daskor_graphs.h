// daskor: the graphs of the multi-file window: the calculation run that
// fills the result store (one slice per graph), the refresh of the four
// graphs, the drawing frame every result kind runs, the zoom rectangle and
// value cursor, the windowing steps, RND, BLOW / UBLOW and the Files window.
// Procedures meant as callbacks take the identifier of the widget that fired
// and pass it on; they return nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/array.h"
#include "core/format.h"

namespace zupelbox {
struct DaskorTables;
}  // namespace zupelbox

namespace daskor {

// A record of the format engine without the one line end it ends with.
inline std::string one_record(std::string s) {
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// One record of a format list without its line end.
template <class... A>
std::string fmtl(std::string_view f, const A&... a) {
  return one_record(rt::fmt(f, a...));
}

// The tables of data matrix m as the kernels read them: the loaded files'
// line counts, file count and column count.
zupelbox::DaskorTables tables(const rt::Array3<double>& m);

// ---------------------------------------------------------------- calculation run
// Runs the graphs' calculations for the resume code igoto: 0 runs every
// graph case, block by block; another code runs the one case it names.
void apply_method(int idd);

// The resume code of a calculation code (1..11) on graph 1..4, or -1 when
// the pair has none (graph 1 Operations, FFT/Filter).
int resume_code(int code, int graph);

// A calculation's back end: fills and returns its result matrix from the
// input (the data matrix, or in the Continuous mode the slice last written).
using BackEnd = std::function<const rt::Array3<double>&(const rt::Array3<double>& input)>;
// The scheme of every result-producing block for graph g in the current
// display mode: run the back end and put its result into slice g.
void result_block(int graph, const BackEnd& back_end);

// Re-creates the result store with `lines` lines (columns nc_m3, files
// multi_n, four slices); the lines of every slice that fit are kept.
void recreate_store(int lines);
// Slice g of the result store := `m` (the lines, columns and files that fit).
void put_slice(int graph, const rt::Array3<double>& m);
// `out` := slice g of the result store, with the slice's extents.
void copy_slice(int graph, rt::Array3<double>& out);

// ---------------------------------------------------------------- refresh
// Refresh of graph g (1..4): window lines from the two scales, the graph's
// data handed over, its drawing routine called; graph 4 writes the summary.
void sub_doplot3(int graph, int idd);
void sub_doplot3a(int idd), sub_doplot3b(int idd), sub_doplot3c(int idd), sub_doplot3d(int idd);
// Redraw of all graphs without recalculating.
void doplot3(int idd);
// GET VALUE of graphs 1 to 4.
void doplot3_1(int idd), doplot3_2(int idd), doplot3_3(int idd), doplot3_4(int idd);
// The summary line of graph 4's refresh, from the window lines and the four
// calculation codes.
std::string summary_line(int first, int last, const int (&codes)[4]);

// ---------------------------------------------------------------- drawing frame
// One result kind as the frame draws it: its caption, its range arrays and
// whether its logarithmic axes are guarded against a minimum not above zero.
struct KindRow {
  const char* caption;
  rt::Fixed1<double, 4>*xmin, *xmax, *ymin, *ymax;
  bool log_guard;
  // Axis titles: the column name between these (the derived results).
  const char *x_before = "", *x_after = "", *y_before = "", *y_after = "";
  // The font named by plot_font instead of the default alphabet.
  bool x11_font = false;
  // The colour axis (Plot XYZ): its range; the fill writes z1 and sets an
  // automatic range itself.
  rt::Fixed1<double, 4>*zmin = nullptr, *zmax = nullptr;
};
// An axis title ('X', 'Y' or 'Z'): the name of column `column` of file 1
// (trailing blanks cut) between the kind's texts for that axis.
std::string kind_title(const KindRow& kind, char axis, int column);
// Plot XY is the frame's first row.
const KindRow& xy_kind();

// What a drawing routine hands the frame.
struct FrameArgs {
  const rt::Fixed1<int, 4>* xaxis_y;
  const rt::Fixed1<int, 4>* yaxis_y;
  int imug, plotm, psize, lwidth, axtype;
  int zaxis = 0;  // the colour column (Plot XYZ)
};
// Fills the work arrays x1, y1 (twf_m3 rows, one column per curve); returns
// the curve count. The frame computes the extrema.
using CurveFill = std::function<int(const FrameArgs&)>;
// The graph drawing frame over a kind row.
void draw_frame(const KindRow& kind, const FrameArgs& args, const CurveFill& fill);
// What a row draws otherwise than Plot XY (the defaults draw as Plot XY).
struct FrameLook {
  bool x11_font = false;                  // x11fnt(plot_font, "STANDARD") where Plot XY calls disalf
  int wide_digits = -1;                   // label digits of a span above 10
  int caption_x = 2500;                   // x of the right caption
  std::string caption, x_label, y_label;  // empty: the kind's caption, the column names
  // Draws curve jj (style included) where F14 draws x1, y1 (none: F14's own).
  std::function<void(int jj, const FrameArgs&)> draw_curve;
};
void draw_frame(const KindRow& kind, const FrameArgs& args, const CurveFill& fill, const FrameLook& look);

void plotxy_gui(const rt::Fixed1<int, 4>& xaxis_y, const rt::Fixed1<int, 4>& yaxis_y, int imug, int plotm,
                int psize, int lwidth, int axtype);
// Releases the allocated curve slots.
void checkalloctx(int id);
// The graph's axis mode and, on MANU with no request pending, its range from
// the range fields (exponents on a logarithmic axis).
void axis_manual(double& xmin, double& xmax, double& ymin, double& ymax, int axtype);
// The kit's axis scaling for the axis type; an automatic range's bounds of a
// logarithmic axis become exponents.
void axis_scale(double& xmin, double& xmax, double& ymin, double& ymax, int axtype);
// The zoom rectangle: its corners in data units (rounded with RND on).
void rect_value(double& xw1, double& yw1, double& xw2, double& yw2);
// The value cursor into the two value fields; waits at most
// cursor_time_limit seconds for a click.
inline double cursor_time_limit = 4.0;
void cursor_value(int i_xval, int i_yval);
// The label digits of an axis by its span: integer labels (-1) above 10, one
// digit above 1, `fexp_digits` in exponent form below 1, two at exactly 1.
struct LabelDigits {
  int digits;
  bool exponent_form;
};
LabelDigits label_digits_of(double span, int fexp_digits);
// The bar type of a Bars style's line-width entry (8 to 11), else nullptr:
// the kit's type and width are left as they are.
const char* bar_type_of(int lwidth);
// Texts shown by the value cursor and written into the range fields.
std::string cursor_text(char axis, double v);
std::string range_text(double v);
// The four range texts of graph i_cursor1 from element graph_num of a kind's
// range arrays; one per kind.
void format_axis_label(const KindRow& kind);
void format_axis_label_xy(int id), format_axis_label_xyz(int id), format_axis_label_ma(int id),
    format_axis_label_de(int id), format_axis_label_in(int id), format_axis_label_no(int id),
    format_axis_label_op(int id), format_axis_label_fi(int id), format_axis_label_sm(int id);

// ---------------------------------------------------------------- derived results
// The Adj. Aver., Derivate, Integrate, Functions and Operations case of graph
// g (the result-producing blocks of the run; graphs/daskor_derived_rows.cpp).
void derived_case(int code, int graph);
// What the run could not do for the user (a table not written, a file left
// as it was): shown and logged, one line each, once the request line is out.
void show_run_notes(int idd);
// The drawing routines of the derived results: each graph draws its own
// result, the slice the refresh hands it in flow_fmatrix.
void plot_mov_ave(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype);
void plot_deriv(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype);
void plot_integ(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype);
void plot_norma(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype);
void plot_opera(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int axtype);
// The kind rows of the five.
const KindRow& ma_kind();
const KindRow& de_kind();
const KindRow& in_kind();
const KindRow& no_kind();
const KindRow& op_kind();

// ---------------------------------------------------------------- Plot XYZ
// X and Y of every shown file, Z as the colour of a colour bar
// (graphs/daskor_xyz.cpp).
void plotxyz_gui(int xaxis, int yaxis, int zaxis, int imug, int plotm, int psize, int lwidth, int axtype);
const KindRow& xyz_kind();

// ---------------------------------------------------------------- view controls
// Step buttons of the onset (adscal...) and end (adscal..._2) scales.
void adscal0(int idd), adscal1(int idd), adscal2(int idd), adscal3(int idd);
void adscal00(int idd), adscal11(int idd), adscal22(int idd), adscal33(int idd);
void adscal0_2(int idd), adscal1_2(int idd), adscal2_2(int idd), adscal3_2(int idd);
void adscal00_2(int idd), adscal11_2(int idd), adscal22_2(int idd), adscal33_2(int idd);
void tune_round(int idd);
void zoom_1(int idd), zoom_2(int idd), zoom_3(int idd), zoom_4(int idd);
void zoom_1_u(int idd), zoom_2_u(int idd), zoom_3_u(int idd), zoom_4_u(int idd);
void blow1(int idd), blow2(int idd), blow3(int idd), blow4(int idd);
void unblow(int idd);
void maskshowfile(int idd);
void tune_showfile(int idd);

}  // namespace daskor
