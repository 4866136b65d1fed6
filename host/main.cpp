// The instrument host "station": see host/HostOptions.h for its command line.
#include <cstdio>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/InstrumentHost.h"

// Returns 2 with the reason and the usage on stderr when the arguments do not parse, 0 after
// printing the help on stdout, and otherwise whatever runHost returns.
int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(arguments, options, error)) {
        std::fprintf(stderr, "station: %s\n%s", error.c_str(), host::usageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    return host::runHost(options);
}
