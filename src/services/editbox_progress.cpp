#include "services/editbox_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "core/format.h"

namespace editbox {

namespace {

// Whole part of step / count * 100 (count > 0: callers guarantee it; the
// value is kept within int so a wild step cannot overflow).
int percent_of(int step, int count) {
  const double p = static_cast<double>(step) / static_cast<double>(count) * 100.0;
  return static_cast<int>(std::clamp(p, -1.0e9, 1.0e9));
}

int percent_of_single(int step, int count) {
  const float p = static_cast<float>(step) / static_cast<float>(count) * 100.0f;
  return static_cast<int>(std::clamp(p, -1.0e9f, 1.0e9f));
}

int g_in_place = -1;  // -1: as standard output is (a terminal or not)

bool in_place() {
  if (g_in_place >= 0) return g_in_place == 1;
  return isatty(STDOUT_FILENO) == 1;
}

// Into a file or a pipe a redrawn bar is hundreds of carriage-return pieces
// on one line, broken by any warning printed meanwhile: there the bar is
// written once as it starts and once as it ends, each on its own line.
struct Quiet {
  bool open = false;
  int last = 0;
};
Quiet g_quiet;

void quiet_draw(int percent, const std::string& text) {
  Quiet& q = g_quiet;
  if (q.open && percent < q.last) q.open = false;  // a new run of the bar
  const bool first = !q.open;
  q.last = percent;
  q.open = percent < 100;
  if (first || percent >= 100) rt::out(text + "\n");
}

void draw(int percent, bool closing) {
  if (!in_place()) return quiet_draw(percent, progress_bar(percent, closing));
  std::string line = "\r" + progress_bar(percent, closing);
  if (percent == 100) line.push_back('\n');
  rt::out(line);  // rt::out flushes, so an open bar shows at once
}

}  // namespace

void set_progress_in_place(int mode) {
  g_in_place = mode;
  g_quiet = Quiet{};
}

std::string progress_bar(int percent, bool closing) {
  std::string bar = rt::fmt("(I4,$)", percent);
  bar += "% |";
  // Above 100 % the marks stop at column 57: the bar never grows past its 60
  // columns.
  const int marks = std::clamp(percent / 2, 0, 50);
  bar.append(static_cast<std::size_t>(marks), '|');
  bar.resize(57, ' ');
  bar.push_back(closing ? '|' : ' ');
  bar += "  ";
  return bar;
}

void advbar(int ii, int ndim) {
  if (ndim <= 0) return;
  draw(percent_of(ii, ndim), true);
}

void advbar2(int i, int ndim) {
  if (ndim <= 0) return;
  const double step = static_cast<double>(ndim) / 100.0;
  const double rem = std::fmod(static_cast<double>(i), step);
  if (static_cast<long long>(rem) == 0) draw(percent_of_single(i, ndim), false);
  else if (i == ndim) draw(100, false);
}

void advbar1(int i, int ndim) {
  if (ndim <= 0) return;
  const std::string text = rt::fmt("(1I3,1A1,$)", percent_of(i, ndim), "%");
  if (!in_place()) return quiet_draw(percent_of(i, ndim), text);
  rt::out(text + "\b\b\b\b");
}

}  // namespace editbox
