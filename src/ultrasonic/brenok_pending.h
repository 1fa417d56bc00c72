// brenok: procedures of the ultrasonic window that the window body and the
// loading already call but that later work fills in. Each stand-in takes the
// callback's widget identifier and, unless noted, does nothing.
#pragma once

// The procedures built since, for the callers that include this header.
#include "ultrasonic/brenok_amplitude_ops.h"
#include "ultrasonic/brenok_averaging.h"
#include "ultrasonic/brenok_fraction_dialogs.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/brenok_scales.h"
#include "ultrasonic/brenok_schematics.h"
#include "ultrasonic/brenok_stepping.h"
#include "ultrasonic/brenok_sync_search.h"

namespace brenok {

// GET VALUE: read a value off a graph.
void doplot_1(int idd);

}  // namespace brenok
