// A stage of independent gnuplot blocks (waveforms, files, columns) run as
// several gnuplot processes at once: the blocks are split into contiguous
// ranges, one per process, each process writing its own print files, tables,
// fit log and terminal output, which the caller joins afterwards in block
// order into the files one run writes. Joined that way, every result file is
// the same, byte for byte, whatever the number of processes: the caller
// applies its run-again rules per process and then, through join and
// keep_last, keeps exactly what one process working through all the blocks
// would have left (a run that ended the stage for good ends it at the same
// block).
//
// With one process the scripts run one after another through run3, exactly
// as a single run did before.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// Setting (lib/kolva_settings.txt) that caps the number of gnuplot processes
// of a stage: a whole number from 1; empty or anything else sets no cap.
inline constexpr std::string_view processes_setting = "gnuplot_processes";

// The number of processes for a stage of `blocks` blocks: the machine's
// cores, at most one per `per_process` blocks (rounded up), at most the
// setting; never below 1.
int stage_processes(int blocks, int per_process = 1);

// Blocks of a fit script worth a gnuplot process of their own: starting
// gnuplot costs about as much as fitting this many blocks, so a stage of
// few blocks is not split into more processes than they pay for.
inline constexpr int fit_blocks_per_process = 16;

class Stage {
 public:
  // What a process runs next: given its number p and the status of its
  // previous run (none before its first), the composed script of its next
  // run, or none when the process is done. Called on the caller's thread.
  using Next = std::function<std::optional<Script>(int p, std::optional<int> previous)>;
  // Asked every few milliseconds while processes run; true ends them all.
  using Stop = std::function<bool()>;

  // Work of one kind in a stage that runs several kinds at once: `blocks`
  // blocks over `processes` processes (at least 1, at most the blocks when
  // there are any).
  struct Share {
    int blocks = 0;
    int processes = 1;
    // The blocks' cost grows along the share (each run reads its data
    // file from the start up to the block): block b costs about
    // 1 + rise * b / blocks, and the ranges are cut to equal costs.
    double rise = 0.0;
  };

  // blocks 0 .. blocks - 1 over stage_processes(blocks) processes, or over
  // `processes` (at most blocks, at least 1) when it is given; `extra`
  // processes more follow them, with no blocks of their own (work of
  // another kind that runs at the same time, numbered from shared() on).
  explicit Stage(int blocks, std::optional<int> processes = std::nullopt, int extra = 0);
  // Shares numbered share after share: share s owns processes start(s) ..
  // start(s) + count(s) - 1, each with a contiguous range of the share's
  // own blocks.
  explicit Stage(const std::vector<Share>& shares);
  // Removes every piece file still there (after a STOP, or what the caller
  // did not join) and the per-process scripts; the logs not joined yet are
  // joined, in process order.
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  int processes() const { return k_; }
  // The processes that share the blocks (those of the first share).
  int shared() const { return count(0); }
  int shares() const { return static_cast<int>(shares_.size()); }
  int start(int share) const;
  int count(int share) const;
  // Blocks first(p) .. end(p) - 1 of its share belong to process p.
  int first(int p) const;
  int end(int p) const;

  // The name process p writes for the file `name`: the name itself with one
  // process, else name + ".p<p + 1>". The piece is removed when the stage
  // ends unless join or keep_last took it.
  std::string file(std::string_view name, int p);

  // Runs every process until each is done, all of them at the same time.
  // False when stop() said so: every process started has been ended, with
  // whatever it had started, and nothing is joined.
  [[nodiscard]] bool run(const Next& next, const Stop& stop = {});
  // At most `concurrent` processes at a time (more processes than that
  // balance uneven work): they start in `order` (those not named follow
  // in their numbers), each one done making room for the next. Every
  // process keeps its own blocks and files.
  void limit(int concurrent, std::vector<int> order = {});
  // After run: process p had no run left (false for one ended by a STOP).
  bool finished(int p) const;

  // The pieces of processes from .. to, in order, written as `name` (the
  // pieces removed). With one process nothing changes. False when `name`
  // cannot be written.
  bool join(std::string_view name, int from, int to);
  // The piece of the last of processes from .. to that has one becomes
  // `name` (the pieces removed); none: `name` is left as it is.
  bool keep_last(std::string_view name, int to, int from = 0);
  // Terminal output and fit logs of processes from .. to appended where a
  // single run writes them (gnu_out_term, the fit log gnuplot names from
  // FIT_LOG or "fit.log"); those of processes to + 1 .. last dropped. The
  // stage's end joins those of the processes no call took.
  void join_logs(int to, int from = 0, std::optional<int> last = std::nullopt);

 private:
  struct Range {
    int blocks = 0, start = 0, count = 1;
    std::vector<int> bounds;  // where the ranges begin, when not equal counts
  };
  const Range& range_of(int p) const;
  bool is_piece(const std::string& path) const;

  std::vector<Range> shares_;
  int k_ = 1;
  int concurrent_ = 0;  // 0: all at once
  std::vector<int> order_;
  std::vector<bool> logs_done_;       // per process: its logs joined or dropped
  std::vector<bool> finished_;        // per process: no run left
  std::vector<std::string> names_;    // files handed out through file()
  std::vector<std::string> scripts_;  // per-process scripts written
};

// Share s of a stage seen as a stage of its own, its processes numbered
// from 0: what the work of one kind sees of a stage that runs several kinds
// at once.
class StagePart {
 public:
  StagePart(Stage& stage, int share) : stage_(&stage), share_(share) {}
  int processes() const { return stage_->count(share_); }
  // Whether the processes write pieces of their own (the stage has more than
  // one process), to be joined afterwards.
  bool pieces() const { return stage_->processes() > 1; }
  int first(int p) const { return stage_->first(at(p)); }
  int end(int p) const { return stage_->end(at(p)); }
  std::string file(std::string_view name, int p) { return stage_->file(name, at(p)); }
  bool join(std::string_view name, int from, int to) { return stage_->join(name, at(from), at(to)); }
  bool keep_last(std::string_view name, int to) { return stage_->keep_last(name, at(to), at(0)); }
  void join_logs(int to) { stage_->join_logs(at(to), at(0), at(processes() - 1)); }
  // Every process of the share had no run left when the stage ended.
  bool finished() const;

 private:
  int at(int p) const { return stage_->start(share_) + p; }
  Stage* stage_;
  int share_;
};

// Work of one kind on a part of a stage: its next() is asked for the part's
// processes, numbered from 0.
class StageWork {
 public:
  virtual ~StageWork() = default;
  virtual std::optional<Script> next(int p, std::optional<int> previous) = 0;
};

// Runs works[s] on share s of the stage, all at the same time. False when
// stop() ended them (as Stage::run).
[[nodiscard]] bool run_works(Stage& stage, const std::vector<StageWork*>& works,
                             const Stage::Stop& stop = {});

// Figure scripts made side by side: while an object of this class is there,
// run3 on this thread writes its script and leaves it to the object (status
// run_ok). run() then runs the scripts taken, one gnuplot each, at the same
// time as far as the processes allowed go (one after the other with one),
// their terminal output and fit logs joined in the order the scripts came,
// as runs one after the other leave them. A script whose file is taken
// again first runs what came before it. The end of the object runs what is
// left. For scripts that read nothing another of them writes.
class SideBySide {
 public:
  SideBySide();
  ~SideBySide();
  SideBySide(const SideBySide&) = delete;
  SideBySide& operator=(const SideBySide&) = delete;
  void run();

 private:
  std::vector<Script> scripts_;
  Run3Hook hook_;
  Run3Hook* previous_ = nullptr;
};

}  // namespace gnuplot
