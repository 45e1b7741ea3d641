// Console.cpp: the command line and standard streams on POSIX systems, where
// arguments are already bytes and streams are already binary.
#include "platform/system/Console.h"

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void UseBinaryStandardStreams() {}
