// brenok: the normalised attenuation of all waveforms of a complete scan, to
// lay over the Stanke-Kino master curve. Each spectrum point of the batch
// analysis is scaled by the grain size the scan measured for its waveform
// and by the longitudinal velocity of the material at the waveform's
// temperature: x = 2 pi f d / v, y = alpha d / 8.68, written as log10.
#pragma once

#include <string>
#include <string_view>

namespace brenok {

// Longitudinal velocity (m/s) of material mat at t (K): the austenite law
// for material 2, else sqrt(lambda + 2 mu) / density from the Hill average
// of the material's single-crystal constants.
double longitudinal_velocity(int mat, double t_kelvin);

struct AttenuationPoints {
  std::string text;  // the output lines: counter, log10 x, log10 y (free format)
  int m = 0;         // lines written
};

// summary: the grain-size summary (a header line, then per waveform time s,
// temperature C, waveform number, grain size um, its deviation um; further
// numbers not read); spectra: the scratch table (waveform number, frequency
// MHz, attenuation dB/mm per line). Each waveform's attenuation is taken
// relative to its first point in the table after adding gain_b f^3 (dB/mm,
// f in MHz) to both. A point is kept when its waveform number and grain size
// truncate to a non-zero whole number, its corrected attenuation is above 0
// and its frequency below 30 MHz, and both its logarithms are finite (no
// frequency of 0 or below, no value that is not a number); a later summary
// line of the same waveform wins. A line count the numbers do not fill:
// false and a message naming the table and the line.
[[nodiscard]] bool attenuation_grain_points(std::string_view summary, std::string_view spectra, int mat,
                                            double gain_b, AttenuationPoints& out, std::string& message);

// Reads outputfname_deep and ./bin/tmp/Attenuation_Spectrum.txt, writes the
// points to outputfname_deep_att (replaced) and their count to m; sets
// ave_gain_b to 0 when ref_null is 0. idd is not used. A table that cannot
// be read: a "Message" box, nothing written.
void build_attenuation_grain_stanke(int idd);

}  // namespace brenok
