/*
 * Turns the settings of one figure into a gnuplot script and runs it. The small predicates at the
 * top decide whether a text may stand in the script as it is, and plot_daskor applies them before
 * it creates the script, so a refused call ends with a console line and no script. Once the checks
 * pass, the image path is handed back through title2 and the script is written from top to bottom:
 * header, terminal, output, axes, then one plot command. style_of picks the drawing style once,
 * and both the checks and the plot command follow it.
 */
#include "plots/gnuplot_daskor_figure.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"
#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_report_copies.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

// Colour and point type of curves 1 to 10; black-and-white line types are the
// curve numbers.
constexpr std::array<std::string_view, 10> kColour = {"#282828", "#FF5555", "#5555FF", "#00AA00", "#FF55FF",
                                                      "#55FFFF", "#AA5500", "#55FF55", "#FFA500", "#0000AA"};
// Indexed by curve number minus one, like kColour and the legends, so the limit of ten curves in
// plot_daskor must change together with these tables.
constexpr std::array<int, 10> kPointType = {6, 4, 8, 10, 12, 14, 1, 2, 3, 19};

// The legend positions the window offers.
constexpr std::array<std::string_view, 8> kKeys = {
    "inside top left",  "inside top right",  "inside bottom left",  "inside bottom right",
    "outside top left", "outside top right", "outside bottom left", "outside bottom right"};

// Drawing style of the curves.
enum class Style { none, colour_lines, colour_points, bw_lines, bw_points, colour_boxes, bw_boxes };

// Modes 1 and 2 ignore i_key2 and give a coloured style even on the black-and-white terminal; the
// other modes need i_key2 to be 1 or 2. Style::none means that no plot command is written at all.
Style style_of(int i_plotm, int i_key2) {
  switch (i_plotm) {
    case 1: return Style::colour_lines;
    case 2: return Style::colour_points;
    case 4: return i_key2 == 1 ? Style::colour_lines : i_key2 == 2 ? Style::bw_lines : Style::none;
    case 5: return i_key2 == 1 ? Style::colour_points : i_key2 == 2 ? Style::bw_points : Style::none;
    // Bars with and without grid share one style here; the grid itself is decided later from
    // i_plotm.
    case 3:
    case 6: return i_key2 == 1 ? Style::colour_boxes : i_key2 == 2 ? Style::bw_boxes : Style::none;
    default: return Style::none;
  }
}

// Each character is passed on as unsigned char because the isdigit family is undefined for
// negative values. An empty text gives true, which is why the callers test for it separately.
bool all_of(std::string_view s, auto pred) {
  return std::all_of(s.begin(), s.end(), [&](char c) { return pred(static_cast<unsigned char>(c)); });
}

// A sign, a blank or a decimal point makes this false, so "-5" and "1.5" both fail.
bool digits(std::string_view s) {
  return !s.empty() && all_of(s, [](unsigned char c) { return std::isdigit(c); });
}

// "width,height" in digits.
bool size_text(std::string_view s) {
  // Splits at the first comma, so a second comma lands in the height and fails there. "800,600"
  // passes, while "800, 600" and "800," do not.
  const std::size_t comma = s.find(',');
  return comma != std::string_view::npos && digits(s.substr(0, comma)) && digits(s.substr(comma + 1));
}

// A font name as the terminal lines take it inside their double quotes.
bool plain_font(std::string_view s) {
  // Quotes and commas are excluded because the name is written as "name,size" between double
  // quotes. One letter at least is required, so "123" is refused.
  return !s.empty() &&
         all_of(s, [](unsigned char c) { return std::isalnum(c) || c == ' ' || c == '-' || c == '_'; }) &&
         std::any_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// The word goes unquoted into the plot command, where a blank or a sign would be read as further
// gnuplot syntax.
bool plain_word(std::string_view s) {
  return !s.empty() && all_of(s, [](unsigned char c) { return std::isalpha(c); });
}

// Returns the status as well as printing the reason, so that a check can refuse and leave
// plot_daskor in one statement.
int refuse(const std::string& why) {
  rt::outln(">> Error : " + why + ": no figure script written");
  return run_not_written;
}

// The cut comes before the trim, so blanks that end up last through the cut are removed too.
std::string trimmed(std::string_view s, std::size_t declared) {
  return std::string(rt::trim(rt::cut(s, declared)));
}

}  // namespace

int plot_daskor(const DaskorFigure& f, std::string& title2) {
  const std::string direc = trimmed(f.das_direc, 200);
  const std::string gnuscript1 = direc + trimmed(f.gnuscript, 1000);
  const std::string font = trimmed(f.c_font, 255), key = trimmed(f.c_key, 255),
                    size = trimmed(f.c_fig_size2, 50);
  const std::string from = trimmed(f.c_linrang1, 255), to = trimmed(f.c_linrang2, 255);
  const std::string word = trimmed(f.cg_plotm, 255);

  // What the script cannot hold as plain gnuplot words is refused first.
  if (f.nflow < 1 || f.nflow > 3)
    return refuse("display mode " + std::to_string(f.nflow) + " is not 1, 2 or 3");
  // Both spans must hold multi_n entries because the header loop reads them in step. Mode 3 skips
  // this test since it reads only the first file.
  if (f.nflow != 3 && (f.multi_n > 10 || f.multi_n > static_cast<int>(f.i_wfil0.size()) ||
                       f.multi_n > static_cast<int>(f.multfil.size())))
    return refuse(std::to_string(f.multi_n) + " loaded files: at most 10 can be selected");
  if (f.nflow == 3 && f.multfil.empty()) return refuse("no file for the Multiple Y mode");
  // Either bound may be blank on its own; the every clause below handles each of the four
  // combinations.
  if (!(from.empty() || digits(from)) || !(to.empty() || digits(to)))
    return refuse("the data lines \"" + from + "\" to \"" + to + "\" are not whole numbers");
  if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
    return refuse("the legend position \"" + key + "\" is not one of the eight offered");
  // At most one of these two flags is true. With both false no terminal line is written, and the
  // font and size are not checked.
  const bool colour_term = f.i_key2 == 1 && f.i_format >= 1 && f.i_format <= 3;
  const bool bw_term = f.i_key2 == 2 && f.i_format >= 1 && f.i_format <= 3;
  if ((colour_term || bw_term) && !plain_font(font))
    return refuse("the font \"" + font + "\" is not a plain font name");
  // The eps terminal line carries no size, so a colour eps figure passes with any size text.
  if ((bw_term || (colour_term && f.i_format != 1)) && !size_text(size))
    return refuse("the image size \"" + size + "\" is not width,height in digits");

  // A curve count outside 1 to 10 gives Style::none, which also keeps the loop below within the
  // ten-entry tables.
  const int n = f.nflow == 3 ? f.multi_y : f.multi_exp;
  const Style style = n >= 1 && n <= 10 ? style_of(f.i_plotm, f.i_key2) : Style::none;
  const bool boxes = style == Style::colour_boxes || style == Style::bw_boxes;
  if (style != Style::none) {
    // Bar modes write the fixed word boxes, so the style word is left unchecked for them.
    if (!boxes && !plain_word(word)) return refuse("the curve style \"" + word + "\" is not a plain word");
    if (!fits_field(f.lwidth, 4, "line width") || !fits_field(f.psize, 4, "point size"))
      return run_not_written;
  }

  std::string image = title2;
  if (colour_term || bw_term) {
    // Black and white is tested first because its terminal writes png whatever i_format says; the
    // ending has to match the terminal.
    const char* ext = bw_term ? ".png" : f.i_format == 1 ? ".eps" : f.i_format == 2 ? ".png" : ".jpeg";
    // With das_direc "/work", project component "P1", c_fotitle "T", c_fititle "fig" and i_format
    // 3 this gives /work/P1/T/FIGURES/fig.jpeg.
    image = direc + "/" + std::string(name_at(f.jname, 1)) + "/" + trimmed(f.c_fotitle, 1000) + "/FIGURES/" +
            trimmed(f.c_fititle, 1000) + ext;
  }
  if (!path_fits(gnuscript1, script_path_limit, "The script path")) return run_not_written;
  if (!path_fits(image, image_path_limit, "The image path")) return run_not_written;
  // Set only after the last check, so a refused call leaves the caller's text as it was.
  title2 = image;

  // The font and its size in points as the png, jpeg and postscript
  // terminals read them: "Times,20" (a blank between the two would be taken
  // as part of the font's name).
  const std::string face = "\"" + font + "," + std::to_string(f.i_fsize) + "\"";

  Script sc(gnuscript1);
  // How to run the script again by hand.
  const std::string cr = "\r", self = comment_text(gnuscript1);
  sc.line("# SELKORA script generated by KOLVA - Language : Gnuplot");
  sc.empty().empty();
  sc.line(cr);
  sc.line("# This script can be executed in a terminal ");
  sc.line("# from the KOLVA installation directory ");
  sc.line("# with the following command: ");
  sc.empty();
  sc.line(cr + "#  - From Linux : ");
  sc.line(cr + "#  gnuplot " + self);
  sc.empty();
  sc.line(cr + "#  - From Windows, simply copy and past the following line to a command prompt windows : ");
  sc.line(cr + "#  C:/KOLVA/lib/gnuplot/gnuplot.exe " + self);
  sc.empty().empty();
  sc.line(cr);

  // The files the table was made from, numbered by their rank among the
  // selected ones.
  sc.list("# Here is the list of files from which data were extracted");
  auto file_line = [&](int k, std::string_view path) {
    sc.write("('#  File',1I3,' ',A)", k, comment_text(trimmed(trimmed(path, 255), 200)));
  };
  if (f.nflow == 3) {
    file_line(1, f.multfil[0]);
  } else {
    // k counts the selected files while kk walks through all loaded ones: marks 1, 0, 1 list the
    // first and third file as numbers 1 and 2.
    int k = 0;
    for (int kk = 1; kk <= f.multi_n; ++kk)
      if (f.i_wfil0[static_cast<std::size_t>(kk - 1)] == 1) file_line(++k, name_at(f.multfil, kk));
  }

  // Clears ranges, tics and labels left in the session, so an axis without a range line below is
  // scaled automatically.
  sc.list("reset");
  sc.list("# This define the terminal output for the Figure");
  if (bw_term) {
    sc.write("('set term pngcairo font \"',A,', ',1I4,'\"',' size ',A,'  dashed enhanced' /)", font,
             f.i_fsize, size);
  } else if (colour_term && f.i_format == 1) {
    // An encapsulated page (upright, with its bounding box) for the .eps name.
    sc.write("('set term postscript eps enhanced font ',A/)", face);
  } else if (colour_term) {
    // Only formats 2 and 3 get here, eps having been taken by the branch before.
    sc.write(f.i_format == 2 ? "('set term png font  ',A,' size ',A,' enhanced' /)"
                             : "('set term jpeg font  ',A,' size ',A,' enhanced' /)",
             face, rt::pad(rt::cut(f.c_fig_size2, 50), 50));
  }
  sc.list("# This allow for the special character like greek letter",
          "or symbols using the {/Symbol ..} from gnuplot");
  if (f.ope_system == 1) sc.list("set encoding utf8");

  // The output follows the terminal lines because gnuplot opens the file for the terminal in force
  // at that moment.
  sc.list("# This define the name of the output figure");
  sc.line("set output " + qfile(title2));
  sc.line("set border linewidth 3");
  sc.empty();
  sc.list("# This define the position of the legend in the figure");
  sc.line("set key " + key);
  sc.empty();
  sc.list("# This define the title for the figure");
  sc.line("set title " + qq(rt::cut(f.c_plotitle, 1000)));
  sc.empty();
  sc.list("# This define the X and Y label for the figure");
  sc.line("set xlabel " + qq(rt::cut(f.c_xlabel, 255)));
  sc.line("set ylabel " + qq(rt::cut(f.c_ylabel, 255)));
  sc.empty();
  sc.list("# This define the aspect ration for the figure");
  // Two decimals are kept, so a ratio of 0.618 reaches gnuplot as 0.62.
  sc.write("('set size ratio ',F5.2,/)", f.d_ratio);
  sc.list("# This define the X and Y range for the axis");
  if (f.i_autoscalex == 0) sc.write("('set xrange [',E15.8,':',E15.8,']')", f.d_xrangemin, f.d_xrangemax);
  if (f.i_autoscaley == 0) sc.write("('set yrange [',E15.8,':',E15.8,']',/)", f.d_yrangemin, f.d_yrangemax);
  sc.list("# This define the tics spacing for the X and Y axis");
  // Tics over a given range run from its one end to the other; on an
  // automatic range only their step is given.
  if (f.i_autoticsx == 0 && f.i_autoscalex == 0)
    sc.write("('set xtics ',E15.8,',',E15.8,',',E15.8)", f.d_xrangemin, f.d_xrangetics, f.d_xrangemax);
  else if (f.i_autoticsx == 0) sc.write("('set xtics ',E15.8)", f.d_xrangetics);
  // Given the range 0 to 20 and a step of 5, the tics stand at 0, 5, 10, 15 and 20.
  if (f.i_autoticsy == 0 && f.i_autoscaley == 0)
    sc.write("('set ytics ',E15.8,',',E15.8,',',E15.8,/)", f.d_yrangemin, f.d_yrangetics, f.d_yrangemax);
  else if (f.i_autoticsy == 0) sc.write("('set ytics ',E15.8,/)", f.d_yrangetics);
  sc.list("# This define if the grid is shown");
  if (f.i_plotm == 4 || f.i_plotm == 5 || f.i_plotm == 6) {
    sc.list("set grid");
    sc.list(" ");
  }
  sc.list("# This define the command for the plot ");
  sc.list("# every::#::# means from line # to line # ");
  sc.list("# using #:# means data from column # and # ");
  sc.list("# title indicate the legend for the data ");

  if (style != Style::none) {
    const std::array<std::string_view, 10> legend = {f.c_leg1, f.c_leg2, f.c_leg3, f.c_leg4, f.c_leg5,
                                                     f.c_leg6, f.c_leg7, f.c_leg8, f.c_leg9, f.c_leg10};
    // Both numbers were checked against four columns above, the width they are written in here.
    const std::string table = qfile(rt::cut(f.title1, 255)), lw = record("(I4)", f.lwidth),
                      ps = record("(I4)", f.psize);
    // A blank first line starts at the first one, a blank last line runs to
    // the end: gnuplot takes no empty field after a colon.
    const std::string every =
        from.empty() && to.empty()
            ? std::string()
            : " every::" + (from.empty() ? std::string("0") : from) + (to.empty() ? "" : "::" + to);
    sc.line("plot \\");
    for (int k = 1; k <= n; ++k) {
      const std::size_t c = static_cast<std::size_t>(k - 1);
      const std::string colour = std::string("\"") + std::string(kColour[c]) + "\"";
      const std::string pt = std::to_string(kPointType[c]);
      std::string part;
      // Point sizes are left for gnuplot to divide, so psize 3 draws at size 2. In black and white
      // the curves share one colour and differ by line type or point type instead.
      switch (style) {
        case Style::colour_lines:
        case Style::colour_boxes: part = " lt 1 lc rgb " + colour + " lw " + lw; break;
        case Style::colour_points:
          part = " pt " + pt + " lc rgb " + colour + " lw " + lw + " ps " + ps + "/1.5";
          break;
        case Style::bw_lines:
        case Style::bw_boxes: part = " lt " + std::to_string(k) + " lc -1 lw " + lw; break;
        case Style::bw_points: part = " pt " + pt + " lc -1 lw " + lw + " ps " + ps + "/1.5"; break;
        case Style::none: break;
      }
      // Curve 3 reads "using 5:6". Bounds "10" and "50" give every::10::50, and gnuplot counts
      // points from 0, so the first ten are skipped. The last curve gets no continuation mark,
      // since it would pull the following line into the plot command.
      sc.line(table + every + " using " + std::to_string(2 * k - 1) + ":" + std::to_string(2 * k) + " with " +
              (boxes ? std::string("boxes") : word) + part + " title " + qq(rt::cut(legend[c], 255)) +
              (k < n ? " ,\\" : ""));
    }
  }
  sc.list("exit");
  // The script is run even when no curve was drawn, and the runner's status is returned unchanged.
  return run3(sc);
}

}  // namespace gnuplot
