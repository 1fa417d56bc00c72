/*
 * Takes the user from File > Open to a loaded dataset, and from one selected dataset to the next.
 * Both ways go through maingui: a first pass asks for the folder and the files, a second pass
 * reads the selection without those dialogs. The two passes are joined by recursion, since the
 * first pass ends by calling switch_ascan, which calls maingui again for the second. The state
 * they share lives in state_variables; i_select_other_folder6 decides the pass, so it has to be
 * right before each call of maingui.
 */
#include "ultrasonic/brenok_open.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_bytes.h"
#include "services/editbox_log.h"
#include "services/editbox_services.h"
#include "shell/guibox_config.h"
#include "ultrasonic/brenok_dataset.h"
#include "ultrasonic/brenok_listing.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/brenok_screen_units.h"
#include "ultrasonic/brenok_stepping.h"
#include "ultrasonic/brenok_window.h"
#include "ultrasonic/scan/brenok_sync_search.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

// Cleared whenever maingui starts and set only by second_pass after a read without error, so a
// cancelled dialog counts as no load. switch_ascan relies on it before it analyses anything.
bool g_last_load_complete = false;

std::string path_in(std::string_view folder, std::string_view name) {
  return rt::cut(fmtl("(A,'/',A)", rt::trim(folder), rt::trim(name)), 255);
}

void folder_dialog() {
  kit::swgtit("Load Zupel File");
  kit::swgwin(X(1.0), 50, Y(71.5), Y(74.0));
  const int form = kit::wgini("FORM");
  kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
  kit::swgwin(X(0.5), Y(4.5), Y(69), Y(66));
  const int list = kit::wglis(form, sv::cl1_s, sv::id_lisfi(1));
  kit::swgwin(X(0.5), Y(1.0), X(6.0), Y(3.5));
  const int ok = kit::wgpbut(form, "OK");
  kit::swgcbk(ok, select_other_folder6);
  kit::swgwin(X(0.5) + X(6.0), Y(1.0), X(6.0), Y(3.5));
  const int cancel = kit::wgpbut(form, "Cancel");
  kit::swgcbk(cancel, select_other_folder5);
  kit::wgfin();
  sv::folder_number = kit::gwglis(list);
  // The list has n_file + 1 items, so an index outside 1 to n_file + 1 matches no entry of lis2
  // and is handled as a Cancel; with 4 folders, 5 is still accepted and 6 is not.
  if (sv::folder_number <= 0 || sv::folder_number > sv::n_file + 1) {
    sv::i_select_other_folder5 = 1;
    return;
  }
  sv::id_lisfi(1) = sv::folder_number;
  sv::fname(18) = sv::gname(18) = sv::lis2(sv::folder_number);
  sv::fname(19) = sv::gname(19) = path_in(sv::bre_direc, sv::fname(18));
}

// The A-scan and trigger files of the selection that are not there, one
// "?? " line each ("" when all are): a missing trigger file is named as such
// rather than read as an empty one.
std::string missing_files() {
  std::string lines;
  auto check = [&lines](const std::string& path, const char* what) {
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) return;
    if (lines.find(path + " is missing") != std::string::npos)
      return;  // the reference may be the file itself
    if (!lines.empty()) lines += "\n";
    lines += "?? The " + std::string(what) + " " + path + " is missing.";
  };
  check(std::string(rt::trim(sv::fname(3))), "A-scan file");
  check(std::string(rt::trim(sv::fname(4))), "trigger file");
  check(std::string(rt::trim(sv::gname(3))), "reference A-scan file");
  check(std::string(rt::trim(sv::gname(4))), "reference trigger file");
  return lines;
}

// Why an A-scan file cannot be read: the place and field its header check
// names (the readers tell it on the terminal only); "" for a good header.
std::string ascan_refusal(std::string_view name) {
  const std::string path(rt::trim(name));
  const auto bytes = zupelbox::file_bytes(path);
  if (!bytes) return "?? The A-scan file " + path + " cannot be read.";
  zupelbox::AscanHeader h;
  const zupelbox::ByteStatus st = zupelbox::parse_ascan_header(zupelbox::as_bytes(*bytes), path, h);
  if (st.ok) return {};
  // The reason and its place first, the path last: the log panel cuts a
  // long line at its right edge, and a dataset path fills it on its own.
  std::string where;
  if (st.offset >= 0) where = "offset " + std::to_string(st.offset);
  if (st.record > 0)
    where += (where.empty() ? "" : ", ") + std::string("record ") + std::to_string(st.record);
  if (!st.field.empty()) where += (where.empty() ? "" : ", ") + std::string("field ") + st.field;
  return "?? The A-scan file is refused: " + st.reason + (where.empty() ? "" : " (" + where + ")") + ", in " +
         st.file;
}

// A refused file: the reason an A-scan file gives in the message log, and
// neither the status line nor the draw areas go on showing the previous
// dataset as if it were loaded.
void refused(int idd) {
  // The reference header is examined only when the measured file's header is good, so at most one
  // reason is logged. Both may be good when the read failed for another cause; then only the
  // status line tells.
  std::string why = ascan_refusal(sv::fname(3));
  if (why.empty()) why = ascan_refusal(sv::gname(3));
  if (!why.empty()) log_message(why, idd);
  show_status("File not loaded: see the message log", idd);
  for (const int id : {sv::icwa, sv::iatt}) {
    // An identifier of 0 means there is no draw widget to erase.
    if (id == 0) continue;
    kit::setxid(id, "WIDGET");
    kit::disini();
    kit::erase();
    kit::disfin();
  }
}

// Second pass: the remembered selection mm_mult_proc with its reference,
// trigger and simulator files.
void second_pass(int idd) {
  // i_nofile is cleared first because it is tested right after contentfile2, and a value left from
  // an earlier folder would end the pass here.
  sv::i_nofile = 0;
  contentfile2();
  if (sv::i_select_other_folder3 == 1 || sv::i_nofile == 1) return;
  if (sv::i_blank_file == 1) {
    sv::i_blank_file = 0;
    return;
  }
  sv::fname(1) = sv::ascanfile;
  sv::fname(2) = sv::dtfile;
  sv::fname(6) = sv::dilfile;
  sv::gname(1) = sv::ascanfiler;
  sv::gname(2) = sv::dtfiler;
  sv::gname(6) = sv::dilfile;
  sv::flag = 1;
  sv::flag_multi = 1;
  // Slot 19 holds the folder and slots 1, 2 and 6 the bare names of the A-scan, trigger and
  // simulator files; the full paths go to slots 3, 4 and 7. Folder "/data/run1" with name
  // "a.ascan" in slot 1 gives "/data/run1/a.ascan" in slot 3.
  const std::string F = sv::fname(19), G = sv::gname(19);
  sv::dtfile1 = path_in(F, sv::fname(2));
  sv::ascanfile1 = path_in(F, sv::fname(1));
  sv::dilfile1 = path_in(F, sv::fname(6));
  sv::dtfile1r = path_in(F, sv::dtfiler);
  sv::ascanfile1r = path_in(F, sv::ascanfiler);
  sv::fname(7) = path_in(F, sv::fname(6));
  sv::fname(3) = path_in(F, sv::fname(1));
  sv::fname(4) = path_in(F, sv::fname(2));
  sv::gname(7) = path_in(G, sv::gname(6));
  sv::gname(3) = path_in(G, sv::gname(1));
  sv::gname(4) = path_in(G, sv::gname(2));
  // Held to the end of the function, so the file check, the reading and the view preparation count
  // as one run and the window's other callbacks stay idle meanwhile.
  RunGuard run;
  const std::string missing = missing_files();
  if (!missing.empty()) {
    log_message(missing, idd);
    // Set by hand because readallfile is not called on this branch: the test below would otherwise
    // see the result of the previous load.
    sv::err_dtfile = 1;
    sv::dataset_complete = 0;
  } else {
    readallfile(idd);
  }
  if (sv::err_dtfile != 1) {
    g_last_load_complete = true;
    readwindowing_light(idd);
    if (sv::flag > 0) adscal0_m1(idd);
    if (sv::flag > 0) adscal00_2_m1(idd);
  } else if (missing.empty()) {
    // The files are all there but the read failed, so their headers are parsed again to find a
    // reason for the log. With missing files the reason is logged already and only the status line
    // is left to set.
    refused(idd);
  } else {
    show_status("File not loaded: see the message log", idd);
  }
}

}  // namespace

bool last_load_complete() { return g_last_load_complete; }

void write_file_choices() {
  std::error_code ec;
  fs::create_directories("./bin", ec);
  std::vector<rt::Item> a, b;
  for (long k = 1; k <= 6; ++k) a.emplace_back(sv::id_lisfi(k));
  for (long k = 1; k <= 15; ++k) b.emplace_back(sv::id_lisfi2(k));
  rt::TextWriter out("./bin/initfilewizard.txt");
  out.put(rt::list_record(a)).put("\n").put(rt::list_record(b)).put("\n");
  out.close();
}

// Puts the state back to a first pass: i_select_other_folder6 = 1 asks for the file dialog,
// mult_file_engaged = 0 for the folder dialog. The busy test comes first so that a click during a
// run leaves the selection in use untouched.
void maingui_1(int idd) {
  if (busy()) return;
  sv::i_select_other_folder6 = 1;
  sv::mult_file_engaged = 0;
  sv::mm_mult_proc = 0;
  sv::ind_fracvelo2 = 0;
  maingui(idd);
}

void display_folder_list(int) {
  if (sv::mult_file_engaged == 0) folder_dialog();
}

void maingui(int idd) {
  g_last_load_complete = false;
  // Only a request for another folder goes round again, through continue; the other paths leave by
  // break. The limit of 100 rounds bounds the loop, and the choices are written after it in either
  // case.
  for (int round = 0; round < 100; ++round) {  // again while another folder is asked for
    sv::flag2 = 1;
    sv::ind_fracvelo2 = 0;
    if (sv::ope_system == 2) display_logo_linux(idd);
    get_directory_name(idd);
    // A work directory without a dataset folder (the one a first start
    // proposes) would show a list of "Blank" alone: said instead, with where
    // the examples are.
    if (sv::mult_file_engaged == 0 && sv::n_file == 0) {
      const std::string hint =
          guibox::no_dataset_hint("File > Open lists the dataset folders", sv::bre_direc, sv::kolva_direc);
      // In the dialog text "|" separates lines; the log gets blanks instead, so that the hint
      // stays one message.
      log_message(">> " + rt::replace_all(hint, '|', ' '), idd);
      kit::swgtit("Message");
      kit::dwgmsg(hint);
      sv::submit_clicked = 0;
      break;
    }
    if (sv::mult_file_engaged == 0) folder_dialog();
    if (sv::i_select_other_folder5 == 1) {
      sv::i_select_other_folder5 = 0;
      sv::submit_clicked = 0;
      break;
    }
    if (sv::i_select_other_folder6 == 1) {
      // The folder now counts as chosen, and later calls of maingui skip the folder dialog until
      // this is set to 0 again. After a Cancel in the file dialog, the next first pass from the
      // A-scan file list therefore starts at the file dialog.
      sv::mult_file_engaged = 1;
      sv::id_lisfi(1) = sv::folder_number;
      sv::fname(18) = sv::gname(18) = sv::lis2(sv::folder_number);
      sv::fname(19) = sv::gname(19) = path_in(sv::bre_direc, sv::fname(18));
      if (sv::i_nofile == 1) break;
      contentfile4();
      sv::suggest_t_ref = 0;
      if (sv::i_select_other_folder2 == 1) {
        // Without this the next round would skip the folder dialog and offer the same folder
        // again.
        sv::mult_file_engaged = 0;
        continue;
      }
      if (sv::i_nofile == 1) break;
      if (sv::i_select_other_folder5 == 1 || sv::i_select_other_folder3 == 1) {
        sv::i_select_other_folder5 = 0;
        sv::submit_clicked = 0;
        sv::i_nofile = 1;
        break;
      }
      update_file_list(idd);
      // Both flags must be set before switch_ascan below: i_select_other_folder6 = 0 makes the
      // nested maingui take the second pass instead of showing the dialogs again, and flag = 1
      // gets past the switch's test for a loaded file.
      sv::i_select_other_folder6 = 0;
      sv::flag = 1;
      read_lastused(idd);
      // The switch loads the first selected file whatever the list showed.
      sv::mm_mult_proc = 0;
      switch_ascan(idd);
      break;
    }
    if (sv::i_select_other_folder6 == 0) {
      second_pass(idd);
      if (sv::i_select_other_folder2 == 1) continue;
    }
    break;
  }
  write_file_choices();
}

// Lists the A-scan files of the folder in slot 19, shows them as check buttons beside a reference
// list, and turns the ticks into the selection once wgfin returns. Item 1 of the lists stands for
// no file, so the files themselves run from 2 to n_file + 1.
void contentfile4() {
  sv::i_select_other_folder2 = 0;
  sv::i_select_other_folder3 = 0;
  sv::flag2 = 0;
  sv::id0.fill(1);
  const fs::path folder(std::string(rt::trim(sv::fname(19))));
  if (names_with_blanks(folder, ListingKind::AscanFiles)) {
    kit::swgtit("Message");
    sv::ival = kit::dwgbut(
        "Some folder names in the directory containe spaces. Correct file name and start again. ", 1);
  }
  std::string unused, reference_items;
  feed_filname(folder, ListingKind::AscanFiles, unused, sv::lis1, sv::lis2, sv::flag2, sv::kolva_direc,
               sv::i_nofile, sv::n_file);
  // The remembered index may come from a folder with more files: 12 in a folder of 5 files, which
  // has 6 items, falls back to item 1.
  if (sv::id_lisfi(2) > sv::n_file + 1) sv::id_lisfi(2) = 1;
  feed_filname(folder, ListingKind::AscanFiles, reference_items, sv::lis1, sv::lis2, sv::flag2,
               sv::kolva_direc, sv::i_nofile, sv::n_file);
  if (sv::id_lisfi(5) > sv::n_file + 1) sv::id_lisfi(5) = 1;
  if (sv::i_nofile == 1) {
    kit::swgtit("Message");
    kit::dwgmsg("No file found in this directory");
    return;
  }
  sv::dum2 = rt::cut(sv::fname(19), 200);
  const long items = sv::n_file + 1;
  for (auto* a : {&sv::i_mult_fil, &sv::id_mult_fil, &sv::i_mul_asc, &sv::i_mul_ascr}) {
    a->release();
    a->allocate(items);
  }
  sv::tot_full = 0.0;

  kit::swgtit("Select files for analysis");
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  // Closing the window by its frame counts as OK while this dialog is made and shown; "QUIT" is
  // put back after wgfin so that later windows do not inherit the setting.
  kit::swgopt("OK", "CLOSE");
  kit::swgwin(X(1.0), 50, X(65), Y(74));
  const int form = kit::wgini("FORM");
  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "BACK");
  kit::swgwin(X(0.5), Y(1.0), X(6.0), Y(3.5));
  kit::wgok(form);
  kit::swgwin(X(0.5) + X(6.0), Y(1.0), X(6.0), Y(3.5));
  const int cancel = kit::wgpbut(form, "Cancel");
  kit::swgcbk(cancel, select_other_folder5);
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgwin(X(0.3), Y(6.0), X(32), Y(3.0));
  kit::wgtxt(form, "Select up to 10 ZUPEL files. ");
  kit::swgwin(X(33), Y(6.0), X(31), Y(3.0));
  kit::wgtxt(form, "Choose a reference file (optional)");
  kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
  kit::swgwin(X(33), Y(10), X(31), Y(54));
  sv::id0(2) = kit::wglis(form, reference_items, 1);
  kit::swgtyp("HORI", "PBAR");
  kit::swgopt("NOLABEL", "PBAR");
  kit::swgclr(110.0 / 255.0, 159.0 / 255.0, 207.0 / 255.0, "PBAR");
  kit::swgwin(X(0.5), Y(6.0) + Y(3.2), X(32), Y(1.8));
  sv::id_file_count = kit::wgpbar(form, 0, 100, 10);
  kit::swgval(sv::id_file_count, sv::tot_full);
  kit::swgjus("LEFT", "BUTTON");
  for (long k = 2; k <= items; ++k) {
    // Check buttons stand one row of Y(2.5) apart. The first file, k = 2, has row offset 0 and
    // starts Y(2.5) below the top of the gauge, which keeps the gauge visible; k = 5 lies three
    // rows further down.
    kit::swgwin(X(0.5), static_cast<int>(k - 2) * Y(2.5) + Y(6.0) + Y(3.2) + Y(2.5), X(32), Y(2.5));
    sv::id_mult_fil(k) = kit::wgbut(form, sv::lis1(k), 0);
    kit::swgcbk(sv::id_mult_fil(k), feed_file_count);
  }
  kit::swgjus("CENTER", "BUTTON");
  kit::wgfin();
  kit::swgopt("QUIT", "CLOSE");

  // A Cancel returns before the ticks are read, so the earlier mm_scan_only and reference choice
  // stay as they were.
  if (sv::i_select_other_folder5 == 1) return;
  sv::ascr = kit::gwglis(sv::id0(2));
  if (sv::ascr < 1 || sv::ascr > items) sv::ascr = 1;
  if (sv::ascr == 1) {
    sv::ref_null = 1;
    sv::ref_file_not_selected = 1;
    sv::id_lisfi(5) = 1;
  } else {
    sv::ref_null = 0;
    sv::ref_file_not_selected = 0;
  }
  sv::mm_scan_only = 0;
  for (long k = 2; k <= items; ++k) {
    // The tick is stored before the limit is tested, so i_mult_fil covers the whole list. Without
    // a reference each file is its own: ticks at 3 and 5 give i_mul_asc = 3, 5 and i_mul_ascr = 3,
    // 5; with reference 4, i_mul_ascr becomes 4, 4.
    sv::i_mult_fil(k) = kit::gwgbut(sv::id_mult_fil(k));
    if (sv::i_mult_fil(k) != 1 || sv::mm_scan_only >= 10) continue;
    sv::asc = static_cast<int>(k);
    if (sv::ref_null == 1) sv::ascr = static_cast<int>(k);
    sv::ascanfile = sv::lis1(k);
    sv::mm_scan_only += 1;
    sv::i_mul_asc(sv::mm_scan_only) = static_cast<int>(k);
    sv::i_mul_ascr(sv::mm_scan_only) = sv::ascr;
  }
  // Nothing ticked takes the same way out as Cancel, so update_file_list is not reached with an
  // empty selection.
  if (sv::mm_scan_only == 0) sv::i_select_other_folder5 = 1;
  else sv::suggest_t_ref = 0;
}

// Recounts from zero at each click, which needs no memory of earlier ticks. With eleven ticked,
// the eleventh in list order brings the sum to 110, is cleared, and the sum returns to 100.
void feed_file_count(int) {
  sv::tot_full = 0.0;
  for (long k = 2; k <= sv::id_mult_fil.ubound(1); ++k) {
    if (kit::gwgbut(sv::id_mult_fil(k)) != 1) continue;
    sv::tot_full += 10.0;
    if (sv::tot_full > 100.0) {
      kit::swgbut(sv::id_mult_fil(k), 0);
      sv::tot_full -= 10.0;
    }
  }
  kit::swgval(sv::id_file_count, sv::tot_full);
}

void update_file_list(int) {
  const long n = sv::mm_scan_only;
  for (auto* a : {&sv::ascan_batch, &sv::ascanr_batch, &sv::ascan_batch_t}) {
    a->release();
    a->allocate(n);
  }
  long m = 0;
  // Walks the ticks in the same order as contentfile4, so the m-th ticked file meets its own
  // reference in i_mul_ascr(m). The bound m < n protects the batch arrays, which hold mm_scan_only
  // entries.
  for (long k = 2; k <= sv::i_mult_fil.ubound(1) && m < n; ++k) {
    if (sv::i_mult_fil(k) != 1) continue;
    ++m;
    sv::asc = static_cast<int>(k);
    sv::ascan_batch(m) = sv::lis1(k);
    sv::ascanr_batch(m) = sv::lis1(sv::i_mul_ascr(m));
    const bool last = k == sv::i_mult_fil.ubound(1);
    sv::ascan_batch_t(m) = rt::cut(fmtl(last ? "(1I3,'- ',A,'|')" : "(1I3,'- ',A,'| ')", static_cast<int>(m),
                                        rt::trim(sv::ascan_batch(m))),
                                   255);
  }
  std::string list;
  for (long i = 1; i <= n; ++i) list += sv::ascan_batch_t(i);
  editbox::remove_spaces(list, static_cast<int>(list.size()));
  list = std::string(rt::trim(list));
  // "|" separates the items: a trailing one would make an empty last item
  // that loads nothing.
  while (!list.empty() && list.back() == '|') list.pop_back();
  sv::list_of_ascan = list;
  kit::swgatt(sv::imes, sv::list_of_ascan, "LIST");
  kit::swglis(sv::imes, 1);
}

void select_other_folder6(int) {
  kit::sendok();
  sv::i_select_other_folder6 = 1;
}
void select_other_folder5(int) {
  kit::sendok();
  sv::i_select_other_folder5 = 1;
}
void select_folder1(int) {
  kit::sendok();
  sv::i_select_other_folder5 = 0;
}
void select_other_folder3(int) {
  kit::sendok();
  sv::i_select_other_folder3 = 1;
}
void select_other_folder2(int) {
  kit::sendok();
  sv::i_select_other_folder2 = 1;
}
void setzupelfile4(int) {
  sv::ascr = kit::gwglis(sv::id0(4));
  kit::swglis(sv::id0(5), sv::ascr);
}
void setzupelfile1(int) {
  sv::asc = kit::gwglis(sv::id0(1));
  kit::swglis(sv::id0(2), sv::asc);
  kit::swglis(sv::id0(3), sv::asc);
}

void switch_ascan(int idd) {
  editbox::get_pc_time(sv::c_date_log3);
  // The stamp fills 17 columns and the percent signs 53, so the separator is 70 characters wide
  // before the carriage return.
  log_append(rt::pad(sv::c_date_log3, 17) + std::string(53, '%') + "\r");
  if (sv::submit_clicked != 0) return;
  if (sv::flag < 1) {
    log_message(">> No file is currently loaded, go to File->Open. ", idd);
    return;
  }
  sv::i_list_ascan_file = kit::gwglis(sv::imes);
  // Choosing the item already loaded does nothing, except when new_twi_length is 1: that asks for
  // a reload of the same file. A value of 0 in mm_mult_proc, as the first pass leaves it, also
  // forces the load.
  if (sv::i_list_ascan_file == sv::mm_mult_proc && sv::mm_mult_proc != 0 && sv::new_twi_length != 1) return;
  show_status("Loading new dataset", idd);
  forget_grain_size_zeroed();
  // Stored before maingui runs, because its second pass loads the selection this names.
  sv::mm_mult_proc = sv::i_list_ascan_file;
  // After a cancelled File > Open this is a first pass again: its own switch
  // loads the selection.
  const bool first_pass = sv::i_select_other_folder6 == 1;
  maingui(idd);
  // On a first pass the nested switch has already done the steps below, and repeating them would
  // search and log twice. After a failed load there is no complete dataset to search.
  if (first_pass || !last_load_complete()) return;
  show_status("Search optimum for time synchronization", idd);
  {
    // The block ends the run before windowing_option opens the Setting window; with the run still
    // set, callbacks that test busy() would return at once.
    RunGuard run;
    optim_sync_level(idd);
    readwindowing_light(idd);
  }
  // Said before the SETTINGS window opens: on a first open that window runs
  // its own loop until it is closed.
  log_message(reference_grain_line(), idd);
  windowing_option(idd);
  sv::i_pre_scan = 0;
  log_message(">> File loaded. ", idd);
  // Cleared only at the end, so a load that stopped early keeps the request and the same item can
  // be chosen again.
  sv::new_twi_length = 0;
}

}  // namespace brenok
