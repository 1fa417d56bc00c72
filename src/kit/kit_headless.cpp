// The headless back end: the widget tree lives only in memory. An event loop
// runs the script a test registered for its form and then ends; dialogs take
// their defaults; cursor reads repeat the last position as a click.
#include "kit/kit_queues.h"

namespace kit::detail {

namespace {

class Headless final : public Backend {
 public:
  bool is_headless() const override { return true; }
  void created(Widget&) override {}
  void changed(Widget&, Change) override {}
  void show_form(Widget&) override {}
  void hide_form(Widget&) override {}
  void forget(Widget&) override {}

  void run_loop(Widget& form) override {
    const int id = form.id;
    std::function<void(int)> script;
    if (take_script(form, script) && script) {
      ++queues().scripted;
      script(id);
      --queues().scripted;
    }
    // A loop without (or after) its script ends as if the form were closed.
    if (Widget* f = find_form(id); f != nullptr && f->form_state.open) close_form(id, CloseReason::Close);
  }

  void process_events(bool) override {}

  void message(std::string_view, std::string_view) override {}
  bool input(std::string_view, std::string_view, std::string&) override { return true; }
  bool file(std::string_view, std::string_view, std::string_view, std::string&) override { return true; }
  bool yes_no(std::string_view, std::string_view, int&) override { return true; }

  void screen(int& width, int& height) override {
    width = 1920;
    height = 1080;
  }

  int cursor_position(Widget&, bool, int& x, int& y) override {
    x = queues().last_x;
    y = queues().last_y;
    return 1;
  }

  void cursor_rectangle(Widget&, int& x1, int& y1, int& x2, int& y2) override {
    x1 = x2 = queues().last_x;
    y1 = y2 = queues().last_y;
  }

  void cursor_shape(Widget&, bool) override {}
  bool click(Widget&) override { return false; }
  bool mouse(Widget&, const std::vector<std::pair<int, int>>&) override { return false; }
  bool drag_scale(Widget&, double) override { return false; }
  bool pointer_wanted(Widget&) override { return false; }
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<Headless>(); }

}  // namespace kit::detail
