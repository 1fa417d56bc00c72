#include "services/editbox_progress.h"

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

void draw(int percent, bool closing) {
  std::string line = "\r" + progress_bar(percent, closing);
  if (percent == 100) line.push_back('\n');
  rt::out(line);  // rt::out flushes, so an open bar shows at once
}

}  // namespace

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
  rt::out(rt::fmt("(1I3,1A1,$)", percent_of(i, ndim), "%") + "\b\b\b\b");
}

}  // namespace editbox
