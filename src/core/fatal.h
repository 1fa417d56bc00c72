// The one way a KOLVA program stops on a condition that makes further work
// pointless: a broken invariant or an answer the program cannot go on without.
#pragma once

#include <source_location>
#include <string_view>

namespace rt {

// Prints "KOLVA fatal: <message>" and the source location to the error stream,
// flushes the standard streams and ends the program with status 2.
[[noreturn]] void fatal(std::string_view message,
                        std::source_location where = std::source_location::current());

// Same, without a source location (for conditions of the data, not the code).
[[noreturn]] void stop(std::string_view message, int status = 2);

}  // namespace rt
