// Matrix utilities of the elasticity calculations: inversion of 6x6 stiffness
// and compliance matrices by LU decomposition with implicit partial pivoting,
// the tensor <-> Voigt conversions of such matrices, small fill/copy/norm
// routines and text writers and readers of matrices and vectors.
//
// Index bases: the LU routines, the conversions, matmult and the names ending
// in "1" take 1-based arrays; setmat, setvec, copymat, normmax, writemat,
// writevec, readmat and readvec take arrays whose indices start at 0 (rows
// 0 .. n-1, columns 0 .. m-1). Arrays must be at least as large as the sizes
// passed (the run-time index check stops the program otherwise).
#pragma once

#include <string_view>

#include "core/array.h"
#include "core/format.h"

namespace matrix {

// Value that marks a row as singular and replaces a vanishing pivot. It is the
// single-precision value of 1.5e-16 (1.5000000583807998e-16), kept so that the
// pivot replacement gives the same inverse as ever.
inline constexpr double tiny = static_cast<double>(1.5e-16f);

// compout(i,j) = comp(i,j)*f(i)*f(j), f = 1 for i <= 3 and 2 for 4..6 (Voigt
// stiffness -> tensor-form factors). comp and compout may be the same matrix.
void corrstif(const rt::Array2<double>& comp, rt::Array2<double>& compout);
// The same with f = 1 and 1/2 (Voigt compliance -> tensor form). In place allowed.
void corrcomp(const rt::Array2<double>& comp, rt::Array2<double>& compout);

// Crout LU factorisation of a(1..n,1..n) in place with implicit partial
// pivoting. indx(j) is the row exchanged with row j, d the parity (+1/-1) of
// the exchanges. code = 0 for a usable factorisation; code = 1 when some row
// has no element of magnitude tiny or more (a is then unchanged). A pivot that
// vanishes later is replaced by +tiny and the factorisation goes on.
void ludcmp(rt::Array2<double>& a, int n, rt::Array1<int>& indx, int& d, int& code);
// Solves A x = b with the factors of ludcmp; b(1..n) is replaced by x.
void lubksb(const rt::Array2<double>& a, int n, const rt::Array1<int>& indx, rt::Array1<double>& b);
// matout = inverse of matin (n x n, the callers pass n = 6); matin is not
// changed and may be the same matrix as matout. A matrix with a (near) zero row
// gives the identity and the message " The matrix is singular, no solution !"
// on the error stream; the callers go on with the identity.
void inversion_lu(const rt::Array2<double>& matin, rt::Array2<double>& matout, int n);

// c(1..n,1..m) = a(1..n,1..n) * b(1..n,1..m). c must not be a or b.
void matmult(const rt::Array2<double>& a, const rt::Array2<double>& b, rt::Array2<double>& c, int n, int m);
// Exchanges two doubles.
void swap(double& a, double& b);

// 0-based: every element a(0..n-1, 0..m-1) = val.
void setmat(int n, int m, rt::Array2<double>& a, double val);
// 0-based: x(0..n-1) = val.
void setvec(int n, rt::Array1<double>& x, double val);
// 0-based: ziel(0..n-1, 0..m-1) = quelle(...).
void copymat(rt::Array2<double>& ziel, const rt::Array2<double>& quelle, int n, int m);
// 0-based: normaxi = largest |vektor(i)|, i = 0..n-1; 0 when n < 1.
void normmax(const rt::Array1<double>& vektor, int n, double& normaxi);

// Writers on an output unit (see core/units.h): free-format records, so each
// line begins with one blank.
// Three records: the ruler of 58 hyphens, nom, the ruler.
void writehead(int u, std::string_view nom);
// Two records: a blank record, the ruler.
void writeend(int u);
// Each row of a(1..n,1..m) (writemat1) or a(0..n-1,0..m-1) (writemat) with
// "(10E14.6)": ten values a line, every row starting a new line.
void writemat1(int u, int n, int m, const rt::Array2<double>& a);
void writemat(int u, int n, int m, const rt::Array2<double>& a);
// The n elements of x(1..n) (writevec1) or x(0..n-1) (writevec) with
// "(10E13.6)": ten values a line.
void writevec1(int u, int n, const rt::Array1<double>& x);
void writevec(int u, int n, const rt::Array1<double>& x);

// Readers from a record source (a file or lines in memory). Each row of the
// matrix is one free-format read of m values starting on a new record and
// possibly running over several; a vector is one free-format read of n
// values. At the end of the input or at an unreadable value the read stops
// and the elements not yet read keep their values; the status tells which:
// 0, -1 at the end of the input, > 0 for an unreadable value.
[[nodiscard]] int readmat1(rt::RecordSource& u, int n, int m, rt::Array2<double>& a);
[[nodiscard]] int readmat(rt::RecordSource& u, int n, int m, rt::Array2<double>& a);
[[nodiscard]] int readvec1(rt::RecordSource& u, int n, rt::Array1<double>& x);
[[nodiscard]] int readvec(rt::RecordSource& u, int n, rt::Array1<double>& x);

}  // namespace matrix
