// The body, the menu callbacks and the menu table of the ultrasonic analysis
// main window, which the program's entry module registers with the window
// shell. Each callback receives the identifier of the menu entry or button used.
#pragma once

#include <span>

#include "shell/guibox_windows.h"

namespace brenok {

// The main window's menus in the order they are made; a window change that
// adds a menu entry adds its row here.
std::span<const guibox::MenuItem> menu_table();
// The menu table and the body, as registered with guibox::register_brenok.
guibox::WindowParts window_parts();

// Builds the widgets of the main window inside imain_brenok (including the
// logo draw widget ilogo), registers their callbacks and writes the start
// message; returns without running the event loop (brenok_window.h).
void gui_brenok(int idd = 0);

void maingui_1(int id);             // File > Open
void windowing_option(int id);      // Process > Setting
void normalize_waveform(int id);    // Process > Normalize
void denormalize_waveform(int id);  // Process > De-Normalize
void rectify_waveform(int id);      // Process > Rectify
void derectify_waveform(int id);    // Process > De-Rectify
void tune_fracvelo(int id);         // Process > Fraction Transformed
void tune_fracrec(int id);          // Process > Recrystallized Fraction
void savefile(int id);              // Save > Single Scan Results
void expwaveform(int id);           // Save > Raw Waveform
void expwaveform1(int id);          // Save > Filtered Waveform
void expspectrum(int id);           // Save > Raw Waveform Spectrum
void exptime_array(int id);         // Save > Time b-scan
void expspectrum_array(int id);     // Save > Frequency b-scan
void exp_attenuation(int id);       // Save > Attenuation spectrum

}  // namespace brenok
