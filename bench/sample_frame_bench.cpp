// The sample game's whole frame at 1280 x 720, the way `make run` plays it (packaged bundles, the touch
// script, every effect), timed by the shell's own stage timers: the frame, the simulation, rendering and
// within it the UI and each camera effect (mean and largest milliseconds per frame).
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/command.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 600;

// The shell's table starts at its heading line and ends before the next line that is not a stage.
std::string StageTable(const std::string& output) {
    const size_t start = output.find("orvane-shell: frame times");
    if (start == std::string::npos) return "";
    std::istringstream lines(output.substr(start));
    std::string line;
    std::string table;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (line.rfind("orvane-shell:", 0) == 0) break;
        table += line + "\n";
    }
    return table;
}

}  // namespace

int main() {
    const fs::path data = fs::temp_directory_path() / "orvane-sample-frame-bench";
    fs::remove_all(data);
    const std::string command = std::string("'") + ORVANE_SHELL + "' --package '" + SAMPLE_GAME +
                                "/package' --data '" + data.string() + "' --platform android --frames " +
                                std::to_string(kFrames) + " --size 1280x720 --input '" + SAMPLE_INPUT +
                                "' --stats";
    const orvane::testing::CommandResult run = orvane::testing::RunCommand(command);
    fs::remove_all(data);
    const std::string table = StageTable(run.output);
    if (run.exitCode != 0 || table.empty()) {
        std::fprintf(stderr, "sample_frame_bench: the sample did not run (exit %d):\n%s", run.exitCode,
                     run.output.c_str());
        return 1;
    }
    std::printf("The sample game, %d frames at 1280 x 720 (milliseconds per frame):\n%s", kFrames,
                table.c_str());
    return 0;
}
