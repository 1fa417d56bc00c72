/*
 * Reads the kit's settings into state_variables, separating the parsing of a text from the finding
 * of its file. The read_ functions build a path, load the file, call the parser and print a
 * refusal; the parsers only return a Status. PeakSearch.txt has to come before Calib_config.ini,
 * because it sets number_elements and allocates peak_selected, which decide how many selection
 * lines the second file has. Except for the peak list, parsers store their values only after the
 * last field has read.
 */
#include "instruments/kavros_config.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "services/editbox_services.h"

namespace kavros {

namespace sv = state_variables;

namespace {

// Sequential records of a configuration text, as a Fortran unit reads them:
// a free-format value on an empty line takes the next line.
template <class T>
bool finite(const T& v) {
  // The branch is chosen at compile time because the readers also take strings and integers, and
  // std::isfinite does not accept a string. NaN and infinity are what it turns away.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(v);
  else return true;
}

// Steps through the text one read at a time. A failing call stores its reason in st_ and returns
// false, so callers chain reads with && and hand back status() from the first one that failed.
class Records {
 public:
  Records(std::string_view text, std::string_view file) : src_(text), file_(file) {}
  // Consumes a line whatever it holds; only the end of the text makes it fail.
  bool skip(std::string_view name) {
    std::string r;
    if (src_.next(r)) return true;
    return fail_short(name);
  }
  template <class T>
  bool fixed(std::string_view format, T& target, std::string_view name) {
    // Reads into a copy, so a refused value leaves target untouched. The copy starts from target,
    // so a read that stores nothing keeps the earlier value.
    T v = target;
    const int st = rt::readf(src_, format, v);
    // A negative status means that the text ran out, a positive one that the characters do not
    // form a value. The two get different messages.
    if (st < 0) return fail_short(name);
    if (st > 0) return fail_value(name);
    if (!finite(v)) return fail_infinite(name);
    target = v;
    return true;
  }
  template <class T>
  bool free(T& target, std::string_view name) {
    T v = target;
    const int st = rt::readl(src_, v);
    if (st < 0) return fail_short(name);
    if (st > 0) return fail_value(name);
    if (!finite(v)) return fail_infinite(name);
    target = v;
    return true;
  }
  // Unlike free, this reads straight into the caller's variables, which may be changed after a
  // failure. Integers need no finite test.
  bool free3(int& a, int& b, int& c, std::string_view name) {
    const int st = rt::readl(src_, a, b, c);
    if (st < 0) return fail_short(name);
    if (st > 0) return fail_value(name);
    return true;
  }
  bool fail_value(std::string_view name) {
    st_ = Status::fail_record(file_, src_.line(), name, "unreadable value");
    return false;
  }
  bool fail_infinite(std::string_view name) {
    st_ = Status::fail_record(file_, src_.line(), name, "not a finite number");
    return false;
  }
  bool fail_short(std::string_view name) {
    st_ = Status::fail_record(file_, src_.line() + 1, name,
                              "the file ends after line " + std::to_string(src_.line()));
    return false;
  }
  Status& status() { return st_; }
  long line() const { return src_.line(); }

 private:
  rt::LinesSource src_;
  std::string file_;
  Status st_;
};

// No separator is added, so foldername has to end in its own slash: "data/" gives
// "data/Config/PeakSearch.txt". A blank one gives a path relative to the current directory.
std::string config_name(std::string_view below) {
  return std::string(rt::trim(sv::foldername)) + std::string(below);
}

Status read_with(const std::string& file, Status (*parse)(std::string_view, std::string_view),
                 std::string_view what) {
  auto text = rt::read_file(file);
  Status st;
  // The second test also turns away a directory or other special file. The -1 is ignored by
  // Status::fail.
  if (!text || !std::filesystem::is_regular_file(file))
    st = Status::fail(file, -1, "", std::string(what) + " is missing or cannot be read");
  else st = parse(*text, file);
  // The refusal is printed here and the status returned as well, so a caller need not print it
  // again.
  refuse(st);
  return st;
}

}  // namespace

std::vector<std::string> csv_split(std::string_view record) {
  // Only the first 1000 characters are looked at; a comma beyond them closes no field.
  sv::csv_record = std::string(rt::trim(record.substr(0, std::min<std::size_t>(record.size(), 1000))));
  sv::csv_len = static_cast<int>(sv::csv_record.size());
  std::vector<std::string> fields;
  std::size_t start = 0;
  // The loop counter and current character are shared state, so each call overwrites the last
  // one's. csv_loc counts from 1 and start from 0: in "Al,1.5,2" the comma at csv_loc 3 closes a
  // field of 3 - 1 - 0 = 2 characters and start becomes 3. The result is "Al" and "1.5"; the 2 has
  // no closing comma.
  for (sv::csv_loc = 1; sv::csv_loc <= sv::csv_len; ++sv::csv_loc) {
    sv::csv_char_old = sv::csv_char;
    sv::csv_char = sv::csv_record.substr(static_cast<std::size_t>(sv::csv_loc - 1), 1);
    if (sv::csv_char == ",") {
      fields.push_back(sv::csv_record.substr(start, static_cast<std::size_t>(sv::csv_loc - 1) - start));
      start = static_cast<std::size_t>(sv::csv_loc);
    }
  }
  sv::value_count = static_cast<int>(fields.size());
  return fields;
}

Status split_peak_line(std::string_view line, int j, std::string_view file) {
  // The cut comes before the split, so a number whose comma lies past character 255 is not a
  // field.
  const std::string whole(line.substr(0, std::min<std::size_t>(line.size(), 255)));
  sv::c_libs_element(j) = std::string(rt::trim(whole));
  const auto fields = csv_split(whole);
  // A line without a comma is accepted: its text is kept in c_libs_element, while the label and
  // positions are not set.
  if (fields.empty()) return {};
  std::string label = fields[0];
  if (label.size() > 3) {
    rt::outln("?? " + std::string(file) + ": line " + std::to_string(j) + ", label \"" + label +
              "\": longer than 3 characters, \"" + label.substr(0, 3) + "\" kept");
    label.resize(3);
  }
  // The label is stored behind one blank, so "Al" becomes " Al" and the longest label takes 4
  // characters.
  sv::libs_element(j) = " " + label;
  const std::size_t numbers = fields.size() - 1;
  if (numbers > 5)
    rt::outln("?? " + std::string(file) + ": line " + std::to_string(j) + ": " + std::to_string(numbers) +
              " numbers, the first 5 kept");
  // Field 0 is the label, so field k goes to position k without a shift. Numbers stored before an
  // unreadable one stay stored when the line is refused.
  for (std::size_t k = 1; k < fields.size() && k <= 5; ++k) {
    if (rt::strip(fields[k]).empty()) continue;
    double v = 0;
    if (rt::readl_str(fields[k], v) != 0)
      return Status::fail_record(file, j, "peak_position " + std::to_string(k),
                                 "unreadable number \"" + fields[k] + "\"");
    sv::peak_position(j, static_cast<long>(k)) = v;
  }
  return {};
}

Status parse_peak_search(std::string_view text, std::string_view file) {
  // Entries counted as the non-blank lines, read as the first lines.
  rt::LinesSource counter(text);
  bool capped = false;
  sv::number_elements = static_cast<int>(editbox::detail::count_items(counter, 100000000, capped));
  const int n = sv::number_elements;
  // The arrays are released and made again with the same n, so number_elements is a valid bound
  // for all of them. Earlier peak choices are lost here, and the configuration file has to be read
  // again after this.
  sv::libs_element.release();
  sv::c_libs_element.release();
  sv::peak_position.release();
  sv::peak_selected.release();
  sv::libs_element.allocate(n);
  sv::c_libs_element.allocate(n);
  sv::peak_position.allocate(n, 5);
  sv::peak_selected.allocate(n);
  rt::LinesSource src(text);
  std::string line;
  for (int j = 1; j <= n && src.next(line); ++j)
    if (Status st = split_peak_line(line, j, file); !st.ok) return st;
  return {};
}

Status read_peak_search() {
  sv::peaksearch = config_name("Config/PeakSearch.txt");
  // Does not go through read_with, which would refuse a missing file; here the empty text simply
  // gives a count of 0.
  auto text = rt::read_file(sv::peaksearch);
  Status st = parse_peak_search(text ? std::string_view(*text) : std::string_view(), sv::peaksearch);
  refuse(st);
  return st;
}

Status parse_config_ini(std::string_view text, std::string_view file) {
  Records r(text, file);
  std::string label;
  int method = 0;
  // && evaluates from left to right, so the calls run in the order of the file's lines and stop at
  // the first failure.
  bool ok = r.skip("line 1") && r.free(label, "result_folder_name") && r.skip("line 3") &&
            r.free(method, "method_average");
  if (ok && (method < 1 || method > 6)) {
    r.status() =
        Status::fail_record(file, r.line(), "method_average", "must be 1 to 6, is " + std::to_string(method));
    ok = false;
  }
  ok = ok && r.skip("line 5");
  // The peak choices are kept only once the whole file has read: a refusal
  // leaves the earlier ones as they were.
  std::vector<int> selected(static_cast<std::size_t>(std::max(sv::number_elements, 0)));
  for (int i = 1; ok && i <= sv::number_elements; ++i) {
    // Starts from the current choice, because fixed keeps the value it is given if the read stores
    // none. The digit stands in column 10.
    selected[static_cast<std::size_t>(i - 1)] = sv::peak_selected(i);
    ok =
        r.fixed("(T10,1I1)", selected[static_cast<std::size_t>(i - 1)], "peak_selected " + std::to_string(i));
  }
  double offset = 0;
  ok = ok && r.skip("line " + std::to_string(6 + sv::number_elements)) && r.free(offset, "offsetwavelength");
  if (!ok) return r.status();
  for (int i = 1; i <= sv::number_elements; ++i)
    sv::peak_selected(i) = selected[static_cast<std::size_t>(i - 1)];
  sv::result_folder_name = rt::cut(label, 255);
  sv::method_average = method;
  sv::offsetwavelength = offset;
  return {};
}

Status read_config_ini() {
  // The path is stored before the read, so the state names the file even when it is refused.
  sv::calibused = config_name("Config/Calib_config.ini");
  return read_with(sv::calibused, parse_config_ini, "the kit configuration file");
}

Status parse_database(std::string_view text, std::string_view file) {
  Records r(text, file);
  // Filled locally and copied as a whole after the fourth value, so a refusal leaves the earlier
  // wavelengths in place. Each number is taken from columns 5 to 14 of its line.
  rt::Fixed1<double, 4> w;
  for (int i = 1; i <= 4; ++i)
    if (!r.fixed("(T5,F10.3)", w(i), "dtb_wlength_nist " + std::to_string(i))) return r.status();
  sv::dtb_wlength_nist = w;
  return {};
}

Status read_database() {
  sv::database = config_name("Config/SimpleDatabase.txt");
  return read_with(sv::database, parse_database, "the reference wavelength file");
}

Status parse_pot_sample(std::string_view text, std::string_view file) {
  Records r(text, file);
  double al[3] = {}, fe[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (!r.skip("line " + std::to_string(3 * i + 1)) ||
        !r.fixed("(T10,F10.6)", al[i], "conc_real_al " + std::to_string(i + 1)) ||
        !r.fixed("(T10,F10.6)", fe[i], "conc_real_fe " + std::to_string(i + 1)))
      return r.status();
  }
  // Line 11 holds three integers the kit does not keep; they must read.
  int a = 0, b = 0, c = 0;
  if (!r.skip("line 10") || !r.free3(a, b, c, "line 11 integers")) return r.status();
  for (int i = 0; i < 3; ++i) {
    sv::conc_real_al(i + 1) = al[i];
    sv::conc_real_fe(i + 1) = fe[i];
  }
  return {};
}

Status read_pot_sample() {
  // This path is used as the state gives it, without the Config/ prefix of the other files.
  return read_with(std::string(rt::trim(sv::file_pot_sample)), parse_pot_sample, "the pot-sample file");
}

}  // namespace kavros
