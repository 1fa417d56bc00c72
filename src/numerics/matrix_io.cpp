// Text writers and readers of matrices and vectors (free-format headings,
// "(10E14.6)" matrix rows, "(10E13.6)" vectors, free-format reads).
#include <string>
#include <vector>

#include "core/format.h"
#include "core/units.h"
#include "numerics/matrix.h"

namespace matrix {

namespace {
// The string is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::string& ruler() {
  static const std::string r(58, '-');
  return r;
}

// One row of a matrix with "(10E14.6)" (reversion continues a long row).
void write_row(int u, int i, int lo, int m, const rt::Array2<double>& a) {
  // The argument lo is the index base, 1 or 0, so one helper serves both families of writers; the
  // row index i must already be in that base.
  std::vector<rt::Item> items;
  items.reserve(static_cast<std::size_t>(m));
  for (int j = lo; j < lo + m; ++j) items.emplace_back(a(i, j));
  rt::write_unit(u, rt::format("(10E14.6)", items));
}

// The whole vector goes through one format call, so 23 values give lines of 10, 10 and 3.
void write_vector(int u, int lo, int n, const rt::Array1<double>& x) {
  std::vector<rt::Item> items;
  items.reserve(static_cast<std::size_t>(n));
  for (int i = lo; i < lo + n; ++i) items.emplace_back(x(i));
  rt::write_unit(u, rt::format("(10E13.6)", items));
}

// The targets are built from the elements of a themselves, so the read stores straight into the
// matrix and nothing is copied back. The status of the read is passed on unchanged.
int read_row(rt::RecordSource& u, int i, int lo, int m, rt::Array2<double>& a) {
  std::vector<rt::Target> targets;
  targets.reserve(static_cast<std::size_t>(m));
  for (int j = lo; j < lo + m; ++j) targets.emplace_back(a(i, j));
  return rt::read_list_items(u, targets);
}

// A single list read covers all n values, so they may be spread over records in any way.
int read_vector(rt::RecordSource& u, int lo, int n, rt::Array1<double>& x) {
  std::vector<rt::Target> targets;
  targets.reserve(static_cast<std::size_t>(n));
  for (int i = lo; i < lo + n; ++i) targets.emplace_back(x(i));
  return rt::read_list_items(u, targets);
}
}  // namespace

void writehead(int u, std::string_view nom) {
  rt::unitl(u, ruler());
  rt::unitl(u, nom);
  rt::unitl(u, ruler());
}

void writeend(int u) {
  rt::unitl(u);
  rt::unitl(u, ruler());
}

void writemat1(int u, int n, int m, const rt::Array2<double>& a) {
  for (int i = 1; i <= n; ++i) write_row(u, i, 1, m, a);
}

void writemat(int u, int n, int m, const rt::Array2<double>& a) {
  for (int i = 0; i < n; ++i) write_row(u, i, 0, m, a);
}

void writevec1(int u, int n, const rt::Array1<double>& x) { write_vector(u, 1, n, x); }

void writevec(int u, int n, const rt::Array1<double>& x) { write_vector(u, 0, n, x); }

int readmat1(rt::RecordSource& u, int n, int m, rt::Array2<double>& a) {
  // A short or malformed file ends the reading; later rows keep their values.
  for (int i = 1; i <= n; ++i)
    if (int st = read_row(u, i, 1, m, a); st != 0) return st;
  // Reached only when each row was read with status 0, or when n is below 1 and nothing was read.
  return 0;
}

// On a non-zero status the rows before the failing one already hold new values, so a caller must
// not take the matrix as unchanged.
int readmat(rt::RecordSource& u, int n, int m, rt::Array2<double>& a) {
  for (int i = 0; i < n; ++i)
    if (int st = read_row(u, i, 0, m, a); st != 0) return st;
  return 0;
}

int readvec1(rt::RecordSource& u, int n, rt::Array1<double>& x) { return read_vector(u, 1, n, x); }

int readvec(rt::RecordSource& u, int n, rt::Array1<double>& x) { return read_vector(u, 0, n, x); }

}  // namespace matrix
