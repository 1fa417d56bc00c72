// metmod: the data-file dialogue the statistics tools share (pick a table in
// user/Metallography, show its head, choose a column), the reading of its
// records, the result folders and files, and the fit log read-back.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "core/files.h"
#include "core/format.h"
#include "models/metmod_record.h"

namespace metmod {

// The folder of the grain tables, relative to the installation directory.
inline constexpr std::string_view metallography = "user/Metallography";

// A picked table. fil is the tools' name table (20 names, element k is
// fil[k - 1]): 1 the folder, 2 the file name, 3 its path "./<folder>/<name>";
// the tools add their result paths.
struct DataFile {
  std::vector<std::string> fil = std::vector<std::string>(20);
  int nc = 0;                      // columns (words of the first record)
  int n = 0;                       // records: counted lines less the header
  std::vector<std::string> names;  // the nc column names (20 characters each)
};

// "./<folder>/stats/<prefix><name><suffix>": a result path of the name table.
std::string result_path(const DataFile& d, std::string_view prefix, std::string_view suffix = {});

// Lists the folder into ./bin/tmp/tempfile.txt, lets the user pick an entry,
// builds fil(1..3), counts lines and columns and shows the head of the file.
// False, with a console line naming the entry, for an entry that is no
// readable file or holds no record; false at the end of input.
[[nodiscard]] bool pick_data_file(DataFile& d);

// Asks "(/,' >> Frequency count on column # ',$)" until the answer is a
// column of the table ("  Column not available " otherwise). False at the
// end of input.
[[nodiscard]] bool ask_column(const DataFile& d, int& col);

// The n records of the table, nc values each: t(i, c). False, with a console
// line naming the file and line, when a record holds fewer numbers or one
// that is not a finite number.
[[nodiscard]] bool read_records(const DataFile& d, rt::Array2<double>& t);

// Makes <folder>/stats and <folder>/stats/tmp when missing. False, with a
// console line, when they cannot be made or are links.
[[nodiscard]] bool result_folders();

// Replaces a result file of the data folder `folder` whole; a failure (a
// path that leaves the folder through a link included) keeps the old file
// and writes one "?? " line naming it and why, ending " (the old file is
// kept)" only when a file of that name stood there.
[[nodiscard]] bool save_table(const rt::Within& folder, std::string_view path, std::string_view content);
// The data folder of the statistics tools' tables (user/Metallography).
rt::Within tables_folder();

// Removes a file (no error when absent).
void remove_file(std::string_view path);

// Reads the first `lines` lines of a fit log, two numbers each, into
// v[2 (i - 1)] and v[2 (i - 1) + 1]. Pairs of a missing file or an unreadable
// line are NaN, and a console line says so. True when all were read.
bool read_fit_log(std::string_view path, int lines, double* v);

// One line of a console summary: the label and, unless the format is empty,
// the value written after it with the format list (which takes the label
// first: "(A,F8.2)", "(A,I8)", "(A,A)"). An empty label and format is an empty
// line.
struct SummaryLine {
  std::string label;
  std::string_view format;
  rt::Item value = rt::Item(0);
};
void write_summary(std::initializer_list<SummaryLine> lines);

// Asks a question until the answer is one integer accepted by ok; false at
// the end of input. `question` is a format list that leaves the line open.
template <class Ok>
[[nodiscard]] bool ask_int(std::string_view question, int& v, Ok ok);

}  // namespace metmod

#include "core/console.h"

namespace metmod {

template <class Ok>
bool ask_int(std::string_view question, int& v, Ok ok) {
  for (;;) {
    rt::outf(question);
    int x = 0;
    const int st = rt::ask(x);
    if (st < 0) {
      rt::outln();
      return false;
    }
    if (st == 0 && ok(x)) {
      v = x;
      return true;
    }
  }
}

}  // namespace metmod
