// Lines of the transfer command language as the shell hands them to the
// parser: the tokens and the state table, the side check of a line as a
// command, then every argument getter.
#include <cstddef>
#include <cstdint>
#include <string>

#include "serialio/TransferCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A received line holds at most 1024 bytes and ends at its first zero.
    const std::string line(reinterpret_cast<const char*>(data), size < 1024 ? size : 1024);
    const int action = parseTransferCommand(line.c_str());
    if (action != -1 && (action < kFirstTransferAction || action > kLastTransferAction)) {
        __builtin_trap();
    }
    // The side check agrees with the parse and leaves its tokens as they are.
    const int tokenCount = getTransferTokenCount();
    if (isTransferCommandLine(line.c_str()) != (action != -1) || getTransferTokenCount() != tokenCount) {
        __builtin_trap();
    }
    for (int k = 1; k <= kMaxTransferTokens + 1; ++k) {
        getNumberArg(k);
        getNameArg(k);
        getInvalidArg(k);
        getSlashNumberArg(k);
    }
    for (int index = 0; index < getTransferTokenCount(); ++index) {
        if (const char* word = getNameWordAt(index)) {
            isPlainTransferName(word);
        }
    }
    return 0;
}
