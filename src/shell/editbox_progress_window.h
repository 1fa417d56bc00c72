// editbox: the progress demonstration window: a Start button, a scale
// "Percent completed" and a time field; one press runs ten one-second steps
// that move the scale by 10 % and show the local time.
#pragma once

#include <functional>

namespace editbox {

// Opens the window "Show calculation progress" and runs its event loop until
// it is closed, then prints " End of program guiprogress.".
void guiprogress();

// Callback of the Start button and the time field (id ignored): ten steps of
// one second; each shows the local time "hh:mm:ss" in the time field and on
// the console and sets the scale to 10 times the step. The window handles no
// other event meanwhile.
void runprog(int id);

namespace detail {
// Replaces the one-second wait of runprog (tests); an empty function restores it.
void set_progress_wait(std::function<void()> wait);
}  // namespace detail

}  // namespace editbox
