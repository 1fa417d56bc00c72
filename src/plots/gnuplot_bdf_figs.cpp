/*
 * Draws instrument tables as png images by writing gnuplot scripts and running them with run3. The
 * time figures are driven by constant tables: a Panel names its axis range, label and Curves, and
 * panels turns each Panel into one plot command, which fills one multiplot cell. gnu_figure_bdf
 * checks the date range with accepted_range before it constructs a Script, then draws kBath and
 * kTemperatures into two images from a single script. gnu_bravimetron is independent of those
 * tables and writes its one plot directly.
 */
#include "plots/gnuplot_bdf_figs.h"

#include <array>
#include <span>
#include <string>

#include "core/console.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

namespace {

// The texts are pasted into the plot command as they stand. The title goes between double quotes,
// so it must not contain one.
struct Curve {
  std::string_view using_columns;
  std::string_view size;
  std::string_view colour;
  std::string_view title;
};

// curves only refers to its array, so that array must outlive the Panel; the constant arrays below
// last for the whole run.
struct Panel {
  std::string_view yrange;
  std::string_view label;
  std::span<const Curve> curves;
};

// Quantities whose label ends in a power of ten are drawn in units of it.
constexpr std::array<Curve, 2> kSolutes{
    {{"2:6", "0.3", "1", "Solute Al [purple]"}, {"2:($9*10)", "0.3", "2", "Solute Fe*1e-1 [green]"}}};
// The factor here and the power in the panel label must change together: 0.03 is drawn at 3 and
// read as 3 *1e-2.
constexpr std::array<Curve, 2> kDross{
    {{"2:($8*1e2)", "0.3", "1", "Al Dross[purple]"}, {"2:($7*1e2)", "0.3", "2", "Fe Dross [green]"}}};
constexpr std::array<Curve, 1> kZnRatio{{{"2:13", "0.3", "2", "Zn2 Zn1"}}};
// Scaled the other way for large values: 2500000 is drawn at 2.5 under the label *1e6.
constexpr std::array<Curve, 1> kZnReference{{{"2:($12*1e-6)", "0.3", "4", "ZN Reference"}}};
constexpr std::array<Curve, 1> kPlasma{{{"2:($24*1e-7)", "0.4", "-1", "Plasma Intensity"}}};
constexpr std::array<Curve, 1> kLance{{{"2:16", "0.4", "6", "Lance Depth"}}};
constexpr std::array<Curve, 1> kSpectro{{{"2:18", "0.4", "1", "Spectro_Temp"}}};
constexpr std::array<Curve, 1> kCabinet{{{"2:19", "0.4", "1", "Cabinet_Temp"}}};
constexpr std::array<Curve, 1> kProbe{{{"2:20", "0.4", "1", "Probe_Temp"}}};
constexpr std::array<Curve, 1> kLaser{{{"2:21", "0.4", "1", "Laser_Temp"}}};
constexpr std::array<Curve, 1> kLanceTemp{{{"2:23", "0.4", "1", "Lance_Temp"}}};

// The number of panels must match the "layout 6,1" in gnu_figure_bdf. A * in a range leaves that
// end to the data, while a number fixes it.
constexpr std::array<Panel, 6> kBath{{
    {"[*:0.8]", "Concentration", kSolutes},
    {"[*:5]", "Dross *1e-2", kDross},
    {"[0.2:0.5]", "Zn2 Zn1", kZnRatio},
    {"[*:*]", "ZN Reference *1e6", kZnReference},
    {"[*:*]", "Plasma Intensity *1e7", kPlasma},
    {"[220:330]", "Lance Depth", kLance},
}};
// Must match the "layout 5,1" of the second image.
constexpr std::array<Panel, 5> kTemperatures{{
    {"[10:35]", "Spectro_Temp", kSpectro},
    {"[20:35]", "Cabinet_Temp", kCabinet},
    {"[35:40]", "Probe_Temp", kProbe},
    {"[36:38]", "Laser_Temp", kLaser},
    {"[*:*]", "Lance_Temp", kLanceTemp},
}};

// data is already a quoted file literal. Range and label are set again for each panel because
// gnuplot would otherwise carry over the previous panel's.
void panels(Script& s, const std::string& data, std::span<const Panel> list) {
  for (const Panel& p : list) {
    s.line("set yrange " + std::string(p.yrange));
    s.line("set ylabel \"" + std::string(p.label) + "\"");
    s.line("plot \\");
    for (std::size_t i = 0; i < p.curves.size(); ++i) {
      const Curve& c = p.curves[i];
      // The curves of a panel form one plot command, so each line but the last ends in a comma and
      // a continuation backslash; a single curve gets neither.
      s.line(data + " us " + std::string(c.using_columns) + " w p pt 7 ps " + std::string(c.size) + " lc " +
             std::string(c.colour) + " title \"" + std::string(c.title) + "\"" +
             (i + 1 < p.curves.size() ? ",\\" : ""));
    }
    s.empty();
  }
}

bool stamp(std::string_view s) {
  // Two quotes and at least one character; this also keeps front and back from being called on an
  // empty view.
  if (s.size() < 3) return false;
  const char quote = s.front();
  if ((quote != '"' && quote != '\'') || s.back() != quote) return false;
  const std::string_view inner = s.substr(1, s.size() - 2);
  if (inner.empty()) return false;
  // With only digits, '-' and ':' allowed, no further quote can end the string early in the
  // script.
  for (char c : inner)
    if (!(c >= '0' && c <= '9') && c != '-' && c != ':') return false;
  return true;
}

// The range stands unquoted in the script: only "*:*" or two quoted stamps.
bool accepted_range(std::string_view r) {
  if (r == "*:*") return true;
  // Stamps contain colons themselves, so each colon is tried as the separator. In
  // "2018-05-01-0:0:0":"2018-05-03-0:0:0" only the third of five leaves a complete quoted stamp on
  // both sides. Blanks around the separator are accepted.
  for (std::size_t k = 0; k < r.size(); ++k) {
    if (r[k] != ':') continue;
    if (stamp(rt::strip(r.substr(0, k))) && stamp(rt::strip(r.substr(k + 1)))) return true;
  }
  return false;
}

}  // namespace

int gnu_figure_bdf(std::string_view filename, std::string_view date_range, std::string_view fig_name) {
  const std::string_view range = rt::strip(date_range);
  if (!accepted_range(range)) {
    rt::outl("Date range not accepted: ", range,
             " (give *:* or two quoted time stamps such as \"2018-05-01-0:0:0\":\"2018-05-03-0:0:0\")");
    return run_not_written;
  }
  const std::string data = qfile(filename);
  const std::string fig(rt::trim(fig_name));
  Script s(rt::scratch("gnu_scr/gnu_bdf.sh"));
  s.line("reset");
  s.line("set term png font  \"Times,21\" size 3000,3500");
  s.line("set border linewidth 1");
  s.line("set key outside top horizontal");
  s.line("unset xlabel ");
  // The time axis and its format must be set before xrange, because gnuplot reads the quoted
  // stamps of the range with them.
  s.line("set xdata time");
  s.line("set timefmt \"%Y-%m-%d-%H:%M:%S\"");
  s.line("set format x \"%Y-%m-%d-%H:%M\"");
  s.line("set xrange [ " + std::string(range) + " ]");
  s.line("set grid");
  s.line("set output " + qfile(fig + "_fig.png"));
  s.line("set multiplot layout 6,1");
  panels(s, data, kBath);
  // gnuplot does not change the output file while multiplot is active, so this must come before
  // the next "set output". Terminal, time axis and xrange stay in force for the second image.
  s.line("unset multiplot");
  s.empty();
  s.empty();
  s.line("set output " + qfile(fig + "_temperature.png"));
  s.line("set multiplot layout 5,1");
  s.empty();
  panels(s, data, kTemperatures);
  s.line("unset multiplot");
  s.empty();
  return run3(s);
}

int gnu_figure_bdf1(std::string_view filename, std::string_view date_range, std::string_view fig_name) {
  return gnu_figure_bdf(filename, date_range, fig_name);
}

int gnu_bravimetron(std::string_view filename, std::string_view colname) {
  // Trimmed before ".png" is added, so trailing blanks do not end up inside the image name.
  const std::string table(rt::trim(filename));
  Script s(rt::scratch("gnu_scr/gnu_bravimetron.sh"));
  s.line(" reset");
  s.line("set term png font  \"Times,25\"  size 900,900 enhanced");
  s.line("set output " + qfile(table + ".png"));
  s.line("set border linewidth 2");
  s.line("set key bottom right ");
  s.line("set xlabel \"Threshold\"");
  s.line("set ylabel \"Fraction Rejected\"");
  s.line("set grid");
  s.line("set size ratio 0.8");
  s.line("set xrange [0:1]");
  s.line("set xtics 0,0.25,1");
  s.line("set yrange [0:1]");
  s.line("set ytics 0,0.25,1");
  s.line("plot \\");
  s.line(qfile(table) + " u 1:2 w p  ps 1.5 pt 7 lc 1 title " + shown(colname));
  s.empty();
  return run3(s);
}

}  // namespace gnuplot
