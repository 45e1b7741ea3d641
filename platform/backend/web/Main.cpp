// Main.cpp: the program's entry point in the browser: start-up, then the message loop,
// which never returns; the page ends with the game (Exit) or with its tab.
#include "platform/backend/Backend.h"
#include "platform/backend/web/WebBackend.h"

#include <vector>

int main() {
    static WebBackend backend;
    if (!StartProgram("corvane", std::vector<CString>())) {
        EndProgram();
        return 1;
    }
    backend.Run();
}
