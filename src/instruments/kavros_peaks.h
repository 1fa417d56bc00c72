// kavros: the five peak windows of a LIBS spectrum file and their
// measurement shot by shot. Slots e: 1 Al, 2 Fe, 3 Zn, 4 Zn2, 5 Al2 (the Al
// window moved by 1.08 nm). A window is the pixels L = dtb_wlength(e, 2) to
// R = dtb_wlength(e, 3) of the file's wavelength axis.
#pragma once

#include <initializer_list>
#include <string>

#include "core/array.h"

namespace kavros {

// The Al2 window's offset from the Al window, a single-precision constant.
inline constexpr double kAl2Offset = static_cast<double>(1.08f);

// Nearest pixel of file i_lib to the wavelength: the scan from pixel 1 stops
// at the first pixel whose distance grows, so of two equal distances the
// later pixel wins. spectro_wavelength becomes the wavelength of the pixel
// found, except when the distance never grows (the last pixel is returned,
// the wavelength kept). nc_libs <= 0 gives 0, the wavelength kept.
int getpixelnb(double& spectro_wavelength, int i_lib);

// Places the five windows on the pixels of file i_lib (dtb_wlength made 5 x 3
// when it is not) and moves the eight wavelength limits onto their pixels, so
// the next file searches from the placed limits. The Al2 edges come from the
// placed Al limits plus kAl2Offset.
void find_edge_peak(int i_lib);

// Forgets which windows were named for background points beyond the
// spectrum (the kit calls it once per sample folder).
void reset_edge_warnings();

// The background points of shot j of file i into fitbgd_file_libs(i): per
// window the 11 pixels before L and the 11 after R ("wavelength counts" in
// free format), two blank lines after windows 1 to 4. Points beyond the
// spectrum are left out; the first time a window has such points in a
// folder, one "?? " line names it. fit_bgd_param becomes twelve zeros.
// False, with a "?? " line naming the file, when the file is not written.
bool write_edges_peak(int i, int j);

// The single-shot table quick_plot(i) of shot `start` (head line, the
// spectrum, the ten edge points), the peak-detection figure of it with the
// results of kept slot ind2, then the removal of the background-point files
// and single-shot files lying directly in the result folder. The figure is
// drawn only from tables this run wrote: when the single-shot table is not
// written, or the shot's background points were not (background false), a
// "?? " line says the figure is not drawn, and an earlier table under the
// name never shows under this shot's labels.
void locate_peak(int i, int start, int ind2, bool background);

// Removes the regular files and links directly inside folder whose names
// begin with one of the prefixes (links are removed, never followed).
void remove_prefixed(const std::string& folder, std::initializer_list<const char*> prefixes);

// Measures window ind_el in shot s of file f into slot k of the five arrays:
// remove = baseline trapezoid, sum += raw trapezoid area (pixel spacing 1)
// less the baseline, max raised above its held value over L..R-1 (leftmost
// wins) with its wavelength in wid_loc, and the width at half height between
// the first crossing from the left and the first one past the maximum's
// wavelength. The crossings are held in state_variables from call to call;
// a window without its own left or right crossing gets width NaN.
void calcul_area(rt::Array2<double>& remove_el, rt::Array2<double>& sum_el, rt::Array2<double>& max_el,
                 rt::Array2<double>& wid_el, rt::Array2<double>& wid_loc_el, int ind_el, int f, int s, int k);

}  // namespace kavros
