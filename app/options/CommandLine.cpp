/*
 * Turns argv into a map of the options given, with the options table deciding what CLI11 is told
 * to accept. ParseProgramCommandLine loads the table and hands it to ParseCommandLine, which
 * registers the program's rows, looks over the raw arguments with Misread and then lets CLI11
 * parse them. `program` selects the rows, while `usageName` only appears in the texts. An
 * unreadable table, a misread argument or a parse error yields no line and status 2; a call for
 * help yields no line and status 0.
 */
#include "app/options/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace App::Options {

namespace {

// The table's wording, one option a line, in the table's order.
class TableFormatter : public CLI::Formatter {
  public:
    // The text is built here once, so the formatter keeps no reference to the table.
    TableFormatter(const std::vector<OptionRow>& table, const std::string& program,
                   const std::string& usageName)
        : text_(Usage(table, program, usageName)) {}
    std::string make_help(const CLI::App*, std::string, CLI::AppFormatMode) const override {
        return text_;
    }

  private:
    std::string text_;
};

// CLI11's wording of the usual mistakes, said as tools/run says them.
std::string Reworded(const CLI::ParseError& e, const CLI::App& app, const std::string& usageName) {
    std::string what = e.what();
    // Only the first leftover is named: "--foo" gives "unknown option --foo", a bare "foo" gives
    // "unexpected argument foo".
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        const std::vector<std::string> extra = app.remaining();
        const std::string first = extra.empty() ? what : extra.front();
        return (first.starts_with("-") ? "unknown option " : "unexpected argument ") + first +
               " (" + usageName + " --help lists the options)";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // CLI11 names the flag without its dashes, so "dev was given a disallowed flag override"
        // becomes "--dev takes no value". The match is on CLI11's wording; a text that differs is
        // passed on as it is.
        const std::string override = " was given a disallowed flag override";
        if (what.ends_with(override))
            return "--" + what.substr(0, what.size() - override.size()) + " takes no value";
        // Cuts at the first colon: "--data: 1 required TEXT missing" becomes "--data needs a
        // value".
        if (what.ends_with(" missing")) return what.substr(0, what.find(':')) + " needs a value";
    }
    return what;
}

// What CLI11 lets through: an option given twice (which one counts?) and a value that is itself an
// option ("--data --verbose" would make a folder named "--verbose"). Empty when neither.
std::string Misread(const std::vector<OptionRow>& table, const std::string& program, int argc,
                    const char* const* argv) {
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.starts_with("--")) continue;
        // "--data=x" and "--data" both give the name "--data", so the two spellings count as the
        // same option when repeated.
        const std::string name = arg.substr(0, arg.find('='));
        const auto row = std::find_if(table.begin(), table.end(), [&](const OptionRow& r) {
            return r.name == name && r.TakenBy(program);
        });
        if (row == table.end()) continue;  // CLI11 names it
        if (!seen.insert(name).second) return name + " is given twice";
        // A flag, a value joined with '=' and the last argument have no following word to inspect.
        if (row->kind == Kind::Flag || arg.find('=') != std::string::npos || i + 1 >= argc)
            continue;
        // Only two leading dashes make the next word an option here. "--data=--verbose", the form
        // the message offers, passes because the '=' was caught above.
        const std::string next = argv[++i];
        if (next.starts_with("--"))
            return name + " needs a value, and " + next + " is an option (" + name + "=" + next +
                   " if it is the value)";
    }
    return "";
}

}  // namespace

// A flag that was given is stored as "", so this returns "" for it and not the fallback.
std::string CommandLine::Text(const std::string& name, const std::string& fallback) const {
    auto it = given.find(name);
    return it == given.end() ? fallback : it->second;
}

std::string Usage(const std::vector<OptionRow>& table, const std::string& program,
                  const std::string& usageName) {
    std::string text = "usage: " + usageName + " [OPTION]...\n";
    for (const OptionRow& row : table) {
        if (!row.TakenBy(program)) continue;
        std::string left = "  " + row.name + (row.kind == Kind::Flag ? "" : " " + row.value);
        // Help starts at column 27, or one space after a longer left part: 7 characters are padded
        // to 27, 30 become 31.
        left.resize(std::max<size_t>(left.size() + 1, 27), ' ');
        text += left + row.help + "\n";
    }
    return text;
}

ParseOutcome ParseCommandLine(const std::vector<OptionRow>& table, const std::string& program,
                              const std::string& usageName, int argc, const char* const* argv) {
    CLI::App app(usageName, usageName);
    app.formatter(std::make_shared<TableFormatter>(table, program, usageName));
    // CLI11 keeps a reference to each value until parsing is over. A std::map leaves its elements
    // in place as others are added; a vector could move them.
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, CLI::Option*>> options;
    for (const OptionRow& row : table) {
        if (!row.TakenBy(program)) continue;
        CLI::Option* option = nullptr;
        if (row.kind == Kind::Flag) {
            option = app.add_flag(row.name, row.help)->disable_flag_override();
        } else {
            // The validator holds a reference to the row, so `table` must outlive the parse.
            // CheckValue's result fits CLI11's convention: an empty string accepts the value, any
            // other text is the error.
            option = app.add_option(row.name, values[row.name], row.help)
                         ->type_name(row.value)
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
                         ->check(CLI::Validator(
                             [&row](std::string& value) { return CheckValue(row, value); }, ""));
        }
        options.emplace_back(row.name, option);
    }
    // Runs before the parse, so a repeated option ends with status 2 even if --help is also there.
    if (const std::string why = Misread(table, program, argc, argv); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", usageName.c_str(), why.c_str());
        return {std::nullopt, 2};
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stand first or help would end
        // with status 2.
        std::fputs(app.help().c_str(), stdout);
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s\n", usageName.c_str(), Reworded(e, app, usageName).c_str());
        return {std::nullopt, 2};
    }
    CommandLine line;
    // Options not given stay out of the map, which is what Has relies on. For a flag, values[name]
    // creates the "" here.
    for (const auto& [name, option] : options)
        if (option->count() > 0) line.given[name] = values[name];
    return {line, 0};
}

ParseOutcome ParseProgramCommandLine(const std::string& program, const std::string& usageName,
                                     int argc, const char* const* argv) {
    std::vector<OptionRow> table;
    try {
        table = LoadOptionTable(DefaultOptionTablePath());
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s: %s\n", usageName.c_str(), e.what());
        return {std::nullopt, 2};
    }
    return ParseCommandLine(table, program, usageName, argc, argv);
}

}  // namespace App::Options
