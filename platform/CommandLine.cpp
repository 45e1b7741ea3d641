// CommandLine.cpp: the program's arguments and the texts the command line prints.
#include "platform/backend/Backend.h"

#include <string>

// Turns the program's arguments into one action for the caller: print a text, fail with a message
// and a status, or open at most one document. ReadCommandLine drives this: it takes the program's
// name from the first argument, has the rest parsed and maps the result to an action, printing
// nothing itself. Parsing stops at the first help, version or unknown option, so that one decides,
// while document names are counted only after the last argument.
ProgramArguments ParseProgramArguments(const std::vector<CString>& args) {
    ProgramArguments parsed;
    std::vector<CString> files;
    bool optionsEnded = false;
    for (const CString& arg : args) {
        const std::string& text = arg.str();
        // Only the first "--" is dropped; after it "-x" or another "--" is a document name.
        if (!optionsEnded && text == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (text == "--help" || text == "-h")) {
            parsed.action = ProgramArguments::Action::Help;
            return parsed;
        } else if (!optionsEnded && text == "--version") {
            parsed.action = ProgramArguments::Action::Version;
            return parsed;
        } else if (!optionsEnded && text.size() > 1 && text[0] == '-') {
            // A lone "-" is too short to get here and counts as a document name.
            parsed.action = ProgramArguments::Action::Error;
            parsed.error = "unknown option '" + text + "'";
            return parsed;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() > 1) {
        parsed.action = ProgramArguments::Action::Error;
        parsed.error =
            "only one document can be opened, but " + std::to_string(files.size()) + " were named";
        return parsed;
    }
    if (files.size() == 1) {
        // An empty argument matches no option and is collected like a name, so it is caught here.
        if (files.front().IsEmpty()) {
            parsed.action = ProgramArguments::Action::Error;
            parsed.error = "the document's name is empty";
            return parsed;
        }
        parsed.fileName = files.front();
    }
    return parsed;
}

namespace {

std::string StringResource(UINT nID) {
    const char* text = FindStringResource(nID);
    // A std::string must not be built from a null pointer, so a string not found reads as empty.
    return text != nullptr ? text : "";
}

} // namespace

CString ProgramName(const CString& executablePath) {
    const std::string& path = executablePath.str();
    const auto slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The length test keeps a file named just ".exe" from losing its whole name.
    if (name.size() > 4 && (name.ends_with(".exe") || name.ends_with(".EXE"))) {
        name.resize(name.size() - 4);
    }
    return name.empty() ? std::string("corvane") : name;
}

CommandLineAction ReadCommandLine(const std::vector<CString>& argv) {
    const CString programName = ProgramName(argv.empty() ? CString() : argv.front());
    // With an empty argv there is no program name to skip, and begin() + 1 would pass the end.
    const ProgramArguments arguments = ParseProgramArguments(
        std::vector<CString>(argv.begin() + (argv.empty() ? 0 : 1), argv.end()));
    CommandLineAction action;
    switch (arguments.action) {
    case ProgramArguments::Action::Help:
        action.kind = CommandLineAction::Kind::Print;
        action.text = HelpText(programName);
        break;
    case ProgramArguments::Action::Version:
        action.kind = CommandLineAction::Kind::Print;
        action.text = VersionText();
        break;
    case ProgramArguments::Action::Error:
        action.kind = CommandLineAction::Kind::Fail;
        action.text = programName.str() + ": " + arguments.error.str() + "\nTry '" +
                      programName.str() + " --help' for more information.\n";
        action.status = 2;
        break;
    case ProgramArguments::Action::Run:
        if (!arguments.fileName.IsEmpty()) {
            action.documents.push_back(arguments.fileName);
        }
        break;
    }
    return action;
}

CString HelpText(const CString& programName) {
    std::string text = StringResource(IDS_COMMAND_LINE_HELP);
    const auto placeholder = text.find("%1");
    if (placeholder != std::string::npos) {
        // Replaces the first "%1" only; a text without one is returned unchanged.
        text.replace(placeholder, 2, programName.str());
    }
    return text;
}

CString VersionText() {
    return StringResource(IDS_VERSION_TEXT);
}

CString DesktopId() {
    return StringResource(IDS_DESKTOP_ID);
}
