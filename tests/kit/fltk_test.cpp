// The windows back end under a display (xvfb-run in the test script): a form
// with a menu, buttons, a list, a table and a draw widget showing a graph; a
// button clicked through FLTK's own event handling; a screenshot of the
// screen checked for the window's content.
#include "kit/kit.h"
#include "kit/kit_test_control.h"

#include "core/process.h"

#include "common/screenshot.h"
#include "common/test_tree.h"
#include "common/x11_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Last: the X headers behind it define macros that clash with the test framework.
#include <FL/platform.H>

namespace {

bool display_present() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != '\0';
}

struct ScreenShot {
  int width = 0, height = 0;
  int red = 0;                 // pixels of the curve's red
  std::set<unsigned> colours;  // distinct colours (capped)
};

ScreenShot analyse(const std::filesystem::path& png) {
  ScreenShot s;
  cairo_surface_t* surf = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surf);
    return s;
  }
  cairo_surface_flush(surf);
  s.width = cairo_image_surface_get_width(surf);
  s.height = cairo_image_surface_get_height(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  for (int y = 0; y < s.height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
    for (int x = 0; x < s.width; ++x) {
      const unsigned v = row[x] & 0xFFFFFFu;
      if (s.colours.size() < 4096) s.colours.insert(v);
      const int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
      if (r > 220 && g < 40 && b < 40) ++s.red;
    }
  }
  cairo_surface_destroy(surf);
  return s;
}

// The shown window titled `title`: events go to it by name, not to whichever
// window FLTK lists first (focus changes from other programs on the display
// reorder that list).
Fl_Window* shown_window(const std::string& title) {
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w))
    if (w->label() != nullptr && title == w->label()) return w;
  return nullptr;
}

class KitWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_present()) GTEST_SKIP() << "no display (run under xvfb-run)";
    kit::use_headless(false);
    kit::test::reset();
    if (kit::headless()) GTEST_SKIP() << "the display cannot be opened";
  }
  void TearDown() override {
    kit::test::reset();
    kit::use_headless(true);
  }
};

TEST_F(KitWindows, FormWithGraphOnScreenAndButtonClicked) {
  kit::swgtit("KOLVA kit test");
  kit::swgwin(20, 20, 900, 600);
  kit::swgclr(0.98, 0.98, 0.98, "BACK");
  const int form = kit::wgini("FORM");
  const int menu = kit::wgpop(form, "File");
  const int open = kit::wgapp(menu, "Open");
  kit::swgfnt("-bitstream-bitstream charter-bold-r-normal--15-0-0-0-p-0-adobe-standard", 15);
  kit::swgwin(10, 10, 120, 32);
  const int run = kit::wgpbut(form, "RUN");
  kit::swgwin(140, 10, 120, 32);
  const int stop = kit::wgpbut(form, "STOP");
  kit::swgwin(270, 10, 200, 30);
  const int choice = kit::wgdlis(form, "Current Waveform|Reference Waveform|Attenuation spectrum", 1);
  kit::swgwin(10, 60, 250, 120);
  const int list = kit::wglis(form, "File 1- a.ascan|File 2- b.ascan|File 3- c.ascan", 2);
  kit::swgwin(10, 190, 250, 24);
  const int pbar = kit::wgpbar(form, 0, 100, 1);
  kit::swgopt("BOTH", "HEADER");
  kit::swgwin(10, 230, 250, 200);
  const int table = kit::wgtbl(form, 4, 2);
  kit::swgclr(1, 1, 1, "BACK");
  kit::swgwin(280, 60, 600, 420);
  const int draw = kit::wgdraw(form);
  kit::swgwin(10, 450, 250, 30);
  const int field = kit::wgltxt(form, "X:", "", 70);
  kit::swgwin(10, 490, 120, 30);
  const int rnd = kit::wgbut(form, "RND", 1);
  int toggles = 0;
  kit::swgcbk(rnd, [&](int) { ++toggles; });
  for (int r = 1; r <= 4; ++r) {
    kit::swgtbs(table, "row " + std::to_string(r), r, 1, "VALUE");
    kit::swgtbf(table, r * 1.5, 2, r, 2, "VALUE");
  }
  kit::swgtbi(table, kit::intrgb(1, 1, 0.6), 1, 2, "BACK");

  int runs = 0;
  kit::swgcbk(run, [&](int) {
    ++runs;
    // Long work: the progress bar and a graph.
    for (int k = 0; k <= 100; k += 10) kit::swgval(pbar, k);
    std::vector<double> x(2000), y(2000);
    for (int i = 0; i < 2000; ++i) {
      x[i] = i * 0.005;
      y[i] = std::sin(x[i] * 3);
    }
    kit::scrmod("REVERS");
    kit::setxid(draw, "WIDGET");
    kit::disini();
    kit::erase();
    kit::name("Time, s", "X");
    kit::name("Amplitude", "Y");
    kit::graf(0, 10, 0, 2.5, -1.2, 1.2, -1.2, 0.6);
    kit::setrgb(1, 0, 0);
    kit::thkcrv(8);
    kit::curve(x.data(), y.data(), 2000);
    kit::disfin();
    kit::swgtxt(field, "done");
  });
  // File > Open: a child form with its own loop and a yes/no question.
  int child = 0, answer = -1;
  kit::swgcbk(open, [&](int) {
    kit::swgtit("Child");
    kit::swgwin(100, 100, 300, 200);
    child = kit::wgini("FORM");
    kit::swgwin(10, 10, 120, 30);
    const int ok = kit::wgok(child);
    (void)ok;
    kit::wgfin();
    answer = kit::dwgbut("Apply correction ?", 0);
  });
  kit::swgcbk(stop, [](int) {});

  const kolva_test::TempTree tree;
  const auto shot = tree.path() / "kolva_kit_screen.png";
  int status = -1;
  ScreenShot shown;
  kit::test::on_loop("Child", [&](int f) { EXPECT_TRUE(kit::test::click(kit::test::find("OK", f))); });
  kit::test::on_loop("KOLVA kit test", [&](int f) {
    EXPECT_EQ(f, form);
    EXPECT_TRUE(kit::test::click(run));  // through FLTK's event handling
    EXPECT_TRUE(kit::test::click(rnd));
    kit::poll();
    kit::test::answer_yes_no(1);
    EXPECT_TRUE(kit::test::press(open));  // nested loop of the child form, then the question
    // Other tests' windows share the display: raise this one and grab only it,
    // and poll until its first frame has been drawn.
    Fl_Window* win = shown_window("KOLVA kit test");
    ASSERT_NE(win, nullptr);
    win->show();
    Fl::check();
    const unsigned long xid = fl_xid(win);
    ASSERT_NE(xid, 0u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      Fl::check();
      status = kolva_test::screenshot(std::to_string(xid), shot.string());
      shown = analyse(shot);
    } while ((status != 0 || shown.colours.size() <= 20 || shown.red <= 500) &&
             std::chrono::steady_clock::now() < end);
  });
  kit::wgfin();

  EXPECT_EQ(runs, 1);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(kit::gwgbut(rnd), 0);
  EXPECT_GT(child, 0);
  EXPECT_FALSE(kit::test::is_open(child));
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(kit::gwgtxt(field), "done");
  EXPECT_DOUBLE_EQ(kit::test::value(pbar), 100);
  EXPECT_EQ(kit::gwglis(list), 2);
  EXPECT_EQ(kit::gwglis(choice), 1);
  EXPECT_GE(kit::test::redraw_count(draw), 1);
  EXPECT_FALSE(kit::test::is_open(form));
  ASSERT_EQ(status, 0) << "ImageMagick import failed";
  const ScreenShot& s = shown;
  EXPECT_GT(s.width, 0);
  // Not blank: the window's widgets give many colours, and the curve shows.
  EXPECT_GT(s.colours.size(), 20u);
  EXPECT_GT(s.red, 500);
}

// Mouse events handed to FLTK from a timer while the kit waits for the user:
// a drag for the rubber band, then a click for the pointer read.
struct Gesture {
  int x1, y1, x2, y2;
  Fl_Window* win = nullptr;  // the form holding the picture
  int step = 0;
};

void send(Fl_Window* win, int event, int x, int y, int state) {
  if (win == nullptr) return;
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = win->x_root() + x;
  Fl::e_y_root = win->y_root() + y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = state;
  Fl::handle(event, win);
}

void gesture_step(void* data) {
  auto* g = static_cast<Gesture*>(data);
  switch (g->step++) {
    case 0: send(g->win, FL_PUSH, g->x1, g->y1, FL_BUTTON1); break;
    case 1: send(g->win, FL_DRAG, (g->x1 + g->x2) / 2, (g->y1 + g->y2) / 2, FL_BUTTON1); break;
    case 2: send(g->win, FL_DRAG, g->x2, g->y2, FL_BUTTON1); break;
    case 3: send(g->win, FL_RELEASE, g->x2, g->y2, 0); break;
    case 4: send(g->win, FL_MOVE, g->x2, g->y2, 0); break;
    case 5: send(g->win, FL_PUSH, g->x2, g->y2, FL_BUTTON1); break;
    case 6: send(g->win, FL_RELEASE, g->x2, g->y2, 0); return;
    default: return;
  }
  Fl::repeat_timeout(0.05, gesture_step, data);
}

TEST_F(KitWindows, RubberBandAndClickFromMouseEvents) {
  kit::swgpop("NOOK");
  kit::swgpop("NOQUIT");
  kit::swgpop("NOHELP");
  kit::swgtit("Cursor");
  kit::swgwin(0, 0, 700, 500);
  const int form = kit::wgini("FORM");
  kit::swgwin(0, 0, 700, 500);
  const int draw = kit::wgdraw(form);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, px = 0, py = 0;
  int key = -1;
  kit::test::on_loop("Cursor", [&](int) {
    kit::setxid(draw, "WIDGET");
    kit::disini();
    kit::erase();
    kit::graf(0, 10, 0, 2, 0, 100, 0, 20);
    Gesture g{kit::test::pixel_x(draw, 2), kit::test::pixel_y(draw, 80), kit::test::pixel_x(draw, 7),
              kit::test::pixel_y(draw, 30), shown_window("Cursor")};
    ASSERT_NE(g.win, nullptr);
    Fl::add_timeout(0.1, gesture_step, &g);
    int a = 0, b = 0, c = 0, d = 0;
    kit::csrrec(a, b, c, d);
    x1 = kit::xinvrs(a);
    y1 = kit::yinvrs(b);
    x2 = kit::xinvrs(c);
    y2 = kit::yinvrs(d);
    kit::csrmod("GET", "POS");
    kit::setcsr("CROSS");
    int x = 0, y = 0;
    // Bounded by time, not by reads: every X event from other programs on the
    // display ends a read early.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      key = kit::csrpos(x, y);
    } while (key == 0 && std::chrono::steady_clock::now() < end);
    px = kit::xinvrs(x);
    py = kit::yinvrs(y);
    kit::disfin();
    Fl::remove_timeout(gesture_step, &g);
  });
  kit::wgfin();
  EXPECT_NEAR(x1, 2, 0.1);
  EXPECT_NEAR(y1, 80, 1);
  EXPECT_NEAR(x2, 7, 0.1);
  EXPECT_NEAR(y2, 30, 1);
  EXPECT_NE(key, 0);
  EXPECT_NEAR(px, 7, 0.1);
  EXPECT_NEAR(py, 30, 1);
}

// The file dialog as the X server names it (its WM_NAME), read once it is
// shown; the dialog is then closed as if cancelled.
struct TitleProbe {
  bool seen = false;
  std::string name;
  std::chrono::steady_clock::time_point until;
};

void probe_title(void* data) {
  auto* p = static_cast<TitleProbe*>(data);
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    if (!w->shown() || fl_xid(w) == 0) continue;
    char* name = nullptr;
    if (XFetchName(fl_display, fl_xid(w), &name) != 0 && name != nullptr) {
      p->name = name;
      XFree(name);
    }
    p->seen = true;
    w->hide();
    return;
  }
  if (std::chrono::steady_clock::now() < p->until) Fl::repeat_timeout(0.05, probe_title, data);
}

// The file dialog's title is the text it was asked with, short or long
// (the title went out of scope before the dialog was shown).
TEST_F(KitWindows, FileDialogIsTitledWithItsLabel) {
  const kolva_test::TempTree tree;
  for (const std::string title : {"Open", "Select the data file to import into the dataset"}) {
    TitleProbe probe;
    probe.until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Fl::add_timeout(0.05, probe_title, &probe);
    const std::string chosen = kit::dwgfil(title, tree.path().string() + "/", "*.txt");
    Fl::remove_timeout(probe_title, &probe);
    EXPECT_TRUE(probe.seen) << title;
    EXPECT_EQ(probe.name, title);
    EXPECT_EQ(chosen, tree.path().string() + "/");  // closed: the name given back
  }
}

// The test control's pointer actions through FLTK: a rectangle dragged and
// a click given from the poll hook once the kit waits for them, and a
// scale's knob dragged to a value (its callback seeing each value on the way
// while it tracks, the last one only when it does not).
TEST_F(KitWindows, TestControlDragsClicksAndScaleKnobs) {
  kit::swgpop("NOOK");
  kit::swgpop("NOQUIT");
  kit::swgpop("NOHELP");
  kit::swgtit("Pointer");
  kit::swgwin(0, 0, 700, 560);
  const int form = kit::wgini("FORM");
  kit::swgwin(0, 0, 700, 400);
  const int draw = kit::wgdraw(form);
  kit::swgwin(10, 420, 600, 50);
  const int tracking = kit::wgscl(form, "Track", 0, 100, 100, 0);
  kit::swgopt("NOTRACK", "SCROLL");
  kit::swgwin(10, 490, 600, 50);
  const int settled = kit::wgscl(form, "Settle", 0, 100, 0, 0);
  std::vector<double> seen_tracking, seen_settled;
  kit::swgcbk(tracking, [&](int id) { seen_tracking.push_back(kit::gwgscl(id)); });
  kit::swgcbk(settled, [&](int id) { seen_settled.push_back(kit::gwgscl(id)); });
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, px = 0, py = 0;
  int key = 0, reads = 0;
  kit::test::on_loop("Pointer", [&](int) {
    kit::setxid(draw, "WIDGET");
    kit::disini();
    kit::erase();
    kit::graf(0, 10, 0, 2, 0, 100, 0, 20);
    EXPECT_FALSE(kit::test::pointer_wanted(draw));
    bool dragged = false;
    kit::test::on_poll([&] {
      if (dragged || !kit::test::pointer_wanted(draw)) return;
      dragged = true;
      EXPECT_TRUE(kit::test::drag(draw, kit::test::pixel_x(draw, 2), kit::test::pixel_y(draw, 80),
                                  kit::test::pixel_x(draw, 7), kit::test::pixel_y(draw, 30)));
    });
    int a = 0, b = 0, c = 0, d = 0;
    kit::csrrec(a, b, c, d);
    x1 = kit::xinvrs(a), y1 = kit::yinvrs(b), x2 = kit::xinvrs(c), y2 = kit::yinvrs(d);
    // The click comes after a few reads without one.
    bool clicked = false;
    kit::test::on_poll([&] {
      if (clicked || !kit::test::pointer_wanted(draw) || reads < 3) return;
      clicked = true;
      EXPECT_TRUE(kit::test::click_at(draw, kit::test::pixel_x(draw, 4), kit::test::pixel_y(draw, 60)));
    });
    kit::csrmod("GET", "POS");
    int x = 0, y = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      key = kit::csrpos(x, y);
      ++reads;
      if (key == 0) kit::poll();
    } while (key == 0 && std::chrono::steady_clock::now() < end);
    kit::test::on_poll({});
    px = kit::xinvrs(x), py = kit::yinvrs(y);
    kit::disfin();
    EXPECT_FALSE(kit::test::pointer_wanted(draw));  // the picture shown again
    EXPECT_TRUE(kit::test::drag_scale(tracking, 37));
    EXPECT_TRUE(kit::test::drag_scale(settled, 64));
  });
  kit::wgfin();
  EXPECT_NEAR(x1, 2, 0.1);
  EXPECT_NEAR(y1, 80, 1);
  EXPECT_NEAR(x2, 7, 0.1);
  EXPECT_NEAR(y2, 30, 1);
  EXPECT_EQ(key, 1);
  EXPECT_GT(reads, 3);
  EXPECT_NEAR(px, 4, 0.1);
  EXPECT_NEAR(py, 60, 1);
  EXPECT_EQ(kit::test::value(tracking), 37.0);
  ASSERT_GT(seen_tracking.size(), 2u);
  EXPECT_EQ(seen_tracking.back(), 37.0);
  EXPECT_TRUE(std::is_sorted(seen_tracking.rbegin(), seen_tracking.rend()));  // down from 100
  EXPECT_EQ(kit::test::value(settled), 64.0);
  EXPECT_EQ(seen_settled, std::vector<double>{64.0});
}

// While the runner waits for an outside program with the windows' waiting
// hook installed: an expose of the form is served, and a click on a button
// (handed to FLTK during the wait, as the X server's would be) runs no
// callback; after the wait the same click does.
struct WaitProbe {
  unsigned long xid = 0;
  int exposes = 0;
};

int count_exposes(void* event, void* data) {
  const auto* ev = static_cast<const XEvent*>(event);
  auto* p = static_cast<WaitProbe*>(data);
  if (ev->type == Expose && ev->xexpose.window == p->xid) ++p->exposes;
  return 0;  // FLTK handles it as ever
}

struct Click {
  Fl_Window* win = nullptr;
  int x = 0, y = 0;
  int sent = 0;
};

void click_step(void* data) {
  auto* c = static_cast<Click*>(data);
  if (c->sent == 0) send(c->win, FL_PUSH, c->x, c->y, FL_BUTTON1);
  else send(c->win, FL_RELEASE, c->x, c->y, 0);
  if (++c->sent < 2) Fl::repeat_timeout(0.02, click_step, data);
}

TEST_F(KitWindows, WaitForAnOutsideProgramServesExposesAndHoldsTheButtons) {
  for (const char* no : {"NOOK", "NOQUIT", "NOHELP"}) kit::swgpop(no);  // no menu bar: the button at (10, 10)
  kit::swgtit("KOLVA wait test");
  kit::swgwin(40, 40, 400, 200);
  const int form = kit::wgini("FORM");
  kit::swgwin(10, 10, 120, 32);
  const int update = kit::wgpbut(form, "UPDATE");
  int updates = 0;
  kit::swgcbk(update, [&](int) { ++updates; });
  WaitProbe probe;
  Click click;
  std::vector<std::string> said;
  kit::on_press_dropped([&](const std::string& text) { said.push_back(text); });
  kit::test::on_loop("KOLVA wait test", [&](int) {
    Fl_Window* win = shown_window("KOLVA wait test");
    ASSERT_NE(win, nullptr);
    Fl::check();
    probe.xid = fl_xid(win);
    click = Click{win, 70, 26, 0};
    Fl::add_system_handler(count_exposes, &probe);
    bool asked = false;
    rt::set_waiting_hook([&] {
      if (!asked) {
        asked = true;
        XClearArea(fl_display, probe.xid, 0, 0, 0, 0, True);  // as a window moved off it
        XFlush(fl_display);
        Fl::add_timeout(0.02, click_step, &click);
      }
      kit::serve_redraws();
    });
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(rt::run({"sleep", "1"}), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));
    rt::set_waiting_hook({});
    EXPECT_GE(probe.exposes, 1);
    EXPECT_EQ(click.sent, 2);  // the click came during the wait
    EXPECT_EQ(updates, 0);
    // The dropped press is said once (its release is no press of its own).
    EXPECT_EQ(said, (std::vector<std::string>{"busy with the work under way: the press was not taken"}));
    // Without the hold the same click runs the callback.
    click.sent = 0;
    Fl::add_timeout(0.0, click_step, &click);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (updates == 0 && std::chrono::steady_clock::now() < end) Fl::wait(0.05);
    Fl::remove_system_handler(count_exposes);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(said.size(), 1u);
  });
  kit::wgfin();
}

// ---------------------------------------------------------------- real input

// Tests that move the display's one pointer and type on its one keyboard
// (XTEST): the suite takes the real-input lock (tests/CMakeLists.txt).
class KitRealInputWindows : public KitWindows {
 protected:
  // Serves the window's events until holds() is true (at most 10 s).
  static bool until(const std::function<bool()>& holds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!holds() && std::chrono::steady_clock::now() < end) Fl::wait(0.02);
    return holds();
  }
  // The text of the focused input (the cell editor or a field), "" when none.
  static std::string focused_text() {
    auto* in = dynamic_cast<Fl_Input*>(Fl::focus());
    return in != nullptr && in->value() != nullptr ? in->value() : "";
  }
};

// The middle of cell (row, col), 1-based, of an on-screen table, in pixels
// of its window.
void cell_centre(Fl_Table& t, int row, int col, int& x, int& y) {
  x = t.x() + Fl::box_dx(t.box());
  y = t.y() + Fl::box_dy(t.box());
  for (int c = 0; c < col - 1; ++c) x += t.col_width(c);
  for (int r = 0; r < row - 1; ++r) y += t.row_height(r);
  x += t.col_width(col - 1) / 2;
  y += t.row_height(row - 1) / 2;
}

Fl_Table* table_in(Fl_Window* win) {
  for (int i = 0; i < win->children(); ++i)
    if (auto* t = dynamic_cast<Fl_Table*>(win->child(i))) return t;
  return nullptr;
}

// A cell and a field typed with the keyboard and left without Enter are
// taken when a button is clicked: the table's callback runs first, and the
// button's callback sees both. Escape drops a cell edit; Enter takes it at
// once; the close box takes the one still open.
TEST_F(KitRealInputWindows, TypedCellAndFieldAreTakenBeforeTheButtonAndOnClose) {
  for (const char* no : {"NOOK", "NOQUIT", "NOHELP"}) kit::swgpop(no);
  const std::string title = "KOLVA real input test " + std::to_string(getpid());
  kit::swgtit(title);
  kit::swgwin(60, 60, 420, 260);
  const int form = kit::wgini("FORM");
  kit::swgwin(10, 10, 300, 100);
  const int table = kit::wgtbl(form, 3, 2);
  kit::swgwin(10, 120, 200, 28);
  const int field = kit::wgtxt(form, "old");
  kit::swgwin(10, 170, 120, 32);
  const int submit = kit::wgpbut(form, "SUBMIT");
  kit::swgtbs(table, "15.0", -1, 2, "VALUE");
  std::vector<std::string> seen;
  kit::swgcbk(table, [&](int) { seen.push_back("table " + kit::gwgtbs(table, 2, 2)); });
  kit::swgcbk(submit,
              [&](int) { seen.push_back("SUBMIT " + kit::gwgtbs(table, 2, 2) + " " + kit::gwgtxt(field)); });
  std::string after_escape, after_enter, after_close;
  std::vector<std::string> seen_submit;
  kit::test::on_loop(title, [&](int) {
    Fl_Window* win = shown_window(title);
    ASSERT_NE(win, nullptr);
    Fl::check();
    const unsigned long xid = fl_xid(win);
    ASSERT_TRUE(kolva_test::wait_until_mapped(xid, 10));
    Fl_Table* t = table_in(win);
    ASSERT_NE(t, nullptr);
    auto editor_open = [&] {
      return dynamic_cast<Fl_Input*>(Fl::focus()) != nullptr && Fl::focus()->inside(t) &&
             Fl::focus()->visible();
    };
    auto click = [&](int x, int y) {
      ASSERT_TRUE(kolva_test::raise_window(xid));
      ASSERT_TRUE(kolva_test::click_window(xid, x, y)) << "no XTEST (libXtst) on the display";
    };
    auto click_cell = [&](int row, int col) {
      int x = 0, y = 0;
      cell_centre(*t, row, col, x, y);
      click(x, y);
      ASSERT_TRUE(until(editor_open)) << "the cell editor did not open";
    };
    auto type = [&](const std::string& text, const std::string& shown) {
      ASSERT_TRUE(kolva_test::type_into_window(xid, text));
      ASSERT_TRUE(until([&] { return focused_text() == shown; })) << focused_text();
    };
    // The cell typed, the field clicked and typed, the button clicked.
    click_cell(2, 2);
    type("12", "12");
    EXPECT_EQ(kit::gwgtbs(table, 2, 2), "15.0");  // not taken while the editor is open
    click(200, 134);
    ASSERT_TRUE(until([&] { return !seen.empty(); })) << "leaving the cell did not take it";
    type("x", "oldx");
    click(70, 186);
    ASSERT_TRUE(until([&] { return seen.size() >= 2; }));
    seen_submit = seen;
    // Escape drops an edit.
    click_cell(1, 2);
    type("9", "9");
    ASSERT_TRUE(kolva_test::press_key("Escape"));
    ASSERT_TRUE(until([&] { return !editor_open(); })) << "Escape left the editor open";
    click(70, 186);
    ASSERT_TRUE(until([&] { return seen.size() >= 3; }));
    after_escape = kit::gwgtbs(table, 1, 2);
    // Enter takes it at once.
    click_cell(3, 2);
    type("3", "3");
    ASSERT_TRUE(kolva_test::press_key("Return"));
    ASSERT_TRUE(until([&] { return kit::gwgtbs(table, 3, 2) == "3"; }));
    after_enter = kit::gwgtbs(table, 3, 2);
    // The close box takes the edit still open.
    click_cell(1, 2);
    type("7", "7");
    ASSERT_TRUE(kolva_test::close_window(xid));
    ASSERT_TRUE(until([&] { return !kit::test::is_open(form); }));
    after_close = kit::gwgtbs(table, 1, 2);
  });
  kit::wgfin();
  EXPECT_EQ(seen_submit, (std::vector<std::string>{"table 12", "SUBMIT 12 oldx"}));
  EXPECT_EQ(after_escape, "15.0");
  EXPECT_EQ(after_enter, "3");
  EXPECT_EQ(after_close, "7");
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[2], "SUBMIT 12 oldx");  // Escape: no table callback before it
}

}  // namespace
