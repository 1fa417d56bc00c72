/*
 * Cuts a fit log into blocks at its lines of asterisks and turns each block into a FitReport by
 * searching for gnuplot's own phrases. parse_fitlog stops at the first block that read_report
 * rejects, so the reports kept are an unbroken run from the start of the log. line_fits then takes
 * the first two parameters of each leading report as a straight line. Blocks only view the text,
 * so it must stay alive until parse_fitlog returns; the reports own their strings.
 */
#include "plots/gnuplot_fitlog.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/files.h"
#include "core/text.h"

namespace gnuplot {

namespace {

std::string_view strip_cr(std::string_view s) {
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return s;
}

bool contains(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

// A separator line of a fit report: only asterisks.
bool is_report_start(std::string_view s) {
  s = rt::strip(s);
  // Fewer than ten asterisks are left as ordinary text of the current block.
  if (s.size() < 10) return false;
  for (char c : s)
    if (c != '*') return false;
  return true;
}

std::string_view first_token(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_first_of(" \t", b);
  return s.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
}

std::optional<double> to_double(std::string_view tok) {
  // from_chars takes a minus sign but no plus, so a plus is dropped first. The whole token must be
  // used up: "1.5" passes, "1.5x" gives nullopt. "nan" and "inf" pass here and are turned away
  // only in line_fits.
  if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
  double v = 0.0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  if (r.ec != std::errc() || r.ptr != tok.data() + tok.size()) return std::nullopt;
  return v;
}

std::optional<int> to_int(std::string_view tok) {
  int v = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  if (r.ec != std::errc() || r.ptr != tok.data() + tok.size()) return std::nullopt;
  return v;
}

// The value after the last colon of a statistics line.
std::string_view after_colon(std::string_view s) {
  // A line without a colon gives an empty token, which to_int and to_double turn into nullopt.
  std::size_t c = s.rfind(':');
  return c == std::string_view::npos ? std::string_view{} : first_token(s.substr(c + 1));
}

struct Block {
  std::vector<std::string_view> lines;
  std::size_t first_line = 0;  // 1-based line number of the separator
};

// Reads one report; returns an empty text on success, else why it failed.
std::string read_report(const Block& b, FitReport& r) {
  bool final_seen = false, in_params = false, ndf_seen = false;
  std::size_t n = b.lines.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::string_view s = b.lines[i];
    std::size_t line_no = b.first_line + i;
    if (contains(s, "BREAK:")) return "gnuplot broke off the fit";
    // After the heading of the final set, lines are handled in this branch alone, so statistics
    // are picked up only ahead of that heading. Blank lines and the row of equals signs are passed
    // over until the first parameter.
    if (final_seen) {
      std::string_view t = rt::strip(s);
      if (t.empty() || t.front() == '=') {
        if (in_params) break;  // the final set ends at its first blank line
        continue;
      }
      // For "a = 1.5 +/- 0.2 (13.3%)" the name is "a", the value 1.5 and the error 0.2; the
      // percentage is not read. Without "+/-" the error stays 0.
      std::size_t eq = t.find('=');
      if (eq == std::string_view::npos) break;
      FitParameter p;
      p.name = std::string(rt::strip(t.substr(0, eq)));
      std::string_view rest = t.substr(eq + 1);
      auto v = to_double(first_token(rest));
      if (!v || p.name.empty()) return "line " + std::to_string(line_no) + ": unreadable parameter value";
      p.value = *v;
      std::size_t pm = rest.find("+/-");
      if (pm != std::string_view::npos) {
        auto e = to_double(first_token(rest.substr(pm + 3)));
        if (!e) return "line " + std::to_string(line_no) + ": unreadable parameter error";
        p.error = *e;
      }
      r.parameters.push_back(std::move(p));
      in_params = true;
      continue;
    }
    if (contains(s, "#datapoints")) {
      std::size_t eq = s.find('=');
      if (eq != std::string_view::npos) {
        // An unreadable point count or sum of squares leaves the default 0, whereas an unreadable
        // ndf, rms or variance fails the whole report.
        if (auto v = to_int(first_token(s.substr(eq + 1)))) r.datapoints = *v;
      }
    } else if (contains(s, "final sum of squares of residuals")) {
      if (auto v = to_double(after_colon(s))) r.wssr = *v;
    } else if (contains(s, "degrees of freedom")) {
      auto v = to_int(after_colon(s));
      if (!v) return "line " + std::to_string(line_no) + ": unreadable degrees of freedom";
      r.ndf = *v;
      ndf_seen = true;
    } else if (contains(s, "rms of residuals")) {
      auto v = to_double(after_colon(s));
      if (!v) return "line " + std::to_string(line_no) + ": unreadable rms of residuals";
      r.rms_residuals = *v;
    } else if (contains(s, "variance of residuals")) {
      auto v = to_double(after_colon(s));
      if (!v) return "line " + std::to_string(line_no) + ": unreadable variance of residuals";
      r.variance_residuals = *v;
    } else if (contains(s, "Maximum iteration count")) {
      r.converged = false;
    } else if (contains(s, "Final set of parameters")) {
      final_seen = true;
    }
  }
  if (!final_seen || r.parameters.empty()) return "gnuplot did not finish the fit";
  r.statistics_written = ndf_seen;
  // Example: 10 points and 2 parameters give ndf 8, and a WSSR of 0.32 then gives a variance of
  // 0.04 and an rms of 0.2. The clamp to 0 also covers a log whose point count was not found.
  if (!ndf_seen) {
    r.ndf = r.datapoints - static_cast<int>(r.parameters.size());
    if (r.ndf < 0) r.ndf = 0;
    r.variance_residuals = r.ndf > 0 ? r.wssr / r.ndf : 0.0;
    r.rms_residuals = std::sqrt(r.variance_residuals);
  }
  return {};
}

}  // namespace

// The first match wins. The pointer goes into parameters, so it holds only while that vector is
// neither changed nor destroyed.
const FitParameter* FitReport::find(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

FitLog parse_fitlog(std::string_view text, std::string_view label) {
  std::vector<Block> blocks;
  std::size_t line_no = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view s = strip_cr(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++line_no;
    // Lines ahead of the first separator belong to no fit and are dropped. Two separators in a row
    // leave an empty block, which read_report rejects.
    if (is_report_start(s)) {
      blocks.push_back(Block{{}, line_no});
    } else if (!blocks.empty()) {
      blocks.back().lines.push_back(s);
    }
  }
  FitLog log;
  if (blocks.empty()) {
    log.status = -1;
    log.message = std::string(label) + ": no fit in the log";
    return log;
  }
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    FitReport r;
    std::string why = read_report(blocks[k], r);
    if (!why.empty()) {
      // If the second of three blocks fails, status is 2, one report is kept and the third block
      // is not read.
      log.status = static_cast<int>(k) + 1;
      log.message = std::string(label) + ": fit " + std::to_string(k + 1) + " (line " +
                    std::to_string(blocks[k].first_line) + "): " + why;
      return log;
    }
    log.fits.push_back(std::move(r));
  }
  log.status = 0;
  return log;
}

FitLog read_fitlog(const std::filesystem::path& path) {
  auto text = rt::read_file(path);
  if (!text) {
    FitLog log;
    log.status = -1;
    log.message = path.string() + ": no fit log";
    return log;
  }
  return parse_fitlog(*text, path.string());
}

// Counts the usable leading fits and writes to lines only when there are enough. A failed fit
// beyond those asked for does not matter, and an empty span gives 0 whatever the log holds.
int line_fits(const FitLog& log, std::string_view label, std::span<LineFit> lines, std::string* message) {
  std::size_t usable = 0;
  // A line of an undefined parameter (gnuplot's NaN or Inf) is no line.
  auto is_line = [](const FitReport& r) {
    return r.parameters.size() >= 2 && std::isfinite(r.parameters[0].value) &&
           std::isfinite(r.parameters[1].value);
  };
  while (usable < lines.size() && usable < log.fits.size() && is_line(log.fits[usable])) ++usable;
  if (usable == lines.size()) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // Position alone decides and names are not compared, so the fit must list its intercept
      // first.
      lines[k].intercept = log.fits[k].parameters[0].value;
      lines[k].slope = log.fits[k].parameters[1].value;
    }
    return 0;
  }
  int st;
  std::string why;
  // Either the next fit was read but is no line, or reading stopped there and the log's own status
  // applies, or the log simply has too few fits. One good fit with two lines asked for gives 2.
  if (usable < log.fits.size()) {
    st = static_cast<int>(usable) + 1;
    why = std::string(label) + ": fit " + std::to_string(st) +
          (log.fits[usable].parameters.size() < 2 ? " has fewer than two parameters"
                                                  : " gives an intercept or slope that is not a number");
  } else if (log.status != 0) {
    st = log.status;
    why = log.message;
  } else {
    st = static_cast<int>(usable) + 1;
    why = std::string(label) + ": fit " + std::to_string(st) + " is missing";
  }
  if (message) *message = why;
  return st;
}

int read_line_fits(const std::filesystem::path& path, std::span<LineFit> lines, std::string* message) {
  return line_fits(read_fitlog(path), path.string(), lines, message);
}

}  // namespace gnuplot
