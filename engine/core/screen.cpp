/*
 * Forwards the screen size and sleep time-out calls to the running engine, so no screen state is
 * kept here.
 */
#include "engine/core/screen.h"

#include "engine/core/engine.h"

namespace engine {

int Screen::width() {
    return Engine::current().screenWidth();
}
int Screen::height() {
    return Engine::current().screenHeight();
}
int Screen::sleepTimeout() {
    return Engine::current().sleepTimeout();
}
void Screen::setSleepTimeout(int timeout) {
    Engine::current().setSleepTimeout(timeout);
}

}  // namespace engine
