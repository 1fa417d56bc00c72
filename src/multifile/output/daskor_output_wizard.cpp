// The Output Wizard: its widget table, the builder that walks it, the
// resolution label and the opening and closing around the form's loop.
#include "multifile/output/daskor_output_wizard.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/flag_guard.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/daskor_run.h"
#include "multifile/files/daskor_load.h"
#include "multifile/output/daskor_figure_export.h"
#include "multifile/output/daskor_output_names.h"
#include "services/editbox_log.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

using K = WizardRow::Kind;
using Y = WizardRow::Y;

// The order is tied to i_expgraph: set_output takes positions 1 to 4 as graph numbers, so EXIT has
// to stay the fifth entry. Moving an entry would make a click choose another graph.
const std::string kGraphs = "GRAPH 1|GRAPH 2|GRAPH 3|GRAPH 4|EXIT";
// Enhanced-text codes of the figure script, shown as a reminder (nothing reads it).
const std::string kSymbolCodes = "degreeC {/Symbol \\260}C ; greek letter Mu {/Symbol m}  ";

// The wizard's widgets (x and widths in % of the screen width, heights in %
// of its height; the preview is a square of 70 % of the height).
const WizardRow kRows[] = {
    {K::Label, "Select ", 0.25, Y::Upper, 0, 4.0, 3.3, 0, &sv::ido_1, nullptr, nullptr, nullptr},
    {K::GraphBox, "", 5.0, Y::Upper, 0, 30.0, 3.3, 0, &sv::ido_2, &kGraphs, &sv::i_expgraph, set_output},
    {K::Label, "Format", 0.25, Y::Upper, 1, 6.8, 3.5, 0, &sv::ido_5, nullptr, nullptr, nullptr},
    {K::List, "", 7.0, Y::Upper, 1, 7.8125, 3.5, 0, &sv::ido_6, &sv::fig_format, &sv::i_format, nullptr},
    {K::Label, "Font type", 15.6, Y::Upper, 1, 4.5, 3.5, 0, &sv::ido_7, nullptr, nullptr, nullptr},
    {K::List, "", 20.6, Y::Upper, 1, 5.0, 3.5, 0, &sv::ido_8, &sv::font_format, &sv::i_font, nullptr},
    {K::Label, "Font size", 15.6, Y::Upper, 2, 4.5, 3.5, 0, &sv::ido_9, nullptr, nullptr, nullptr},
    {K::List, "", 20.6, Y::Upper, 2, 5.0, 3.5, 0, &sv::ido_10, &sv::font_size, &sv::i_fsize, nullptr},
    {K::Label, "Asp" "ect Ratio", 15.6, Y::Upper, 3, 4.5, 3.5, 0, &sv::ido_11, nullptr, nullptr, nullptr},
    {K::List, "", 20.6, Y::Upper, 3, 5.0, 3.5, 0, &sv::ido_12, &sv::size_ratio, &sv::i_ratio, nullptr},
    {K::Label, "Legend Position", 0.26, Y::Upper, 2, 6.8, 3.5, 0, &sv::ido_26, nullptr, nullptr, nullptr},
    {K::List, "", 7.0, Y::Upper, 2, 7.8125, 3.5, 0, &sv::ido_27, &sv::key_position, &sv::i_key, nullptr},
    {K::Label, "Graph Mode", 0.26, Y::GraphMode, 3, 6.8, 3.5, 0, &sv::ido_262, nullptr, nullptr, nullptr},
    {K::List, "", 7.0, Y::Upper, 3, 7.8125, 3.5, 0, &sv::ido_272, &sv::graph_mode, &sv::i_key2, nullptr},
    {K::Label, " Resolution", 26.0, Y::Upper, 1, 4.0, 3.5, 0, &sv::i_fig_size, nullptr, nullptr, nullptr},
    {K::Label, "", 26.0, Y::Upper, 3, 6.0, 3.5, 0, &sv::i_fig_size3, &sv::c_dpi, nullptr, nullptr},
    {K::List, "", 26.0, Y::Upper, 2, 7.0, 3.5, 0, &sv::i_fig_size1, &sv::fig_size, &sv::i_fig_size2, set_dpi},
    {K::LabelledText, "Save as: ", 0.26, Y::Lower, 4, 33.0, 3.3, 80, &sv::ido_4, nullptr, nullptr, nullptr},
    {K::LabelledText, "Plot Title", 0.26, Y::Lower, 5, 0, 0, 80, &sv::ido_13, nullptr, nullptr, nullptr},
    {K::LabelledText, "X Axis Label", 0.26, Y::Lower, 6, 0, 0, 80, &sv::ido_14, nullptr, nullptr, nullptr},
    {K::LabelledText, "Y Axis Label", 0.26, Y::Lower, 7, 0, 0, 80, &sv::ido_15, nullptr, nullptr, nullptr},
    {K::Label, "X range", 0.26, Y::Lower, 8, 3.2, 3.3, 0, &sv::ido_16, nullptr, nullptr, nullptr},
    {K::LabelledText, "from ", 5.0, Y::Lower, 8, 9.0, 3.3, 78, &sv::ido_17, nullptr, nullptr, nullptr},
    {K::LabelledText, "to", 14.0, Y::Lower, 8, 9.0, 3.3, 78, &sv::ido_18, nullptr, nullptr, nullptr},
    {K::Label, "X tics", 23.0, Y::Lower, 8, 2.5, 3.3, 0, &sv::ido_19, nullptr, nullptr, nullptr},
    {K::Text, "", 25.5, Y::Lower, 8, 7.0, 3.3, 100, &sv::ido_20, nullptr, nullptr, nullptr},
    {K::Label, "Y range", 0.26, Y::Lower, 9, 3.2, 3.3, 0, &sv::ido_21, nullptr, nullptr, nullptr},
    {K::LabelledText, "from", 5.0, Y::Lower, 9, 9.0, 3.3, 78, &sv::ido_22, nullptr, nullptr, nullptr},
    {K::LabelledText, "to", 14.0, Y::Lower, 9, 9.0, 3.3, 78, &sv::ido_23, nullptr, nullptr, nullptr},
    {K::Label, "Y tics", 23.0, Y::Lower, 9, 2.5, 3.3, 0, &sv::ido_24, nullptr, nullptr, nullptr},
    {K::Text, "", 25.5, Y::Lower, 9, 7.0, 3.3, 100, &sv::ido_25, nullptr, nullptr, nullptr},
    {K::Label, "Plot from line", 0.26, Y::Lower, 10, 6.0, 3.3, 0, &sv::ido_116, nullptr, nullptr, nullptr},
    {K::Text, "", 6.9, Y::Lower, 10, 8.0, 3.3, 100, &sv::ido_117, nullptr, nullptr, nullptr},
    {K::Label, "to", 15.0, Y::Lower, 10, 1.0, 3.3, 0, &sv::ido_1162, nullptr, nullptr, nullptr},
    {K::Text, "", 17.0, Y::Lower, 10, 8.0, 3.3, 100, &sv::ido_118, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 1", 0.26, Y::Lower, 11, 33.0, 3.3, 80, &sv::ido_28, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 2", 0.26, Y::Lower, 12, 33.0, 3.3, 80, &sv::ido_29, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 3", 0.26, Y::Lower, 13, 33.0, 3.3, 80, &sv::ido_30, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 4", 0.26, Y::Lower, 14, 33.0, 3.3, 80, &sv::ido_31, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 5", 0.26, Y::Lower, 15, 33.0, 3.3, 80, &sv::ido_32, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 6", 0.26, Y::Lower, 16, 33.0, 3.3, 80, &sv::ido_33, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 7", 0.26, Y::Lower, 17, 33.0, 3.3, 80, &sv::ido_34, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 8", 0.26, Y::Lower, 18, 33.0, 3.3, 80, &sv::ido_35, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 9", 0.26, Y::Lower, 19, 33.0, 3.3, 80, &sv::ido_36, nullptr, nullptr, nullptr},
    {K::LabelledText, "Legend Data 10", 0.26, Y::Lower, 20, 33.0, 3.3, 80, &sv::ido_37, nullptr, nullptr, nullptr},
    {K::LabelledText, "Spe" "cial character", 0.26, Y::Lower, 21, 33.0, 3.3, 80, &sv::ido_42, &kSymbolCodes, nullptr,
     nullptr},
    {K::Preview, "", 35.0, Y::Percent, 1.0, 70.0, 70.0, 0, &sv::i_image, nullptr, nullptr, nullptr},
};

// The Create Image button closes the table (its own colour).
const WizardRow kCreate = {K::Button, "Create Image", 36.0, Y::Percent, 72.0, 35.0, 4.0, 0,
                           &sv::id_update_image, nullptr, nullptr, update_image};

// The wizard's own message line, under Create Image: its refusals are said
// where the user looks (the panel's message line lies under the wizard).
int message_line = 0;
// clang-format off
const WizardRow kMessage = {K::Label, "", 0.26, Y::Percent, 77.0, 75.0, 3.5, 0, &message_line, nullptr, nullptr,
                            nullptr};
// clang-format on

// The texts the fields show at an opening: what the last Create Image read.
struct Shown {
  // Holds the address of the identifier, not its value. The table is filled before any form
  // exists, and make() writes new identifiers at each opening, so the field must be looked up when
  // the text is set.
  int* id;
  const std::string* text;
};
// The "Save as" field (ido_4) is left out because fill_fields sets it separately from c_fititle. A
// text field added to kRows needs a row here too if its last text should return at the next
// opening.
const Shown kShown[] = {
    {&sv::ido_13, &sv::c_plotitle},   {&sv::ido_14, &sv::c_xlabel},     {&sv::ido_15, &sv::c_ylabel},
    {&sv::ido_17, &sv::c_xrangemin},  {&sv::ido_18, &sv::c_xrangemax},  {&sv::ido_20, &sv::c_xrangetics},
    {&sv::ido_22, &sv::c_yrangemin},  {&sv::ido_23, &sv::c_yrangemax},  {&sv::ido_25, &sv::c_yrangetics},
    {&sv::ido_28, &sv::c_leg1},       {&sv::ido_29, &sv::c_leg2},       {&sv::ido_30, &sv::c_leg3},
    {&sv::ido_31, &sv::c_leg4},       {&sv::ido_32, &sv::c_leg5},       {&sv::ido_33, &sv::c_leg6},
    {&sv::ido_34, &sv::c_leg7},       {&sv::ido_35, &sv::c_leg8},       {&sv::ido_36, &sv::c_leg9},
    {&sv::ido_37, &sv::c_leg10},      {&sv::ido_117, &sv::c_linrang1},  {&sv::ido_118, &sv::c_linrang2}};

// Upper and Lower take r.y as a row number, Percent takes it as a share of the height, and
// GraphMode ignores it.
int row_y(const WizardRow& r) {
  switch (r.y_kind) {
    case Y::Upper: return wizard_upper_row(static_cast<int>(r.y));
    case Y::GraphMode: return wizard_graph_mode_row();
    case Y::Lower: return wizard_lower_row(static_cast<int>(r.y));
    case Y::Percent: break;
  }
  // Only Percent gets here, by leaving the switch: the preview's 1.0 becomes iylen(1.0).
  return sv::iylen(r.y);
}

// Makes one widget; width and height of 0 keep those of the widget before.
void make(const WizardRow& r, int form, int& w, int& h) {
  // w and h belong to the caller and carry over from row to row, so the order of kRows matters:
  // "Plot Title" has 0 and 0 and takes the 33.0 by 3.3 of "Save as: " before it. A row put between
  // them with its own size would resize the title and the axis label fields. The preview measures
  // its width with iylen as well, which makes it square on a wide screen.
  if (r.width > 0) w = r.kind == K::Preview ? sv::iylen(r.width) : sv::ixlen(r.width);
  if (r.height > 0) h = sv::iylen(r.height);
  kit::swgpos(sv::ixlen(r.x), row_y(r));
  kit::swgsiz(w, h);
  int id = 0;
  switch (r.kind) {
    case K::Label: id = kit::wglab(form, r.items != nullptr ? std::string(rt::trim(*r.items)) : std::string(r.label)); break;
    case K::GraphBox:
      // The box direction is a setting that outlives this widget, so it is put back to VERT
      // straight after the box is made. The preview does the same with SCROLL.
      kit::swgtyp("HORI", "BOX");
      id = kit::wgbox(form, *r.items, *r.choice);
      kit::swgtyp("VERT", "BOX");
      break;
    case K::List: id = kit::wgdlis(form, *r.items, *r.choice); break;
    case K::LabelledText:
      id = kit::wgltxt(form, r.label, r.items != nullptr ? std::string(rt::trim(*r.items)) : "", r.field_percent);
      break;
    // A bare text field is a labelled one with an empty label and the whole width given to the
    // field. Label, items and field_percent of the row are not used.
    case K::Text: id = kit::wgltxt(form, "", "", 100); break;
    case K::Preview:
      kit::swgtyp("SCROLL", "DRAW");
      id = kit::wgdraw(form);
      kit::swgtyp("NOSCROLL", "DRAW");
      break;
    case K::Button:
      // The button's colour is set just for this one widget. Going back to rr1, gg1, bb1, the
      // colour build_form chose, keeps the message line made after it in the form's own
      // background.
      kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
      id = kit::wgpbut(form, r.label);
      kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
      break;
  }
  *r.id = id;
  // The identifier is stored before the callback is dealt with, because set_dpi runs at once for
  // its own row: it reads the list through i_fig_size1 and writes to the label i_fig_size3. The
  // label's row must therefore stand before the list's row in kRows.
  if (r.callback != nullptr) {
    // A click that arrives while busy() holds is dropped, not queued. The row's function is copied
    // into the closure, so the closure does not refer to r.
    kit::swgcbk(id, [fn = r.callback](int wid) {
      if (!busy()) fn(wid);
    });
  }
  // The resolution label follows the list from the start.
  if (r.callback == set_dpi) set_dpi(id);
}

// Title, window, colours and font are set before wgini and the widgets, which are created under
// these settings. The rows follow in table order, as make() hands sizes on from one to the next.
void build_form() {
  kit::swgtit("Output Wizard");
  kit::swgwin(sv::ixlen(1.0), sv::iylen(1.0), sv::ixlen(76.0), sv::iylen(85.0));
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgopt("OK", "CLOSE");
  kit::errmod("ALL", "OFF");
  kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
  kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(1.85));
  const int form = kit::wgini("FORM");
  sv::id_output_wizard = form;
  // Zero is never used as a size: the first row of kRows gives both a width and a height. kCreate
  // and kMessage also bring their own, so the preview's large size does not reach them.
  int w = 0, h = 0;
  for (const WizardRow& r : kRows) make(r, form, w, h);
  make(kCreate, form, w, h);
  make(kMessage, form, w, h);
}

// The fields at an opening: the dataset, the output and script names, the
// choices and the texts of the last Create Image.
void fill_fields() {
  // Must run after build_form, since the fields' identifiers are written there.
  sv::c_fotitle = std::string(rt::trim(sv::jname(3)));
  kit::swgtxt(sv::ido_4, rt::trim(sv::c_fititle));
  // The script path starts with a slash and has no root directory in it: with "a" and "b" as names
  // 1 and 3 and "fig" as c_fititle it is "/a/b/FIGURES/fig.sh". The loop below takes off line ends
  // so that the path can be joined to other text.
  sv::gnuscript = rt::cut(rt::fmt("('/',A,'/',A,'/FIGURES/',A,'.sh')", rt::trim(sv::jname(1)),
                                  rt::trim(sv::jname(3)), rt::trim(sv::c_fititle)),
                          1000);
  while (!sv::gnuscript.empty() && sv::gnuscript.back() == '\n') sv::gnuscript.pop_back();
  for (const Shown& s : kShown) kit::swgtxt(*s.id, rt::trim(*s.text));
}

}  // namespace

// The step is turned into pixels first and then multiplied, which keeps the rows equally spaced.
// Converting r * 3.5 in one go could round differently from row to row.
int wizard_upper_row(int r) { return sv::iylen(0.5) + r * sv::iylen(3.5); }
// In percent of the height this is 0.5 + 3 * 3.53 = 11.09, against 11.0 for upper row 3, where the
// list beside the label stands.
int wizard_graph_mode_row() { return sv::iylen(0.5) + 3 * sv::iylen(3.53); }
int wizard_lower_row(int k) { return sv::iylen(0.5) + k * sv::iylen(3.3) + 5 * sv::iylen(0.2); }

std::span<const WizardRow> wizard_rows() {
  // Built once, at the first call, and not changed afterwards, so the returned span stays valid.
  // The two single rows are appended in the order in which build_form makes them.
  static const std::vector<WizardRow> all = [] {
    std::vector<WizardRow> a(std::begin(kRows), std::end(kRows));
    a.push_back(kCreate);
    a.push_back(kMessage);
    return a;
  }();
  return all;
}

void set_dpi(int) {
  // The choice is read from the list itself and the argument is ignored, so the call made while
  // the form is built works like a click.
  sv::i_fig_size2 = kit::gwglis(sv::i_fig_size1);
  sv::i_dpi = resolution_pixels(sv::i_fig_size2);
  // The cast drops the fraction: an i_dpi of 500 gives 500 / 3.93 = 127.2, shown as 127.
  sv::i_dpi2 = static_cast<int>(sv::i_dpi / 3.93);
  std::string s = rt::fmt("('10 cm => ',1I6,' dpi')", sv::i_dpi2);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  sv::c_dpi = rt::cut(s, 100);
  kit::swgtxt(sv::i_fig_size3, rt::trim(sv::c_dpi));
}

void wizard_say(std::string_view text) {
  // Both tests count. While the form is being built the wizard is already marked open, but
  // message_line is still 0 until its row, the last one, is made; a text sent in that time is
  // dropped.
  if (message_line != 0 && sv::i_save_temp == 1) kit::swgtxt(message_line, std::string(text));
}

int wizard_message_line() { return sv::i_save_temp == 1 ? message_line : 0; }

// Runs the whole life of the wizard inside one callback: wgfin returns when the form is closed,
// and the lines after it put the panel back in order.
void savefile_m3(int idd) {
  unblow(idd);
  // This call can arrive from within the wgfin of an earlier one, as the panel stays live.
  // Building a second form would overwrite the identifiers in sv that the open one uses, so this
  // test comes before anything is changed.
  if (sv::i_save_temp == 1) {
    sv::cmes5_m3 = "The graphic output wizard is already open";
    guibox::message(sv::cmes5_m3);
    return;
  }
  if (sv::count_m3 == 0) return;
  // The identifiers are copied once, so the buttons activated after the loop are the same ones
  // that are made inactive here.
  const int get_value[] = {sv::igetvalue1, sv::igetvalue2, sv::igetvalue3, sv::igetvalue4};
  for (int id : get_value) kit::swgatt(id, "INACTIVE", "STATUS");
  {
    // The inner block limits the guard: the open flag is released before the buttons come back and
    // the log line is written. Code that needs the flag has to stay inside.
    rt::FlagGuard open(sv::i_save_temp);  // for the life of the loop
    show_message(rt::list("Output Wizard is now open for export..."), true, idd);
    build_form();
    fill_fields();
    kit::wgfin();
    message_line = 0;  // gone with the form
  }
  kit::swgatt(sv::iparam3, "ACTIVE", "STATUS");
  for (int id : get_value) kit::swgatt(id, "ACTIVE", "STATUS");
  // Put together after the loop, so it names the output as it stands when the wizard closes, not
  // as it was at the opening.
  std::string out = rt::fmt("('OUTPUT: ',A,'/',A,'/',A,'/FIGURES/',A)", rt::trim(sv::das_direc),
                            rt::trim(sv::jname(1)), rt::trim(sv::jname(3)), rt::trim(sv::c_fititle));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  sv::cmes_m3 = rt::cut(out, 1000);
  // writelog is given just the widget, so the text must be in sv::log_message before the call.
  sv::log_message = rt::cut(rt::list(rt::trim(sv::cmes_m3)), 1000);
  editbox::writelog(idd);
  // build_form left "Output Wizard" as the title setting; this replaces it for windows opened
  // later.
  kit::swgtit("Message");
}

}  // namespace daskor
