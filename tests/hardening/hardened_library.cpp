// Built hardened like the program, but as a shared library.
#include <cstdio>
#include <cstring>

void echoName(const char* given)
{
    char name[16];
    std::strcpy(name, given);
    std::printf("%s\n", name);
}
