#pragma once
// The table of the programs' options (resources/options.txt): one row per option, read by every
// program and by tools/run, so an option's name, value and help are written once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace App::Options {

enum class Kind { Flag, Text, Int, Real, OneOf };

struct OptionRow {
    std::string name;                   // "--seed"
    std::vector<std::string> programs;  // who takes it: "game", "run", ...
    std::string value;                  // the usage's name of the value; "-" for a flag
    Kind kind = Kind::Flag;
    uint64_t intMin = 0, intMax = 0;   // Kind::Int, inclusive
    double realMin = 0, realMax = 0;   // Kind::Real, inclusive
    std::vector<std::string> choices;  // Kind::OneOf
    std::string kindText;              // the kind column as written, for messages
    std::string help;                  // one line

    // True when `program` is among the row's programs.
    bool TakenBy(std::string_view program) const;
};

// The rows of a table's text, in order; blank lines and lines starting with '#' are skipped.
// Throws std::runtime_error naming the line number on a malformed row (a table of ours).
std::vector<OptionRow> ParseOptionTable(std::string_view text);

// The rows of the table file at `path`; throws std::runtime_error when it cannot be read.
std::vector<OptionRow> LoadOptionTable(const std::string& path);

// The table the programs ship with, under the resource folder.
std::string DefaultOptionTablePath();

// Empty when `value` is a whole, in-range value of `row`'s kind; otherwise why not, naming the
// value: "two is not a whole number from 0 to 100".
std::string CheckValue(const OptionRow& row, const std::string& value);

// The value as a number, for a value CheckValue accepted.
uint64_t IntValue(const std::string& value);
double RealValue(const std::string& value);

}  // namespace App::Options
