// Save-menu exports of waveforms, spectra and b-scans. Each writes one table
// into the dataset folder, logs where it went and refreshes the log table;
// nothing happens without a usable dataset or while a scan runs.
#include "ultrasonic/brenok_exports.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "plots/gnuplot_bscan_figs.h"
#include "services/editbox_services.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

bool can_export() { return sv::flag >= 1 && sv::submit_clicked == 0 && dataset_usable(); }

std::string folder() { return std::string(rt::trim(sv::fname(19))); }
std::string ascan() { return std::string(rt::trim(sv::ascanfile)); }

// A whole number for an I5 field: a value that is not a number or lies far
// outside the field gives one that overflows it (asterisks, no digits).
long whole_part(double x) {
  if (!(std::fabs(x) < 1e9)) return 1000000000L;
  return static_cast<long>(std::trunc(x));
}

// Message box and "?? " line of a table that was not written; why names the
// file ("<path> cannot be written (...)").
void refuse_because(const std::string& why, int idd) {
  const std::string text = "The table " + why + ". Nothing was written.";
  log_message("?? " + text, idd);
  kit::swgtit("Message");
  kit::dwgmsg(text);
}

// Empty when the table may go to path: inside the dataset folder, not through
// a symbolic link; otherwise why not.
std::string placement_problem(const std::string& path) { return rt::outside_folder_problem(folder(), path); }

// Bins of the spectra that the state holds: sc/2 + 1 at most.
long spectrum_bins() {
  long n = sv::sc / 2 + 1;
  n = std::min<long>(n, sv::f.allocated() ? sv::f.ubound(1) : 0);
  n = std::min<long>(n, sv::fftwav2.allocated() ? sv::fftwav2.ubound(2) : 0);
  return n;
}

// Raw (wave) or filtered (wave1) current waveform.
void export_waveform(const rt::RowArray2<double>& w, const char* tail, const char* what, int idd) {
  if (!can_export()) return;
  const int wf = sv::wf;
  const std::string path = waveform_table_path(folder(), ascan(), wf, 1000.0 * sv::ei, sv::t(wf), tail);
  sv::vname1 = rt::cut(path, 200);
  if (const std::string problem = placement_problem(path); !problem.empty()) return refuse_because(problem, idd);
  rt::AtomicWriter out(rt::Within(folder()), path);
  out.list("Time(us) Amplitude(V)");
  for (int i = 1; i <= sv::sc; ++i) out.write("(E15.8,'  ', E15.8,A)", sv::twi(wf, i), w(wf, i), "\r");
  if (!out.commit()) return refuse_because(out.error(), idd);
  sv::cmes = rt::cut(fmtl("('WFM saved in ', A)", path), 255);
  log_message(fmtl(what, path), idd);
}

void export_bscan(const std::string& path, const std::string& error, bool time, int idd) {
  if (!error.empty()) return refuse_because(error, idd);
  const int status = time ? gnuplot::gnu_bscan_time(path) : gnuplot::gnu_bscan_frequency(path);
  (void)status;  // the map runner reports its own failures
  log_message(
      fmtl(time ? "('>> B-scan in time saved in ', A)" : "('>> B-scan in frequency saved in ', A)", path),
      idd);
}

}  // namespace

std::string waveform_table_path(const std::string& dir, const std::string& name, int wf, double thickness_mm,
                                double whole, const char* tail) {
  std::string numbers = fmtl("('_wf',1I5,'_',F5.2,'mm_',1I5,A)", wf, thickness_mm, whole_part(whole), tail);
  editbox::remove_spaces(numbers, static_cast<int>(numbers.size()));
  return dir + "/" + name + numbers;
}

void append_bscan_line(std::string& out, int j, float a, float b) {
  const std::size_t start = out.size();
  char num[16];
  const auto r = std::to_chars(num, num + sizeof num, j);
  const std::size_t len = static_cast<std::size_t>(r.ptr - num);
  if (r.ec == std::errc() && len <= 11) {
    out.append(12 - len, ' ');
    out.append(num, len);
    if (rt::append_list_single(out, a) && rt::append_list_single(out, b)) {
      out += '\n';
      return;
    }
  }
  out.resize(start);
  out += rt::list(j, rt::Single{a}, rt::Single{b});
  out += '\n';
}

std::string write_bscan_time(const fs::path& path) {
  rt::AtomicWriter out(path);
  out.list("Waveform time Amplitude(a.u)");
  // 8 million lines for a large dataset: gathered in a buffer of about a
  // megabyte between writes.
  std::string buf;
  buf.reserve(1 << 20);
  for (int j = 1; j <= sv::nwf && out.ok(); ++j) {
    for (int i = 1; i <= sv::sc; ++i) {
      append_bscan_line(buf, j, static_cast<float>(sv::twi(j, i)), static_cast<float>(sv::wave1(j, i)));
      if (buf.size() > (1u << 20) - 256) {
        out.put(buf);
        buf.clear();
      }
    }
    buf += rt::list(" ");
    buf += '\n';
    buf += rt::list(" ");
    buf += '\n';
  }
  out.put(buf);
  return out.commit() ? std::string() : out.error();
}

void expwaveform(int idd) { export_waveform(sv::wave, "C_raw.txt", "('>> Raw WFM saved in ', A)", idd); }

void expwaveform1(int idd) {
  export_waveform(sv::wave1, "C_filt.txt", "('>> Filtered WFM saved in ', A)", idd);
}

void expspectrum(int idd) {
  if (!can_export()) return;
  const int wf = sv::wf;
  const std::string path =
      waveform_table_path(folder(), ascan(), wf, 1000.0 * sv::ei, sv::ti(wf), "s_spectrum.txt");
  sv::vname1 = rt::cut(path, 200);
  if (const std::string problem = placement_problem(path); !problem.empty()) return refuse_because(problem, idd);
  rt::AtomicWriter out(rt::Within(folder()), path);
  out.list("Frequency Amplitude(a.u)");
  const long n = spectrum_bins();
  for (long i = 1; i <= n; ++i) out.list(sv::f(i), sv::fftwav2(wf, i));
  if (!out.commit()) return refuse_because(out.error(), idd);
  log_message(fmtl("('>> Spectrum saved in ', A)", path), idd);
}

void exptime_array(int idd) {
  if (!can_export()) return;
  const std::string path = folder() + "/" + ascan() + "_bscan_time.txt";
  sv::vname1 = rt::cut(path, 200);
  std::string error = placement_problem(path);
  if (error.empty()) error = write_bscan_time(path);
  export_bscan(path, error, true, idd);
}

void expspectrum_array(int idd) {
  if (!can_export()) return;
  const std::string path = folder() + "/" + ascan() + "_bscan_frequency.txt";
  sv::vname1 = rt::cut(path, 200);
  std::string error = placement_problem(path);
  if (error.empty()) {
    rt::AtomicWriter out(rt::Within(folder()), path);
    out.list("Waveform Frequency Amplitude(a.u)");
    const long n = spectrum_bins();
    for (int j = 1; j <= sv::nwf && out.ok(); ++j) {
      for (long i = 1; i <= n; ++i)
        if (sv::lcut < sv::f(i) && sv::f(i) < sv::hcut)
          out.list(j, rt::Single{static_cast<float>(sv::f(i))}, rt::Single{static_cast<float>(sv::fftwav2(j, i))});
      out.list(" ");
      out.list(" ");
    }
    if (!out.commit()) error = out.error();
  }
  export_bscan(path, error, false, idd);
}

}  // namespace brenok
