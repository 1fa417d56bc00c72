// Redraw time of a draw widget (800 x 600 pixels), the whole plot from disini
// to disfin: axis system, 10 files drawn in one style, rendering of the image.
// Styles: lines, symbols, bars and coloured points, 10 x 100,000 points each
// (goal: at most 30 ms per redraw), and lines of 10 x 10,000 points with thin
// and thick pens. Each long style also runs with every point drawn (the
// reference picture the per-cell drawing must equal); the "ratio" counter of
// a style is reference time / per-cell time.
#include "kit/kit.h"
#include "kit/kit_test_control.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

enum Style { Lines, Symbols, Bars, Colours };
const char* const kStyleName[] = {"lines", "symbols", "bars", "coloured points"};

struct Data {
  int n;
  std::vector<std::vector<double>> x, y, zero;
  explicit Data(int points) : n(points) {
    for (int c = 0; c < 10; ++c) {
      std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        const double t = 100.0 * i / n;
        xs[static_cast<size_t>(i)] = t;
        ys[static_cast<size_t>(i)] = std::sin(t * 0.3 + c) * (1 + 0.1 * c) + 0.05 * std::sin(t * 90);
      }
      x.push_back(std::move(xs));
      y.push_back(std::move(ys));
      zero.emplace_back(static_cast<size_t>(n), 0.0);
    }
  }
};

const Data& data(int n) {
  static std::map<int, Data> all;
  auto it = all.find(n);
  if (it == all.end()) it = all.emplace(n, Data(n)).first;
  return it->second;
}

int make_widget() {
  kit::use_headless(true);
  kit::test::reset();
  const int form = kit::wgini("FORM");
  kit::swgwin(0, 0, 800, 600);
  kit::swgclr(1, 1, 1, "BACK");
  return kit::wgdraw(form);
}

void redraw(int draw, const Data& d, Style style, int thickness) {
  kit::scrmod("REVERS");
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::erase();
  kit::axslen(2200, 1750);
  kit::axspos(500, 1850);
  kit::height(60);
  kit::name("Time, s", "X");
  kit::name("Amplitude", "Y");
  kit::ticks(4, "XY");
  if (style == Colours) kit::graf3(0, 100, 0, 25, -2.5, 2.5, -2.5, 1.25, -2.5, 2.5, -2.5, 1.25);
  else kit::graf(0, 100, 0, 25, -2.5, 2.5, -2.5, 1.25);
  kit::thkcrv(thickness);
  kit::incmrk(style == Symbols ? -1 : 0);
  kit::marker(21);
  kit::hsymbl(35);
  kit::bartyp("VERT");
  kit::barwth(0.5);
  for (size_t c = 0; c < 10; ++c) {
    kit::setrgb(0.1 * static_cast<double>(c), 0.5, 1 - 0.1 * static_cast<double>(c));
    const double *x = d.x[c].data(), *y = d.y[c].data();
    switch (style) {
      case Lines:
      case Symbols: kit::curve(x, y, d.n); break;
      case Bars: kit::bars(x, d.zero[c].data(), y, d.n); break;
      case Colours: kit::curve3(x, y, y, d.n); break;
    }
  }
  kit::disfin();
}

// Seconds per redraw with every point drawn, measured once per style.
double reference_seconds(int draw, const Data& d, Style style) {
  static std::map<int, double> done;
  if (auto it = done.find(style); it != done.end()) return it->second;
  kit::test::draw_every_point(true);
  redraw(draw, d, style, 1);  // warm-up
  const auto t0 = std::chrono::steady_clock::now();
  constexpr int kRuns = 3;
  for (int i = 0; i < kRuns; ++i) redraw(draw, d, style, 1);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kRuns;
  kit::test::draw_every_point(false);
  return done[style] = s;
}

void BM_Redraw10Files100000Points(benchmark::State& state) {
  const Style style = static_cast<Style>(state.range(0));
  const Data& d = data(100000);
  const int draw = make_widget();
  const double reference = style == Lines ? 0 : reference_seconds(draw, d, style);
  const auto t0 = std::chrono::steady_clock::now();
  long runs = 0;
  for (auto _ : state) {
    redraw(draw, d, style, 1);
    ++runs;
  }
  const double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / runs;
  state.SetLabel(kStyleName[style]);
  if (reference > 0) {
    state.counters["reference_ms"] = reference * 1e3;
    state.counters["ratio"] = reference / per;
  }
}
BENCHMARK(BM_Redraw10Files100000Points)
    ->Arg(Lines)
    ->Arg(Symbols)
    ->Arg(Bars)
    ->Arg(Colours)
    ->Unit(benchmark::kMillisecond);

void BM_Redraw10Curves10000Points(benchmark::State& state) {
  const Data& d = data(10000);
  const int draw = make_widget();
  const int thickness = static_cast<int>(state.range(0));
  for (auto _ : state) redraw(draw, d, Lines, thickness);
  state.SetLabel("lines, thkcrv " + std::to_string(thickness));
}
BENCHMARK(BM_Redraw10Curves10000Points)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
