// The game in a desktop window, the mouse as the finger. See README.md.
#include <cstdio>

int main() {
    std::fputs("marrowby_window: not built yet\n", stderr);
    return 2;
}
