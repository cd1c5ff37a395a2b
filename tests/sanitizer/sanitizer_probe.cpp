// Does one thing the undefined-behaviour sanitizer reports: a signed overflow on a value the compiler cannot
// see in advance. In a sanitizer build this program must die on that report; if it gets to the end, a
// finding would have been printed and then ignored, and every test run under the sanitizer proves nothing.
#include <climits>
#include <cstdio>

int main(int argc, char**) {
    volatile int value = INT_MAX - 1 + argc;  // INT_MAX when run without arguments
    int next = value + 1;
    std::printf("the sanitizer let the run go on (%d)\n", next);
    return 0;
}
