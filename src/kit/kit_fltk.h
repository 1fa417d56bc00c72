// The FLTK back end's native widgets: one FLTK widget (or small group) per
// kit record, kept in step with the record. Internal to src/kit.
#pragma once

#include "kit/kit_model.h"

#include <FL/Fl_Menu_Item.H>

#include <cstdint>
#include <string>
#include <vector>

class Fl_Widget;
class Fl_Window;
class Fl_Double_Window;
class Fl_Menu_Bar;

namespace kit::detail::fl {

constexpr int kMenuBarHeight = 26;

// What the back end keeps for a record (Widget::native).
struct Native {
  Fl_Widget* widget = nullptr;      // the outer FLTK widget
  Fl_Widget* inner = nullptr;       // the input part (text field of a labelled field, slider of a scale)
  Fl_Widget* caption = nullptr;     // the label part of a labelled field or scale
  std::vector<Fl_Widget*> buttons;  // radio buttons of a box
  std::vector<std::string> labels;  // label texts that FLTK menu items point to
  std::vector<Fl_Menu_Item> menu;   // items of a drop-down list or of a form's menu bar
  // Forms.
  Fl_Double_Window* window = nullptr;
  Fl_Menu_Bar* bar = nullptr;
  int offset = 0;  // height of the menu bar above the widgets
};

Native* native(const Widget& w);

// FLTK callbacks carry a number (a widget id or a menu code) in their
// user-data pointer.
inline intptr_t code_of(void* p) { return reinterpret_cast<intptr_t>(p); }
inline void* as_data(intptr_t v) { return reinterpret_cast<void*>(v); }

// Making and updating natives (kit_fltk_widgets.cpp).
void make_form(Widget& form);
void make_child(Widget& w);
void update(Widget& w, Change what);
void rebuild_menu(Widget& form);
void destroy_form(Widget& form);
void forget_native(Widget& w);

// Text for FLTK labels: '@' and '&' taken literally.
std::string label_text(std::string_view s);
Fl_Color fl_colour(Rgb c);
int fl_font_of(const Widget& w);
int fl_size_of(const Widget& w);

// The draw widget (kit_fltk_draw.cpp).
Fl_Widget* make_draw(Widget& w, int x, int y);
void draw_changed(Widget& w);
int draw_cursor_position(Widget& w, bool wait, int& x, int& y);
void draw_cursor_rectangle(Widget& w, int& x1, int& y1, int& x2, int& y2);
void draw_cursor_shape(Widget& w, bool cross);
bool draw_mouse(Widget& w, const std::vector<std::pair<int, int>>& path);
bool draw_pointer_wanted(Widget& w);

// A scale's knob dragged to a value (kit_fltk_widgets.cpp).
bool scale_drag(Widget& w, double value);

// A mouse event handed to FLTK as the X server would: FL_MOVE, FL_PUSH,
// FL_DRAG or FL_RELEASE of the left button at (x, y) of the window.
void send_mouse(Fl_Window* win, int event, int x, int y);

// The table (kit_fltk_table.cpp).
Fl_Widget* make_table(Widget& w, int x, int y);
void table_changed(Widget& w);

}  // namespace kit::detail::fl
