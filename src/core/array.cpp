/*
 * Words the faults found by the array checks and passes them to fatal, with the caller's source
 * location except when memory runs out.
 */
#include "core/array.h"

#include <string>

namespace rt::detail {

void array_index_fault(const char* what, int dim, long index, long lo, long hi,
                       const std::source_location& where) {
  // Index 5 on bounds 1 to 4 reads "index 5 of dimension 1 outside 1:4"; an empty 1-based
  // dimension shows as 1:0.
  std::string msg = std::string(what) + ": index " + std::to_string(index) + " of dimension " +
                    std::to_string(dim) + " outside " + std::to_string(lo) + ":" + std::to_string(hi);
  fatal(msg, where);
}

void array_state_fault(const char* what, const std::source_location& where) { fatal(what, where); }

void array_dim_fault(int dim, int rank, const std::source_location& where) {
  fatal("dimension " + std::to_string(dim) + " of an array of " + std::to_string(rank) + " indices", where);
}

void array_memory_fault(std::size_t bytes) {
  fatal("no memory for an array of " + std::to_string(bytes) + " bytes");
}

}  // namespace rt::detail
