// Figures of the scan report of the ultrasonic window: per file of a complete
// scan its grain size, attenuation coefficient b and confidence, its
// temperature profile, its signal to noise and its fit quality; over all
// files of the scan the grain-size or b summary and the b summaries. Images
// go to the report project's image folder (report_images) unless said
// otherwise; the tables they draw are written by the callers just before the
// call (report_content "temp.txt", "temp1.txt", "temp_append.txt" and the
// tables named in the arguments).
//
// Texts are used with trailing blanks removed. ope_system is the platform
// (1 Windows: the script begins with " set encoding utf8"; 2 Linux). version
// is the system's version text of 4 characters, shown as the grey label
// "KOLVA <version>". Every procedure writes its script under ./bin/gnu_scr/,
// runs it with rungplot3 and closegplot, does its copies, and returns the
// runner's status (run_not_written when it refused its arguments with a
// message and ran nothing). Images that the script writes are removed before
// the run, so a failed run never leaves an earlier image to be copied as new.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// Grain size, b and confidence of one file of a complete scan
// (./bin/gnu_scr/plotcalcul102.sh). fname1: the file's grain-size table
// "<X>.txt", name ending in "_GS.txt" (columns 1 time s, 4 mean grain size
// um, 5 its deviation, 6 mean b, 7 its deviation, 8 confidence as a
// fraction, 9 number of successful scans); fname2: the file's name stem, its
// "_" shown as blanks in the titles; total_scan: number of scans of the file.
// X is fname1 less every ".txt", Y is fname1 less every "_GS.txt". Draws
// <X>.png (1000 by 600, stays beside the table), <Y>_b.png and <X>_CONF.png,
// then copies them to report_images as <fname2>GS.png, <fname2>b.png and
// <fname2>GS_CONF.png; the last two are removed beside the table once their
// copy exists. An ope_system other than 1 or 2 gives an empty script and no
// copies.
[[nodiscard]] int gnuconfig102(std::string_view fname1, std::string_view fname2, int ope_system,
                               std::string_view version, int total_scan);

// Temperature profile of the test (./bin/gnu_scr/plotcalcul103.sh):
// report_content "temp.txt" columns 1:2 (simulator) and 3:4 (sensor), image
// report_images + dilfile with "." made "_" and then "_" made "-" +
// "-TempProf.png". The label shows all 4 characters of version.
[[nodiscard]] int gnuconfig103(std::string_view dilfile, std::string_view version, int ope_system);

// Signal to noise and confidence index of one file
// (./bin/gnu_scr/plotcalcul104.sh). Stem S = report_images + "SNratio_" +
// outputfname (less every ".ascan", "." made "_", "_" made "-") + "-SE" + cren
// + "Fmin" + lcut (F4.1), with every blank removed and "." made "-"; images
// S.png (temp.txt column 10 against 2, accepted above the threshold d_th_sn)
// and S-ConfInd.png (column 5 against 2). version, d_th_n, d_th_bs, d_th_err,
// mm_scan and hcut are not used.
[[nodiscard]] int gnuconfig104(std::string_view outputfname, std::string_view version, double d_th_n,
                               double d_th_sn, double d_th_bs, double d_th_err, int mm_scan, double lcut,
                               double hcut, std::string_view cren, int ope_system);

// Frequency band, fit error and b of one file in three panels
// (./bin/gnu_scr/plotcalcul104bis.sh), image report_images + outputfname ("."
// made "_", then "_" made "-") + "-fit.png", 1000 by 1000. lcut, hcut: band
// limits in MHz; ws: window length in us (lcut + 3/ws is drawn); d_th_err:
// fit-error threshold in %; ti_ref: time of the reference (s). version, d_th_n,
// d_th_sn, d_th_bs and mm_scan are not used.
[[nodiscard]] int gnuconfig104bis(std::string_view outputfname, std::string_view version, double d_th_n,
                                  double d_th_sn, double d_th_bs, double d_th_err, int mm_scan, double lcut,
                                  double hcut, int ope_system, double ti_ref, double ws);

// Summary of a complete scan (./bin/gnu_scr/plotcalcul109.sh). Sets
// c_sum_session_fig = fname(19) + "/" + c_session_folder + "/" + project_name
// + "_" + the first 14 characters of c_date_log + ".png", every blank removed
// (at most 1000 characters), and draws there, for the mm_scan_only files
// output_file_gen(i) (legends output_file_gen_short(i), point types
// pt_ind(i), colours col_ind(i) such as "\"#282828\"", quotes optional),
// the grain size (mat 1 or 9) or 1000.b (any other mat) against time; then
// copies it to report_images "Gen_Summary_gs.png". mm_scan_only must be 1 to
// 10 (the marker tables hold 10 entries) and each point type must fit 2
// columns: otherwise a message and nothing is run (c_sum_session_fig is
// still set).
[[nodiscard]] int gnuconfig109(std::string_view c_date_log, Names fname, Names output_file_gen,
                               Names output_file_gen_short, int mm_scan_only, std::string_view project_name,
                               std::span<const int> pt_ind, Names col_ind, int ope_system,
                               std::string& c_sum_session_fig, std::string_view c_session_folder, int mat);

// b over all files of the scan (./bin/gnu_scr/plotcalcul109b.sh): report_content
// "temp_append.txt" column 4 (raw) and 5 (corrected) against column 2, point
// size from column 9; images report_images + outputfname + "-append_b.png" and
// "-append_bc.png".
[[nodiscard]] int gnuconfig109b(std::string_view outputfname, int ope_system);

}  // namespace gnuplot
