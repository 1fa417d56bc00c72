// zupelbox: analysis of one waveform of a converted A-scan. octave computes
// the waveform's amplitude spectrum and a band-pass-filtered copy; the
// spectrum's maxima are listed and the resonance of order harm gives a
// first P-wave modulus; the first three deep negative extrema of the
// filtered waveform are the back-wall echoes, each cut out by a window of
// width ws (samples strictly inside); octave gives every window's spectrum
// and the attenuation between echoes, and the cross-correlation of echoes 2
// and 3 fitted by a Gaussian (gnuplot) gives their lag within the windows;
// the delay is the windows' centre offset plus that lag, from which come the
// velocity and the modulus. Names come from the tables of asciifname.
//
// Times in us, frequencies in Hz, t in K, ei in m, vel in m/s, c33 in Pa.
// Whenever octave or gnuplot is missing or leaves a file short or missing,
// a "?? " line names the file and the procedure returns with vel and c33 as
// they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "measurement/zupelbox_binascii.h"

namespace zupelbox {

// The rows of a plain numeric table octave writes back (its -ascii form, or
// free format): the numbers at the start of each line as strtod reads them
// (NaN and infinities as octave writes them included), up to the first text
// that is no number; lines without one passed over.
std::vector<std::vector<double>> numeric_table_text(std::string_view text);

inline constexpr const char* kDelayScript = "./Zupel/analysis/Waveform_fft/delay.m";

// The spectrum script for the waveform table wave and spectrum table spectrum:
// band pass ph1..ph2 (Hz), sc samples.
std::string waveform_fft_script(std::string_view wave, std::string_view spectrum, int sc, double ph1, double ph2);
// The spectrum script of one echo window of n samples.
std::string echo_fft_script(std::string_view window, std::string_view spectrum, int n);
// The cross-correlation script of echoes 2 and 3.
std::string echo_delay_script(std::string_view echo2, std::string_view echo3, std::string_view delay,
                              std::string_view xcor);

// Spectrum and filtered copy of the table fil2(3) (time, amplitude; sc
// rows): ti, amp (sc) the time axis and filtered waveform, f, fft_amp (nf =
// sc/2 + 1) the frequency axis and raw spectrum (dB) smoothed over ten
// points; fil2(4) rewritten with the nf - 28 smoothed rows. False on failure.
bool dft_timeamp(const NameList& fil2, int nwf, int sc, int wave_numb, rt::Array1<double>& ti,
                 rt::Array1<double>& amp, rt::Array1<double>& f, rt::Array1<double>& fft_amp, const double ph[2]);

// The echo scan: extremum list fil3(8), echo list fil3(9), window list
// fil3(11), windows lb..rb (us) of the first three echoes, their times fm and
// amplitudes am. False (with its console line) when fewer than three echoes
// are found before sample sc - 3.
bool echo_scan(const NameList& fil3, double ws, const rt::Array1<double>& ti, const rt::Array1<double>& amp,
               int sc, double lb[3], double rb[3], double fm[3], double am[3]);

// Echo spectra fil4(1..3) of the windows fil1(1..3) with dimec(k) samples,
// attenuation table fil4(10), correlation files fil1(8), fil1(9) (on a
// signed lag axis in ascending order), and the fitted lag of echo 3 in its
// window behind echo 2 in its own and the width (s). A fit whose centre
// leaves the lag axis is a failed fit. False on failure (outputs unchanged).
bool dft_timeamp_echo(const NameList& fil1, const NameList& fil4, const int nd[3], const int dimec[3], double ei,
                      double& delay, double& widthdel, int ss);

// Echo scan, windows, echo spectra and delay of the filtered waveform ti,
// amp: s = 1 when three echoes were found, else 0. vel, c33 set when the
// delay is measured; cle receives the expansion coefficient at 300 K.
// Returns true when the echo spectra and the delay were made.
bool fft_echo2(const NameList& fil1, const NameList& fil3, const NameList& fil4, double ws,
               const rt::Array1<double>& ti, const rt::Array1<double>& amp, int sc, double lb[3], double rb[3],
               int& s, double ei, double& vel, double& cle, double t, int ss, double& c33);

// The full analysis of row wave_numb (see above); gap1 is raised once per
// main frequency of the first echo spectrum, gap is the PNG counter. ti is the
// shot time (s) for the figure title.
void fft_ascan1(double ti, double t, const NameList& fil1, const NameList& fil2, const NameList& fil3,
                const NameList& fil4, rt::Array1<double>& tiu, const rt::RowArray2<double>& wave, int nwf,
                int wave_numb, double ws, int ss, int& gap, int sc, int& gap1, double ei, double& vel,
                double& c33, int harm, const rt::RowArray2<double>& tti2, const double ph[2]);

// Spectrum, filtering and echo windows only, with the one-panel figure
// "<gap>.png" of the waveform and its windows.
void win_ascan(double ti, double t, const NameList& fil1, const NameList& fil2, const NameList& fil3,
               const NameList& fil4, rt::Array1<double>& tiu, const rt::RowArray2<double>& wave, int nwf,
               int wave_numb, double ws, int ss, int& gap, int sc, int& gap1, double ei, double& vel,
               double& c33, int harm, const rt::RowArray2<double>& tti2, const double ph[2]);

}  // namespace zupelbox
