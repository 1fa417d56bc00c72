// Machine constants of the IEEE 754 arithmetic, in the form the adaptive
// integrator (mathcomp) asks for them.
#pragma once

namespace needed {

// Entry i (1..10) of the integer machine-constant table: 1 integer base (2),
// 2 integer digits (31), 3 largest integer (2147483647), 4 floating base (2),
// 5 single digits (24), 6 single emin (-125), 7 single emax (128), 8 double
// digits (53), 9 double emin (-1021), 10 double emax (1024). Any other index
// gives 0.
int ipmpar(int i);

// Double-precision constants derived from the table: epmach = 2^-52 for
// i <= 1, the smallest normal number uflow for i = 2, the largest finite
// number oflow for i >= 3.
double dpmpar(int i);

}  // namespace needed
