// Start-up configuration of every KOLVA program: the installation directory,
// ./option.txt (work directory and platform), the derived data directories,
// the usable 16:9 screen area and the gnuplot command.
#pragma once

#include <string>
#include <string_view>

namespace guibox {

// Finds the installation directory (the current directory), reads
// ./option.txt or creates it on a first start (asking for the work directory),
// replaces a work directory holding blanks or one that does not exist through
// dialogs, and sets the results. The fifth argument is not used. When the
// user cancels the question for the work directory, nothing is created and
// the program ends with a message (status 1).
void config_directory1(std::string& kolva_direc, std::string& bre_direc, std::string& gnu_direc,
                       int& ope_system, int unused, int& i_nx, int& i_ny, std::string& work_direc);

// Platform code of the machine the program runs on (2: Linux).
int running_platform();

// What a window says when its open finds no dataset folder: what it lists
// and where ("File > Open lists the dataset folders" of folder), that the
// folder holds none, and, when the installation kolva_direc holds examples,
// where they are and how to reach them (the work directory on the second
// line of option.txt). "|" starts a new line of a message box.
std::string no_dataset_hint(std::string_view listing, std::string_view folder, std::string_view kolva_direc);

// The work directory proposed on a first start: KOLVA/Data under the user's
// home folder.
std::string proposed_work_directory();

// Writes ./option.txt: the four lines, each ending with a carriage return.
bool write_option_file(std::string_view work_direc, int platform);
// The bytes write_option_file writes.
std::string option_file_text(std::string_view work_direc, int platform);
// Reads the text of ./option.txt: the work directory from line 2 (its first
// 200 characters, trailing blanks dropped) and the platform code from line 4
// ("(1I4)"). The read's status: 0 with both set; else `dir` holds what line 2
// gave (nothing without one) and `platform` is as it was.
[[nodiscard]] int read_option_text(std::string_view text, std::string& dir, int& platform);

// The work directory as the programs use it: leading blanks dropped, "\" turned
// into "/", and (with remove_blanks) every blank removed.
std::string normalise_directory(std::string_view dir, bool remove_blanks);

// Usable screen: asks the kit for the screen and caps the width to 16:9.
void screen_geometry(int& nwpix, int& nhpix, int& i_nx);

}  // namespace guibox

namespace state_variables {

// Quiet re-read of ./option.txt when a main window opens: sets kolva_direc,
// ope_system, bre_direc, das_direc, gor_direc, the screen variables and (on
// Windows) gnu_direc; work_direc itself is not changed.
void config_directory(std::string& kolva_direc);

// Moves an old data folder <work_direc>/BRENOK to the name bre_direc, once.
void patch_namechange(std::string_view work_direc, std::string_view bre_direc);

}  // namespace state_variables
