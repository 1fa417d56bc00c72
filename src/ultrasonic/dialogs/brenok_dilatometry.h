// brenok: the "Fraction Transformed from Dilatometry" dialog and the check of
// the two band-limit entries. The user gives eight temperatures (C) that
// bound the straight branches of the dilatation curve, H1 to H4 on heating
// and C1 to C4 on cooling; the lever rule between the lines fitted to them
// fills the transformed fraction ftrans_m2, which the main window shows.
// No menu opens the dialog: tune_fracdilato is an entry point of its own.
#pragma once

namespace brenok {

// Values (C) of the eight temperature fields after the last Calculate. H1 is
// ahl and C3 is gcl, kept with the redraw (brenok_redraw.h), which clears the
// fraction while both are 0.
inline double ahh = 0.0, ghl = 0.0, ghh = 0.0, acl = 0.0, ach = 0.0, gch = 0.0;

// Opens the dialog (idd goes to the schematic). Without a usable dataset a
// "Message" box "Load dataset to access calculation box."; while it is open
// "Already opened, locate window on your desktop".
void tune_fracdilato(int idd);
// Calculate: only with a usable dataset and the thickness mode "Dilatometer"
// (is = 2). Reads the eight fields; a field that is not a number is named in
// a "Message" box and nothing is computed; otherwise the lever rule runs and
// the main window is redrawn.
void dilato_fract(int idd);
// Band limits: reads the fields i_opt1, i_opt2 into d_opt1, d_opt2 (MHz); a
// lower limit of 1 or less becomes fcut, an upper one above 40 becomes hcut,
// written back "(F6.2)"; then redraws. Does nothing without a usable dataset.
void get_fondl(int idd);

}  // namespace brenok
