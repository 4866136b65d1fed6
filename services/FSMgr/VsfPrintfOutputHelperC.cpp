#include "services/FSMgr/VsfPrintfOutputHelperC.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "platform/FileSystem.h"
#include "services/FSMgr/FSMgrC.h"

VsfPrintfOutputHelperC* VsfPrintfOutputHelperC::m_sOutputHelper = nullptr;

VsfPrintfOutputHelperC* VsfPrintfOutputHelperC::Instance()
{
    if (m_sOutputHelper == nullptr) {
        m_sOutputHelper = new VsfPrintfOutputHelperC();
    }
    return m_sOutputHelper;
}

void VsfPrintfOutputHelperC::CleanUp()
{
    if (m_sOutputHelper != nullptr) {
        m_sOutputHelper->CloseFile();
        delete m_sOutputHelper;
        m_sOutputHelper = nullptr;
    }
}

void VsfPrintfOutputHelperC::SetFileName(const wchar_t* name)
{
    if (name == nullptr) {
        m_fileName[0] = L'\0';
        return;
    }
    const std::size_t length = wcsnlen(name, kFileNameChars - 1);
    std::wmemcpy(m_fileName, name, length);
    m_fileName[length] = L'\0';
}

bool VsfPrintfOutputHelperC::OpenFile()
{
    if (m_fileName[0] == L'\0') {
        const std::wstring fallback =
            platform::joinPath(FSMgrC::getInstance()->getInternalMemoryPath(), L"default.xml");
        SetFileName(fallback.c_str());
    }
    if (m_open) {
        CloseFile();
    }
    const auto hostPath = platform::FileSystem::toHostPath(m_fileName);
    if (!hostPath) {
        return false;
    }
    m_file = std::fopen(hostPath->c_str(), "w");
    m_open = m_file != nullptr;
    return m_open;
}

bool VsfPrintfOutputHelperC::CloseFile()
{
    if (!m_open || m_file == nullptr) {
        return false;
    }
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_open = false;
    return closed;
}

bool VsfPrintfOutputHelperC::DeleteCurrFile()
{
    CloseFile();
    return m_fileName[0] != L'\0' && platform::FileSystem::deleteFile(m_fileName);
}

bool VsfPrintfOutputHelperC::IsFileEnd(const char* text)
{
    return text != nullptr && text[0] == 0x1A && text[1] == '\0';
}

bool VsfPrintfOutputHelperC::WriteToFile(const char* text, bool newline)
{
    if (text == nullptr || text[0] == '\0' || !m_open) {
        return false;
    }
    if (IsFileEnd(text)) {
        return CloseFile();
    }
    // The instrument writes the file in text mode: every line feed goes out as CR LF.
    bool written = true;
    const char* at = text;
    for (const char* feed = std::strchr(at, '\n'); feed != nullptr; feed = std::strchr(at, '\n')) {
        const std::size_t length = static_cast<std::size_t>(feed - at);
        written = std::fwrite(at, 1, length, m_file) == length && std::fwrite("\r\n", 1, 2, m_file) == 2 && written;
        at = feed + 1;
    }
    const std::size_t rest = std::strlen(at);
    char joined[512];
    if (newline && rest + 2 <= sizeof joined) {
        // The line and its end in one write: the exports write a line at a time.
        std::memcpy(joined, at, rest);
        std::memcpy(joined + rest, "\r\n", 2);
        return std::fwrite(joined, 1, rest + 2, m_file) == rest + 2 && written;
    }
    written = std::fwrite(at, 1, rest, m_file) == rest && written;
    if (newline) {
        written = std::fwrite("\r\n", 1, 2, m_file) == 2 && written;
    }
    return written;
}
