// kavros: the LIBS sample folders under the calibration data root (setting
// libs_calibration_root of lib/kolva_settings.txt) and the result tree of a
// folder's run. No name goes through a shell: folders are listed, renamed,
// made and copied with std::filesystem.
#pragma once

#include <string>

#include "core/files.h"
#include "core/scratch.h"
#include "instruments/kavros_common.h"

namespace kavros {

// The key of the data root in lib/kolva_settings.txt.
inline constexpr const char* kLibsRootKey = "libs_calibration_root";

// What the folder selection ended with. Only Chosen sets lnum1 and lnum2;
// the others leave the range as it was, and the kit returns to the menu.
enum class Selection { Chosen, NoRoot, NoFolder, EndOfInput };

// Sets foldername from the setting (a "/" added when missing), renames
// blanks to "_" in the root's entries, lists the sub-folders by name into
// folder_libs (n_folder_libs), prints the list and asks for a range
// "X Y" with 1 <= X <= Y <= n_folder_libs until one reads.
[[nodiscard]] Selection libs_folder_selection();

// The result tree of folder num for method_average and result_folder_name:
// <root><F>/RESULTS_<method>_<label>/ (blanks removed) with RawShots/,
// Density/, Distribution/Al, Distribution/Fe and Spectrum/, the copies of
// Config/Calib_config.ini and the folder's LIBSCalibrationSolide.ini (each
// complete or not made, a link at its name refused and named), and
// the file names of the folder's run. A missing file to copy is named and
// the step goes on. Refuses a method outside 1 to 6, a tree that cannot be
// made and a result folder that leads outside the sample folder (a link).
// The result folder is locked for this program before anything is written
// there (into *lock, held by the caller for its run; without one, for the
// call): a folder another running program writes is refused, naming it.
[[nodiscard]] Status create_result_directory(rt::FolderLock* lock = nullptr);

// The sample folder of the run: the folder holding the result folder
// (subfoldername, set by create_result_directory), as its name gives it.
// Every file of the run is written through a writer given it, so that a
// result folder that is a link leading out of the sample folder is refused.
rt::Within sample_folder();

// Result folder prefix of an averaging method ("" outside 1 to 6).
std::string result_prefix(int method);

}  // namespace kavros
