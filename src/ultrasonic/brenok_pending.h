// brenok: procedures of the ultrasonic window that the window body and the
// loading already call but that later work fills in. Each stand-in takes the
// callback's widget identifier and, unless noted, does nothing.
#pragma once

// The procedures built since, for the callers that include this header.
#include "ultrasonic/brenok_amplitude_ops.h"
#include "ultrasonic/brenok_averaging.h"
#include "ultrasonic/brenok_cursor.h"
#include "ultrasonic/brenok_fraction_dialogs.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/brenok_scales.h"
#include "ultrasonic/brenok_stepping.h"

namespace brenok {

// Settings read-back of the Setting window.
void readwindowing(int idd);
// Synchronisation optimum: takes the manual threshold (nlevel =
// d_sync_auto_val) and sets optim_test = mm_scan = 1.
void optim_sync_level(int idd);
// Schematics of the calculation dialogs: each draws its picture into the
// draw area of its dialog (nothing yet).
void displayschematics1(int idd);
void displayschematics2(int idd);
void displayschematics3a(int idd);
void displayschematics3b(int idd);
void displayschematics3c(int idd);

}  // namespace brenok
