/*
 * Reads the options table, lines of whitespace-separated columns, into rows and checks option
 * values against them. LoadOptionTable fetches the file and ParseOptionTable splits it, with
 * ReadKind turning the kind column into a Kind plus its range or choices. CheckValue then judges a
 * value by that row. ReadUint and ReadReal read both the table's bounds and the values, so one
 * number syntax holds for both. The first bad row throws std::runtime_error and no rows are
 * returned, whereas a bad value only yields a message.
 */
#include "app/options/OptionTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/storage/FileRead.h"

namespace App::Options {

namespace {

// Gives at least one part, and keeps empty ones: "" gives one empty part, "a,,b" gives three with
// an empty middle.
std::vector<std::string> Split(std::string_view text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(by, start);
        // For the last part `end` is npos; the length is then far too large and substr cuts it at
        // the end of the text.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with at most one point among them: no sign, exponent, "nan" or "inf", so the shell's
// check in tools/run and this one agree.
bool PlainDecimal(std::string_view s) {
    const size_t point = s.find('.');
    if (point == std::string_view::npos) return AllDigits(s);
    // "5." and ".5" pass, and the size test refuses a lone ".". "1.2.3" fails because its
    // fraction, "2.3", is not all digits.
    const std::string_view whole = s.substr(0, point), fraction = s.substr(point + 1);
    return (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction)) &&
           s.size() > 1;
}

bool ReadUint(std::string_view s, uint64_t& out) {
    if (!AllDigits(s)) return false;
    // Digits alone do not make a number that fits: 18446744073709551616 is out of range for 64
    // bits and is refused, leaving `out` as it was.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size();
}

bool ReadReal(std::string_view s, double& out) {
    // Must come first, since from_chars alone would also take a minus sign, an exponent, "inf" and
    // "nan".
    if (!PlainDecimal(s)) return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// "MIN..MAX" of an int or real kind, read by `read`.
template <typename T, typename Read>
bool ReadRange(std::string_view text, T& min, T& max, Read read) {
    // Looks for two points in a row, so a decimal bound survives: "0.5..2" splits into "0.5" and
    // "2". Equal bounds are allowed and leave a single valid value.
    const size_t dots = text.find("..");
    return dots != std::string_view::npos && read(text.substr(0, dots), min) &&
           read(text.substr(dots + 2), max) && min <= max;
}

void ReadKind(OptionRow& row) {
    const std::string& k = row.kindText;
    const size_t colon = k.find(':');
    // "int:1..10" splits into head "int" and rest "1..10". Without a colon the head is the whole
    // text and rest is empty, which the range kinds and one-of then refuse.
    const std::string head = k.substr(0, colon);
    const std::string_view rest =
        colon == std::string::npos ? std::string_view() : std::string_view(k).substr(colon + 1);
    bool ok = true;
    if (head == "flag") {
        row.kind = Kind::Flag;
        // A flag takes no value, so its value column must hold "-"; the column cannot be left
        // blank, as the columns are told apart by whitespace.
        ok = colon == std::string::npos && row.value == "-";
    } else if (head == "text") {
        row.kind = Kind::Text;
        ok = colon == std::string::npos;
    } else if (head == "int") {
        row.kind = Kind::Int;
        ok = ReadRange(rest, row.intMin, row.intMax, ReadUint);
    } else if (head == "real") {
        row.kind = Kind::Real;
        ok = ReadRange(rest, row.realMin, row.realMax, ReadReal);
    } else if (head == "one-of") {
        row.kind = Kind::OneOf;
        // An empty choice, as in "a||b" or a trailing '|', makes the row invalid.
        row.choices = Split(rest, '|');
        ok = !rest.empty() && std::none_of(row.choices.begin(), row.choices.end(),
                                           [](const std::string& c) { return c.empty(); });
    } else {
        ok = false;
    }
    if (!ok)
        throw std::runtime_error("kind " + k +
                                 " is not one of flag, text, int:MIN..MAX, "
                                 "real:MIN..MAX, one-of:A|B");
    if (row.kind != Kind::Flag && row.value == "-")
        throw std::runtime_error("an option that takes a value needs its name in the value column");
}

std::string Printed(double v) {
    std::ostringstream out;
    // The default of 6 digits would print 1234567 as 1.23457e+06. With 15, that bound prints in
    // full and 0.1 still prints as 0.1.
    out.precision(15);
    out << v;
    return out.str();
}

}  // namespace

bool OptionRow::TakenBy(std::string_view program) const {
    return std::find(programs.begin(), programs.end(), program) != programs.end();
}

std::vector<OptionRow> ParseOptionTable(std::string_view text) {
    std::vector<OptionRow> rows;
    std::istringstream in{std::string(text)};
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's place in the text.
    for (int number = 1; std::getline(in, line); ++number) {
        // '#' counts only as the first character. A line of blanks is not skipped; it fails below
        // for want of a name.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        OptionRow row;
        std::string programs;
        // The first four columns are single words, and the help is the rest of the line, spaces
        // included.
        fields >> row.name >> programs >> row.value >> row.kindText;
        std::getline(fields >> std::ws, row.help);
        try {
            if (!row.name.starts_with("--") || row.name.size() < 3)
                throw std::runtime_error("the option column holds no --name");
            // Help is read last, so a row short of any column ends up with it empty and is caught
            // here.
            if (row.help.empty()) throw std::runtime_error("a row needs five columns, help last");
            row.programs = Split(programs, ',');
            ReadKind(row);
        } catch (const std::runtime_error& e) {
            // ReadKind and the checks above know nothing of the line, so its number is added here.
            throw std::runtime_error("options table, line " + std::to_string(number) + ": " +
                                     e.what());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<OptionRow> LoadOptionTable(const std::string& path) {
    const Engine::FileRead read = Engine::ReadRegularFile(path, Engine::kMaxTextFileBytes);
    if (!read.text)
        throw std::runtime_error("cannot read the options table " + path + ": " +
                                 (read.missing ? "there is no file" : "it is " + read.problem));
    return ParseOptionTable(*read.text);
}

std::string DefaultOptionTablePath() { return std::string(MARROWBY_RESOURCE_DIR) + "/options.txt"; }

// Returns "" when the value fits the row, otherwise the reason, worded to follow the option's name
// or stand on its own.
std::string CheckValue(const OptionRow& row, const std::string& value) {
    switch (row.kind) {
        case Kind::Flag:
            return "no value";
        case Kind::Text:
            return "";
        case Kind::Int: {
            uint64_t n = 0;
            // Both bounds are inclusive: for 1..10, "10" passes and "11" gives "11 is not a whole
            // number from 1 to 10".
            if (ReadUint(value, n) && n >= row.intMin && n <= row.intMax) return "";
            return value + " is not a whole number from " + std::to_string(row.intMin) + " to " +
                   std::to_string(row.intMax);
        }
        case Kind::Real: {
            double n = 0;
            if (ReadReal(value, n) && n >= row.realMin && n <= row.realMax) return "";
            return value + " is not a number from " + Printed(row.realMin) + " to " +
                   Printed(row.realMax);
        }
        case Kind::OneOf: {
            if (std::find(row.choices.begin(), row.choices.end(), value) != row.choices.end())
                return "";
            std::string all;
            for (const std::string& c : row.choices) all += (all.empty() ? "" : ", ") + c;
            return value + " is not one of " + all;
        }
    }
    return "";
}

// Text that cannot be read gives 0, the same as a real "0", so the value should have passed
// CheckValue first.
uint64_t IntValue(const std::string& value) {
    uint64_t n = 0;
    ReadUint(value, n);
    return n;
}

// Gives 0 for unreadable text, as IntValue does. The range is not tested here.
double RealValue(const std::string& value) {
    double n = 0;
    ReadReal(value, n);
    return n;
}

}  // namespace App::Options
