// Redraw time of a draw widget: 10 curves of 10 000 points each in an
// 800 x 600 draw widget, the whole plot from disini to disfin (axis system,
// curves, rendering of the image). Goal: under 30 ms per redraw.
#include "kit/kit.h"
#include "kit/kit_test_control.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Data {
  std::vector<std::vector<double>> x, y;
  Data() {
    for (int c = 0; c < 10; ++c) {
      std::vector<double> xs(10000), ys(10000);
      for (int i = 0; i < 10000; ++i) {
        xs[static_cast<size_t>(i)] = i * 0.01;
        ys[static_cast<size_t>(i)] = std::sin(i * 0.003 + c) * (1 + 0.1 * c) + 0.05 * std::sin(i * 0.9);
      }
      x.push_back(std::move(xs));
      y.push_back(std::move(ys));
    }
  }
};

int make_widget() {
  kit::use_headless(true);
  kit::test::reset();
  const int form = kit::wgini("FORM");
  kit::swgwin(0, 0, 800, 600);
  kit::swgclr(1, 1, 1, "BACK");
  return kit::wgdraw(form);
}

void redraw(int draw, const Data& d, int thickness) {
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
  kit::graf(0, 100, 0, 25, -2.5, 2.5, -2.5, 1.25);
  kit::thkcrv(thickness);
  for (int c = 0; c < 10; ++c) {
    kit::setrgb(0.1 * c, 0.5, 1 - 0.1 * c);
    kit::curve(d.x[static_cast<size_t>(c)].data(), d.y[static_cast<size_t>(c)].data(), 10000);
  }
  kit::disfin();
}

void BM_Redraw10Curves10000Points(benchmark::State& state) {
  static const Data data;
  const int draw = make_widget();
  const int thickness = static_cast<int>(state.range(0));
  for (auto _ : state) redraw(draw, data, thickness);
  state.SetLabel("800x600, thkcrv " + std::to_string(thickness));
}
BENCHMARK(BM_Redraw10Curves10000Points)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
