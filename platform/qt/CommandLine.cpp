// CommandLine.cpp: the program's arguments.
#include "platform/qt/CommandLine.h"

// Turns the arguments into a CommandLine with an action and a file name or an error, and supplies
// the help and version texts. Arguments are read left to right and the first option other than --
// decides at once, so --help before an unknown option still gives help. File names are judged only
// after the loop. args must not include the program's own name, which would count as a document.
CommandLine ParseProgramArguments(const std::vector<std::string>& args) {
    CommandLine parsed;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            parsed.action = CommandLine::Action::Help;
            return parsed;
        } else if (!optionsEnded && arg == "--version") {
            parsed.action = CommandLine::Action::Version;
            return parsed;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // A lone - is too short to match and counts as a file name, as does anything after --,
            // so "-- -x" opens a document called -x.
            parsed.action = CommandLine::Action::Error;
            parsed.error = "unknown option '" + arg + "'";
            return parsed;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() > 1) {
        parsed.action = CommandLine::Action::Error;
        parsed.error =
            "only one document can be opened, but " + std::to_string(files.size()) + " were named";
        return parsed;
    }
    if (files.size() == 1) {
        // An empty argument still counts as one file, so it is refused rather than taken for no
        // document.
        if (files.front().empty()) {
            parsed.action = CommandLine::Action::Error;
            parsed.error = "the document's name is empty";
            return parsed;
        }
        parsed.fileName = files.front();
    }
    return parsed;
}

std::string HelpText(const std::string& programName) {
    return "Usage: " + programName +
           " [DOCUMENT]\n"
           "Corvane: a vertically scrolling air-combat game.\n"
           "\n"
           "Keys: B start, T try again, P pause, C continue; arrows or W A S D steer,\n"
           "J fires, K sets off the special attack, space changes the fighter's look.\n"
           "The Game menu (Alt+G) holds the same commands and Exit.\n"
           "\n"
           "  DOCUMENT    open this document instead of starting a new one\n"
           "  --help      show this help and exit\n"
           "  --version   show the version and exit\n";
}

std::string VersionText() {
    return "Corvane 1.0\n";
}
