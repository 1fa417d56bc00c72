// The FLTK back end: real windows for people. Forms are FLTK windows, the
// event loop is FLTK's, dialogs are small modal windows of the kit, and long
// work gets its events handled whenever it updates a widget or polls.
#include "kit/kit_fltk.h"
#include "kit/kit_queues.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace kit::detail {

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------- dialogs

enum class DialogKind { Message, Input, YesNo };

struct DialogResult {
  bool done = false;
  bool ok = false;
  int yes = 0;
};

void dialog_button_cb(Fl_Widget* b, void* data) {
  auto* r = static_cast<DialogResult*>(data);
  const std::string l = b->label() != nullptr ? b->label() : "";
  r->done = true;
  r->ok = (l != "Cancel");
  r->yes = (l == "Yes") ? 1 : 0;
}

void dialog_close_cb(Fl_Widget*, void* data) {
  auto* r = static_cast<DialogResult*>(data);
  r->done = true;
  r->ok = false;
}

// A modal dialog: the text ("|" starts a new line), an input line for
// Input, and its buttons. Returns false when it was closed without an answer.
bool run_dialog(DialogKind kind, std::string_view title, std::string_view text, std::string* input,
                int* yes) {
  std::string lines = fl::label_text(text);
  std::replace(lines.begin(), lines.end(), '|', '\n');
  fl_font(FL_HELVETICA, 14);
  int tw = 0, th = 0;
  fl_measure(lines.c_str(), tw, th, 0);
  const int pad = 16;
  const int bw = 90, bh = 30;
  const int input_h = kind == DialogKind::Input ? 32 : 0;
  int screen_w = Fl::w(), screen_h = Fl::h();
  const int w = std::clamp(tw + 2 * pad + 16, 320, std::max(320, screen_w - 80));
  const int h = std::min(std::max(th, 20) + input_h + bh + 4 * pad, std::max(160, screen_h - 80));
  Fl_Group::current(nullptr);
  Fl_Double_Window win((screen_w - w) / 2, (screen_h - h) / 3, w, h);
  win.copy_label(title.empty() ? "KOLVA" : std::string(title).c_str());
  DialogResult result;
  win.callback(dialog_close_cb, &result);
  auto* box = new Fl_Box(pad, pad, w - 2 * pad, h - 3 * pad - bh - input_h);
  box->copy_label(lines.c_str());
  box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  box->labelsize(14);
  Fl_Input* in = nullptr;
  if (kind == DialogKind::Input) {
    in = new Fl_Input(pad, h - 2 * pad - bh - input_h, w - 2 * pad, input_h - 4);
    in->value(input != nullptr ? input->c_str() : "");
    in->textsize(14);
  }
  const int by = h - pad - bh;
  if (kind == DialogKind::Message) {
    auto* ok = new Fl_Return_Button(w - pad - bw, by, bw, bh, "OK");
    ok->callback(dialog_button_cb, &result);
  } else {
    const char* first = kind == DialogKind::YesNo ? "Yes" : "OK";
    const char* second = kind == DialogKind::YesNo ? "No" : "Cancel";
    const bool first_default = kind != DialogKind::YesNo || yes == nullptr || *yes != 0;
    Fl_Button* a =
        first_default ? static_cast<Fl_Button*>(new Fl_Return_Button(w - 2 * pad - 2 * bw, by, bw, bh, first))
                      : new Fl_Button(w - 2 * pad - 2 * bw, by, bw, bh, first);
    Fl_Button* b = first_default
                       ? new Fl_Button(w - pad - bw, by, bw, bh, second)
                       : static_cast<Fl_Button*>(new Fl_Return_Button(w - pad - bw, by, bw, bh, second));
    a->callback(dialog_button_cb, &result);
    b->callback(dialog_button_cb, &result);
  }
  win.end();
  win.set_modal();
  win.show();
  if (in != nullptr) in->take_focus();
  while (!result.done && win.shown()) Fl::wait(0.1);
  win.hide();
  if (in != nullptr && result.ok && input != nullptr) *input = in->value();
  if (yes != nullptr) *yes = result.ok ? result.yes : 0;
  if (kind == DialogKind::YesNo && !result.done) return false;
  return result.done && (result.ok || kind == DialogKind::YesNo);
}

// FLTK's filter text for a mask such as "*.txt" or "*.dat;*.txt".
std::string filter_of(std::string_view mask) {
  std::string m = trim(mask);
  if (m.empty()) return "*";
  std::string out;
  size_t start = 0;
  while (start <= m.size()) {
    const size_t semi = m.find(';', start);
    std::string part = trim(m.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (!part.empty()) {
      if (!out.empty()) out += "\t";
      out += part + " (" + part + ")";
    }
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return out.empty() ? "*" : out;
}

// ---------------------------------------------------------------- held input

// Every event goes through here. While serve_redraws runs, what a person
// does with mouse and keyboard (and the close box) is dropped, so that no
// widget changes and no callback runs; repaints are not events of this kind
// and are served.
int dispatch(int event, Fl_Window* window) {
  if (state().input_held) {
    // A press the person makes (a button, a key, the close box) is said
    // once when these events have been served; its release, drags and the
    // modifier keys are no presses of their own.
    const bool modifier = Fl::event_key() >= FL_Shift_L && Fl::event_key() <= FL_Alt_R;
    if (event == FL_PUSH || event == FL_CLOSE || (event == FL_KEYDOWN && !modifier)) note_dropped_press();
    switch (event) {
      case FL_PUSH:
      case FL_RELEASE:
      case FL_DRAG:
      case FL_MOUSEWHEEL:
      case FL_KEYDOWN:
      case FL_KEYUP:
      case FL_SHORTCUT:
      case FL_CLOSE:
      case FL_PASTE:
      case FL_DND_ENTER:
      case FL_DND_DRAG:
      case FL_DND_LEAVE:
      case FL_DND_RELEASE: return 1;
      default: break;
    }
  }
  return Fl::handle_(event, window);
}

// ---------------------------------------------------------------- the back end

class Fltk final : public Backend {
 public:
  explicit Fltk(Display* display) {
    // FLTK takes the connection opened here, so it never ends the program
    // itself on a display it cannot open.
    fl_open_display(display);
    Fl::scheme("gtk+");
    Fl::visual(FL_DOUBLE | FL_RGB);
    Fl::set_color(FL_BACKGROUND_COLOR, 240, 240, 240);
    Fl::event_dispatch(dispatch);
  }

  bool is_headless() const override { return false; }

  void created(Widget& w) override {
    if (w.kind == Kind::Form) fl::make_form(w);
    else fl::make_child(w);
  }

  void changed(Widget& w, Change what) override { fl::update(w, what); }

  void show_form(Widget& f) override {
    fl::Native* n = fl::native(f);
    if (n == nullptr || n->window == nullptr) return;
    n->window->show();
    Fl::check();
  }

  void hide_form(Widget& f) override { fl::destroy_form(f); }

  void forget(Widget& w) override { fl::forget_native(w); }

  void run_loop(Widget& form) override {
    const int id = form.id;
    std::function<void(int)> script;
    if (take_script(form, script)) {
      // A test drives this loop: let the window appear, then run the script.
      const auto until = Clock::now() + std::chrono::milliseconds(300);
      while (Clock::now() < until) Fl::wait(0.02);
      if (script) {
        ++queues().scripted;
        script(id);
        --queues().scripted;
      }
      if (Widget* f = find_form(id); f != nullptr && f->form_state.open) close_form(id, CloseReason::Close);
      return;
    }
    if (queues().scripted > 0) {
      // A form that a test script's action opens without a script of its
      // own ends at once, as a dialog without a queued answer takes its
      // default: no person is there to close it.
      close_form(id, CloseReason::Close);
      return;
    }
    while (true) {
      Widget* f = find_form(id);
      if (f == nullptr || !f->form_state.open) break;
      Fl::wait(0.25);
    }
  }

  void process_events(bool force) override {
    const auto now = Clock::now();
    if (!force && now - last_ < std::chrono::milliseconds(30)) return;
    last_ = now;
    Fl::check();
  }

  // While a test script drives the windows, a dialog without a queued
  // answer takes its default instead of waiting for a person.
  void message(std::string_view title, std::string_view text) override {
    if (queues().scripted > 0 && !queues().show_messages) return;
    run_dialog(DialogKind::Message, title, text, nullptr, nullptr);
  }

  bool input(std::string_view title, std::string_view label, std::string& text) override {
    if (queues().scripted > 0) return true;
    return run_dialog(DialogKind::Input, title, label, &text, nullptr);
  }

  bool yes_no(std::string_view title, std::string_view question, int& answer) override {
    if (queues().scripted > 0) return true;
    return run_dialog(DialogKind::YesNo, title, question, nullptr, &answer);
  }

  bool file(std::string_view title, std::string_view label, std::string_view mask,
            std::string& path) override {
    (void)label;
    if (queues().scripted > 0) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string dir = ".";
    const std::string given = trim(path);
    if (!given.empty()) {
      if (fs::is_directory(given, ec)) dir = given;
      else if (fs::path(given).has_parent_path()) dir = fs::path(given).parent_path().string();
    }
    const bool directory = trim(mask).empty();
    // The chooser's window keeps the title's pointer, not a copy: the text
    // must outlive the chooser (declared before it, so it goes after it).
    // The directory and the filter are copied by the chooser.
    const std::string title_text(title);
    Fl_File_Chooser fc(dir.c_str(), filter_of(mask).c_str(),
                       directory ? Fl_File_Chooser::DIRECTORY : Fl_File_Chooser::SINGLE, title_text.c_str());
    if (!given.empty() && !directory) fc.value(given.c_str());
    fc.show();
    while (fc.shown()) Fl::wait(0.1);
    if (fc.count() < 1 || fc.value() == nullptr) return false;
    path = fc.value();
    return true;
  }

  void screen(int& width, int& height) override {
    int x = 0, y = 0;
    Fl::screen_xywh(x, y, width, height, 0);
    if (width <= 0 || height <= 0) {
      width = 1920;
      height = 1080;
    }
  }

  int cursor_position(Widget& draw, bool wait, int& x, int& y) override {
    return fl::draw_cursor_position(draw, wait, x, y);
  }
  void cursor_rectangle(Widget& draw, int& x1, int& y1, int& x2, int& y2) override {
    fl::draw_cursor_rectangle(draw, x1, y1, x2, y2);
  }
  void cursor_shape(Widget& draw, bool cross) override { fl::draw_cursor_shape(draw, cross); }

  bool click(Widget& w) override {
    fl::Native* n = fl::native(w);
    if (n == nullptr || n->widget == nullptr || n->widget->window() == nullptr) return false;
    Fl_Widget* b = n->widget;
    Fl_Window* win = b->window();
    // A press and a release of the left button in the middle of the widget.
    const int x = b->x() + b->w() / 2, y = b->y() + b->h() / 2;
    fl::send_mouse(win, FL_PUSH, x, y);
    fl::send_mouse(win, FL_RELEASE, x, y);
    Fl::check();
    return true;
  }

  bool mouse(Widget& draw, const std::vector<std::pair<int, int>>& path) override {
    return fl::draw_mouse(draw, path);
  }
  bool drag_scale(Widget& scale, double value) override { return fl::scale_drag(scale, value); }
  bool pointer_wanted(Widget& draw) override { return fl::draw_pointer_wanted(draw); }

 private:
  Clock::time_point last_ = Clock::now();
};

// Opens the X display, trying again for a moment: a display server that has
// just started can refuse a connection briefly. Null when it stays closed.
Display* open_display() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (Display* d = XOpenDisplay(nullptr)) return d;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

}  // namespace

void fl::send_mouse(Fl_Window* win, int event, int x, int y) {
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = win->x_root() + x;
  Fl::e_y_root = win->y_root() + y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  // The button is held from the press to the release, which is a click
  // when the pointer did not move in between.
  static bool moved = false;
  if (event == FL_PUSH) moved = false;
  if (event == FL_DRAG) moved = true;
  Fl::e_state = event == FL_PUSH || event == FL_DRAG ? FL_BUTTON1 : 0;
  Fl::e_is_click = event == FL_RELEASE && !moved ? 1 : 0;
  Fl::handle(event, win);
}

std::unique_ptr<Backend> make_fltk_backend() {
  Display* d = open_display();
  if (d == nullptr) return nullptr;
  return std::make_unique<Fltk>(d);
}

}  // namespace kit::detail
