// brenok: the body of the ultrasonic analysis main window: OPEN, the message
// log and status tables, three progress bars, the A-scan file list, the two
// graph lists, the two quality-flag tables, two groups of eight step
// buttons, the logo, GET VALUE with its read-outs, the two draw areas and
// eight view scales. Positions and sizes are sums of X(p) = ixlen(p) and
// Y(p) = iylen(p) terms (per cent of the usable screen).
#pragma once

#include "ultrasonic/brenok_menus.h"

namespace brenok {

// Window font charfont4 by platform: ope_system 1 and 2 set the charter
// font at 10 and 15 pixels (2: 15 on the full 1079-pixel-high area, in
// proportion on the smaller area of a small screen, at least 9); any other
// value leaves it unchanged.
void font_set(int idd);
// On Linux (ope_system 2) draws the logo image chosen by X(8) pixels into
// ilogo; nothing elsewhere. A missing image leaves the area empty.
void display_logo_linux(int idd);
// Callback of the A-scan file list: the dataset switch.
void message_show(int idd);

}  // namespace brenok
