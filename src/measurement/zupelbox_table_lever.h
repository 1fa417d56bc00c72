// zupelbox: two console tools of the dilatation family. The lever rule on any
// numeric table (two straight regions of a y(x) curve fitted by gnuplot, the
// fraction from the first line toward the second added as a column), and the
// removal of the dilatation drift of an isothermal hold (the cooling part
// shifted so that it meets the heating part at a synchronisation
// temperature).
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace zupelbox {

// Dump of the dilatation curve written by correctdila.
inline constexpr std::string_view dilatation_dump = "./Zupel/analysis/dump/dilatation_temp.txt";

// Asks the bounds acl, ach, gcl, gch (x values); each gives the first row,
// after the row found before it, whose x exceeds it. A line is fitted to
// y(x) over rows iacl..iach and one over igcl..igch (gnuconfig83, logged to
// ./bin/gnu_scr/fitlog.txt); the column name is asked and fil2 rewritten: a
// header with every name of c (20 characters each) and the new name, then
// row i of val and the fraction, all in single precision. Fraction: 0 up to
// row iacl, the lever rule (y - y1)/(y2 - y1) of the two lines up to igch,
// 1 after. The rows are handed to the script as its point numbers: row i is
// point i when fil2 begins with a text line, point i - 1 when it does not.
// Refused with a console line, fil2 unchanged: end of input or an
// unreadable answer, a bound never exceeded (naming it), a fit log without
// two lines (naming it), val with fewer than nwf rows. title and nc are not
// used. False when refused.
bool linearleverrule(const std::string& fil2, int nwf, int xaxis, int yaxis, const rt::Array1<double>& x,
                     const rt::Array1<double>& y, const rt::Array2<double>& val, const std::string& title,
                     int nc, const rt::Array1<std::string>& c);

// Writes the dump (time s, temperature C, dilatation * 1e6) and returns for
// dsi other than 1. dsi = 1: draws it, asks Tsync (C; 0 applies nothing) and
// shifts dill of every record after the first at the highest temperature by
// the heating dilatation (first record hotter than Tsync) less the cooling
// one (first record after the peak colder than Tsync); the dump is written
// again with the raw dilatation as a fourth column and drawn. A Tsync that
// no record exceeds, a peak before the heating crossing or no cooling record
// below Tsync: a line naming it, dill and the dump unchanged. A missing dump
// folder: a line naming it, nothing written or changed. False when no
// correction was applied.
bool correctdila(rt::Array1<double>& dill, const rt::Array1<double>& timeg, const rt::Array1<double>& temp,
                 int nwfg, int dsi);

}  // namespace zupelbox
