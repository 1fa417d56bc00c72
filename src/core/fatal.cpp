/*
 * Prints a message to the error stream and ends the process through _Exit, which runs no
 * destructors or exit handlers, hence the explicit flushes before it.
 */
#include "core/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace rt {

void fatal(std::string_view message, std::source_location where) {
  std::cout.flush();
  std::fflush(stdout);
  std::fprintf(stderr, "KOLVA fatal: %.*s\n  at %s:%u (%s)\n", static_cast<int>(message.size()),
               message.data(), where.file_name(), static_cast<unsigned>(where.line()), where.function_name());
  std::fflush(stderr);
  std::_Exit(2);
}

void stop(std::string_view message, int status) {
  std::cout.flush();
  std::fflush(stdout);
  // The precision limits the print, as a string_view need not end in a null character.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace rt
