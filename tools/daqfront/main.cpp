// The acquisition front end. It grows with the stack; for now it says what is built.
#include <cstdio>

int main() {
    std::puts("daqfront: the acquisition stack is being built; nothing to run yet.");
    return 0;
}
