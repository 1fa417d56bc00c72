// brenok: the names a complete scan derives from the project, the time stamp
// and the loaded files: session folder, report page names, table stems and
// figure stems. All are pure functions of their arguments; names typed by the
// user keep every character (blanks only go where a rule says so).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brenok::scan_names {

// Session folder: the trimmed project name, "_" and the first 14 characters
// of the time stamp (day_month_year_hour_minute), every blank removed, every
// "." and ":" made "_" ("Test 1", "05_03_19_14_22_10" give
// "Test1_05_03_19_14_22"). At most 1000 characters.
std::string session_folder(std::string_view project_name, std::string_view c_date_log);

// Page of file k: prefix + k + ".rst" ("file", 3 gives "file3.rst";
// "reporting/source/scan-detail", 12 gives "reporting/source/scan-detail12.rst").
std::string page(std::string_view prefix, int k);

// Name shown in the page headers: every ".ascan" deleted ("run.01.ascan"
// gives "run.01").
std::string title(std::string_view ascan);
// Gain-figure stem G: every ".ascan" deleted, every "." made "-" ("run-01").
std::string gain_stem(std::string_view ascan);
// Stem S of the grain-size table: the name up to and including the "." of
// its final ".ascan" (the whole name when there is none), every "." made "_"
// ("s01.ascan" gives "s01_", "myascan_2.ascan" gives "myascan_2_").
std::string table_stem(std::string_view ascan);
// Display name of a table stem in the session figure: "_" made " ".
std::string display_name(std::string_view stem);
// N1 / N2: every ".ascan" deleted, "." made "_", then "_" made "-"
// ("a.b_c.ascan" gives "a-b-c").
std::string dashed(std::string_view name);
// Signal-to-noise figure stem F1 relative to reporting/source/:
// "content/images/SNratio_" N1 "-SE" echo "Fmin" lcut (F4.1), blanks removed
// and "." made "-" ("s01.ascan", " 2", 6 give
// "content/images/SNratio_s01-SE2Fmin6-0").
std::string sn_figure(std::string_view ascan, std::string_view cren, double lcut);
// Temperature-figure stem T of the simulator file: "." made "_", then "_"
// made "-".
std::string temperature_stem(std::string_view dilfile);

// Signal-to-noise table of one echo and lowest frequency:
// <dataset>/<session>/Misc/SNratio_<N1>-SE<echo>Fmin<nint(lcut), I2>.txt.
// The blanks are removed from the echo and frequency numbers only; folder
// and file names keep theirs. A frequency that does not fit 2 columns is
// written "**".
std::filesystem::path sn_table(std::string_view dataset, std::string_view session, std::string_view ascan,
                               std::string_view cren, double lcut);

// The per-file results of a complete scan carry the suffix that made the
// file's table stem distinct ("" for most files, "2_", "3_", ... for a file
// whose stem an earlier file of the scan already bore; see
// distinct_table_stem). Without a suffix every name stays as it is.
//
// The A-scan name the signal-to-noise names are derived from: "_" and the
// suffix's number put before the final ".ascan" (at the end when there is
// none): "x_y_01.ascan", "2_" give "x_y_01_2.ascan", hence
// "SNratio_x-y-01-2-...".
std::string suffixed_ascan(std::string_view ascan, std::string_view suffix);
// A result name made of the file's base name (fname(18)) and what follows it
// (the step table fname(13), the fit figure's outputfname): the suffix put
// after the base ("x_y_01_SE2_BW6.0_15.0.txt", base "x_y_01_", "2_" give
// "x_y_01_2_SE2_BW6.0_15.0.txt"); before the whole name when it does not
// start with the base.
std::string suffixed_result(std::string_view name, std::string_view base, std::string_view suffix);

}  // namespace brenok::scan_names
