#pragma once
// The two libraries of the system, loaded at run time: the services library
// "tesk" (libtesk.so) and the application library "quarn" (libquarn.so). The
// host reaches their exported classes by their symbols; a member function is
// called with the object as its first argument, as the platform's C++ ABI
// passes it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

class SystemLibraries {
public:
    SystemLibraries() = default;
    ~SystemLibraries(); // the libraries stay loaded: their threads and statics may outlive the run
    SystemLibraries(const SystemLibraries&) = delete;
    SystemLibraries& operator=(const SystemLibraries&) = delete;

    // The folder that holds both libraries: beside the program's build folder,
    // else the build folder the host was built in; none when neither has them.
    static std::optional<std::filesystem::path> findLibraryFolder();

    // Loads both libraries and resolves every member the host calls; false with
    // the reason (the missing file or symbol) in error.
    bool load(const std::filesystem::path& folder, std::string& error);

    // CTeskInterface: life cycle and the events the host posts.
    bool teskCreate();      // GetInstance
    bool teskInit();
    bool teskStart();
    bool teskStop();
    bool teskCleanup();
    void teskDestroy();     // DestroyInstance
    void postShutdown();    // AddEvent type 6: system message 6
    short postSystemMessage(std::uint32_t code); // SendEvent of a TSHarlMsgEventC
    short getStatus(unsigned short id, short& value);
    // savePools: false when a pool could not be written.
    bool savePools();

    // CQuarnInterface.
    bool quarnInit();
    bool quarnStart();
    bool quarnStop();
    bool quarnCleanup();
    void setDialogId(short id);
    short dialogId();

private:
    void* resolve(void* library, const char* symbol, std::string& error);

    void* tesk_ = nullptr;
    void* quarn_ = nullptr;
    void* teskInstance_ = nullptr;
    // CQuarnInterface has no data: one byte stands for the object.
    unsigned char quarnObject_ = 0;

    void* (*getInstance_)() = nullptr;
    void (*destroyInstance_)() = nullptr;
    bool (*teskInit_)(void*) = nullptr;
    bool (*teskStart_)(void*) = nullptr;
    bool (*teskStop_)(void*) = nullptr;
    bool (*teskCleanup_)(void*) = nullptr;
    void (*addEvent_)(void*, std::uint32_t, double, double, double) = nullptr;
    short (*sendEvent_)(void*, void*) = nullptr;
    short (*getStatus_)(void*, unsigned short, short&) = nullptr;
    void (*constructHarlMessage_)(void*, std::uint32_t) = nullptr;
    short (*savePools_)(void*) = nullptr;

    bool (*quarnInit_)(void*) = nullptr;
    bool (*quarnStart_)(void*) = nullptr;
    bool (*quarnStop_)(void*) = nullptr;
    bool (*quarnCleanup_)(void*) = nullptr;
    void (*setDialogId_)(void*, short) = nullptr;
    short (*getDialogId_)(void*) = nullptr;
};

} // namespace host
