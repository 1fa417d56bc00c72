/*
 * Turns wavelength limits into pixel windows and measures the counts inside them. find_edge_peak
 * must run first for a file: it fills dtb_wlength, from which write_edges_peak, locate_peak and
 * calcul_area take their pixel numbers. Limits, windows, spectra and the crossings of a width live
 * in state_variables, so a call depends on the calls before it. calcul_area puts its results into
 * arrays the caller passes; locate_peak reads finished results and then clears temporary tables.
 */
#include "instruments/kavros_peaks.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <string>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_folders.h"
#include "plots/gnuplot_libs_figs.h"

namespace kavros {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

constexpr int kBackgroundPoints = 11;
constexpr const char* kSlotNames[5] = {"Al", "Fe", "Zn", "Zn2", "Al2"};
// One flag per window, at index slot - 1. The flags outlast a call of write_edges_peak, so a
// window is not named again for later shots until reset_edge_warnings clears them.
std::array<bool, 5> edge_warned{};

using rt::kNaN;

}  // namespace

int getpixelnb(double& spectro_wavelength, int i_lib) {
  double best = 1.0e9;
  for (int k = 1; k <= sv::nc_libs; ++k) {
    // The early stop relies on an axis that runs in one direction. With pixels at 200.0, 200.1 and
    // 200.2 nm and 200.13 wanted, the distances are 0.13, 0.03 and 0.07; the third grows, so pixel
    // 2 is returned and the wavelength becomes 200.1.
    const double d = std::abs(sv::wlength(k, i_lib) - spectro_wavelength);
    if (d > best) {
      // A wavelength more than 1e9 nm away from pixel 1 grows at once: pixel 1
      // is then the nearest there is.
      const int p = k > 1 ? k - 1 : 1;
      spectro_wavelength = sv::wlength(p, i_lib);
      return p;
    }
    best = d;
  }
  return sv::nc_libs > 0 ? sv::nc_libs : 0;
}

void find_edge_peak(int i_lib) {
  if (!sv::dtb_wlength.allocated() || sv::dtb_wlength.extent(1) != 5 || sv::dtb_wlength.extent(2) != 3) {
    sv::dtb_wlength.release();
    sv::dtb_wlength.allocate(5, 3);
  }
  double* limits[4][2] = {{&sv::first_begin, &sv::first_end},
                          {&sv::second_begin, &sv::second_end},
                          {&sv::third_begin, &sv::third_end},
                          {&sv::fourth_begin, &sv::fourth_end}};
  for (int e = 1; e <= 4; ++e) {
    sv::dtb_wlength(e, 2) = getpixelnb(*limits[e - 1][0], i_lib);
    sv::dtb_wlength(e, 3) = getpixelnb(*limits[e - 1][1], i_lib);
  }
  // Copies, because getpixelnb overwrites its argument and the first limits must stay on the Al
  // window's own pixels. They are made after the loop, when those limits have already been moved.
  double al2_begin = sv::first_begin + kAl2Offset, al2_end = sv::first_end + kAl2Offset;
  sv::dtb_wlength(5, 2) = getpixelnb(al2_begin, i_lib);
  sv::dtb_wlength(5, 3) = getpixelnb(al2_end, i_lib);
}

void reset_edge_warnings() { edge_warned.fill(false); }

bool write_edges_peak(int i, int j) {
  const std::string name(rt::trim(sv::fitbgd_file_libs(i)));
  std::string text;
  for (int e = 1; e <= 5; ++e) {
    const int l = sv::dtb_wlength(e, 2), r = sv::dtb_wlength(e, 3);
    bool outside = false;
    auto point = [&](int k) {
      // Tested before the arrays are read, since a window near an end of the axis asks for pixels
      // below 1 or above nc_libs.
      if (k < 1 || k > sv::nc_libs) {
        outside = true;
        return;
      }
      text += rt::list(sv::wlength(k, i), sv::intensity(k, j, i));
      text += '\n';
    };
    // The window itself stays out of the background: for L = 100 and R = 120 the rows are pixels
    // 89 to 99, then 121 to 131.
    for (int k = l - kBackgroundPoints; k <= l - 1; ++k) point(k);
    for (int k = r + 1; k <= r + kBackgroundPoints; ++k) point(k);
    if (outside && !edge_warned[static_cast<std::size_t>(e - 1)]) {
      edge_warned[static_cast<std::size_t>(e - 1)] = true;
      rt::outln("?? " + name + ": the background points of the " + kSlotNames[e - 1] + " window (pixels " +
                std::to_string(l) + " to " + std::to_string(r) + ") reach beyond the " +
                std::to_string(sv::nc_libs) + " pixels of the spectrum; those points are left out.");
    }
    if (e < 5) text += rt::list(" ") + "\n" + rt::list(" ") + "\n";
  }
  const bool written = rt::write_file_atomic(sample_folder(), name, text);
  if (!written) rt::outln("?? " + name + " cannot be written.");
  // Done even when the write failed, so no earlier fit values remain for the figure of this shot.
  if (!sv::fit_bgd_param.allocated()) sv::fit_bgd_param.allocate(4, 3);
  sv::fit_bgd_param.fill(0.0);
  return written;
}

void remove_prefixed(const std::string& folder, std::initializer_list<const char*> prefixes) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  // Paths are gathered first and removed after the walk, because it is unspecified whether a
  // directory iterator notices entries removed meanwhile. An error ends the walk, but what was
  // gathered until then is still removed.
  std::vector<fs::path> doomed;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    bool match = false;
    for (const char* p : prefixes) match = match || n.starts_with(p);
    if (!match) continue;
    const fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_regular_file(st) || fs::is_symlink(st)) doomed.push_back(it->path());
  }
  for (const fs::path& p : doomed) fs::remove(p, ec);
}

// start picks the shot in the spectra and ind2 the slot in the result arrays; the two numbers need
// not be equal, so they must not be swapped.
void locate_peak(int i, int start, int ind2, bool background) {
  const std::string name(rt::trim(sv::quick_plot(i)));
  std::string text = rt::list("waveform(nm) counts_file1") + "\n";
  for (int k = 1; k <= sv::nc_libs; ++k) {
    text += rt::list(sv::wlength(k, i), sv::intensity(k, start, i));
    text += '\n';
  }
  for (int e = 1; e <= 5; ++e)
    for (int c = 2; c <= 3; ++c) {
      const int k = sv::dtb_wlength(e, c);
      text += rt::list(sv::wlength(k, i), sv::intensity(k, start, i));
      text += '\n';
    }
  const bool written = rt::write_file_atomic(sample_folder(), name, text);
  if (!written) rt::outln("?? " + name + " cannot be written.");
  // The figure call takes this table even if write_edges_peak has not run yet; one that is already
  // allocated keeps its values.
  if (!sv::fit_bgd_param.allocated()) {
    sv::fit_bgd_param.allocate(4, 3);
    sv::fit_bgd_param.fill(0.0);
  }
  if (!written || !background)
    rt::outln("?? The peak figure " + name + "_shot" + std::to_string(start) +
              ".png is not drawn: its tables are not all written.");
  else
    (void)gnuplot::gnu_libspeakdetection(
        name, std::span<const double>(sv::dtb_wlength_nist.data(), 4), sv::nc_libs,
        rt::trim(sv::fitbgd_file_libs(i)), sv::fit_bgd_param, start, sv::sum_al(ind2, i), sv::sum_fe(ind2, i),
        sv::sum_zn(ind2, i), sv::ratios_alzn(ind2, i), sv::ratios_fezn(ind2, i), sv::max_al(ind2, i),
        sv::max_fe(ind2, i), sv::max_zn(ind2, i), sv::max_zn2(ind2, i), sv::wid_loc_al(ind2, i),
        sv::wid_loc_fe(ind2, i), sv::wid_loc_zn(ind2, i), sv::wid_loc_zn2(ind2, i));
  // Comes last because the figure is drawn from these tables, and runs on both paths so that they
  // are also cleared when no figure was drawn.
  remove_prefixed(std::string(rt::trim(sv::subfoldername)), {"backGnd_", "Spect_Single_"});
}

// The caller must give sum and max of slot k their start values, since both build on what they
// hold. From zeros, counts 2, 6, 10, 4, 2 over L..R give a baseline of 8, a raw area of 22 and a
// net sum of 14.
void calcul_area(rt::Array2<double>& remove_el, rt::Array2<double>& sum_el, rt::Array2<double>& max_el,
                 rt::Array2<double>& wid_el, rt::Array2<double>& wid_loc_el, int ind_el, int f, int s, int k) {
  const int l = sv::dtb_wlength(ind_el, 2), r = sv::dtb_wlength(ind_el, 3);
  auto in = [&](int p) { return sv::intensity(p, s, f); };
  auto wl = [&](int p) { return sv::wlength(p, f); };
  remove_el(k, f) = 0.5 * (in(l) + in(r)) * (r - l);
  for (int p = l; p <= r - 1; ++p) {
    sum_el(k, f) = sum_el(k, f) + 0.5 * (in(p) + in(p + 1));
    // If no count exceeds the held maximum, both the maximum and its wavelength keep their earlier
    // values.
    if (in(p) > max_el(k, f)) {
      max_el(k, f) = in(p);
      wid_loc_el(k, f) = wl(p);
    }
  }
  const double base = (in(l) + in(r)) / 2;
  // Half height is taken above the mean of the two edge counts, not above zero: edges of 2 and a
  // maximum of 10 give 6.
  sv::wid_temp = base + 0.5 * (max_el(k, f) - base);
  bool left = false, right = false;
  if (l < r) {
    for (int p = l; p <= r - 1 && !left; ++p)
      if (in(p) >= sv::wid_temp) {
        sv::wid_left = wl(p);
        left = true;
      }
    // The search compares wavelengths, so it needs an axis that ascends. Crossings are whole
    // pixels without interpolation: for counts 2, 6, 10, 4, 2 they are the second and fourth
    // pixel, and the width is the difference of their wavelengths.
    for (int p = l; p <= r - 1 && !right; ++p)
      if (wl(p) > wid_loc_el(k, f) && in(p) <= sv::wid_temp) {
        sv::wid_right = wl(p);
        right = true;
      }
  }
  // A width from crossings of another window or shot would be a wrong number.
  wid_el(k, f) = left && right ? sv::wid_right - sv::wid_left : kNaN;
  sum_el(k, f) = sum_el(k, f) - remove_el(k, f);
}

}  // namespace kavros
