// section_writer SECTION COUNT: another process that uses the store. It counts the section's "n" up, COUNT times.
#include "platform/Text.h"
#include "settings/ConfigStore.h"

#include <cstdio>

int main(int, char** arguments)
{
    for (int left = ParseInt(arguments[2]).value(); left > 0; --left) {
        const int n = JsonInt(ReadConfigSection(arguments[1]), "n") + 1;
        WriteConfigSection(arguments[1], {{"n", n}, {"padding", std::string(20'000, 'x')}});
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
