// The models' input texts: parse_flow_test (the simulator tools' flow-test
// tables), parse_micro_input (the HAZ input.txt) and parse_fit_log (the grain
// tools' fit logs). Every text is read whole, every value a finite number
// (a time profile rising), or refused with a message naming the file and a
// line, the caller's record unchanged; a fit log line that holds no pair is
// NaN and named. What was read, written back as list records in the same
// layout, reads back equal.
//
// Input: one byte, the reader by byte % 3 and its counts (rows and columns,
// the profile or not, the fit lines) from byte / 3, then the text.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"
#include "fuzz_support.h"
#include "models/metmod_haz.h"
#include "models/metmod_text_readers.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::same;
using kolva_fuzz::shown;

// Reads a table, rebuilds its text from the parsed record and reads that again, so the two records
// can be compared value by value. nl counts the title line too: nl = 4 asks for three data rows,
// and nl = 1 for a title alone.
void flow(std::string_view text, int nl, int nc) {
  metmod::FlowTest t;
  // Marker values no accepted table could keep together: rows is nl - 1 on success, so never
  // negative. A refusal must leave both as they are.
  t.title = "untouched";
  t.rows = -7;
  std::string msg;
  if (!metmod::parse_flow_test(text, "fuzz.txt", nl, nc, t, msg)) {
    if (!msg.starts_with("?? fuzz.txt ")) property_failed("a refusal without the file's name", msg);
    if (t.title != "untouched" || t.rows != -7) property_failed("a refusal changed the table", shown(text));
    return;
  }
  if (t.rows != nl - 1 || t.nc != nc || t.title.size() > 255)
    property_failed("a table of another size", shown(text));
  std::string back = t.title + "\n";
  for (int i = 1; i <= t.rows; ++i) {
    for (int k = 1; k <= nc; ++k) {
      if (!std::isfinite(t.val(i, k))) property_failed("a value that is not finite", shown(text));
      // No separator is added here, so the read back relies on the blanks rt::list itself puts
      // around a value.
      back += rt::list(t.val(i, k));
    }
    back += "\n";
  }
  metmod::FlowTest again;
  if (!metmod::parse_flow_test(back, "fuzz.txt", nl, nc, again, msg))
    property_failed("a written table does not read back", msg + "\n" + shown(back));
  // A title ending in a carriage return would form a CRLF line end with the newline added above,
  // so its title is not compared. The values below still are.
  if (!t.title.ends_with('\r') && again.title != t.title)
    property_failed("the title read back differs", shown(back));
  for (int i = 1; i <= t.rows; ++i)
    for (int k = 1; k <= nc; ++k)
      if (!same(t.val(i, k), again.val(i, k))) property_failed("a value read back differs", shown(back));
}

// The same round trip for the compositions and, when points is set, the time and temperature
// pairs.
void micro(std::string_view text, bool points) {
  metmod::MicroInput in;
  in.cwt.fill(-1.0);
  // One pair is put in beforehand to serve both outcomes: a refusal must keep it, and a read
  // without a profile must have emptied the list.
  in.points = {{-1.0, -1.0}};
  std::string msg;
  bool profile = false;
  if (!metmod::parse_micro_input(text, points, in, msg, profile)) {
    if (!msg.starts_with("?? " + std::string(metmod::kMicroInput) + " line "))
      property_failed("a refusal without the file and the line", msg);
    if (in.cwt[0] != -1.0 || in.points.size() != 1)
      property_failed("a refusal changed the input", shown(text));
    if (profile && !points) property_failed("a profile read without one asked", shown(text));
    return;
  }
  std::string back = "title\n";
  for (double c : in.cwt) {
    if (!std::isfinite(c)) property_failed("a composition that is not finite", shown(text));
    back += rt::list(c);
  }
  back += "\n";
  if (!points) {
    if (!in.points.empty()) property_failed("points read without a profile asked", shown(text));
  } else {
    // Three filler lines stand between the compositions and the first pair. The input's own are
    // not kept in the record, so fixed ones take their place.
    back += "line 3\n 1 2\n time temperature\n";
    for (std::size_t i = 0; i < in.points.size(); ++i) {
      const auto [a, b] = in.points[i];
      if (!std::isfinite(a) || !std::isfinite(b)) property_failed("a point that is not finite", shown(text));
      // Written as a negated comparison so that equal times fail as well: 1, 2, 2 stops at the
      // third point.
      if (i > 0 && !(a > in.points[i - 1].first)) property_failed("a time that does not rise", shown(text));
      back += rt::list(a, b) + "\n";
    }
  }
  metmod::MicroInput again;
  if (!metmod::parse_micro_input(back, points, again, msg, profile))
    property_failed("a written input does not read back", msg + "\n" + shown(back));
  for (std::size_t i = 0; i < 8; ++i)
    if (!same(in.cwt[i], again.cwt[i])) property_failed("a composition read back differs", shown(back));
  // The sizes are compared first because the loop below indexes both lists by the length of the
  // first.
  if (again.points.size() != in.points.size()) property_failed("another profile read back", shown(back));
  for (std::size_t i = 0; i < in.points.size(); ++i)
    if (!same(in.points[i].first, again.points[i].first) ||
        !same(in.points[i].second, again.points[i].second))
      property_failed("a point read back differs", shown(back));
}

void fit_log(std::string_view text, int lines) {
  // The parser gets a bare pointer, so the room for two values per line must exist before the
  // call.
  std::vector<double> v(static_cast<std::size_t>(2 * lines), -1.0);
  std::vector<std::string> notes;
  const bool ok = metmod::parse_fit_log(text, "fuzz.log", lines, v.data(), notes);
  std::size_t unread = 0;
  std::string back;
  for (int i = 0; i < lines; ++i) {
    const double a = v[static_cast<std::size_t>(2 * i)], b = v[static_cast<std::size_t>(2 * i + 1)];
    if (std::isnan(a) && std::isnan(b)) {
      // unread is also the index of the next note, which makes the notes follow the order of the
      // lines, one for each NaN pair.
      if (unread >= notes.size() ||
          notes[unread] != " >> Line " + std::to_string(i + 1) +
                               " of the fit log fuzz.log holds no fitted pair: its values are NaN")
        property_failed("a pair left NaN without its line named", shown(text));
      ++unread;
      // A readable placeholder keeps the later pairs on their own line numbers and lets the second
      // read succeed as a whole.
      back += "0 0\n";
      continue;
    }
    // A pair with just one NaN gets past the test above and is caught here.
    if (!std::isfinite(a) || !std::isfinite(b))
      property_failed("a pair read half or not finite", shown(text));
    back += rt::list(a, b) + "\n";
  }
  // Notes left over after the loop would name lines that did give a pair.
  if (unread != notes.size() || ok != (unread == 0))
    property_failed("notes and the status disagree", shown(text));
  std::vector<double> again(v.size());
  notes.clear();
  if (!metmod::parse_fit_log(back, "fuzz.log", lines, again.data(), notes))
    property_failed("written pairs do not read back", shown(back));
  // NaN entries are skipped, since their placeholder line reads back as zeros.
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!std::isnan(v[i]) && !same(v[i], again[i])) property_failed("a pair read back differs", shown(back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t b = in.byte();
  const int c = b / 3;
  switch (b % 3) {
    // For example, byte 45 gives reader 0 and c = 15, so nl = 4 and nc = 3: a title and three rows
    // of three values. The ranges are 1 to 6 for nl and 1 to 5 for nc.
    case 0: flow(in.rest_view(), 1 + c % 6, 1 + (c / 6) % 5); break;
    case 1: micro(in.rest_view(), (c & 1) != 0); break;
    default: fit_log(in.rest_view(), 1 + c % 4); break;
  }
  return 0;
}
