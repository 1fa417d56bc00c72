// daskor: the file selection dialogs of the opening windows. The four-file
// dialog (contentfile5, opened by the Import Wizard) and the ten-file dialog
// (contentfile7, opened by the Load Multiple Files window) list the data files
// of the dataset folder jname(4), offer an automatic choice (number of files,
// start position, spacing), a choice per file and the line of the column
// names, and preview the file chosen last. Both are modal: they return when
// their event loop ends.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace state_variables {
// Opening windows and their file-selection dialogs.
inline int i_sendmorefile = 0;  // 1: the four-file dialog asked for more files
inline int i_importdata = 0;    // IMPORT DATA button of the Import Wizard
// Dialog widgets: the four drop-down lists, "Load more than 4 files",
// "Choose from another folder" and the file-name field; the preview table is
// i_table (shared with the DATA table window).
inline int i_fil_num = 0, i_off_lis = 0, i_spac_lis = 0, i_line_ignore = 0, id_ok1 = 0, id_ok1bis = 0,
           i_name_table = 0;
// Items of the number, position and spacing lists (and the same minus 1).
inline int i_d_off_lis = 0, i_d_spac_lis = 0;
inline double d_fil_num = 0.0, d_off_lis = 0.0, d_spac_lis = 0.0;
// Per-file choices before the last per-file event; the item to preview.
inline int i_temp_1 = 0, i_temp_2 = 0, i_temp_3 = 0, i_temp_4 = 0, i_temp_5 = 0, i_temp_6 = 0, i_temp_7 = 0,
           i_temp_8 = 0, i_temp_9 = 0, i_temp_10 = 0, i_perm = 0;
inline std::string cl3_m3;               // [100000] items of the per-file lists
inline rt::Array1<std::string> lis3_m3;  // whole names behind them (entry 1 blank)
inline std::string dum1;                 // [255] folder of the previewed files
// Preview: path, field text, numbers (20 x 20), and its own column count and
// names (those of the loaded data stay in nc_m3 and name1c).
inline rt::Array1<std::string> fname_tmp;  // [255]
inline std::string c_temp_file;            // [255]
inline rt::Array2<double> fmatrix_tmp;
inline int nc_tmp = 0;
inline rt::Array1<std::string> name1c_tmp;  // [100]
}  // namespace state_variables

namespace daskor {

// The ten remembered slots of the choices file's text (bin/gnu_scr/temp.txt,
// written by the dialogs): ten free-format whole numbers, or `fallback`
// whole when the text does not hold them. The slots are list items yet to be
// checked against the list (a dialog's OK takes one out of range as blank).
rt::Fixed1<int, 10> dialog_choices_text(std::string_view text, const rt::Fixed1<int, 10>& fallback);

// Per-file list widgets and their chosen items (item 1: no file); both
// persist across openings.
inline rt::Fixed1<int, 10> iid;
inline rt::Fixed1<int, 10> filnum;

// The dialogs. On OK (or the close box): fname2(1..4) or fname2(1..10) the
// chosen names ("Blank" for a blank choice), multi_n the number of leading
// chosen files, i_wiz_open 0. "Load more than 4 files" (four-file dialog)
// and "Choose from another folder" end the dialog with i_sendmorefile or
// i_select_other_folder at 1 and leave fname2 and multi_n as they were.
void contentfile5(rt::Fixed1<std::string, 30>& jname, rt::Fixed1<std::string, 10>& fname2, int& multi_n);
void contentfile7(rt::Fixed1<std::string, 30>& jname, rt::Fixed1<std::string, 10>& fname2, int& multi_n);

// Automatic choice: the four drop-down lists of the four-file (sub_fil_num2)
// and ten-file (sub_fil_num) dialog.
void sub_fil_num2(int id);
void sub_fil_num(int id);
// Choice per file: the per-file lists of the four-file (sub_fil_num2_man)
// and ten-file (sub_fil_num_man) dialog.
void sub_fil_num2_man(int id);
void sub_fil_num_man(int id);
// "Load more than 4 files" and "Choose from another folder".
void open_morefile(int idd);
void select_other_folder(int idd);

// The preview of list item i_perm of lis3_m3 in the folder dum1: the file
// name field and the 20 x 20 table (column names of line i_d_line_ignore in
// row 1, the next 19 lines below). Keeps its own column count and names
// (nc_tmp, name1c_tmp): those of the loaded data are not touched.
void display_table(int id);
// The preview's numbers from the text of the previewed file (open: the file
// could be read): skip header records read free-format (the last of them
// into title), then up to 19 records of nc numbers (at most m, at most 20
// columns) into cells (20 x 20, allocated anew); a cell not read, or past the
// file's end, holds NaN (an empty cell).
void preview_cells(std::string_view text, bool open, int skip, int nc, int m, rt::Array2<double>& cells,
                   std::string& title);

// The choices file bin/gnu_scr/temp.txt of the dialogs' list callbacks.
void write_dialog_choices(const rt::Fixed1<int, 10>& slots);

}  // namespace daskor
