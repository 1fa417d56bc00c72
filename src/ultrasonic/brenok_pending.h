// brenok: the window procedures that the window body, the loading and the
// menus call, gathered for the callers that include this one header.
#pragma once

#include "ultrasonic/brenok_amplitude_ops.h"
#include "ultrasonic/brenok_averaging.h"
#include "ultrasonic/brenok_cursor.h"
#include "ultrasonic/brenok_fraction_dialogs.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/brenok_scales.h"
#include "ultrasonic/brenok_schematics.h"
#include "ultrasonic/brenok_stepping.h"
#include "ultrasonic/brenok_sync_search.h"
