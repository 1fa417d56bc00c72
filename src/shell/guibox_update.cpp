/*
 * Fetches the published version text with wget, compares it with the installed one in
 * ./bin/curver.txt and tells the user the outcome or fetches a package. The callbacks at the end
 * share the helpers of the unnamed namespace and answer through message(). A version is read in
 * two ways: compare_versions decides on integer components, while version_number gives the decimal
 * number for the messages, kept in sv::upd_ver and sv::cur_ver. ./curver.txt is a working copy
 * that fetch_version_file deletes before it starts the downloader.
 */
#include "shell/guibox_update.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "shell/guibox_settings.h"
#include "shell/guibox_windows.h"

namespace guibox {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

// Splits at the dots and turns the pieces into whole numbers: "2.31.03" gives 2, 31, 3 and "2.4"
// gives 2, 40, whereas "2.4.1" keeps its 4 because the padding applies to two pieces only. One bad
// piece rejects the whole text.
std::optional<std::vector<long>> version_parts(std::string_view v) {
  v = rt::strip(v);
  if (v.empty()) return std::nullopt;
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    auto dot = v.find('.', start);
    pieces.push_back(v.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  std::vector<long> parts;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    std::string p(pieces[k]);
    // A published number such as 2.4 means 2.40: minor versions have two digits.
    if (pieces.size() == 2 && k == 1 && p.size() == 1) p += "0";
    // An empty piece, as after the dot in "2.", makes the version unreadable; it is not taken as
    // zero.
    if (p.empty()) return std::nullopt;
    long x = 0;
    auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), x);
    if (ec != std::errc() || ptr != p.data() + p.size()) return std::nullopt;
    parts.push_back(x);
  }
  return parts;
}

std::string downloader() { return sv::ope_system == 1 ? "./lib/wget/bin/wget.exe" : "wget"; }

// First item of a version file ("" when missing or empty).
std::string first_item(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  const auto text = rt::read_file(file);
  return text ? version_item(*text) : std::string();
}

// The versions as the messages show them; false, both kept as they were,
// when one of them is not a number.
bool take_versions(std::string_view published, std::string_view installed) {
  const auto upd = version_number(published), cur = version_number(installed);
  if (!upd || !cur) return false;
  sv::upd_ver = *upd;
  sv::cur_ver = *cur;
  return true;
}

std::string host() { return setting(kUpdateHost); }

void connection_failed() { message("The connection with " + host() + " could not be established"); }

// Fetches the version file into ./curver.txt and tests the connection in the
// downloader's log: true when its third line tells that a connection was made.
bool fetch_version_file(std::string_view url) {
  std::error_code ec;
  fs::remove("curver.txt", ec);
  // A downloader that cannot be started writes no log: an earlier run's log
  // must not be taken for this one's.
  if (rt::run({downloader(), "-o", "./bin/log_wget", "-O", "curver.txt", std::string(url)}) == 127)
    return false;
  rt::LineReader r("./bin/log_wget");
  std::string line;
  // The first two log lines are read and dropped. A log shorter than three lines leaves dum_wget
  // empty, which counts as no connection.
  r.next(line);
  r.next(line);
  sv::dum_wget.clear();
  if (r.next(line)) {
    // The word sits at column 58 in wget's log; it is looked for anywhere on the line.
    std::string lower;
    for (char c : line) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string want;
    for (char c : rt::trim(sv::dum_wget1))
      want += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!want.empty() && lower.find(want) != std::string::npos) sv::dum_wget = rt::cut(sv::dum_wget1, 9);
  }
  sv::ls1 = !sv::dum_wget.empty() && rt::lsamen(9, rt::pad(sv::dum_wget, 9), rt::pad(sv::dum_wget1, 9));
  return sv::ls1;
}

// A value of blanks counts as missing. The message is shown here, so a caller that gets true only
// has to return.
bool missing_address(std::string_view url) {
  if (!rt::strip(url).empty()) return false;
  message("No address of the update server is set.|Enter it in lib/kolva_settings.txt of the installation.");
  return true;
}

// Downloads a package; true when the file arrived and is not empty.
bool fetch_package(std::string_view url, const std::string& file) {
  std::error_code ec;
  // With an earlier package gone, the tests below speak of this run's file alone. wget -O can
  // leave an empty output file when the transfer fails, hence the exit status and the size are
  // tested as well as existence.
  fs::remove(file, ec);
  int st = rt::run({downloader(), "-q", "-O", file, std::string(url)});
  return st == 0 && fs::exists(file, ec) && fs::file_size(file, ec) > 0;
}

// Variant 0 handles KOLVA_SELKORA.zip and variant 1 KOLVA_TRASKEL.zip, each with its own
// addresses, but the installed version comes from ./bin/curver.txt for both. The order is address,
// version file, comparison, then package, and a stage that fails ends the call.
void download(int variant) {
  const std::string url = setting(variant == 0 ? kUpdateVersionUrl : kUpdateVersionUrl1);
  if (missing_address(url)) return;
  std::error_code ec;
  if (!fetch_version_file(url)) {
    connection_failed();
    return;
  }
  std::string published = first_item("curver.txt");
  if (published.empty()) {
    if (variant == 0) connection_failed();
    fs::remove("curver.txt", ec);
    return;
  }
  std::string installed = first_item("./bin/curver.txt");
  fs::remove("curver.txt", ec);
  const std::string package = variant == 0 ? "KOLVA_SELKORA.zip" : "KOLVA_TRASKEL.zip";
  // Variant 1 drops an earlier package before comparing, so none remains even when the version is
  // current. Variant 0 keeps its file until fetch_package replaces it.
  if (variant == 1) fs::remove(package, ec);

  int cmp = compare_versions(published, installed);
  if (!take_versions(published, installed)) cmp = -2;
  if (cmp == 0) {
    message("Your version is already up to date");
    return;
  }
  // Leaves without a message when the published version is older (-1) or a text could not be read
  // (-2).
  if (cmp < 0) return;
  message("Version " + rt::fmt("(F4.2,$)", sv::upd_ver) + " available for download." +
          " The file size is about 40 MB. ||" + "Download can take up to 1 minute. ||" +
          "Click OK to start download and wait  " + " while file is downloading.|");
  const std::string pkg_url = setting(variant == 0 ? kUpdatePackageUrl : kUpdatePackageUrl1);
  if (rt::strip(pkg_url).empty() || !fetch_package(pkg_url, package)) {
    // A failed download is reported as such, never as complete.
    message("DOWNLOAD FAILED   ||The installer " + package + " could not be downloaded from " + host() + ".");
    return;
  }
  if (variant == 0) {
    message(std::string("DOWNLOAD COMPLETE   ||") + "The new installer is available at " +
            "C:/KOLVA/KOLVA_SELKORA.zip. ||" + "Quit the current version, unzip the new file and " +
            "double-click on the installer to install.");
  } else {
    message(std::string("The new installer is available at ") + "C:/KOLVA/KOLVA_TRASKEL.zip. ||" +
            "Quit the current version, unzip the new file and " +
            "double-click on the installer to install.");
  }
}

}  // namespace

std::string version_item(std::string_view text) {
  rt::LinesSource r(text);
  std::string item;
  if (rt::readl(r, rt::txt(item, 255)) != 0) return {};
  return item;
}

std::optional<double> version_number(std::string_view text) {
  // "2.31.03" reads as 2.31: the number ends at the second dot.
  std::string t(rt::strip(text));
  // With no dot at all, npos + 1 wraps to 0 and the second search fails as well, so the text stays
  // whole. In "2.31.03" the second dot is at index 4 and the first four characters remain.
  auto second = t.find('.', t.find('.') + 1);
  if (t.find('.') != std::string::npos && second != std::string::npos) t.resize(second);
  double x = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
  // from_chars also accepts "inf" and "nan", which isfinite turns away; the end test refuses
  // trailing text such as "2.31b".
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

int compare_versions(std::string_view published, std::string_view installed) {
  auto p = version_parts(published);
  auto i = version_parts(installed);
  if (!p || !i) return -2;
  std::size_t n = std::min(p->size(), i->size());
  // The first component that differs decides: 2.4 against 2.31 compares 40 with 31 and gives 1.
  for (std::size_t k = 0; k < n; ++k) {
    if ((*p)[k] != (*i)[k]) return (*p)[k] > (*i)[k] ? 1 : -1;
  }
  return 0;
}

void check_for_update(int) {
  const std::string url = setting(kUpdateVersionUrl);
  if (missing_address(url)) return;
  if (!fetch_version_file(url)) {
    connection_failed();
    return;
  }
  std::string published = first_item("curver.txt");
  std::string installed = first_item("./bin/curver.txt");
  int cmp = compare_versions(published, installed);
  if (!take_versions(published, installed)) cmp = -2;
  // An empty or unreadable version file is reported like a lost connection. A published version
  // older than the installed one (-1) matches no branch and gives no message.
  if (cmp == -2) {
    connection_failed();
  } else if (cmp > 0) {
    message("A new version of KOLVA V " + rt::fmt("(F4.2,$)", sv::upd_ver) + " is " +
            "available.|| Obtain the new version " + "from Update Software in the top menu. ");
  } else if (cmp == 0) {
    message("Your version is up to date");
  }
  std::error_code ec;
  fs::remove("curver.txt", ec);
}

void download_update(int) { download(0); }

void download_update1(int) { download(1); }

void check_use() {}

}  // namespace guibox
