// brenok: the "Grain size estimation" dialog (Save > Attenuation spectrum).
// It averages the attenuation spectra of a run of consecutive waveforms from
// the current one, writes the averaged spectrum and the fit files beside the
// data and shows the three-panel result figure (see
// brenok_grain_estimation.h for the computation). The opening callback,
// exp_attenuation, is declared with the other menu callbacks in
// brenok_menus.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brenok {

// "Calculate": redraws the main window (idd is passed on to doplot), reads
// the five fields, averages the spectra that the redraw writes to
// ./bin/tmp/attenuation_exp.txt for waveforms wf .. wf + m - 1, fits them,
// draws the figure into i_image1 and redraws the main window for the first
// waveform again. Unreadable entries, a range past the last waveform, a
// spectrum file without points or a short master-curve table: a "Message"
// box naming the entry or the file and line; nothing written, wf unchanged.
// Does nothing while a run is in progress or without a usable dataset.
void exp_attenuation_submit(int idd);

// The spectrum text of one waveform (the redraw's attenuation_exp.txt, named
// name): a header line, then n free-format records of frequency and
// attenuation, taken as read. False, f and a as they were, with a message
// naming the file, the line and the waveform wf when a point is missing or
// is not two numbers.
bool waveform_spectrum_text(std::string_view text, std::string_view name, int n, int wf, std::vector<double>& f,
                            std::vector<double>& a, std::string& message);

// Paths of the result files (c_expat5, c_expat9, c_expat10, c_expat14,
// c_expat11, c_expat15) for a spectrum name, in the dataset folder fname(19).
void set_attenuation_paths(const std::string& spectrum_name);

}  // namespace brenok
