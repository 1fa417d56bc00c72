/*
 * Copies the loaded lines into a result matrix and then rewrites the plotted columns of each file
 * with one chosen function: normalising, scaling, the lever rule or flow stress. gnuplot_normalize
 * drives this. It makes the copy first, so a step that gives up on a file simply leaves the copied
 * values standing. The functions read the input matrix and store into the result. Failures do not
 * stop the loop over files; they go to the console and, by kind, into the returned status or the
 * optional report.
 */
#include "multifile/kernels/zupelbox_daskor_functions.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_lever.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "multifile/kernels/zupelbox_daskor_names.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

// Single-precision constants of the conversions, widened.
constexpr double milli = static_cast<double>(0.001f);     // mm to m
// The widening shows in the digits: 0.001f becomes about 0.00100000005, so a double literal in its
// place would change the last digits of the written values.
constexpr double micro = static_cast<double>(0.000001f);  // um to m, N/m2 to MPa
constexpr double area = static_cast<double>(0.785375f);   // a quarter of 3.1415

// The values one line of a flow-stress file adds, in the order of its header.
struct FlowLine {
  // A cylinder fills all seven; a plate fills four and pads with zeros that are neither written
  // nor stored.
  double v[7];
};

// The leading blank parts these names from the loaded file's own header. Their order must match
// the list cylinder returns.
constexpr std::string_view cylinder_header = " LTStrain LTStress DTStrain DTStress ELStrain EDStrain EStress";
constexpr std::string_view plate_header = " LTStrain LTStress  ELStrain EStress";

// The window only chooses the extremes; all n lines are then mapped with them. Lines are 1-based,
// so a window of 0 to 500 on a file of 200 lines becomes 1 to 200.
void normalise(const rt::Array3<double>& in, rt::Array3<double>& out, int n, int i, int yaxis, int wf1,
               int wf, bool scale, double val1, double val2, FunctionReport* report) {
  const int lo = std::max(wf1, 1);
  const int hi = std::min(wf, n);
  const Extremes e = hi >= lo ? daskor_extremes(daskor_column(in, hi, yaxis, i).subspan(lo - 1)) : Extremes{};
  if (!e.found) {
    rt::outln(">> Functions: file " + std::to_string(i) + " has no value in the window lines " +
              std::to_string(wf1) + " to " + std::to_string(wf) + "; it is shown unchanged");
    return;
  }
  auto y = daskor_column(in, n, yaxis, i);
  auto o = daskor_column(out, n, yaxis, i);
  const double range = e.max - e.min;
  if (!(range != 0.0)) {
    // No scale: every value would be infinite or undefined.
    rt::outln(">> Functions: file " + std::to_string(i) + " has a constant Y in the window lines; it is not shown");
    // The whole column is overwritten, because the copied raw values would otherwise be drawn as
    // if they were normalised.
    std::fill(o.begin(), o.end(), std::numeric_limits<double>::quiet_NaN());
    if (report != nullptr) report->flat_files.push_back(i);
    return;
  }
  // With extremes 2 and 6 and targets 10 and 20, y = 5 gives 10 + 10 * 3 / 4 = 17.5. A line
  // outside the window with y = 8 gives 25, beyond the target.
  for (std::size_t j = 0; j < y.size(); ++j)
    o[j] = scale ? val1 + (val2 - val1) * (y[j] - e.min) / range : (y[j] - e.min) / range;
}

// The lever rule on file i; returns its status (lever_done when it did not run).
int lever(const rt::Array3<double>& in, rt::Array3<double>& out, int n, int i, const FunctionOptions& o) {
  const int xaxis = o.xaxis, yaxis = o.yaxis;
  // The scratch file must exist before the rule runs, since gnuplot fits from it and not from the
  // arrays below. A file without lines, or a failed write, counts as lever_done and keeps its
  // copied column.
  if (n == 0 || !daskor_write_scratch(in, n, i, {xaxis, yaxis})) return lever_done;
  // The whole columns of the file: the cooling rule looks for the largest x
  // over all of them.
  const int nline = static_cast<int>(in.extent(1));
  rt::Array1<double> x, y, fra;
  x.allocate(nline);
  y.allocate(nline);
  // Only the n lines of the file receive a fraction, so fra is shorter than x and y.
  fra.allocate(n);
  auto cx = daskor_column(in, nline, xaxis, i);
  auto cy = daskor_column(in, nline, yaxis, i);
  std::copy(cx.begin(), cx.end(), x.data());
  std::copy(cy.begin(), cy.end(), y.data());
  const LeverLimits limits{o.d_mc1_m3, o.d_mc2_m3, o.d_mc3_m3, o.d_mc4_m3};
  const int st = o.a_norma == lever_heat ? linearleverrule2(x, y, n, limits, fra)
                                         : linearleverrule3(x, y, n, limits, fra);
  if (st != lever_done) {
    rt::outln(">> Functions: file " + std::to_string(i) + " is shown unchanged");
    return st;
  }
  auto y_out = daskor_column(out, n, yaxis, i);
  // fra is the share of the first state, so the complement is the transformed part: 0 up to the
  // first window line, 1 after the last.
  for (int j = 1; j <= n; ++j) y_out[static_cast<std::size_t>(j - 1)] = 1.0 - fra(j);
  return lever_done;
}

// Lengths are brought to metres and the force to MN, so stresses come out in MPa. The signs make
// compression positive: a negative z or y gives a positive strain or stress.
FlowLine cylinder(double x, double y, double z, double L0, double D0, double DL, double DD) {
  const double l0 = milli * L0 + micro * DL;
  const double d0 = milli * D0 + micro * DD;
  // DL is part of l0 and is taken off again here, so l is L0 + z. With L0 = 10, DL = 20 and z =
  // -1, l0 is 10.02 mm, l is 9 mm and the true strain is ln(10.02 / 9), about 0.107.
  const double l = l0 + milli * z - micro * DL;
  const double d = d0 + micro * x - micro * DD;
  const double lt_strain = -std::log(l / l0);
  const double lt_stress = -(micro * y * l / (area * (d0 * d0) * l0));  // constant volume
  const double dt_strain = -2.0 * std::log(d0 / d);
  const double dt_stress = -(micro * y / (area * (d * d)));
  const double el_strain = -(milli * z - micro * DL) / l0;
  const double ed_strain = (micro * x - micro * DD) / d0;
  const double e_stress = -(micro * y / (area * (d0 * d0)));
  return {{lt_strain, lt_stress, dt_strain, dt_stress, el_strain, ed_strain, e_stress}};
}

// The gauge length is E0 + L0: with L0 = 49, E0 = 1 and x = 2 the strain is 1 / 50 = 0.02. The
// stress is 1000 y / W0, so y = 5 and W0 = 20 give 250.
FlowLine plate(double x, double y, double L0, double W0, double E0) {
  const double el_strain = (milli * x - milli * E0) / (milli * E0 + milli * L0);
  const double e_stress = milli * y / (micro * W0);
  const double lt_strain = std::log(1.0 + el_strain);
  // Constant volume: the section shrinks by the factor by which the length grows.
  const double lt_stress = e_stress * (1.0 + el_strain);
  return {{lt_strain, lt_stress, el_strain, e_stress, 0.0, 0.0, 0.0}};
}

// Each line is computed once and serves both the text file and the stores. The plate formula does
// not read Z, but its result is stored there, so zaxis must be a valid column for both types.
void flow_stress(const rt::Array3<double>& in, rt::Array3<double>& out, int n, int i,
                 const DaskorFiles& files, const FunctionOptions& o, FunctionReport* report) {
  const int xaxis = o.xaxis, yaxis = o.yaxis, zaxis = o.zaxis;
  const bool cyl = o.a_norma == flow_cylinder;
  const double v1 = o.d_mc1_m3, v2 = o.d_mc2_m3, v3 = o.d_mc3_m3, v4 = o.d_mc4_m3;
  const std::string_view jname = files.jname;
  std::vector<FlowLine> lines(static_cast<std::size_t>(n));
  for (int j = 1; j <= n; ++j)
    lines[static_cast<std::size_t>(j - 1)] =
        cyl ? cylinder(in(j, xaxis, i), in(j, yaxis, i), in(j, zaxis, i), v1, v2, v3, v4)
            : plate(in(j, xaxis, i), in(j, yaxis, i), v1, v2, v3);

  // The file: the loaded file's header line, the names of the new columns,
  // then every input column and the new values of each line.
  const std::string base = daskor_base_name(files.fname2, i);
  if (rt::trim(jname).empty() || base.empty()) {
    rt::outln(">> Functions: no dataset folder or no name for file " + std::to_string(i) +
              "; its flow-stress file is not written");
  } else {
    // This name must stay equal to what flow_stress_path gives, or callers would look for another
    // file.
    const fs::path path(std::string(rt::trim(jname)) + "/" + base + "_FS.txt");
    std::string text = flow_stress_header(files.multfil(i));
    text += cyl ? cylinder_header : plate_header;
    text += '\n';
    const int nc = static_cast<int>(in.extent(2));
    // Must agree with the number of names in the chosen header, or the columns of the file shift
    // against their titles.
    const int values = cyl ? 7 : 4;
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= nc; ++k) append_number(text, in(j, k, i));
      for (int k = 0; k < values; ++k) append_number(text, lines[static_cast<std::size_t>(j - 1)].v[k]);
      text += '\n';
    }
    if (!rt::write_file_atomic(path, text)) {
      rt::outln("?? Functions: " + path.string() + " cannot be written");
      if (report != nullptr) report->unwritten.push_back(path);
    }
  }

  // The stores in their order: a later one wins where columns coincide.
  for (int j = 1; j <= n; ++j) {
    // If X and Z are the same column, a cylinder leaves DTStrain there, while a plate, which
    // stores Z last, leaves LTStress.
    const double* v = lines[static_cast<std::size_t>(j - 1)].v;
    if (cyl) {
      out(j, zaxis, i) = v[1];  // LTStress
      out(j, xaxis, i) = v[2];  // DTStrain
      out(j, yaxis, i) = v[3];  // DTStress
    } else {
      out(j, xaxis, i) = v[2];  // ELStrain
      out(j, yaxis, i) = v[3];  // EStress
      out(j, zaxis, i) = v[1];  // LTStress
    }
  }
}

}  // namespace

fs::path flow_stress_path(std::string_view jname, std::string_view fname) {
  return fs::path(std::string(rt::trim(jname)) + "/" + daskor_base_name(fname) + "_FS.txt");
}

std::string flow_stress_header(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) {
    rt::outln(">> Functions: the first line of " + file.string() +
              " cannot be read; its flow-stress header names the new columns only");
    return {};
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Cutting comes before trimming, so blanks that the cut leaves at the end go too.
  if (line.size() > 1300) line.resize(1300);
  return std::string(rt::trim(line));
}

int gnuplot_normalize(const DaskorTables& t, const DaskorFiles& files, const FunctionOptions& o,
                      rt::Array3<double>& nfmatrix, FunctionReport* report) {
  const rt::Array3<double>& fmatrix = t.fmatrix;
  // Must come before the loop: it supplies the untouched columns and the values that remain when a
  // function gives up.
  daskor_copy_lines(fmatrix, nfmatrix, t.nlinef, t.multi_n);
  int status = lever_done;
  for (int i = 1; i <= t.multi_n; ++i) {
    const int n = daskor_lines(t.nlinef, i);
    switch (o.a_norma) {
      case normal01:
      case scaling:
        normalise(fmatrix, nfmatrix, n, i, o.yaxis, o.wf1_m3, o.wf_m3, o.a_norma == scaling, o.d_mc1_m3,
                  o.d_mc2_m3, report);
        break;
      case lever_heat:
      case lever_cool:
        // The rule runs for every file, but only the first status other than lever_done is kept:
        // 0, 2, 1 for three files returns 2.
        if (const int st = lever(fmatrix, nfmatrix, n, i, o); status == lever_done) status = st;
        break;
      case flow_cylinder:
      case flow_plate: flow_stress(fmatrix, nfmatrix, n, i, files, o, report); break;
      default: break;
    }
  }
  return status;
}

}  // namespace zupelbox
