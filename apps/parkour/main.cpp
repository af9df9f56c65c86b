/*
 * Starts the program: passes the arguments and standard streams on, and turns any escaping
 * exception into exit code 1.
 */
#include "apps/parkour/CommandLine.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    try {
        return parkour::RunCommandLine(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
    } catch (...) {
        std::cerr << "parkour: unexpected error\n";
        return 1;
    }
}
