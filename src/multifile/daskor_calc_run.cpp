// The calculation run of the multi-file window: the resume codes, the block
// order, the result store and its slices, and the scheme of every block that
// produces a result.
#include <algorithm>
#include <array>

#include "core/state_variables.h"
#include "multifile/daskor_graphs.h"
#include "multifile/graphs/daskor_fit_rows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

// Block order of a run; FFT/Filter (9) has no block.
constexpr std::array<int, 10> kBlocks = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};

int method_of(int graph) {
  switch (graph) {
    case 1: return sv::a_method;
    case 2: return sv::b_method;
    case 3: return sv::c_method;
    default: return sv::d_method;
  }
}

// Lines, columns and files of a three-index matrix (0 when unallocated).
struct Extents {
  long lines = 0, columns = 0, files = 0;
};
Extents extents(const rt::Array3<double>& m) {
  if (!m.allocated()) return {};
  return {m.extent(1), m.extent(2), m.extent(3)};
}

void copy_into_slice(int graph, const rt::Array3<double>& m, long line_limit) {
  auto& s = sv::tflow_fmatrix;
  if (!s.allocated() || graph < 1 || graph > s.extent(4)) return;
  const Extents e = extents(m);
  const long lines = std::min({e.lines, s.extent(1), line_limit});
  const long cols = std::min(e.columns, s.extent(2));
  const long files = std::min(e.files, s.extent(3));
  if (lines < 1) return;
  // Lines of one column of one file lie next to each other in both.
  for (long f = 1; f <= files; ++f)
    for (long c = 1; c <= cols; ++c) std::copy_n(&m(1, c, f), lines, &s(1, c, f, graph));
}

// The store has the data's columns, files and four slices; a store made
// otherwise (before any load) is re-created with the normal shape.
void ensure_store() {
  const auto& s = sv::tflow_fmatrix;
  if (s.allocated() && s.extent(2) == sv::nc_m3 && s.extent(3) == sv::multi_n && s.extent(4) == 4) return;
  recreate_store(sv::nline);
}

// In the Continuous mode the input of graph g is the slice last written, or
// the data when none has been written in this read-out.
void continuous_input() {
  if (sv::flow_step >= 1 && sv::flow_step <= 4) copy_slice(sv::flow_step, sv::flow_fmatrix);
  else sv::flow_fmatrix = sv::fmatrix;
}

void not_used_case(int graph) {
  if (sv::nflow == 1) copy_into_slice(graph, sv::fmatrix, sv::nline);
}

// Plot XY and Plot XYZ only assemble the data.
void assembly_case(int graph) {
  if (sv::nflow == 1) {
    if (sv::interalloc == 1) {
      recreate_store(sv::nline);
      sv::interalloc = 0;
    }
    put_slice(graph, sv::fmatrix);
    return;
  }
  if (sv::nflow != 2) return;
  if (graph == 1) {
    recreate_store(sv::nline);
    put_slice(1, sv::fmatrix);
  } else {
    continuous_input();
    put_slice(graph, sv::flow_fmatrix);
  }
  sv::flow_step = graph;
}

void graph_case(int code, int graph) {
  if (method_of(graph) != code) return;
  switch (code) {
    case 1: not_used_case(graph); break;
    case 2:
    case 3: assembly_case(graph); break;
    case 5: fit_case(graph); break;
    case 6: interpolate_case(graph); break;
    case 4:
    case 7:
    case 8:
    case 10:
    case 11: derived_case(code, graph); break;
    default: break;  // the result-producing blocks call result_block
  }
}

}  // namespace

int resume_code(int code, int graph) {
  if (code < 1 || code > 11 || code == 9 || graph < 1 || graph > 4) return -1;
  if (graph == 1) return code == 11 ? -1 : code;
  return code >= 10 ? (graph - 1) * 100 + code : code + 10 * (graph - 1);
}

void recreate_store(int lines) {
  rt::Array4<double> old = std::move(sv::tflow_fmatrix);
  sv::tflow_fmatrix.release();
  sv::tflow_fmatrix.allocate(std::max(lines, 1), std::max(sv::nc_m3, 1), std::max(sv::multi_n, 1), 4);
  if (!old.allocated()) return;
  auto& s = sv::tflow_fmatrix;
  const long n1 = std::min(old.extent(1), s.extent(1)), n2 = std::min(old.extent(2), s.extent(2)),
             n3 = std::min(old.extent(3), s.extent(3)), n4 = std::min(old.extent(4), s.extent(4));
  for (long g = 1; g <= n4; ++g)
    for (long f = 1; f <= n3; ++f)
      for (long c = 1; c <= n2; ++c)
        for (long i = 1; i <= n1; ++i) s(i, c, f, g) = old(i, c, f, g);
}

void put_slice(int graph, const rt::Array3<double>& m) { copy_into_slice(graph, m, m.allocated() ? m.extent(1) : 0); }

void copy_slice(int graph, rt::Array3<double>& out) {
  const auto& s = sv::tflow_fmatrix;
  if (!s.allocated() || graph < 1 || graph > s.extent(4)) {
    rt::renew(out, 0, 0, 0);
    return;
  }
  // The slice is one block of the store: copied whole, into the storage
  // `out` has when its extents are the same.
  const long n1 = s.extent(1), n2 = s.extent(2), n3 = s.extent(3);
  if (!out.allocated() || out.lbound(1) != 1 || out.lbound(2) != 1 || out.lbound(3) != 1 || out.extent(1) != n1 ||
      out.extent(2) != n2 || out.extent(3) != n3) {
    out.release();
    out.allocate(n1, n2, n3);
  }
  const size_t size = static_cast<size_t>(n1) * static_cast<size_t>(n2) * static_cast<size_t>(n3);
  if (size > 0) std::copy_n(s.data() + (graph - 1) * size, size, out.data());
}

void result_block(int graph, const BackEnd& back_end) {
  ensure_store();
  if (sv::nflow == 2) {
    continuous_input();
    const rt::Array3<double>& result = back_end(sv::flow_fmatrix);
    sv::flow_step = graph;
    put_slice(graph, result);
    return;
  }
  const rt::Array3<double>& result = back_end(sv::fmatrix);
  if (sv::interalloc == 1) {
    recreate_store(sv::nline);
    sv::interalloc = 0;
  }
  put_slice(graph, result);
}

void apply_method(int) {
  ensure_store();
  bool started = sv::igoto == 0 || sv::igoto == 1;
  // A code in no row starts the run at its beginning, like 0.
  bool known = started;
  for (int code : kBlocks)
    for (int g = 1; g <= 4; ++g) known = known || resume_code(code, g) == sv::igoto;
  if (!known) started = true;
  for (int code : kBlocks) {
    for (int g = 1; g <= 4; ++g) {
      if (!started && resume_code(code, g) != sv::igoto) continue;
      started = true;
      graph_case(code, g);
      if (sv::igoto != 0) return;
    }
  }
}

}  // namespace daskor
