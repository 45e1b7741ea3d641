// Console.cpp: the command line and standard streams on Windows.
#include "platform/system/win32/Win32.h"

#include "platform/system/Console.h"
#include "platform/system/win32/Utf8.h"

#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

// Rebuilds the arguments from the process's wide command line, so they are UTF-8 whatever the code
// page of argv, and switches the standard streams to binary, so that line ends pass unchanged.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide[i]));
    }
    // One block holds the array and its strings.
    LocalFree(wide);
    return arguments;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
