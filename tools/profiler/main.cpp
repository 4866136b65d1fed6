// Stand-in for the profiler console program until its own code is written.
#include <cstdio>

int main(int argc, char** argv)
{
    (void)argv;
    std::printf("profiler: not built yet (%d argument%s ignored)\n", argc - 1, argc == 2 ? "" : "s");
    return 1;
}
