// The example heat-and-cool measurement as the console chain holds it (the
// A-scan analysis table and its simulator file loaded by the console
// loader), loaded once per test program; and the gnuplot guard of the tests
// whose tools draw figures while their answers are fed on standard input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/closing_windows.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_ascan_load.h"

namespace heat_cool {

namespace fs = std::filesystem;
namespace ex = example_data;

// The arrays of the loaded measurement (t K, ti s, ve and hve m/s, de us)
// and the simulator series (temp K, dill m, timeg s).
struct Measurement {
  rt::Array1<double> t, ti, ve, hve, de, wf;
  rt::Array1<double> timeg, dill, temp;
  int nwf = 0, nwfg = 0;
  bool ok = false;
  std::string console;
};

inline const Measurement& measurement() {
  static const Measurement m = [] {
    Measurement r;
    kolva_test::TempTree tree;
    const fs::path src = fs::path(KOLVA_TREE_DIR) / "examples/TRASKEL/steel_heat_cool";
    fs::create_directories(tree.path() / "Zupel/ascan/heatcool");
    fs::create_directories(tree.path() / "Zupel/analysis/ascan/heatcool");
    fs::copy_file(src / ex::kHeatCoolAnalysis, tree.path() / "Zupel/ascan/heatcool" / ex::kHeatCoolAnalysis);
    fs::copy_file(src / "HeatCool.d01", tree.path() / "Zupel/ascan/heatcool/HeatCool.d01");
    tree.write("Zupel/analysis/ascan/heatcool/Leverruleslog2.txt",
               " HeatCool.d01\n 200 600 900 980 200 500 750 950\n");
    zupelbox::FileTable fil;
    fil(1) = "Zupel/ascan/heatcool";
    fil(2) = ex::kHeatCoolAnalysis;
    fil(11) = "HeatCool.d01";
    fil(12) = "./Zupel/ascan/heatcool/HeatCool.d01";
    fil(16) = "heatcool";
    rt::Array2<double> f, att, di;
    rt::Array1<double> bandw, ftrans, ftrans1, lambda, mu, dens1, dil1, eii;
    rt::Array1<int> bw;
    rt::Array1<std::string> col;
    zupelbox::ParTable par;
    zupelbox::Four tg, tig, ph, clem;
    int nwfa = 0, ndima = 0, geo = 0, tc = 1, qw = 0, version = 0, echon = 1;
    double ei = 0.003, eid = 0.010, tr = 0, ddf = 0;
    kolva_test::NoDisplay no_display;
    r.console = kolva_test::run_fed("", [&] {
      r.ok = zupelbox::load_ascan_glee(fil, f, att, r.ve, nwfa, ndima, r.t, r.ti, r.wf, bw, bandw, tg, tig,
                                       ph, geo, 1, ei, r.hve, r.de, di, ftrans, ftrans1, r.timeg, r.dill, par,
                                       tc, col, 0, r.nwfg, qw, lambda, mu, dens1, 0, version, tr, echon, 1,
                                       clem, eid, ddf, dil1, eii);
      zupelbox::FileTable sfil;
      sfil(11) = "HeatCool.d01";
      sfil(16) = "heatcool";
      sfil(13) = "GI.txt";
      rt::Array1<double> dill, timeg, dt;
      int nwfg = 0;
      r.ok = r.ok && zupelbox::defgleeblecol(sfil, "Zupel/ascan/heatcool/HeatCool.d01", 3, nwfg, par, col,
                                             r.temp, dill, timeg, 1, 1, 0, 0, 0, 0, dt);
    });
    r.nwf = nwfa;
    return r;
  }();
  return m;
}

// The generator's austenite fraction transformed on cooling (ferrite
// fraction) at time s.
inline double transformed_at(double time) {
  return 1.0 - ex::austenite_fraction(ex::cycle_temperature(time), ex::cycle_phase(time));
}

// gnuplot while alive: windows closed when each script ends, no standard
// input (so that it never reads the test's answers), and a copy of `table`
// taken before every run of a script whose name holds `snap_on`, as
// <dir>/snap/<n>.txt from 0 on.
class Figures {
 public:
  explicit Figures(const fs::path& dir, const std::string& table = {}, const std::string& snap_on = {})
      : closing_(dir), snaps_(dir / "snap") {
    fs::create_directories(snaps_);
    saved_ = state_variables::gnu_direc;
    const fs::path w = dir / "gnuplot_no_input";
    std::string script = "#!/bin/sh\n";
    if (!table.empty())
      script += "case \"$*\" in *" + snap_on + "*) n=$(ls " + rt::shell_quote(snaps_.string()) +
                " | wc -l); cp " + rt::shell_quote(table) + " " + rt::shell_quote(snaps_.string()) +
                "/$n.txt;; esac\n";
    script += "exec " + rt::shell_quote(saved_) + " \"$@\" </dev/null\n";
    EXPECT_TRUE(rt::write_file(w, script));
    fs::permissions(w, fs::perms::owner_all);
    state_variables::gnu_direc = w.string();
  }
  ~Figures() { state_variables::gnu_direc = saved_; }
  Figures(const Figures&) = delete;
  Figures& operator=(const Figures&) = delete;
  // Copy n of the table ("" when none was taken).
  std::string snap(int n) const {
    const auto s = rt::read_file(snaps_ / (std::to_string(n) + ".txt"));
    return s ? *s : std::string();
  }

 private:
  figure_test::ClosingWindows closing_;
  fs::path snaps_;
  std::string saved_;
};

}  // namespace heat_cool
