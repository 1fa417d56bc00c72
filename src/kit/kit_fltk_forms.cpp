// FLTK natives of forms and their menu bars (the form menu and the menus
// made with wgpop), and the helpers that map the kit's colours, fonts and
// texts to FLTK's.
#include "kit/kit_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace kit::detail::fl {

namespace {

// ---------------------------------------------------------------- the form window

class FormWindow : public Fl_Double_Window {
 public:
  FormWindow(int x, int y, int w, int h, int id) : Fl_Double_Window(x, y, w, h), id_(id) {
    callback(close_cb, as_data(id));
  }

 private:
  static void close_cb(Fl_Widget*, void* data) {
    // Escape does not close a form; the close box does.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    close_form(static_cast<int>(code_of(data)), CloseReason::Close);
  }
  int id_;
};

// Menu codes: an entry's id, or -(form * 4 + k) for the form menu's OK (1),
// Quit (2) and Help (3).
void menu_cb(Fl_Widget*, void* data) {
  const intptr_t code = code_of(data);
  if (code > 0) {
    fire(static_cast<int>(code));
    return;
  }
  const intptr_t c = -code;
  const int form = static_cast<int>(c / 4);
  const int k = static_cast<int>(c % 4);
  if (k == 1) close_form(form, CloseReason::Ok);
  else if (k == 2) close_form(form, CloseReason::Quit);
  else if (k == 3) {
    Widget* f = find_form(form);
    const std::string help = (f != nullptr && !f->form_state.help.empty())
                                 ? f->form_state.help
                                 : "No help is available for this window.";
    dwgmsg(help);
  }
}

}  // namespace

// ---------------------------------------------------------------- helpers

Native* native(const Widget& w) { return static_cast<Native*>(w.native); }

std::string label_text(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 4);
  for (char c : s) {
    if (c == '@' || c == '&') out += c;
    out += c;
  }
  return out;
}

Fl_Color fl_colour(Rgb c) {
  auto v = [](double x) { return static_cast<uchar>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
  return fl_rgb_color(v(c.r), v(c.g), v(c.b));
}

int fl_font_of(const Widget& w) {
  const FontFace f = font_face(w);
  if (!f.family.empty()) {
    // A family named by an X11 name: one free font slot per family and
    // weight, the name as FLTK's fontconfig back end reads it (a leading
    // ' ' plain, 'B' bold).
    static std::map<std::string, int> slots;
    const std::string key = (f.bold ? "B" : " ") + f.family;
    auto it = slots.find(key);
    if (it == slots.end()) {
      const int slot = FL_FREE_FONT + static_cast<int>(slots.size());
      Fl::set_font(static_cast<Fl_Font>(slot), strdup(key.c_str()));  // FLTK keeps the pointer
      it = slots.emplace(key, slot).first;
    }
    return it->second;
  }
  // Every other family (blank, unknown) in the kit's clean sans font,
  // Courier-like names in its mono font.
  if (f.mono) return f.bold ? FL_COURIER_BOLD : FL_COURIER;
  return f.bold ? FL_HELVETICA_BOLD : FL_HELVETICA;
}

int fl_size_of(const Widget& w) { return font_face(w).pixels; }

// ---------------------------------------------------------------- forms and menus

void make_form(Widget& f) {
  auto* n = new Native;
  f.native = n;
  Fl_Group::current(nullptr);
  const int w = std::max(f.w, 60), h = std::max(f.h, 40);
  auto* win = new FormWindow(f.x, f.y, w, h, f.id);
  win->end();
  win->copy_label(f.label.empty() ? "KOLVA" : f.label.c_str());
  win->color(fl_colour(f.back));
  n->window = win;
  n->widget = win;
  if (f.form_state.menu_ok || f.form_state.menu_quit || f.form_state.menu_help) rebuild_menu(f);
}

void rebuild_menu(Widget& f) {
  Native* n = native(f);
  if (n == nullptr || n->window == nullptr) return;
  std::vector<Widget*> menus;
  for (auto& w : state().widgets)
    if (w && w->kind == Kind::Menu && w->form == f.id) menus.push_back(w.get());
  const bool form_menu = f.form_state.menu_ok || f.form_state.menu_quit || f.form_state.menu_help;
  if (!form_menu && menus.empty()) return;
  if (n->bar == nullptr) {
    // The menu bar goes on top; widgets made so far move below it.
    Fl_Group::current(nullptr);
    n->offset = kMenuBarHeight;
    for (int i = 0; i < n->window->children(); ++i) {
      Fl_Widget* c = n->window->child(i);
      c->position(c->x(), c->y() + kMenuBarHeight);
    }
    n->window->size(n->window->w(), n->window->h() + kMenuBarHeight);
    n->bar = new Fl_Menu_Bar(0, 0, n->window->w(), kMenuBarHeight);
    n->bar->box(FL_FLAT_BOX);
    n->bar->color(fl_rgb_color(232, 232, 232));
    n->window->add(n->bar);
  }
  // Labels first (their storage must not move), then the items.
  n->labels.clear();
  struct Entry {
    int level;  // 0 submenu title, 1 entry, 2 end of submenu
    size_t label;
    intptr_t code;
    int flags;
  };
  std::vector<Entry> plan;
  auto add_label = [&](const std::string& s) {
    n->labels.push_back(label_text(s));
    return n->labels.size() - 1;
  };
  if (form_menu) {
    plan.push_back({0, add_label("Window"), 0, FL_SUBMENU});
    if (f.form_state.menu_ok) plan.push_back({1, add_label("OK"), -(static_cast<intptr_t>(f.id) * 4 + 1), 0});
    if (f.form_state.menu_quit)
      plan.push_back({1, add_label("Quit"), -(static_cast<intptr_t>(f.id) * 4 + 2), 0});
    if (f.form_state.menu_help)
      plan.push_back({1, add_label("Help"), -(static_cast<intptr_t>(f.id) * 4 + 3), 0});
    plan.push_back({2, 0, 0, 0});
  }
  for (Widget* m : menus) {
    int flags = FL_SUBMENU;
    if (!m->active) flags |= FL_MENU_INACTIVE;
    if (!m->visible) flags |= FL_MENU_INVISIBLE;
    plan.push_back({0, add_label(m->label), 0, flags});
    for (auto& e : state().widgets) {
      if (!e || e->kind != Kind::Entry || e->parent != m->id) continue;
      int ef = 0;
      if (!e->active) ef |= FL_MENU_INACTIVE;
      if (!e->visible) ef |= FL_MENU_INVISIBLE;
      plan.push_back({1, add_label(e->label), e->id, ef});
    }
    plan.push_back({2, 0, 0, 0});
  }
  n->menu.assign(plan.size() + 1, Fl_Menu_Item{});
  for (size_t i = 0; i < plan.size(); ++i) {
    Fl_Menu_Item& it = n->menu[i];
    if (plan[i].level == 2) continue;  // a zeroed item ends a submenu
    it.text = n->labels[plan[i].label].c_str();
    it.flags = plan[i].flags;
    it.labeltype_ = FL_NORMAL_LABEL;
    it.labelfont_ = FL_HELVETICA;
    it.labelsize_ = 14;
    if (plan[i].level == 1) {
      it.callback_ = menu_cb;
      it.user_data_ = as_data(plan[i].code);
    }
  }
  n->bar->menu(n->menu.data());
  n->bar->redraw();
}

namespace {

// A drop-down list points to the items its native keeps: it lets go of them
// before the native goes (its FLTK widget may live on until FLTK deletes it).
void release_items(Widget& w) {
  Native* n = native(w);
  if (n != nullptr && w.kind == Kind::DList && n->widget != nullptr)
    static_cast<Fl_Menu_*>(n->widget)->menu(nullptr);
}

}  // namespace

void destroy_form(Widget& f) {
  Native* n = native(f);
  if (n == nullptr) return;
  // The window is hidden first: hiding sends every widget in it an event,
  // and the drop-down lists and the menu bar read their items (held by the
  // natives) then. Only after that do the natives go; the window and its
  // widgets go with FLTK's next pass.
  if (n->window != nullptr) n->window->hide();
  if (n->bar != nullptr) n->bar->menu(nullptr);
  for (auto& w : state().widgets) {
    if (!w || w->kind == Kind::Form || w->form != f.id || w->native == nullptr) continue;
    release_items(*w);
    delete native(*w);
    w->native = nullptr;
  }
  if (n->window != nullptr) Fl::delete_widget(n->window);
  delete n;
  f.native = nullptr;
}

void forget_native(Widget& w) {
  if (w.native == nullptr) return;
  if (w.kind == Kind::Form) {
    destroy_form(w);
    return;
  }
  release_items(w);
  delete native(w);
  w.native = nullptr;
}

}  // namespace kit::detail::fl
