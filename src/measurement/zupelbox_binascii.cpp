/*
 * Converts a binary A-scan into time-amplitude text tables through a generated Python script, then
 * serves a plotting menu on the result. Control runs from bintoascii through asciifname, which
 * fills the name tables, to binpython, which runs the script, reads its dump back, and gates,
 * triggers and aligns the waveforms. The steps find their files by index in the shared name
 * tables, so an index must mean the same file everywhere; fil(6) holds first one display waveform
 * and later the aligned blocks. Amplitude tables cover waveforms 1..nwf-1, whereas the time and
 * temperature arrays have nwf elements.
 */
#include "measurement/zupelbox_binascii.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/text.h"
#include "measurement/zupelbox_ascan_fft.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_echo_minima.h"
#include "measurement/zupelbox_files.h"
#include "measurement/zupelbox_rows.h"
#include "measurement/zupelbox_single.h"
#include "measurement/zupelbox_text.h"
#include "plots/gnuplot_echo_sheets.h"
#include "plots/gnuplot_wave_anim.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"
#include "services/editbox_progress.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

using rt::kNaN;
// Free-format read of numbers from the console: an answer that is not a
// number is asked again; 0 once read, -1 at the end of input.
template <class... T>
int ask_numbers_status(T&... v) {
  // Only a positive status repeats the question, and it repeats it for the whole argument list:
  // after a bad second number the first is asked again too. A negative status goes straight back,
  // so the end of input cannot keep the loop running.
  for (;;) {
    const int st = rt::ask(v...);
    if (st <= 0) return st;
    rt::outln(">> Not a number: please answer again");
  }
}

// Picks one entry of a listing of kAsciiFolder: false when there is none or
// the input ended.
bool pick(const char* title, const char* pattern, std::string& name) {
  rt::outln();
  rt::outln(kWhite + title + kReset);
  rt::outln(std::string(47, '_'));
  rt::outln();
  editbox::Listing listing;
  if (!editbox::list_folder(kAsciiFolder, {pattern}, "temp.txt", editbox::ListingOrder::ByName, listing))
    return false;
  // A folder that could be listed may still hold no match; this case gets its own message and ends
  // before readtemp is asked to choose from nothing.
  if (listing.entries.empty()) {
    rt::outln("?? " + std::string(kAsciiFolder) + ": no " + pattern + " file to choose from");
    return false;
  }
  return editbox::readtemp(listing, name);
}

}  // namespace

// Takes the 1-based index of the tables to the 0-based vector. The range check comes first because
// k = 0 would turn into a huge unsigned position in the cast.
std::string& NameList::operator()(int k) {
  if (k < 1 || k > size())
    rt::fatal("name table index " + std::to_string(k) + " outside 1.." + std::to_string(size()));
  return v_[static_cast<std::size_t>(k - 1)];
}
const std::string& NameList::operator()(int k) const {
  if (k < 1 || k > size())
    rt::fatal("name table index " + std::to_string(k) + " outside 1.." + std::to_string(size()));
  return v_[static_cast<std::size_t>(k - 1)];
}

// Composes names only and touches no file. The A-scan name keeps its extension, so x.ascan gives
// US_x.ascan.txt for the dump.
void ascii_names(std::string_view ascan, std::string_view trigger, AsciiNames& n) {
  const std::string folder = kAsciiFolder, name(ascan);
  auto in = [&](const char* prefix) { return folder + prefix + name + ".txt"; };
  // Starting from blank tables keeps names of an earlier choice out of the slots that are not
  // assigned below.
  n = AsciiNames{};
  auto& fil = n.fil;
  fil(1) = folder;
  fil(2) = name;
  fil(3) = folder + name;
  fil(4) = in("US_");
  fil(5) = in("ASCII_");
  fil(6) = in("Filt_ASCII_");
  // The trigger name is kept both bare and with its folder; binpython opens the file through
  // fil(8).
  fil(7) = std::string(trigger);
  fil(8) = folder + std::string(trigger);
  fil(9) = in("TABFFT_pm3d_");
  fil(10) = in("MINecho_");
  fil(11) = in("fitlog_");
  fil(12) = in("mintemp_");
  fil(13) = in("MINtrig_echo_");
  fil(14) = in("FFT_ascan_");
  fil(15) = in("FFT_waveform_");
  fil(16) = in("maxFFT_waveform_");
  fil(17) = in("velocity_");
  for (int k = 1; k <= 3; ++k) {
    n.fil1(k) = folder + "Echo_" + std::to_string(k) + "_" + name + ".txt";
    n.fil4(k) = folder + "FFT_Echo" + std::to_string(k) + "_" + name + ".txt";
  }
  n.fil1(8) = in("delay_distrib_");
  n.fil1(9) = in("delay_");
  n.fil2(1) = folder;
  n.fil2(2) = "SINGLEWF_" + name + ".txt";
  n.fil2(3) = in("SINGLEWF_");
  n.fil2(4) = in("FFT_");
  n.fil2(6) = in("MAX_");
  n.fil2(7) = in("Filtered_MAX_");
  n.fil2(8) = name;
  n.fil2(12) = name;
  n.fil2(18) = in("Velocity_");
  n.fil3(1) = folder;
  n.fil3(2) = name;
  n.fil3(3) = folder + name + ".txt";
  n.fil3(4) = in("FFTecho_");
  n.fil3(5) = "./" + folder + "tempecho.txt";
  n.fil3(6) = in("MAXecho_");
  n.fil3(7) = in("Filtered_MAXecho_");
  n.fil3(8) = in("MAX_DAMPecho_");
  // The echo procedures write the selected echoes here.
  n.fil3(9) = in("SELecho_");
  n.fil3(11) = in("WSF_");
  n.fil4(10) = in("Att_");
}

// Both picks are made before any table is assigned, and the names are built in a local AsciiNames.
// A user who leaves at the second listing therefore does not end up with half-replaced tables.
bool asciifname(NameList& fil, NameList& fil1, NameList& fil2, NameList& fil3, NameList& fil4, double& /*ei*/,
                double& /*up*/, double& /*ws*/, int /*harm*/) {
  std::string ascan, trigger;
  if (!pick(">> Select ASCAN for analysis:", "*.ascan", ascan)) return false;
  if (!pick(">> Select associated DT file:", "*.dt*", trigger)) return false;
  AsciiNames n;
  ascii_names(ascan, trigger, n);
  fil = n.fil;
  fil1 = n.fil1;
  fil2 = n.fil2;
  fil3 = n.fil3;
  fil4 = n.fil4;
  return true;
}

// The path is fixed when the program is built, but its existence is tested at each call, so an
// interpreter removed since then leads to the Python 3 port instead of a failed start.
std::string python2_interpreter() {
#ifdef KOLVA_PYTHON2
  if (fs::exists(KOLVA_PYTHON2)) return KOLVA_PYTHON2;
#endif
  return "";
}

// Both variants must write the same six values in the same order, one per line: file length, TS,
// SC, SR, VC and the sample tuple. binpython reads either dump with the same reader, so a change
// to one variant has to be made in the other.
std::string binio_script(std::string_view ascan, std::string_view us, bool python3) {
  // The names are pasted into Python source, so they go in as quoted Python literals.
  const std::string f = rt::python_quote(rt::trim(us)), a = rt::python_quote(rt::trim(ascan));
  // In py2str, 0.00005 is formatted as 5.00000000000e-05; the exponent -5 is below -4, so the
  // zeros and the point are stripped and 5e-05 is written. 5.0 is formatted as 5, passes the digit
  // test and becomes 5.0. The sample tuple is no float and goes through str().
  if (python3) {
    // Port for Python 3: the file read as bytes, the integer division
    // written //, and numbers written as Python 2's str() writes them (12
    // significant digits, ".0" after a whole number, an exponent from 1e11
    // on, where a whole number would need more digits, and below 1e-4).
    return "import struct\n"
           "def py2str(x):\n"
           "    if not isinstance(x, float) or x != x or x - x != 0:\n"
           "        return str(x)\n"
           "    m, e = ('%.11e' % x).split('e')\n"
           "    if int(e) < -4 or int(e) >= 11:\n"
           "        return '%se%s%02d' % (m.rstrip('0').rstrip('.'), '-' if int(e) < 0 else '+', "
           "abs(int(e)))\n"
           "    s = '%.12g' % x\n"
           "    if s.lstrip('-').isdigit():\n"
           "        s += '.0'\n"
           "    return s\n"
           "f = open(" +
           f +
           ", 'w')\n"
           "ascan_file = open(" +
           a +
           ", 'rb')\n"
           "ascan_data = ascan_file.read()\n"
           "ascan_len = len(ascan_data)\n"
           "OFV = struct.unpack('i',ascan_data[0:4])[0]\n"
           "PN = struct.unpack('60c',ascan_data[4:64])[0]\n"
           "MN = struct.unpack('60c',ascan_data[64:124])[0]\n"
           "GLP = struct.unpack('d',ascan_data[124:132])[0]\n"
           "TS = struct.unpack('d',ascan_data[132:140])[0]\n"
           "ET = struct.unpack('?',ascan_data[140:141])[0]\n"
           "S5V = struct.unpack('?',ascan_data[141:142])[0]\n"
           "PrTL = struct.unpack('i',ascan_data[142:146])[0]\n"
           "SC = struct.unpack('i',ascan_data[146:150])[0]\n"
           "SR = struct.unpack('i',ascan_data[150:154])[0]\n"
           "PE = struct.unpack('?',ascan_data[154:155])[0]\n"
           "AV = struct.unpack('i',ascan_data[155:159])[0]\n"
           "PT = struct.unpack('?',ascan_data[159:160])[0]\n"
           "PoTL = struct.unpack('i',ascan_data[160:164])\n"
           "VC = struct.unpack('d',ascan_data[164:172])[0]\n"
           "value = '{0}h'.format((ascan_len-172)//2)\n"
           "WAVE = struct.unpack(value,ascan_data[172:172+(ascan_len-172)])\n"
           "for X in (ascan_len, TS, SC, SR, VC, WAVE):\n"
           "    f.write(py2str(X))\n"
           "    f.write('\\n')\n"
           "f.close()\n";
  }
  std::string s;
  for (const char* line : {"import struct", "import binascii", "import array, sys"})
    s += std::string(line) + "\n";
  s += "f = open(" + f + ", 'w')\n";
  s += "ascan_file = open(" + a + ")\n";
  // Each field is unpacked from its own slice, so no alignment padding enters: PrTL follows two
  // one-byte flags at offset 142. Samples start at byte 172 and take 2 bytes each; a file of 42172
  // bytes gives the format 21000h. An odd number of sample bytes makes the last unpack raise an
  // error, and binpython then discards the dump because of the exit status.
  for (const char* line : {"ascan_data = ascan_file.read()",
                           "ascan_type = type(ascan_data)",
                           "ascan_len = len(ascan_data)",
                           "OFV = struct.unpack('i',ascan_data[0:4])[0]",
                           "PN = struct.unpack('60c',ascan_data[4:64])[0]",
                           "MN = struct.unpack('60c',ascan_data[64:124])[0]",
                           "GLP = struct.unpack('d',ascan_data[124:132])[0]",
                           "TS = struct.unpack('d',ascan_data[132:140])[0]",
                           "ET = struct.unpack('?',ascan_data[140:141])[0]",
                           "S5V = struct.unpack('?',ascan_data[141:142])[0]",
                           "PrTL = struct.unpack('i',ascan_data[142:146])[0]",
                           "SC = struct.unpack('i',ascan_data[146:150])[0]",
                           "SR = struct.unpack('i',ascan_data[150:154])[0]",
                           "PE = struct.unpack('?',ascan_data[154:155])[0]",
                           "AV = struct.unpack('i',ascan_data[155:159])[0]",
                           "PT = struct.unpack('?',ascan_data[159:160])[0]",
                           "PoTL = struct.unpack('i',ascan_data[160:164])",
                           "VC = struct.unpack('d',ascan_data[164:172])[0]",
                           "value = '{0}h'.format((ascan_len-172)/2)",
                           "s = str(value)",
                           "end = '\\n'",
                           "WAVE = struct.unpack(s,ascan_data[172:172+(ascan_len-172)]) "})
    s += std::string(line) + "\n";
  for (const char* x : {"ascan_len", "TS", "SC", "SR", "VC", "WAVE"}) {
    s += "f.writelines(str(" + std::string(x) + "))\n";
    s += "f.writelines(end)\n";
  }
  s += "f.closed\n";
  return s;
}

// sr is in samples per second here and must not be 0; binpython checks this first. With sr =
// 200000000 the step is 0.005 us, and the first sample lies at 0.005, not at 0.
void time_axis(int sc, int sr, rt::Array1<double>& tti) {
  tti.release();
  tti.allocate(sc);
  const double step = 1000000.0 / sr;
  for (int i = 1; i <= sc; ++i) tti(i) = i * step;
}

// Works from raw counts, not volts, since the truncation is meant for whole counts. d.val must
// hold at least (nwf-1)*sc samples, stored one waveform after the other.
void gate_volts(const UsDump& d, int nwf, const rt::Array1<double>& tti, double up,
                rt::RowArray2<double>& tabamp) {
  const int sc = d.sc, rows = nwf - 1;
  tabamp.release();
  tabamp.allocate(rows, sc);
  std::vector<double> den(static_cast<std::size_t>(sc));
  // The divisor depends on time alone, so it is computed once for all waveforms. It is 2 at tti =
  // up, about 404 at 0.1 us before and about 1.0025 at 0.1 us after. Far before up the exponential
  // overflows to infinity, and the division then gives 0.
  for (int i = 1; i <= sc; ++i) den[static_cast<std::size_t>(i - 1)] = 1.0 + std::exp(-60.0 * (tti(i) - up));
  for (int j = 1; j <= rows; ++j) {
    const auto out = rows::row(tabamp, j, sc);
    const std::int16_t* w = d.val.data() + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(sc);
    for (int i = 1; i <= sc; ++i) {
      // A count of 1000 at 0.1 us before up becomes 2.47 and is cut to 2; at 0.1 us after up it
      // becomes 997.5 and is cut to 997. Small counts inside the bang thus vanish entirely.
      const double gated = std::trunc(w[i - 1] / den[static_cast<std::size_t>(i - 1)]);
      out(i) = static_cast<double>(static_cast<float>(gated * d.vc));
    }
    editbox::advbar2(j, nwf - 1);
  }
}

// Shifts every waveform first into one block al, row after row, and then formats that block twice:
// along the rows for filt and across them for ascii. Both texts therefore show identical values.
// The time column stays the unshifted axis, so after alignment it counts from the trigger.
void aligned_tables(const rt::Array1<double>& tti, const rt::RowArray2<double>& tabamp,
                    const rt::Array1<double>& trig, int nwf, int sc, std::string& filt, std::string& ascii) {
  const int nh = sc / 2 + 1, rows = nwf - 1;
  // Each time written once: the same texts start every block's lines.
  std::vector<std::string> times(static_cast<std::size_t>(nh));
  for (int i = 1; i <= nh; ++i) times[static_cast<std::size_t>(i - 1)] = rt::list(tti(i));
  std::vector<float> al(static_cast<std::size_t>(rows > 0 ? rows : 0) * static_cast<std::size_t>(nh), 0.0f);
  std::vector<double> row;
  for (int j = 1; j <= rows; ++j) {
    rows::gather(tabamp, j, nh, row);
    const double tr = trig(j);
    // i0 counts the leading samples at or before the trigger. With sc = 8, five samples at 0.25,
    // 0.5, 0.75, 1 and 1.25 us and a trigger at 0.5, i0 is 2: samples 3 to 5 move to places 1 to 3
    // and the last two places keep their initial 0. A NaN trigger fails the comparison at once and
    // gives i0 = 0; one beyond the last time leaves a row of zeros.
    int i0 = 0;
    while (i0 < nh && tti(i0 + 1) <= tr) ++i0;
    float* a = al.data() + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nh);
    for (int i = i0 + 1; i <= nh; ++i)
      a[i - i0 - 1] = static_cast<float>(row[static_cast<std::size_t>(i - 1)]);
  }
  filt.clear();
  // The reserved sizes are estimates that save reallocations; longer texts still fit because the
  // string grows.
  filt.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(nh) * 40);
  for (int j = 1; j <= rows; ++j) {
    const float* a = al.data() + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nh);
    for (int i = 1; i <= nh; ++i) {
      filt += times[static_cast<std::size_t>(i - 1)];
      append_single(filt, a[i - 1]);
      filt += '\n';
    }
    filt += "\n\n";
    editbox::advbar2(j, nwf - 1);
  }
  ascii.clear();
  ascii.reserve(static_cast<std::size_t>(nh) * (static_cast<std::size_t>(rows) * 16 + 30));
  // Here the sample index is the outer loop, so each step jumps a full row of nh values through al
  // to reach the same sample of the next waveform.
  for (int i = 1; i <= nh; ++i) {
    ascii += times[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= rows; ++j)
      append_single(ascii, al[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nh) +
                              static_cast<std::size_t>(i - 1)]);
    ascii += '\n';
    editbox::advbar2(i, nh);
  }
}

// Messages are collected in said instead of printed, which leaves the output to the caller. ti and
// t are reallocated even when the text turns out to be unusable, so their former contents are lost
// in any case.
int trigger_lines(std::string_view text, std::string_view name, int nwf, rt::Array1<double>& ti,
                  rt::Array1<double>& t, std::vector<std::string>& said) {
  const std::string file(name);
  ti.release();
  t.release();
  ti.allocate(nwf);
  t.allocate(nwf);
  rt::LinesSource src(text);
  std::string line;
  (void)src.next(line);
  int got = 0;
  // The count is tested before the next line is fetched, so surplus lines are not looked at and
  // cannot cause a message. Blank lines do not raise got, which keeps waveform numbers tied to the
  // lines that hold data.
  while (got < nwf && src.next(line)) {
    if (rt::trim(line).empty()) continue;
    double a = 0.0, b = 0.0;
    if (rt::readl_str(line, a, b) != 0) {
      said.push_back("?? " + file + ": line " + std::to_string(src.line()) + " is not a time and a temperature");
      break;
    }
    if (!std::isfinite(a) || !std::isfinite(b)) {
      said.push_back("?? " + file + ": line " + std::to_string(src.line()) +
                     " holds a time or temperature that is not a finite number");
      break;
    }
    ++got;
    ti(got) = a;
    t(got) = b;
  }
  // This return must precede the filling below, which copies from element got and would otherwise
  // read element 0 of a 1-based array.
  if (got == 0) {
    said.push_back("?? " + file + ": no time and temperature after the header line");
    return 0;
  }
  // One missing line is accepted silently, as the tables leave out the last waveform. With nwf =
  // 21, 20 lines give no message, while 5 lines report 5 waveforms listed for 20 and elements
  // 6..21 repeat the fifth.
  if (got < nwf - 1)
    said.push_back("?? " + file + ": " + std::to_string(got) + " waveforms listed for " + std::to_string(nwf - 1) +
                   "; the last line stands for the others");
  for (int j = got + 1; j <= nwf; ++j) {
    ti(j) = ti(got);
    t(j) = t(got);
  }
  return got;
}

bool binpython(NameList& fil, int& nwf, int& sc, rt::Array1<double>& ti, rt::Array1<double>& t, double& up,
               double& ei, double& ws, rt::Array1<double>& trig) {
  rt::outln();
  rt::outln(" Reading binary ascan file ...");
  rt::outln();
  const std::string ascan = std::string(rt::trim(fil(3))), us = std::string(rt::trim(fil(4)));
  // The dump of an earlier run must not pass for this one's.
  remove_quietly(us);
  // An empty path selects the Python 3 port. The two variants are written to different script
  // files, so neither overwrites the other.
  const std::string py2 = python2_interpreter();
  const bool port = py2.empty();
  const std::string script = port ? kBinScript3 : kBinScript;
  if (!rt::write_file_atomic(script, binio_script(ascan, us, port))) {
    rt::outln("?? " + script + " cannot be written");
    return false;
  }
  const std::string interpreter = port ? "python3" : py2;
  // Status 127 is treated as a program that could not be started and gets its own message. Another
  // nonzero status means the script itself failed; its dump is deleted, and the missing file is
  // then reported below.
  const int st = rt::run({interpreter, script});
  if (st == 127) {
    rt::outln("?? " + interpreter + " cannot be started: the A-scan is not converted");
    return false;
  }
  rt::outln(" Building time-amplitude tables...");
  // A script that stopped half-way leaves a partial dump: it is not read.
  if (st != 0) remove_quietly(us);
  const auto text = file_bytes(us);
  if (!text) {
    rt::outln("?? " + us + ": " + interpreter + " wrote no dump of " + ascan);
    return false;
  }
  UsDump d;
  if (const std::string problem = read_us_dump(*text, us, d); !problem.empty()) {
    rt::outln("?? " + problem);
    return false;
  }
  // Both values serve as divisors further on, sc for the waveform count and sr for the time step,
  // so zero has to be refused here.
  if (d.sc < 1 || d.sr < 1) {
    rt::outln("?? " + us + ": sample count " + std::to_string(d.sc) + " and sampling rate " +
              std::to_string(d.sr) + " must be positive");
    return false;
  }
  // The header takes 172 bytes and each sample 2. A size of 42172 with sc = 1000 gives 21000
  // samples and 21 waveforms; an incomplete waveform at the end is dropped by the integer
  // division.
  const long half = (d.size - 172) / 2;
  const long n = half / d.sc;
  rt::out(kWhite);
  rt::outln();
  rt::outln(" |  INFO ASCAN FILE :  " + us);
  rt::outln(" |");
  rt::outf("(' |  Total length(MB)   : ',F10.7)", static_cast<double>(static_cast<float>(d.size * 0.000001)));
  rt::outf("(' |  Time Stamp         : ',F15.8)", d.ts);
  rt::outf("(' |  Sampling count     : ',I6)", d.sc);
  rt::outf("(' |  Sampling rate (MS) : ',I6)", d.sr / 1000000);
  rt::outf("(' |  Volt conversion    : ',F15.13)", d.vc);
  rt::outf("(' |  Number of waveform : ',I6)", n);
  rt::out(kReset);
  // A single waveform would leave the tables, which hold n - 1 rows, without any row.
  if (n < 2) {
    rt::outln("?? " + ascan + ": " + std::to_string(n) + " waveform(s); the tables need at least 2");
    return false;
  }
  nwf = static_cast<int>(n);
  sc = d.sc;
  rt::Array1<double> tti;
  time_axis(sc, d.sr, tti);
  // The display waveform is waveform 20, or the last one of the tables.
  const int wd = nwf >= 20 ? 20 : nwf - 1;
  {
    std::string s;
    const std::int16_t* w = d.val.data() + static_cast<std::size_t>(wd - 1) * static_cast<std::size_t>(sc);
    for (int i = 1; i <= sc; ++i) {
      const float v = static_cast<float>(w[i - 1] * d.vc);
      s += rt::list(tti(i), rt::Single{v}, rt::Single{v}) + "\n";
    }
    // A failed write is only reported, since this file just feeds the preview plot and is written
    // again with the aligned blocks at the end.
    if (!rt::write_file_atomic(fil(6), s)) rt::outln("?? " + fil(6) + " cannot be written");
  }
  // Time and temperature of each waveform from the trigger file, after its
  // header line.
  const std::string trigname = std::string(rt::trim(fil(8)));
  const auto trigtext = file_bytes(trigname);
  if (!trigtext) {
    rt::outln("?? " + trigname + ": the trigger file cannot be read");
    return false;
  }
  {
    std::vector<std::string> said;
    // The trigger file is read before the user is asked for parameters, so an unusable one ends
    // the run without useless questions.
    const int got = trigger_lines(*trigtext, trigname, nwf, ti, t, said);
    for (const auto& l : said) rt::outln(l);
    if (got == 0) return false;
  }
  (void)gnuplot::gnuconfig79(fil(6));
  if (rt::run({"kate", "Zupel/analysis/Waveform_fft/Input_Parameters.txt"}) == 127)
    rt::outln(
        ">> The text editor kate cannot be started: read Zupel/analysis/Waveform_fft/Input_Parameters.txt");
  rt::outln();
  rt::outln("Provide following parameter : ");
  rt::outln(">> EI  Sheet thickness at room temperature (mm) ");
  rt::outln(">> UP  Time at the end of the generation bang (us) ");
  rt::outln(">> WS    Windows size in us (0.4)   ");
  rt::outln("   EI   UP   WS   ");
  rt::outln();
  if (ask_numbers_status(ei, up, ws) != 0) return false;
  rt::outln();
  rt::outln();
  // The thickness is converted only after all three answers are in: 0.5 mm becomes 0.0005 m, the
  // unit handed to max_waveform and back to the caller.
  ei = ei * 0.001;
  rt::RowArray2<double> tabamp;
  // The order is binding: the gate needs up from the dialogue, the echo search works on the gated
  // volts, and the alignment reads the triggers in trig after that search.
  gate_volts(d, nwf, tti, up, tabamp);
  rt::outln();
  rt::outln("Filtering ASCII waveform file ...");
  rt::outln();
  (void)max_waveform(fil, t, tti, tabamp, trig, nwf, sc, ei, ws, up);
  rt::outln();
  rt::outln(">> Waveform triggering...");
  rt::outln();
  std::string filt, ascii;
  aligned_tables(tti, tabamp, trig, nwf, sc, filt, ascii);
  rt::outln();
  rt::outln(">> Rebuild ASCII file waveform...");
  rt::outln();
  // Both tables are attempted even if the first write fails, so one run reports each file that
  // could not be written.
  bool ok = true;
  if (!rt::write_file_atomic(fil(6), filt)) {
    rt::outln("?? " + fil(6) + " cannot be written");
    ok = false;
  }
  if (!rt::write_file_atomic(fil(5), ascii)) {
    rt::outln("?? " + fil(5) + " cannot be written");
    ok = false;
  }
  return ok;
}

// Answers go into local variables and reach lo and hi only as an accepted pair, so leaving after
// the first number keeps the former band.
bool ask_band(double& lo, double& hi) {
  for (;;) {
    double a = 0.0, b = 0.0;
    rt::out(">> Low frequency bound (MHz):");
    if (ask_numbers_status(a) != 0) return false;
    rt::out(">> High frequency bound (MHz):");
    if (ask_numbers_status(b) != 0) return false;
    a *= 1000000.0;
    b *= 1000000.0;
    // Equal bounds pass. Answers of 5 and 20 return 5000000 and 20000000; 20 and 5 are refused and
    // both questions come again.
    if (a <= b) {
      lo = a;
      hi = b;
      return true;
    }
    rt::outln(">> High bound must be higher than low bound");
  }
}

// Runs the whole session and owns the arrays that the menu entries share. Every way out of the
// menu is a break, not a return, so that the cleaning after the loop is reached.
void bintoascii() {
  AsciiNames n;
  double ei = 0.0, up = 0.0, ws = 0.0;
  if (!asciifname(n.fil, n.fil1, n.fil2, n.fil3, n.fil4, ei, up, ws, 0)) return;
  auto& fil = n.fil;
  int nwf = 0, sc = 0;
  rt::Array1<double> ti, t, trig;
  if (!binpython(fil, nwf, sc, ti, t, up, ei, ws, trig)) return;
  // The band bounds are kept for the run; no step of this tool filters.
  double ph1 = 5000000.0, ph2 = 20000000.0;
  for (;;) {
    rt::outln();
    rt::outln(" >> Select ");
    rt::outln(" 1 - Waveform gif");
    rt::outln(" 2 - Spectrum gif");
    rt::outln(" 3 - All_octave_Full analysis (pm3d)");
    rt::outln(" 4 - Modify Band Pass Filter,Attenuation spectrum");
    rt::outln(" 5 - Gif of entire ascan signal");
    rt::outln(" 0 - Exit");
    rt::out(" Selection : ");
    int sel = 0;
    const int st = rt::ask(sel);
    if (st < 0) break;
    // An answer that is not a number shows the menu again, unlike the end of input, which leaves
    // it.
    if (st > 0) continue;
    if (sel <= 0) break;
    // The pointers are taken anew on each pass together with a length of nwf, which matches the
    // size trigger_lines gave both arrays.
    const gnuplot::Values tv(t.data(), static_cast<std::size_t>(nwf)),
        tiv(ti.data(), static_cast<std::size_t>(nwf));
    if (sel == 1) {
      (void)gnuplot::gnuconfig78(fil.names(), nwf, tv, tiv);
    } else if (sel == 2) {
      (void)gnuplot::gnuconfig81(fil.names(), nwf, tv, tiv);
      (void)gnuplot::gnuconfig49(fil.names());
    } else if (sel == 3) {
      // The plot is made only when the spectra were computed successfully.
      if (dft_ascan(fil, nwf, sc, ti, t, ei, gnuplot::Values(trig.data(), static_cast<std::size_t>(nwf))))
        (void)gnuplot::gnuconfig82(fil.names());
    } else if (sel == 4) {
      if (!ask_band(ph1, ph2)) break;
    } else if (sel == 5) {
      for (int i = 1; i <= nwf; ++i) {
        rt::outln();
        rt::outln();
        rt::outln(" ************************************************* ");
        rt::outln("               WAVEFORM " + std::to_string(i));
        rt::outln(" ************************************************* ");
        rt::outln();
      }
    }
  }
  rt::outln();
  rt::outln();
  rt::outln(" >> Cleaning files ... ");
  rt::outln();
  // Removes the two aligned tables and the four echo work files. The dump in fil(4) and the
  // spectrum and velocity names are not in the list, so those files stay.
  for (int k : {5, 6, 10, 11, 12, 13}) remove_quietly(std::string(rt::trim(fil(k))));
}

}  // namespace zupelbox
