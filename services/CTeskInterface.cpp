// Stand-in for the services facade; see the header.
#include "services/CTeskInterface.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"

CTeskInterface* CTeskInterface::s_poTesk = nullptr;

CTeskInterface* CTeskInterface::GetInstance()
{
    if (s_poTesk == nullptr) {
        s_poTesk = new CTeskInterface();
    }
    return s_poTesk;
}

void CTeskInterface::DestroyInstance()
{
    delete s_poTesk;
    s_poTesk = nullptr;
}

namespace {
wchar_t rootPath[] = L"\\";
wchar_t internalMemoryPath[] = L"\\Internal Memory";
wchar_t removableMemoryPath[] = L"\\Hard Disk";
wchar_t ramDiskPath[] = L"\\Internal Memory\\Temp";
wchar_t workingPath[] = L"\\Working";
wchar_t systemPath[] = L"\\Internal Memory\\System";
wchar_t formatsPath[] = L"\\Internal Memory\\Formats";
wchar_t databasePath[] = L"\\Internal Memory\\DB";
wchar_t applicationDataPath[] = L"\\Application Data";
} // namespace

wchar_t* CTeskInterface::getRootPath() { return rootPath; }
wchar_t* CTeskInterface::getInternalMemoryPath() { return internalMemoryPath; }
wchar_t* CTeskInterface::getRemovableMemoryPath() { return removableMemoryPath; }
wchar_t* CTeskInterface::getRamDiskPath() { return ramDiskPath; }
wchar_t* CTeskInterface::getWorkingPath() { return workingPath; }
wchar_t* CTeskInterface::getSystemPath() { return systemPath; }
wchar_t* CTeskInterface::getLanguagePath() { return systemPath; }
wchar_t* CTeskInterface::getFormatsFilePath() { return formatsPath; }
wchar_t* CTeskInterface::getDatabasePath() { return databasePath; }
wchar_t* CTeskInterface::getApplDataPath() { return applicationDataPath; }

short CTeskInterface::DbgLogPrintf(const char* category, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    platform::Debug::vprint(category, format, args);
    va_end(args);
    return 0;
}

// Stand-in: converts the page image to the display driver's row frame and hands it over.
short CTeskInterface::WriteDisplay(const char* frame)
{
    if (frame == nullptr) {
        return 2;
    }
    static std::mutex frameLock;
    static std::uint8_t rows[platform::DisplaySink::kFrameBytes];
    std::lock_guard<std::mutex> guard(frameLock);
    const auto* pages = reinterpret_cast<const std::uint8_t*>(frame);
    for (int row = 0; row < 96; ++row) {
        const std::uint8_t* page = pages + (row / 8) * 160;
        for (int group = 0; group < 20; ++group) {
            std::uint8_t out = 0;
            for (int column = 0; column < 8; ++column) {
                if ((page[group * 8 + column] >> (row % 8)) & 1u) {
                    out |= static_cast<std::uint8_t>(0x80u >> column);
                }
            }
            rows[row * 20 + group] = out;
        }
    }
    struct {
        const std::uint8_t* frame;
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t bitsPerPixel;
    } descriptor{rows, 160, 96, 1};
    if (auto display = platform::Devices::open(L"DISPLAY")) {
        std::size_t returned = 0;
        display->ioControl(0x1C2004, &descriptor, sizeof descriptor, nullptr, 0, &returned);
    }
    return 0;
}

short CTeskInterface::WriteDisplay(long, long, const char*) { return 0; }
short CTeskInterface::ClearDisplay() { return 0; }

namespace {
// Stand-in for the system utility's remembered language name.
std::mutex languageLock;
char systemLanguage[261] = "Qz_Lang_ZH.lay";
} // namespace

short CTeskInterface::GetSystemLanguage(char* name)
{
    if (name == nullptr) {
        return 2;
    }
    std::lock_guard<std::mutex> guard(languageLock);
    std::memcpy(name, systemLanguage, sizeof systemLanguage);
    return 0;
}

short CTeskInterface::SetSystemLanguage(char* name)
{
    if (name == nullptr || std::strlen(name) >= sizeof systemLanguage) {
        return 2;
    }
    std::lock_guard<std::mutex> guard(languageLock);
    std::strcpy(systemLanguage, name);
    return 0;
}

// Stand-in: a forced delete clears the read-only attribute first.
short CTeskInterface::deleteFile(const wchar_t* path, bool force)
{
    if (path == nullptr) {
        return 2;
    }
    if (force) {
        if (auto attributes = platform::FileSystem::attributes(path)) {
            platform::FileSystem::setAttributes(path, *attributes & ~std::uint32_t(platform::kAttributeReadOnly));
        }
    }
    return platform::FileSystem::deleteFile(path) ? 0 : 26;
}

// Stand-in: widens byte for byte, at most size - 1 characters and the terminator.
void CTeskInterface::AsciiToWChar(wchar_t* wide, const char* text, unsigned short size)
{
    if (wide == nullptr || size == 0) {
        return;
    }
    unsigned short i = 0;
    for (; text != nullptr && text[i] != 0 && i + 1 < size; ++i) {
        wide[i] = static_cast<unsigned char>(text[i]);
    }
    wide[i] = 0;
}
