// CommandLine.h: what the program's arguments ask for, decided before any window exists.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, Error } action = Action::Run;
    // For Run: the document to open, or empty for a new one.
    std::string fileName;
    // For Error: what was wrong, for standard error.
    std::string error;
};

// Parses the arguments after the program name: none is New, one file name is Open,
// --help and --version ask for those texts; anything else is an error. "--" ends the
// options, so a file whose name starts with '-' can still be named.
CommandLine ParseProgramArguments(const std::vector<std::string>& args);

// The texts of --help and --version.
std::string HelpText(const std::string& programName);
std::string VersionText();
