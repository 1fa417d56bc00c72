// Running outside programs: with an argument vector and no shell (the normal
// way), or a fixed shell command where a pipeline is really needed. Names that
// go into a command or a generated script are quoted with the helper for that
// language.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct RunOptions {
  std::filesystem::path stdout_file;  // empty: inherit the console; never opened through a link
  bool append_stdout = false;         // append instead of replace
  bool stderr_to_stdout = false;      // send the error stream where the output goes
  std::filesystem::path stdin_file;   // empty: inherit; "/dev/null" for none
  std::filesystem::path cwd;          // empty: the current directory
  bool wait = true;                   // false: start and return at once (detached)
  // "NAME=value" entries set in the program's environment (a name already
  // there takes the new value); the rest is inherited.
  std::vector<std::string> environment;
};

// Runs argv[0] (looked up on PATH) with the arguments and waits. Returns the
// exit status, 128 + signal for a killed program, 127 when the program cannot
// be started (not found, not executable, a redirection file or folder that
// cannot be opened). Detached (wait = false): returns 0 once the program has
// started, 127 when it could not; the program runs in its own process group
// and is not a child of this process, so it never lingers as a zombie.
[[nodiscard]] int run(const std::vector<std::string>& argv, const RunOptions& opt = {});

// A started program that is waited for later: a child of this process in a
// process group of its own (the group's id is the child's), so that ending
// it also ends whatever it started itself. wait and stdin/stdout options as
// for run; opt.wait is ignored.
struct Child {
  int pid = -1;       // -1: not started
  int status = -1;    // exit status as run gives it, once finished
  bool done = false;  // reaped
};

// Starts argv (looked up on PATH). A child whose pid is -1 and done with
// status 127 when it could not be started.
[[nodiscard]] Child start(const std::vector<std::string>& argv, const RunOptions& opt = {});
// True once the child has ended (then c.status holds its status); does not
// block unless `block` is set. A child never started is finished.
bool finish(Child& c, bool block = false);
// Ends the child's whole process group (SIGTERM, then SIGKILL for what is
// still there after a short grace) and reaps the child. Nothing when the
// child was never started or is already reaped.
void end(Child& c);

// While a program runs and this process waits for it: a window program
// sets a function that keeps its windows repainted meanwhile (the window
// entry sets kit::serve_redraws); none is set at start. The waits of run,
// shell and run_capture call it every few tens of milliseconds while the
// program runs, and only on the thread that set it (a wait on another
// thread just waits). An empty function removes it.
void set_waiting_hook(std::function<void()> hook);
// Calls the waiting hook when one is set for this thread and its last call
// is a few tens of milliseconds ago; loops that wait for started children
// themselves (start / finish) call it as they go. Not re-entered.
void while_waiting();

// Runs a fixed command through /bin/sh -c and waits; returns its exit status.
// Only for commands written in the program text: never paste a name into it
// without shell_quote.
[[nodiscard]] int shell(std::string_view command);

// Runs a command and returns what it wrote on standard output (status in
// *status, as run; 127 when it could not be started).
[[nodiscard]] std::string run_capture(const std::vector<std::string>& argv, int* status = nullptr);

// POSIX shell word: single-quoted, with ' written as '\''.
std::string shell_quote(std::string_view s);
// gnuplot string literal (with its quotes) whose value is s, exactly:
// single-quoted, so that backquotes and backslashes are not interpreted. Each
// ' closes the literal and is joined as a double-quoted "'" (a'b gives
// 'a'."'".'b'): gnuplot 5.4 misreads doubled quotes in a row, so the result is
// a string expression, which gnuplot takes wherever it takes a string. A line
// feed or carriage return (which a single-quoted string cannot hold) is
// joined the same way as "\n" or "\r", so that no name is ever read as
// another one. Names that other tools cannot be given (see line_break_problem)
// are refused by their callers before anything is written.
std::string gnuplot_quote(std::string_view s);
// "" for a name every tool can be given; otherwise the console text that
// refuses it: a name holding a line feed or carriage return (written with
// \n and \r for them), which scripts of gnuplot, LaTeX and the shell
// cannot carry.
std::string line_break_problem(std::string_view name);
// Python string literal (with its quotes) whose value is s.
std::string python_quote(std::string_view s);
// octave string literal (with its quotes) whose value is s: double-quoted,
// with \ and " escaped and every control character written as \n, \t, \r
// or a three-digit octal escape; other bytes (UTF-8 included) as they are.
std::string octave_quote(std::string_view s);

// True when a program of that name is found on PATH.
bool on_path(std::string_view program);

}  // namespace rt
