// The Import Wizard and the Load Multiple Files window (see daskor_wizard.h).
#include "multifile/files/daskor_wizard.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/files/daskor_dialogs.h"
#include "multifile/files/daskor_import.h"
#include "multifile/files/daskor_listings.h"
#include "multifile/files/daskor_load.h"
#include "shell/guibox_config.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

// Project list texts of the two windows (held between openings as the
// windows' own texts).
std::string wizard_projects, multiple_projects;

void show(std::string_view text, int idd) { show_message(text, true, idd); }

// A fresh start of the fit panel.
void reset_fits() {
  // With no fit counted the panel is left alone; otherwise the count, the titles, the fit results
  // and the list texts all go back to their start values together.
  if (sv::countfit <= 0) return;
  sv::countfit = 0;
  sv::c_fit1 = rt::list("Nonlinear Least square fitting");
  sv::c_fit1p = rt::list("y(x) =f(a,b,c,d,x)");
  kit::swgtxt(sv::i_fit1, rt::trim(sv::c_fit1));
  kit::swgtxt(sv::i_fit1p, rt::trim(sv::c_fit1p));
  for (auto* a : {&sv::d_a_v1, &sv::d_a_v2, &sv::d_a_v3, &sv::d_a_v4, &sv::d_a_ase1, &sv::d_a_ase2, &sv::d_a_ase3,
                  &sv::d_a_ase4, &sv::d_a_pc1, &sv::d_a_pc2, &sv::d_a_pc3, &sv::d_a_pc4, &sv::d_rcs, &sv::d_rms})
    a->fill(0.0);
  sv::i_ndf.fill(0);
  sv::i_iter.fill(0);
  // The lists show no fit of the dataset before either.
  auto ten = [](std::string_view suffix) {
    std::string s;
    // Joins ten items with "|", the separator of the list widgets: "1. rms resid:  0|2. rms resid:
    // 0|..." up to 10.
    for (int k = 1; k <= 10; ++k) s += (k > 1 ? "|" : "") + std::to_string(k) + std::string(suffix);
    return rt::cut(s, 2000);
  };
  sv::fc_fit2 = ten(". rms resid:  0");
  sv::fc_fit3 = ten(". # deg. freedom:  0");
  sv::fc_fit4 = ten(". Red. X^2:  0");
  sv::fc_fit5 = ten(".a:     0.0000E+00 +/-     0.0000E-00");
  sv::fc_fit6 = ten(".b:     0.0000E+00 +/-     0.0000E-00");
  sv::fc_fit7 = ten(".c:     0.0000E+00 +/-     0.0000E-00");
  sv::fc_fit8 = ten(".d:     0.0000E+00 +/-     0.0000E-00");
  // The numbers cross in the first two pairs: i_fit2 shows the degrees of freedom of fc_fit3, and
  // i_fit3 the rms of fc_fit2.
  const std::pair<int, const std::string*> lists[] = {
      {sv::i_fit2, &sv::fc_fit3}, {sv::i_fit3, &sv::fc_fit2}, {sv::i_fit4, &sv::fc_fit4}, {sv::i_fit5, &sv::fc_fit5},
      {sv::i_fit6, &sv::fc_fit6}, {sv::i_fit7, &sv::fc_fit7}, {sv::i_fit8, &sv::fc_fit8}};
  for (const auto& [id, text] : lists)
    if (id != 0) kit::swgatt(id, *text, "LIST");
}

// The panel's logo drawn again (Linux only), from the window's logo table.
void redraw_logo(int table) {
  if (sv::ope_system != 2) return;
  kit::scrmod("REVERS");
  kit::metafl("CONS");
  // The drawing is directed into the logo widget before disini opens it. disfin closes it even
  // when no logo file is found.
  kit::setxid(sv::ilogo_m3, "WIDGET");
  kit::disini();
  kit::errmod("ALL", "OFF");
  kit::filbox(0, 0, sv::ixlen(1.0), sv::iylen(1.0));
  const std::string file = guibox::logo_file(sv::iylen(13.889), table);
  if (!file.empty()) kit::incfil(file);
  kit::disfin();
}

// Sets the project name and path from item c, which must be an index of lis1_m3. With das_direc
// "/data" and the item "run", jname(2) becomes "/data/run".
void project_path_from_choice(long c) {
  sv::jname(1) = sv::lis1_m3(c);
  sv::jname(2) = rt::cut(trimmed(sv::das_direc) + "/" + trimmed(sv::jname(1)), 255);
}

// Builds on jname(2), so project_path_from_choice, or a callback that sets the project, has to
// come first.
void dataset_path_from_choice(long d) {
  sv::jname(3) = sv::lis2_m3(d);
  sv::jname(4) = rt::cut(trimmed(sv::jname(2)) + "/" + trimmed(sv::jname(3)), 255);
}

void first_lists() {
  // Gives both lists one empty item, so that item 1 can be read before any folder is listed.
  // Several ways out put count_m3 back to 0, so this can happen again on a later opening. A
  // project list with more than one item is left alone.
  if (sv::count_m3 == 1 && (!sv::lis1_m3.allocated() || sv::lis1_m3.ubound(1) <= 1)) {
    for (auto* a : {&sv::lis1_m3, &sv::lis2_m3}) {
      a->release();
      a->allocate(1);
      (*a)(1) = "";
    }
  }
}

// The form of both windows.
void open_form(std::string_view title) {
  // Font, colour, title, size and the OK behaviour are settings that must stand before wgini makes
  // the form. id3_m3 is then the parent of the widgets both windows add.
  kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(1.85));
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgtit(title);
  kit::swgwin(sv::ixlen(1.5625), sv::iylen(2.778), sv::ixlen(63.02), sv::iylen(71.296));
  kit::swgopt("OK", "CLOSE");
  kit::errmod("ALL", "OFF");
  sv::id3_m3 = kit::wgini("FORM");
}

// Sets the place and size for the widget made next, so it is called just before each one.
void place_window(double x, double y, double w, double h) {
  kit::swgwin(sv::ixlen(x), sv::iylen(y), sv::ixlen(w), sv::iylen(h));
}

// The check of the preselected project: only a single folder with a blank
// (whose second word is not the list's blank item) is asked about.
void check_preselected_project() {
  const std::vector<std::string> names = blank_named_entries(trimmed(sv::jname(2)), {"*/"});
  if (names.size() != 1) return;
  // Takes the text after the first blank and drops further blanks: "my  Run" gives "Run". Its
  // first seven characters are compared in lower case, so an entry such as "x Blank(c" ends the
  // check without a question.
  std::string second = names.front().substr(names.front().find(' ') + 1);
  second.erase(0, second.find_first_not_of(' '));
  std::string head = second.substr(0, 7);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (head == "blank(c") return;
  ask_and_rename_blanks(trimmed(sv::jname(2)), spacing_question());
}

// A work directory without a project folder (the one a first start
// proposes) lists nothing: said in a box and the message line, with where
// the examples are.
void tell_no_projects(int idd) {
  // Item 1 is not a project, so a list of one item means that no project folder was found.
  if (sv::lis1_m3.allocated() && sv::lis1_m3.ubound(1) > 1) return;
  const std::string hint =
      guibox::no_dataset_hint("OPEN lists the project folders", sv::das_direc, sv::kolva_direc);
  // The hint carries "|" as line breaks for the message box; the one-line message gets blanks
  // instead.
  show(rt::list(rt::replace_all(hint, '|', ' ')), idd);
  kit::swgtit("Message");
  kit::dwgmsg(hint);
}

// The data set of the dataset list after the window closed (1: none).
long dataset_choice(bool listed) {
  // Answers 1 when listed is false, which the callers pass while id_m3(4) is still the placeholder
  // list made with the window. Both windows take 1 as nothing chosen.
  if (!listed || !sv::lis2_m3.allocated()) return 1;
  return list_choice(kit::gwglis(sv::id_m3(4)), sv::lis2_m3);
}

}  // namespace

// Runs the import wizard from the form to the loaded panel. Each pass of the loop builds the
// window, waits for it to close and reads the choice; only a wish for another folder starts a new
// pass. The other ways out of the loop end in refresh_panel and save_choices, whether data was
// loaded or not.
void maingui3_1(int idd) {
  // The widget ids and flags are shared state, so a second window would overwrite those of the
  // open one.
  if (sv::i_wiz_open == 1) {
    kit::swgtit("Message");
    kit::dwgmsg("File wizard already opened, locate the window in your Desktop");
    save_choices();
    return;
  }
  while (true) {
    sv::i_wiz_open = 1;
    unblow(idd);
    ++sv::count_m3;
    reset_fits();
    redraw_logo(1);
    show(rt::list("File navigation window is currently open,", " Select project folder"), idd);
    open_form("Import Wizard");
    check_blank_names(trimmed(sv::das_direc));
    first_lists();
    feed_filname_f1(trimmed(sv::das_direc), wizard_projects, sv::lis1_m3);
    tell_no_projects(idd);

    kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
    place_window(0.521, 0.925, 20.201, 3.703);
    sv::id_m3(3) = kit::wgtxt(sv::id3_m3, "LIST OF PROJECTS ");
    kit::swgclr(sv::rr7, sv::gg7, sv::bb7, "BACK");
    kit::swgwin(sv::ixlen(0.52) + sv::ixlen(21.201), sv::iylen(0.925), sv::ixlen(9.0), sv::iylen(3.703));
    sv::i_importdata = kit::wgpbut(sv::id3_m3, "IMPORT DATA");
    kit::swgcbk(sv::i_importdata, import_data);
    kit::swgclr(sv::pr(13), sv::pg(13), sv::pb(13), "BACK");
    place_window(0.521, 5.556, 30.201, 51.851);
    sv::id_m3(2) = kit::wglis(sv::id3_m3, wizard_projects, static_cast<int>(list_choice(sv::id_lisfi2(1), sv::lis1_m3)));
    kit::swgcbk(sv::id_m3(2), update_folder);

    // The preselected item is read before the window runs, so the project name and path are set
    // even if the user never clicks in the list.
    const long c = list_choice(kit::gwglis(sv::id_m3(2)), sv::lis1_m3);
    project_path_from_choice(c);
    if (c > 1) check_preselected_project();

    kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
    place_window(31.25, 0.926, 30.201, 3.703);
    sv::id_m3(5) = kit::wgtxt(sv::id3_m3, "LIST OF DATASETS ");
    kit::swgclr(sv::pr(13), sv::pg(13), sv::pb(13), "BACK");
    place_window(31.25, 5.556, 30.201, 51.852);
    sv::id_m3(4) = kit::wglis(sv::id3_m3, "", 1);
    // The placeholder's id is kept, so that after the window closes a different id_m3(4) tells
    // that a dataset list was made.
    const int empty_list = sv::id_m3(4);
    // A preselected project brings no click, so the callback is called directly to list its
    // datasets.
    if (sv::id_lisfi2(1) != 1) update_folder(idd);
    kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(2.5));
    kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
    place_window(0.52, 58.33, 60.937, 4.629);
    sv::id_ok = kit::wgok(sv::id3_m3);
    // Control stays here until the form closes. The callbacks import_data and update_folder run
    // meanwhile, so the list ids and flags below must be read after this call.
    kit::wgfin();

    const long d = dataset_choice(sv::id_m3(4) != empty_list);
    sv::id_lisfi2(2) = static_cast<int>(d);
    // IMPORT DATA ended the window with its file loaded: no dialog follows,
    // whatever the dataset list shows.
    if (sv::import_data_ind == 1) {
      // Cleared here, or the next opening would end at this point too.
      sv::import_data_ind = 0;
      break;
    }
    if (d == 1) {
      show(rt::list("No file found, press load file"), idd);
      sv::count_m3 = 0;
      sv::i_wiz_open = 0;
      break;
    }
    dataset_path_from_choice(d);
    show(rt::list(sv::jname(4)), idd);
    // Clears the ten slots, so that no file name of an earlier load remains in one the dialog does
    // not fill.
    sv::fname2.fill("Blank");
    kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(1.8));
    contentfile5(sv::jname, sv::fname2, sv::multi_n);
    // The flag stays 1 for maingui3_2, which then skips its folder window and goes on with the
    // folder just put in jname. i_wiz_open is released first, and maingui3_2 takes it again for
    // its own dialog.
    if (sv::i_sendmorefile == 1) {
      sv::count_m3 = 0;
      sv::i_wiz_open = 0;
      maingui3_2(idd);
      break;
    }
    if (sv::i_select_other_folder == 1) {
      sv::i_select_other_folder = 0;
      // The next pass raises the count to 1, so first_lists treats it as a first opening.
      sv::count_m3 = 0;
      continue;
    }
    // The result is not needed: refresh_panel follows after a refused load as well.
    load_slots(idd);
    break;
  }
  refresh_panel(idd);
  save_choices();
}

// Has two ways in. With i_sendmorefile set, the import wizard has already chosen the folder and
// only the ten-file dialog runs; otherwise the folder window comes first. Both then share the
// dialog, the load and the closing steps.
void maingui3_2(int idd) {
  if (sv::i_sendmorefile == 1) {
    sv::i_sendmorefile = 0;
    ++sv::count_m3;
  } else {
    if (sv::i_wiz_open == 1) {
      kit::swgtit("Message");
      kit::dwgmsg("File wizard already opened, locate windows in the Desktop");
      save_choices();
      return;
    }
    sv::i_wiz_open = 1;
    unblow(idd);
    ++sv::count_m3;
    reset_fits();
    redraw_logo(2);
    show(rt::list("File navigation window is currently open"), idd);
    open_form("Load Multiple Files");
    check_blank_names(trimmed(sv::das_direc));
    first_lists();
    feed_filname_f1(trimmed(sv::das_direc), multiple_projects, sv::lis1_m3);
    tell_no_projects(idd);

    kit::swgclr(sv::rr4, sv::gg4, sv::bb4, "BACK");
    place_window(0.52, 0.926, 30.208, 3.7);
    sv::id_m3(3) = kit::wgtxt(sv::id3_m3, "   Select folder for analysis   ");
    kit::swgclr(sv::pr(13), sv::pg(13), sv::pb(13), "BACK");
    place_window(0.52, 5.556, 30.208, 51.852);
    sv::id_m3(2) =
        kit::wglis(sv::id3_m3, multiple_projects, static_cast<int>(list_choice(sv::id_lisfi2(3), sv::lis1_m3)));
    kit::swgcbk(sv::id_m3(2), update_folder1);
    project_path_from_choice(list_choice(kit::gwglis(sv::id_m3(2)), sv::lis1_m3));
    show(rt::list("Current Directory : " + trimmed(sv::jname(2))), idd);
    check_blank_names(trimmed(sv::jname(2)));
    kit::swgclr(sv::rr4, sv::gg4, sv::bb4, "BACK");
    place_window(31.25, 0.926, 30.208, 3.7);
    sv::id_m3(5) = kit::wgtxt(sv::id3_m3, "Select sub-directory");
    kit::swgclr(sv::pr(13), sv::pg(13), sv::pb(13), "BACK");
    place_window(31.25, 5.556, 30.208, 51.852);
    sv::id_m3(4) = kit::wglis(sv::id3_m3, "Blank", 1);
    // Serves like the wizard's placeholder: an unchanged id after wgfin means that no dataset list
    // was made.
    const int blank_list = sv::id_m3(4);
    if (sv::id_lisfi2(3) != 1) update_folder(idd);
    kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
    place_window(0.52, 58.33, 60.9375, 5.556);
    sv::id_ok = kit::wgok(sv::id3_m3);
    kit::wgfin();

    const long d = dataset_choice(sv::id_m3(4) != blank_list);
    // The import wizard stores its dataset choice in this same item, so the two windows overwrite
    // each other's.
    sv::id_lisfi2(2) = static_cast<int>(d);
    if (d == 1) {
      show(rt::list("No file found, press load file"), idd);
      sv::count_m3 = 0;
      sv::i_wiz_open = 0;
      refresh_panel(idd);
      save_choices();
      // Returns before the ten-file dialog, which needs a dataset path, and so does the closing
      // steps itself.
      return;
    }
    dataset_path_from_choice(d);
    // display_table puts dum1 before the listed file name, so it must name this dataset folder
    // before a preview is asked for.
    sv::dum1 = sv::jname(4);
    show(rt::list("Current Directory: " + trimmed(sv::jname(4))), idd);
    sv::fname2.fill("Blank");
  }

  // The ten-file dialog counts as an open wizard: OPEN meanwhile only shows
  // its message.
  sv::i_wiz_open = 1;
  kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(2.3));
  contentfile7(sv::jname, sv::fname2, sv::multi_n);
  if (sv::i_select_other_folder == 1) {
    sv::i_select_other_folder = 0;
    sv::count_m3 = 0;
    // Must be 0 before the call, or maingui3_1 would only show its message that a wizard is
    // already open.
    sv::i_wiz_open = 0;
    maingui3_1(idd);
  } else {
    kit::swgfnt(rt::trim(sv::charfont1), sv::iylen(1.85));
    load_slots(idd);
  }
  // After a change to the import wizard these two steps run a second time, as maingui3_1 has ended
  // with them already.
  refresh_panel(idd);
  save_choices();
}

}  // namespace daskor
