// The options table: its rows, the strict reading of values, and the command line read from it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/options/CommandLine.h"
#include "app/options/OptionTable.h"
#include "engine/storage/FileRead.h"
#include "support/BadFiles.h"
#include "support/TempFolder.h"

namespace {

using App::Options::CheckValue;
using App::Options::OptionRow;
using App::Options::ParseOptionTable;

// The five rows cover the value kinds int, real, one-of, flag and text, one each. The comment and
// blank line yield no row, so rows[0] is --count. Which programs take a row matters too: --quiet
// is for game alone and --name for run alone, which gives the command line tests an option that
// belongs to another program.
const char* kTable =
    "# a comment, then a blank line\n"
    "\n"
    "--count   game,run  N     int:1..10          how many\n"
    "--speed   game      X     real:0..2.5        how fast, in metres a second\n"
    "--mode    game,run  M     one-of:on|off|auto which mode\n"
    "--quiet   game      -     flag               say less\n"
    "--name    run       NAME  text               whose run\n";

// Returns a reference into the caller's vector, so the vector has to outlive it. An unknown name
// throws, which fails the test with that name in the message.
const OptionRow& Row(const std::vector<OptionRow>& rows, const std::string& name) {
    for (const OptionRow& row : rows)
        if (row.name == name) return row;
    throw std::logic_error("no row " + name);
}

TEST(OptionTable, ReadsEveryColumn) {
    const auto rows = ParseOptionTable(kTable);
    // An assertion rather than an expectation, since the lines below index into the rows.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, "--count");
    EXPECT_TRUE(rows[0].TakenBy("run"));
    EXPECT_FALSE(rows[1].TakenBy("run"));
    EXPECT_EQ(rows[0].intMax, 10u);
    EXPECT_EQ(rows[1].realMax, 2.5);
    EXPECT_EQ(rows[2].choices, (std::vector<std::string>{"on", "off", "auto"}));
    // The help is the last column and takes the rest of the line, spaces and comma included.
    EXPECT_EQ(rows[1].help, "how fast, in metres a second");
}

TEST(OptionTable, MalformedRowsNameTheirLine) {
    // Every row here breaks one rule, down to the last, which is a sound flag but for its absent
    // help. The dash in the value-name column is refused for an int, though a flag has it.
    for (const char* row :
         {"--a game N int:5..1 reversed range\n", "--a game N int:x..2 not a number\n",
          "--a game - int:1..2 a value with no name\n", "--a game N odd kind\n",
          "--a game N one-of: no choices\n", "a game - flag no dashes\n", "--a game - flag\n"}) {
        try {
            ParseOptionTable(std::string("# first\n") + row);
            ADD_FAILURE() << "accepted: " << row;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(OptionTable, ValuesAreReadWholeAndInRange) {
    const auto rows = ParseOptionTable(kTable);
    struct Case {
        const char* option;
        const char* value;
        bool good;
    };
    // Both ends of a range belong to it: 1 and 10 pass for 1..10, while 0 and 11 fail. The
    // 23-digit number must fail as too large and not wrap round into the range. A real may lack
    // the digits on one side of its point, but an exponent is refused even where the value would
    // fit, as 1e0 would in 0..2.5. Only text accepts an empty value.
    const Case cases[] = {
        {"--count", "1", true},
        {"--count", "10", true},
        {"--count", "0", false},
        {"--count", "11", false},
        {"--count", "two", false},
        {"--count", "3x", false},
        {"--count", "-5", false},
        {"--count", "+5", false},
        {"--count", "", false},
        {"--count", " 5", false},
        {"--count", "99999999999999999999999", false},
        {"--speed", "2.5", true},
        {"--speed", "0", true},
        {"--speed", ".5", true},
        {"--speed", "1.", true},
        {"--speed", "2.6", false},
        {"--speed", "nan", false},
        {"--speed", "inf", false},
        {"--speed", "1e0", false},
        {"--speed", "abc", false},
        {"--speed", ".", false},
        {"--speed", "1.2.3", false},
        {"--mode", "auto", true},
        {"--mode", "Auto", false},
        {"--mode", "", false},
        {"--name", "", true},
        {"--name", "any text at all", true},
    };
    for (const Case& c : cases) {
        const std::string why = CheckValue(Row(rows, c.option), c.value);
        EXPECT_EQ(why.empty(), c.good) << c.option << " '" << c.value << "': " << why;
        if (!c.good) {
            // Searching backwards from position 0 can match only at the start, so the reason has
            // to begin with the refused value.
            EXPECT_EQ(why.rfind(c.value, 0), 0u) << "names the value: " << why;
        }
    }
}

TEST(OptionTable, TheWholeRangeOfASeedIsTaken) {
    const auto rows = ParseOptionTable("--seed game N int:0..18446744073709551615 the seed\n");
    // This is 2^64 - 1, the largest value 64 unsigned bits hold; the next one up must be refused
    // and not wrap to 0, which is in range.
    EXPECT_EQ(CheckValue(rows[0], "18446744073709551615"), "");
    EXPECT_NE(CheckValue(rows[0], "18446744073709551616"), "");
    EXPECT_EQ(App::Options::IntValue("18446744073709551615"), 18446744073709551615u);
}

TEST(OptionTable, TheShippedTableReads) {
    const auto rows = App::Options::LoadOptionTable(App::Options::DefaultOptionTablePath());
    EXPECT_TRUE(Row(rows, "--server").TakenBy("game"));
    EXPECT_FALSE(Row(rows, "--server").TakenBy("run"));  // tools/run starts its own server
    EXPECT_FALSE(Row(rows, "--tracking").TakenBy("game"));
    EXPECT_TRUE(Row(rows, "--tracking").TakenBy("server"));
    EXPECT_EQ(Row(rows, "--port").intMax, 65535u);
}

// The programs stop on it with its message: it names the file and what stands there.
TEST(OptionTable, WhatIsNoRegularFileIsNamedWithWhatItIs) {
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        // A fresh folder for each kind, so nothing planted before stands at the same path.
        TestSupport::TempFolder folder;
        bad.plant(folder / "options.txt", Engine::kMaxTextFileBytes);
        try {
            App::Options::LoadOptionTable(folder / "options.txt");
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const std::string said =
                "cannot read the options table " + folder / "options.txt" + ": it is " + bad.name;
            // Only the start of the message is fixed; more may follow the name of what was found.
            EXPECT_EQ(std::string(e.what()).rfind(said, 0), 0u) << e.what();
        }
    }
}

struct Parsed {
    App::Options::ParseOutcome outcome;
    std::string err;
};

// Parses against kTable as the given program would. The arguments come by value because the
// program name is put in front of them, as argv[0]. Standard output is captured too and dropped,
// which keeps the help text out of the test's own output.
Parsed Parse(const std::string& program, std::vector<const char*> args) {
    args.insert(args.begin(), "prog");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Parsed p{App::Options::ParseCommandLine(ParseOptionTable(kTable), program, "prog",
                                            static_cast<int>(args.size()), args.data()),
             ""};
    testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(CommandLine, ReadsFlagsAndValuesTheProgramTakes) {
    // A value may follow its option as the next argument or after an equals sign.
    const Parsed p = Parse("game", {"--count", "4", "--quiet", "--mode=off"});
    ASSERT_TRUE(p.outcome.line) << p.err;
    EXPECT_EQ(p.outcome.line->Text("--count"), "4");
    EXPECT_EQ(p.outcome.line->Text("--mode"), "off");
    EXPECT_TRUE(p.outcome.line->Has("--quiet"));
    EXPECT_FALSE(p.outcome.line->Has("--speed"));
    // The second argument is what Text gives back for an option that was not on the command line.
    EXPECT_EQ(p.outcome.line->Text("--speed", "1"), "1");
}

TEST(CommandLine, ABadCommandLineIsOneLineAndStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        std::string says;
    };
    // A word starting with two dashes is not taken as the value of the option before it, whether
    // the table knows it (--quiet) or not (--bogus). With a single dash, as in -5, it is named in
    // the message.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--name", "me"}, "--name"},  // another program's option
        {{"--count", "two"}, "--count: two is not a whole number from 1 to 10"},
        {{"--count", "-5"}, "-5"},
        {{"--speed", "nan"}, "--speed: nan is not a number from 0 to 2.5"},
        {{"--count"}, "--count"},
        {{"--quiet=no"}, "quiet"},
        {{"stray"}, "stray"},
        {{"--count", "3", "--count", "4"}, "--count is given twice"},
        {{"--quiet", "--quiet"}, "--quiet is given twice"},
        {{"--mode", "--quiet"}, "--mode needs a value, and --quiet is an option"},
        {{"--mode", "--bogus"}, "--mode needs a value, and --bogus is an option"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse("game", c.args);
        EXPECT_FALSE(p.outcome.line) << c.says;
        EXPECT_EQ(p.outcome.status, 2) << c.says;
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
        // The first line break has to be the last character. Empty output would pass as well, both
        // sides then being npos, but the search above fails on it.
        EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << "one line: " << p.err;
    }
}

TEST(CommandLine, HelpListsTheProgramsOptionsFromTheTable) {
    const std::string usage = App::Options::Usage(ParseOptionTable(kTable), "run", "tools/run");
    EXPECT_NE(usage.find("  --count N"), std::string::npos) << usage;
    EXPECT_NE(usage.find("whose run"), std::string::npos) << usage;
    EXPECT_EQ(usage.find("--quiet"), std::string::npos) << usage;
    const Parsed p = Parse("game", {"--help"});
    // Help gives no parsed line either, so a caller tells it from a bad command line by the
    // status, 0 against 2.
    EXPECT_FALSE(p.outcome.line);
    EXPECT_EQ(p.outcome.status, 0);
}

}  // namespace
