// Stand-in for the services facade; see the header.
#include "services/CTeskInterface.h"

#include <cstdarg>

#include "platform/Debug.h"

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
