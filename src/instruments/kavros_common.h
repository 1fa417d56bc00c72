// kavros: helpers the LIBS tools share: the refusal line of a reader's
// status, the pause, the blank renamer of a data folder and the printer of
// an instrument list.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>


namespace kavros {

// Outcome of a LIBS reader: ok, or the file, line and field where it failed.
struct Status {
  bool ok = true;
  std::string file;
  long line = 0;  // 0: not a matter of one line
  std::string field;
  std::string reason;
  // "<file>: line <n>, field <f>: <reason>" (parts left out when unset).
  std::string message() const;
  // A failure of the whole file (offset is not used by the text readers).
  static Status fail(std::string_view file, long offset, std::string_view field, std::string_view reason);
  static Status fail_record(std::string_view file, long line, std::string_view field, std::string_view reason);
};

// Writes "?? <status message>" on the console (nothing for an ok status).
void refuse(const Status& st);

// The pause between a settings read and the spectra: a notice on the error
// stream, then one line from standard input. Exactly "go" resumes; any other
// line ends the program with status 0 (the user chose to stop); end of input
// stops the program with a non-zero status.
void libs_pause();

// Replaces every blank by "_" in the names of the entries of folder, on
// disk. An entry whose new name is taken already is left as it is, with a
// "?? " line naming both; a link is renamed itself, never followed.
void rename_blanks(const std::filesystem::path& folder);

// One entry of an instrument list.
struct ListLine {
  std::string date;  // 18 characters
  std::string name;
};
// Prints the instrument list: a blank line, "LIST OF <kind> FOUND IN
// DIRECTORY" from column 5, a blank line, three head lines, then per entry a
// dated, numbered line and a separator line.
void print_instrument_list(std::string_view kind, const std::vector<ListLine>& lines);
// The numbered line of entry i.
std::string instrument_list_line(int i, std::string_view date, std::string_view name);

// The listing the folder and log pickers write and read back:
// <kolva_direc>/bin/temp.txt (the current directory when kolva_direc is blank).
std::filesystem::path listing_file();

}  // namespace kavros
