/*
 * Reduces laser shot ratios of Al/Zn and Fe/Zn to site values and then to sample averages, and
 * keeps the tables of a pass in memory until they are committed. For each file i, site_values
 * comes first and combined_values after it; sample_stage then reads the results of files l to r.
 * Nearly all numbers travel through the arrays and counters of state_variables, where the counters
 * are overwritten by each rejection and must be used before the next one. Table text goes through
 * begin_table, append_to and commit_table, and stop_run commits what is held before it ends the
 * program.
 */
#include "instruments/kavros_averaging.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_folders.h"
#include "instruments/kavros_records.h"
#include "instruments/kavros_rejection.h"
#include "models/metmod_stats.h"
#include "plots/gnuplot_shots.h"

namespace kavros {

namespace sv = state_variables;

namespace {

// Keyed by the path exactly as spelled: begin_table, append_to and commit_table must be given the
// same string, or the text is not found and append_to writes to the file directly.
std::map<std::string, std::string>& held_tables() {
  static std::map<std::string, std::string> tables;
  return tables;
}

// Holds the clock's epoch until mark_pass_start runs, so older_results has a meaningful limit only
// after that call.
std::filesystem::file_time_type& pass_start() {
  static std::filesystem::file_time_type t;
  return t;
}

}  // namespace

// Uses the file clock because older_results compares this time with last_write_time, which is
// given in the same clock.
void mark_pass_start() { pass_start() = std::filesystem::file_time_type::clock::now(); }

void begin_table(const std::string& path, std::string_view head) { held_tables()[path] = std::string(head); }

bool commit_table(const std::string& path) {
  auto& tables = held_tables();
  const auto it = tables.find(path);
  if (it == tables.end()) return true;
  // The text leaves the map before the write is tried. After a failed commit it is no longer held,
  // so a second commit of the path returns true and later appends go to the file.
  const std::string text = std::move(it->second);
  tables.erase(it);
  rt::AtomicWriter out(sample_folder(), path);
  out.put(text);
  if (out.commit()) return true;
  rt::outln("?? " + out.error() + ": the earlier file is left as it was.");
  return false;
}

void append_to(const std::string& path, std::string_view text) {
  // Lives as long as the program, so a path that fails in several passes is reported once in all.
  static std::set<std::string> named;
  if (const auto it = held_tables().find(path); it != held_tables().end()) {
    it->second += text;
    return;
  }
  if (rt::append_file(sample_folder(), path, text)) return;
  if (named.insert(path).second) rt::outln("?? " + path + " cannot be written: its lines are lost.");
}

std::string linked_image(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An error, such as a folder that does not exist, ends the walk and gives "". Linked directories
  // are not entered, and the extension must be .png in lower case.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_symlink(ec) && it->path().extension() == ".png") return it->path().string();
  return {};
}

void console_and_result(std::string_view text) {
  rt::out(text);
  // The trimmed resultname is the key of the held table, so begin_table has to be called with the
  // trimmed name too.
  append_to(std::string(rt::trim(sv::resultname)), text);
}

namespace {

// sqrt(sum (v - mean)^2 / (n - 1)) with the squares summed in single
// precision, as the tables have always shown it.
double single_deviation(std::span<const double> v, double mean) {
  float acc = 0;
  // The sum is rounded to float after each addition; keeping it in double could change the last
  // digits shown. Values 1, 2, 3 with mean 2 give a sum of 2, divided by 2, hence a deviation of
  // 1. A single value equal to its mean gives 0/0, which is NaN.
  for (double x : v) acc = static_cast<float>(static_cast<double>(acc) + (x - mean) * (x - mean));
  return static_cast<double>(std::sqrt(acc / static_cast<float>(static_cast<int>(v.size()) - 1)));
}

// The results in the result folder that this pass has not written: files
// older than its start, among them the tables a pass that stops never
// reaches. Named by their place in the folder.
std::vector<std::string> older_results(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> old;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code for the file tests keeps one unreadable entry from ending the walk,
    // which stops on ec.
    std::error_code e;
    // symlink_status does not follow links, so a link is passed over along with directories and is
    // not counted as a result.
    if (it->symlink_status(e).type() != fs::file_type::regular) continue;
    const auto t = fs::last_write_time(it->path(), e);
    if (!e && t < pass_start()) old.push_back(fs::relative(it->path(), folder, e).string());
  }
  // Directory order is unspecified; sorting makes the names quoted in the message the same from
  // run to run.
  std::sort(old.begin(), old.end());
  return old;
}

[[noreturn]] void stop_run(std::string_view line, const std::string& why) {
  rt::out(records::stop_line(line));
  // What the pass wrote up to here stays, as the lines of its tables were
  // written: the tables held so far are put in place (Result_<folder>.txt
  // with its head, the shot lines of InstantAverageShots.txt, ...).
  std::vector<std::string> held;
  // The paths are copied first because commit_table erases its entry from the map, which would
  // invalidate the iterator of a loop running over it.
  for (const auto& [path, text] : held_tables()) held.push_back(path);
  for (const std::string& path : held) (void)commit_table(path);
  // An earlier pass's results that this one did not reach would be read as
  // this one's, beside its settings copy: said.
  const std::string folder(rt::trim(sv::subfoldername));
  // Must come after the commits: a table just put in place has a new write time and is no longer
  // old, while one whose commit failed is still listed. With 7 old results the message names the
  // first five and ends in ", ...".
  if (const auto old = older_results(folder); !old.empty()) {
    std::string names;
    for (std::size_t k = 0; k < old.size() && k < 5; ++k) names += (k ? ", " : "") + old[k];
    if (old.size() > 5) names += ", ...";
    rt::outln("?? " + folder + " holds " + std::to_string(old.size()) +
              " results of an earlier run that this stopped run did not replace (" + names +
              "): they do not go with the settings copied in now.");
  }
  rt::stop("?? " + why + ": the LIBS calibration kit stops.");
}

// Site values of method a (1..4, 6) for element Al (al) or Fe.
rt::Array1<double>& method_values(int a, bool al) {
  // Method 5 has no site values and would fall to the default with method 6; sample_stage handles
  // it before calling here.
  switch (a) {
    case 1: return al ? sv::alzn : sv::fezn;
    case 2: return al ? sv::alzn_sm : sv::fezn_sm;
    case 3: return al ? sv::alzn_90 : sv::fezn_90;
    case 4: return al ? sv::alzn_gau : sv::fezn_gau;
    default: return al ? sv::alzn_all : sv::fezn_all;
  }
}

}  // namespace

void site_values(int i) {
  const int nk = sv::number_of_samples_shots_keep;
  const std::string file(rt::trim(sv::file_libs(i)));
  // Fills the kept column and the counter number_of_shots_keep_al, both of which the mean below
  // needs. The counter belongs to the current file and is replaced at the next one.
  rejection(sv::ratios_alzn.column(i), sv::ratios_alzn_keep.column(i), nk, sv::number_of_shots_keep_al,
            sv::alzn_mean(i), sv::alzn_std(i), sv::tolerance);
  // Checked before the division further down, so with a minimum of at least 1 the mean is not
  // divided by zero.
  if (sv::number_of_shots_keep_al < sv::number_shots_min)
    stop_run("Not enough laser shots kept for Al ratio",
             file + ": " + std::to_string(sv::number_of_shots_keep_al) + " of " + std::to_string(nk) +
                 " Al/Zn shot ratios survive the rejection, NbShotsMin is " + std::to_string(sv::number_shots_min));
  rejection(sv::ratios_fezn.column(i), sv::ratios_fezn_keep.column(i), nk, sv::number_of_shots_keep_fe,
            sv::fezn_mean(i), sv::fezn_std(i), sv::tolerance);
  if (sv::number_of_shots_keep_fe < sv::number_shots_min)
    stop_run("Not enough laser shots kept for Fe ratio",
             file + ": " + std::to_string(sv::number_of_shots_keep_fe) + " of " + std::to_string(nk) +
                 " Fe/Zn shot ratios survive the rejection, NbShotsMin is " + std::to_string(sv::number_shots_min));
  double sa = 0, sf = 0;
  // The sum runs over all nk places but is divided by the number kept, so it relies on rejected
  // shots adding zero. Kept values 2, 0, 4, 0 with a count of 2 give 6 / 2 = 3.
  for (int k = 1; k <= nk; ++k) {
    sa += sv::ratios_alzn_keep(k, i);
    sf += sv::ratios_fezn_keep(k, i);
  }
  sv::alzn(i) = sa / sv::number_of_shots_keep_al;
  sv::fezn(i) = sf / sv::number_of_shots_keep_fe;
  // Comes after the means because it is handed alzn(i), and it receives the full shot column, not
  // the kept one.
  metmod::freq_count4(sample_folder(), sv::ratios_alzn.column(i), nk, rt::trim(sv::distribution_file_al(i)),
                      sv::alzn(i), sv::alzn_sm(i), sv::alzn_90(i), sv::alzn_gau(i), sv::alzn_mean(i), 1);
  metmod::freq_count4(sample_folder(), sv::ratios_fezn.column(i), nk, rt::trim(sv::distribution_file_fe(i)),
                      sv::fezn(i), sv::fezn_sm(i), sv::fezn_90(i), sv::fezn_gau(i), sv::fezn_mean(i), 2);
}

void combined_values(int i) {
  // Averages methods 1 to 3; the fourth method's value is left out. Site values 0.30, 0.33 and
  // 0.36 combine to 0.33. sample_stage reads the result as method 6.
  sv::alzn_all(i) = (sv::alzn(i) + sv::alzn_sm(i) + sv::alzn_90(i)) / 3;
  sv::fezn_all(i) = (sv::fezn(i) + sv::fezn_sm(i) + sv::fezn_90(i)) / 3;
}

SiteRejections sample_stage(int m, int l, int r, bool shots_written) {
  const int n = sv::number_of_samples_sites;
  SiteRejections rej;
  // Looked up once and used again for the averaging figure below, so both figures of the sample
  // follow the same decision.
  const std::string link = linked_image(std::string(rt::trim(sv::subfoldername)));
  if (!link.empty()) {
    rt::outln("?? " + link + " is a symbolic link: the figures of sample " + std::to_string(m) +
              " are not drawn (gnuplot would write through it).");
  } else if (!shots_written) {
    // An earlier run's table under the name is no cloud of these shots.
    sv::alzn_cloud = sv::fezn_cloud = sv::alzn_cloud_std = sv::fezn_cloud_std =
        std::numeric_limits<double>::quiet_NaN();
    rt::outln("?? The figures of sample " + std::to_string(m) +
              " are not drawn: their tables are not all written.");
  } else
    (void)gnuplot::gnu_shots_values(rt::trim(sv::shots_file(m)), rt::trim(sv::shots_file1(m)), n,
                                    sv::number_of_samples_shots_done, sv::number_of_samples_shots_keep, l, r,
                                    sv::alzn_mean.flat(), sv::alzn_std.flat(), sv::fezn_mean.flat(),
                                    sv::fezn_std.flat(), sv::alzn_cloud, sv::fezn_cloud, sv::alzn_cloud_std,
                                    sv::fezn_cloud_std);
  // The order matters: method 5 copies the counts and marks of method 4. The test after the loop
  // needs method 6 done, and the arrays of SiteRejections end at index 6.
  for (int a = 1; a <= sv::numb_method; ++a) {
    for (const bool al : {true, false}) {
      rt::Array2<double>& ave = al ? sv::ave_alzn : sv::ave_fezn;
      rt::Array2<double>& std = al ? sv::std_alzn : sv::std_fezn;
      int* kept = al ? rej.kept_al : rej.kept_fe;
      std::vector<int>* marks = al ? rej.marks_al : rej.marks_fe;
      if (a == 5) {
        ave(m, 5) = al ? sv::alzn_cloud : sv::fezn_cloud;
        std(m, 5) = al ? sv::alzn_cloud_std : sv::fezn_cloud_std;
        kept[5] = kept[4];
        marks[5] = marks[4];
        continue;
      }
      const rt::Array1<double>& values = method_values(a, al);
      // File numbers start at 1 and the span at 0. With l = 5 and n = 4 the slice begins at offset
      // 4 and covers files 5 to 8, so r is expected to be l + n - 1.
      std::span<const double> slice = values.flat().subspan(static_cast<std::size_t>(l - 1),
                                                            static_cast<std::size_t>(n));
      rt::Array1<double>& keep = al ? sv::alzn_keep_on_sample : sv::fezn_keep_on_sample;
      rt::Array1<int>& mark = al ? sv::ind_site_reject_al : sv::ind_site_reject_fe;
      int& count = al ? sv::number_of_samples_sites_keep_al : sv::number_of_samples_sites_keep_fe;
      // keep, count and mark are shared by all methods of one element and overwritten at each
      // turn, which is why the count and marks are copied into rej straight after use.
      rejection_site(slice, keep, n, count, mark.flat(), sv::tolerance);
      double sum = 0;
      for (double v : keep.flat()) sum += v;
      ave(m, a) = sum / count;
      std(m, a) = single_deviation(keep.flat(), ave(m, a));
      kept[a] = count;
      marks[a].assign(mark.flat().begin(), mark.flat().end());
      // For Al under method 1 the mean and deviation are also taken over all n sites, without
      // rejection, for the Mean/Stdv lines.
      if (a == 1 && al) {
        double s = 0;
        for (double v : slice) s += v;
        sv::ave_alzn_all(m, 1) = s / n;
        sv::std_alzn_all(m, 1) = single_deviation(slice, sv::ave_alzn_all(m, 1));
      }
    }
  }
  if (rej.kept_al[6] < sv::nb_sites_min)
    stop_run("Not enough laser sites kept for Al ratio",
             std::string(rt::trim(sv::folder_libs(sv::num))) + ", sample " + std::to_string(m) + ": " +
                 std::to_string(rej.kept_al[6]) + " of " + std::to_string(n) +
                 " sites survive the rejection, NbSitesMin is " + std::to_string(sv::nb_sites_min));
  console_and_result(records::mean_stdv(sv::ave_alzn_all(m, 1), sv::ave_fezn(m, 1), sv::std_alzn_all(m, 1),
                                        sv::std_fezn(m, 1)));
  std::vector<double> sixteen;
  // Fixes the order of the line: Al averages of methods 1 to 4, then Fe averages, Al deviations
  // and Fe deviations. Method 4's Fe average is therefore the eighth value.
  for (auto* arr : {&sv::ave_alzn, &sv::ave_fezn, &sv::std_alzn, &sv::std_fezn})
    for (int a = 1; a <= 4; ++a) sixteen.push_back((*arr)(m, a));
  const std::string avg(rt::trim(sv::siteaverage_name));
  const bool avg_written = rt::write_file_atomic(sample_folder(), avg, records::averaging_line(sixteen));
  if (!avg_written) rt::outln("?? " + avg + " cannot be written.");
  if (link.empty() && shots_written && !avg_written)
    rt::outln("?? The averaging figures of sample " + std::to_string(m) +
              " are not drawn: their tables are not all written.");
  // The figure is drawn from the shot table and the averaging file, so it has to wait until the
  // latter is written for this sample.
  if (link.empty() && shots_written && avg_written)
    gnuplot::gnu_shots_values1(rt::trim(sv::shots_file(m)), avg, l, r, sv::alzn_mean.flat(),
                               sv::alzn_std.flat(), sv::fezn_mean.flat(), sv::fezn_std.flat(), sv::alzn_cloud,
                               sv::fezn_cloud, sv::alzn_cloud_std, sv::fezn_cloud_std, m,
                               rt::trim(sv::title_cloud(m)), sv::ave_alzn(m, 1), sv::ave_fezn(m, 1));
  rt::out(sample_summary(m, sv::method_average, rej, true));
  append_to(std::string(rt::trim(sv::resultname)), sample_summary(m, sv::method_average, rej, false));
  return rej;
}

std::string sample_summary(int m, int a, const SiteRejections& rej, bool console) {
  // A method number outside 1 to 6 gives an empty text, which also keeps the index into rej within
  // its arrays.
  if (a < 1 || a > 6) return {};
  // Cloud values carry no percentage, site count or rejection list, so console and file forms are
  // the same here.
  if (a == 5)
    return records::aluminium_cloud(sv::ave_alzn(m, 5), sv::std_alzn(m, 5)) +
           records::iron_cloud(sv::ave_fezn(m, 5), sv::std_fezn(m, 5));
  const int n = sv::number_of_samples_sites;
  std::int64_t pa = records::percentage(sv::std_alzn(m, a), sv::ave_alzn(m, a));
  std::int64_t pf = records::percentage(sv::std_fezn(m, a), sv::ave_fezn(m, a));
  // The console shows the percentage without its sign, while the result file keeps it: -12 appears
  // as 12 on the console.
  if (console) {
    pa = pa < 0 ? -pa : pa;
    pf = pf < 0 ? -pf : pf;
  }
  return records::aluminium_summary(sv::ave_alzn(m, a), sv::std_alzn(m, a), pa, rej.kept_al[a], n,
                                    records::rejected_list(rej.marks_al[a])) +
         records::iron_summary(sv::ave_fezn(m, a), sv::std_fezn(m, a), pf, rej.kept_fe[a], n,
                               records::rejected_list(rej.marks_fe[a]));
}

}  // namespace kavros
