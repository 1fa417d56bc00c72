#include "plots/gnuplot_cscan.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/process.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "services/strings_edit.h"

namespace gnuplot {

namespace {

namespace fs = std::filesystem;

// One quantity of the C-scan table. using: the third coordinate of the
// gnuplot "using" clause; cbrange: the fixed colour range of the point map
// (empty: from the data); levels: the contour levels of the filled map (empty:
// no filled map).
struct MapRow {
  std::string_view suffix;
  std::string_view title;
  std::string_view using_column;
  std::string_view cbrange;
  bool log_colour;
  std::string_view levels;
};

constexpr std::array<MapRow, 17> kMaps{{
    {"Velocity(mm_us)", "Velocity(mm/us)", "4", "", false, "auto 2"},
    {"Att1(dB_mm-1)", "Att1(dB_mm-1)", "7", "[0:4]", false, "auto 2"},
    {"Att2(dB_mm-1)", "Att2(dB_mm-1)", "8", "[0:4]", false, "auto 2"},
    {"Att3(dB_mm-1)", "Att3(dB_mm-1)", "9", "[0:4]", false, "auto 2"},
    {"Att4(dB_mm-1)", "Att4(dB_mm-1)", "10", "[0:4]", false, "auto 2"},
    {"Bparameter", "b(dB_mm-1/MHz3)", "($11*1e4)", "[-1:3]", false, ""},
    {"XcorrAmp", "XcorrAmp", "13", "", true, "discrete 5"},
    {"Delay(us)", "Delay(us)", "14", "", false, "auto 2"},
    {"SpectrumArea", "SpectrumArea", "17", "", true, "auto 2"},
    {"RatioSpectrum", "RatioSpectrum", "18", "", false, "auto 2"},
    {"MaxAmplitudeGate", "MaxAmplitudeGate", "19", "", false, "auto 2"},
    {"TimeAtMaximum", "TimeAtMaximum", "20", "", false, "auto 2"},
    {"TimeDecay1", "TimeDecay1", "22", "[0:10]", false, "auto 2"},
    {"TimeDecay2", "TimeDecay2", "23", "[0:10]", false, "auto 2"},
    {"TimeDecay1_err", "TimeDecay1_err", "24", "[0:1]", false, "auto 2"},
    {"TimeDecay2_err", "TimeDecay2_err", "25", "[0:1]", false, "auto 2"},
    {"Delay_dec", "Delay (dec)", "26", "[0.3:0.4]", false, "auto 2"},
}};

constexpr std::string_view kPalette10 =
    "set palette defined (0 \"#2a2a2a\", 1 \"#0363e1\",2 \"#1485d4\", 3 \"#06a7c6\", 4 \"#38b99e\", 5 "
    "\"#92bf73\", 6 \"#d9ba56\", 7 \"#fcce2e\", 8 \"#f9fb0e\", 9 \"#ffffff\")";
constexpr std::string_view kPalette9 =
    "set palette defined (0 \"#2a2a2a\", 1 \"#0363e1\",2 \"#1485d4\", 3 \"#06a7c6\", 4 \"#38b99e\", 5 "
    "\"#92bf73\", 6 \"#d9ba56\", 7 \"#fcce2e\", 8 \"#f9fb0e\")";

// Status of a merge whose maps or image could not be handed over or put in
// place (the console line says which).
constexpr int montage_failed = 1;

constexpr std::string_view kMontage = "montage -density 800 -border 2 -geometry +5+5 -tile 2x0 ";

// A name in a comment line: a line break would end the comment.
std::string one_line(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

struct Names2 {
  std::string filename, name, title_name, raw_dir, ctr_dir, raw_stem, ctr_stem, code_name;
  std::string title(const MapRow& m) const {
    return shown(std::string(m.title) + " [" + code_name + "] " + title_name);
  }
};

void point_maps(Script& s, const Names2& n) {
  s.line("# gnuplot " + one_line(s.path()));
  s.empty();
  s.empty();
  const std::string data = qfile(n.filename);
  for (const MapRow& m : kMaps) {
    s.line("reset");
    s.line("set term png font \"Times, 20\" size 4000,500 enhanced");
    s.line("set output " + qfile(n.raw_stem + "_" + std::string(m.suffix) + ".png"));
    s.line("set title " + n.title(m));
    s.line("set size ratio -1");
    s.line("set pm3d map");
    s.line("unset key");
    s.line(kPalette10);
    s.line("set autoscale fix");
    s.line("set grid");
    s.line("set size ratio -1");
    s.line("set xrange [*:*]");
    s.line("set yrange  [*:*]");
    if (!m.cbrange.empty()) s.line("set cbrange  " + std::string(m.cbrange));
    s.line("set xlabel \"X (mm)\"");
    s.line("set ylabel \"Y (mm)\"");
    s.line("set autoscale fix");
    s.line(m.log_colour ? "set logscale cb" : "#set logscale cb");
    s.line("splot " + data + "  u 28:29:" + std::string(m.using_column) + " w p pt 5 ps 1.5 palette notitle");
    s.line("# ");
    s.empty();
  }
}

void contour_maps(Script& s, const Names2& n) {
  s.line("# gnuplot " + one_line(s.path()));
  s.empty();
  s.empty();
  const std::string data = qfile(n.filename);
  const std::string contour = qfile(n.ctr_stem + "_contour.dat");
  const std::string grid = qfile(n.ctr_stem + "_dgrid.dat");
  for (const MapRow& m : kMaps) {
    if (m.levels.empty()) continue;
    const std::string u = std::string(m.using_column);
    s.line("# ");
    s.line("reset");
    s.line("set contour");
    s.line("unset surface");
    s.line("set cntrparam levels " + std::string(m.levels));
    s.line("set autoscale fix");
    s.line("set size ratio -1");
    s.line("set xrange [*:*]");
    s.line("set yrange  [*:*]");
    s.line("set xlabel \"X (mm)\"");
    s.line("set ylabel \"Y (mm)\"");
    s.line("set dgrid3d 200,200,4");
    s.line("set table " + contour);
    s.line("splot " + data + "  u 28:29:" + u);
    s.line("unset table");
    s.line("unset contour");
    s.line("set surface");
    s.line("set table " + grid);
    s.line("splot  " + data + "  u 28:29:" + u);
    s.line("unset table");
    s.line("reset");
    s.line("set pm3d map");
    s.line("unset key");
    s.line(kPalette9);
    s.line(" set autoscale fix");
    s.line("set grid");
    s.line("set size ratio -1");
    s.line("set xrange [*:*]");
    s.line("set yrange  [*:*]");
    s.line("set xlabel \"X (mm)\"");
    s.line("set ylabel \"Y (mm)\"");
    s.line("set autoscale fix");
    s.line(m.log_colour ? "set logscale cb" : "#set logscale cb");
    s.line("set term png font \"Times, 20\" size 4000,500 enhanced");
    s.line("set output " + qfile(n.ctr_stem + "_" + std::string(m.suffix) + "_ctr.png"));
    s.line("set title " + n.title(m));
    s.line("splot " + grid + " w pm3d");
    s.empty();
    s.empty();
  }
}

// The entries of a folder that the shell pattern "*<ending>" matches (names
// not beginning with "."), plain files only, in byte order of the names.
std::vector<std::string> matching(const std::string& dir, std::string_view ending) {
  std::vector<std::string> names;
  std::error_code ec;
  if (dir.empty()) return names;
  fs::directory_iterator it{fs::path(dir), ec};
  if (ec) return names;
  for (const auto& e : it) {
    const std::string f = e.path().filename().string();
    if (f.empty() || f[0] == '.' || f.size() < ending.size() || !f.ends_with(ending)) continue;
    std::error_code ec2;
    if (!fs::is_regular_file(e.symlink_status(ec2))) continue;  // a link is left alone, never followed
    names.push_back(f);
  }
  std::sort(names.begin(), names.end());  // char_traits<char>: unsigned bytes, as the C locale
  return names;
}

void remove_tables(const std::string& dir) {
  for (std::string_view ending : {std::string_view("dgrid.dat"), std::string_view("contour.dat")})
    for (const std::string& f : matching(dir, ending)) {
      std::error_code ec;
      fs::remove(fs::path(dir) / f, ec);
    }
}

// Texts the system holds in 255 characters (the merge command in 500).
bool too_long(std::string_view what, std::size_t limit) {
  if (what.size() <= limit) return false;
  rt::outl(what, " : longer than ", std::to_string(limit), " characters, C-scan maps not drawn");
  return true;
}

}  // namespace

int gnu_cscan(std::string_view filename, std::string_view script, std::string_view script1,
              std::string_view fname, std::string_view raw_dir, std::string_view ctr_dir,
              std::string_view code_name) {
  Names2 n;
  n.filename = std::string(rt::trim(filename));
  n.name = std::string(rt::trim(fname));
  strings::delall(n.name, ".txt");
  n.name = std::string(rt::trim(n.name));
  n.title_name = n.name;
  strings::replacestring(n.title_name, "_", " ");
  n.title_name = std::string(rt::trim(n.title_name));
  n.raw_dir = std::string(rt::trim(raw_dir));
  n.ctr_dir = std::string(rt::trim(ctr_dir));
  n.code_name = std::string(rt::trim(code_name));
  n.raw_stem = n.raw_dir + "/" + n.name;
  n.ctr_stem = n.ctr_dir + "/" + n.name;
  const std::string merged = n.ctr_stem + "_merge.png";

  for (std::string_view t : {std::string_view(n.filename), std::string_view(n.name), std::string_view(n.raw_dir),
                             std::string_view(n.ctr_dir), rt::trim(script), rt::trim(script1)})
    if (const std::string problem = rt::line_break_problem(t); !problem.empty()) {
      rt::outln("?? " + problem + ": C-scan maps not drawn.");
      return run_not_written;
    }
  if (n.raw_dir.empty() || n.ctr_dir.empty()) {
    rt::outln(" C-scan maps not drawn: the raw and contour folders must be named");
    return run_not_written;
  }
  for (std::string_view t : {std::string_view(n.filename), rt::trim(script), rt::trim(script1),
                             std::string_view(n.raw_stem), std::string_view(n.ctr_stem)})
    if (too_long(t, 255)) return run_not_written;
  for (const std::string* d : {&n.raw_dir, &n.ctr_dir})
    for (std::string_view pat : {"/*dgrid.dat ", "/*contour.dat "})
      if (too_long("rm -f " + *d + std::string(pat), 255)) return run_not_written;
  if (too_long("rm -f " + merged, 255)) return run_not_written;
  if (too_long(std::string(kMontage) + n.ctr_dir + "/*.png " + merged, 500)) return run_not_written;

  int status = run_ok;
  auto note = [&status](int st) {
    if (status == run_ok && st != run_ok) status = st;
  };

  // The filled maps of this scan are the merge's only inputs. They are
  // merged only after runs that put every one in place whole (an image not
  // drawn, or not written whole on a full disk, fails its run): an earlier
  // run's map never stands in for one this run failed to draw, and a good
  // earlier map is not lost to a disk that filled up.
  std::vector<std::string> maps;
  for (const MapRow& m : kMaps)
    if (!m.levels.empty()) maps.push_back(n.ctr_stem + "_" + std::string(m.suffix) + "_ctr.png");
  std::sort(maps.begin(), maps.end());  // byte order of the names, as the merge tiles them

  Script points(rt::trim(script));
  point_maps(points, n);
  note(run3(points));

  Script contours(rt::trim(script1));
  contour_maps(contours, n);
  note(run3(contours));

  remove_tables(n.raw_dir);
  remove_tables(n.ctr_dir);

  // The earlier merged image stays until a new one is whole (a montage that
  // fails, on a full disk too, leaves it). Only when a map it was made from
  // is gone (a failed run removes the maps it did not draw whole) is it
  // stale: then it goes too, and the line says so.
  const auto earlier_merge = [&]() -> std::string {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(fs::path(merged), ec))) return "";
    for (const std::string& m : maps)
      if (!fs::is_regular_file(fs::symlink_status(fs::path(m), ec))) {
        fs::remove(fs::path(merged), ec);
        return ec ? "; the earlier " + merged + " cannot be removed (" + ec.message() + ")"
                  : "; the earlier " + merged + " is removed: its maps are not all kept";
      }
    return "; the earlier " + merged + " is kept";
  };

  if (status != run_ok) {
    rt::outln(" The C-scan maps were not all drawn: the merged image is not made" + earlier_merge());
    return status;
  }
  std::vector<std::string> pngs;
  for (const std::string& f : maps) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(fs::path(f), ec))) pngs.push_back(f);
  }
  if (pngs.empty()) {
    rt::outl(n.ctr_dir, " : no png image to merge");
    return status;
  }
  // From here every map is this run's: an earlier merge is kept as it is
  // until montage's is whole.
  // montage expands "*", "?" and "[...]" in the names it reads and "%d" in
  // the one it writes, whatever their quoting: it is given the maps under
  // names of its own (links to the same files, in the maps' folder, which is
  // its working folder) and writes the merge under one, put in place after.
  const fs::path folder = fs::path(n.ctr_dir);
  std::vector<std::string> argv{"montage",   "-density", "800",   "-border", "2",
                                "-geometry", "+5+5",     "-tile", "2x0"};
  std::vector<fs::path> taken;
  for (std::size_t k = 0; k < pngs.size(); ++k) {
    const std::string own = rt::temporary_path(folder, "png").filename().string();
    std::error_code ec;
    fs::remove(folder / own, ec);
    fs::create_hard_link(fs::path(pngs[k]), folder / own, ec);
    if (ec) {
      if (const std::string why = rt::copy_file_atomic(fs::path(pngs[k]), folder / own); !why.empty()) {
        rt::outln(" " + pngs[k] + " cannot be handed to montage (" + why + "): the merged image is not made" +
                  earlier_merge());
        for (const fs::path& t : taken) fs::remove(t, ec);
        return montage_failed;
      }
    }
    taken.push_back(folder / own);
    argv.push_back("./" + own);
  }
  const std::string own_merge = rt::temporary_path(folder, "png").filename().string();
  {
    std::error_code ec;
    fs::remove(folder / own_merge, ec);
  }
  argv.push_back("./" + own_merge);
  rt::RunOptions in_folder;
  in_folder.cwd = folder;
  const int st = rt::run(argv, in_folder);
  for (const fs::path& t : taken) {
    std::error_code ec;
    fs::remove(t, ec);
  }
  if (st == 127) rt::outln(" montage could not be started: the merged image is not made" + earlier_merge());
  else if (st != 0)
    rt::outln(">> Error : montage has encountered a problem: the merged image is not made" + earlier_merge());
  if (st == 0) {
    std::error_code ec;
    const fs::file_status at = fs::symlink_status(fs::path(merged), ec);
    if (fs::exists(at) && !fs::is_regular_file(at)) {
      rt::outln("?? " + merged + " is in the way (" +
                (fs::is_symlink(at) ? "a symbolic link" : "not a plain file") +
                "): the merged image is not put there");
      note(montage_failed);
    } else {
      const rt::Within* within = ImagesWithin::current();
      const rt::Written put = within ? rt::place_file(*within, folder / own_merge, fs::path(merged))
                                     : rt::place_file(folder / own_merge, fs::path(merged));
      if (!put.ok()) {
        rt::outln("?? " + put.message());
        note(montage_failed);
      }
    }
  }
  {
    std::error_code ec;
    fs::remove(folder / own_merge, ec);
  }
  note(st);
  return status;
}

}  // namespace gnuplot
