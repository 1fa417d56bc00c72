// zupelbox: what the export files of the multi-file window share: the table
// file they are written to, the free-form line layout of their records, and
// the checks of the window's tables that every export makes before it writes.
//
// Free-form lines: one leading blank, numbers as single-precision values (9
// significant digits, the gfortran list-directed layout), a blank between a
// number and its neighbour, texts joined to a text before them without a
// blank. Data lines end with " \r" before the line feed.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "core/files.h"

namespace zupelbox {

// One export table, complete or not at all: the lines go to a temporary file
// beside it, which replaces the table only when close() finds every line
// written. A file that cannot be opened or written is reported on the console
// with its path (" ?? <path> cannot be written"), the old table stays, and
// the caller skips it; nothing else is lost. A table that is a symbolic link
// is not written through, and a table is written inside its dataset's folder
// only (a sub-folder that is a link leading out of it is refused).
class DaskorTable {
 public:
  // Starts the table at path, in the dataset folder (jname); reports a
  // failure on the console.
  DaskorTable(const rt::Within& dataset, const std::filesystem::path& path);
  bool ok() const { return out_.ok(); }
  // A record as it stands and its line feed.
  void line(std::string_view record);
  // Free-form line of the values as single-precision numbers, then the
  // carriage-return item and the line feed:
  // "   1.50000000       2.00000000     \r\n".
  void values(std::span<const double> v);
  // Puts the table in place; false, with the console line, when a write failed.
  [[nodiscard]] bool close();
  const std::filesystem::path& path() const { return path_; }

 private:
  void flush();
  std::filesystem::path path_;
  rt::AtomicWriter out_;
  std::string pending_;  // lines not yet handed to the file, written in large blocks
};

// What an export did to the disk: the tables it put in place and the tables
// or folders it could not write (each of those also named on the console), in
// the order of the files. Both empty: the export refused before its first
// file (the console says why) or had no file to write.
struct DaskorWritten {
  std::vector<std::filesystem::path> written, failed;
  std::string refusal;  // why nothing was written, when the request itself was refused
};

// Closes the table and files it under written or failed.
void daskor_close(DaskorTable& out, DaskorWritten& status);

// The free-form data record of the values (single precision) ended by the
// carriage-return item, without the line feed. Every data line of the export
// files is made here. It gives the bytes of daskor_values_record_engine
// (rt::list_record of rt::Single items and "\r") about three times faster:
// the export tables run to millions of values.
std::string daskor_values_record(std::span<const double> v);
// The same record made by the format engine item by item (the reference).
std::string daskor_values_record_engine(std::span<const double> v);

// Path of an export file: "<folder>/<base><suffix>", the folder trimmed.
std::filesystem::path daskor_output_path(std::string_view folder, std::string_view base,
                                         std::string_view suffix);

// Checks the arguments every export reads before it writes anything: a
// dataset folder, 0 to 10 files with a path and a line count each, nc >= 1
// columns, a graph number 1 to 4 and, when tflow is given, a graph matrix with
// at least nc columns, n files and that graph. False, with a console line
// naming the export (what) and the fault, when one does not hold.
[[nodiscard]] bool daskor_tables_ok(std::string_view what, std::string_view folder, int n,
                                    const rt::Array1<std::string>& fil, const rt::Array1<int>& nwf, int nc,
                                    int inde, const rt::Array4<double>* tflow);

// Number of data lines of file i that the graph matrix holds: nwf(i), at most
// the matrix's line extent, at least 0.
long daskor_graph_lines(const rt::Array1<int>& nwf, int i, const rt::Array4<double>& tflow);

}  // namespace zupelbox
