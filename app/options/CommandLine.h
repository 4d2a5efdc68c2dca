#pragma once
// A program's command line read against the options table with CLI11: the usage comes from the
// table, and a bad option or value is one line on stderr and status 2.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/options/OptionTable.h"

namespace App::Options {

struct CommandLine {
    std::map<std::string, std::string> given;  // the options given, by name; "" for a flag

    // True when the option `name` ("--dev") was given.
    bool Has(const std::string& name) const { return given.contains(name); }
    // The value given for `name`, or `fallback` when it was not given.
    std::string Text(const std::string& name, const std::string& fallback = "") const;
};

struct ParseOutcome {
    std::optional<CommandLine> line;  // none: the program ends with `status`
    int status = 0;                   // 0 after --help, 2 after a bad command line
};

// Reads `argv` against the rows of `table` that `program` takes. --help prints the usage of
// `usageName` on stdout; a bad command line prints one line on stderr naming the option and the
// value.
ParseOutcome ParseCommandLine(const std::vector<OptionRow>& table, const std::string& program,
                              const std::string& usageName, int argc, const char* const* argv);

// The same against the shipped table (DefaultOptionTablePath); a table that cannot be read is
// one line on stderr and status 2.
ParseOutcome ParseProgramCommandLine(const std::string& program, const std::string& usageName,
                                     int argc, const char* const* argv);

// The usage text of the rows `program` takes: a first line, then one line per option.
std::string Usage(const std::vector<OptionRow>& table, const std::string& program,
                  const std::string& usageName);

}  // namespace App::Options
