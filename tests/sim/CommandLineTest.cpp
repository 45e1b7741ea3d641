// CommandLineTest.cpp: corvane-sim as a program: arguments, standard input, exit
// statuses, the messages of bad lines, and the frame files it writes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1; // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder of its own for each test.
class CommandLine : public testing::Test {
  protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("corvane-sim-test-") + test->name() + "-" +
                                             std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the program with the shell-quoted arguments (and redirections) given.
    ProgramRun Run(const std::string& arguments) {
        const std::string command = std::string("'") + CORVANE_SIM_PROGRAM + "' " + arguments +
                                    " >'" + (m_dir / "out").string() + "' 2>'" +
                                    (m_dir / "err").string() + "'";
        const int raw = std::system(command.c_str());
        ProgramRun run;
        if (raw != -1 && WIFEXITED(raw)) {
            run.status = WEXITSTATUS(raw);
        }
        run.out = ReadFile(m_dir / "out");
        run.err = ReadFile(m_dir / "err");
        return run;
    }

    ProgramRun RunScript(const std::string& script) {
        return Run("'" + Write("script", script).string() + "'");
    }

    static int Lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    fs::path m_dir;
};

TEST_F(CommandLine, HelpPrintsUsageAndSucceeds) {
    const ProgramRun run = Run("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: corvane-sim [SCRIPT]", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(CommandLine, ReadsStandardInputWithoutAScript) {
    const ProgramRun run = Run("<'" + Write("script", "dump\ndump\n").string() + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out), 2);
    EXPECT_EQ(run.out.rfind("{\"clock\":0,", 0), 0u);
}

TEST_F(CommandLine, RunsALastLineWithoutLineEnd) {
    const ProgramRun run = RunScript("dump\r\ndump");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), 2);
}

TEST_F(CommandLine, AMissingScriptIsAnError) {
    const ProgramRun run = Run("'" + (m_dir / "missing").string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("corvane-sim: cannot read ", 0), 0u) << run.err;
}

// A bad line stops the run: the dumps before it are printed, none after it, and the
// message names the line, counting every line of the file.
struct BadScript {
    std::string name;
    std::string script;
    int dumpsBefore;
    std::string message;
};

void PrintTo(const BadScript& bad, std::ostream* os) {
    *os << bad.name;
}

class BadScriptStops : public CommandLine, public testing::WithParamInterface<BadScript> {};

TEST_P(BadScriptStops, AtItsFirstBadLine) {
    const ProgramRun run = RunScript(GetParam().script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.out), GetParam().dumpsBefore);
    EXPECT_EQ(run.err, GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptStops,
    testing::Values(
        BadScript{"CountsBlankAndCommentLines", "dump\n\n# comment\n   \nbogus\ndump\n", 1,
                  "corvane-sim: line 5: unknown command 'bogus'"},
        BadScript{"CountsCrLfLines", "dump\r\n# c\r\n\r\nrun -1\r\ndump\r\n", 1,
                  "corvane-sim: line 4: run takes 0 to 2147483647 ms, not '-1'"},
        BadScript{"FirstBadLineOnly", "set enemy 4 x=1\nbogus\n", 0,
                  "corvane-sim: line 1: enemy index 4 outside 0..3"},
        // The bad line has no effect even for its good assignments: nothing changes
        // before the line is refused.
        BadScript{"NoHalfDoneSet", "dump\nset view kills=5 bogus=1\ndump\n", 1,
                  "corvane-sim: line 2: unknown field 'bogus' of the view"},
        BadScript{"SlotOutOfRange", "dump\ndump\nset shot enemy 0 30 x=1\n", 2,
                  "corvane-sim: line 3: slot 30 outside 0..29"},
        BadScript{"HugeNumber", "time 100000000000000000000000000000000000\n", 0,
                  "corvane-sim: line 1: '100000000000000000000000000000000000' is not a 32-bit "
                  "signed integer"},
        BadScript{"BinaryBytes",
                  std::string("dump\n\x7F"
                              "ELF\x02\x01\x01\0\0\n",
                              11),
                  1, "corvane-sim: line 2: control byte 0x7F in the line"},
        BadScript{"UnwritableFrame", "dump\nframe /nonexistent-corvane-dir/frame.png\ndump\n", 1,
                  "corvane-sim: line 2: cannot write the frame to "
                  "'/nonexistent-corvane-dir/frame.png'"}),
    [](const testing::TestParamInfo<BadScript>& info) { return info.param.name; });

// What the program is given that it cannot use: each case must end on its own, in
// time and within memory, with its status and a message that says why. The command is
// run by sh with the program in place of PROG and the case's folder in place of DIR;
// standard output and error go to the folder's out and err unless the case says.
struct Misuse {
    std::string name;
    std::string setup; // shell commands run first, in the folder
    std::string command;
    int status;
    std::string errorStart; // how standard error begins
    std::string outputHas;  // text standard output must hold
};

void PrintTo(const Misuse& misuse, std::ostream* os) {
    *os << misuse.name;
}

class MisuseEnds : public CommandLine, public testing::WithParamInterface<Misuse> {};

TEST_P(MisuseEnds, WithItsStatusInTimeAndMemory) {
    const Misuse& misuse = GetParam();
    auto expand = [&](std::string text) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{
                                           "PROG", std::string("'") + CORVANE_SIM_PROGRAM + "'"},
                                       {"DIR", "'" + m_dir.string() + "'"}}) {
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size())) {
                text.replace(at, from.size(), to);
            }
        }
        return text;
    };
    ASSERT_EQ(std::system(("cd '" + m_dir.string() + "' && " + expand(misuse.setup)).c_str()), 0);
    // The program is killed after a minute: a hang fails the case instead of the run.
    const std::string command =
        "cd '" + m_dir.string() + "' && " + expand(misuse.command) + " 2>err";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(60);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    struct rusage usage {};
    ASSERT_EQ(::wait4(child, &raw, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(raw)) << "killed by signal " << WTERMSIG(raw) << " (a hang?)";
    EXPECT_EQ(WEXITSTATUS(raw), misuse.status);
    const std::string err = ReadFile(m_dir / "err");
    EXPECT_EQ(err.rfind(misuse.errorStart, 0), 0u) << err;
    EXPECT_LT(err.size(), 300u);
    EXPECT_NE(ReadFile(m_dir / "out").find(misuse.outputHas), std::string::npos);
    // Peak memory of the program (the sanitizers' own share included): far below what
    // a line or a script of this size cost before it was bounded.
    EXPECT_LT(usage.ru_maxrss, 400 * 1024) << "peak memory in KiB";
}

const std::string kLongLineOfWords =
    "{ echo dump; yes a | head -c 100000000 | tr '\\n' ' '; echo; } | PROG >out";

INSTANTIATE_TEST_SUITE_P(
    Cases, MisuseEnds,
    testing::Values(
        Misuse{"FrameToAFifo", "mkfifo fifo && printf 'dump\\nframe fifo\\ndump\\n' >script",
               "PROG script >out", 2, "corvane-sim: line 2: cannot write the frame to 'fifo'",
               "{\"clock\""},
        Misuse{"FullOutput", "echo dump >script", "PROG script >/dev/full", 2,
               "corvane-sim: cannot write standard output: No space left on device", ""},
        Misuse{"ClosedOutput", "echo dump >script", "PROG script >&-", 2,
               "corvane-sim: cannot write standard output: Bad file descriptor", ""},
        Misuse{"FolderAsScript", "mkdir folder", "PROG folder >out", 2,
               "corvane-sim: cannot read folder: Is a directory", ""},
        Misuse{"FolderAsInput", "mkdir folder", "PROG <folder >out", 2,
               "corvane-sim: cannot read standard input: Is a directory", ""},
        Misuse{"ClosedInput", "true", "PROG <&- >out", 2,
               "corvane-sim: cannot read standard input: Bad file descriptor", ""},
        Misuse{"DashIsStandardInput", "echo dump >script", "PROG - <script >out", 0, "",
               "{\"clock\""},
        Misuse{"LongLineOfWords", "true", kLongLineOfWords, 2,
               "corvane-sim: line 2: longer than 65536 bytes", "{\"clock\""},
        // Every paint of a won battle runs a tick and opens a box: far more boxes than a
        // dump keeps. The dump lists the last ones and says how many were dropped.
        Misuse{"BoxesBetweenDumps",
               "{ echo command start; echo set view kills=100; yes paint | head -n 1500; "
               "echo dump; } >script",
               "PROG script >out", 0, "", "\"boxes_dropped\":"},
        // Answers wait for boxes that may never come: they are bounded like the boxes.
        Misuse{"EndlessAnswers", "true", "yes 'answer ok' | head -n 10000000 | PROG >out", 2,
               "corvane-sim: line 1001: more than 1000 answers queued", ""},
        // A reader that goes away early is a closed output: status 2 and a message, not
        // a silent end by SIGPIPE. Only the program's own status and messages count here.
        Misuse{"ReaderGoesAway", "true",
               "{ yes dump 2>/dev/null | head -n 20000 2>/dev/null | { PROG -; echo $? >status; } "
               "| head -c1 >/dev/null; exit $(cat status); }",
               2, "corvane-sim: cannot write standard output: Broken pipe", ""},
        Misuse{"UnknownOption", "true", "PROG --verbose >out", 2, "usage: corvane-sim [SCRIPT | -]",
               ""},
        Misuse{"TwoScripts", "true", "PROG a b >out", 2, "usage: corvane-sim [SCRIPT | -]", ""}),
    [](const testing::TestParamInfo<Misuse>& info) { return info.param.name; });

TEST_F(CommandLine, VersionNamesTheBuildAndTheLicence) {
    const ProgramRun run = Run("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("corvane-sim (Corvane) ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nCopyright 2026 The Corvane developers\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nLicence: MIT\n"), std::string::npos);
}

TEST_F(CommandLine, ExitAnsweredOkEndsTheRunWithStatusZero) {
    // Later lines are not run, not even read: a bad one among them does not matter.
    const ProgramRun run = RunScript("dump\ncommand exit\ndump\nbogus\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out), 1);
    EXPECT_EQ(run.err, "");
}

TEST_F(CommandLine, ExitAnsweredCancelGoesOn) {
    const ProgramRun run = RunScript("answer cancel\ncommand exit\ndump\nbogus\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.out), 1);
    EXPECT_EQ(run.err, "corvane-sim: line 4: unknown command 'bogus'\n");
}

TEST_F(CommandLine, FrameWritesTheWindowAsA900By600Png) {
    const fs::path picture = m_dir / "frame.png";
    const ProgramRun run = RunScript("command start\nrun 40\nframe " + picture.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string png = ReadFile(picture);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // IHDR: width and height, big-endian, then 8 bits per channel, colour type 2 (RGB).
    EXPECT_EQ(png.substr(16, 10), std::string("\0\0\x03\x84\0\0\x02\x58\x08\x02", 10));
}

} // namespace
