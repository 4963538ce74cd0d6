// Built with every hardening flag turned off, to show that the check notices.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    char name[16];
    std::strcpy(name, argc > 1 ? argv[1] : "x");
    std::printf("%s\n", name);
    return 0;
}
