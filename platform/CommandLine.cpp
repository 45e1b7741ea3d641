// CommandLine.cpp: the program's arguments and the texts the command line prints.
#include "platform/Backend.h"

#include <string>

ProgramArguments ParseProgramArguments(const std::vector<CString>& args) {
    ProgramArguments parsed;
    std::vector<CString> files;
    bool optionsEnded = false;
    for (const CString& arg : args) {
        const std::string& text = arg.str();
        if (!optionsEnded && text == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (text == "--help" || text == "-h")) {
            parsed.action = ProgramArguments::Action::Help;
            return parsed;
        } else if (!optionsEnded && text == "--version") {
            parsed.action = ProgramArguments::Action::Version;
            return parsed;
        } else if (!optionsEnded && text.size() > 1 && text[0] == '-') {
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
    return text != nullptr ? text : "";
}

} // namespace

CString HelpText(const CString& programName) {
    std::string text = StringResource(IDS_COMMAND_LINE_HELP);
    const auto placeholder = text.find("%1");
    if (placeholder != std::string::npos) {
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
