/*
 * Turns one command line into a profiler run. The line is cut into arguments, these are gathered
 * into a table from option to values, and run() reads the action, the interval and the mode from
 * that table before it asks the platform for anything but output or the flusher. Modes end in one
 * options number for the profiler; mode "l" also starts a flusher process, whose id lives in a
 * local of run(), so a flusher has to be ended by the run that started it or it stays. Failures
 * come back as exit codes, with a text on one of the two outputs.
 */
#include "tools/profiler/ProfilerTool.h"

#include <cstdlib>

#include "platform/Strings.h"

namespace profiler {

namespace {

// The system's argument area: every argument with its terminating zero.
constexpr std::size_t kArgumentAreaBytes = 512;
constexpr std::size_t kMaxArguments = 15;

// The help text states this default and the next one in words, so a change here needs the same
// change there.
constexpr std::uint32_t kDefaultIntervalUs = 211;
constexpr std::uint32_t kDefaultRunMs = 10000;
constexpr std::uint32_t kMonteCarlo = 4;
constexpr std::uint32_t kSystemCalls = 5;
constexpr std::uint32_t kKernelCalls = 6;
constexpr std::uint32_t kPerfalyzer = 64;
constexpr std::uint32_t kNewConsole = 16;

// The entries are written one after the other with nothing added, so each line end has to be in
// the text. The title and "Parameters:" get theirs from the entry that follows.
const char* const kHelp[] = {
    "--------Description of the Tool Profile (V 1.1):--------------",
    "\r\n",
    "\r\n",
    "  This can be used to start or stop the profiler\r\n",
    "  on windows ce platforms. Make shure that the \r\n",
    "  profiler is included in the windows ce kernel and \r\n",
    "  the standard output is in a serial port.\r\n",
    "\r\n",
    "Parameters:",
    "\r\n",
    "\r\n",
    "  -h                  shows this help screen\r\n",
    "\r\n",
    "  -start              start the profiling\r\n",
    "\r\n",
    "  -stop               stop the profiling\r\n",
    "\r\n",
    "  -i [interval]       profiling interval in micro secs (should be a prime number). \r\n",
    "                      optional parameter, default is 211. \r\n",
    "\r\n",
    "  -auto [time]        performs a profiling and stops automaticly\r\n",
    "                      time: optional parameter (in ms), default is 10s\r\n",
    "\r\n",
    "  -mode\t[m/s/k/l]\t  mode of profiling \r\n",
    "                      m = monte carlo, s = system call, k = kernel call \r\n",
    "                      k = kernel call, l = perfalyzer mode\r\n",
    "                      optional paremeter, default is monte carlo \r\n",
    "\r\n",
    "\r\n",
    "---------------------help end------------------------\r\n",
};

void printHelp(ProfilerPlatform& platform)
{
    for (const char* line : kHelp) {
        platform.write(line);
    }
}

void printParameterError(ProfilerPlatform& platform)
{
    platform.write("\r\n");
    platform.write("Error in parameter list\r\n");
    printHelp(platform);
}

// A dash before a digit marks a value: "-5" is a value, "-i" an option. A lone "-" is a value too,
// as it has no second character.
bool isOption(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

// Null means the option was not given, while an empty list means it was given without a value;
// run() treats the two differently for "-mode". The pointer is good as long as the table lives
// unchanged.
const std::vector<std::string>* valuesOf(const OptionTable& table, const char* option)
{
    const auto found = table.find(option);
    return found == table.end() ? nullptr : &found->second;
}

// Keys are compared with their case, so each accepted spelling has to be listed: "-START" is
// found, "-sTART" is not.
bool hasAny(const OptionTable& table, std::initializer_list<const char*> spellings)
{
    for (const char* spelling : spellings) {
        if (table.count(spelling) != 0) {
            return true;
        }
    }
    return false;
}

// The process of the flusher this run started.
struct Flusher {
    bool started = false;
    std::uint32_t processId = 0;
};

// A failure here is written to the output and does not change the exit code. The process is opened
// first, and termination is not tried when that fails.
void stopFlusher(const Flusher& flusher, ProfilerPlatform& platform)
{
    if (!platform.openProcess(kAllAccess, flusher.processId)) {
        platform.write("Error: opening Log process for killing. \r\n");
        platform.write(" Error: Could not stop the logging process\r\n");
        return;
    }
    if (!platform.terminateProcess(flusher.processId, 0)) {
        platform.write(" Error: Could not stop the logging process\r\n");
    }
}

} // namespace

std::vector<std::string> splitCommandLine(const std::wstring& commandLine)
{
    // Tokens at blanks, each converted into what is left of the area; one that
    // does not fit converts to nothing and is skipped.
    std::vector<std::string> tokens;
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < commandLine.size()) {
        const std::size_t start = commandLine.find_first_not_of(L' ', at);
        if (start == std::wstring::npos) {
            break;
        }
        // The last token has no blank after it; find() then gives npos, which the minimum turns
        // into the end of the line.
        const std::size_t end = std::min(commandLine.find(L' ', start), commandLine.size());
        std::string token = platform::wideToAnsi(commandLine.substr(start, end - start));
        at = end;
        // The limit is 511 bytes with one terminating zero counted per token. A first token of 510
        // characters just fits and sets used to 511, after which nothing more does. As used never
        // passes 511, the unsigned subtraction cannot wrap. A long token is skipped alone, so a
        // shorter one after it may still be taken.
        if (token.size() + 1 > kArgumentAreaBytes - 1 - used) {
            continue;
        }
        used += token.size() + 1;
        tokens.push_back(std::move(token));
    }
    // A token that begins with a double quote starts an argument that runs to
    // the token that ends with one, the tokens joined by one blank each.
    std::vector<std::string> arguments;
    // The limit counts finished arguments, so a quoted text of several tokens uses up one of the
    // 15 places.
    for (std::size_t i = 0; i < tokens.size() && arguments.size() < kMaxArguments; ++i) {
        const std::string& token = tokens[i];
        if (token[0] != '"') {
            arguments.push_back(token);
            continue;
        }
        std::string argument = token.substr(1);
        // The quotes open and close within one token: "abc" in quotes gives abc, and a pair of
        // quotes gives an empty argument. A quote standing alone also gives an empty argument and
        // does not start a joined one.
        if (token.size() == 1 || argument.back() == '"') {
            if (!argument.empty()) {
                argument.pop_back();
            }
        } else {
            argument += ' ';
            // Moves the outer index along, so joined tokens are not read again. The tokens "a and
            // b" become a b, with one blank however many stood between them. Without a closing
            // quote the argument takes all remaining tokens and keeps a blank at its end.
            for (++i; i < tokens.size(); ++i) {
                std::string next = tokens[i];
                if (next.back() == '"') {
                    next.pop_back();
                    argument += next;
                    break;
                }
                argument += next + ' ';
            }
        }
        if (argument.size() > kArgumentAreaBytes - 1) {
            argument.resize(kArgumentAreaBytes - 1);
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

OptionTable buildOptionTable(const std::vector<std::string>& arguments)
{
    OptionTable table;
    // Points into the caller's vector, which is not changed here, so the pointer stays good
    // through the loop.
    const std::string* latest = nullptr;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!isOption(arguments[i])) {
            // Takes the second and later values of an option. Values before the first option have
            // no owner and are dropped.
            if (latest != nullptr) {
                table[*latest].push_back(arguments[i]);
            }
            continue;
        }
        std::vector<std::string> values;
        const std::string& option = arguments[i];
        // The first value is taken together with its option. An empty one, as from a pair of
        // quotes, is consumed but not stored, so the option counts as given without a value.
        if (i + 1 < arguments.size() && !isOption(arguments[i + 1])) {
            if (!arguments[i + 1].empty()) {
                values.push_back(arguments[i + 1]);
            }
            ++i;
        }
        // An option given twice keeps its first entry; later values go to that one.
        table.emplace(option, std::move(values));
        latest = &option;
    }
    return table;
}

int run(const std::wstring& commandLine, ProfilerPlatform& platform)
{
    const OptionTable table = buildOptionTable(splitCommandLine(commandLine));
    Flusher flusher;
    // Help does not end the run: "-h -start" prints the text and then goes on to start the
    // profiler.
    if (table.count("-h") != 0) {
        printHelp(platform);
    }

    enum class Action { None, Start, Stop, TimedRun } action = Action::None;
    std::uint32_t runMs = kDefaultRunMs;
    // The first match wins, whatever the order on the command line: start goes before stop, and
    // stop before a timed run.
    if (hasAny(table, {"-start", "-Start", "-START"})) {
        action = Action::Start;
    } else if (hasAny(table, {"-stop", "-Stop", "-STOP"})) {
        action = Action::Stop;
    } else if (hasAny(table, {"-auto", "-Auto", "-AUTO"})) {
        action = Action::TimedRun;
        const std::vector<std::string>* time = valuesOf(table, "-auto");
        if (time != nullptr && time->size() == 1) {
            runMs = static_cast<std::uint32_t>(std::atoi(time->front().c_str()));
        }
    }
    // Checked ahead of the interval and the mode, so "-i 0" without an action ends with
    // kExitNoAction and not with kExitBadInterval, and no flusher is started for nothing.
    if (action == Action::None) {
        printHelp(platform);
        return kExitNoAction;
    }

    std::uint32_t intervalUs = kDefaultIntervalUs;
    const std::vector<std::string>* interval = valuesOf(table, "-i");
    // Exactly one value replaces the default; "-i" alone or "-i 100 200" keeps 211. Text that does
    // not begin with a number converts to 0 and is refused like a given 0.
    if (interval != nullptr && interval->size() == 1) {
        intervalUs = static_cast<std::uint32_t>(std::atoi(interval->front().c_str()));
        if (intervalUs == 0) {
            printParameterError(platform);
            return kExitBadInterval;
        }
    }

    std::uint32_t options = kMonteCarlo;
    if (const std::vector<std::string>* mode = valuesOf(table, "-mode")) {
        // A given "-mode" needs exactly one value: none, or two as in "-mode m s", ends the run
        // here.
        if (mode->size() != 1) {
            printHelp(platform);
            return kExitBadModeValues;
        }
        const std::string& value = mode->front();
        if (value == "m") {
            options = kMonteCarlo;
        } else if (value == "s") {
            options = kSystemCalls;
        } else if (value == "k") {
            options = kKernelCalls;
        } else if (value == "l") {
            if (!platform.createProcess(kFlusherImage, kFlusherCommandLine, kNewConsole, flusher.processId)) {
                platform.write("Error: could not start logging service. \r\n");
                platform.write("could not start the perfalyzer\r\n");
                return kExitBadMode;
            }
            // Set only after the process exists, so that the stop paths below do not act on the
            // initial process id 0.
            flusher.started = true;
            platform.write("perfalyzer mode: log file stored in SD Card\\CeLog.clg\r\n");
            options = kPerfalyzer;
        } else {
            printParameterError(platform);
            return kExitBadMode;
        }
    }

    // What went unanswered: "start" or "stop", or nothing.
    const char* unanswered = nullptr;
    switch (action) {
    case Action::Start:
        // After a successful start the flusher is left running when the tool ends.
        if (!platform.startProfiler(intervalUs, options)) {
            unanswered = "start";
            if (flusher.started) {
                // Nothing will be logged, and no later run can end this run's flusher.
                stopFlusher(flusher, platform);
            }
        }
        break;
    case Action::Stop:
        if (flusher.started) {
            stopFlusher(flusher, platform);
        }
        if (!platform.stopProfiler()) {
            unanswered = "stop";
        }
        break;
    case Action::TimedRun:
        if (!platform.startProfiler(intervalUs, options)) {
            // With nobody to profile there is nothing to wait for.
            unanswered = "start";
        } else {
            platform.sleepMs(runMs);
            if (!platform.stopProfiler()) {
                unanswered = "stop";
            }
        }
        // Reached whether or not the profiler started, and after it was stopped, so the flusher
        // runs for the whole measurement.
        if (flusher.started) {
            stopFlusher(flusher, platform);
        }
        break;
    case Action::None:
        break;
    }
    if (unanswered != nullptr) {
        platform.writeError("profiler: no instrument runs on the root " + platform.rootFolder() + ": nothing to " +
                            unanswered + "\n");
        return kExitNoInstrument;
    }
    return kExitDone;
}

} // namespace profiler
