#pragma once
// The transfer command language that a PC program or data collector speaks on
// the serial line: words separated by slashes ("JOB/SND/COORD/3", "CODE/CONF"),
// read into tokens and run through a fixed state table to an action, which
// answers at once with one reply line or starts a transfer program for the
// shell to push. Direction words are seen from the PC: SND means the PC
// sends, RCV that it receives.
#include <cstdint>

class ApplicationC;
class Orv12C;

// Token classes: the keywords 0 to 14, then numbers and names.
namespace token_class {
constexpr std::int16_t kNumber = 15;      // 1 to 4 digits at the end of the line
constexpr std::int16_t kSlashNumber = 16; // 1 to 4 digits followed by a slash
constexpr std::int16_t kName = 17;
constexpr std::int16_t kEmpty = 18; // an empty word, also the end of the line
constexpr std::int16_t kInvalid = 19;
} // namespace token_class

struct TransferTokenT {
    static constexpr int kTextChars = 16;

    std::int16_t tokenClass = token_class::kEmpty;
    std::int16_t number = 0; // classes 15 and 16
    char text[kTextChars + 1] = {}; // classes 16, 17 and 19, as received
};

constexpr int kMaxTransferTokens = 10;
constexpr int kFirstTransferAction = 256;
constexpr int kLastTransferAction = 302;

// The action (256 to 302) the line asks for, or -1.
int parseTransferCommand(const char* line);
// Whether the line is a command of the language, read without disturbing the
// tokens and the action of the command that runs.
bool isTransferCommandLine(const char* line);
// The k-th token of that class counted from the end of the line (k = 1 is the
// last one): numbers (classes 15 and 16) as their value or -1, names,
// invalid words and numbers with a slash as their text or null.
int getNumberArg(int k);
const char* getNameArg(int k);
const char* getInvalidArg(int k);
const char* getSlashNumberArg(int k);
// The token at its place on the line (0 the first word), or null.
const TransferTokenT* getTransferToken(int index);
int getTransferTokenCount();
// The text of a name, an invalid word or a number with a slash at that place;
// null for another class.
const char* getNameWordAt(int index);
int getLastTransferAction();
// Set when the command named its object by number (CODE/RCV/1, JOB/SND/COORD/3).
bool getTransferDirectionFlag();
void setTransferDirectionFlag(bool numbered);

// A name from the PC that is safe where a file name is made of it: no
// separator, drive, ".." or control character.
bool isPlainTransferName(const char* name);

// The shell's dispatch of a serial line that nobody down the handler chain
// consumed: the transfer program to call, or null.
ApplicationC* executeTransferCommand(const char* line, Orv12C* root);
// A remote event while the serial mode (status 250) is 2: code 11 stores the
// uploaded tolerance set and answers it; no program comes back.
ApplicationC* handleTransferRemoteEvent(std::uint32_t code, Orv12C* root);
