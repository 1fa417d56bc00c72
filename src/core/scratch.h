// Each running program's own scratch folder, and the lock of a result folder
// that one program writes at a time.
//
// The console and the two windows are separate programs that run together in
// one installation tree; their temporary files (gnuplot scripts, fit logs,
// intermediate tables) would spoil each other under shared names. Every
// scratch file is therefore reached through rt::scratch, which puts it in
// ./bin/scratch/<program>-<pid>/ (relative to the installation tree, the
// current directory), keeping the file's own name: rt::scratch("tmp/temp.txt")
// is ./bin/scratch/kolva_console-4711/tmp/temp.txt. The folder holds tmp/ and
// gnu_scr/, is made at the program's start, removed at its normal end, and
// the folders of programs that no longer run are removed at the next start.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

// The scratch folder of this program, relative to the current directory:
// "./bin/scratch/<program>-<pid>" (no trailing slash). The pid is the one
// the program had when it started, so that a child it forks without running
// another program keeps using its folder.
const std::string& scratch_folder();

// A file or folder of this program's scratch: scratch_folder() + "/" + name.
// name is the name under the old bin folder ("tmp/temp.txt",
// "gnu_scr/plotcalcul3.sh", "tmp/", "gnu_scr/plotcalcul" to be followed by
// more text); it is taken as given. The path begins with "./", so it can go
// into a script through the quoting helpers as it is.
std::string scratch(std::string_view name);

// Whether path lies in the installation's scratch (below the current folder:
// the programs' own folders in bin/scratch, and the shared bin/tmp and
// bin/gnu_scr): files there do not outlive the run, so the writer does not
// flush them to the disk.
[[nodiscard]] bool in_scratch_folders(const std::filesystem::path& path);

// Makes the scratch folder and its tmp/ and gnu_scr/ in the current
// directory. Empty when they are there, else why not.
[[nodiscard]] std::string make_scratch();

// What a program does at its start, in the installation tree: removes the
// scratch folders of programs that no longer run, makes its own (an earlier
// folder under the same pid is a left-over and goes first), and removes it
// again when the program ends normally (return from main or exit). Empty
// when the folder is there, else why not.
[[nodiscard]] std::string begin_scratch();

// Removes the folders below ./bin/scratch whose program (the pid at the end
// of the name) no longer runs; this program's own folder stays. Before a
// folder goes, every folder its program noted there as holding its
// temporaries (kTemporaryFolders, see rt::temporary_path) is swept of the
// temporaries of programs that no longer run: a killed run leaves none
// behind in a result or image folder past the next start. Returns how many
// scratch folders were removed.
int remove_dead_scratch();

// The file of a program's scratch folder that lists, one absolute path a
// line, the folders outside the scratch where it made temporaries.
inline constexpr std::string_view kTemporaryFolders = "temporaries.txt";

// A result folder written by one program at a time. While a FolderLock is
// held, another program that asks for the same folder (the same folder after
// links and "..") is refused with a message naming the folder and the
// program that holds it. The lock dies with its process: a program that was
// killed holds nothing. Within one program the same folder can be taken
// again (a run inside a run); it is released when the last holder goes.
class FolderLock {
 public:
  FolderLock() = default;
  // Takes the lock of `folder` (which need not exist yet).
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return !key_.empty(); }
  // Why the lock is not held ("" when it is): "The folder <folder> is being
  // written by another running program (<program>, pid <pid>): it is not
  // written now."
  const std::string& problem() const { return problem_; }
  // Gives the lock back (also done by the destructor).
  void release();

 private:
  std::string key_;
  std::string problem_;
};

}  // namespace rt
