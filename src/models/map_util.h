// map: the small numerical tools of the steel routines: a least-squares
// parabola, a least-squares line with its correlation coefficient, the
// series part of the exponential integral, a factorial and the error
// function. No state. Arrays are 1-based.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/array.h"

namespace map {

// A "?? " line of a routine that a caller may run many times over: while a
// LineTally is alive the lines said through say() are gathered, and each is
// written once when the tally ends, with how many times it came when more
// than once. With no tally alive a line is written at once.
class LineTally {
 public:
  LineTally();
  ~LineTally();
  LineTally(const LineTally&) = delete;
  LineTally& operator=(const LineTally&) = delete;
  void add(const std::string& line);

 private:
  std::vector<std::pair<std::string, int>> lines_;
  LineTally* outer_;
};
void say(const std::string& line);

// a(1) + a(2) x + a(3) x^2: least-squares parabola through the first npnt
// (1..6) points. Returns 0, or 1 (a left as it was, a "?? " line) when the
// sums give a zero denominator (fewer than three distinct x).
int map_util_poly(const rt::Array1<double>& x, const rt::Array1<double>& y, int npnt, rt::Array1<double>& a);

// Least-squares line y = cnst + slope x (and correlation coefficient) over
// the first j8 - j9 points. n = 0 fits in place, n = 1 a copy (the same
// result), any other n leaves the outputs unchanged. Returns 0, or 1
// (outputs unchanged, a "?? " line) when fewer than two distinct x make the
// denominator zero. A zero spread of y (a flat line) leaves corr as it was.
int map_util_analy(int j8, int j9, double& cnst, double& slope, double& corr, const rt::Array1<double>& x,
                   const rt::Array1<double>& y, int n);

// Sum over i = 1..20 of x^i / (i i!).
double map_util_funct(double x);
// n! as a double; 1 for n <= 0.
double map_util_fact(int n);
// erf(y); exactly +-1 from |y| = 5.6875 on.
double map_util_daerf(double y);

}  // namespace map
