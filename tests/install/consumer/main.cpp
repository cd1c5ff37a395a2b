// A game module's smallest use of the installed shell: its headers, its library, its error kinds.
#include <cstdio>

#include "engine/base/errors.h"

extern "C" const char* orvane_shell_version();

int main() {
    try {
        throw engine::KeyNotFoundError();
    } catch (const engine::Error&) {
        std::printf("shell %s\n", orvane_shell_version());
        return 0;
    }
}
