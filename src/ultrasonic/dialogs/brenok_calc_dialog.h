// brenok: the common frame of the ultrasonic window's calculation dialogs
// (grain-size estimation and calibration, fractions from dilatometry, from
// velocity, recrystallised fraction). Each dialog is a top-level form with
// its own nested event loop, guarded by an "already open" integer so that a
// second call only points the user at the open window.
//
// Usage (from the dialog's opening callback):
//
//   void tune_something(int idd) {
//     brenok::CalcDialog d;
//     d.title = "Something";
//     d.width = 500;
//     d.height = 600;
//     d.open_flag = &state_variables::i_fil_windN;
//     d.no_dataset = "Load dataset to access calculation box.";
//     d.before_form = [] { brenok::log_message("$$ a hint"); };      // optional
//     brenok::run_calc_dialog(d, [](int form) {
//       state_variables::id_something = form;
//       kit::swgwin(50, 25, 400, 220);
//       state_variables::i_image_something = kit::wgdraw(form);
//       ...  // every widget: explicit swgwin, then create it
//     });
//   }
//
// run_calc_dialog returns when the dialog has closed (or was refused); the
// "already open" flag is back at 0 by then.
#pragma once

#include <functional>
#include <string>

namespace brenok {

struct CalcDialog {
  std::string title;  // form title
  int width = 0;      // form size in pixels
  int height = 0;
  // The dialog's "already open" flag (a state variable): 1 while it is open.
  // 1 at the call: the "already open" message; any other value but 0: a
  // silent refusal.
  int* open_flag = nullptr;
  // Refusal when no usable dataset is loaded: shown in a "Message" box, or,
  // with log_refusal, appended to the message log as "?? " + text.
  std::string no_dataset = "Open dataset in order to access this function.";
  bool log_refusal = false;
  // Text of the "Message" box for a second opening.
  std::string already_open = "Already opened, locate window on your desktop";
  // Label texts of the kit white before anything else (the grain-size
  // estimation dialog's heading).
  bool white_labels = false;
  // The close control ends the form as OK (kit option "CLOSE" = "OK");
  // false leaves the kit's window options as they are.
  bool close_as_ok = true;
  // Radio boxes laid out horizontally (kit box type "HORI").
  bool horizontal_boxes = true;
  // Runs after the guards passed, before the form is made (a hint in the
  // log, a redraw of the main window). May be empty.
  std::function<void()> before_form;
};

// Opens the dialog and runs its event loop:
//  - nothing while a run is in progress (busy());
//  - without a usable dataset (dataset_usable()): the refusal, and return;
//  - background colour of the next widgets from the window palette
//    (rr1, gg1, bb1);
//  - flag 1: a "Message" box with already_open; flag neither 0 nor 1: return;
//  - before_form(); form of `title`, width x height at (ixlen(5), iylen(5)),
//    layout "FORM"; flag = 1; build(form) makes the widgets; the nested
//    event loop (kit::wgfin) runs until OK or the close control; flag = 0.
// Returns true when the dialog was shown, false when refused.
bool run_calc_dialog(const CalcDialog& dialog, const std::function<void(int form)>& build);

// True when a calculation callback of an open dialog may act: no run in
// progress and a usable dataset (the Calculate buttons do nothing otherwise).
bool calc_may_run();

// Shows a picture file in a draw widget of a dialog: plot on the widget,
// kit messages off, image box at (0, 0) of width x height page units, the
// png included, plot ended, messages off again. With `clear` the picture
// is first cleared to its background; otherwise the image draws over the
// earlier one. A missing file draws nothing and reports nothing.
void show_picture(int draw_widget, const std::string& file, int width, int height, bool clear);

}  // namespace brenok
