/*
 * Builds spectra by way of octave: oct_fft_script writes a program that transforms the waveform
 * table, and spectrum_table_text checks and reads what it saved. dft_ascan drives the sequence,
 * replaces the octave table with a long four-column form, smooths each spectrum and passes it to
 * resonance_peaks. The peak lines travel as fixed-format text blocks, one per waveform, to
 * resonance_velocity, so both functions must keep the same F15.8 pair layout. Table indices start
 * at 1 throughout, frequencies are in Hz in memory and in MHz in the peak text.
 */
#include "measurement/zupelbox_ascan_fft.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/text.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_iron.h"
#include "measurement/zupelbox_octave.h"
#include "measurement/zupelbox_single.h"
#include "measurement/zupelbox_text.h"
#include "numerics/mathbox_sampled.h"
#include "services/editbox_progress.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

using rt::kNaN;

}  // namespace

std::string spectrum_table_text(std::string_view text, std::string_view name, int nf, int ncol, rt::Array1<double>& ff,
                                rt::Array2<double>& tabfft) {
  ff.release();
  tabfft.release();
  ff.allocate(nf);
  // Keeps an extent of at least one when ncol is 0 or less.
  tabfft.allocate(std::max(ncol, 1), nf);
  rt::LinesSource src(text);
  std::string line;
  std::vector<double> v;
  for (int i = 1; i <= nf; ++i) {
    bool got = false;
    while (src.next(line))
      if (!rt::trim(line).empty()) {
        got = true;
        break;
      }
    if (got) octave_row_numbers(line, v);
    // got is tested first: when the text runs out, v still holds the numbers of the row before and
    // would pass the length check.
    if (!got || static_cast<int>(v.size()) < ncol + 1)
      return "?? " + std::string(name) + ": row " + std::to_string(i) + " of " + std::to_string(nf) +
             " is missing or short";
    ff(i) = v[0];
    // The waveform is the first index and the frequency the second, the transpose of the file's
    // rows.
    for (int j = 1; j <= ncol; ++j) tabfft(j, i) = v[static_cast<std::size_t>(j)];
  }
  return {};
}

std::string oct_fft_script(std::string_view ascii, std::string_view fft, int nwf, int sc) {
  const std::string two = "  ";
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  line("data = load (" + rt::octave_quote(rt::trim(ascii)) + ");");
  line(two);
  line("setenv(\"GNUTERM\",\"wxt\")");
  line(two);
  line("h=waitbar(0);");
  line("for i=1:1");
  line("waitbar(i/1,h); ");
  line("end     ");
  line("close(h)     ");
  line("NWF = " + i6(nwf) + ";");
  // The rate of the data themselves, from the time column (us).
  line("Fs = 1/((data(2,1)*1e-6)-(data(1,1)*1e-6));");
  line("L = " + i6(sc) + ";");
  // The transform length is rounded up to a power of two: sc = 1000 gives 1024 and 513 saved rows,
  // of which dft_ascan reads the first 1000/2 + 1 = 501.
  line("NFFT = 2^nextpow2(L);");
  line("f = Fs/2*linspace(0,1,NFFT/2+1);");
  line(two);
  line(two);
  line("h = waitbar(0, sprintf (\"Applying FFT ... %.2f%%\",0.00)); ");
  // Column 1 is the time, so the loop raises k before its first use and transforms columns 2 to
  // NWF; column 1 of data3 carries the frequencies instead.
  line("k = 1;");
  line("do");
  line("   k++;");
  line("  if (fmod(k,50)==0)");
  line("waitbar(k/NWF, h, sprintf (\"Applying FFT ... %.2f%%\",100*k/NWF)); ");
  line("endif");
  line("   Y2(:,k) = fft(data(:,k),NFFT)/L;");
  line("   Y2(:,k) = Y2(:,k)/NFFT;");
  // Dividing by the spectrum's own maximum puts its highest point at 0 dB and cancels the two
  // scalings by L and NFFT above.
  line("   Ynorm2(:,k) = 2*abs(Y2(1:NFFT/2+1,k))/(max   (2*abs(Y2(1:NFFT/2+1,k))));");
  line("   Ynorm2(:,k) = 20*log10(Ynorm2(:,k));");
  line("      data3(:,1) = f;");
  line("      data3(:,k) = Ynorm2(:,k);");
  line("until (k == NWF)");
  line(two);
  line("close(h);");
  line("save(\"-ascii\"," + rt::octave_quote(rt::trim(fft)) + ",\"data3\");");
  return s;
}

std::string resonance_peaks(const rt::Array1<double>& fs, const rt::Array1<double>& d, int m) {
  std::string out;
  // The scan below runs from 12 to m - 10, which is empty under 22 samples; m = 22 leaves k = 12
  // alone, with the window 7 to 18.
  if (m < 22) return out;
  rt::Array1<double> yp;
  yp.allocate(m);
  for (int k = 1; k <= m; ++k) yp(k) = 0.0;
  mathbox::symdiv(fs, d, yp, m, 10);
  int count = 0;
  for (int k = 12; k <= m - 10; ++k) {
    // A negative ratio together with a negative slope at k means that the slope at k - 1 was
    // positive, which marks a maximum and not a minimum.
    if (!(yp(k - 1) / yp(k) < 0.0 && yp(k) < 0.0 && fs(k) > 5500000.0 && fs(k) < 10000000.0)) continue;
    double mx = d(k - 5);
    for (int i = k - 4; i <= k + 6; ++i) mx = std::max(mx, d(i));
    // Samples that tie for the maximum are all written, so a flat top gives several lines.
    for (int i = k - 5; i <= k + 6; ++i)
      if (d(i) == mx) {
        out += rt::fmt("(F15.8,F15.8)", fs(i) * 0.000001, d(i));
        ++count;
      }
    if (count > 30) break;
  }
  return out;
}

double resonance_velocity(std::string_view block, double ei, double vr, std::string& mintemp) {
  mintemp.clear();
  rt::LinesSource src(block);
  std::string line;
  double sum = 0.0;
  int used = 0, read = 0;
  // read counts the lines taken, used those that gave a velocity; the limit of 30 applies to read,
  // so skipped peaks count towards it.
  while (read < 30 && src.next(line)) {
    if (rt::trim(line).empty()) break;
    ++read;
    double f = 0.0, a = 0.0;
    rt::LinesSource one(std::vector<std::string>{line});
    // A line that does not parse, or a zero frequency, ends the block; the velocities summed so
    // far still count.
    if (rt::readf(one, "(F15.8,F15.8)", f, a) != 0 || f == 0.0) break;
    const double x = 2.0 * ei * f * 1000000.0;
    if (!std::isfinite(x / vr)) continue;  // no reference velocity: no order
    // An order beyond a long's range has no rounding (lround's result would
    // be any number, even of the other sign): no order either.
    if (!(std::fabs(x / vr) < 9.0e18)) continue;
    const long n = std::lround(x / vr);  // halves away from zero
    if (n == 0) continue;                  // no resonance order: no velocity
    // With ei = 0.003, f = 5.9 and vr = 6000, x is 35400, x / vr is 5.9, n becomes 6 and the peak
    // gives 5900 m/s.
    sum += x / static_cast<double>(n);
    ++used;
    mintemp += rt::list(f, rt::Single{static_cast<float>(a)}, used) + "\n";
  }
  return used > 0 ? sum / used : kNaN;
}

bool dft_ascan(const NameList& fil, int nwf, int sc, const rt::Array1<double>& ti, const rt::Array1<double>& t,
               double ei, gnuplot::Values trig) {
  const std::string ascii(rt::trim(fil(5))), fft(rt::trim(fil(14)));
  std::error_code ec;
  fs::remove(fft, ec);  // a table of an earlier run must not pass for this one's
  if (!rt::write_file_atomic(kFftScript, oct_fft_script(ascii, fft, nwf, sc))) {
    rt::outln("?? " + std::string(kFftScript) + " cannot be written");
    return false;
  }
  if (run_octave(kFftScript) == 127) return false;
  // Because the old table was removed, a script that failed part way shows here as a file that
  // cannot be read.
  const auto text = file_bytes(fft);
  if (!text) {
    rt::outln("?? " + fft + ": octave wrote no spectrum table (" + std::string(kFftScript) + " failed)");
    return false;
  }
  // The table has nwf columns, the first being the frequency, which leaves nwf - 1 amplitude
  // columns.
  const int nf = sc / 2 + 1, ncol = nwf - 1;
  rt::Array1<double> ff;
  rt::Array2<double> tabfft;
  if (const std::string problem = spectrum_table_text(*text, fft, nf, ncol, ff, tabfft); !problem.empty()) {
    rt::outln(problem);
    return false;
  }
  rt::outl(">> Writing frequencies tables ... ");
  std::string table;
  // The loops stop at nwf - 3: for nwf = 10, nine spectra are read and the first seven are
  // processed.
  for (int j = 1; j <= nwf - 3; ++j) {
    for (int i = 1; i <= nf; ++i) {
      append_single(table, ti(j));
      append_single(table, t(j));
      append_single(table, ff(i));
      append_single(table, tabfft(j, i));
      table += '\n';
    }
    editbox::advbar2(j, nwf - 3);
  }
  // From here on a table that cannot be written is reported and the run continues, so true does
  // not mean that all tables were saved.
  if (!rt::write_file_atomic(fft, table)) rt::outln("?? " + fft + " cannot be written");

  int m = 0;
  rt::Array1<double> fsm, row, d;
  fsm.allocate(nf);
  row.allocate(nf);
  d.allocate(nf);
  mathbox::smooth2(15, ff, fsm, nf, m);
  rt::outl(">> Search for fundamental frequency ... ");
  std::string spectra, peaks;
  std::vector<std::string> blocks;
  for (int j = 1; j <= nwf - 3; ++j) {
    editbox::advbar2(j, nwf - 3);
    for (int i = 1; i <= nf; ++i) row(i) = tabfft(j, i);
    int md = 0;
    mathbox::smooth2(15, row, d, nf, md);
    // The count m from smoothing the frequencies bounds the amplitudes too; md is not used.
    for (int k = 1; k <= m; ++k) {
      append_single(spectra, fsm(k) * 0.000001);
      append_single(spectra, d(k));
      spectra += '\n';
    }
    // Two blank lines make gnuplot treat the next block as a new data set.
    spectra += "\n\n";
    blocks.push_back(resonance_peaks(fsm, d, m));
    peaks += blocks.back() + "\n\n";
  }
  if (!rt::write_file_atomic(fil(15), spectra)) rt::outln("?? " + fil(15) + " cannot be written");
  if (!rt::write_file_atomic(fil(16), peaks)) rt::outln("?? " + fil(16) + " cannot be written");

  std::string velocity, mintemp;
  for (int j = 1; j <= nwf - 3; ++j) {
    const double vr = iron_velocity(t(j));
    const double mean = resonance_velocity(blocks[static_cast<std::size_t>(j - 1)], ei, vr, mintemp);
    if (!rt::write_file_atomic(fil(12), mintemp)) rt::outln("?? " + fil(12) + " cannot be written");
    velocity += rt::list(j, ti(j), t(j), mean) + "\n";
    // trig may be shorter than the number of waveforms, or empty; the missing triggers are shown
    // as not a number.
    const double tr = static_cast<long>(trig.size()) >= j ? trig[static_cast<std::size_t>(j - 1)] : kNaN;
    rt::outf("(/,A,'[1;37m','  Waveform ',A,'[1;33m',1I5,A,'[1;37m',' Trigger(us) ',A,'[1;33m',F7.4,A,'[1;37m',"
             "'  Velocity ',A,'[1;33m',F7.4,A,'[0m')",
             kEsc, kEsc, j, kEsc, kEsc, tr, kEsc, kEsc, mean * 0.001, kEsc);
  }
  if (!rt::write_file_atomic(fil(17), velocity)) rt::outln("?? " + fil(17) + " cannot be written");
  return true;
}

}  // namespace zupelbox
