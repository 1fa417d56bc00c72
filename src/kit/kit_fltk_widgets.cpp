// FLTK natives of the widgets of a form: made when the record is made,
// updated when it changes, and the user's input written back to the record
// before the record's callback runs.
#include "kit/kit_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Value_Slider.H>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit::detail::fl {

namespace {

// ---------------------------------------------------------------- input written back

class TextInput : public Fl_Input {
 public:
  // FL_WHEN_NEVER keeps FLTK from calling a callback by itself; Enter, caught in handle(), runs it
  // instead. The record is looked up by id on each event, so the field holds no pointer to it.
  TextInput(int x, int y, int w, int h, int id) : Fl_Input(x, y, w, h), id_(id) { when(FL_WHEN_NEVER); }
  int handle(int e) override {
    const int r = Fl_Input::handle(e);
    // The base class has already handled the event, so value() includes the key, paste or mouse
    // edit just made. The copy comes before fire() below, so the callback reads the current text
    // from the record.
    if (e == FL_KEYBOARD || e == FL_PASTE || e == FL_UNFOCUS || e == FL_RELEASE) {
      if (Widget* w = find(id_)) w->text = value();
    }
    // Enter counts as used whatever the base class answered, and nothing of this object is read
    // after fire().
    if (e == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
      fire(id_);
      return 1;
    }
    return r;
  }

 private:
  int id_;
};

// The callbacks here carry the record's id packed into FLTK's user data pointer: as_data() packs
// it when the widget is made, code_of() takes it out.
void button_cb(Fl_Widget*, void* data) { fire(static_cast<int>(code_of(data))); }

void toggle_cb(Fl_Widget* b, void* data) {
  const int id = static_cast<int>(code_of(data));
  if (Widget* w = find(id)) w->selected = static_cast<Fl_Button*>(b)->value() ? 1 : 0;
  fire(id);
}

// The user data is the id of the box, shared by its buttons, so the button pressed is found by
// comparing pointers. Selections count from 1: the third button has i = 2 and gives selected = 3.
void radio_cb(Fl_Widget* b, void* data) {
  const int id = static_cast<int>(code_of(data));
  Widget* w = find(id);
  if (w == nullptr) return;
  Native* n = native(*w);
  if (n == nullptr) return;
  for (size_t i = 0; i < n->buttons.size(); ++i)
    if (n->buttons[i] == b) w->selected = static_cast<int>(i) + 1;
  fire(id);
}

void browser_cb(Fl_Widget* b, void* data) {
  const int id = static_cast<int>(code_of(data));
  const int v = static_cast<Fl_Hold_Browser*>(b)->value();
  // A click below the last line gives 0; the record then keeps its selection and no callback runs.
  if (v <= 0) return;
  if (Widget* w = find(id)) w->selected = v;
  fire(id);
}

void choice_cb(Fl_Widget* b, void* data) {
  const int id = static_cast<int>(code_of(data));
  // Fl_Choice counts from 0 and gives -1 for no item, so adding 1 yields the record's numbering,
  // where 0 means nothing chosen.
  if (Widget* w = find(id)) w->selected = static_cast<Fl_Choice*>(b)->value() + 1;
  fire(id);
}

void slider_cb(Fl_Widget* b, void* data) {
  const int id = static_cast<int>(code_of(data));
  if (Widget* w = find(id)) w->value = static_cast<Fl_Value_Slider*>(b)->value();
  fire(id);
}

Fl_Align align_of(Align a) {
  switch (a) {
    case Align::Left: return FL_ALIGN_LEFT;
    case Align::Right: return FL_ALIGN_RIGHT;
    default: return FL_ALIGN_CENTER;
  }
}

void style(Fl_Widget* fw, const Widget& w) {
  fw->color(fl_colour(w.back));
  fw->labelcolor(fl_colour(w.fore));
  fw->labelfont(fl_font_of(w));
  fw->labelsize(fl_size_of(w));
}

void style_text(Fl_Input* in, const Widget& w) {
  in->color(fl_colour(w.ltext));
  in->textcolor(fl_colour(w.fore));
  in->textfont(fl_font_of(w));
  in->textsize(fl_size_of(w));
  in->selection_color(fl_rgb_color(120, 160, 220));
}

// Rebuilds the whole menu from the record's items. Fl_Choice keeps pointers to the item array and
// the item array keeps pointers to the texts, so both live in Native and must last as long as the
// widget uses them.
void fill_choice(Widget& w, Native& n) {
  auto* c = static_cast<Fl_Choice*>(n.widget);
  n.labels.clear();
  // The texts are complete before the next loop takes their c_str(), as adding more could move
  // them. An empty item becomes a blank in the menu while the record's item stays empty.
  for (const std::string& s : w.items) n.labels.push_back(s.empty() ? " " : s);
  // The extra zeroed entry ends the menu, since FLTK reads items up to a null text: three items
  // need four entries.
  n.menu.assign(n.labels.size() + 1, Fl_Menu_Item{});
  for (size_t i = 0; i < n.labels.size(); ++i) {
    n.menu[i].text = n.labels[i].c_str();
    n.menu[i].labelfont_ = static_cast<Fl_Font>(fl_font_of(w));
    n.menu[i].labelsize_ = static_cast<Fl_Fontsize>(fl_size_of(w));
    n.menu[i].labelcolor_ = fl_colour(w.fore);
    n.menu[i].labeltype_ = FL_NORMAL_LABEL;
  }
  // menu() also resets the current item, so the selection has to be set after it.
  c->menu(n.menu.data());
  if (w.selected >= 1 && w.selected <= static_cast<int>(w.items.size())) c->value(w.selected - 1);
  else c->value(static_cast<const Fl_Menu_Item*>(nullptr));  // an index beyond the items shows no item
  c->redraw();
}

// Browser lines count from 1 just as the record's selection does, so no shift is needed. Clearing
// drops the native selection, which is why it is set again and scrolled into view.
void fill_browser(Widget& w, Native& n) {
  auto* b = static_cast<Fl_Hold_Browser*>(n.widget);
  b->clear();
  for (const std::string& s : w.items) b->add(s.c_str());
  if (w.selected >= 1 && w.selected <= static_cast<int>(w.items.size())) {
    b->value(w.selected);
    b->middleline(w.selected);
  } else {
    b->deselect();
  }
}

// Children of an FLTK group use window coordinates, hence the group's x and y are added. In a
// column 120 high, 4 buttons get 30 each; 10 would get 12, which is raised to 18. In a row, 100
// wide with 3 buttons gives 33 each and leaves one pixel over.
void layout_box(Widget& w, Native& n) {
  const int count = static_cast<int>(n.buttons.size());
  if (count == 0) return;
  Fl_Widget* g = n.widget;
  for (int i = 0; i < count; ++i) {
    if (w.horizontal) {
      const int bw = g->w() / count;
      n.buttons[static_cast<size_t>(i)]->resize(g->x() + i * bw, g->y(), bw, g->h());
    } else {
      const int bh = std::max(18, g->h() / count);
      n.buttons[static_cast<size_t>(i)]->resize(g->x(), g->y() + i * bh, g->w(), bh);
    }
  }
}

// Replaces the buttons by one for each item. This can run from inside a button's own callback,
// when the program changes the items there, so the old buttons leave the group at once but are
// deleted later by FLTK through Fl::delete_widget().
void fill_box(Widget& w, Native& n) {
  auto* g = static_cast<Fl_Group*>(n.widget);
  for (Fl_Widget* b : n.buttons) {
    g->remove(b);
    Fl::delete_widget(b);
  }
  n.buttons.clear();
  n.labels.clear();
  // label() below keeps the pointer it is given, so the texts are all stored before the first
  // button takes one.
  for (const std::string& s : w.items) n.labels.push_back(label_text(s));
  // With no current group, a new button does not join some group left open; g->add() places it.
  Fl_Group::current(nullptr);
  for (size_t i = 0; i < w.items.size(); ++i) {
    // The size is provisional; layout_box() gives the real one once all buttons exist.
    auto* b = new Fl_Round_Button(g->x(), g->y(), 10, 10);
    // The radio type makes FLTK switch off the other radio buttons of the same group when one is
    // pressed.
    b->type(FL_RADIO_BUTTON);
    b->label(n.labels[i].c_str());
    style(b, w);
    b->selection_color(fl_rgb_color(40, 90, 170));
    b->value(static_cast<int>(i) + 1 == w.selected ? 1 : 0);
    b->callback(radio_cb, as_data(w.id));
    b->when(FL_WHEN_CHANGED);
    g->add(b);
    n.buttons.push_back(b);
  }
  layout_box(w, n);
  g->redraw();
}

Native* form_native(const Widget& w) {
  Widget* f = find_form(w.form);
  return f == nullptr ? nullptr : native(*f);
}

void place_status(Widget& w, Native& n) {
  Fl_Widget* fw = n.widget;
  if (fw == nullptr) return;
  if (w.visible) fw->show();
  else fw->hide();
  if (w.active) fw->activate();
  else fw->deactivate();
}

// ---------------------------------------------------------------- one maker per kind

// Where a new widget goes in its window, and its label text (kept in Native).
struct Place {
  // Window coordinates with the height above the form's area already added, and sizes of at least
  // 1.
  int x, y, w, h;
  // Points into Native::labels and FLTK does not copy it. fill_box() and fill_choice() clear those
  // labels, so the makers that call them leave this pointer unused.
  const char* label;
};

void make_button(Widget& w, Native& n, const Place& p) {
  auto* b = new Fl_Button(p.x, p.y, p.w, p.h, p.label);
  style(b, w);
  b->align(align_of(w.justify) | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  b->callback(button_cb, as_data(w.id));
  n.widget = b;
}

void make_label(Widget& w, Native& n, const Place& p) {
  auto* b = new Fl_Box(p.x, p.y, p.w, p.h, p.label);
  // An Fl_Box draws no box by default, and the background colour would then not show.
  b->box(FL_FLAT_BOX);
  style(b, w);
  b->align(align_of(w.justify) | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  n.widget = b;
}

void make_toggle(Widget& w, Native& n, const Place& p) {
  auto* b = new Fl_Check_Button(p.x, p.y, p.w, p.h, p.label);
  b->box(FL_FLAT_BOX);
  style(b, w);
  b->selection_color(fl_rgb_color(40, 90, 170));
  b->value(w.selected);
  b->callback(toggle_cb, as_data(w.id));
  n.widget = b;
}

void make_box(Widget& w, Native& n, const Place& p) {
  auto* g = new Fl_Group(p.x, p.y, p.w, p.h);
  // The constructor makes the group current; ending it at once is right here because fill_box()
  // adds the buttons itself.
  g->end();
  g->box(FL_FLAT_BOX);
  g->color(fl_colour(w.back));
  // Set before filling, because fill_box() and layout_box() reach the group through n.widget. The
  // list and the drop list keep the same order.
  n.widget = g;
  fill_box(w, n);
}

void make_list(Widget& w, Native& n, const Place& p) {
  auto* b = new Fl_Hold_Browser(p.x, p.y, p.w, p.h);
  b->format_char(0);  // items are shown as they are
  b->color(fl_colour(w.ltext));
  b->textcolor(fl_colour(w.fore));
  b->textfont(fl_font_of(w));
  b->textsize(fl_size_of(w));
  b->selection_color(fl_rgb_color(120, 160, 220));
  b->callback(browser_cb, as_data(w.id));
  // The callback comes when the mouse is released, even if the line chosen is the one already
  // selected.
  b->when(FL_WHEN_RELEASE_ALWAYS);
  n.widget = b;
  fill_browser(w, n);
}

void make_drop_list(Widget& w, Native& n, const Place& p) {
  auto* c = new Fl_Choice(p.x, p.y, p.w, p.h);
  c->color(fl_colour(w.back));
  c->textcolor(fl_colour(w.fore));
  c->textfont(fl_font_of(w));
  c->textsize(fl_size_of(w));
  c->down_box(FL_FLAT_BOX);
  c->selection_color(fl_rgb_color(120, 160, 220));
  c->callback(choice_cb, as_data(w.id));
  n.widget = c;
  fill_choice(w, n);
}

void make_text(Widget& w, Native& n, const Place& p) {
  auto* in = new TextInput(p.x, p.y, p.w, p.h, w.id);
  style_text(in, w);
  in->value(w.text.c_str());
  n.widget = in;
  // For a plain text field inner and widget are the same object, so update() can treat it like a
  // labelled one.
  n.inner = in;
}

// The group stays current from its constructor to end(), so the caption and the field become its
// children without add().
void make_labelled_text(Widget& w, Native& n, const Place& p) {
  auto* g = new Fl_Group(p.x, p.y, p.w, p.h);
  g->box(FL_FLAT_BOX);
  g->color(fl_colour(w.back));
  // The field takes its percentage of the width, at least 20 pixels, and sits at the right. With a
  // width of 200 and 60 percent it gets 120 and the caption 80; from 100 percent on it takes
  // everything and the caption is hidden.
  const int field = w.field_percent >= 100 ? p.w : std::max(20, p.w * w.field_percent / 100);
  auto* cap = new Fl_Box(p.x, p.y, p.w - field, p.h, p.label);
  cap->box(FL_NO_BOX);
  style(cap, w);
  cap->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  auto* in = new TextInput(p.x + p.w - field, p.y, field, p.h, w.id);
  style_text(in, w);
  in->value(w.text.c_str());
  g->end();
  if (w.field_percent >= 100) cap->hide();
  n.widget = g;
  n.inner = in;
  n.caption = cap;
}

void make_scale(Widget& w, Native& n, const Place& p) {
  auto* g = new Fl_Group(p.x, p.y, p.w, p.h);
  g->box(FL_FLAT_BOX);
  g->color(fl_colour(w.back));
  // The caption takes the font size plus 6, but no more than half the height. For size 14, a
  // height of 40 gives 20 to the caption and 20 to the slider; a height of 30 gives 15 and 15.
  const int cap_h = w.label.empty() ? 0 : std::min(p.h / 2, fl_size_of(w) + 6);
  auto* cap = new Fl_Box(p.x, p.y, p.w, cap_h, p.label);
  cap->box(FL_NO_BOX);
  style(cap, w);
  cap->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  auto* s = new Fl_Value_Slider(p.x, p.y + cap_h, p.w, std::max(12, p.h - cap_h));
  s->type(w.horizontal ? FL_HOR_NICE_SLIDER : FL_VERT_NICE_SLIDER);
  s->bounds(w.min, w.max);
  s->precision(w.decimals);
  s->step(w.step > 0 ? w.step : 0);
  s->value(w.value);
  s->color(fl_colour(w.scroll));
  s->selection_color(fl_rgb_color(60, 110, 190));
  s->textcolor(fl_colour(w.fore));
  s->textsize(fl_size_of(w));
  s->textfont(fl_font_of(w));
  // Without track the callback waits for the release, so the record's value also stays unchanged
  // during the drag.
  s->when(w.track ? FL_WHEN_CHANGED : FL_WHEN_RELEASE);
  s->callback(slider_cb, as_data(w.id));
  g->end();
  if (cap_h == 0) cap->hide();
  n.widget = g;
  n.inner = s;
  n.caption = cap;
}

void make_progress_bar(Widget& w, Native& n, const Place& p) {
  auto* bar = new Fl_Progress(p.x, p.y, p.w, p.h);
  bar->minimum(static_cast<float>(w.min));
  bar->maximum(static_cast<float>(w.max));
  bar->value(static_cast<float>(w.value));
  bar->color(fl_colour(w.back));
  bar->selection_color(fl_colour(w.pbar));
  bar->labelcolor(fl_colour(w.fore));
  // The text must fit the bar: with a height of 12 a font of size 14 is cut to 10, and it never
  // goes below 8.
  bar->labelsize(std::min(fl_size_of(w), std::max(8, p.h - 2)));
  // update() finds the bar through the record's Native, so the widget must be stored first. The
  // call adds the percentage text if the bar wants one.
  n.widget = bar;
  update(w, Change::Value);
}

void make_table_widget(Widget& w, Native& n, const Place& p) { n.widget = make_table(w, p.x, p.y); }

void make_draw_widget(Widget& w, Native& n, const Place& p) {
  n.widget = make_draw(w, p.x, p.y);
  draw_changed(w);
}

using Maker = void (*)(Widget&, Native&, const Place&);

// The maker of a kind; nullptr for forms, menus and entries (made elsewhere).
Maker maker_of(Kind k) {
  switch (k) {
    case Kind::PButton:
    case Kind::Quit:
    case Kind::Ok: return make_button;
    case Kind::Label: return make_label;
    case Kind::Toggle: return make_toggle;
    case Kind::Box: return make_box;
    case Kind::List: return make_list;
    case Kind::DList: return make_drop_list;
    case Kind::Text: return make_text;
    case Kind::LText: return make_labelled_text;
    case Kind::Scale: return make_scale;
    case Kind::PBar: return make_progress_bar;
    case Kind::Table: return make_table_widget;
    case Kind::Draw: return make_draw_widget;
    case Kind::Form:
    case Kind::Menu:
    case Kind::Entry: break;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- widgets

void make_child(Widget& w) {
  // Menus and their entries get no native of their own here; the form's whole menu is built anew.
  if (w.kind == Kind::Menu || w.kind == Kind::Entry) {
    if (Widget* f = find_form(w.form)) rebuild_menu(*f);
    return;
  }
  Native* fn = form_native(w);
  // Without a window for its form the record is left without a native, and update() then ignores
  // it.
  if (fn == nullptr || fn->window == nullptr) return;
  Fl_Group::current(nullptr);
  // The record's y counts from below the menu bar, so y = 10 with an offset of 25 lands at 35 in
  // the window.
  const int x = w.x, y = w.y + fn->offset, ww = std::max(1, w.w), hh = std::max(1, w.h);
  auto* n = new Native;
  // Linked before the maker runs, since some makers call functions that start from the record,
  // such as update() for a progress bar.
  w.native = n;
  n->labels.push_back(label_text(w.label));
  if (Maker make = maker_of(w.kind)) make(w, *n, Place{x, y, ww, hh, n->labels[0].c_str()});
  if (n->widget != nullptr) {
    n->widget->tooltip(nullptr);
    fn->window->add(n->widget);
    place_status(w, *n);
    if (fn->window->shown()) n->widget->redraw();
  }
  // A stacked form grows around its widgets.
  if (Widget* f = find_form(w.form); f != nullptr && f->form_state.layout != Layout::Form) {
    // The form's height leaves out the offset: 300 with an offset of 25 needs a window 325 high.
    if (f->w != fn->window->w() || f->h + fn->offset != fn->window->h()) {
      fn->window->size(std::max(60, f->w), std::max(40, f->h) + fn->offset);
      if (fn->bar) fn->bar->size(fn->window->w(), kMenuBarHeight);
      // Each widget is put back where its record says, whatever the resizing of the window did to
      // its children.
      for (auto& o : state().widgets)
        if (o && o->form == f->id && o->kind != Kind::Form && o->native != nullptr &&
            native(*o)->widget != nullptr && o->kind != Kind::Menu && o->kind != Kind::Entry)
          native(*o)->widget->resize(o->x, o->y + fn->offset, std::max(1, o->w), std::max(1, o->h));
    }
  }
}

void update(Widget& w, Change what) {
  if (w.kind == Kind::Menu || w.kind == Kind::Entry) {
    if (Widget* f = find_form(w.form)) rebuild_menu(*f);
    return;
  }
  Native* n = native(w);
  // A record without a native has nothing to show yet; its maker reads the current values later.
  if (n == nullptr) return;
  if (w.kind == Kind::Form) {
    if (what == Change::Label && n->window) n->window->copy_label(w.label.c_str());
    return;
  }
  if (n->widget == nullptr) return;
  switch (what) {
    case Change::Status: place_status(w, *n); return;
    case Change::Label: {
      Fl_Widget* target = n->caption != nullptr ? n->caption : n->widget;
      if (w.kind == Kind::Text || w.kind == Kind::LText) return;
      // The text is a temporary, so FLTK has to keep a copy of its own; label() would be left with
      // a dangling pointer.
      target->copy_label(label_text(w.label).c_str());
      if (n->caption != nullptr && !w.label.empty() && w.kind == Kind::LText && w.field_percent < 100)
        n->caption->show();
      target->redraw();
      return;
    }
    default: break;
  }
  // Setting a value on these FLTK widgets does not run their callbacks, so a change made by the
  // program does not come back as user input.
  switch (w.kind) {
    case Kind::Text:
    case Kind::LText: {
      auto* in = static_cast<Fl_Input*>(n->inner);
      // Setting the text moves the cursor, so it is left alone when it already matches, as it does
      // after typing.
      if (in != nullptr && w.text != in->value()) in->value(w.text.c_str());
      break;
    }
    case Kind::Toggle: static_cast<Fl_Button*>(n->widget)->value(w.selected); break;
    case Kind::Box:
      if (what == Change::Items) {
        fill_box(w, *n);
      } else {
        // With a selection of 0 no button matches and all of them go off.
        for (size_t i = 0; i < n->buttons.size(); ++i)
          static_cast<Fl_Button*>(n->buttons[i])->value(static_cast<int>(i) + 1 == w.selected ? 1 : 0);
      }
      break;
    case Kind::List:
      if (what == Change::Items) {
        fill_browser(w, *n);
      } else {
        auto* b = static_cast<Fl_Hold_Browser*>(n->widget);
        if (w.selected >= 1 && w.selected <= b->size()) b->value(w.selected);
        else b->deselect();
      }
      break;
    case Kind::DList: fill_choice(w, *n); break;
    case Kind::Scale:
      if (n->inner != nullptr) static_cast<Fl_Value_Slider*>(n->inner)->value(w.value);
      break;
    case Kind::PBar: {
      auto* p = static_cast<Fl_Progress*>(n->widget);
      p->value(static_cast<float>(w.value));
      if (w.bar_label) {
        const double span = w.max - w.min;
        // With bounds 0 to 50 a value of 20 gives 40. Equal bounds give 0 instead of a division by
        // zero, and values outside the bounds are held to 0 to 100 below.
        const int pct = span != 0 ? static_cast<int>(std::lround((w.value - w.min) / span * 100)) : 0;
        // Slot 0 keeps the record's label and slot 1 the percentage. The bar holds just a pointer
        // to it, so label() is called again after each new text.
        n->labels.resize(2);
        n->labels[1] = std::to_string(std::clamp(pct, 0, 100)) + " %";
        p->label(n->labels[1].c_str());
      }
      break;
    }
    case Kind::Table: table_changed(w); break;
    case Kind::Draw: draw_changed(w); break;
    default: break;
  }
  n->widget->redraw();
}

// Moves the slider to a value by sending mouse events to its window, so that the slider's own
// handling and callback take part as in a real drag. False means nothing was sent, because there
// is no window or no room for the knob to travel; true does not promise that the exact value was
// reached.
bool scale_drag(Widget& w, double value) {
  Native* n = native(w);
  if (n == nullptr || n->inner == nullptr || n->inner->window() == nullptr) return false;
  auto* s = static_cast<Fl_Value_Slider*>(n->inner);
  Fl_Window* win = s->window();
  // The track the knob runs in, laid out as Fl_Value_Slider lays it out:
  // beside its value box (horizontal) or below it, inside the box's frame.
  const bool across_x = (s->type() & FL_HORIZONTAL) != 0;
  int X = s->x(), Y = s->y(), W = s->w(), H = s->h();
  // The start moves and the length shrinks by the same amount, so the far end stays in place.
  if (across_x) X += 35, W -= 35;
  else Y += 25, H -= 25;
  X += Fl::box_dx(s->box()), Y += Fl::box_dy(s->box());
  W -= Fl::box_dw(s->box()), H -= Fl::box_dh(s->box());
  const int length = across_x ? W : H;
  const int nice = s->type() == FL_HOR_NICE_SLIDER || s->type() == FL_VERT_NICE_SLIDER ? 4 : 0;
  // The knob is a share of the track but has a least size taken from its thickness. With a length
  // of 200, a share of 0.08 and a thickness of 20, the share gives 16 and the least size is 10 + 1
  // + 4 = 15, so it is 16.
  const int knob = std::max(static_cast<int>(s->slider_size() * length + 0.5), (across_x ? H : W) / 2 + 1 + nice);
  if (length <= 0 || knob >= length) return false;
  const double lo = s->minimum(), hi = s->maximum();
  auto along = [&](double v) {  // the knob's middle for a value
    // With bounds 0 to 10, length 200 and knob 16, the value 5 gives 0.5 * 184 = 92, plus half the
    // knob: pixel 100. Backward bounds work too, as both differences change sign.
    const double f = hi == lo ? 0.5 : std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
    return static_cast<int>(f * (length - knob) + 0.5) + knob / 2;
  };
  auto send = [&](int event, int a) {
    if (across_x) send_mouse(win, event, X + a, Y + H / 2);
    else send_mouse(win, event, X + W / 2, Y + a);
  };
  // Rounded to the slider's step and held to its bounds, because the loop below compares it
  // exactly with the value shown.
  const double wanted = s->clamp(s->round(value));
  // The knob taken where it shows, moved in a few steps to where the value
  // lies, then a pixel at a time while the number shown differs, as a person
  // watching it would.
  const int from = along(s->value()), to = along(wanted);
  int a = from;
  send(FL_MOVE, a);
  send(FL_PUSH, a);
  constexpr int kSteps = 6;
  for (int k = 1; k <= kSteps; ++k) {
    // Multiplying before dividing makes the last step land exactly on the target: from 20 to 80 it
    // goes 30, 40, 50, 60, 70, 80.
    a = from + (to - from) * k / kSteps;
    send(FL_DRAG, a);
    Fl::check();
  }
  // A higher value lies further along unless the bounds run backwards.
  const int up = hi >= lo ? 1 : -1;
  int last_side = 0;
  for (int k = 0; k < length && s->value() != wanted; ++k) {
    const int side = s->value() < wanted ? up : -up;
    // If one pixel gives 4 and the next 6, a wanted 5 would make the knob swing between them; the
    // first change of direction ends the search.
    if (last_side != 0 && side != last_side) break;  // between two pixels: the nearest shown
    last_side = side;
    a = std::clamp(a + side, 0, length - 1);
    send(FL_DRAG, a);
  }
  // A slider that does not track runs its callback on this release, and that is when the record
  // gets the new value.
  send(FL_RELEASE, a);
  Fl::check();
  return true;
}

}  // namespace kit::detail::fl
