#include <cstdio>

int main() {
    std::puts("survivor");
    return 0;
}
