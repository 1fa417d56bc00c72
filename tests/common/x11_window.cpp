/*
 * Finds, drives and watches the windows of other programs by asking the X server. Each function
 * that talks to the server opens its own connection and closes it before returning, so a window id
 * is all a test carries from one call to the next. The waiting functions poll, with a short sleep
 * between looks, until their condition holds or a steady_clock deadline passes. Clicks and keys go
 * through XTEST functions looked up at run time, and they land wherever the pointer, focus or a
 * grab directs them, so a window should be viewable and raised before it is clicked.
 */
#include "common/screenshot.h"
#include "common/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <chrono>
#include <thread>

#include "core/process.h"

namespace kolva_test {

namespace {

// Other programs on the shared display open and close windows while these
// helpers walk the tree or ask after a window: a window that has gone in
// between is an answer ("not there"), not a reason for Xlib's default
// handler to end the test process (which would also leave the started
// program running).
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// Xlib keeps one error handler for the whole process, so this swaps it for a scope and puts the
// earlier one back. Users declare it before opening the display, which keeps it in place until
// after XCloseDisplay, when late errors can still arrive.
class QuietXErrors {
 public:
  QuietXErrors() : old_(XSetErrorHandler(ignore_x_error)) {}
  ~QuietXErrors() { XSetErrorHandler(old_); }
  QuietXErrors(const QuietXErrors&) = delete;
  QuietXErrors& operator=(const QuietXErrors&) = delete;

 private:
  XErrorHandler old_;
};

long window_pid(Display* d, Window w) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  // The call also reports Success for a window without the property, but then data stays null and
  // the pid stays 0.
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                         &items, &after, &data) == Success &&
      data) {
    // Xlib hands out 32-bit format items as C longs, eight bytes each on 64-bit Linux, hence the
    // cast to long.
    if (format == 32 && items == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// Searches depth first, a window before its children, and returns the first whose title contains
// the text and whose pid passes the test, if one is given. A window with the right title but the
// wrong owner does not end the search: its children and siblings are still tried.
unsigned long find_in(Display* d, Window w, const std::string& title,
                      const std::function<bool(long)>* owned = nullptr) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    std::string n(name);
    XFree(name);
    if (n.find(title) != std::string::npos && (!owned || (*owned)(window_pid(d, w)))) return w;
  }
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  // A window that vanished during the walk counts as having no match, and the caller goes on with
  // the next sibling.
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
  unsigned long found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) found = find_in(d, children[i], title, owned);
  if (children) XFree(children);
  return found;
}

}  // namespace

bool display_available() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

unsigned long wait_for_window(const std::string& title, double seconds) {
  return wait_for_window_of(title, nullptr, seconds);
}

unsigned long wait_for_window_of(const std::string& title, const std::function<bool(long pid)>& owned,
                                 double seconds) {
  const QuietXErrors quiet;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  unsigned long w = 0;
  while (!w && std::chrono::steady_clock::now() < end) {
    // An empty function is passed on as a null pointer, meaning that every owner will do; calling
    // it would throw.
    w = find_in(d, DefaultRootWindow(d), title, owned ? &owned : nullptr);
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  XCloseDisplay(d);
  return w;
}

bool wait_until_mapped(unsigned long window, double seconds) {
  const QuietXErrors quiet;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool viewable = false;
  for (;;) {
    XWindowAttributes a{};
    // A window found by title may not be mapped yet. A failed query counts as not viewable, so
    // polling goes on until the deadline.
    viewable = XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable;
    if (viewable || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XCloseDisplay(d);
  return viewable;
}

// This is a request to the program, not a forced close: true means the message was sent, and
// wait_until_gone tells when the window has really left the screen.
bool close_window(unsigned long window) {
  const QuietXErrors quiet;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  Status st = XSendEvent(d, window, False, NoEventMask, &ev);
  XFlush(d);
  XCloseDisplay(d);
  return st != 0;
}

namespace {

// The test extension's calls, from libXtst when it is installed.
struct XTest {
  using Motion = int (*)(Display*, int, int, int, unsigned long);
  using Button = int (*)(Display*, unsigned int, Bool, unsigned long);
  using Key = int (*)(Display*, unsigned int, Bool, unsigned long);
  Motion motion = nullptr;
  Button button = nullptr;
  Key key = nullptr;
  XTest() {
    // Loading at run time lets the tests build and start without libXtst. The handle stays open
    // because the function pointers lead into the library.
    void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return;
    motion = reinterpret_cast<Motion>(dlsym(lib, "XTestFakeMotionEvent"));
    button = reinterpret_cast<Button>(dlsym(lib, "XTestFakeButtonEvent"));
    key = reinterpret_cast<Key>(dlsym(lib, "XTestFakeKeyEvent"));
  }
  bool ok() const { return motion && button && key; }
};

const XTest& xtest() {
  // Loaded once, at the first call; later calls share the same pointers.
  static const XTest x;
  return x;
}

}  // namespace

bool click_window(unsigned long window, int x, int y) {
  const QuietXErrors quiet;
  if (!xtest().ok()) return false;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  int rx = 0, ry = 0;
  Window child = 0;
  // XTEST moves the pointer in screen coordinates: with the window's corner at (100, 50), the
  // point (10, 20) becomes (110, 70).
  const bool there = XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rx, &ry, &child);
  if (there) {
    xtest().motion(d, DefaultScreen(d), rx, ry, CurrentTime);
    xtest().button(d, 1, True, CurrentTime);
    xtest().button(d, 1, False, CurrentTime);
    XFlush(d);
  }
  XCloseDisplay(d);
  return there;
}

bool press_key(const std::string& keysym) {
  const QuietXErrors quiet;
  if (!xtest().ok()) return false;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const KeySym sym = XStringToKeysym(keysym.c_str());
  // Valid keycodes start at 8, so 0 can stand for both an unknown name and a keysym that no key
  // produces.
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
  if (code != 0) {
    xtest().key(d, code, True, CurrentTime);
    xtest().key(d, code, False, CurrentTime);
    XFlush(d);
  }
  XCloseDisplay(d);
  return code != 0;
}

bool raise_window(unsigned long window) {
  const QuietXErrors quiet;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XRaiseWindow(d, window);
  // Waits until the server has handled the raise, so that a click sent afterwards over another
  // connection finds the window on top.
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

bool type_into_window(unsigned long window, const std::string& text) {
  const QuietXErrors quiet;
  if (!xtest().ok()) return false;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XRaiseWindow(d, window);
  // The keys go to the focus window; when the focus follows the pointer (no
  // window manager) they reach the window under it. The focus is moved only
  // when it is elsewhere: moving it takes it from the window for a moment,
  // which a program sees as its window losing the focus.
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  if (focus != window && focus != PointerRoot) XSetInputFocus(d, window, RevertToParent, CurrentTime);
  // The raise and the focus change must be done before the first key is sent.
  XSync(d, False);
  const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
  bool typed = true;
  for (const char c : text) {
    // Latin-1 characters are their own keysyms.
    const KeySym sym = c == ' ' ? XK_space : static_cast<KeySym>(static_cast<unsigned char>(c));
    const KeyCode code = XKeysymToKeycode(d, sym);
    // Typing stops at the first character without a key; those before it have already been sent.
    if (code == 0) {
      typed = false;
      break;
    }
    // The key gives the character shifted when its unshifted keysym differs.
    const bool shifted = XkbKeycodeToKeysym(d, code, 0, 0) != sym;
    // On a US layout the key for "A" gives "a" unshifted, so Shift is held; "5" needs none. Shift
    // is released after each such character so that it does not alter the next.
    if (shifted) xtest().key(d, shift, True, CurrentTime);
    xtest().key(d, code, True, CurrentTime);
    xtest().key(d, code, False, CurrentTime);
    if (shifted) xtest().key(d, shift, False, CurrentTime);
  }
  XFlush(d);
  XCloseDisplay(d);
  return typed;
}

unsigned long wait_for_popup(double seconds, unsigned long other) {
  const QuietXErrors quiet;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  unsigned long found = 0;
  while (!found) {
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    // Only direct children of the root are looked at: window managers leave override-redirect
    // windows there instead of wrapping them in a frame.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a{};
        if (children[i] != other && XGetWindowAttributes(d, children[i], &a) && a.override_redirect &&
            a.map_state == IsViewable)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(d);
  return found;
}

bool wait_for_keyboard_grab(double seconds) {
  const QuietXErrors quiet;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool held = false;
  for (;;) {
    // Our own grab is refused while another client holds the keyboard.
    const int r = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    // A grab that succeeds is given back at once, or this probe would itself keep the keyboard
    // from the program being waited for.
    if (r == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    held = r == AlreadyGrabbed;
    if (held || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(d);
  return held;
}

bool wait_until_gone(unsigned long window, double seconds) {
  const QuietXErrors quiet;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool gone = false;
  for (;;) {
    XWindowAttributes a{};
    // Either a failed query (the window is destroyed) or an unmapped state counts as gone.
    gone = !XGetWindowAttributes(d, window, &a) || a.map_state != IsViewable;
    if (gone || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(d);
  return gone;
}

int screenshot_colours(const std::filesystem::path& png) {
  if (kolva_test::screenshot("root", png.string()) != 0) return 0;
  int st = 0;
  // Prints the number of distinct colours; output that is not a number makes stoi throw and gives
  // 0.
  std::string out = rt::run_capture({"identify", "-format", "%k", png.string()}, &st);
  if (st != 0) return 0;
  try {
    return std::stoi(out);
  } catch (...) {
    return 0;
  }
}

int colours_once_drawn(const std::filesystem::path& png, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int colours = 0;
  // A failed screenshot counts 0 and is retried like a blank screen: counts of 0, 1 and 240 return
  // 240 after two pauses. At least one screenshot is taken, even with no time allowed.
  while ((colours = screenshot_colours(png)) <= 2 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return colours;
}

}  // namespace kolva_test
