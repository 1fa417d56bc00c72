/*
 * Builds the gnuplot scripts behind the scan report images, one script file per figure, and runs
 * them. Each figure function composes its image paths first and refuses the call before a script
 * is opened when a path is too long, then writes the plot lines, clears earlier images and hands
 * the script to run3, whose status it returns. gnuconfig102 and gnuconfig109 plot tables named by
 * the caller; the others read fixed tables in the report content folder, which must be filled
 * before the call. Plot settings persist inside a script, so a later image or panel inherits what
 * an earlier one set unless it sets it again.
 */
#include "plots/gnuplot_scan_report_figs.h"

#include <string>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_report_copies.h"
#include "plots/gnuplot_runners.h"
#include "services/editbox_services.h"
#include "services/strings_edit.h"

namespace gnuplot {

namespace {

// The tables the report figures read, as the scripts name them.
const std::string kTemp = qfile(std::string(report_content) + "temp.txt");
// Read by gnuconfig104bis alone, for the points it draws as accepted.
const std::string kTemp1 = qfile(std::string(report_content) + "temp1.txt");
// Read by gnuconfig109b alone, with the point size taken from column 9.
const std::string kTempAppend = qfile(std::string(report_content) + "temp_append.txt");

// Longest name of the scan summary image (the text that holds it).
constexpr std::size_t kSummaryPathLimit = 1000;

// The grey watermark label of the per-file figures; back = Windows variant.
std::string kolva_label(std::string_view version, bool back) {
  // The negative graph coordinates put the text outside the plot area, below and to the left of
  // its lower left corner.
  return std::string("set label 1  at graph -0.30,-0.30 ") + (back ? "back " : " ") + "font \"Times, 17\"  " +
         tq("KOLVA " + std::string(version)) + " tc rgb \"#cccccc\"";
}

// The version text as its 4-character field holds it.
std::string version4(std::string_view version) { return rt::pad(rt::cut(version, 4), 4); }

// Grain-size column of the tables with 0 (no grain size computed) made
// undefined, and an invisible series on the axis: without it a table with no
// grain size at all stops gnuplot ("all points y value undefined") before the
// rest of the script has drawn its images.
constexpr std::string_view kGrainColumn = "($4==0?1/0:$4)";
// The constant 0 is always a defined y value, and point size 0 keeps the series from being seen.
constexpr std::string_view kGrainFloor = "u 1:(0) notitle with points ps 0";

// Works in place on the whole length of s, so blanks inside the text go as well as those at its
// ends.
void no_blanks(std::string& s) { editbox::remove_spaces(s, static_cast<int>(s.size())); }

// The first two images of gnuconfig102: grain size (b = false) or 1000.b.
void grain_image(Script& sc, const std::string& out, const std::string& table, const std::string& title,
                 std::string_view version, int ope_system, bool b) {
  sc.line("set term png font \"Times, 20\" size 1000,600 enhanced");
  sc.line("set output " + qfile(out));
  // Set in the grain-size block only: gnuplot keeps the encoding for the later images of the same
  // script. The other case writes the line as a gnuplot comment.
  sc.line(ope_system == 1 && !b ? "set encoding utf8" : "#set encoding utf8");
  if (!b) sc.line(kolva_label(version, ope_system == 1));
  sc.line("set border linewidth 2");
  sc.line(b ? "set ylabel \"1000.b, dB/mm/MHz3\"" : "set ylabel \"Grain size, {/Symbol m}m\"");
  sc.line("set xlabel \"Time, s\"");
  sc.line("set size ratio  0.6");
  sc.line("set xrange [*:*]");
  // Grain size cannot be negative, so its axis starts at 0; b is left to scale freely on both
  // sides.
  sc.line(b ? "set yrange [*:*]" : "set yrange [0:*]");
  sc.line("set grid front");
  sc.line("set key out horizontal bottom center");
  sc.line("set title " + title);
  sc.line("set style fill transparent solid 1");
  sc.line("plot \\");
  // A grain size of 0 marks a shot without one: left out, not drawn at 0 um.
  const std::string y = b ? "u 1:($6*1e3)" : "u 1:" + std::string(kGrainColumn);
  // yerrorbars reads x, y and a deviation, and draws the bar from y - d to y + d. With 0.002 in
  // column 6 and 0.0005 in column 7 the b image shows 2 with a bar from 1.5 to 2.5, so both
  // columns need the same factor 1e3. For grain size an undefined y drops the bar of that row too,
  // which is why column 5 needs no test of its own.
  const std::string ye = b ? "u 1:($6*1e3):($7*1e3)" : "u 1:" + std::string(kGrainColumn) + ":5";
  sc.line(table + " " + y + " title \"Mean\" with point  pt 7 lc -1 lw 1 ps 1 lt 1 ,\\");
  sc.line(table + " " + ye +
          " title \"{/Symbol \\261} 1{/Symbol s}\" with yerrorbars  pt 7 lc 3 lw 1 ps 1 lt 1 ,\\");
  // A plot command ends at the first line without a trailing comma and backslash. The b image ends
  // with the repeated mean points, while the grain image needs one more continuation for the
  // invisible series. The mean is drawn a second time so that it lies on top of the error bars,
  // without a second key entry.
  if (b) {
    sc.line(table + " " + y + " notitle \"Mean\" with point  pt 7 lc -1 lw 1 ps 1 lt 1");
  } else {
    sc.line(table + " " + y + " notitle \"Mean\" with point  pt 7 lc -1 lw 1 ps 1 lt 1 ,\\");
    sc.line(table + " " + std::string(kGrainFloor));
  }
}

// A threshold drawn as a horizontal line over the whole x range.
std::string level(double v) { return record("(F15.8)", v); }

}  // namespace

int gnuconfig102(std::string_view fname1, std::string_view fname2, int ope_system, std::string_view version,
                 int total_scan) {
  // The image names come from the table name: "run_GS.txt" gives x = "run_GS" and y = "run", hence
  // "run_GS.png", "run_b.png" and "run_GS_CONF.png". A table name without "_GS.txt" leaves y with
  // its full text, extension included.
  std::string x(rt::trim(fname1)), y(rt::trim(fname1));
  strings::delall(x, ".txt");
  strings::delall(y, "_GS.txt");
  x = std::string(rt::trim(x));
  y = std::string(rt::trim(y));
  std::string t(rt::trim(fname2));
  // The title is set in enhanced text, where an underscore starts a subscript. Only t is changed;
  // stem keeps the underscores for the file names.
  strings::replacestring(t, "_", " ");
  const std::string stem(rt::trim(fname2));
  const std::string grain = x + ".png", bimg = y + "_b.png", conf = x + "_CONF.png";
  for (const std::string* p : {&grain, &bimg, &conf})
    if (!path_fits(*p, image_path_limit, "The image path")) return run_not_written;
  // The report copies have their own paths and are checked as well, so a refusal comes before the
  // script is opened or an earlier image is cleared.
  for (const std::string& p :
       {report_image(stem + "b.png"), report_image(stem + "GS.png"), report_image(stem + "GS_CONF.png")})
    if (!path_fits(p, image_path_limit, "The report image path")) return run_not_written;

  const std::string table = qfile(fname1), title = shown(t);
  Script sc(rt::scratch("gnu_scr/plotcalcul102.sh"));
  // Any other ope_system leaves the script without plot lines; it is still run and its status
  // returned.
  if (ope_system == 1 || ope_system == 2) {
    const std::string ver(rt::trim(rt::cut(version, 4)));
    grain_image(sc, grain, table, title, ver, ope_system, false);
    sc.empty();
    // The version goes into the watermark only, which the b image does not draw, so the uncut text
    // never reaches the script here.
    grain_image(sc, bimg, table, title, version, ope_system, true);
    sc.empty();
    sc.empty();
    sc.line("set term png font \"Times, 20\" size 1000,600 enhanced");
    sc.line("set output " + qfile(conf));
    sc.line(ope_system == 1 ? "set encoding utf8" : "#set encoding utf8");
    sc.line("set border linewidth 2");
    sc.line("set ylabel \"Percent (%)\"");
    sc.line("set xlabel \"Time, s\"");
    sc.line("set size ratio  0.6");
    sc.line("set xrange [*:*]");
    sc.line("set yrange [0:100]");
    sc.line("set grid front");
    sc.line("set key out horizontal bottom center");
    sc.line("set title " + title);
    sc.line("plot \\");
    sc.line(table + " u 1:(100*$8) title \"Confidence\" with lines lt 1 lw 1 lc -1 ,\\");
    // Column 9 is a count out of total_scan: 45 with a total_scan of 60 is drawn as 75 percent.
    // Column 8 above is a fraction and needs only the factor 100.
    sc.line(table + " u 1:(100*$9/" + record("(E15.8)", static_cast<double>(total_scan)) +
            ") title \"Success Rate\" with lines lt 1 lw 1 lc 1");
  }
  // Without a body nothing is drawn: earlier images are neither removed nor
  // delivered as new.
  const bool drawn = ope_system == 1 || ope_system == 2;
  // Has to come before run3, which draws the new images under these same names.
  if (drawn) clear_results({grain, bimg, conf}, {fname1});
  const int st = run3(sc);
  if (drawn) {
    // The b and confidence images are moved into the report, whereas the grain-size image is
    // copied and so also stays under the name built from the table.
    move_image(bimg, report_image(stem + "b.png"));
    copy_image(grain, report_image(stem + "GS.png"));
    move_image(conf, report_image(stem + "GS_CONF.png"));
  }
  // This is the status of the gnuplot run alone; the moves and the copy do not enter into it.
  return st;
}

int gnuconfig103(std::string_view dilfile, std::string_view version, int ope_system) {
  const std::string out = report_image(dashed_name(dilfile) + "-TempProf.png");
  if (!path_fits(out, image_path_limit, "The image path")) return run_not_written;
  Script sc(rt::scratch("gnu_scr/plotcalcul103.sh"));
  report_encoding(sc, ope_system);
  sc.line("set term png font \"Times, 20\" size 1000,600 enhanced");
  sc.line("set output " + qfile(out));
  sc.line(kolva_label(version4(version), ope_system == 1));
  sc.line("set ylabel \"Temperature ({/Symbol \\260}C)\"");
  sc.line("set xlabel \"Time, s\"");
  sc.line("set size ratio  0.6");
  sc.line("set yrange [0:*]");
  sc.line("set grid front");
  sc.line("set key out horizontal bottom center");
  sc.line("set title \"Temperature profile\"");
  sc.line("plot \\");
  // One table carries two independent curves, each with its own time column: columns 1 and 2 as a
  // line, columns 3 and 4 as points. The two need not share sampling times.
  sc.line(kTemp + " u 1:2 title \"Gleeble\" with lines lt 1 lw 2 lc -1 ,\\");
  sc.line(kTemp + " u 3:4 title \"ZUPEL\" with points pt 8 ps 1 lc 1");
  sc.line("unset label 1");
  clear_results({out});
  return run3(sc);
}

int gnuconfig104(std::string_view outputfname, std::string_view /*version*/, double /*d_th_n*/,
                 double d_th_sn, double /*d_th_bs*/, double /*d_th_err*/, int /*mm_scan*/, double lcut,
                 double /*hcut*/, std::string_view cren, int ope_system) {
  std::string name(rt::trim(outputfname));
  strings::delall(name, ".ascan");
  name = dashed_name(name);
  // The low cut frequency becomes part of the name. With cren "2" and lcut 5 the tail is first
  // "SE2Fmin 5.0", then "SE2Fmin5.0" without its blank, and finally "SE2Fmin5-0". The extension is
  // added only after the dots have been replaced, or its own dot would be lost.
  std::string s =
      report_image("SNratio_") + name + "-SE" + std::string(rt::trim(cren)) + "Fmin" + record("(F4.1)", lcut);
  no_blanks(s);
  strings::replacestring(s, ".", "-");
  s = std::string(rt::trim(s));
  const std::string out = s + ".png", conf = s + "-ConfInd.png";
  // conf is out with a longer ending, so checking it covers both paths.
  if (!path_fits(conf, image_path_limit, "The image path")) return run_not_written;
  // The threshold enters the script as fixed-point text with eight decimals and is used both as
  // the fill limit and as a constant function to plot.
  const std::string th = level(d_th_sn);
  Script sc(rt::scratch("gnu_scr/plotcalcul104.sh"));
  report_encoding(sc, ope_system);
  sc.line("set term png font \"Times\" 16 size 1000,500 enhanced");
  sc.line("set output " + qfile(out));
  sc.line("set title \"Signal to Noise\"");
  sc.line("set size ratio 0.5");
  sc.line("set ylabel \"Signal/Noise\"");
  sc.line("set style fill transparent solid 0.5");
  sc.line("set yrange [0:*]");
  sc.line("set xlabel \"Time, s\"");
  sc.line("plot \\");
  // The signal curve is filled towards the threshold twice, once for the parts above it and once
  // for the parts below. gnuplot draws in list order, so the fills must come before the threshold
  // line and the curve or they would cover them.
  sc.line(kTemp + " u 2:10:(" + th + ") with filledcurves above lc rgb \"#33cc33\" title \"Accepted\" ,\\");
  sc.line(kTemp + " u 2:10:(" + th + ") with filledcurves below lc rgb \"#ff3333\" title \"Rejected\" ,\\");
  sc.line(th + " with lines lc 3 lw 3 title \"Threshold\" ,\\");
  sc.line(kTemp + " u 2:10 with lines lc -1 lw 1 notitle");
  // Changing the output closes the first image. Terminal, size and x label carry over to the
  // second one, so only what differs is set below.
  sc.line("set output " + qfile(conf));
  sc.line("set title \"Confidence \"");
  sc.line("set border linewidth 2");
  sc.line("set size ratio 0.5");
  sc.line("set yrange [0:1.2]");
  // The axis runs to 1.2 to leave room above the curve, but is labelled only up to 1.
  sc.line("set ytics 0,0.25,1");
  sc.line("set grid front");
  sc.line("set key top right");
  sc.line("set ylabel \"Signal/Noise\"");
  sc.line("plot \\");
  sc.line(kTemp + " u 2:5 with filledcurves y1=0 lc rgb \"#ccd9ff\" notitle ,\\");
  sc.line(kTemp + " u 2:5 with lines lc -1 lw 1 notitle");
  clear_results({out, conf});
  return run3(sc);
}

int gnuconfig104bis(std::string_view outputfname, std::string_view /*version*/, double /*d_th_n*/,
                    double /*d_th_sn*/, double /*d_th_bs*/, double d_th_err, int /*mm_scan*/, double lcut,
                    double hcut, int ope_system, double ti_ref, double ws) {
  const std::string out = report_image(dashed_name(outputfname) + "-fit.png");
  if (!path_fits(out, image_path_limit, "The image path")) return run_not_written;
  // lo3 is an expression that gnuplot evaluates, lcut + 3/ws. With lcut 2 and ws 0.5 the line lies
  // at 2 + 6 = 8. The value of ws is written with a decimal point, so the division is not an
  // integer one.
  const std::string lo = level(lcut), hi = level(hcut), err = level(d_th_err),
                    lo3 = level(lcut) + "+3/" + level(ws);
  Script sc(rt::scratch("gnu_scr/plotcalcul104bis.sh"));
  report_encoding(sc, ope_system);
  sc.line("set term png font \"Times\" 16 size 1000,1000 enhanced");
  sc.line("set output " + qfile(out));
  // Each plot command below fills the next of the three stacked panels, so the order of the plot
  // commands is the order on the page. Size ratio, fill style, x label and key position are set
  // once and hold for all three.
  sc.line("set multiplot layout 3,1 title \" \"");
  sc.line("set xlabel \"Time, s\"");
  sc.line("set size ratio 0.22");
  sc.line("set style fill transparent solid 0.5");
  // Panel 1: the highest usable frequency against the band limits.
  sc.line("set ylabel \"Freq. Max Meas. (MHz)\"");
  sc.line("set yrange [0:45]");
  sc.line("set key horizontal at graph 1, 1.17");
  sc.line("plot \\");
  sc.line(kTemp + " u 2:16:(" + hi + ") with filledcurves below lc rgb \"#ff3333\" title \"Rejected\" ,\\");
  sc.line(kTemp + " u 2:16:(" + hi + ") with filledcurves above lc rgb \"#33cc33\" title \"Accepted\" ,\\");
  sc.line(lo + " with lines lc 1 lw 3 title \"Fmin Set\" ,\\");
  sc.line(lo3 + " with lines lc 4 lw 3 title \"Fmin+3*dF\" ,\\");
  sc.line(hi + " with lines lc 3 lw 3 title \"Fmax Set\" ,\\");
  sc.line(kTemp + " u 2:16 with lines lc -1 lw 1 notitle");
  // Panel 2: the standard error of the attenuation fit.
  sc.line("set ylabel \"Fit standard error (%)\"");
  sc.line("set yrange [0:100]");
  sc.line("plot \\");
  // The colours are the other way round from panel 1: here a value above the limit is rejected,
  // there one above hcut is accepted.
  sc.line(kTemp + " u 2:12:(" + err + ") with filledcurves above lc rgb \"#ff3333\" title \"Rejected\" ,\\");
  sc.line(kTemp + " u 2:12:(" + err + ") with filledcurves below lc rgb \"#33cc33\" title \"Accepted\" ,\\");
  sc.line(err + " with lines lc 3 lw 3 title \"Threshold\" ,\\");
  sc.line(kTemp + " u 2:12 with lines lc -1 lw 1 notitle");
  // Panel 3: b raw, corrected and accepted, with the time of the reference.
  sc.line("set ylabel \"Attenuation fit b (*1e-4)\"");
  sc.line("set yrange [*:*]");
  sc.line("set xzeroaxis");
  const std::string tr = record("(E15.8)", ti_ref);
  // The x position is in axis units and the y position in graph units, so the line spans the full
  // panel height whatever range gnuplot picks for b. Set after the first two plots, it appears in
  // panel 3 only.
  sc.line("set arrow 1 from first " + tr + ", graph 0 to first " + tr + ", graph 1 nohead lc 1 lw 2");
  sc.line("plot \\");
  sc.line(kTemp + " u 2:14 with points pt 7 ps 0.5 lc -1 title \"Raw\" ,\\");
  sc.line(kTemp + " u 2:17 with points pt 7 ps 0.5 lc rgb \"#ff9999\" title \"Corrected\" ,\\");
  // Same columns as the corrected series but from the other table, drawn last and larger so that
  // accepted points cover their pale counterparts.
  sc.line(kTemp1 + " u 2:17 with points pt 7 ps 1 lc rgb \"#33cc33\" title \"Accepted\"");
  sc.list("unset multiplot");
  clear_results({out});
  return run3(sc);
}

int gnuconfig109(std::string_view c_date_log, Names fname, Names output_file_gen, Names output_file_gen_short,
                 int mm_scan_only, std::string_view project_name, std::span<const int> pt_ind, Names col_ind,
                 int ope_system, std::string& c_sum_session_fig, std::string_view c_session_folder, int mat) {
  std::string project(rt::trim(project_name));
  no_blanks(project);
  std::string fig = std::string(name_at(fname, 19)) + "/" + std::string(rt::trim(c_session_folder)) + "/" +
                    std::string(rt::trim(project)) + "_" + rt::cut(c_date_log, 14) + ".png";
  no_blanks(fig);
  // Handed to the caller before the checks, so it holds the intended path even when the call is
  // refused and no image exists.
  c_sum_session_fig = std::string(rt::trim(fig));
  if (!path_fits(c_sum_session_fig, kSummaryPathLimit, "The summary image path")) return run_not_written;
  // pt_ind and col_ind are indexed up to mm_scan_only below, so both must hold at least that many
  // entries.
  if (mm_scan_only < 1 || mm_scan_only > 10 || static_cast<int>(pt_ind.size()) < mm_scan_only ||
      static_cast<int>(col_ind.size()) < mm_scan_only) {
    rt::outln(">> Error : the scan summary draws 1 to 10 files, not " + std::to_string(mm_scan_only) +
              ": no figure drawn");
    return run_not_written;
  }
  // The point type is written with "(I2)", so it has to fit two characters: 99 passes and 100 is
  // refused. All files are tested before the script is opened.
  for (int i = 1; i <= mm_scan_only; ++i)
    if (!fits_field(pt_ind[static_cast<std::size_t>(i - 1)], 2, "point type")) return run_not_written;

  Script sc(rt::scratch("gnu_scr/plotcalcul109.sh"));
  report_encoding(sc, ope_system);
  // The tables become gnuplot variables file1, file2 and so on, which the plot lines refer to. The
  // "reset" that follows restores plot settings but leaves user variables alone.
  for (int i = 1; i <= mm_scan_only; ++i) {
    sc.line("file" + std::to_string(i) + " = " + qfile(name_at(output_file_gen, i)));
    sc.empty();
  }
  // Chooses the quantity for the whole figure: grain size from column 4 for these two values of
  // mat, otherwise 1000.b from column 6. Label, y range, plotted column and the closing series all
  // follow it and must change together.
  const bool grain = mat == 1 || mat == 9;
  sc.line("reset");
  sc.line("set term png font  \"Times,29\" size 1300,1500 enhanced");
  sc.line("set output " + qfile(c_sum_session_fig));
  sc.line("set border linewidth 3");
  sc.line("set key outside bottom center vert");
  sc.line("set title " + shown(project_name));
  sc.line("set xlabel \"Time (sec)\"");
  sc.line(grain ? "set ylabel \"Grain size ({/Symbol m}m)\"" : "set ylabel \"1000.b, dB/mm/MHz3\"");
  sc.line("set size ratio  0.7");
  sc.line("set xrange [*:*]");
  sc.line(grain ? "set yrange [0:*]" : "set yrange [*:*]");
  sc.line("set grid");
  sc.line("set bars small");
  sc.line("set style fill transparent solid 1");
  sc.line("plot \\");
  for (int i = 1; i <= mm_scan_only; ++i) {
    // The colour text of the window state carries its own double quotes.
    std::string colour(name_at(col_ind, i));
    // q adds quotes again below, so a pair already there would be doubled. The length test keeps a
    // single quote character from counting as both the opening and the closing one.
    if (colour.size() >= 2 && colour.front() == '"' && colour.back() == '"')
      colour = colour.substr(1, colour.size() - 2);
    sc.line("file" + std::to_string(i) + (grain ? " u 1:" + std::string(kGrainColumn) : " u 1:($6*1e3)") +
            " w p pt " + record("(I2)", pt_ind[static_cast<std::size_t>(i - 1)]) + " lc rgb " + q(colour) +
            " lw 2.5 ps 1.6 title " + shown(name_at(output_file_gen_short, i)) +
            (i < mm_scan_only || grain ? " ,\\" : ""));
  }
  if (grain && mm_scan_only >= 1) sc.line("file1 " + std::string(kGrainFloor));
  sc.line("exit");
  clear_results({c_sum_session_fig});
  const int st = run3(sc);
  // The report copy has a fixed name, unlike the session image, whose name carries the project and
  // the date text.
  copy_image(c_sum_session_fig, report_image("Gen_Summary_gs.png"));
  return st;
}

int gnuconfig109b(std::string_view outputfname, int ope_system) {
  const std::string name(rt::trim(outputfname));
  const std::string raw = report_image(name + "-append_b.png"), corr = report_image(name + "-append_bc.png");
  // corr is one character longer than raw, so this test covers both.
  if (!path_fits(corr, image_path_limit, "The image path")) return run_not_written;
  Script sc(rt::scratch("gnu_scr/plotcalcul109b.sh"));
  report_encoding(sc, ope_system);
  // Writes one complete image block; both images share the settings and differ in output, y label
  // and plotted column. The third column of the plot line, 9, is what "ps variable" takes as the
  // size of each point.
  auto image = [&](const std::string& out, std::string_view ylabel, int col) {
    sc.line("set term png font  \"Times,18\" size 1000,500 enhanced");
    sc.line("set output " + qfile(out));
    sc.line("set border linewidth 2");
    sc.line("set xlabel \"Time, s\"");
    sc.line("set ylabel \"" + std::string(ylabel) + "\"");
    sc.line("set size ratio 0.3");
    sc.line("set nogrid");
    sc.line("set key outside top horizontal");
    sc.line("plot \\");
    sc.line(kTempAppend + " u 2:" + std::to_string(col) + ":9 with points pt 7 ps variable lc -1 notitle");
  };
  image(raw, "1e4.b Raw", 4);
  image(corr, "1e4.b Corrected", 5);
  clear_results({raw, corr});
  return run3(sc);
}

}  // namespace gnuplot
