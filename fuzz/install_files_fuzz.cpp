// The installation files a user may edit and the update server's version
// file, read from any text:
//   0 the unit-cell templates (texture::read_cell_template, behind
//     read_template of the cell drawings): a template read holds count rows
//     of finite numbers, the places after width 0, each the free-format read
//     of its record; a refusal names the file and leaves out as it was; the
//     rows written back as list records read back equal;
//   1 the file wizard's remembered choices (guibox::read_file_choices, behind
//     load_file_choices): six and fifteen whole numbers, a group summing to 0
//     all 1; the choices written back read back the same;
//   2 the file dialogs' remembered slots (daskor::dialog_choices_text, behind
//     read_dialog_choices): ten whole numbers read whole, or the fallback
//     whole;
//   3 the version files (guibox::version_item, version_number,
//     compare_versions; the server's curver.txt and bin/curver.txt): the
//     item is one free-format item (a quoted one may hold blanks); a number shown is finite and is the text up to its
//     second dot read whole; "M.m" and "M.mm" versions of digits compare as
//     their numbers do; compare is antisymmetric and a version equals itself;
//   4 the interpreter and ZUPEL version files of the installation
//     (rt::python_interpreter over lib/kolva_settings.txt and
//     lib/kolva_python.txt, state_variables::read_zupel_version over
//     bin/zupel_version.txt): the interpreter is a non-empty name without
//     outer blanks or a line break; the version changes only to the whole
//     number its second line reads as.
//
// Input: one byte (reader = byte % 5, then byte / 5 picks counts), then the
// text; reader 3 takes two lines (published, installed), reader 4 splits the
// text at its first NUL byte (settings, then the interpreter file; the
// version file is the interpreter file's text).
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "core/files.h"
#include "core/format.h"
#include "core/settings.h"
#include "core/state_variables.h"
#include "fuzz_support.h"
#include "materials/texture_cell.h"
#include "multifile/files/daskor_dialogs.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_update.h"

namespace {

namespace fs = std::filesystem;
using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

void put(const fs::path& p, std::string_view text) {
  fs::create_directories(p.parent_path());
  if (FILE* f = std::fopen(p.c_str(), "wb")) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

void cell_template(std::string_view text, int pick) {
  const int width = pick % 2 ? 6 : 3;
  const int count = pick / 2 % 20;
  std::vector<std::array<double, 6>> out(1, std::array<double, 6>{7, 7, 7, 7, 7, 7});
  const auto before = out;
  const std::string problem = texture::read_cell_template(text, "t.dat", count, width, out);
  if (!problem.empty()) {
    if (problem.find("t.dat") == std::string::npos) property_failed("a template refusal names no file", problem);
    if (out.size() != 1 || out[0] != before[0]) property_failed("a refused template changes the rows", problem);
    return;
  }
  if (static_cast<int>(out.size()) != count) property_failed("a template read holds other than count rows", shown(text));
  std::string back;
  for (const auto& r : out) {
    for (int k = 0; k < 6; ++k) {
      if (k >= width && r[static_cast<std::size_t>(k)] != 0.0)
        property_failed("a template row has a value past its width", shown(text));
      if (!std::isfinite(r[static_cast<std::size_t>(k)]))
        property_failed("a template read keeps a number that is not finite", shown(text));
    }
    back += (width == 3 ? rt::list(r[0], r[1], r[2]) : rt::list(r[0], r[1], r[2], r[3], r[4], r[5])) + "\n";
  }
  std::vector<std::array<double, 6>> again;
  const std::string p2 = texture::read_cell_template(back, "t.dat", count, width, again);
  if (!p2.empty() || again != out)
    property_failed("a template written back does not read back equal", back + "\n" + p2 + "\ninput: " + shown(text));
}

void file_choices(std::string_view text) {
  rt::Fixed1<int, 6> first;
  rt::Fixed1<int, 15> second;
  rt::LinesSource src(text);
  const int st = guibox::read_file_choices(src, first, second);
  long s1 = 0, s2 = 0;
  for (long k = 1; k <= 6; ++k) s1 += first(k);
  for (long k = 1; k <= 15; ++k) s2 += second(k);
  if (s1 == 0 || s2 == 0) property_failed("a group of choices summing to 0 is kept", shown(text));
  if (st != 0) return;
  std::string back = rt::list(first(1), first(2), first(3), first(4), first(5), first(6)) + "\n" +
                     rt::list(second(1), second(2), second(3), second(4), second(5), second(6), second(7), second(8),
                              second(9), second(10), second(11), second(12), second(13), second(14), second(15)) +
                     "\n";
  rt::Fixed1<int, 6> f2;
  rt::Fixed1<int, 15> s2b;
  rt::LinesSource src2(back);
  if (guibox::read_file_choices(src2, f2, s2b) != 0) property_failed("choices written back are refused", back);
  for (long k = 1; k <= 6; ++k)
    if (f2(k) != first(k)) property_failed("a choice reads back different", back + "input: " + shown(text));
  for (long k = 1; k <= 15; ++k)
    if (s2b(k) != second(k)) property_failed("a choice reads back different", back + "input: " + shown(text));
}

void dialog_choices(std::string_view text, int pick) {
  rt::Fixed1<int, 10> fallback;
  for (long k = 1; k <= 10; ++k) fallback(k) = static_cast<int>(k) * (pick + 1);
  const rt::Fixed1<int, 10> got = daskor::dialog_choices_text(text, fallback);
  rt::LinesSource src(text);
  rt::Fixed1<int, 10> read = fallback;
  std::vector<rt::Target> t;
  for (long k = 1; k <= 10; ++k) t.emplace_back(read(k));
  const bool whole = rt::read_list_items(src, t) == 0;
  for (long k = 1; k <= 10; ++k)
    if (got(k) != (whole ? read(k) : fallback(k)))
      property_failed(whole ? "slots read whole are not the ones taken" : "slots not read whole are taken in part",
                      shown(text));
}

// "M.m" or "M.mm" of digits only: its value as the version compares.
bool plain_version(std::string_view v, double& x) {
  const auto dot = v.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 6 || v.size() - dot - 1 < 1 || v.size() - dot - 1 > 2)
    return false;
  for (std::size_t k = 0; k < v.size(); ++k)
    if (k != dot && (v[k] < '0' || v[k] > '9')) return false;
  const double whole = std::stod(std::string(v.substr(0, dot)));
  std::string minor(v.substr(dot + 1));
  if (minor.size() == 1) minor += "0";
  x = whole + std::stod(minor) / 100.0;
  return true;
}

void versions(std::string_view text) {
  kolva_fuzz::Input in(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::string pub_text(in.line()), inst_text(in.rest_view());
  const std::string pub = guibox::version_item(pub_text), inst = guibox::version_item(inst_text);
  for (const std::string* v : {&pub, &inst})
    if (v->find('\n') != std::string::npos) property_failed("a version item spans lines", shown(*v));
  for (const std::string* v : {&pub, &inst}) {
    const auto n = guibox::version_number(*v);
    if (!n) continue;
    if (!std::isfinite(*n)) property_failed("a version number shown is not finite", shown(*v));
    if (rt::fmt("(F4.2,$)", *n).size() != 4) property_failed("a version shown is not four characters", shown(*v));
  }
  const int ab = guibox::compare_versions(pub, inst), ba = guibox::compare_versions(inst, pub);
  if ((ab == -2) != (ba == -2) || (ab != -2 && ab != -ba))
    property_failed("version comparison is not antisymmetric", shown(pub) + " / " + shown(inst));
  const int aa = guibox::compare_versions(pub, pub);
  if (aa != 0 && aa != -2) property_failed("a version differs from itself", shown(pub));
  double x = 0, y = 0;
  if (plain_version(pub, x) && plain_version(inst, y)) {
    const auto nx = guibox::version_number(pub), ny = guibox::version_number(inst);
    if (!nx || !ny || std::fabs(*nx - x) > 1e-9 * std::fabs(x) || std::fabs(*ny - y) > 1e-9 * std::fabs(y))
      property_failed("a plain version is not shown as its number", shown(pub) + " / " + shown(inst));
    const int want = x > y + 1e-9 ? 1 : (y > x + 1e-9 ? -1 : 0);
    if (ab != want) property_failed("plain versions do not compare as their numbers", shown(pub) + " / " + shown(inst));
  }
}

void installation(std::string_view text) {
  const auto nul = text.find('\0');
  const std::string_view settings = text.substr(0, nul);
  const std::string_view other = nul == std::string_view::npos ? std::string_view() : text.substr(nul + 1);
  put("lib/kolva_settings.txt", settings);
  put("lib/kolva_python.txt", other);
  put("bin/zupel_version.txt", other);
  const std::string py = rt::python_interpreter();
  if (py.empty()) property_failed("the interpreter is an empty name", shown(text));
  if (py.find('\n') != std::string::npos) property_failed("the interpreter holds a line break", shown(py));
  if (py.front() == ' ' || py.front() == '\t' || py.back() == ' ' || py.back() == '\t')
    property_failed("the interpreter keeps outer blanks", shown(py));

  int ver = -12345;
  state_variables::read_zupel_version(ver);
  rt::LinesSource src(other);
  std::string l1, l2;
  int want = -12345;
  if (src.next(l1) && src.next(l2)) {
    // A null value (a leading comma) keeps the version as it was.
    int v = want;
    if (rt::readl_str(l2, v) == 0) want = v;
  }
  if (ver != want) property_failed("the ZUPEL version is not the second line's number", shown(other));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::enter_scratch_quietly();  // the readers take their files there
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const std::string_view text = in.rest_view();
  switch (b % 5) {
    case 0: cell_template(text, b / 5); break;
    case 1: file_choices(text); break;
    case 2: dialog_choices(text, b / 5); break;
    case 3: versions(text); break;
    default: installation(text); break;
  }
  return 0;
}
