/*
 * Turns a settings text of fixed lines and columns into the shared state variables, each value
 * fetched by line number and format through one reader that only moves forward. The parsers chain
 * their reads with &&, so the first failure stops the rest and its status stays in the reader,
 * while values read before it remain in the state. The 84-line parser then checks the counts and
 * completes the settings; the 53-line parser ends with its reads. The file readers add the loading
 * of the text and pass the outcome to refuse.
 */
#include "instruments/kavros_settings.h"

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_libs.h"
#include "core/text.h"

namespace kavros {

namespace sv = state_variables;

namespace {

// Sequential reader of a settings text: each call takes the next line.
class FieldReader {
 public:
  // The file name serves the statuses alone; nothing is opened here.
  FieldReader(std::string_view text, std::string_view file) : src_(text), file_(file) {}
  // Reads line `line` (the lines between are skipped) with the format list
  // into target; false (with the status set) at a short file or an
  // unreadable value.
  template <class T>
  bool field(long line, std::string_view format, T& target, std::string_view name) {
    // Line numbers must rise from call to call: there is no way back, and asking twice for the
    // same line would take the one after it.
    if (!skip_to(line, name)) return false;
    std::string record;
    if (!src_.next(record)) return short_file(line, name);
    // The record gets a source of its own, so a format cannot run on into the next line of the
    // file.
    rt::LinesSource one(std::vector<std::string>{record});
    // Reading into a copy leaves target with its former value when the read fails.
    T v = target;
    if (rt::readf(one, format, v) != 0) {
      st_ = Status::fail_record(file_, line, name, "unreadable value");
      return false;
    }
    target = v;
    return true;
  }
  const Status& status() const { return st_; }

 private:
  bool skip_to(long line, std::string_view name) {
    std::string record;
    while (src_.line() < line - 1)
      if (!src_.next(record)) return short_file(line, name);
    return true;
  }
  bool short_file(long line, std::string_view name) {
    st_ = Status::fail_record(file_, line, name,
                              "the file ends at line " + std::to_string(src_.line()) + " (line " +
                                  std::to_string(line) + " needed)");
    return false;
  }
  rt::LinesSource src_;
  std::string file_;
  Status st_;
};

// Fetches a four-character text; col 25 gives the format (T25,A4), that is columns 25 to 28. When
// the read fails, ok turns false and the empty text is returned, which the caller stores before
// its loop ends.
std::string a4(FieldReader& r, long line, int col, std::string_view name, bool& ok) {
  std::string s;
  std::string f = "(T" + std::to_string(col) + ",A4)";
  ok = ok && r.field(line, f, s, name);
  return s;
}

// Builds the field name shown in a status: base "calibration_reference_", 3 and "_first" give
// "calibration_reference_3_first".
std::string named(std::string_view base, int i, std::string_view tail = {}) {
  return std::string(base) + std::to_string(i) + std::string(tail);
}

// The line numbers given here are those of the 84-line layout; the 53-line layout holds the same
// counts on other lines. Keeping as many shots as were done is accepted.
Status refuse_counts(std::string_view file) {
  if (sv::number_of_samples_sites <= 0)
    return Status::fail_record(file, 32, "number_of_samples_sites", "must be 1 or more (the samples cannot be formed)");
  if (sv::number_of_samples_shots_done <= 0)
    return Status::fail_record(file, 34, "number_of_samples_shots_done", "must be 1 or more");
  if (sv::number_of_samples_shots_keep > sv::number_of_samples_shots_done)
    return Status::fail_record(file, 35, "number_of_samples_shots_keep",
                               "more shots kept (" + std::to_string(sv::number_of_samples_shots_keep) +
                                   ") than done (" + std::to_string(sv::number_of_samples_shots_done) + ")");
  return {};
}

Status read_named_file(const std::string& name, Status (*parse)(std::string_view, std::string_view)) {
  const std::string file(rt::trim(name));
  auto text = rt::read_file(file);
  if (!text) {
    // The -1 and the empty name stand for no line and no field, as the failure concerns the whole
    // file.
    Status st = Status::fail(file, -1, "", "the settings file is missing or cannot be read");
    refuse(st);
    return st;
  }
  Status st = parse(*text, file);
  refuse(st);
  return st;
}

}  // namespace

void yes_to_int(std::string_view string, int& result) {
  sv::yes = "yes ";
  const std::string s = rt::pad(string, 4);
  // The length without trailing blanks decides how many characters are compared: "y" compares one,
  // "yesx" compares four and fails against the blank that ends "yes ". A blank text compares none
  // and so gives 1.
  const int n = static_cast<int>(rt::len_trim(s));
  result = rt::lsamen(n, s, sv::yes) ? 1 : 0;
}

Status parse_libs_ini_file2(std::string_view text, std::string_view file) {
  FieldReader r(text, file);
  // The reads stand in rising line order because the reader cannot go back; a further field has to
  // be inserted at the place of its line.
  bool ok = r.field(17, "(T15,I4)", sv::nb_sites_min, "nb_sites_min") &&
            r.field(19, "(T17,F4.0)", sv::tolerance, "tolerance") &&
            r.field(20, "(T15,I4)", sv::number_shots_min, "number_shots_min") &&
            r.field(23, "(T23,I4)", sv::number_of_reference_sample, "number_of_reference_sample");
  for (int i = 1; i <= 6 && ok; ++i)
    sv::c_measure_at_location(i) = a4(r, 24 + i, 25, named("c_measure_at_location_", i), ok);
  ok = ok && r.field(32, "(T26,I4)", sv::number_of_samples_sites, "number_of_samples_sites") &&
       r.field(33, "(T29,I4)", sv::number_of_references_sites, "number_of_references_sites") &&
       r.field(34, "(T31,I6)", sv::number_of_samples_shots_done, "number_of_samples_shots_done") &&
       r.field(35, "(T31,I6)", sv::number_of_samples_shots_keep, "number_of_samples_shots_keep") &&
       r.field(36, "(T34,I6)", sv::number_of_references_shots_done, "number_of_references_shots_done") &&
       r.field(37, "(T34,I6)", sv::number_of_references_shots_keep, "number_of_references_shots_keep") &&
       r.field(42, "(T27,F15.8)", sv::first_limit_of_detection, "first_limit_of_detection") &&
       r.field(43, "(T14,F15.8)", sv::first_begin, "first_begin") &&
       r.field(44, "(T12,F15.8)", sv::first_end, "first_end") &&
       r.field(47, "(T15,F15.8)", sv::second_begin, "second_begin") &&
       r.field(48, "(T13,F15.8)", sv::second_end, "second_end") &&
       r.field(51, "(T14,F15.8)", sv::third_begin, "third_begin") &&
       r.field(52, "(T12,F15.8)", sv::third_end, "third_end");
  for (int i = 1; i <= 6 && ok; ++i)
    ok = r.field(53 + i, "(T33,F15.8)", sv::calibration_reference_first(i),
                 named("calibration_reference_", i, "_first"));
  for (int i = 1; i <= 6 && ok; ++i)
    ok = r.field(60 + i, "(T33,F15.8)", sv::calibration_reference_second(i),
                 named("calibration_reference_", i, "_second"));
  for (int i = 1; i <= 6 && ok; ++i)
    sv::c_use_reference_first(i) = a4(r, 67 + i, 25, named("c_use_reference_", i, "_first"), ok);
  // The text starts at column 26 in this group, against 25 in the group above.
  for (int i = 1; i <= 6 && ok; ++i)
    sv::c_use_reference_second(i) = a4(r, 74 + i, 26, named("c_use_reference_", i, "_second"), ok);
  ok = ok && r.field(83, "(T29,I4)", sv::calibration_fit_mode_first, "calibration_fit_mode_first") &&
       r.field(84, "(T30,I4)", sv::calibration_fit_mode_second, "calibration_fit_mode_second");
  if (!ok) return r.status();
  // The counts are judged before anything is derived, so a refused file leaves the windows without
  // the offset.
  if (Status st = refuse_counts(file); !st.ok) return st;

  // The fit modes of the file never take effect: aluminium follows the power
  // law, iron the linear law.
  sv::calibration_fit_mode_first = 2;
  sv::calibration_fit_mode_second = 1;
  sv::sel_al = 2;
  sv::sel_fe = 1;
  // The windows are read afresh at every pass, so the offset is added once.
  for (double* w : {&sv::first_begin, &sv::first_end, &sv::second_begin, &sv::second_end, &sv::third_begin,
                    &sv::third_end})
    *w += sv::offsetwavelength;
  for (int i = 1; i <= 6; ++i) yes_to_int(sv::c_measure_at_location(i), sv::measure_at_location(i));
  for (int i = 1; i <= 6; ++i) yes_to_int(sv::c_use_reference_first(i), sv::ind_calib_used_al(i));
  for (int i = 1; i <= 6; ++i) yes_to_int(sv::c_use_reference_second(i), sv::ind_calib_used_fe(i));
  // The second zinc window: single-precision constants, widened, not shifted.
  sv::fourth_begin = static_cast<double>(255.4f);
  // Widening keeps the single-precision rounding: 255.4f becomes about 255.399994 and 256.2f about
  // 256.200012. Plain double constants would move the window's edges slightly.
  sv::fourth_end = static_cast<double>(256.2f);
  return {};
}

Status read_libs_ini_file2() {
  Status st = read_named_file(sv::ini_file, parse_libs_ini_file2);
  if (!st.ok) return st;
  rt::outl(sv::sel_al, sv::sel_fe, rt::trim(sv::c_use_reference_second(6)));
  libs_pause();
  return st;
}

Status parse_libs_ini_file(std::string_view text, std::string_view file) {
  FieldReader r(text, file);
  const bool ok =
      r.field(13, "(T20,I4)", sv::black_noise_level, "black_noise_level") &&
      r.field(18, "(T24,F15.8)", sv::confidence_level_site, "confidence_level_site") &&
      r.field(19, "(T18,F15.8)", sv::correlation_min, "correlation_min") &&
      r.field(20, "(T15,I4)", sv::nb_sites_min, "nb_sites_min") &&
      r.field(27, "(T26,I4)", sv::number_of_samples_sites, "number_of_samples_sites") &&
      r.field(28, "(T29,I4)", sv::number_of_references_sites, "number_of_references_sites") &&
      r.field(29, "(T31,I6)", sv::number_of_samples_shots_done, "number_of_samples_shots_done") &&
      r.field(30, "(T31,I6)", sv::number_of_samples_shots_keep, "number_of_samples_shots_keep") &&
      r.field(31, "(T34,I6)", sv::number_of_references_shots_done, "number_of_references_shots_done") &&
      r.field(32, "(T34,I6)", sv::number_of_references_shots_keep, "number_of_references_shots_keep") &&
      r.field(37, "(T27,F15.8)", sv::first_limit_of_detection, "first_limit_of_detection") &&
      r.field(38, "(T14,F15.8)", sv::first_begin, "first_begin") &&
      r.field(39, "(T12,F15.8)", sv::first_end, "first_end") &&
      r.field(42, "(T15,F15.8)", sv::second_begin, "second_begin") &&
      r.field(43, "(T13,F15.8)", sv::second_end, "second_end") &&
      r.field(46, "(T14,F15.8)", sv::third_begin, "third_begin") &&
      r.field(47, "(T12,F15.8)", sv::third_end, "third_end") &&
      r.field(48, "(T32,F15.8)", sv::calibration_reference_a_first, "calibration_reference_a_first") &&
      r.field(49, "(T32,F15.8)", sv::calibration_reference_b_first, "calibration_reference_b_first") &&
      r.field(50, "(T32,F15.8)", sv::calibration_reference_c_first, "calibration_reference_c_first") &&
      r.field(51, "(T33,F15.8)", sv::calibration_reference_a_second, "calibration_reference_a_second") &&
      r.field(52, "(T33,F15.8)", sv::calibration_reference_b_second, "calibration_reference_b_second") &&
      r.field(53, "(T33,F15.8)", sv::calibration_reference_c_second, "calibration_reference_c_second");
  return ok ? Status{} : r.status();
}

Status read_libs_ini_file() { return read_named_file(sv::ini_file, parse_libs_ini_file); }

}  // namespace kavros
