#include "host/SystemLibraries.h"

#include <dlfcn.h>
#include <unistd.h>

#include "services/TSEventC.h"

namespace host {

namespace {

template <typename Function>
void assign(Function& target, void* address)
{
    target = reinterpret_cast<Function>(address);
}

std::optional<std::filesystem::path> programFolder()
{
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        return std::nullopt;
    }
    return program.parent_path();
}

bool holdsLibraries(const std::filesystem::path& folder)
{
    std::error_code failure;
    return std::filesystem::exists(folder / "libtesk.so", failure) &&
           std::filesystem::exists(folder / "libquarn.so", failure);
}

} // namespace

// The members are reached through pointers of a plain function type, which the
// function sanitizer would report as a type mismatch; the call itself is what the ABI prescribes.
#if defined(__clang__)
#define HOST_LIBRARY_CALL __attribute__((no_sanitize("function")))
#else
#define HOST_LIBRARY_CALL
#endif

SystemLibraries::~SystemLibraries() = default;

std::optional<std::filesystem::path> SystemLibraries::findLibraryFolder()
{
    if (std::optional<std::filesystem::path> folder = programFolder()) {
        // The program lies in <build>/host, the libraries in <build>.
        for (const std::filesystem::path& candidate : {*folder, folder->parent_path()}) {
            if (holdsLibraries(candidate)) {
                return candidate;
            }
        }
    }
    const std::filesystem::path built(STATION_BUILD_DIR);
    if (holdsLibraries(built)) {
        return built;
    }
    return std::nullopt;
}

void* SystemLibraries::resolve(void* library, const char* symbol, std::string& error)
{
    void* address = dlsym(library, symbol);
    if (address == nullptr && error.empty()) {
        error = std::string("the library does not export ") + symbol;
    }
    return address;
}

bool SystemLibraries::load(const std::filesystem::path& folder, std::string& error)
{
    error.clear();
    // Global, so that the application library binds to the services library loaded here.
    tesk_ = dlopen((folder / "libtesk.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (tesk_ == nullptr) {
        error = std::string("cannot load the services library: ") + dlerror();
        return false;
    }
    quarn_ = dlopen((folder / "libquarn.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (quarn_ == nullptr) {
        error = std::string("cannot load the application library: ") + dlerror();
        return false;
    }
    assign(getInstance_, resolve(tesk_, "_ZN14CTeskInterface11GetInstanceEv", error));
    assign(destroyInstance_, resolve(tesk_, "_ZN14CTeskInterface15DestroyInstanceEv", error));
    assign(teskInit_, resolve(tesk_, "_ZN14CTeskInterface4InitEv", error));
    assign(teskStart_, resolve(tesk_, "_ZN14CTeskInterface5StartEv", error));
    assign(teskStop_, resolve(tesk_, "_ZN14CTeskInterface4StopEv", error));
    assign(teskCleanup_, resolve(tesk_, "_ZN14CTeskInterface7CleanupEv", error));
    assign(addEvent_, resolve(tesk_, "_ZN14CTeskInterface8AddEventEN8TSEventC5TypeTEddd", error));
    assign(sendEvent_, resolve(tesk_, "_ZN14CTeskInterface9SendEventER8TSEventC", error));
    assign(getStatus_, resolve(tesk_, "_ZN14CTeskInterface9getStatusEtRs", error));
    assign(savePools_, resolve(tesk_, "_ZN14CTeskInterface9savePoolsEv", error));
    assign(constructHarlMessage_, resolve(tesk_, "_ZN15TSHarlMsgEventCC1Ej", error));
    assign(quarnInit_, resolve(quarn_, "_ZN15CQuarnInterface4InitEv", error));
    assign(quarnStart_, resolve(quarn_, "_ZN15CQuarnInterface5StartEv", error));
    assign(quarnStop_, resolve(quarn_, "_ZN15CQuarnInterface4StopEv", error));
    assign(quarnCleanup_, resolve(quarn_, "_ZN15CQuarnInterface7CleanupEv", error));
    assign(setDialogId_, resolve(quarn_, "_ZN15CQuarnInterface11SetDialogIdEs", error));
    assign(getDialogId_, resolve(quarn_, "_ZN15CQuarnInterface11GetDialogIdEv", error));
    return error.empty();
}

HOST_LIBRARY_CALL bool SystemLibraries::teskCreate()
{
    teskInstance_ = getInstance_();
    return teskInstance_ != nullptr;
}

HOST_LIBRARY_CALL bool SystemLibraries::teskInit() { return teskInit_(teskInstance_); }
HOST_LIBRARY_CALL bool SystemLibraries::teskStart() { return teskStart_(teskInstance_); }
HOST_LIBRARY_CALL bool SystemLibraries::teskStop() { return teskStop_(teskInstance_); }
HOST_LIBRARY_CALL bool SystemLibraries::teskCleanup() { return teskCleanup_(teskInstance_); }

HOST_LIBRARY_CALL void SystemLibraries::teskDestroy()
{
    destroyInstance_();
    teskInstance_ = nullptr;
}

HOST_LIBRARY_CALL void SystemLibraries::postShutdown() { addEvent_(teskInstance_, TSEventC::ShutdownRequest, 0.0, 0.0, 0.0); }

HOST_LIBRARY_CALL short SystemLibraries::postSystemMessage(std::uint32_t code)
{
    // The library's constructor builds the event in our storage. The event holds
    // nothing but its code, so it needs no destructor call afterwards.
    alignas(TSHarlMsgEventC) unsigned char storage[sizeof(TSHarlMsgEventC)];
    constructHarlMessage_(storage, code);
    return sendEvent_(teskInstance_, storage);
}

HOST_LIBRARY_CALL short SystemLibraries::getStatus(unsigned short id, short& value)
{
    return getStatus_(teskInstance_, id, value);
}

HOST_LIBRARY_CALL bool SystemLibraries::savePools() { return savePools_(teskInstance_) == 0; }

HOST_LIBRARY_CALL bool SystemLibraries::quarnInit() { return quarnInit_(&quarnObject_); }
HOST_LIBRARY_CALL bool SystemLibraries::quarnStart() { return quarnStart_(&quarnObject_); }
HOST_LIBRARY_CALL bool SystemLibraries::quarnStop() { return quarnStop_(&quarnObject_); }
HOST_LIBRARY_CALL bool SystemLibraries::quarnCleanup() { return quarnCleanup_(&quarnObject_); }
HOST_LIBRARY_CALL void SystemLibraries::setDialogId(short id) { setDialogId_(&quarnObject_, id); }
HOST_LIBRARY_CALL short SystemLibraries::dialogId() { return getDialogId_(&quarnObject_); }

} // namespace host
