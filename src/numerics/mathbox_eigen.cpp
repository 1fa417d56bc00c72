// Symmetric eigen decomposition with LAPACK dsyev and the stiffness report.
#include "numerics/mathbox_eigen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/fatal.h"
#include "core/format.h"

// Computes eigenvalues and eigenvectors of symmetric matrices with LAPACK's dsyev and prints a
// report for a 6x6 stiffness matrix. test_eigen does the work on 1-based arrays, while eigenvv and
// egstif size the result arrays, call it and then spread or print the results. The two trailing
// arguments of dsyev_ are the lengths of the character arguments.
extern "C" void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
                       double* work, const int* lwork, int* info, std::size_t jobz_len, std::size_t uplo_len);

namespace mathbox {

void test_eigen(const rt::Array2<double>& matrix, int m, int n, rt::Array2<double>& ev,
                rt::Array1<double>& wr) {
  if (static_cast<long>(wr.size()) != n || ev.extent(1) != m || ev.extent(2) != n)
    rt::fatal("test_eigen: wr must have n elements and ev m x n");
  rt::Array2<double> a;
  rt::Array1<double> w;
  // dsyev overwrites its input with the eigenvectors, so it works on this copy and the caller's
  // matrix stays unchanged.
  a.allocate(m, n);
  w.allocate(n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= m; ++i) a(i, j) = matrix(i, j);
  const int lda = std::max(m, 1);
  int info = 0;
  if (n >= 1) {
    // Workspace query first; the workspace is then made the size the query
    // returns (no cap, so that any order gets the workspace it needs).
    double query = 0.0;
    // An lwork of -1 asks dsyev only for the best workspace size, returned in query.
    int lwork = -1;
    dsyev_("Vectors", "Upper", &n, a.data(), &lda, w.data(), &query, &lwork, &info, 7, 5);
    // dsyev needs at least 3n - 1 elements, which is 17 for n = 6.
    lwork = std::max(static_cast<int>(query), std::max(1, 3 * n - 1));
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dsyev_("Vectors", "Upper", &n, a.data(), &lda, w.data(), work.data(), &lwork, &info, 7, 5);
  }
  // A positive info means that the iteration did not converge, so the results are not copied out.
  if (info > 0) {
    rt::outl("The algorithm failed to compute eigenvalues.");
    rt::stop("The algorithm failed to compute eigenvalues.", 1);
  }
  for (int i = 1; i <= n; ++i) wr(i) = w(i);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= m; ++i) ev(i, j) = a(i, j);
}

void eigenvv(const rt::Array2<double>& rank2, const rt::Array2<double>& rank4, rt::Array2<double>& ev,
             rt::Array1<double>& ev1, rt::Array1<double>& ev2, rt::Array1<double>& ev3,
             rt::Array1<double>& wr, rt::Array1<double>& wi, rt::Array1<double>& wr1, int n, int fp_out,
             int l) {
  // Only ev, wr and wi are allocated here; ev1, ev2, ev3 and wr1 must already have elements 1 to
  // 3.
  ev.allocate(3, 3);
  wr.allocate(3);
  wi.allocate(3);
  test_eigen(rank2, 3, 3, ev, wr);
  for (int i = 1; i <= 3; ++i) {
    ev1(i) = ev(i, 1);
    ev2(i) = ev(i, 2);
    ev3(i) = ev(i, 3);
    wr1(i) = wr(i);
  }
}

void egstif(const rt::Array2<double>& stif) {
  // The report describes the stiffness matrix itself: its six eigenvectors
  // and eigenvalues.
  rt::Array2<double> ev;
  rt::Array1<double> wr;
  ev.allocate(6, 6);
  wr.allocate(6);
  // The decomposition uses the unscaled matrix; the factor 1e-9 is applied only when printing, and
  // the eigenvectors are printed with factor 1.
  test_eigen(stif, 6, 6, ev, wr);
  auto row = [](const rt::Array2<double>& x, int i, double scale) {
    std::vector<rt::Item> items;
    for (int j = 1; j <= 6; ++j) items.emplace_back(x(i, j) * scale);
    return rt::format("(10(' ',F8.2))", items);
  };
  rt::outl(" Stiffness tensor :");
  for (int i = 1; i <= 6; ++i) rt::out(row(stif, i, 1.0e-9));
  rt::outl("Normalized Eigenvectors (in columns):");
  for (int i = 1; i <= 6; ++i) rt::out(row(ev, i, 1.0));
  rt::outl(" ");
  rt::outl("Eigenvalues (*1e-9):");
  std::vector<rt::Item> items;
  for (int i = 1; i <= 6; ++i) items.emplace_back(wr(i) * 1.0e-9);
  rt::out(rt::format("(' ',6F10.3 )", items));
}

}  // namespace mathbox
