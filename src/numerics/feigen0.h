// Eigenvalues and eigenvectors of a real, not necessarily symmetric, square
// matrix: balancing, reduction to upper Hessenberg form by stabilised
// elementary similarity transformations, the double-shift Francis QR
// algorithm with back-substitution, back-transformation and normalisation.
//
// Index convention: every vector and matrix is indexed from 0 and declared
// with indices 0 .. n in each dimension (one spare element beyond the n used):
// vectors as Array1 with bounds {0, n}, matrices as Array2 with bounds
// {0, n} x {0, n} (column-major, leading dimension n + 1). Callers allocate
// them with allocate_bounds.
#pragma once

#include <string_view>

#include "core/array.h"

namespace feigen0 {

// Iteration limit of the QR algorithm per eigenvalue.
inline constexpr int MAXIT = 50;
// Relative machine accuracy of the negligibility tests: 2.22e-16 as a
// single-precision constant, which is what the tests have always compared with.
inline constexpr double MACH_EPS = static_cast<double>(2.22e-16f);

// All eigenvalues (valre + i*valim) of mat (n x n) and, when vec != 0, the
// eigenvectors in the columns of eivec (a complex pair: real part in the first
// column, imaginary part in the second, positive imaginary part first),
// normalised when ev_norm != 0 (component of largest modulus = 1). mat is
// destroyed. cnt(i) = QR iterations spent on eigenvalue i (a pair: count and
// its negative; 0 when isolated by the balancing; 51 where the limit was hit).
// rc: 0 success, 1 n < 1, 2 iteration limit exceeded or (vec set) the
// quasi-triangular matrix is zero, 3 normalisation failed.
void eigen(int vec, int ev_norm, int n, rt::Array2<double>& mat, rt::Array2<double>& eivec,
           rt::Array1<double>& valre, rt::Array1<double>& valim, rt::Array1<int>& cnt, int& rc);

// Balances mat in place (radix 2); returns the active block low..high and in
// scal the exchanged indices (outside the block, as doubles) and the scaling
// factors (inside).
void balance(int n, rt::Array2<double>& mat, rt::Array1<double>& scal, int& low, int& high);
// Reduces rows and columns low..high of mat to upper Hessenberg form in place;
// multipliers stay below the subdiagonal, pivot rows go to perm.
void elmhes(int n, int low, int high, rt::Array2<double>& mat, rt::Array1<int>& perm);
// h = the accumulated transformations of elmhes (identity outside the block).
void elmtrans(int n, int low, int high, const rt::Array2<double>& mat, const rt::Array1<int>& perm,
              rt::Array2<double>& h);
// QR iteration on the Hessenberg matrix h: eigenvalues to wr, wi; with vec
// set eivec is transformed along and hqrvec finishes. rc = 0 on success; the
// index of the eigenvalue where the iteration limit was hit (never 0), after
// the console line " stop at iter >= MAXIT."; or hqrvec's status.
void hqr2(int vec, int n, int low, int high, rt::Array2<double>& h, rt::Array1<double>& wr,
          rt::Array1<double>& wi, rt::Array2<double>& eivec, rt::Array1<int>& cnt, int& rc);
// Back-substitution of the eigenvectors of the quasi-triangular h and their
// transformation into eivec. rc = 1 when n < 1 or the upper triangle of h is
// zero, else 0.
void hqrvec(int n, int low, int high, rt::Array2<double>& h, const rt::Array1<double>& wr,
            const rt::Array1<double>& wi, rt::Array2<double>& eivec, int& rc);
// Undoes the balancing on the rows of eivec.
void balback(int n, int low, int high, const rt::Array1<double>& scal, rt::Array2<double>& eivec);
// Normalises the eigenvector columns of v so that the component of largest
// modulus becomes 1 (complex pairs by complex division). rc = 1 when n < 1.
void norm_1(int n, rt::Array2<double>& v, const rt::Array1<double>& wi, int& rc);

// Modulus of ar + i*ai without undue overflow.
double comabs(double ar, double ai);
// cr + i*ci = (ar + i*ai)/(br + i*bi) by Smith's method; rc = 1 (quotient not
// written) when br = bi = 0. The outputs may be the places of the dividend.
void comdiv(double ar, double ai, double br, double bi, double& cr, double& ci, int& rc);
// Exchanges two doubles.
void rswap(double& a, double& b);

// Prints the caption (free format), the integers v(0..n-1) with "(10I5)" and a
// free-format line holding one blank, on output unit fp (6 console, 0 error
// stream, others as connected with rt::open_unit).
void writevec(int fp, std::string_view caption, const rt::Array1<int>& v, int n);
// Prints the caption (free format) and each row of a(0..n-1, 0..n-1) with
// "(10F10.6)" on output unit fp.
void writemat(int fp, std::string_view caption, const rt::Array2<double>& a, int n);

}  // namespace feigen0
