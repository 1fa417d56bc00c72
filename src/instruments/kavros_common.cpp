/*
 * Gives the LIBS tools one way to report failures and a few console and folder helpers. A reader
 * builds a Status through fail or fail_record, refuse prints its message, and the caller decides
 * whether to go on; only the pause ends the program itself.
 */
#include "instruments/kavros_common.h"

#include <system_error>

#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_common.h"
#include "core/text.h"
#include "services/editbox_listing.h"

namespace kavros {

namespace fs = std::filesystem;

std::string Status::message() const {
  if (ok) return {};
  std::string where;
  if (line > 0) where = "line " + std::to_string(line);
  if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field ") + field;
  if (file.empty() && where.empty()) return reason;
  return file + (where.empty() ? "" : ": " + where) + ": " + reason;
}

// The offset is dropped and line is stored as 0, so the message shows no line number.
Status Status::fail(std::string_view file, long, std::string_view field, std::string_view reason) {
  return Status{false, std::string(file), 0, std::string(field), std::string(reason)};
}

Status Status::fail_record(std::string_view file, long line, std::string_view field, std::string_view reason) {
  return Status{false, std::string(file), line, std::string(field), std::string(reason)};
}

void refuse(const Status& st) {
  if (st.ok) return;
  rt::outln("?? " + st.message());
}

void libs_pause() {
  rt::errln("Pause: type go and Enter to go on, anything else ends the run.");
  std::string answer;
  const int st = rt::askf("(A)", answer);
  if (st < 0) rt::stop_on_answer(st);
  // A positive status, an answer that did not read, falls through to the stop below like any
  // answer other than go.
  if (st == 0 && answer == "go") return;
  // The user ends the run here: no fault, so the status is 0.
  rt::stop(" The run ends at the pause.", 0);
}

void rename_blanks(const fs::path& folder) {
  std::error_code ec;
  // Names are gathered before the first rename, because changing a directory during its iteration
  // leaves it unspecified which entries the iterator still returns. A folder that cannot be opened
  // gives an empty list and no message.
  std::vector<fs::path> with_blanks;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(' ') != std::string::npos) with_blanks.push_back(it->path());
  }
  // The target is tested on each turn, after the earlier renames: of "a b c" and "a_b c",
  // whichever comes first becomes "a_b_c" and the other is reported and kept.
  for (const auto& from : with_blanks) {
    std::string name = from.filename().string();
    for (char& c : name)
      if (c == ' ') c = '_';
    const fs::path to = folder / name;
    // symlink_status: a dangling link still counts as an entry that is taken.
    if (fs::exists(fs::symlink_status(to, ec))) {
      rt::outln("?? \"" + from.filename().string() + "\" is not renamed: \"" + name + "\" exists beside it in " +
                folder.string());
      continue;
    }
    if (const rt::Written w = rt::rename_entry(from, to); !w.ok())
      rt::outln("?? \"" + from.filename().string() + "\" cannot be renamed to \"" + name + "\": " + w.reason());
  }
}

// The number is right-aligned in three columns, and the name passes through shown_name before
// display. The colour codes add characters to the string but no columns on the screen.
std::string instrument_list_line(int i, std::string_view date, std::string_view name) {
  return "|  " + std::string(rt::color::green) + std::string(date) + " " + std::string(rt::color::reset) +
         " |" + std::string(rt::color::bold) + rt::fmt("(I3,$)", i) + std::string(rt::color::reset) + " -> " +
         std::string(rt::color::cyan) + editbox::shown_name(std::string(name)) +
         std::string(rt::color::reset);
}

void print_instrument_list(std::string_view kind, const std::vector<ListLine>& lines) {
  rt::outln();
  rt::outln("    LIST OF " + std::string(kind) + " FOUND IN DIRECTORY");
  rt::outln();
  rt::outln("|      Date & Time     |       Directory name");
  rt::outln("|______________________+_______________________");
  rt::outln("|                      |                        ");
  // Numbers start at 1 and follow the order of lines, so entry i on the screen is lines[i - 1].
  int i = 0;
  for (const auto& l : lines) {
    rt::outln(instrument_list_line(++i, l.date, l.name));
    rt::outln("|----------------------+--------------------------");
  }
}

fs::path listing_file() {
  const std::string dir(rt::trim(state_variables::kolva_direc));
  return fs::path(dir.empty() ? "." : dir) / "bin" / "temp.txt";
}

}  // namespace kavros
