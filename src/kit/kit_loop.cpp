// The event loop, the end of a form, the modal dialogs, the screen size, the
// program options and the choice of back end.
#include "kit/kit_model.h"
#include "kit/kit_queues.h"
#include "kit/plot_model.h"

#include "core/clock.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kit {

using namespace detail;

namespace {
bool g_force_headless = false;
}

void use_headless(bool on) {
  if (on == g_force_headless && backend_if_any() != nullptr) return;
  g_force_headless = on;
  // A back end chosen earlier is replaced: forget its widgets.
  if (Backend* b = backend_if_any()) {
    if (b->is_headless() != on) {
      for (auto& w : state().widgets)
        if (w) b->forget(*w);
      state() = State{};
      plot_reset_all();
      drop_backend();
    }
  }
  set_backend_choice(on);
}

bool headless() {
  if (Backend* b = backend_if_any()) return b->is_headless();
  return backend().is_headless();
}

bool windows_or_chosen_headless() {
  if (g_force_headless) return true;
  return !headless();
}

void detail::run_poll_hook() {
  Queues& q = queues();
  if (q.poll_hook && !q.in_poll_hook) {
    q.in_poll_hook = true;
    auto hook = q.poll_hook;  // the hook may replace itself
    hook();
    q.in_poll_hook = false;
  }
}

void poll() {
  if (Backend* b = backend_if_any()) b->process_events(true);
  detail::run_poll_hook();
}

namespace {

// What the window is busy with: the control whose callback is running (the
// item chosen in a list or box, else its label).
std::string busy_with() {
  const State& st = state();
  for (auto it = st.callbacks.rbegin(); it != st.callbacks.rend(); ++it) {
    const Widget* w = find(*it);
    if (w == nullptr) continue;
    std::string what = w->label;
    if ((w->kind == Kind::Box || w->kind == Kind::List || w->kind == Kind::DList) && w->selected >= 1 &&
        w->selected <= static_cast<int>(w->items.size()))
      what = w->items[static_cast<size_t>(w->selected - 1)];
    what = trim(what);
    if (!what.empty()) return what;
  }
  return "the work under way";
}

bool clickable(Kind k) { return k == Kind::PButton || k == Kind::Quit || k == Kind::Ok || k == Kind::Toggle; }

// Each press dropped while the events were served, said once.
void say_dropped_presses() {
  State& st = state();
  // Saying shows a text, which serves events again: presses dropped then
  // are said in the next round (a few rounds at most).
  for (int round = 0; round < 4 && st.presses_dropped > 0; ++round) {
    const int n = std::exchange(st.presses_dropped, 0);
    if (!st.say_dropped) return;
    const std::string text = "busy with " + busy_with() + ": the press was not taken";
    const auto say = st.say_dropped;  // the sayer may replace itself
    for (int k = 0; k < n; ++k) say(text);
  }
}

}  // namespace

void detail::note_dropped_press() { ++state().presses_dropped; }

void on_press_dropped(std::function<void(const std::string& text)> say) {
  state().say_dropped = std::move(say);
}

void serve_redraws() {
  State& st = state();
  if (st.input_held) return;
  Backend* b = backend_if_any();
  if (b == nullptr) return;
  st.input_held = true;
  // Presses a test made for this wait come now, as a person's would.
  Queues& q = queues();
  for (const int id : std::exchange(q.presses_in_wait, {}))
    if (Widget* w = find(id); w == nullptr || !clickable(w->kind) || !b->click(*w)) fire(id);
  b->process_events(true);
  // Said while the input is still held: the status line and the log the
  // sayer writes may serve events again.
  say_dropped_presses();
  state().input_held = false;
}

void wgfin() {
  State& st = state();
  Widget* f = find_form(st.last_form);
  if (f == nullptr || !f->form_state.open || f->form_state.looping) return;
  f->form_state.looping = true;
  st.loops.push_back(f->id);
  Backend& b = backend();
  if (!f->form_state.shown) {
    f->form_state.shown = true;
    b.show_form(*f);
  }
  const int id = f->id;
  // While a callback waits here for the form it opened, its widget takes
  // input again (the program guards a second opening itself).
  std::vector<int> waiting;
  for (int cb : st.callbacks)
    if (Widget* w = find(cb); w != nullptr && w->busy) {
      w->busy = false;
      waiting.push_back(cb);
    }
  b.run_loop(*f);
  for (int cb : waiting)
    if (Widget* w = find(cb)) w->busy = true;
  // The loop ends with its form closed.
  if (Widget* again = find_form(id)) {
    if (again->form_state.open) close_form(id, CloseReason::Close);
    again->form_state.looping = false;
  }
  auto it = std::find(st.loops.begin(), st.loops.end(), id);
  if (it != st.loops.end()) st.loops.erase(it);
  st.last_form = st.loops.empty() ? 0 : st.loops.back();
}

void raise_form(int id) {
  Widget* f = find_form(id);
  if (f == nullptr || !f->form_state.open || !f->form_state.shown) return;
  ++f->form_state.raised;
  backend().show_form(*f);  // showing a shown window raises it
}

void sendok() {
  State& st = state();
  int form = 0;
  if (!st.callbacks.empty()) {
    if (Widget* w = find(st.callbacks.back())) form = w->form;
  }
  if (form == 0 && !st.loops.empty()) form = st.loops.back();
  if (form != 0) close_form(form, CloseReason::Ok);
}

namespace {

bool take_answer(detail::Answer& a) {
  Queues& q = queues();
  if (q.answers.empty()) return false;
  a = q.answers.front();
  q.answers.pop_front();
  return true;
}

void record(const char* kind, std::string_view title, std::string_view text, std::string_view answer) {
  queues().records.push_back(
      test::DialogRecord{kind, std::string(title), std::string(text), std::string(answer)});
}

}  // namespace

std::string dwgtxt(std::string_view label, std::string_view text) {
  const std::string title = state().settings.title;
  std::string t(text);
  Answer a;
  bool ok = true;
  if (take_answer(a)) {
    ok = a.kind != Answer::Cancel;
    if (ok) t = a.text;
  } else {
    ok = backend().input(title, label, t);
  }
  state().dialog_cancelled = !ok;
  const std::string result = ok ? t : std::string(text);
  record("TEXT", title, label, result);
  return result;
}

void dwgmsg(std::string_view text) {
  const std::string title = state().settings.title;
  record("MESSAGE", title, text, "");
  backend().message(title, text);
  state().dialog_cancelled = false;
}

std::string dwgfil(std::string_view label, std::string_view file, std::string_view mask) {
  std::string path(file);
  Answer a;
  bool ok = true;
  if (take_answer(a)) {
    ok = a.kind != Answer::Cancel;
    if (ok) path = a.text;
  } else {
    ok = backend().file(label, label, mask, path);
  }
  state().dialog_cancelled = !ok;
  const std::string result = ok ? path : std::string(file);
  record("FILE", label, label, result);
  return result;
}

int dwgbut(std::string_view question, int answer) {
  const std::string title = state().settings.title;
  int yes = answer != 0 ? 1 : 0;
  Answer a;
  bool ok = true;
  if (take_answer(a)) {
    ok = a.kind != Answer::Cancel;
    if (a.kind == Answer::YesNo) yes = a.yes;
    else if (ok) yes = (a.text == "1" || upper_trim(a.text) == "YES") ? 1 : 0;
  } else {
    ok = backend().yes_no(title, question, yes);
  }
  state().dialog_cancelled = !ok;
  const int result = ok ? yes : 0;
  record("YESNO", title, question, result != 0 ? "1" : "0");
  return result;
}

bool dialog_cancelled() { return state().dialog_cancelled; }

void getscr(int& width, int& height) {
  const rt::ScreenSize o = rt::screen_size_override();
  if (o.width > 0 && o.height > 0) {
    width = o.width;
    height = o.height;
    return;
  }
  backend().screen(width, height);
}

// Program options: accepted for every value; only those that change what the
// kit does are kept.
void winapp(std::string_view mode) { (void)mode; }
void errdev(std::string_view device) { (void)device; }
void errfil(std::string_view file) { (void)file; }
void metafl(std::string_view format) { (void)format; }
void x11mod(std::string_view mode) { (void)mode; }
void winkey(std::string_view key) { (void)key; }  // Enter in a text field always runs its callback
void unit(int n) { state().messages_off = (n == 0); }
void errmod(std::string_view item, std::string_view mode) {
  if (keyword(item, "ALL")) state().messages_off = keyword(mode, "OFF");
}

}  // namespace kit
