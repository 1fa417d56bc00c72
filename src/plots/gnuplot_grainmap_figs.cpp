/*
 * Draws map tables as gnuplot scripts built from constant records. Each public procedure hands
 * maps a script path and a list of Map records; maps opens one Script, has map_lines write a full
 * block of commands for each record, then runs the script or only writes it. The blocks of one
 * script go through the same gnuplot session, so a setting made for one map still holds for the
 * next unless that map sets it again.
 */
#include "plots/gnuplot_grainmap_figs.h"

#include <initializer_list>
#include <string>

#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

namespace {

// Order of the axis and border settings of a map.
enum class Frame {
  border_then_ratio,  // grain files
  ratio_then_border,  // mesh tables drawn whole
  ratio_only,         // velocity and phase of meshes
};

// What differs between the maps; every other line is shared.
struct Map {
  std::string_view title_command;  // "set title " (one map has two blanks)
  std::string_view title_head;     // text before the name inside the title
  std::string_view title_tail;     // text after it
  // Added to the whole table name, extension included: map.txt with "_velo.png" gives
  // map.txt_velo.png. Maps listed for the same script need different tails, or the later image
  // replaces the earlier one.
  std::string_view output_tail;    // appended to the name for the image
  std::string_view columns;        // x:y:colour of the splot line
  std::string_view palette;
  Frame frame;
};

// The positions are relative, since gnuplot rescales them to the colour range, which no line here
// fixes. With values from 3000 to 7000, position 2.5 of 10 puts pure blue at 4000.
constexpr std::string_view kPalette =
    "set palette defined (0 \"#ffffff\", 2.5 \"#0000ff\", 5 \"#66ff66\",7.5 \"#ffff00\",10 \"#ff0000\")";
constexpr std::string_view kGrainPhase = "set palette defined (1 \"#0000ff\", 2 \"#66ff66\")";
constexpr std::string_view kMeshPhase = "set palette defined ( 1 \"#0000ff\", 2 \"#ffff00\")";

constexpr Map kEuler{"set title ", " EULER ", "", ".png", "4:5:1", kPalette, Frame::border_then_ratio};
constexpr Map kGrainPhaseMap{
    "set title ", "PHASE ", "", ".png", "4:5:11", kGrainPhase, Frame::border_then_ratio};
constexpr Map kMeshColumn8{"set title ", "", "", ".png", "5:6:8", kPalette, Frame::ratio_then_border};
constexpr Map kVelocity{"set title ", "VELOCITY ", "", "_velo.png", "5:6:8", kPalette, Frame::ratio_only};
constexpr Map kMeshPhaseMap{"set title ", "PHASE ",         "", "_phase.png", "5:6:10",
                            kMeshPhase,   Frame::ratio_only};
constexpr Map kVelocityAlone{"set title  ", "VELOCITY ", "", ".png", "5:6:8", kPalette, Frame::ratio_only};
constexpr Map kVelocityX{"set title ", "", "  X", "_X.png", "4:5:8", kPalette, Frame::border_then_ratio};
constexpr Map kVelocityY{"set title ", "", "  Y", "_Y.png", "4:5:9", kPalette, Frame::border_then_ratio};
constexpr Map kVelocityZ{"set title ", "", "  Z", "_Z.png", "4:5:10", kPalette, Frame::border_then_ratio};

// All lines of one map, from the terminal line to the splot line.
void map_lines(Script& sc, std::string_view fname, const Map& m) {
  // Trimmed once, so that the title, the image name and the data file all use the same text.
  const std::string name(rt::trim(fname));
  sc.line("set term png truecolor 60  enhanced  size 6500,3000 ");
  sc.line("set output " + qfile(name + std::string(m.output_tail)));
  sc.line(std::string(m.title_command) +
          shown_as_is(std::string(m.title_head) + name + std::string(m.title_tail)));
  sc.list("set xlabel \"X axis\"");
  sc.list("set ylabel \"Y axis\"");
  // Ratio -1 gives X and Y the same unit length, so shapes are not stretched. There is no default
  // case: a new Frame value without its own case would write neither setting.
  switch (m.frame) {
    case Frame::border_then_ratio:
      sc.list("set border linewidth 15");
      sc.list("set size ratio -1");
      break;
    case Frame::ratio_then_border:
      sc.list("set size ratio -1");
      sc.list("set border linewidth 15");
      break;
    case Frame::ratio_only: sc.list("set size ratio -1"); break;
  }
  sc.list("set nokey");
  sc.line(m.palette);
  sc.list("set pm3d map");
  sc.list("set grid");
  // The backslash continues the command on the next line, so nothing may be written between these
  // two lines.
  sc.line("splot \\");
  sc.line(qfile(name) + " using " + std::string(m.columns) + " with p pt 5 ps 0.5  palette title \"\"");
}

int maps(std::string_view script, std::string_view fname, std::initializer_list<const Map*> list, bool run) {
  Script sc(script);
  for (const Map* m : list) map_lines(sc, fname, *m);
  return run ? run3(sc) : figs::written(sc);
}

}  // namespace

int gnuconfig97(std::string_view fname) {
  return maps(rt::scratch("gnu_scr/plotcalcul97.sh"), fname, {&kEuler}, true);
}

int gnuconfig97b(std::string_view fname) {
  return maps(rt::scratch("gnu_scr/plotcalcul97b.sh"), fname, {&kGrainPhaseMap}, true);
}

int gnuconfig95(std::string_view fname) {
  return maps(rt::scratch("gnu_scr/plotcalcul95.sh"), fname, {&kMeshColumn8}, true);
}

int gnuconfig96(std::string_view fname, int ma2) {
  // Any value other than 0, negative ones included, adds the phase map after the velocity map.
  if (ma2 == 0) return maps(rt::scratch("gnu_scr/plotcalcul96.sh"), fname, {&kVelocity}, true);
  return maps(rt::scratch("gnu_scr/plotcalcul96.sh"), fname, {&kVelocity, &kMeshPhaseMap}, true);
}

int gnuconfig96b(std::string_view fname) {
  return maps(rt::scratch("gnu_scr/plotcalcul96.sh"), fname, {&kVelocityAlone}, false);
}

int gnuconfig98(std::string_view fname) {
  return maps(rt::scratch("gnu_scr/plotcalcul98.sh"), fname, {&kVelocityX, &kVelocityY, &kVelocityZ}, true);
}

}  // namespace gnuplot
