// calcbox: small console tools beside the titanium models. MODELING item 5
// rewrites an ODF export for hexagonal symmetry, item 6 writes normalised
// curves of an empirical attenuation law; and four calculations that no menu
// reaches: a material summary, the illustration data file, source-line
// statistics and a Fourier transform round trip.
#pragma once

#include <string>

namespace calcbox {

// The row count of the hexagonal ODF grid modify_odf writes.
inline constexpr int kHcpOdfRows = 2948400;

// MODELING item 5: a text file of ./user/Vel_sing (four header lines, then
// phi1 Phi phi2 (degrees) and the ODF value per row) rewritten as an MTEX
// ODF with crystal symmetry 6/mmm and specimen symmetry 1, rows "(4F10.5)",
// into <input up to its first ".txt">_modify.txt. An input of another row
// count than kHcpOdfRows, or with a row that cannot be read, is refused with
// a message naming it; nothing is written then.
void modify_odf();

// MODELING item 6: ./user/Miscellaneous/Scaterring/Halvorn_normalized.txt,
// the normalised attenuation log10(alpha d / 8.68 * 1.25 / 1000) against the
// normalised frequency log10(2 pi f d / 5213) of the law alpha =
// (0.046 d^0.6913)^2 / 1000 f^3, for d = 7, 200, 100 um and f = 3 to 20 MHz
// by 0.2 MHz (258 lines, no header).
void halvorn_normalized();

// Asks a material and a temperature (C) and shows the material summary.
void calcul19();
// Makes sure test/illust.txt exists: created empty when missing, never
// truncated (the installation ships it as data of the figure tools).
void calcul20();
// Line counts of the system's sources below ./Data/SIMUL/codeanalysis/ into
// Stat.txt ("missing" for an absent source) and their subroutine headings
// ("      SUBROUTINE" in any letter case) into subroutine.txt; function.txt
// stays empty.
void calcul23();
// The real DFT of the 401 amplitudes of Data/SIMUL/test/in_fft.txt (time and
// amplitude per record): moduli of the 201 bins into out_fft.txt and the
// signal with its inverse transform into back_fft.txt. Fewer than 401
// records: a message, nothing written.
void calcul24();

}  // namespace calcbox
