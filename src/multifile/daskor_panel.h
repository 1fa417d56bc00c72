// daskor: the main panel of the multi-file window: the calculation and
// function-type selectors, the display modes, UPDATE, the panel read-outs and
// the helpers every DASKOR procedure shows messages and lays out widgets
// with. Procedures meant as callbacks take the identifier of the widget that
// fired and pass it on to the log writer; they return nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace daskor {

// ---------------------------------------------------------------- helpers
// Pixels of a sum of percentages of the usable width (x) or height (y): each
// term is converted on its own and truncated, then the pixels are added,
// plus `spacs` times the spacing unit spac (iylen(0.2)).
int xlen(std::initializer_list<double> terms, int spacs = 0);
int ylen(std::initializer_list<double> terms, int spacs = 0);

// Writes `text` into cmes_m3 (cut to 1000 characters) and shows it without
// trailing blanks in the message line; with `log` also writes it, after one
// more blank, into log_message and appends that to the status log. A text
// written in free format is passed with its leading blank.
void show_message(std::string_view text, bool log, int idd);

// A refusal of a typed field: shown and logged as show_message does, and kept
// until the request under way ends, so that the request line, which takes
// the message line after it, does not hide it (dirplot shows it again).
void show_refusal(std::string_view text);
// The refusals kept since the request under way began (dirplot empties it
// when a request begins).
std::vector<std::string>& request_refusals();

// Erases a draw area: output directed to the draw widget, opened with the
// kit's messages off, erased and closed.
void clear_draw_area(int draw_id);

// Makes widget id active or inactive.
void set_status(int id, bool active);

// A text without its leading and trailing blanks.
std::string trimmed(const std::string& s);

// ---------------------------------------------------------------- selectors
// Calculation lists of graphs 1 to 4: switch the row's 22 parameter controls
// for the chosen code and show and log its help.
void select_1(int idd), select_2(int idd), select_3(int idd), select_4(int idd);
// Function-type lists of graphs 1 to 4: store the type and show its help.
void select_5(int idd), select_6(int idd), select_7(int idd), select_8(int idd);
// The "1Y|2Y|3Y|4Y" list: in Multiple Y mode sets the column lists in use.
void attrib_multiy(int idd);

// ---------------------------------------------------------------- read-out
// Factor list entries (averaging, interpolation, step) to factor values, in
// place; an entry outside its list is left as it is.
void listattribute(int& mafac, int& intfac, int& difac);
// The panel into the per-graph settings, the display-mode rules, the
// calculations of all graphs and the redraw. Nothing loaded: only SAVE is
// made active.
void loadparam3(int idd);
// The same copy for a redraw: no calculation, no fit panel.
void loadparam3_2(int idd);
// Function parameters checked before a request: a Functions graph whose
// needed parameters are missing goes back to Plot XY; a graph on Not Used has
// its draw area cleared.
void verif_function(int idd);

// ---------------------------------------------------------------- display modes and UPDATE
void attrib_flow(int idd);  // display-mode list
void dirplot(int idd);      // UPDATE

// ---------------------------------------------------------------- unbound entry points
// Asks for a shell command and runs it; no control is bound to it.
void run_command(int idd);
// Returns at once; no control is bound to it.
void iback_m3_close(int idd);

}  // namespace daskor
