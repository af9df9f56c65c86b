#include "apps/parkour/CommandLine.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    return parkour::RunCommandLine(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
