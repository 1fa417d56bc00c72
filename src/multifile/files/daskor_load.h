// daskor: loading up to ten text tables into the multi-file window. The
// column-name step fixes the columns of a load from the chosen files' header
// lines; the loader counts the data lines, makes the matrices anew at the
// load's shape and reads the numbers; the slot loader ties the two to the
// chosen names of a dataset folder and fills the panel's file and column
// lists; the panel refresh and the choices writer end every way of opening
// data.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace state_variables {
// Hand-over of the opening windows (texts of 255): 1 project name, 2 project
// path, 3 dataset name, 4 dataset path; the rest unused.
inline rt::Fixed1<std::string, 30> jname;
// Line-count labels of the ten file slots, "(l:120)"; "(l:0)" for an empty slot.
inline rt::Fixed1<std::string, 10> nlinef1;
// 1 when the chosen files do not all have the same number of columns.
inline int i_errorf = 0;
}  // namespace state_variables

namespace daskor {

// Column names of the files multfil(1..multi_n): nc_m3, name1c, name2c,
// colname, axislabel and the twelve graph column lists. A warning box when
// the column counts differ. A header without any word, or more than 60
// columns, gets a box naming the first file and false: nothing is changed.
// A name is cut to the 87 characters its "Column_" item has room for.
bool feed_filname_f3();

// Reads multfil(1..multi_n) (nc_m3 numbers per row, i_d_line_ignore header
// lines) into fmatrix and makes the other tables of a load anew; nlinef,
// nline, flow_step, the progress bar, the message line and the status log.
// A file that cannot be read, or holds fewer text lines than the header,
// loads without data lines and is named on a "?? " log line; the closing
// message counts the files read. A file with not one number in its data
// lines (a binary file) loads without data lines, named on a "?? ... holds
// no number: nothing loaded" line. Rows continued on the next line, cut by a
// word or ended by the file's end are named on one log line per file, and
// continued rows (the rest of the file shifted) on the message line too; a
// data line with decimal commas or more numbers than the header names gets
// one "?? " log line per file naming it and what was read.
// Before the matrices are made, a load whose estimate (daskor_memory) exceeds
// the memory available is refused: false, with the "?? " line naming both
// figures in the message line and the log, and nothing made or read.
bool multifiledim();

// Number of loads made since the start (each multifiledim that made the
// matrices anew): a result stamped with it belongs to the data loaded now.
long load_serial();

// The panel's file list text from fname2 and nlinef1 of the ten slots.
std::string file_list_text();

// Loads the files fname2(1..multi_n) of the dataset folder jname(4): the
// slots logged, the column names, the load, the line-count labels and the
// panel's file and column lists. False (nothing loaded, a message shown)
// when no file is chosen, when the chosen files hold not one number below
// their headers ("?? <file> holds no number: nothing loaded") or when the
// column-name step refuses the files; a load too large for the memory
// available leaves the tables loaded before as they were (their files, names
// and columns).
bool load_slots(int idd);

// The panel after a load (or after a way out without one): UPDATE active,
// and with data the data controls active, Individual mode, UPDATE run,
// automatic axes, full windowing and every file shown. What the load had to
// say on the message line (shifted rows, a refusal) is shown again after the
// request line.
void refresh_panel(int idd);

// Writes ./bin/initfilewizard.txt from id_lisfi and id_lisfi2 (all-zero sets
// become all ones first).
void save_choices();

}  // namespace daskor
