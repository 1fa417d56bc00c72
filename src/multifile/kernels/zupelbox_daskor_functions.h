// zupelbox: the "Functions" calculation of the multi-file window: each loaded
// file's Y column normalised to 0..1 or scaled between two values, turned
// into a transformed fraction by the lever rule on heating or cooling, or the
// force and length changes of a compression test on a cylinder or a test on
// a plate turned into strains and stresses (with one "<name>_FS.txt" file per
// loaded file in the dataset folder).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_lever.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"

namespace zupelbox {

// Function types: positions in the graph's function list.
enum DaskorFunction : int {
  normal01 = 1,       // "Normal01 (0)"
  scaling = 2,        // "Scaling (2)"
  lever_heat = 3,     // "Lever Heat(4)"
  lever_cool = 4,     // "Lever Cool(4)"
  flow_cylinder = 5,  // "FlowStr-Cyl(4)"
  flow_plate = 6,     // "FlowStr-Fla(3)"
};

// Path of the flow-stress file of a loaded file: <folder>/<base>_FS.txt with
// folder = jname trimmed and base = daskor_base_name(fname) ("test.1.txt"
// gives test_1_FS.txt, "data.csv" data_csv_FS.txt).
std::filesystem::path flow_stress_path(std::string_view jname, std::string_view fname);

// First line of a loaded file as the flow-stress header takes it: at most
// 1300 characters, trailing blanks (and a carriage return) removed. A file
// that cannot be read, or is empty, gives "" and a console line naming it.
std::string flow_stress_header(const std::filesystem::path& file);

// What a Functions call could not do, for the caller to tell the user.
struct FunctionReport {
  std::vector<int> flat_files;                   // types 1, 2: Y constant over the window lines
  std::vector<std::filesystem::path> unwritten;  // types 5, 6: flow-stress files not written
};

// What the graph row asks of Functions.
struct FunctionOptions {
  int xaxis = 0, yaxis = 0, zaxis = 0;                                    // columns X, Y and Z
  int wf1_m3 = 0, wf_m3 = 0;                                              // window lines of the extremes
  double d_mc1_m3 = 0.0, d_mc2_m3 = 0.0, d_mc3_m3 = 0.0, d_mc4_m3 = 0.0;  // the function's values
  int a_norma = 0;                                                        // the function (DaskorFunction)
};

// Copies lines 1..nlinef(i) of every file of fmatrix into nfmatrix, then for
// each file i = 1..multi_n (X, Y, Z = columns xaxis, yaxis, zaxis; ymin and
// ymax the extremes of Y over lines wf1_m3..min(wf_m3, nlinef(i)), values
// that are not numbers passed over), for lines j = 1..nlinef(i):
// - 1 Normal01: Y' = (Y - ymin)/(ymax - ymin) (lines outside the window are
//   mapped, not clipped);
// - 2 Scaling: Y' = Val1 + (Val2 - Val1)(Y - ymin)/(ymax - ymin), Val1 =
//   d_mc1_m3, Val2 = d_mc2_m3;
//   (a window without a number leaves the file unchanged; console line; a
//   Y constant over the window has no scale: the file's Y becomes NaN, not
//   drawn, and the file goes into report->flat_files)
// - 3/4 Lever Heat/Cool: X and Y of lines 1..nlinef(i) go to
//   ./bin/tmp/temp.txt, linearleverrule2/3 with the limits d_mc1_m3..d_mc4_m3
//   (acl, ach, gcl, gch) give fra, Y' = 1 - fra; a lever rule that finds no
//   window or no fit leaves the file unchanged (console line), one without
//   data too (its status returned);
// - 5 FlowStr-Cyl: L0, D0 (mm), DL, DD (um) = d_mc1_m3..d_mc4_m3, Z the
//   length change (mm), X the diameter change (um), Y the force (N): Z' =
//   LTStress, X' = DTStrain, Y' = DTStress (MPa), in this order;
// - 6 FlowStr-Fla: L0, W0, E0 = d_mc1_m3..d_mc3_m3, X the extensometer
//   reading: X' = ELStrain, Y' = EStress, Z' = LTStress, in this order;
//   both write flow_stress_path(jname, fname2(i)) anew (files.jname,
//   files.fname2): the header flow_stress_header(multfil(i)) followed by " LTStrain LTStress DTStrain "
//   "DTStress ELStrain EDStrain EStress" (cylinder) or " LTStrain LTStress "
//   " ELStrain EStress" (plate), then per line every column of the input and
//   the computed values in the header's order, free format. A blank jname or
//   file name writes no file (console line); a file that cannot be written
//   is named on the console and in report->unwritten, and the result is
//   stored all the same.
// - any other type: the copy.
// The constants 0.001, 0.000001 and the area factor 0.785375 (a quarter of
// 3.1415) are single-precision values widened to double. nc_m3 is not used.
// Returns lever_done, or the status of the first lever rule that did not
// end so; the caller shows lever_message of it in a message box.
int gnuplot_normalize(const DaskorTables& t, const DaskorFiles& files, const FunctionOptions& o,
                      rt::Array3<double>& nfmatrix, FunctionReport* report = nullptr);

}  // namespace zupelbox
