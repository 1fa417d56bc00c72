// calcbox: the console choice of a file of a finite-element case. The cases
// live in <das_direc>/SIMUL/FEM/<case>/<sub-folder>/, each sub-folder holding
// its grain maps in "RawMatlab" and its displacement histories in
// "WaveformAbaqus". The user picks a case, a sub-folder and a *.txt file from
// numbered lists.
//
// The lists are made here, over the folder listing of the services (no shell:
// no folder or file name ever goes into a command), and the names are kept as
// the file system gives them. Each list is written to <kolva_direc>/bin/temp.txt,
// printed as "(1I5,' - ',A,'   ---->   ',A)" (number, date stamp, name) and
// followed by ">> Select case: ". An answer that is not a number of the list
// shows the list again; an empty folder or the end of standard input ends the
// choice with a message, back to the caller's menu (never a loop).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace calcbox {

// One numbered list of the entries of folder matching pattern ("*/" for
// folders, shown with their "/"), asked until a number of the list is given:
// name = the chosen entry's name as the file system gives it (no "/"). An
// entry gone from the folder since it was listed is named and the list made
// again.
enum class FemPick { Chosen, Empty, End };
[[nodiscard]] FemPick pick_fem_entry(const std::filesystem::path& folder, std::string_view pattern,
                                     std::string_view kolva_direc, std::string& name);

// Picks <das_direc>/SIMUL/FEM/<case>/<sub>/<data_folder>/<file>.txt. True
// with the full path in `path`; false (message printed) when the user cannot
// or does not choose.
bool choose_fem_file(std::string_view kolva_direc, std::string_view das_direc, std::string_view data_folder,
                     std::filesystem::path& path);

// Asks one number after a prompt until it can be read. False at the end of
// standard input (nothing changed).
bool ask_value(std::string_view prompt, double& v);
bool ask_value(std::string_view prompt, int& v);

}  // namespace calcbox
