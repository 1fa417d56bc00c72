// daskor: the Output Wizard, opened by the panel's SAVE button: a child form
// with its own event loop inside the SAVE callback, in which the user picks
// a graph, the figure's format, font, size, ratio, legend position, colour
// mode and resolution, edits the texts and presses Create Image. Every
// choice and text lives in the state record and is shown again at the next
// opening. The form is one table of widget rows walked by one builder.
//
// Usage (the panel binds it): kit::swgcbk(i_save_m3, savefile_m3). While
// the wizard is open the panel stays live, its GET VALUE buttons inactive; a
// second SAVE only says that the wizard is open.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace daskor {

// Rows of the form, in pixels: the upper rows y(r) = iylen(0.5) + r iylen(3.5)
// (r = 0..3), the Graph Mode label's y(3) with a step of 3.53, and the lower
// rows y(k) = iylen(0.5) + k iylen(3.3) + 5 iylen(0.2) (k = 4..21).
int wizard_upper_row(int r);
int wizard_graph_mode_row();
int wizard_lower_row(int k);

// One widget of the wizard: what it is, its label, x (% of the width), its
// row, width and height (% of the width / height; 0: those of the widget
// before), the field's share of a labelled text, where its identifier goes,
// what it shows and the callback it gets.
struct WizardRow {
  enum class Kind { Label, GraphBox, List, LabelledText, Text, Preview, Button };
  enum class Y { Upper, GraphMode, Lower, Percent };
  Kind kind;
  std::string_view label;
  double x;
  Y y_kind;
  double y;  // r, k or a percentage of the height
  double width, height;
  int field_percent;
  int* id;
  const std::string* items;  // lists, the Resolution label's text, text fields' initial text
  int* choice;               // lists and the graph box
  void (*callback)(int);
};
// The wizard's widgets in order of creation.
std::span<const WizardRow> wizard_rows();

// Callback of the Resolution list (also run once while the form is built):
// i_fig_size2, i_dpi, i_dpi2 = P / 3.93 truncated, c_dpi "10 cm =>    127 dpi"
// shown in the resolution label.
void set_dpi(int idd);

// The wizard's message line (under Create Image) shows `text`; nothing while
// the wizard is closed. wizard_message_line: its widget, 0 while closed.
void wizard_say(std::string_view text);
int wizard_message_line();

// Callback of SAVE: opens the wizard and returns when it is closed; refused
// with a message while it is open, ignored before any data are loaded.
void savefile_m3(int idd);

}  // namespace daskor
