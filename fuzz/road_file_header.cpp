// The road file import's handling of a file's lines before the receiver sees
// them: the first input line is the target name, the next the file's header,
// renamed to the target's name, and every further line goes through the
// element filter. A renamed header keeps its length and everything outside
// the data field's name and its zeros; a refused one is left as it was; a
// line the filter passes is a chainage line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "transfer/DAMImpRoadStsDlgC.h"

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void checkHeader(const std::string& target, const std::string& header)
{
    std::string name;
    if (!DAMImpRoadStsDlgC::nameOfTarget(target.c_str(), name)) {
        return;
    }
    check(name.size() < target.size());
    std::string line = header;
    if (!DAMImpRoadStsDlgC::putNameIntoHeader(line, name)) {
        check(line == header);
        return;
    }
    check(line.size() == header.size());
    const bool longForm = header[0] == '*';
    const std::size_t fieldEnd = longForm ? 24 : 15;
    const std::size_t used =
        std::min(name.size(), longForm ? DAMImpRoadStsDlgC::kLongNameChars : DAMImpRoadStsDlgC::kShortNameChars);
    check(line.compare(fieldEnd - used, used, name, 0, used) == 0);
    check(line.compare(fieldEnd, std::string::npos, header, fieldEnd, std::string::npos) == 0);
    // In front of the name: zeros back to the first 0 or sign, the rest as it was.
    std::size_t at = fieldEnd - used;
    while (at > 0 && header[at - 1] != '0' && header[at - 1] != '+' && header[at - 1] != '-') {
        check(line[--at] == '0');
    }
    check(line.compare(0, at, header, 0, at) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    std::string target;
    std::string header;
    for (int line = 0; at <= input.size(); ++line) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        const std::string text = input.substr(at, end - at);
        at = end + 1;
        if (line == 0) {
            target = text.substr(0, 56);
        } else if (line == 1) {
            checkHeader(target, text);
        } else if (DAMImpRoadStsDlgC::passesFilter(text)) {
            check(text.compare(0, 2, "11") == 0 || text.compare(0, 3, "*11") == 0);
        }
    }
    return 0;
}
