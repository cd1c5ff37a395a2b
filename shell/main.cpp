#include <CLI/CLI.hpp>
#include <cstdio>

extern "C" const char* orvane_shell_version();

int main(int argc, char** argv) {
    CLI::App app{"Orvane client shell"};
    bool version = false;
    app.add_flag("--version", version, "Print the shell's version and exit");
    CLI11_PARSE(app, argc, argv);
    std::printf("orvane-shell %s\n", orvane_shell_version());
    return 0;
}
