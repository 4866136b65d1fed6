/*
 * Writes lines either to a file through the shared output helper or to the serial line, as chosen
 * at construction. For a file the caller checks the name, prepares the folder and passes the
 * resulting path to open before the first line; the serial way needs no opening. The open flag
 * ties writing and closing together, and the destructor closes what is still open. Waiting for the
 * serial peer's answer is a separate step that discards the line.
 */
#include "programs/traverse/ExportChannelC.h"

#include <chrono>
#include <cstring>

#include "instrument/SystemMessageBoxes.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "shell/TeskWrappers.h"

namespace {
// The helper's output device that writes to its file.
constexpr VsfPrintfOutputHelperC::OutputDeviceT kFileDevice = 2;
constexpr unsigned short kReplyBytes = 100;
} // namespace

ExportChannelC::~ExportChannelC() { close(); }

bool ExportChannelC::isSafeFileName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || std::strstr(name, "..") != nullptr) {
        return false;
    }
    for (const char* at = name; *at != '\0'; ++at) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed and would be
        // refused as control characters.
        const auto c = static_cast<unsigned char>(*at);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':') {
            return false;
        }
    }
    return true;
}

bool ExportChannelC::prepareFolder(const wchar_t* folder, std::wstring& path)
{
    unsigned long freeBytes = 0;
    const wchar_t* root = teskGetRemovableMemoryPath();
    bool ready = teskGetFreeUsbStickStorage(freeBytes) == 0 && root != nullptr;
    if (ready) {
        // The root is known to be non-null only inside this branch; building the string from a
        // null pointer would be undefined.
        path = std::wstring(root) + folder;
        // The folder may exist already; the services answer 0 for it too.
        ready = path.size() < kMaxPathChars && teskMakeDir(path.c_str()) == 0;
    }
    if (!ready) {
        USBNoSpaceDlgC box;
        box.doModal();
    }
    return ready;
}

bool ExportChannelC::open(const std::wstring& folder, const char* fileName)
{
    if (!toFile_ || fileName == nullptr) {
        return false;
    }
    wchar_t wideName[kMaxPathChars] = {};
    teskAsciiToWChar(wideName, fileName, static_cast<unsigned short>(kMaxPathChars - 1));
    const std::wstring path = folder + L"\\" + wideName;
    // The limit of 128 includes the terminating zero: a folder of 100 characters, the backslash
    // and a name of 26 make 127 and pass, a name of 27 is refused.
    if (path.size() >= kMaxPathChars) {
        return false;
    }
    VsfPrintfOutputHelperC* helper = VsfPrintfOutputHelperC::Instance();
    // The helper is one shared instance, so a file it may still hold is closed before device and
    // name change.
    helper->CloseFile();
    helper->SetOutputDevice(kFileDevice);
    helper->SetFileName(path.c_str());
    open_ = helper->OpenFile();
    return open_;
}

bool ExportChannelC::writeLine(const char* line)
{
    if (!toFile_) {
        return teskSendRS232Message(line) == 0;
    }
    return open_ && VsfPrintfOutputHelperC::Instance()->WriteToFile(line, true);
}

bool ExportChannelC::close()
{
    if (!open_) {
        return true;
    }
    // Cleared before the attempt, so that a failed close is reported once and not repeated by the
    // destructor.
    open_ = false;
    return VsfPrintfOutputHelperC::Instance()->CloseFile();
}

void consumeSerialReply(int timeoutMs)
{
    // A fixed deadline keeps other events from stretching the wait: with 500 ms, a wake by a timer
    // after 200 ms leaves 300 ms for the next round.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            return;
        }
        bool keys = false;
        bool serialLine = false;
        bool serialCommand = false;
        bool poolChange = false;
        bool systemMessage = false;
        bool measurement = false;
        bool timer = false;
        // Angle readings and timers wake the wait as well; only a line ends it.
        if (teskWaitOnEvent(static_cast<long>(left), keys, serialLine, serialCommand, poolChange, systemMessage,
                            measurement, timer) != 0) {
            return;
        }
        if (serialLine) {
            char reply[kReplyBytes] = {};
            teskReceiveRS232Message(reply, kReplyBytes);
            return;
        }
    }
}
