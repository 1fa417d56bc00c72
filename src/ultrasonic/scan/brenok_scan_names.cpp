// Names of the complete scan (see the header).
#include "ultrasonic/scan/brenok_scan_names.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/text.h"

namespace brenok::scan_names {

namespace {

// Replaces from left to right without overlap and does not scan the inserted text again. from must
// not be empty, because the position would then never advance.
std::string replace_text(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t k = s.find(from, pos);
    if (k == std::string_view::npos) break;
    out.append(s.substr(pos, k - pos)).append(to);
    pos = k + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

// Removes the space character alone; tabs and other white space stay.
std::string no_blanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// Drops a single closing line end, so that formatted text can be used inside a name.
std::string one_record(std::string_view f, const auto&... a) {
  std::string s = rt::fmt(f, a...);
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

}  // namespace

std::string session_folder(std::string_view project_name, std::string_view c_date_log) {
  // The A14 field cuts the time stamp after the minute: "05_03_19_14_22_10" loses its "_10".
  std::string s = one_record("(A,'_',A14)", std::string(rt::trim(project_name)), std::string(c_date_log));
  s = no_blanks(std::move(s));
  s = rt::replace_all(s, '.', '_');
  s = rt::replace_all(s, ':', '_');
  return rt::cut(s, 1000);
}

std::string page(std::string_view prefix, int k) {
  // I3 writes 3 as two blanks and the digit, hence the blank removal, which also affects the
  // prefix. Page numbers must fit three columns.
  return no_blanks(one_record("(A,1I3,'.rst')", std::string(prefix), k));
}

std::string title(std::string_view ascan) { return replace_text(rt::trim(ascan), ".ascan", ""); }

// The extension is deleted before the dots are changed; the other way round ".ascan" would no
// longer be found.
std::string gain_stem(std::string_view ascan) { return rt::replace_all(title(ascan), '.', '-'); }

std::string table_stem(std::string_view ascan) {
  const std::string_view a = rt::trim(ascan);
  const std::size_t k = a.rfind(".ascan");
  // Keeping the dot is what gives the stem its closing "_". A name without the extension gets
  // none: "s01" stays "s01".
  const std::string_view kept = k == std::string_view::npos ? a : a.substr(0, k + 1);
  return rt::replace_all(kept, '.', '_');
}

std::string display_name(std::string_view stem) { return rt::replace_all(stem, '_', ' '); }

std::string dashed(std::string_view name) {
  return rt::replace_all(rt::replace_all(title(name), '.', '_'), '_', '-');
}

std::string sn_figure(std::string_view ascan, std::string_view cren, double lcut) {
  // A lowest frequency of 6 is formatted as " 6.0", loses its blank and ends as "6-0" once the
  // dots are changed.
  std::string s = "content/images/SNratio_" + dashed(ascan) + "-SE" + std::string(rt::trim(cren)) + "Fmin" +
                  one_record("(F4.1)", lcut);
  return rt::replace_all(no_blanks(std::move(s)), '.', '-');
}

std::string temperature_stem(std::string_view dilfile) {
  return rt::replace_all(rt::replace_all(rt::trim(dilfile), '.', '_'), '_', '-');
}

std::filesystem::path sn_table(std::string_view dataset, std::string_view session, std::string_view ascan,
                               std::string_view cren, double lcut) {
  const std::string echo = no_blanks(std::string(cren));
  // nint: halves away from zero.
  const double r = lcut < 0 ? -std::floor(-lcut + 0.5) : std::floor(lcut + 0.5);
  // The clamp keeps the conversion to int in range for huge frequencies; the limits are still far
  // too wide for two columns. A value of 4.5 rounds to 5 and gives "Fmin5".
  const std::string fmin = no_blanks(one_record("(1I2)", static_cast<int>(std::clamp(r, -1e9, 1e9))));
  const std::string file = "SNratio_" + dashed(ascan) + "-SE" + echo + "Fmin" + fmin + ".txt";
  return std::filesystem::path(std::string(rt::trim(dataset))) / std::string(rt::trim(session)) / "Misc" /
         file;
}

std::string suffixed_ascan(std::string_view ascan, std::string_view suffix) {
  const std::string a(rt::trim(ascan));
  if (suffix.empty()) return a;
  std::string n(suffix);
  // The closing "_" goes because the extension follows. table_stem of the result is again the
  // distinct stem: "x_y_01_2.ascan" gives "x_y_01_2_".
  if (n.back() == '_') n.pop_back();
  const std::size_t k = a.rfind(".ascan");
  return k == std::string::npos ? a + "_" + n : a.substr(0, k) + "_" + n + a.substr(k);
}

std::string suffixed_result(std::string_view name, std::string_view base, std::string_view suffix) {
  const std::string_view nm = rt::trim(name), b = rt::trim(base);
  if (suffix.empty()) return std::string(nm);
  // A name that does not start with the base still gets the suffix, in front: "out.txt" with "2_"
  // becomes "2_out.txt".
  if (!b.empty() && nm.starts_with(b))
    return std::string(b) + std::string(suffix) + std::string(nm.substr(b.size()));
  return std::string(suffix) + std::string(nm);
}

}  // namespace brenok::scan_names
