// Window body and menu functions of the ultrasonic analysis window that this
// build does not offer yet: the body makes only the logo area, and each menu
// function tells the user it is not available.
#include "core/state_variables.h"
#include "kit/kit.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_menus.h"

namespace brenok {

namespace sv = state_variables;

void gui_brenok() {
  kit::swgpos(state_variables::ixlen(1), state_variables::iylen(1));
  kit::swgsiz(state_variables::ixlen(8), state_variables::iylen(8));
  sv::ilogo = kit::wgdraw(sv::imain_brenok);
}

void maingui_1(int id) { guibox::function_not_available(id); }
void windowing_option(int id) { guibox::function_not_available(id); }
void normalize_waveform(int id) { guibox::function_not_available(id); }
void denormalize_waveform(int id) { guibox::function_not_available(id); }
void rectify_waveform(int id) { guibox::function_not_available(id); }
void derectify_waveform(int id) { guibox::function_not_available(id); }
void tune_fracvelo(int id) { guibox::function_not_available(id); }
void tune_fracrec(int id) { guibox::function_not_available(id); }
void savefile(int id) { guibox::function_not_available(id); }
void expwaveform(int id) { guibox::function_not_available(id); }
void expwaveform1(int id) { guibox::function_not_available(id); }
void expspectrum(int id) { guibox::function_not_available(id); }
void exptime_array(int id) { guibox::function_not_available(id); }
void expspectrum_array(int id) { guibox::function_not_available(id); }
void exp_attenuation(int id) { guibox::function_not_available(id); }

}  // namespace brenok
