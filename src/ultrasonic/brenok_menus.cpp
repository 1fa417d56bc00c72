/*
 * Binds the main window's menu entries to their callbacks in one constant table and hands it, with
 * the body builder, to the window shell. A row whose first pointer is null makes a top-level menu
 * and has no callback; the rows below it name that menu's identifier variable as their parent.
 */
#include "ultrasonic/brenok_menus.h"

#include "core/state_variables.h"

namespace brenok {

namespace sv = state_variables;

std::span<const guibox::MenuItem> menu_table() {
  // Static storage keeps the rows alive after the return, because the span only points at them.
  // The rows hold addresses of the identifier variables, so the table can be built before a widget
  // has its number.
  static const guibox::MenuItem table[] = {
      {nullptr, "File", &sv::i_pop10, nullptr},
      {&sv::i_pop10, "Open", &sv::i_jop10, maingui_1},
      {nullptr, "Process", &sv::i_pop11, nullptr},
      {&sv::i_pop11, "Setting", &sv::i_batch1, windowing_option},
      {&sv::i_pop11, "Normalize", &sv::i_jop11, normalize_waveform},
      {&sv::i_pop11, "De-Normalize", &sv::i_jop50, denormalize_waveform},
      {&sv::i_pop11, "Rectify", &sv::i_jop51, rectify_waveform},
      {&sv::i_pop11, "De-Rectify", &sv::i_jop52, derectify_waveform},
      {&sv::i_pop11, "Fraction Transformed", &sv::i_jop12, tune_fracvelo},
      {&sv::i_pop11, "Recrystallized Fraction", &sv::i_jop13, tune_fracrec},
      {nullptr, "Save", &sv::i_pop12, nullptr},
      {&sv::i_pop12, "Single Scan Results", &sv::i_jop40, savefile},
      {&sv::i_pop12, "Raw Waveform", &sv::i_jop16, expwaveform},
      {&sv::i_pop12, "Filtered Waveform", &sv::i_jop19, expwaveform1},
      {&sv::i_pop12, "Raw Waveform Spectrum", &sv::i_jop17, expspectrum},
      {&sv::i_pop12, "Time b-scan", &sv::i_jop17_1, exptime_array},
      {&sv::i_pop12, "Frequency b-scan", &sv::i_jop17_2, expspectrum_array},
      {&sv::i_pop12, "Attenuation spectrum", &sv::i_jop21, exp_attenuation},
  };
  return table;
}

guibox::WindowParts window_parts() {
  return {menu_table(), [] { gui_brenok(0); }};
}

}  // namespace brenok
