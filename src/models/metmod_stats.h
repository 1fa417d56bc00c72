// metmod: the grain-size distribution statistics tools. The console tools
// work on a text table picked in user/Metallography (one header line of
// column names, one record per line) relative to the current directory, the
// installation directory, and write their tables into its stats/ and
// stats/tmp/ folders (created when missing). End of input at any question
// ends a tool with what it has written so far; nothing loops forever.
#pragma once

#include <span>
#include <string_view>

#include "core/files.h"

namespace metmod {

// Frequency table of the first nwf values of l (a LIBS ratio series): 41
// linear bins over the values' range (width range/40), the file filename
// (header "   BinMin   Count  Cumulat.  RelFreq   NumbFrac  CumuNumb  ",
// then per bin the free-format record BinMin, count, running count,
// relative frequency, number fraction, running fraction, 1), max_90 = the
// lower edge of the bin halfway between the first bin above 0.9 (single
// precision) of the peak and the first one below it after the peak; then the
// figure, which sets max_sm and max_gau. Values all equal or none: a console
// line, no file, no figure, max_90 = the common value (NaN when empty),
// max_sm and max_gau unchanged. A table that cannot be written is named on
// the console ("?? ") and nothing else is done; so is a table whose path
// leaves the data folder `folder` (a sub-folder that is a link leading out).
void freq_count4(const rt::Within& folder, std::span<const double> l, int nwf, std::string_view filename,
                 double ave_l, double& max_sm, double& max_90, double& max_gau, double mean, int element);

// STATISTICS item 1: frequency count of one column of a table (linear or
// logarithmic bins), the table stats/Dist_<name> and a two-panel window.
// ope_system is handed to the figure; kolva_direc is not used. A negative
// value of the column refuses the table by its line; zero is counted.
void freq_count3(int ope_system, std::string_view kolva_direc);

// STATISTICS item 2: grain-size distribution of a column of grain areas
// (um^2): stats/Dist_, DFT_, GS_params_, Prog_Ave_, Fig_<name>.png and the
// fit log stats/tmp/log_<name>, with the summary on the console. An area
// that is not positive refuses the table by its line, before anything is
// written; a bin whose frequency comes out no number is said.
void freq_count2(int ope_system, std::string_view kolva_direc);

// Grain-size distribution of all grains and of the grains passing a
// diameter and aspect-ratio filter: per pass stats/Dist_, stats/tmp/Cfunct_,
// stats/tmp/log_, stats/GS_params_ and stats/Fig_<name>.png (the "_Filt_"
// names for the filtered pass).
void freq_count(int ope_system, std::string_view kolva_direc);

}  // namespace metmod
