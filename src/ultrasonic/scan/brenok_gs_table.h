// brenok: the grain-size summary table (GS table) of one file of a complete
// scan: the grain sizes and b parameters that the scan steps accepted for a
// waveform, reduced to a confidence-weighted mean and standard deviation,
// one row per waveform, with its copy beside the data, its figures and the
// results section of the file's result page. The names come from the state
// (outputfname_deep, fname(19), the stem S of fname(1), dilfile,
// c_index_file1(i_mm_mult_proc)).
#pragma once

#include <string>
#include <vector>

namespace brenok {

// Header line of the table, without its line end.
std::string gs_table_header();
// One row without its line end, format (2F12.3,I6,2F12.3,3F12.8,F12.3): time
// s, temperature C, waveform, grain size um and its deviation, b and its
// deviation (all through single precision), mean confidence (double) and
// the number of contributing steps.
std::string gs_table_row(double ti, double t, int i, double gs, double std_gs, double bp, double std_bp,
                         double confidence, int n);

// Creates the table anew with its header (CRLF), complete or not at all,
// inside the dataset folder and never through a symbolic link. False (and a
// "?? " line naming it) when it is not written.
bool gs_table_create(int idd);
// In the "Grain size" mode (i_mode_calc 2): turns the sums deep_gs, deep_bp,
// deep_d_confidence, ind_d_conf of waveforms wf1 .. wend - hfac - 1 into
// weighted means and deviations (over the steps 1 .. total_scan of
// d_confidence, d_gs_scan, d_bp_scan, d_conf_scan) and writes the table
// again, its header and a row per waveform with two or more contributing
// steps, complete or not at all (the old table is kept, with a "?? " line,
// when the write fails). Returns R, the number of waveforms with at least
// one contributing step. In the other mode only creates the table empty
// when it is missing and returns 0. *written, when given, tells whether the
// table was written as it should be.
int gs_table_rows(int idd, bool* written = nullptr);
// The stem S of the file being scanned, for the table's copy, its figures and
// the results section: table_stem(fname(1)) until set otherwise. The scan
// sets it per file, made distinct from the stems of the files before.
void use_table_stem(const std::string& stem);
const std::string& table_stem_in_use();
// What table_stem_in_use() adds to the stem of fname(1): "" when it is the
// file's own stem, else "2_", "3_", ... Every other per-file result of the
// scan (signal-to-noise tables and figures, step tables, fit figures) takes
// this suffix, so that a file whose stem collides with an earlier one's
// replaces none of its results (scan_names::suffixed_ascan, suffixed_result).
std::string table_suffix_in_use();
// The stem of file k's table: stem, or, when one of the earlier files' tables
// (taken, the paths of their tables) already bears it, stem with "2_", "3_",
// ... added (the first that is free): "x.y_01.ascan" and "x_y_01.ascan" give
// "x_y_01_" and "x_y_01_2_", so that neither replaces the other's results.
// Stems equal once every "_" is made "-" ("x-y_01_", "x_y_01_") are taken as
// equal: the signal-to-noise and fit-figure names are written that way.
std::string distinct_table_stem(const std::string& stem, const std::vector<std::string>& taken);
// Copies the table to <dataset>/<S>GS.txt (complete or not at all, never
// through a symbolic link), draws its figures when R > 2 and
// appends the results section (with or without figures) to the result page.
void gs_table_finish(int r, int idd);
// The results section alone, appended to the result page: with the figures
// when reporting/source/content/images/<S>GS.png exists, else the no-data
// variant.
void gs_results_section(int idd);

}  // namespace brenok
