// daskor: Create Image of the Output Wizard. The wizard's fields are read
// back, the chosen graph's curves are staged and written as the figure data
// file <das_direc>/<project>/<dataset>/FIGURES/<Save as>, the list choices
// become figure settings, gnuplot draws the figure through
// gnuplot::plot_daskor, and the image is previewed in the wizard.
//
// Refusals (a "?? " message line and log entry naming what is wrong, no
// figure made): a "Save as: " text that is blank, absolute or climbs out of
// FIGURES with ".."; a range or tic text read_ranges refuses (before any
// file is written; the preview is erased); a FIGURES folder or data file that cannot be made or
// that a link takes out of the dataset folder; a gnuplot run that fails or is
// refused, or leaves no image (the old image is removed before the run, the
// preview is erased).
#pragma once

#include "core/files.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace daskor {

// ---------------------------------------------------------------- the data file
// Appends the free-format item of one double as rt::list(v) writes it, its
// leading blank included (the format engine's writer): 17 significant digits
// in 25 columns, fixed form right-aligned in 20 columns and 5 blanks for
// 0.1 <= |v| < 1e17 and zero, else d.dddddddddddddddd E+xxx right-aligned in
// 25 columns.
void append_list_double(std::string& out, double v);
// Line 1 of a data file of n curves: " X_1  Y_1  X_2  Y_2 ...\r\n".
std::string figure_data_header(int n);
// A data line: the values in free format, then the carriage-return item and
// the line feed (" v1 v2 ... \r\n").
void append_figure_line(std::string& out, std::span<const double> values);

// The curves of the figure from outfmatrix, as column numbers of the slots:
// curve k reads column x[k] and y[k] of slot slot[k].
// own[k] is the line count of the curve's file: past it a line whose X and
// Y are both 0 is the padding of a shorter file, no point of the curve
// (-1: no such lines).
struct FigureCurves {
  int n = 0;  // 0: no curve (the file stays empty)
  int slot[10] = {}, x[10] = {}, y[10] = {};
  long own[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
// The curves of the display mode nflow: Individual and Continuous take the
// multi_exp shown files (slots 1..multi_exp) with columns g_xaxis, g_yaxis;
// Multiple Y the multi_y axes of slot 1 with columns a_xaxis_y(j),
// a_yaxis_y(j). n = 0 when the count is outside 1..10 (1..4) or the mode is
// unknown.
FigureCurves figure_curves();
// Writes the data file: the header and nline lines of the curves' values,
// complete or not at all; nothing but an empty file for n = 0. A column
// outside outfmatrix gives 0 values. A curve's line past the staged table or
// in its file's padding holds NaN for X and Y, which gnuplot neither draws
// nor takes into a range. The file is a result of the dataset folder
// `dataset` (refused when its path leads out of it). Returns "" or why the
// file was not written (naming it).
[[nodiscard]] std::string write_figure_data(const rt::Within& dataset, const std::filesystem::path& path,
                                            const FigureCurves& c);

// ---------------------------------------------------------------- list choices
// Pixel size of Resolution entry k (1..14): 500 ... 3000; 0 outside.
int resolution_pixels(int k);
// The choices as figure settings; an entry outside its list leaves the
// setting as it was.
void map_font(int i_font);          // c_font
void map_curve_style(int g_plotm);  // cg_plotm: lines / points; bars unchanged
void map_font_size(int i_fsize);    // i_fsize4 = 5 + 5k
void map_ratio(int i_ratio);        // d_ratio = 0.25 k
void map_key(int i_key);            // c_key: "inside top left" ...
void map_image_size(int k);         // c_fig_size2: "500,500" ...
// 1 (automatic) when the text holds none of the characters of c_test (the
// digits and the point), else 0.
int automatic_flag(std::string_view text);
// The automatic flags from the "from" and tics texts and the six numbers
// from the six range texts. The bounds of an axis are needed when its range
// or its tics are given (the tics run from the one bound to the other), its
// tic step when the tics are given. Returns "" and sets the flags and
// numbers, or returns why nothing is set, naming the field ("X range from"
// ... "Y tics"): a needed text, or any text with a digit or a point, that is
// not exactly one finite number ("3x", "1..9", "1,5", "1e999"); needed
// bounds that are reversed or equal; a given tic step not above zero. A text
// of a field not needed that holds no digit or point (blank, "-", "*")
// leaves its number as it was.
[[nodiscard]] std::string read_ranges();

// Where a "Save as: " text puts the data file inside `figures`, or an empty
// path when it is refused: blank, absolute, or with a ".." part.
std::filesystem::path figure_inside(const std::filesystem::path& figures, std::string_view name);

// Callback of Create Image.
void update_image(int idd);

}  // namespace daskor
