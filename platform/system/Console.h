// Console.h: the command line and standard streams of a program, the same on
// every system.
#pragma once

#include <string>
#include <vector>

// The program's arguments as UTF-8, argument 0 first. On Windows they come from the wide
// command line, since main's own argv holds them in the ANSI code page, which cannot
// spell every file name.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes standard input, output and error carry bytes as they are. On Windows the C run
// time's text mode would turn every line end written into CR LF and end reading at a
// Ctrl-Z byte; elsewhere streams are binary already.
void UseBinaryStandardStreams();
