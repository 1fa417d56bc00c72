/*
 * Spreads gnuplot work over several processes and makes the files they leave look like those of
 * one run. A Stage divides blocks among processes, gives each its own file names, and drives every
 * process through a chain of scripts supplied by a callback that receives the previous status.
 * After run, the caller joins or picks the pieces of each output; the destructor removes what is
 * left. With a single process the real names are used and the joining steps do nothing. SideBySide
 * uses the same machinery to collect scripts passed to run3 and run them in batches.
 */
#include "plots/gnuplot_stage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "core/console.h"
#include "core/files.h"
#include "core/process.h"
#include "core/settings.h"
#include "core/text.h"
#include "plots/gnuplot_images.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace fs = std::filesystem;

namespace {

// The fit log a run without "set fit logfile" appends to.
std::string fit_log_name() {
  const char* env = std::getenv("FIT_LOG");
  std::string name = env && *env ? env : "fit.log";
  // A trailing slash means a directory, as gnuplot reads FIT_LOG: "logs/" becomes "logs/fit.log".
  // The name cannot be empty here, so back() is defined.
  if (name.back() == '/') name += "fit.log";
  return name;
}

// Process numbers start at 0 but suffixes at 1: process 0 writes "a.txt.p1".
std::string piece(std::string_view name, int p) { return std::string(name) + ".p" + std::to_string(p + 1); }

// Leaves directories and devices alone, and takes an error code so that a failed removal does not
// throw; the destructor of Stage depends on that.
void remove_file(const std::string& name) {
  std::error_code ec;
  if (fs::is_regular_file(name, ec)) fs::remove(name, ec);
}

// Appends the file `from` (when there) to `to` and removes it; `to` is
// created when missing, as a run that writes nothing there leaves it.
void append_and_remove(const std::string& from, const std::string& to) {
  if (auto text = rt::read_file(from)) {
    (void)rt::write_file(to, *text, true);
    remove_file(from);
  }
}

// Where `count` ranges of `blocks` blocks begin (and, last, where the last
// ends) when block b costs 1 + rise * b / blocks: equal costs, each range at
// least one block when there are enough. Empty for rise 0 (equal counts).
std::vector<int> bounds(int blocks, int count, double rise) {
  // Written as a negation so that a rise that is not a number also falls back to equal counts.
  if (!(rise > 0.0) || count < 1 || blocks < 1) return {};
  // The total is the integral of the cost over all blocks, n * (1 + rise / 2).
  const double n = blocks, whole = n * (1.0 + rise / 2.0);
  const bool each = blocks >= count;
  std::vector<int> b(static_cast<std::size_t>(count) + 1, 0);
  for (int j = 1; j <= count; ++j) {
    // The x where the cost of blocks 0 .. x reaches j / count of the whole.
    const double t = whole * j / count;
    // Solves x + rise * x^2 / (2 n) = t for x. For 10 blocks, 2 ranges and rise 2 the whole is 20
    // and t is 10, so x is about 6.18 and the bounds are 0, 6, 10: the cheaper early blocks form
    // the longer range.
    const double x = (std::sqrt(1.0 + 2.0 * rise * t / n) - 1.0) * n / rise;
    // The last bound is set directly, so rounding cannot lose a block.
    int v = j == count ? blocks : static_cast<int>(std::lround(x));
    // The limits reserve one block for this range and one for each range still to come.
    const int lo = b[static_cast<std::size_t>(j) - 1] + (each ? 1 : 0);
    const int hi = each ? blocks - (count - j) : blocks;
    b[static_cast<std::size_t>(j)] = std::clamp(v, std::min(lo, hi), hi);
  }
  return b;
}

}  // namespace

int stage_processes(int blocks, int per_process) {
  int k = static_cast<int>(std::thread::hardware_concurrency());
  const int per = std::max(per_process, 1);
  // The block count is divided rounding up: 10 blocks at 4 per process allow 3 processes. The
  // inner maximum covers hardware_concurrency returning 0 when the number is unknown.
  k = std::min(std::max(k, 1), std::max((blocks + per - 1) / per, 1));
  const std::string cap = rt::setting(processes_setting);
  // Accepts digits only and at most five of them, so stoi can neither throw nor overflow. The
  // setting can only lower the number: with 8 processes found, "4" gives 4 and "16" leaves 8.
  if (!cap.empty() && cap.find_first_not_of("0123456789") == std::string::npos && cap.size() < 6) {
    const int c = std::stoi(cap);
    if (c >= 1) k = std::min(k, c);
  }
  return k;
}

// Share 0 holds all blocks; each extra is a share of its own with one process and no blocks. With
// 10 blocks, 4 processes and 2 extras, processes 0 to 3 split the blocks, 4 and 5 are the extras,
// and k_ is 6.
Stage::Stage(int blocks, std::optional<int> processes, int extra) {
  const int n = std::max(blocks, 0);
  const int split = processes ? std::clamp(*processes, 1, std::max(n, 1)) : stage_processes(n);
  shares_.push_back({n, 0, split, {}});
  for (int e = 0; e < extra; ++e) shares_.push_back({0, split + e, 1, {}});
  k_ = split + std::max(extra, 0);
  logs_done_.assign(static_cast<std::size_t>(k_), false);
  finished_.assign(static_cast<std::size_t>(k_), false);
}

Stage::Stage(const std::vector<Share>& shares) {
  k_ = 0;
  for (const Share& s : shares) {
    const int n = std::max(s.blocks, 0);
    const int c = std::clamp(s.processes, 1, std::max(n, 1));
    // k_ is still the sum of the earlier shares here, which makes it this share's first process
    // number; it must be raised only afterwards.
    shares_.push_back({n, k_, c, bounds(n, c, s.rise)});
    k_ += c;
  }
  // Keeps at least one share and one process, which range_of needs for its fallback to the last
  // share.
  if (shares_.empty()) shares_.push_back({0, 0, 1, {}}), k_ = 1;
  logs_done_.assign(static_cast<std::size_t>(k_), false);
  finished_.assign(static_cast<std::size_t>(k_), false);
}

// Appends the logs not yet handled, then deletes remaining pieces and scripts. Outputs worth
// keeping must therefore be joined before the stage goes out of scope.
Stage::~Stage() {
  if (k_ == 1) return;
  join_logs(k_ - 1, 0);
  for (const auto& n : names_)
    for (int p = 0; p < k_; ++p) remove_file(piece(n, p));
  for (const auto& s : scripts_) remove_file(s);
}

// Shares occupy consecutive process numbers, so the first one ending beyond p is the right one.
const Stage::Range& Stage::range_of(int p) const {
  for (const Range& r : shares_)
    if (p < r.start + r.count) return r;
  return shares_.back();
}

int Stage::start(int share) const { return shares_[static_cast<std::size_t>(share)].start; }
int Stage::count(int share) const { return shares_[static_cast<std::size_t>(share)].count; }

// first and end use the same formula one step apart, so neighbouring ranges meet without gap or
// overlap. 10 blocks over 4 processes begin at 0, 2, 5 and 7. The product is formed in long to
// give it more room than int where long is wider.
int Stage::first(int p) const {
  const Range& r = range_of(p);
  const int local = std::clamp(p - r.start, 0, r.count);
  if (!r.bounds.empty()) return r.bounds[static_cast<std::size_t>(local)];
  return static_cast<int>(static_cast<long>(r.blocks) * local / r.count);
}
int Stage::end(int p) const {
  const Range& r = range_of(p);
  const int local = std::clamp(p - r.start + 1, 0, r.count);
  if (!r.bounds.empty()) return r.bounds[static_cast<std::size_t>(local)];
  return static_cast<int>(static_cast<long>(r.blocks) * local / r.count);
}

bool Stage::is_piece(const std::string& path) const {
  for (const auto& n : names_)
    for (int p = 0; p < k_; ++p)
      if (piece(n, p) == path) return true;
  return false;
}

// Set once next() has no more scripts for p; a process ended by a stop stays unfinished.
bool Stage::finished(int p) const { return p >= 0 && p < k_ && finished_[static_cast<std::size_t>(p)]; }

bool StagePart::finished() const {
  for (int p = 0; p < processes(); ++p)
    if (!stage_->finished(at(p))) return false;
  return true;
}

// Also records the name, which is how is_piece recognises per-process scripts and how the
// destructor knows what to delete.
std::string Stage::file(std::string_view name, int p) {
  const std::string n(rt::trim(name));
  if (k_ == 1) return n;
  if (std::find(names_.begin(), names_.end(), n) == names_.end()) names_.push_back(n);
  return piece(n, p);
}

// Returns true when every chain has ended, whatever the statuses of its scripts, and false when
// stop ended it. With one process the scripts run in turn through run3 and stop is not consulted.
bool Stage::run(const Next& next, const Stop& stop) {
  if (k_ == 1) {
    std::optional<int> previous;
    while (std::optional<Script> s = next(0, previous)) previous = run3(*s);
    finished_[0] = true;
    return true;
  }

  const std::string program = gnuplot_program();
  const std::string fit_log = fit_log_name();
  std::vector<rt::Child> child(static_cast<std::size_t>(k_));
  // Each running script's images, put in place when its run ends.
  std::vector<std::unique_ptr<ImageRun>> images(static_cast<std::size_t>(k_));
  std::vector<bool> active(static_cast<std::size_t>(k_), false);

  // Starts process p's next run, if it has one; scripts that cannot be
  // written or started go back to next() at once with their status.
  const auto advance = [&](int p, std::optional<int> previous) {
    const auto u = static_cast<std::size_t>(p);
    // Cleared first, so that after the call the flag tells whether a new run was started.
    active[u] = false;
    while (std::optional<Script> s = next(p, previous)) {
      // Per-process scripts (named through file()) go with the stage; a
      // script of its own name stays where one run leaves it.
      const std::string path = s->path();
      if (is_piece(path) && std::find(scripts_.begin(), scripts_.end(), path) == scripts_.end())
        scripts_.push_back(path);
      if (!s->close()) {
        previous = run_not_written;
        continue;
      }
      rt::RunOptions opt;
      // Each process gets its own terminal output and fit log, so parallel runs do not mix their
      // lines; join_logs later adds them in process order. Appending matters because one process
      // runs several scripts in turn.
      opt.stdout_file = piece(gnu_out_term, p);
      opt.append_stdout = true;
      opt.stdin_file = "/dev/null";
      opt.environment = {"FIT_LOG=" + piece(fit_log, p)};
      images[u] = std::make_unique<ImageRun>(path);
      if (!images[u]->ok()) {
        rt::outln("?? " + images[u]->error() + ": nothing run");
        images[u].reset();
        previous = run_not_written;
        continue;
      }
      child[u] = rt::start({program, local_path(images[u]->script())}, opt);
      if (child[u].pid < 0) {
        (void)images[u]->finish(child[u].status);
        images[u].reset();
        rt::outln(gnuplot_error);
        previous = child[u].status;
        continue;
      }
      active[u] = true;
      return;
    }
    finished_[u] = true;
  };

  // Processes start in their order, at most concurrent_ at a time; each
  // one done makes room for the next.
  std::vector<int> order = order_;
  // Processes missing from the requested order follow by number: with four processes, an order of
  // 2, 0 becomes 2, 0, 1, 3.
  for (int p = 0; p < k_; ++p)
    if (std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
  std::size_t started = 0;
  int running = 0;
  const int room = concurrent_ > 0 ? concurrent_ : k_;
  const auto fill = [&] {
    // A process that has nothing to run takes no slot, so the loop moves straight on to the next.
    while (running < room && started < order.size()) {
      const int p = order[started++];
      advance(p, std::nullopt);
      if (active[static_cast<std::size_t>(p)]) ++running;
    }
  };
  fill();
  for (;;) {
    for (int p = 0; p < k_; ++p) {
      const auto u = static_cast<std::size_t>(p);
      if (!active[u]) continue;
      if (rt::finish(child[u])) {
        const int st = images[u] ? images[u]->finish(child[u].status) : child[u].status;
        images[u].reset();
        if (child[u].status != 0) rt::outln(gnuplot_error);
        // The process continues its own chain in the slot it holds; the slot is freed only if no
        // further script starts.
        advance(p, st);
        if (!active[u]) --running;
      }
    }
    fill();
    // Tested after fill, so zero running also means that no process is waiting to start.
    if (running == 0) return true;
    if (stop && stop()) {
      for (int p = 0; p < k_; ++p) rt::end(child[static_cast<std::size_t>(p)]);
      return false;
    }
    // Without a stop check (which polls the windows itself) the windows
    // keep being repainted through the waiting hook.
    if (!stop) rt::while_waiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Takes effect in a later run. The order must hold distinct process numbers below the stage's
// count, because they are used directly as indices.
void Stage::limit(int concurrent, std::vector<int> order) {
  concurrent_ = std::max(concurrent, 1);
  order_ = std::move(order);
}

// Concatenates the pieces from..to in process order. If none of them exists the target is left as
// it was. Pieces outside the range are dropped too, so a name can be joined only once.
bool Stage::join(std::string_view name, int from, int to) {
  if (k_ == 1) return true;
  const std::string n(rt::trim(name));
  std::string text;
  bool any = false;
  for (int p = std::max(from, 0); p <= std::min(to, k_ - 1); ++p)
    if (auto t = rt::read_file(piece(n, p))) {
      text += *t;
      any = true;
    }
  bool ok = true;
  if (any) ok = rt::write_file_atomic(n, text);
  for (int p = 0; p < k_; ++p) remove_file(piece(n, p));
  return ok;
}

// For outputs that each run would overwrite: the piece of the highest process in the range wins,
// as the last writer would in a sequential run.
bool Stage::keep_last(std::string_view name, int to, int from) {
  if (k_ == 1) return true;
  const std::string n(rt::trim(name));
  bool ok = true;
  for (int p = std::min(to, k_ - 1); p >= std::max(from, 0); --p) {
    std::error_code ec;
    if (fs::is_regular_file(piece(n, p), ec)) {
      const rt::Within* within = ImagesWithin::current();
      ok = (within ? rt::place_file(*within, piece(n, p), n) : rt::place_file(piece(n, p), n)).ok();
      break;
    }
  }
  for (int p = 0; p < k_; ++p) remove_file(piece(n, p));
  return ok;
}

// Logs of processes up to `to` are appended and later ones discarded: with four processes and `to`
// 1, the first two are kept. Each process is marked when handled, so a later call or the
// destructor does not treat it again.
void Stage::join_logs(int to, int from, std::optional<int> last) {
  if (k_ == 1) return;
  const std::string out(gnu_out_term), fit_log = fit_log_name();
  const int end = std::min(last.value_or(k_ - 1), k_ - 1);
  for (int p = std::max(from, 0); p <= end; ++p) {
    const auto u = static_cast<std::size_t>(p);
    if (logs_done_[u]) continue;
    logs_done_[u] = true;
    if (p <= to) {
      append_and_remove(piece(out, p), out);
      append_and_remove(piece(fit_log, p), fit_log);
    } else {
      remove_file(piece(out, p));
      remove_file(piece(fit_log, p));
    }
  }
}

// Share s is served by works[s], which sees process numbers counted from 0 within its share. A
// share with a null or absent work finishes at once.
bool run_works(Stage& stage, const std::vector<StageWork*>& works, const Stage::Stop& stop) {
  std::vector<int> share_of(static_cast<std::size_t>(stage.processes()), 0);
  for (int s = 0; s < stage.shares(); ++s)
    for (int p = stage.start(s); p < stage.start(s) + stage.count(s); ++p)
      share_of[static_cast<std::size_t>(p)] = s;
  return stage.run(
      [&](int p, std::optional<int> previous) -> std::optional<Script> {
        const int s = share_of[static_cast<std::size_t>(p)];
        StageWork* w = s < static_cast<int>(works.size()) ? works[static_cast<std::size_t>(s)] : nullptr;
        if (!w) return std::nullopt;
        return w->next(p - stage.start(s), previous);
      },
      stop);
}

SideBySide::SideBySide() {
  // The hook captures this, and its address is registered below, so the object must stay in place
  // while the hook is set.
  hook_ = [this](Script& s) {
    if (!s.close()) return run_not_written;
    // Two scripts with the same file cannot share a batch, so the queue is run before the second
    // one joins it.
    for (const Script& t : scripts_)
      if (same_file(t.path(), s.path())) {
        run();
        break;
      }
    scripts_.push_back(s);
    // Means queued, not run; the status of the later run does not reach this caller.
    return run_ok;
  };
  previous_ = set_run3_hook(&hook_);
}

SideBySide::~SideBySide() {
  run();
  (void)set_run3_hook(previous_);
}

void SideBySide::run() {
  std::vector<Script> todo;
  todo.swap(scripts_);
  // With the previous hook back in force, a run3 call made below is not queued here again.
  Run3Hook* mine = set_run3_hook(previous_);
  const int n = static_cast<int>(todo.size());
  const int k = stage_processes(n);
  // Batches follow one another, each waiting for all its members: 9 scripts with k = 4 run as 4, 4
  // and 1, the last through plain run3.
  for (int from = 0; from < n; from += k) {
    const int count = std::min(k, n - from);
    if (count == 1) {
      (void)run3(todo[static_cast<std::size_t>(from)]);
      continue;
    }
    Stage stage(std::vector<Stage::Share>(static_cast<std::size_t>(count), Stage::Share{1, 1}));
    (void)stage.run([&](int p, std::optional<int> previous) -> std::optional<Script> {
      // A status means this process has already had its one script, successful or not, so its
      // chain ends.
      if (previous) return std::nullopt;
      return todo[static_cast<std::size_t>(from + p)];
    });
    for (int p = 0; p < count; ++p) closegplot();
  }
  (void)set_run3_hook(mine);
}

}  // namespace gnuplot
