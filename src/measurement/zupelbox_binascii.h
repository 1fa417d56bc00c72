// zupelbox: the binary A-scan conversion tool of the console chain. The user
// picks an A-scan and its trigger file in the example folder; a python script
// dumps the A-scan as text (US_ file), the bang is gated off, every waveform
// gets its echo minima and a trigger time (zupelbox_echo_minima.h), the
// waveforms are aligned on their triggers and written as text tables; a menu
// then offers the animations, the octave spectra with the resonance velocity
// (zupelbox_ascan_fft.h) and the band bounds.
//
// All files of one run live in kAsciiFolder (relative to the installation
// directory, the current directory). Bad input gives a "?? " line naming the
// file or program and loses nothing; console answers that are not numbers
// are asked again, and the end of standard input leaves the dialogue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "measurement/zupelbox_us_dump.h"
#include "plots/gnuplot_script.h"

namespace zupelbox {

inline constexpr const char* kAsciiFolder = "Zupel/analysis/Waveform_fft/example/";
inline constexpr const char* kBinScript = "./Zupel/analysis/Waveform_fft/binIO.py";
inline constexpr const char* kBinScript3 = "./Zupel/analysis/Waveform_fft/binIO3.py";

// A table of names, 1-based, blank where not set.
class NameList {
 public:
  explicit NameList(int n) : v_(static_cast<std::size_t>(n)) {}
  std::string& operator()(int k);
  const std::string& operator()(int k) const;
  int size() const { return static_cast<int>(v_.size()); }
  gnuplot::Names names() const { return gnuplot::Names(v_.data(), v_.size()); }

 private:
  std::vector<std::string> v_;
};

// The tool's name tables: fil (50 names) and the four tables of 20 the echo
// procedures take.
struct AsciiNames {
  NameList fil{50}, fil1{20}, fil2{20}, fil3{20}, fil4{20};
};

// Fills the tables for the A-scan `ascan` and the trigger file `trigger`
// (names as listed in kAsciiFolder); fil3(9) names the selected-echo list.
void ascii_names(std::string_view ascan, std::string_view trigger, AsciiNames& n);

// The file choice: lists the A-scans and then the trigger files of
// kAsciiFolder, lets the user pick one of each and fills the tables. ei, up,
// ws and harm are taken and left unchanged. False (tables unchanged) when a
// listing is empty or standard input ended.
[[nodiscard]] bool asciifname(NameList& fil, NameList& fil1, NameList& fil2, NameList& fil3, NameList& fil4,
                              double& ei, double& up, double& ws, int harm);

// The python interpreter the conversion script runs with: the Python 2.7
// the build found, or "" when there was none (the Python 3 port then runs
// with python3).
std::string python2_interpreter();

// Text of the conversion script for the A-scan `ascan` and the dump `us`:
// the Python 2 script, or (python3 = true) its Python 3 port, which writes
// the same dump.
std::string binio_script(std::string_view ascan, std::string_view us, bool python3);

// The time axis tti(i) = i * (1e6 / sr) us, i = 1..sc.
void time_axis(int sc, int sr, rt::Array1<double>& tti);

// The bang gate and the volt table: waveforms 1..nwf-1 of the dump, each
// sample divided by 1 + exp(-60 (tti - up)) and truncated toward zero, times
// vc in single precision: tabamp(nwf-1, sc).
void gate_volts(const UsDump& d, int nwf, const rt::Array1<double>& tti, double up,
                rt::RowArray2<double>& tabamp);

// The aligned tables: waveform j keeps its samples after trig(j) among the
// first sc/2 + 1, moved to the start of its row (zeros behind them); a
// trigger that is not a number leaves the waveform as it is. filt receives
// the waveform blocks (time, amplitude; two blank lines after each), ascii
// the sample table (time, then the amplitudes of waveforms 1..nwf-1).
void aligned_tables(const rt::Array1<double>& tti, const rt::RowArray2<double>& tabamp,
                    const rt::Array1<double>& trig, int nwf, int sc, std::string& filt, std::string& ascii);

// The waveforms' times and temperatures of a trigger text (the conversion's
// DT file): after its header line, one line of a time and a temperature per
// waveform, blank lines passed over, at most nwf lines read. Reading stops at
// the first line that is not two finite numbers (NaN and infinities are no
// time or temperature), with a "?? " line naming the file and the line; the
// waveforms after the last line read take its values, with a "?? " line when
// more than the last waveform is filled so. ti and t are allocated with nwf
// elements. Returns the lines read; 0 (refused, ti and t not filled) with a
// "?? " line when no line could be read. said receives the "?? " lines.
int trigger_lines(std::string_view text, std::string_view name, int nwf, rt::Array1<double>& ti,
                  rt::Array1<double>& t, std::vector<std::string>& said);

// The conversion: writes and runs the python script, reads its dump, shows
// the display waveform, asks EI (mm), UP and WS (us), gates the bang, finds
// the echo minima and triggers and writes the aligned tables. nwf, sc, ti, t
// (reallocated), up, ei (in m), ws and trig (one trigger per waveform, us)
// are returned. False, with a "?? " line, when something is missing or
// failed, or standard input ended.
[[nodiscard]] bool binpython(NameList& fil, int& nwf, int& sc, rt::Array1<double>& ti, rt::Array1<double>& t,
                             double& up, double& ei, double& ws, rt::Array1<double>& trig);

// The band bounds dialogue of the menu (MHz asked, Hz returned); false when
// standard input ended (ph then unchanged).
[[nodiscard]] bool ask_band(double& lo, double& hi);

// The tool: file choice, conversion, then the menu until 0, a negative
// number or the end of input; the exit removes the work tables.
void bintoascii();

}  // namespace zupelbox
