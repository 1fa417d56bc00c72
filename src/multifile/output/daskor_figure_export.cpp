// Create Image: read-back of the wizard, staging of the curves, the figure
// data file, the figure settings, the gnuplot run and the preview.
#include "multifile/output/daskor_figure_export.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/format_number.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/process.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_panel.h"
#include "multifile/files/daskor_load.h"
#include "multifile/output/daskor_output_names.h"
#include "multifile/output/daskor_output_wizard.h"
#include "plots/gnuplot_daskor_figure.h"
#include "plots/gnuplot_runners.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

constexpr std::array<int, 14> kPixels = {500,  600,  700,  800,  900,  1000, 1250,
                                         1500, 1750, 2000, 2250, 2500, 2750, 3000};
constexpr std::array<std::string_view, 4> kFonts = {"Times", "Arial", "Helvetica", "Tahoma"};
constexpr std::array<std::string_view, 8> kKeys = {
    "inside top left",  "inside top right",  "inside bottom left",  "inside bottom right",
    "outside top left", "outside top right", "outside bottom left", "outside bottom right"};

// The message line and the log; a free-format text keeps its leading blank.
void say(const std::string& text, int idd) { show_message(text, true, idd); }

// A refusal: "?? " on the panel's message line, in the log and on the
// wizard's own message line (the wizard covers the panel's); a message box
// for a name the user typed.
void refuse(const std::string& why, int idd, bool box = false) {
  say("?? " + why, idd);
  wizard_say("?? " + why);
  if (box) guibox::message(why);
}

// A file as it stands (which file, and when it was last written), to tell
// whether a run replaced it.
struct FileMark {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  bool same_file(const FileMark& o) const {
    return exists && o.exists && dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

FileMark file_mark(const std::string& path) {
  struct stat st {};
  FileMark m;
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return m;
  m.exists = true;
  m.dev = st.st_dev;
  m.ino = st.st_ino;
  m.mtime = st.st_mtim;
  return m;
}

// The 1-based entry of a list reading, or 0 when outside 1..n.
template <std::size_t N>
std::string_view entry(const std::array<std::string_view, N>& table, int k) {
  return k >= 1 && k <= static_cast<int>(N) ? table[static_cast<std::size_t>(k - 1)] : std::string_view();
}

// A text field and its state text ([1000]).
struct Field {
  int* id;
  std::string* text;
};

// Stages the shown files' tables of graph g into outfmatrix (cleared first).
void stage_curves(int g) {
  auto& out = sv::outfmatrix;
  const auto& s = sv::tflow_fmatrix;
  const long lines = s.allocated() ? s.extent(1) : 1, cols = s.allocated() ? s.extent(2) : 1;
  const long slots = std::max<long>(sv::multi_n, 1);
  if (!out.allocated() || out.extent(1) != lines || out.extent(2) != cols || out.extent(3) < slots)
    rt::renew(out, lines, cols, slots);
  std::fill(out.data(), out.data() + out.size(), 0.0);
  if (!s.allocated() || g < 1 || g > s.extent(4)) return;
  long k = 0;
  for (int i = 1; i <= sv::multi_n && i <= 10 && i <= s.extent(3); ++i) {
    if (sv::i_wfil0(i) != 1) continue;
    ++k;
    if (k > out.extent(3)) break;
    for (long c = 1; c <= cols; ++c)
      for (long j = 1; j <= lines; ++j) out(j, c, k) = s(j, c, i, g);
  }
}

// The image path the figure writer gives for the settings in force.
std::string expected_image() {
  std::string ext;
  if (sv::i_key2 == 2 && sv::i_format >= 1 && sv::i_format <= 3) ext = ".png";
  else if (sv::i_key2 == 1 && sv::i_format == 1) ext = ".eps";
  else if (sv::i_key2 == 1 && sv::i_format == 2) ext = ".png";
  else if (sv::i_key2 == 1 && sv::i_format == 3) ext = ".jpeg";
  else return trimmed(sv::figure_pre);
  return std::string(rt::trim(rt::cut(sv::das_direc, 200))) + "/" + trimmed(sv::jname(1)) + "/" +
         trimmed(sv::c_fotitle) + "/FIGURES/" + trimmed(sv::c_fititle) + ext;
}

// The wizard's preview of the image (PNG and GIF are placed; other formats,
// and no file, leave the area empty).
void preview(const std::string& image) {
  kit::scrmod("REVERS");
  kit::metafl("CONS");
  kit::setxid(sv::i_image, "WIDGET");
  kit::disini();
  kit::erase();
  kit::errmod("ALL", "OFF");
  kit::filbox(0, 0, sv::ixlen(0.1), sv::iylen(0.1));
  kit::incfil(image);
  kit::disfin();
}

std::string summary() {
  return "||FIGURE SAVED IN  ||    " + std::string(rt::trim(sv::das_direc)) + "/" + trimmed(sv::jname(1)) +
         "/" + trimmed(sv::jname(3)) + "/FIGURES/" + trimmed(sv::c_fititle) +
         "|||FILES GENERATED :  ||1) Data file (*.txt) structured as [X1 Y1  X2 Y2  ... XN  YN]|"
         "2) Gnuplot script (*.sh)|3) Bitmap figure (*.eps, *.png or *.jpeg)||" +
         // No window opens: the wizard's preview shows the figure, a PNG one.
         std::string(trimmed(sv::figure_pre).ends_with(".png") ? "THE FIGURE IS SHOWN IN THE PREVIEW"
                                       : "THE PREVIEW SHOWS PNG FIGURES ONLY: OPEN THIS ONE FROM ITS FOLDER");
}

}  // namespace

// ---------------------------------------------------------------- the data file

void append_list_double(std::string& out, double v) {
  out += ' ';
  rt::fmtdetail::put_list_real(out, v, false);
}

std::string figure_data_header(int n) {
  std::string h = " ";
  for (int k = 1; k <= n; ++k) {
    if (k > 1) h += "  ";
    h += "X_" + std::to_string(k) + "  Y_" + std::to_string(k);
  }
  return h + "\r\n";
}

void append_figure_line(std::string& out, std::span<const double> values) {
  if (values.empty()) out += ' ';
  for (double v : values) append_list_double(out, v);
  out += " \r\n";
}

namespace {

// The line counts of the shown loaded files, in the order stage_curves puts
// them into slots.
std::vector<long> shown_line_counts() {
  std::vector<long> counts;
  const long loaded = sv::nlinef.allocated() ? sv::nlinef.ubound(1) : 0;
  for (int i = 1; i <= sv::multi_n && i <= 10; ++i)
    if (sv::i_wfil0(i) == 1) counts.push_back(i <= loaded ? sv::nlinef(i) : -1);
  return counts;
}

}  // namespace

FigureCurves figure_curves() {
  FigureCurves c;
  const std::vector<long> own = shown_line_counts();
  auto own_of = [&](int slot) {
    return slot >= 1 && slot <= static_cast<int>(own.size()) ? own[slot - 1] : -1;
  };
  if (sv::nflow == 1 || sv::nflow == 2) {
    if (sv::multi_exp < 1 || sv::multi_exp > 10) return c;
    c.n = sv::multi_exp;
    for (int k = 0; k < c.n; ++k) {
      c.slot[k] = k + 1;
      c.x[k] = sv::g_xaxis;
      c.y[k] = sv::g_yaxis;
      c.own[k] = own_of(k + 1);
    }
  } else if (sv::nflow == 3) {
    if (sv::multi_y < 1 || sv::multi_y > 4) return c;
    c.n = sv::multi_y;
    for (int k = 0; k < c.n; ++k) {
      c.slot[k] = 1;
      c.x[k] = sv::a_xaxis_y(k + 1);
      c.y[k] = sv::a_yaxis_y(k + 1);
      c.own[k] = own_of(1);
    }
  }
  return c;
}

std::string write_figure_data(const rt::Within& dataset, const fs::path& path, const FigureCurves& c) {
  rt::AtomicWriter out(dataset, path);
  const auto& m = sv::outfmatrix;
  auto column = [&](int slot, int col) -> const double* {
    if (!m.allocated() || col < 1 || col > m.extent(2) || slot < 1 || slot > m.extent(3)) return nullptr;
    return &m(1, col, slot);
  };
  if (c.n >= 1) {
    out.put(figure_data_header(c.n));
    std::array<const double*, 20> cols{};
    for (int k = 0; k < c.n; ++k) {
      cols[static_cast<std::size_t>(2 * k)] = column(c.slot[k], c.x[k]);
      cols[static_cast<std::size_t>(2 * k + 1)] = column(c.slot[k], c.y[k]);
    }
    const long stored = m.allocated() ? m.extent(1) : 0;
    std::array<double, 20> v{};
    std::string block;
    block.reserve(1 << 20);
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    for (long i = 1; i <= sv::nline; ++i) {
      for (int j = 0; j < 2 * c.n; ++j) {
        const double* p = cols[static_cast<std::size_t>(j)];
        v[static_cast<std::size_t>(j)] = p == nullptr ? 0.0 : i <= stored ? p[i - 1] : none;
      }
      // A shorter file's padding (X and Y both 0 past its lines) is no point.
      for (int k = 0; k < c.n; ++k) {
        double& x = v[static_cast<std::size_t>(2 * k)];
        double& y = v[static_cast<std::size_t>(2 * k + 1)];
        if (c.own[k] >= 0 && i > c.own[k] && x == 0.0 && y == 0.0) x = y = none;
      }
      append_figure_line(block, std::span<const double>(v.data(), static_cast<std::size_t>(2 * c.n)));
      if (block.size() > (1 << 20) - 1024) {
        out.put(block);
        block.clear();
      }
    }
    out.put(block);
  }
  if (!out.commit()) return out.error();
  return "";
}

// ---------------------------------------------------------------- list choices

int resolution_pixels(int k) { return k >= 1 && k <= 14 ? kPixels[static_cast<std::size_t>(k - 1)] : 0; }

void map_font(int i_font) {
  if (const std::string_view f = entry(kFonts, i_font); !f.empty()) sv::c_font = std::string(f);
}

void map_curve_style(int g_plotm) {
  if (g_plotm == 1 || g_plotm == 4) sv::cg_plotm = "lines";
  else if (g_plotm == 2 || g_plotm == 5) sv::cg_plotm = "points";
}

void map_font_size(int i_fsize) {
  if (i_fsize >= 1 && i_fsize <= 12) sv::i_fsize4 = 5 + 5 * i_fsize;
}

void map_ratio(int i_ratio) {
  if (i_ratio >= 1 && i_ratio <= 7) sv::d_ratio = 0.25 * i_ratio;
}

void map_key(int i_key) {
  if (const std::string_view k = entry(kKeys, i_key); !k.empty()) sv::c_key = std::string(k);
}

void map_image_size(int k) {
  if (const int p = resolution_pixels(k); p > 0)
    sv::c_fig_size2 = std::to_string(p) + "," + std::to_string(p);
}

int automatic_flag(std::string_view text) {
  const std::string_view t = rt::trim(text);
  const std::string_view test = rt::trim(sv::c_test);
  return t.find_first_of(test) == std::string_view::npos || test.empty() ? 1 : 0;
}

namespace {

// The range and tic texts of one axis, their numbers and flags.
struct AxisTexts {
  char axis;
  const std::string *from, *to, *tics;
  double *min, *max, *tic;
  int *autoscale, *autotics;
};

}  // namespace

std::string read_ranges() {
  const AxisTexts axes[] = {{'X', &sv::c_xrangemin, &sv::c_xrangemax, &sv::c_xrangetics, &sv::d_xrangemin,
                             &sv::d_xrangemax, &sv::d_xrangetics, &sv::i_autoscalex, &sv::i_autoticsx},
                            {'Y', &sv::c_yrangemin, &sv::c_yrangemax, &sv::c_yrangetics, &sv::d_yrangemin,
                             &sv::d_yrangemax, &sv::d_yrangetics, &sv::i_autoscaley, &sv::i_autoticsy}};
  struct Read {
    int autoscale, autotics;
    double v[3];
  } read[2];
  for (int a = 0; a < 2; ++a) {
    const AxisTexts& t = axes[a];
    Read& r = read[a];
    const std::string axis(1, t.axis);
    r.autoscale = automatic_flag(*t.from);
    r.autotics = automatic_flag(*t.tics);
    r.v[0] = *t.min, r.v[1] = *t.max, r.v[2] = *t.tic;
    // The bounds are used when the range is given (a "from" text with a
    // digit or a point); tics given over an automatic range are a step only.
    const bool bounds = r.autoscale == 0;
    const struct {
      const std::string* text;
      std::string name;
      bool needed;
    } fields[3] = {{t.from, axis + " range from", bounds},
                   {t.to, axis + " range to", bounds},
                   {t.tics, axis + " tics", r.autotics == 0}};
    for (int k = 0; k < 3; ++k) {
      if (rt::read_one_number(*fields[k].text, r.v[k])) continue;
      // A text without a digit or a point in a field the figure does not use
      // is the automatic choice; every other text must be a number.
      if (fields[k].needed || automatic_flag(*fields[k].text) == 0)
        return fields[k].name + ": \"" + trimmed(*fields[k].text) + "\" is not one finite number";
    }
    if (bounds && !(r.v[0] < r.v[1]))
      return "The " + axis + " range from " + trimmed(*t.from) + " to " + trimmed(*t.to) + " is " +
             (r.v[0] > r.v[1] ? "reversed" : "empty");
    if (r.autotics == 0 && !(r.v[2] > 0.0))
      return "The " + axis + " tics step " + trimmed(*t.tics) + " is not above zero";
  }
  for (int a = 0; a < 2; ++a) {
    const AxisTexts& t = axes[a];
    *t.autoscale = read[a].autoscale;
    *t.autotics = read[a].autotics;
    *t.min = read[a].v[0], *t.max = read[a].v[1], *t.tic = read[a].v[2];
  }
  return "";
}

fs::path figure_inside(const fs::path& figures, std::string_view name) {
  const std::string_view n = rt::trim(name);
  if (rt::strip(n).empty()) return {};
  const fs::path rel{std::string(n)};
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
  for (const fs::path& part : rel)
    if (part == "..") return {};
  if (!rel.has_filename()) return {};
  return figures / rel;
}

// ---------------------------------------------------------------- Create Image

void update_image(int idd) {
  // 1. EXIT closes the wizard.
  sv::i_expgraph = kit::gwgbox(sv::ido_2);
  if (sv::i_expgraph == 5) {
    say(rt::list("Output Wizard has been closed..."), idd);
    kit::sendok();
    return;
  }
  if (sv::i_expgraph < 1 || sv::i_expgraph > 4) return;  // no graph chosen
  wizard_say("");  // a refusal of an earlier press is no longer in force

  // 2, 3. The fields, in the wizard's order.
  const std::string typed_name = rt::cut(kit::gwgtxt(sv::ido_4), 1000);
  sv::i_format = kit::gwglis(sv::ido_6);
  if (sv::ope_system == 1 && sv::i_format == 1) {
    sv::cmes5_m3 =
        "The eps terminal is not currently available in Windows. ||The format of the figure has been "
        "changed to png";
    kit::dwgmsg(sv::cmes5_m3);
    sv::i_format = 2;
  }
  sv::i_font = kit::gwglis(sv::ido_8);
  sv::i_fsize = kit::gwglis(sv::ido_10);
  sv::i_ratio = kit::gwglis(sv::ido_12);
  const Field texts[] = {
      {&sv::ido_13, &sv::c_plotitle},  {&sv::ido_14, &sv::c_xlabel},    {&sv::ido_15, &sv::c_ylabel},
      {&sv::ido_17, &sv::c_xrangemin}, {&sv::ido_18, &sv::c_xrangemax}, {&sv::ido_20, &sv::c_xrangetics},
      {&sv::ido_22, &sv::c_yrangemin}, {&sv::ido_23, &sv::c_yrangemax}, {&sv::ido_25, &sv::c_yrangetics}};
  for (const Field& f : texts) *f.text = rt::cut(kit::gwgtxt(*f.id), 1000);
  sv::i_key = kit::gwglis(sv::ido_27);
  sv::i_key2 = kit::gwglis(sv::ido_272);
  const Field legends[] = {
      {&sv::ido_28, &sv::c_leg1},  {&sv::ido_29, &sv::c_leg2},      {&sv::ido_30, &sv::c_leg3},
      {&sv::ido_31, &sv::c_leg4},  {&sv::ido_32, &sv::c_leg5},      {&sv::ido_33, &sv::c_leg6},
      {&sv::ido_34, &sv::c_leg7},  {&sv::ido_35, &sv::c_leg8},      {&sv::ido_36, &sv::c_leg9},
      {&sv::ido_37, &sv::c_leg10}, {&sv::ido_117, &sv::c_linrang1}, {&sv::ido_118, &sv::c_linrang2}};
  for (const Field& f : legends) *f.text = rt::cut(kit::gwgtxt(*f.id), 1000);
  sv::i_fig_size2 = kit::gwglis(sv::i_fig_size1);

  // 4. The export set.
  set_output1(idd);

  // The name must be a file inside FIGURES; a refused name is not kept.
  const fs::path dataset =
      fs::path(std::string(rt::trim(sv::das_direc))) / trimmed(sv::jname(1)) / trimmed(sv::jname(3));
  const fs::path figures = dataset / "FIGURES";
  // A name with a line break cannot be handed to the figure's script.
  if (const std::string why = rt::line_break_problem(trimmed(typed_name)); !why.empty()) {
    refuse(why + ". Nothing was written.", idd, true);
    return;
  }
  const fs::path data = figure_inside(figures, typed_name);
  if (data.empty()) {
    refuse("The name \"" + trimmed(typed_name) + "\" is refused: the figure must be a file inside " +
               figures.string() + ". Nothing was written.",
           idd, true);
    return;
  }
  sv::c_fititle = typed_name;

  // 14, first: the ranges. A range text that is not a number, or a range
  // that cannot be drawn, is refused before anything is written.
  if (const std::string why = read_ranges(); !why.empty()) {
    refuse(why + ". No figure was made.", idd);
    preview("");  // erased: no picture of an earlier figure stands for this one
    return;
  }

  // A figure of no file is no figure: refused before anything is written.
  int shown = 0;
  for (int i = 1; i <= sv::multi_n && i <= 10; ++i) shown += sv::i_wfil0(i) == 1 ? 1 : 0;
  if (shown == 0) {
    refuse("No loaded file is shown (see the Files window). No figure was made.", idd);
    preview("");
    return;
  }

  // 5. The curves of the chosen graph.
  stage_curves(sv::i_expgraph);

  // 6, 7. The folder and the data file's path. Another window writing
  // figures into the same folder would replace this figure's data file.
  const rt::FolderLock figures_lock(figures);
  if (!figures_lock.held()) {
    refuse(figures_lock.problem() + " No figure was made.", idd);
    return;
  }
  std::error_code ec;
  fs::create_directories(figures, ec);
  if (ec || !fs::is_directory(figures)) {
    refuse("The folder " + figures.string() + " cannot be made" + (ec ? ": " + ec.message() : "") +
               ". No figure was made.",
           idd);
    return;
  }
  if (const std::string problem = rt::outside_folder_problem(dataset, data); !problem.empty()) {
    refuse("The figure data file is refused: " + problem + ". No figure was made.", idd);
    return;
  }

  // 8. Show flags of positions without a file are cleared for good.
  sv::multi_exp = 0;
  for (int k = 1; k <= 10; ++k) {
    if (k > sv::multi_n && sv::i_wfil0(k) == 1) sv::i_wfil0(k) = 0;
    sv::multi_exp += sv::i_wfil0(k);
  }

  // 9. The data file.
  if (const std::string why = write_figure_data(rt::Within(dataset), data, figure_curves()); !why.empty()) {
    refuse("The figure data file " + why + ". No figure was made.", idd);
    return;
  }

  // 10 to 16. The settings.
  map_font(sv::i_font);
  map_curve_style(sv::g_plotm);
  map_font_size(sv::i_fsize);
  map_ratio(sv::i_ratio);
  map_key(sv::i_key);
  map_image_size(sv::i_fig_size2);

  // 17. Announce.
  say("MAKING THE FIGURE ...", idd);

  // 18. The script and the image. The earlier image stays until gnuplot's
  // is whole (the runner puts it in place then); it never passes for the new
  // one: a run that left it as it was made no image.
  const std::string image = expected_image();
  const FileMark earlier = file_mark(image);
  const std::string data_path = data.string();
  gnuplot::DaskorFigure f;
  f.multfil = gnuplot::Names(sv::multfil.data(), sv::multfil.allocated() ? sv::multfil.size() : 0);
  f.title1 = data_path;
  f.i_format = sv::i_format;
  f.c_font = sv::c_font;
  f.i_fsize = sv::i_fsize4;
  f.d_ratio = sv::d_ratio;
  f.c_xlabel = sv::c_xlabel;
  f.c_ylabel = sv::c_ylabel;
  f.d_xrangemin = sv::d_xrangemin;
  f.d_xrangemax = sv::d_xrangemax;
  f.d_xrangetics = sv::d_xrangetics;
  f.d_yrangemin = sv::d_yrangemin;
  f.d_yrangemax = sv::d_yrangemax;
  f.d_yrangetics = sv::d_yrangetics;
  f.c_key = sv::c_key;
  f.c_leg1 = sv::c_leg1;
  f.c_leg2 = sv::c_leg2;
  f.c_leg3 = sv::c_leg3;
  f.c_leg4 = sv::c_leg4;
  f.c_leg5 = sv::c_leg5;
  f.c_leg6 = sv::c_leg6;
  f.c_leg7 = sv::c_leg7;
  f.c_leg8 = sv::c_leg8;
  f.c_leg9 = sv::c_leg9;
  f.c_leg10 = sv::c_leg10;
  f.i_plotm = sv::g_plotm;
  f.psize = sv::g_psize;
  f.lwidth = sv::g_lwidth;
  f.axtype = sv::g_axtype;
  f.gnuscript = sv::gnuscript;
  f.c_fititle = sv::c_fititle;
  f.c_fotitle = sv::c_fotitle;
  f.c_plotitle = sv::c_plotitle;
  f.multi_n = sv::multi_n;
  f.cg_plotm = sv::cg_plotm;
  f.c_linrang1 = rt::strip(sv::c_linrang1);
  f.c_linrang2 = rt::strip(sv::c_linrang2);
  f.i_autoticsx = sv::i_autoticsx;
  f.i_autoticsy = sv::i_autoticsy;
  f.i_autoscalex = sv::i_autoscalex;
  f.i_autoscaley = sv::i_autoscaley;
  f.das_direc = sv::das_direc;
  f.multi_y = sv::multi_y;
  f.nflow = sv::nflow;
  f.i_cursor2 = sv::i_cursor2;
  f.ope_system = sv::ope_system;
  f.kolva_direc = sv::kolva_direc;
  f.figure_preview = sv::figure_preview;
  f.c_fig_size2 = sv::c_fig_size2;
  f.i_key2 = sv::i_key2;
  f.i_wfil0 = std::span<const int>(sv::i_wfil0.data(), 10);
  f.multi_exp = sv::multi_exp;
  f.jname = gnuplot::Names(sv::jname.data(), 30);
  std::string pre = image;
  const int status = gnuplot::plot_daskor(f, pre);
  sv::figure_pre = rt::cut(pre, 255);

  const std::string made = trimmed(sv::figure_pre);
  const FileMark after = file_mark(made);
  const bool renewed = after.exists && (made != image || !after.same_file(earlier));
  if (status != gnuplot::run_ok || !renewed) {
    std::string why;
    if (status == gnuplot::run_not_written)
      why = "its settings cannot be written into a gnuplot script (see the console)";
    else if (status == gnuplot::run_output_lost)
      why = "gnuplot's image is not written whole (is the disk full? see the console)";
    else if (status != gnuplot::run_ok)
      why = "gnuplot ended with status " + std::to_string(status) + " (see " +
            std::string(gnuplot::gnu_out_term) + ")";
    else why = "gnuplot wrote no image " + made;
    // What stands under the figure's name now: the earlier image, what
    // gnuplot drew whole before the run failed, or nothing.
    if (const FileMark now = file_mark(image); now.same_file(earlier))
      why += "; the earlier image " + image + " is kept";
    else if (now.exists) why += "; " + image + " holds what gnuplot drew before the failure";
    else if (earlier.exists) why += "; the earlier image " + image + " is removed";
    refuse("The figure was not made: " + why, idd);
    preview("");  // erased: no picture of an earlier figure stays
    return;
  }

  // 19, 20. Summary and preview.
  sv::cmes5_m3 = rt::cut(summary(), 1000);
  kit::dwgmsg(sv::cmes5_m3);
  preview(trimmed(sv::figure_pre));
}

}  // namespace daskor
