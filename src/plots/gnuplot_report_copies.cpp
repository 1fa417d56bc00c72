/*
 * Builds image names for the report, delivers drawn images to their destination and prepares text
 * for scripts. move_image relies on copy_image and deletes the source only after that reports
 * success. path_fits and copy_image write their own console message before they return false, so a
 * caller can simply stop.
 */
#include "plots/gnuplot_report_copies.h"

#include <filesystem>
#include <system_error>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "plots/gnuplot_script.h"
#include "services/strings_edit.h"

namespace gnuplot {

namespace fs = std::filesystem;

std::string report_image(std::string_view name) { return std::string(report_images) + std::string(name); }

// "a.b_c" becomes "a_b_c" and then "a-b-c"; the dots must go first, because the second pass turns
// their underscores into dashes.
std::string dashed_name(std::string_view name) {
  std::string s(rt::trim(name));
  strings::replacestring(s, ".", "_");
  strings::replacestring(s, "_", "-");
  return std::string(rt::trim(s));
}

bool path_fits(std::string_view path, std::size_t limit, std::string_view what) {
  const std::string_view p = rt::trim(path);
  if (p.size() <= limit) return true;
  rt::outln(">> Error : " + std::string(what) + " is longer than " + std::to_string(limit) +
            " characters: no figure drawn");
  rt::outln(" " + std::string(p));
  return false;
}

bool copy_image(std::string_view from, std::string_view to) {
  const fs::path src{std::string(rt::trim(from))}, dst{std::string(rt::trim(to))};
  std::error_code ec;
  // Through the safe writer: the copy is complete or the old one stays, and
  // a link at the copy's name is refused, never written through.
  std::string problem =
      fs::is_regular_file(src, ec) ? rt::copy_file_atomic(src, dst) : src.string() + " is missing";
  if (problem.empty()) return true;
  rt::outln(">> Error : " + src.string() + " could not be copied to " + dst.string());
  // The cause is printed only when the target is a symbolic link.
  if (fs::is_symlink(dst, ec)) rt::outln("?? " + problem);
  return false;
}

bool move_image(std::string_view from, std::string_view to) {
  if (!copy_image(from, to)) return false;
  std::error_code ec;
  // With ec passed, a failed removal does not throw, and the result stays true because the copy
  // was delivered.
  fs::remove(fs::path(std::string(rt::trim(from))), ec);
  return true;
}

void report_encoding(Script& sc, int ope_system) {
  if (ope_system == 1) sc.list("set encoding utf8");
}

std::string comment_text(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  if (!s.empty() && s.back() == '\\') s += ' ';
  return s;
}

}  // namespace gnuplot
