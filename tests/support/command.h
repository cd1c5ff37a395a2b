#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace orvane::testing {

// What a program run through the shell did: its exit code (-1 when it did not exit normally) and everything
// it wrote to stdout and stderr.
struct CommandResult {
    int exitCode = -1;
    std::string output;

    bool Printed(const std::string& text) const { return output.find(text) != std::string::npos; }
};

inline CommandResult RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    CommandResult result;
    if (!pipe) return result;
    std::array<char, 4096> chunk;
    for (size_t got; (got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        result.output.append(chunk.data(), got);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace orvane::testing
