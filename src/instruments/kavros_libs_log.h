// kavros: the LIBS datalogging tool. The analyser logs its measurements as
// comma-separated text files (five header lines, then one record per line)
// in folders under a data root (setting libs_log_root). The tool joins the
// files of one folder, oldest first, into RESULTS/log_combine.txt and draws
// each of the 39 logged quantities against time.
#pragma once

#include "instruments/kavros_log_record.h"

namespace kavros {

inline constexpr const char* kLibsLogRootKey = "libs_log_root";
// MISC item 7 (idd is not used): the root from the setting, then the run.
void libs_log(int idd);
// The run over state_variables::foldername: choose a log folder, join its
// files into RESULTS/log_combine.txt, draw the figures.
void read_libs_log_files();

}  // namespace kavros
