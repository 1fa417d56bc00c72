// The four- and ten-file selection dialogs (see daskor_dialogs.h). Each
// dialog is a table of widget rows that one builder walks; the callbacks hand
// the per-file choices to the dialog's end through the choices file.
#include "multifile/files/daskor_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/files/daskor_files_common.h"
#include "multifile/files/daskor_listings.h"

namespace daskor {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

const std::string kChoicesFile = rt::scratch("gnu_scr/temp.txt");

// File patterns of the lists, and of the blank-name check of each dialog.
const std::vector<std::string> kListed = {"*.t*", "*.d*", "*.w*", "*.x*", "*.c*", "*.g*"};
const std::vector<std::string> kCheckedTen = {"*.t*", "*.d*", "*.c*"};

enum class W { DropList, List, Text, Button, Table, Ok };

// One widget of a dialog: kind, background (A = rr4.., B = rr1.., C = rr..,
// D = palette entry 13), font height in percent of the screen height, items
// or text, initial item, place and size in pixels, where its identifier goes
// and its callback.
struct Row {
  W kind;
  char colour;
  double font;
  std::string content;
  int item = 1;
  int x = 0, y = 0, w = 0, h = 0;
  int* id = nullptr;
  void (*callback)(int) = nullptr;
  double head_width = 0.0, cell_width = 0.0;  // tables: column widths (percent)
};

struct Dialog {
  int lists;  // per-file lists: 4 or 10
  double form_font;
  int x, y, w, h;
  std::vector<Row> rows;
};

int px(double p) { return sv::ixlen(p); }
int py(double p) { return sv::iylen(p); }

void set_colour(char c) {
  switch (c) {
    case 'A': kit::swgclr(sv::rr4, sv::gg4, sv::bb4, "BACK"); break;
    case 'B': kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK"); break;
    case 'C': kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK"); break;
    default: kit::swgclr(sv::pr(13), sv::pg(13), sv::pb(13), "BACK"); break;
  }
}

int colour_value(char c) {
  switch (c) {
    case 'A': return kit::intrgb(sv::rr4, sv::gg4, sv::bb4);
    case 'B': return kit::intrgb(sv::rr1, sv::gg1, sv::bb1);
    default: return kit::intrgb(sv::rr, sv::gg, sv::bb);
  }
}

// The form and its widgets; returns the form.
int build(const Dialog& d, const std::string& title) {
  const std::string font(rt::trim(sv::charfont1));
  kit::swgfnt(font, py(d.form_font));
  set_colour('B');
  kit::swgtit(title);
  kit::swgwin(d.x, d.y, d.w, d.h);
  kit::swgopt("OK", "CLOSE");
  const int form = kit::wgini("FORM");
  for (const Row& r : d.rows) {
    kit::swgfnt(font, py(r.font));
    set_colour(r.colour);
    kit::swgwin(r.x, r.y, r.w, r.h);
    int id = 0;
    switch (r.kind) {
      case W::DropList: id = kit::wgdlis(form, r.content, r.item); break;
      case W::List: id = kit::wglis(form, r.content, r.item); break;
      case W::Text: id = kit::wgtxt(form, r.content); break;
      case W::Button: id = kit::wgpbut(form, r.content); break;
      case W::Ok: id = kit::wgok(form); break;
      case W::Table: {
        std::vector<double> widths(21, r.cell_width);
        widths[0] = r.head_width;
        kit::swgray(widths, "TABLE");
        kit::swgopt("ROW", "HEADER");
        id = kit::wgtbl(form, 20, 20);
        kit::swgtbi(id, colour_value('B'), 1, -1, "BACK");
        break;
      }
    }
    if (r.id != nullptr) *r.id = id;
    if (r.callback != nullptr) kit::swgcbk(id, r.callback);
  }
  return form;
}

Row drop(const std::string& items, int item, int x, int y, int w, int h, int* id, void (*cb)(int), double font) {
  return Row{W::DropList, 'A', font, items, item, x, y, w, h, id, cb};
}

Dialog four_file_dialog() {
  Dialog d{4, 1.8, px(1.5625), py(0.926), px(95.31), py(94.9), {}};
  auto& r = d.rows;
  r.push_back(drop(sv::list_numfile, 2, px(79.17), py(4.63), px(14.84), py(4.0), &sv::i_fil_num, sub_fil_num2, 2.0));
  r.push_back(drop(sv::list_offset, 1, px(79.17), py(14.35), px(14.84), py(4.0), &sv::i_off_lis, sub_fil_num2, 2.0));
  r.push_back(drop(sv::list_spacing, 1, px(79.17), py(23.61), px(14.84), py(4.0), &sv::i_spac_lis, sub_fil_num2, 2.0));
  r.push_back(drop(sv::line_ignore, 1, px(79.17), py(32.87), px(14.84), py(4.0), &sv::i_line_ignore, sub_fil_num2, 2.0));
  r.push_back({W::Button, 'B', 2.0, "Load more than 4 files", 1, px(79.17), py(42.13), px(15.0), py(4.0), &sv::id_ok1,
               open_morefile});
  r.push_back({W::Button, 'B', 2.0, "Choose from another folder", 1, px(79.17), py(42.13) + py(5.0), px(15.0), py(4.0),
               &sv::id_ok1bis, select_other_folder});
  r.push_back({W::Text, 'B', 2.0, "FILE NAME", 1, px(3.9), py(72.0), px(60.0), py(3.5), &sv::i_name_table, nullptr});
  r.push_back({W::Table, 'B', 1.85, "", 1, px(3.9), py(76.0), px(86.97), py(12.0), &sv::i_table, nullptr, -4.0, -9.0});
  const double xs[4] = {1.04, 1.04, 40.1, 40.1};
  const double label_y[4] = {0.925, 36.57, 0.926, 36.57};
  const double list_y[4] = {5.093, 40.74, 5.092, 40.74};
  const double list_h[4] = {30.56, 30.56, 30.556, 30.56};
  for (int k = 1; k <= 4; ++k) {
    r.push_back({W::Text, 'C', 1.8, "Select file " + std::to_string(k), 1, px(xs[k - 1]), py(label_y[k - 1]),
                 px(38.02), py(3.703), nullptr, nullptr});
    r.push_back({W::List, 'D', 2.0, sv::cl3_m3, std::max(1, sv::id_lisfi2(4 + k)), px(xs[k - 1]), py(list_y[k - 1]), px(38.02),
                 py(list_h[k - 1]), &iid(k), sub_fil_num2_man});
  }
  r.push_back({W::Ok, 'C', 2.5, "", 1, px(79.68), py(53.0), px(13.02), py(13.889), nullptr, nullptr});
  return d;
}

Dialog ten_file_dialog() {
  Dialog d{10, 1.5, px(1.041), py(1.852), px(96.35), py(92.59), {}};
  auto& r = d.rows;
  const std::string* items[4] = {&sv::list_numfile2, &sv::list_offset, &sv::list_spacing, &sv::line_ignore};
  int* ids[4] = {&sv::i_fil_num, &sv::i_off_lis, &sv::i_spac_lis, &sv::i_line_ignore};
  for (int row = 0; row < 4; ++row)
    r.push_back(drop(*items[row], row == 0 ? 2 : 1, px(65.1), py(46.296) + row * py(4.0) + row * py(0.926), px(13.54),
                     py(4.0), ids[row], sub_fil_num, 1.5));
  r.push_back({W::Text, 'B', 1.5, "FILE NAME", 1, px(63.7), py(46.296) + 4 * py(4.0) + 4 * py(0.926), px(30.0),
               py(3.5), &sv::i_name_table, nullptr});
  r.push_back({W::Table, 'B', 1.5, "", 1, px(63.8), py(50.925) + 4 * py(4.0) + 4 * py(0.926), px(30.21), py(16.204),
               &sv::i_table, nullptr, -8.0, -20.0});
  const double column_x[3] = {0.0, 31.77, 63.542};
  for (int k = 1; k <= 10; ++k) {
    const int rr = (k - 1) % 4;
    const int x = px(column_x[(k - 1) / 4]);
    r.push_back({W::Text, 'C', 1.7, "Select file " + std::to_string(k), 1, x, rr * py(18.518) + rr * py(3.24),
                 px(31.25), py(3.24), nullptr, nullptr});
    r.push_back({W::List, 'D', 1.5, sv::cl3_m3, std::max(1, sv::id_lisfi2(4 + k)), x, rr * py(18.518) + (rr + 1) * py(3.24),
                 px(31.25), py(17.592), &iid(k), sub_fil_num_man});
  }
  r.push_back({W::Button, 'B', 1.5, "Choose from another folder", 1, px(80.0), py(45.0), px(12.0), py(4.0),
               &sv::id_ok1bis, select_other_folder});
  r.push_back({W::Ok, 'C', 2.5, "", 1, px(81.77), py(52.0), px(10.42), py(10.0), nullptr, nullptr});
  return d;
}

// The blank-name question of each dialog.
std::string blank_question(bool ten) {
  std::string q = ten ? "MESSAGE : Spacing in file or directory name detected ||"
                      : "Some file names in the directory containe spaces||";
  q += "SOLUTION 1 : Apply automatic correction on file names ";
  q += "to allow access.|";
  q += "Spaces will be replaced by underscore \"_\"  [OK/YES]||";
  q += ten ? "SOLUTION 2 : Manually correct name on file [CANCEL/NO]||Apply correction on file name to allow access ? "
           : "SOLUTION 2 : Manually correct name on file [CANCEL/NO]|";
  return q;
}

// The ten slots of the choices file; slots it does not hold keep `fallback`.
rt::Fixed1<int, 10> read_dialog_choices(const rt::Fixed1<int, 10>& fallback) {
  if (auto text = rt::read_file(kChoicesFile)) return dialog_choices_text(*text, fallback);
  return fallback;
}

long listed() { return sv::lis3_m3.allocated() ? sv::lis3_m3.ubound(1) : 0; }

// Steps shared by both dialogs up to the event loop; `ten` picks the dialog.
void run_dialog(const rt::Fixed1<std::string, 30>& jname, bool ten) {
  const fs::path folder(std::string(rt::trim(jname(4))));
  if (!blank_named_entries(folder, ten ? kCheckedTen : kListed).empty())
    ask_and_rename_blanks(folder, blank_question(ten));
  feed_filname_f2(folder, kListed, sv::cl3_m3, sv::lis3_m3);
  const Dialog d = ten ? ten_file_dialog() : four_file_dialog();
  build(d, std::string(rt::trim(jname(4))));
  if (ten)
    sub_fil_num_man(0);
  else
    sub_fil_num2_man(0);
  kit::wgfin();
}

// The end of a dialog ended by OK: the chosen names and their number.
void take_choices(rt::Fixed1<std::string, 10>& fname2, int& multi_n, int lists) {
  sv::i_wiz_open = 0;
  rt::Fixed1<int, 10> slots = read_dialog_choices(filnum);
  const long size = listed();
  // A remembered item beyond the current list (or none) is a blank choice.
  for (long k = 1; k <= 10; ++k)
    if (k > lists || slots(k) < 1 || slots(k) > size) slots(k) = 1;
  multi_n = lists;
  for (int k = 1; k <= lists; ++k)
    if (slots(k) == 1) {
      multi_n = k - 1;
      break;
    }
  bool blank = false;
  for (long k = 1; k <= 10; ++k) blank = blank || slots(k) == 1;
  if (blank && size >= 1) sv::lis3_m3(1) = "Blank";
  for (int k = 1; k <= lists; ++k)
    fname2(k) = size >= 1 ? rt::cut(sv::lis3_m3(slots(k)), 255) : std::string("Blank");
  rt::Fixed1<int, 10> ones;
  ones.fill(1);
  write_dialog_choices(ones);
}

// Automatic choice of N files from position P every S-th file.
void automatic(int lists) {
  sv::i_d_fil_num = kit::gwglis(sv::i_fil_num);
  sv::i_d_off_lis = kit::gwglis(sv::i_off_lis);
  sv::i_d_spac_lis = kit::gwglis(sv::i_spac_lis);
  sv::i_d_line_ignore = kit::gwglis(sv::i_line_ignore);
  sv::d_fil_num = sv::i_d_fil_num - 1;
  sv::d_off_lis = sv::i_d_off_lis - 1;
  sv::d_spac_lis = sv::i_d_spac_lis - 1;
  const int n = sv::i_d_fil_num - 1, p = sv::i_d_off_lis, s = sv::i_d_spac_lis;
  const long size = listed();
  if (n == 0) {
    for (int k = 1; k <= lists; ++k) kit::swglis(iid(k), 1);
    filnum.fill(1);
  } else if (n >= 1 && n <= lists && p + static_cast<long>(n - 1) * s + 1 <= size) {
    for (int j = 1; j <= 10; ++j) {
      const int item = j <= n ? p + (j - 1) * s + 1 : 1;
      if (j <= lists) kit::swglis(iid(j), item);
      filnum(j) = item;
    }
  }
  display_table(0);
  write_dialog_choices(filnum);
}

// Choice per file: the item of the list changed last is previewed.
void manual(int lists) {
  sv::i_d_line_ignore = kit::gwglis(sv::i_line_ignore);
  int* temp[10] = {&sv::i_temp_1, &sv::i_temp_2, &sv::i_temp_3, &sv::i_temp_4, &sv::i_temp_5,
                   &sv::i_temp_6, &sv::i_temp_7, &sv::i_temp_8, &sv::i_temp_9, &sv::i_temp_10};
  for (int k = 1; k <= lists; ++k) {
    *temp[k - 1] = filnum(k);
    filnum(k) = kit::gwglis(iid(k));
    sv::id_lisfi2(4 + k) = filnum(k);
  }
  for (int k = 1; k <= lists; ++k)
    if (filnum(k) != *temp[k - 1]) {
      sv::i_perm = filnum(k);
      break;
    }
  for (int k = lists + 1; k <= 10; ++k) filnum(k) = 1;
  display_table(0);
  write_dialog_choices(filnum);
}

}  // namespace

rt::Fixed1<int, 10> dialog_choices_text(std::string_view text, const rt::Fixed1<int, 10>& fallback) {
  rt::LinesSource src(text);
  rt::Fixed1<int, 10> read = fallback;
  std::vector<rt::Target> targets;
  for (long k = 1; k <= 10; ++k) targets.emplace_back(read(k));
  return rt::read_list_items(src, targets) == 0 ? read : fallback;
}

void write_dialog_choices(const rt::Fixed1<int, 10>& slots) {
  std::vector<rt::Item> items;
  for (long k = 1; k <= 10; ++k) items.emplace_back(slots(k));
  (void)rt::write_file(kChoicesFile, rt::list_record(items) + "\n");
}

void contentfile5(rt::Fixed1<std::string, 30>& jname, rt::Fixed1<std::string, 10>& fname2, int& multi_n) {
  sv::dum1 = jname(4);
  run_dialog(jname, false);
  if (sv::i_sendmorefile == 1 || sv::i_select_other_folder == 1) return;
  take_choices(fname2, multi_n, 4);
}

void contentfile7(rt::Fixed1<std::string, 30>& jname, rt::Fixed1<std::string, 10>& fname2, int& multi_n) {
  run_dialog(jname, true);
  if (sv::i_select_other_folder != 1) take_choices(fname2, multi_n, 10);
  sv::lis3_m3.release();
}

void sub_fil_num2(int) {
  filnum(1) = kit::gwglis(iid(1));
  automatic(4);
}

void sub_fil_num(int) { automatic(10); }

void sub_fil_num2_man(int) { manual(4); }

void sub_fil_num_man(int) { manual(10); }

void open_morefile(int) {
  kit::sendok();
  sv::i_sendmorefile = 1;
}

void select_other_folder(int) {
  kit::sendok();
  sv::i_select_other_folder = 1;
}

}  // namespace daskor
