// The build of the multi-file window's main panel: 260 widgets inside
// imain_daskor and the callbacks of 75 of them. Every position and size is a
// sum of percentages converted term by term (xlen / ylen); the graph rows are
// one table walked once per graph.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_export_buttons.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_menus.h"
#include "multifile/daskor_panel.h"
#include "multifile/files/daskor_wizard.h"
#include "multifile/daskor_run.h"
#include "multifile/graphs/daskor_fit_panel.h"
#include "multifile/output/daskor_data_table.h"
#include "multifile/output/daskor_output_wizard.h"
#include "services/editbox_log.h"

namespace daskor {

namespace sv = state_variables;

namespace {

using Fn = void (*)(int);

struct Rgb {
  double r, g, b;
};

// The palette colours the panel uses (set by the window shell at start-up).
Rgb colour(int k) {
  // Number 14 has no case of its own: it falls to the default, as does a number missing from the
  // list, so a mistyped index gives the colour of 14 and no error.
  switch (k) {
    case 0: return {sv::rr, sv::gg, sv::bb};
    case 1: return {sv::rr1, sv::gg1, sv::bb1};
    case 3: return {sv::rr3, sv::gg3, sv::bb3};
    case 4: return {sv::rr4, sv::gg4, sv::bb4};
    case 7: return {sv::rr7, sv::gg7, sv::bb7};
    case 9: return {sv::rr9, sv::gg9, sv::bb9};
    default: return {sv::rr14, sv::gg14, sv::bb14};
  }
}
// The colour applies to widgets made after the call, not to those that exist already, so it has to
// be set before the wg call it is meant for, and it stays in force until the same item is set
// again.
void clr(int k, std::string_view item) {
  const Rgb c = colour(k);
  kit::swgclr(c.r, c.g, c.b, item);
}
// The height is a percentage of the window's height, and like a colour the font holds for the
// widgets made from here on.
void font(double height) { kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(height)); }
// Position and size belong to the widget created next, so a place call stands before each
// creation; the arguments are already converted by xlen and ylen, not percentages.
void place(int x, int y, int w, int h) {
  kit::swgpos(x, y);
  kit::swgsiz(w, h);
}
std::string shown(const std::string& s) { return std::string(rt::trim(s)); }
void inactive(int id) { kit::swgatt(id, "INACTIVE", "STATUS"); }

// Graph colours: 1 green, 2 blue, 3 yellow, 4 purple.
constexpr int kGraphColour[4] = {4, 0, 3, 7};

// ---------------------------------------------------------------- graph rows
enum class Kind { List, Label, Field };
// A to D are the four fixed columns; Field counts equal steps from a base to the right of D, with
// the step number kept in RowItem::field.
enum class Col { A, B, C, D, Field };

// One widget of a graph row: line 0..3, column, extra x terms, width terms,
// and how to reach its identifier, items or text in the row's description.
struct RowItem {
  int line;
  Col col;
  double dx;                       // added to the column's x (0: none)
  int field;                       // field position j (Col::Field)
  // Terms are converted one by one and then added: {3.5, 2.0} is ixlen(3.5) + ixlen(2.0), which
  // rounding can make differ from ixlen(5.5). Slots left out are 0 and are skipped.
  std::array<double, 3> width;     // width terms (0: none)
  Kind kind;
  std::string_view label;          // labels
  const std::string* items;        // lists
  // 0 is not an entry number but a mark: graph_row turns it into 2 for graph 1 and 1 for the other
  // graphs. Labels and fields carry 0 too, where it is not read.
  int entry;                       // lists: initial entry
  // Gives the address of the identifier's slot, not its value: graph_row stores the new widget's
  // identifier through it, and row_callback compares the address to tell which widget the item
  // describes.
  int* (*id)(const GraphRow&);
  const std::string* (*text)(const GraphRow&);  // fields
};

// Lambdas without captures convert to the plain function pointers RowItem holds, so one table
// serves all graphs and the row is chosen when the pointer is called.
#define ID(member) [](const GraphRow& g) { return g.member; }
#define TX(member) [](const GraphRow& g) -> const std::string* { return g.member; }

// The widgets of one graph row in the order they are made.
const std::array<RowItem, 38>& row_items() {
  // Built once, at the first call. The items are pointers to the state's strings, so a list shows
  // the text those strings hold when its row is built, not when the table was made. The array's
  // order is the order of creation, so moving an entry changes that order even though its position
  // on the panel stays.
  static const std::array<RowItem, 38> items{{
      {0, Col::A, 0, 0, {6.6}, Kind::List, "", &sv::procalc, 0, ID(w_method), nullptr},
      {1, Col::A, 0, 0, {1.0}, Kind::Label, "X", nullptr, 0, ID(l_x), nullptr},
      {1, Col::A, 1.1, 0, {3.5, 2.0}, Kind::List, "", &sv::axislabel, 1, ID(w_x), nullptr},
      {2, Col::A, 0, 0, {1.0}, Kind::Label, "Y", nullptr, 0, ID(l_y), nullptr},
      {2, Col::A, 1.1, 0, {3.5, 2.0}, Kind::List, "", &sv::axislabel, 2, ID(w_y), nullptr},
      {3, Col::A, 0, 0, {1.0}, Kind::Label, "Z", nullptr, 0, ID(l_z), nullptr},
      {3, Col::A, 1.1, 0, {3.5, 2.0}, Kind::List, "", &sv::axislabel, 2, ID(w_z), nullptr},
      {0, Col::B, 0, 0, {6.6}, Kind::List, "", &sv::plotmod, 5, ID(w_plotm), nullptr},
      {1, Col::B, 0, 0, {6.6}, Kind::List, "", &sv::pointtype, 1, ID(w_type), nullptr},
      {2, Col::B, 0, 0, {3.2}, Kind::Label, "L.Width", nullptr, 0, ID(l_width), nullptr},
      {2, Col::B, 3.6, 0, {3.0}, Kind::List, "", &sv::linewidth, 2, ID(w_width), nullptr},
      {3, Col::B, 0, 0, {3.0}, Kind::Label, " P.Size", nullptr, 0, ID(l_size), nullptr},
      {3, Col::B, 3.6, 0, {3.0}, Kind::List, "", &sv::pointsize, 2, ID(w_size), nullptr},
      {0, Col::C, 0, 0, {6.6}, Kind::List, "", &sv::fitmod, 1, ID(w_fitm), nullptr},
      {1, Col::C, 0, 0, {2.0}, Kind::Label, "Aver", nullptr, 0, ID(l_aver), nullptr},
      {1, Col::C, 2.0, 0, {3.5, 1.1}, Kind::List, "", &sv::smoothfac, 4, ID(w_mafac), nullptr},
      {2, Col::C, 0, 0, {2.0}, Kind::Label, "Inter", nullptr, 0, ID(l_inter), nullptr},
      {2, Col::C, 2.0, 0, {3.5, 1.1}, Kind::List, "", &sv::interfac, 9, ID(w_intfac), nullptr},
      {3, Col::C, 0, 0, {2.0}, Kind::Label, "Step", nullptr, 0, ID(l_step), nullptr},
      {3, Col::C, 2.0, 0, {3.5, 1.1}, Kind::List, "", &sv::smoothfac, 1, ID(w_difac), nullptr},
      {0, Col::D, 0, 0, {4.3}, Kind::List, "", &sv::filter_type, 1, ID(w_filtmet), nullptr},
      {0, Col::D, 4.4, 0, {4.35}, Kind::List, "", &sv::window_type, 5, ID(w_window), nullptr},
      {0, Col::Field, 0, 1, {2.3}, Kind::Field, "", nullptr, 0, ID(w_fc[0]), TX(fc[0])},
      {0, Col::Field, 0, 2, {2.3}, Kind::Field, "", nullptr, 0, ID(w_fc[1]), TX(fc[1])},
      {0, Col::Field, 0, 3, {2.3}, Kind::Field, "", nullptr, 0, ID(w_fc[2]), TX(fc[2])},
      {1, Col::D, 0, 0, {6.45}, Kind::List, "", &sv::fittingmod, 2, ID(w_reglin), nullptr},
      {1, Col::Field, 0, 0, {2.3}, Kind::Field, "", nullptr, 0, ID(w_c[0]), TX(c[0])},
      {1, Col::Field, 0, 1, {2.3}, Kind::Field, "", nullptr, 0, ID(w_c[1]), TX(c[1])},
      {1, Col::Field, 0, 2, {2.3}, Kind::Field, "", nullptr, 0, ID(w_c[2]), TX(c[2])},
      {1, Col::Field, 0, 3, {2.3}, Kind::Field, "", nullptr, 0, ID(w_c[3]), TX(c[3])},
      {2, Col::D, 0, 0, {6.45}, Kind::List, "", &sv::norma_type, 3, ID(w_norma), nullptr},
      {2, Col::Field, 0, 0, {2.3}, Kind::Field, "", nullptr, 0, ID(w_mc[0]), TX(mc[0])},
      {2, Col::Field, 0, 1, {2.3}, Kind::Field, "", nullptr, 0, ID(w_mc[1]), TX(mc[1])},
      {2, Col::Field, 0, 2, {2.3}, Kind::Field, "", nullptr, 0, ID(w_mc[2]), TX(mc[2])},
      {2, Col::Field, 0, 3, {2.3}, Kind::Field, "", nullptr, 0, ID(w_mc[3]), TX(mc[3])},
      {3, Col::D, 0, 0, {6.45, 2.3, 2.3}, Kind::List, "", &sv::ope_type, 8, ID(w_opera), nullptr},
      {3, Col::Field, 0, 2, {2.3}, Kind::Field, "", nullptr, 0, ID(w_bc[0]), TX(bc[0])},
      {3, Col::Field, 0, 3, {2.3}, Kind::Field, "", nullptr, 0, ID(w_bc[1]), TX(bc[1])},
  }};
  return items;
}

#undef ID
#undef TX

// Left edge of a column in pixels. Field positions multiply the already converted step, so the
// gaps are equal: field 3 lies exactly 3 * ixlen(2.3) right of field 0.
int column_x(Col col, int graph, int field) {
  switch (col) {
    case Col::A: return xlen({0.4});
    case Col::B: return xlen({6.6, 0.36});
    // Column C has its own offset in graph 1, 0.46 against 0.47; after conversion to pixels the
    // two may coincide.
    case Col::C: return xlen({6.6, 6.6, graph == 1 ? 0.46 : 0.47});
    case Col::D: return xlen({6.6, 6.6, 6.6, 0.57});
    case Col::Field: return xlen({6.6, 6.6, 6.6, 6.6, 0.57}) + field * sv::ixlen(2.3);
  }
  // Reached only with a value outside the enum, since the cases above all return.
  return 0;
}

int line_y(int graph, int line) {
  return ylen({5.0, 5.0, 3.5, 3.5}, 3 * graph) + (4 * (graph - 1) + line) * sv::iylen(3.6);
}

// Callbacks of the lists that have one; the axis-scale list only in graph 1.
Fn row_callback(const GraphRow& g, const RowItem& it) {
  // The tables are indexed with number - 1, so a graph's number must lie in 1..4.
  static constexpr Fn kSelect[4] = {select_1, select_2, select_3, select_4};
  static constexpr Fn kFunction[4] = {select_5, select_6, select_7, select_8};
  static constexpr Fn kFit[4] = {fitdisplaya, fitdisplayb, fitdisplayc, fitdisplayd};
  // The comparison is between addresses of identifier slots, so it works whatever identifiers the
  // widgets were given; two items sharing one slot would get the same callback.
  const int* id = it.id(g);
  if (id == g.w_method) return kSelect[g.number - 1];
  if (id == g.w_norma) return kFunction[g.number - 1];
  if (id == g.w_reglin) return kFit[g.number - 1];
  if (id == g.w_type && g.number == 1) return doplot3;
  return nullptr;
}

// Makes the 38 widgets of one graph: position from column and line, colours, creation by kind,
// then the identifier stored in the graph's slot and the callback bound to it.
void graph_row(const GraphRow& g) {
  sv::i_sizey = sv::iylen(3.6);
  for (const RowItem& it : row_items()) {
    int x = column_x(it.col, g.number, it.field);
    if (it.dx != 0) x += sv::ixlen(it.dx);
    int y = line_y(g.number, it.line);
    if (it.kind == Kind::Field) {
      // On system 1 the text fields sit half a percent higher than the lists of their line. The
      // result also stays in sv::iypos1, which therefore holds the y of the field placed last.
      sv::iypos1 = sv::ope_system == 1 ? y - sv::iylen(0.5) : y;
      y = sv::iypos1;
    }
    int w = 0;
    for (double t : it.width)
      if (t != 0) w += sv::ixlen(t);
    int h = sv::i_sizey;
    // The Z label of graph 4, on the last line of the last row, is 4.0 percent high instead of
    // 3.6.
    if (g.number == 4 && it.id(g) == g.l_z) h = sv::iylen(4.0);
    place(x, y, w, h);
    clr(it.kind == Kind::List ? kGraphColour[g.number - 1] : 1, "BACK");
    clr(14, "LTEXT");
    int id = 0;
    switch (it.kind) {
      case Kind::List: {
        // Of the lists only the method list has entry 0, so graph 1 opens with the second method
        // chosen and graphs 2 to 4 with the first.
        const int entry = it.entry != 0 ? it.entry : (g.number == 1 ? 2 : 1);
        id = kit::wgdlis(sv::imain_daskor, shown(*it.items), entry);
        break;
      }
      case Kind::Label: id = kit::wglab(sv::imain_daskor, it.label); break;
      case Kind::Field: id = kit::wgltxt(sv::imain_daskor, "", shown(*it.text(g)), 100); break;
    }
    *it.id(g) = id;
    if (Fn fn = row_callback(g, it)) bind(id, fn);
  }
}

// ---------------------------------------------------------------- top rows
void message_line_and_bar() {
  // The field is created before the first show_message, because that call writes into the widget
  // sv::imes_m3 names.
  clr(9, "BACK");
  place(xlen({0.4}), ylen({5.0}), xlen({35.0}), ylen({3.5}));
  font(1.85);
  clr(9, "LTEXT");
  sv::imes_m3 = kit::wgltxt(sv::imain_daskor, "", shown(sv::cmes_m3), 100);
  clr(14, "LTEXT");
  show_message(" Choose [LOAD FILE] to import data", true, 0);

  place(xlen({0.4}), ylen({5.0, 3.5}), xlen({35.0}), ylen({1.3}));
  // The type and options of the bar are read when it is created, so they come before wgpbar; the
  // bar then runs from 0 to 100 in steps of 1.
  kit::swgtyp("HORI", "PBAR");
  kit::swgopt("SMOOTH", "PBAR");
  kit::swgopt("LABEL", "PBAR");
  clr(1, "BACK");
  clr(0, "PBAR");
  sv::id_progress = kit::wgpbar(sv::imain_daskor, 0, 100, 1);
}

void top_row() {
  sv::ixpos = sv::ixlen(0.4);
  sv::iypos = sv::iylen(1.0);
  // The same value gui_daskor sets; the spacer counts passed to xlen and ylen below are multiples
  // of it.
  sv::spac = sv::iylen(0.2);
  kit::swgclr(0.9, 0.9, 0.9, "BACK");
  font(1.8);
  place(xlen({0.4}), ylen({1.0}), xlen({5.5}), ylen({3.5}));
  sv::iload_m3 = kit::wgpbut(sv::imain_daskor, "OPEN");
  bind(sv::iload_m3, maingui3_1);
  place(xlen({0.4, 5.5}), ylen({1.0}), xlen({14.0}), ylen({3.5}));
  sv::iparam3 = kit::wgpbut(sv::imain_daskor, "UPDATE");
  bind(sv::iparam3, dirplot);
  place(xlen({0.4, 5.5, 14.0}), ylen({1.0}), xlen({5.5}), ylen({3.5}));
  sv::i_save_m3 = kit::wgpbut(sv::imain_daskor, "SAVE");
  bind(sv::i_save_m3, savefile_m3);
  inactive(sv::i_save_m3);

  font(1.85);
  clr(1, "BACK");
  clr(4, "LTEXT");
  // sv::title1 is a scratch string, filled anew for the next list and again for the two scales, so
  // each text has to be set just before the call that uses it.
  sv::title1 = "Individual|Continuous|Multiple Y";
  place(xlen({0.4, 5.5, 3.0, 3.0, 3.0, 10.0}, 12), ylen({1.0}, 2), xlen({6.0}), ylen({3.5}));
  sv::id_flow = kit::wgdlis(sv::imain_daskor, sv::title1, 1);
  bind(sv::id_flow, attrib_flow);
  inactive(sv::id_flow);
  sv::title1 = "1Y|2Y|3Y|4Y";
  place(xlen({0.4, 5.5, 3.0, 3.0, 3.0, 10.0, 6.0}, 12), ylen({1.0}, 2), xlen({4.0}), ylen({3.5}));
  // The number of Y axes starts from the state's current sv::multi_y, while the mode list above
  // starts at its first entry.
  sv::i_multi_y = kit::wgdlis(sv::imain_daskor, sv::title1, sv::multi_y);
  bind(sv::i_multi_y, attrib_multiy);
  inactive(sv::i_multi_y);

  font(1.85);
  place(xlen({0.4}), ylen({5.0, 5.0}), xlen({30.0, 5.3}), ylen({3.5}));
  sv::ip2_m3 = kit::wgdlis(sv::imain_daskor, shown(sv::namefileloaded), 1);
  place(xlen({0.4}), ylen({5.0, 5.0, 3.5}), xlen({30.0, 5.3}), ylen({3.5}));
  sv::ip5_m3 = kit::wgdlis(sv::imain_daskor, shown(sv::colname), 1);
}

// ---------------------------------------------------------------- right half
int graph_x(int graph) {
  // Graphs 1 and 3 share the left edge, 35.5 percent and 9 spacers; graphs 2 and 4 lie a further
  // 31 percent and 6 spacers to the right. Value rows, draw areas and button columns all start
  // from this x, so a change here moves them together.
  const int g1 = xlen({6.0, 5.5, 3.0, 3.0, 3.0, 10.0, 5.0}, 9);
  return graph % 2 == 1 ? g1 : g1 + xlen({27.0, 4.0}, 6);
}

struct Buttons {
  int *blow, *exp, *smo, *inter, *stats, *exclu;
  Fn f_blow, f_exp, f_smo, f_inter, f_stats, f_exclu;
};

// The terms add up to 27 percent, the width of the draw area, so the buttons stand three spacers
// to the right of it.
void button_column(int graph, const Buttons& b) {
  const int x = graph_x(graph) + xlen({6.0, 6.5, 6.5, 4.0, 4.0}, 3);
  auto y = [&](int k) {
    // The upper graphs put slot 0 at 0.4 percent. The lower ones start one button height further
    // down: slot 0 is at 34.4 + 3.5 = 37.9 percent plus 3 spacers.
    return graph <= 2 ? ylen({0.4}) + k * sv::iylen(3.5) : ylen({34.0, 0.4}, 3) + (k + 1) * sv::iylen(3.5);
  };
  struct One {
    int k;
    int* id;
    std::string_view label;
    Fn fn;
  };
  // The first number is the slot from the top, while the array gives the order of creation: BLOW
  // is made last but stands in slot 0, at the top.
  const One order[] = {{2, b.smo, "ADJ.AVE", b.f_smo},     {3, b.inter, "INTERP", b.f_inter},
                       {1, b.exp, "EXPORT", b.f_exp},      {4, b.stats, "STATS", b.f_stats},
                       {5, b.exclu, "EXCLUDE", b.f_exclu}, {0, b.blow, "BLOW", b.f_blow}};
  for (const One& o : order) {
    place(x, y(o.k), xlen({4.0}), ylen({3.5}));
    clr(kGraphColour[graph - 1], "BACK");
    clr(14, "LTEXT");
    *o.id = kit::wgpbut(sv::imain_daskor, o.label);
    bind(*o.id, o.fn);
    // All six start inactive, callbacks already bound, so enabling one later takes no more than a
    // status change.
    inactive(*o.id);
  }
}

struct ValueRow {
  int *get, *xval, *yval, *zoom, *unzoom;
  std::string *cx, *cy;
  Fn f_get, f_zoom, f_unzoom;
};

// One line above a draw area: the GET VALUE button, two text fields for x and y, then ZOOM and
// UNZOOM. The fields start with the texts held in the state.
void value_row(int graph, const ValueRow& v) {
  const int g = graph_x(graph);
  const int y = graph <= 2 ? ylen({0.4}) : ylen({34.0, 0.4, 4.0});
  const int h = ylen({3.5});
  place(g, y, xlen({6.0}), h);
  clr(kGraphColour[graph - 1], "BACK");
  kit::swgclr(0, 0, 0, "FORE");
  *v.get = kit::wgpbut(sv::imain_daskor, std::to_string(graph) + ": GET VALUE");
  bind(*v.get, v.f_get);
  for (int k = 0; k < 2; ++k) {
    // The x field starts at 6.0 percent and 1 spacer from the graph's edge, the y field at 12.5
    // percent and 2 spacers.
    place(g + xlen({6.0, k == 0 ? 0.0 : 6.5}, 1 + k), y, xlen({6.5}), h);
    clr(1, "BACK");
    kit::swgclr(0, 1, 0, "FORE");
    kit::swgclr(0, 0, 0, "LTEXT");
    *(k == 0 ? v.xval : v.yval) = kit::wgltxt(sv::imain_daskor, "", k == 0 ? *v.cx : *v.cy, 100);
  }
  // The loop left the fields' colours in force, so the graph's own colour is set again for the two
  // zoom buttons.
  clr(kGraphColour[graph - 1], "BACK");
  kit::swgclr(0, 0, 0, "FORE");
  place(g + xlen({6.0, 6.5, 6.5}, 3), y, xlen({4.0}), h);
  *v.zoom = kit::wgpbut(sv::imain_daskor, "ZOOM");
  bind(*v.zoom, v.f_zoom);
  place(g + xlen({6.0, 6.5, 6.5, 4.0}, 3), y, xlen({4.0}), h);
  *v.unzoom = kit::wgpbut(sv::imain_daskor, "UNZOOM");
  bind(*v.unzoom, v.f_unzoom);
}

void build_fit_panel() {
  font(1.85);
  sv::c_fit1 = " Nonlinear Least square fitting";
  sv::c_fit1p = " y(x) =f(a,b,c,d,x)";
  clr(1, "BACK");
  kit::swgclr(0, 0, 0, "FORE");
  // The two headings fill the place of list row 0 on the left: raised by 0.7, they run from 76.1
  // to 76.1 + 2 * 2.1 = 80.3 percent, where row 1 begins (76.8 + 3.5). That is why the left lists
  // are numbered from 1 and the right ones from 0.
  place(xlen({36.5}), ylen({76.8}) - sv::iylen(0.7), xlen({12.0}), ylen({2.1}));
  sv::i_fit1 = kit::wglab(sv::imain_daskor, shown(sv::c_fit1));
  place(xlen({36.5}), ylen({76.8, 2.1}) - sv::iylen(0.7), xlen({12.0}), ylen({2.1}));
  sv::i_fit1p = kit::wglab(sv::imain_daskor, shown(sv::c_fit1p));
  clr(14, "BACK");
  struct L {
    int* id;
    const std::string* text;
    bool right;
    int row;
  };
  const L lists[] = {{&sv::i_fit2, &sv::fc_fit3, false, 1}, {&sv::i_fit3, &sv::fc_fit2, false, 2},
                     {&sv::i_fit4, &sv::fc_fit4, false, 3}, {&sv::i_fit5, &sv::fc_fit5, true, 0},
                     {&sv::i_fit6, &sv::fc_fit6, true, 1},  {&sv::i_fit7, &sv::fc_fit7, true, 2},
                     {&sv::i_fit8, &sv::fc_fit8, true, 3}};
  for (const L& l : lists) {
    place(l.right ? xlen({36.5, 12.0}) : xlen({36.5}), ylen({76.8}) + l.row * sv::iylen(3.5),
          xlen({l.right ? 17.0 : 12.0}), ylen({3.5}));
    *l.id = kit::wgdlis(sv::imain_daskor, shown(*l.text), 1);
  }
}

// Makes the four mode lists, the range fields of graph 1, the three buttons to the right of the
// fields, and last the range fields of graphs 2 to 4.
void axis_controls() {
  const int x0 = xlen({36.7, 17.0, 12.0}, 5);
  int* modes[] = {&sv::i_auto_axis1, &sv::i_auto_axis2, &sv::i_auto_axis3, &sv::i_auto_axis4};
  const std::string* mode_texts[] = {&sv::auto_axis1, &sv::auto_axis2, &sv::auto_axis3, &sv::auto_axis4};
  kit::swgclr(0, 0, 0, "FORE");
  for (int n = 1; n <= 4; ++n) {
    clr(kGraphColour[n - 1], "BACK");
    place(x0, ylen({76.8}) + (n - 1) * sv::iylen(3.5), xlen({6.5}), ylen({3.5}));
    *modes[n - 1] = kit::wgdlis(sv::imain_daskor, shown(*mode_texts[n - 1]), 1);
  }
  // Both arrays run xmin, xmax, ymin, ymax; an identifier and its text are matched by position
  // alone, so the two must be kept in the same order.
  struct Range {
    int* id[4];
    std::string* text[4];
  };
  const Range ranges[] = {
      {{&sv::i_auto_xmin1, &sv::i_auto_xmax1, &sv::i_auto_ymin1, &sv::i_auto_ymax1},
       {&sv::c_auto_xmin1, &sv::c_auto_xmax1, &sv::c_auto_ymin1, &sv::c_auto_ymax1}},
      {{&sv::i_auto_xmin2, &sv::i_auto_xmax2, &sv::i_auto_ymin2, &sv::i_auto_ymax2},
       {&sv::c_auto_xmin2, &sv::c_auto_xmax2, &sv::c_auto_ymin2, &sv::c_auto_ymax2}},
      {{&sv::i_auto_xmin3, &sv::i_auto_xmax3, &sv::i_auto_ymin3, &sv::i_auto_ymax3},
       {&sv::c_auto_xmin3, &sv::c_auto_xmax3, &sv::c_auto_ymin3, &sv::c_auto_ymax3}},
      {{&sv::i_auto_xmin4, &sv::i_auto_xmax4, &sv::i_auto_ymin4, &sv::i_auto_ymax4},
       {&sv::c_auto_xmin4, &sv::c_auto_xmax4, &sv::c_auto_ymin4, &sv::c_auto_ymax4}},
  };
  // Sets its colours on each call, because the buttons made between graph 1 and graph 2 could
  // otherwise pass theirs on. n runs from 1 to 4.
  auto range_fields = [&](int n) {
    clr(1, "BACK");
    kit::swgclr(0, 0, 0, "FORE");
    clr(14, "LTEXT");
    for (int j = 0; j < 4; ++j) {
      // The fields stand 0.4 percent higher than the mode list of the same graph, 76.4 against
      // 76.8.
      place(x0 + xlen({6.5}) + j * sv::ixlen(3.8), ylen({76.4}) + (n - 1) * sv::iylen(3.5), xlen({3.8}),
            ylen({3.5}));
      *ranges[n - 1].id[j] = kit::wgltxt(sv::imain_daskor, "", shown(*ranges[n - 1].text[j]), 100);
    }
  };
  range_fields(1);
  // Repeats the fields' own arithmetic, four converted steps of 3.8, so that the buttons begin
  // 0.25 percent after the last field; a change of the field width has to be made in both places.
  const int xb = x0 + xlen({6.5}) + 4 * sv::ixlen(3.8) + sv::ixlen(0.25);
  clr(1, "BACK");
  kit::swgclr(0, 0, 0, "FORE");
  clr(14, "LTEXT");
  place(xb, ylen({76.4}), xlen({3.2}), ylen({3.5}));
  sv::i_unblow1 = kit::wgpbut(sv::imain_daskor, "UBLOW");
  bind(sv::i_unblow1, unblow);
  place(xb, ylen({76.4, 3.5}), xlen({3.2}), ylen({3.5}));
  sv::i_data_d = kit::wgpbut(sv::imain_daskor, "DATA");
  bind(sv::i_data_d, data_display);
  place(xb, ylen({76.4, 3.5, 3.5}), xlen({3.2}), ylen({3.5}));
  sv::id_round = kit::wgbut(sv::imain_daskor, "RND", sv::i_round);
  bind(sv::id_round, tune_round);
  for (int n = 2; n <= 4; ++n) range_fields(n);
}

void draw_areas() {
  sv::spac = sv::iylen(0.2);
  kit::swgclr(1, 1, 1, "BACK");
  kit::swgclr(0, 0, 0, "FORE");
  clr(4, "LTEXT");
  struct D {
    int graph;
    int* id;
  };
  // The areas are created in the order 1, 3, 2, 4, left half first. Upper areas start at 4.0
  // percent, lower ones at 42.0.
  for (const D& d : {D{1, &sv::imug1}, D{3, &sv::imug3}, D{2, &sv::imug2}, D{4, &sv::imug4}}) {
    sv::ixpos = graph_x(d.graph);
    sv::iypos = d.graph <= 2 ? sv::iylen(4.0) : ylen({34.0, 4.0, 4.0});
    place(sv::ixpos, sv::iypos, xlen({27.0}), ylen({34.0}));
    *d.id = kit::wgdraw(sv::imain_daskor);
  }
  // The loop ends on graph 4, so the shared position is put back to the corner of graph 1's area.
  sv::ixpos = graph_x(1);
  sv::iypos = sv::iylen(4.0);
}

// Makes the two window scales, with 16 step buttons beside them. Both scales end at sv::nline as
// it stands during the build, and sv::onset carries their start values in turn, so it is 100 on
// return.
void scales_and_steps() {
  clr(1, "BACK");
  clr(4, "LTEXT");
  clr(14, "SCROLL");
  kit::swgclr(0, 0, 0, "FORE");
  place(xlen({1.0}), ylen({5.0, 71.5}), xlen({25.0}), ylen({6.0}));
  sv::onset = 0;
  sv::title1 = "              ONSET OF WINDOWING  (%) ";
  sv::id3_wf1 = kit::wgscl(sv::imain_daskor, sv::title1, 0, sv::nline, sv::onset, 0);
  bind(sv::id3_wf1, doplot3);
  place(xlen({1.0}), ylen({72.0, 6.0, 5.0}), xlen({25.0}), ylen({6.0}));
  sv::onset = 100.0;
  sv::title1 = "              END OF WINDOWING    (%) ";
  sv::id3_wf = kit::wgscl(sv::imain_daskor, sv::title1, 0, sv::nline, sv::onset, 0);
  bind(sv::id3_wf, doplot3);

  // These buttons were made by value_row, which therefore has to run before this function;
  // otherwise the slots would not yet hold their identifiers.
  for (int* id : {&sv::igetvalue1, &sv::igetvalue2, &sv::igetvalue3, &sv::igetvalue4}) inactive(*id);

  // x holds the terms of the left edge, unused slots 0, and w the width. m1 and p1 are the minus
  // and plus buttons of the onset scale, m2 and p2 those of the end scale, with callbacks named to
  // match.
  struct Step {
    double x[4];
    double w;
    std::string_view minus, plus;
    int *m1, *p1, *m2, *p2;
    Fn fm1, fp1, fm2, fp2;
  };
  const Step steps[] = {
      {{26.5}, 1.5, "L", "R", &sv::i_adscal0, &sv::i_adscal00, &sv::i_adscal0_2, &sv::i_adscal00_2, adscal0,
       adscal00, adscal0_2, adscal00_2},
      {{26.5, 1.5}, 2.0, " -1", "+1", &sv::i_adscal1, &sv::i_adscal11, &sv::i_adscal1_2, &sv::i_adscal11_2,
       adscal1, adscal11, adscal1_2, adscal11_2},
      {{26.5, 1.5, 2.0}, 2.5, " -10", "+10", &sv::i_adscal2, &sv::i_adscal22, &sv::i_adscal2_2,
       &sv::i_adscal22_2, adscal2, adscal22, adscal2_2, adscal22_2},
      {{26.5, 1.5, 2.0, 2.5}, 3.0, " -100", "+100", &sv::i_adscal3, &sv::i_adscal33, &sv::i_adscal3_2,
       &sv::i_adscal33_2, adscal3, adscal33, adscal3_2, adscal33_2},
  };
  clr(14, "BACK");
  clr(4, "LTEXT");
  auto x_of = [](const Step& s) {
    int x = 0;
    for (double t : s.x)
      if (t != 0) x += sv::ixlen(t);
    return x;
  };
  // Onset scale: minus row, plus row; then the end scale 6.8 lower.
  for (int scale = 0; scale < 2; ++scale) {
    // With 3.0 between the rows, the four lines of buttons lie at 76.5, 79.5, 83.3 and 86.3
    // percent.
    const double dy = scale == 0 ? 0.0 : 6.8;
    for (int row = 0; row < 2; ++row) {
      for (const Step& s : steps) {
        const int y = row == 0 ? ylen({5.0, 71.5, dy}) : ylen({5.0, 71.5, 3.0, dy});
        place(x_of(s), y, xlen({s.w}), ylen({3.0}));
        int* id = scale == 0 ? (row == 0 ? s.m1 : s.p1) : (row == 0 ? s.m2 : s.p2);
        Fn fn = scale == 0 ? (row == 0 ? s.fm1 : s.fp1) : (row == 0 ? s.fm2 : s.fp2);
        *id = kit::wgpbut(sv::imain_daskor, row == 0 ? s.minus : s.plus);
        bind(*id, fn);
      }
    }
  }
  for (const Step& s : steps)
    for (int* id : {s.m1, s.p1, s.m2, s.p2}) inactive(*id);
}

}  // namespace

void set_status(int id, bool active) { kit::swgatt(id, active ? "ACTIVE" : "INACTIVE", "STATUS"); }

std::string trimmed(const std::string& s) { return std::string(rt::trim(s)); }

// Adds percentages of the width after converting each by itself, so splitting or merging terms can
// shift a widget by a pixel. The spacer comes from iylen(0.2), a share of the height, and serves
// both directions; sv::spac must be set before a call with spacs above 0.
int xlen(std::initializer_list<double> terms, int spacs) {
  int v = 0;
  for (double t : terms) v += sv::ixlen(t);
  return v + spacs * sv::spac;
}

int ylen(std::initializer_list<double> terms, int spacs) {
  int v = 0;
  for (double t : terms) v += sv::iylen(t);
  return v + spacs * sv::spac;
}

// Keeps the text, cut to 1000, in sv::cmes_m3 and shows it in the message field, which must exist
// by then. idd is handed to the log and has no effect when log is false.
void show_message(std::string_view text, bool log, int idd) {
  sv::cmes_m3 = rt::cut(text, 1000);
  kit::swgtxt(sv::imes_m3, rt::trim(sv::cmes_m3));
  if (!log) return;
  // Cut a second time because the leading blank can bring a full message to 1001 characters.
  sv::log_message = rt::cut(" " + std::string(rt::trim(sv::cmes_m3)), 1000);
  editbox::writelog(idd);
}

// Handed out by reference, so a caller can both read and empty the one list; show_refusal only
// adds to it.
std::vector<std::string>& request_refusals() {
  static std::vector<std::string> kept;
  return kept;
}

// The list keeps the whole text, even where the message line shows it cut to 1000.
void show_refusal(std::string_view text) {
  show_message(text, true, 0);
  request_refusals().emplace_back(text);
}

// Opens and closes a plot of its own on the widget. setxid comes before disini, since the output
// window is chosen when the plot starts; the error mode is switched off before disfin so that no
// closing report is printed.
void clear_draw_area(int draw_id) {
  kit::setxid(draw_id, "WIDGET");
  kit::disini();
  kit::errmod("ALL", "OFF");
  kit::erase();
  kit::disfin();
}

// Needs the main widget sv::imain_daskor and the palette in place. The spacer is set first because
// positions depend on it, and the message field is made before the rest so that messages have
// somewhere to go.
void gui_daskor() {
  sv::spac = sv::iylen(0.2);
  // A press the window drops while it waits for an outside program is said
  // on the message line and in the status log, so that it does not look taken.
  kit::on_press_dropped([](const std::string& text) { show_message(text, true, 0); });
  message_line_and_bar();
  top_row();
  for (const GraphRow& g : graph_rows()) graph_row(g);

  // Six identifier slots, then six callbacks, both in the order blow, export, average,
  // interpolate, statistics, exclude. The types are alike within each half, so a swapped pair
  // would compile and leave a button with another's action.
  button_column(1, {&sv::i_blow1, &sv::i_exp_ope_m3, &sv::i_smo_m3, &sv::i_int_m3, &sv::i_stats_m3,
                    &sv::i_exclu_m3, blow1, exp_ope_m3, smooth_m3, inter_m3, stats_m3, exclu_m3});
  button_column(2, {&sv::i_blow2, &sv::i_exp2_ope_m3, &sv::i_smo2_m3, &sv::i_int2_m3, &sv::i_stats2_m3,
                    &sv::i_exclu2_m3, blow2, exp2_ope_m3, smooth2_m3, inter2_m3, stats2_m3, exclu2_m3});
  button_column(3, {&sv::i_blow3, &sv::i_exp3_ope_m3, &sv::i_smo3_m3, &sv::i_int3_m3, &sv::i_stats3_m3,
                    &sv::i_exclu3_m3, blow3, exp3_ope_m3, smooth3_m3, inter3_m3, stats3_m3, exclu3_m3});
  button_column(4, {&sv::i_blow4, &sv::i_exp4_ope_m3, &sv::i_smo4_m3, &sv::i_int4_m3, &sv::i_stats4_m3,
                    &sv::i_exclu4_m3, blow4, exp4_ope_m3, smooth4_m3, inter4_m3, stats4_m3, exclu4_m3});

  place(xlen({91.1}), ylen({76.2}), xlen({7.8125}), ylen({13.889}));
  sv::ilogo_m3 = kit::wgdraw(sv::imain_daskor);

  value_row(1, {&sv::igetvalue1, &sv::i_xval1, &sv::i_yval1, &sv::izoom1, &sv::izoom1_u, &sv::c_xval1,
                &sv::c_yval1, doplot3_1, zoom_1, zoom_1_u});
  value_row(2, {&sv::igetvalue2, &sv::i_xval2, &sv::i_yval2, &sv::izoom2, &sv::izoom2_u, &sv::c_xval2,
                &sv::c_yval2, doplot3_2, zoom_2, zoom_2_u});
  value_row(3, {&sv::igetvalue3, &sv::i_xval3, &sv::i_yval3, &sv::izoom3, &sv::izoom3_u, &sv::c_xval3,
                &sv::c_yval3, doplot3_3, zoom_3, zoom_3_u});
  value_row(4, {&sv::igetvalue4, &sv::i_xval4, &sv::i_yval4, &sv::izoom4, &sv::izoom4_u, &sv::c_xval4,
                &sv::c_yval4, doplot3_4, zoom_4, zoom_4_u});

  build_fit_panel();
  axis_controls();
  draw_areas();
  scales_and_steps();

  // Runs last because parameter_controls yields identifiers by value: the widgets must exist
  // before their numbers can be collected and set inactive.
  for (const GraphRow& g : graph_rows())
    for (int id : parameter_controls(g)) inactive(id);
}

}  // namespace daskor
