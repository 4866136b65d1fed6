// Service requests as a remote tool sends them: "%F1Q," and whatever follows,
// parsed by the dispatcher and answered by the RPC handlers or the request
// table, over in-memory pools and no devices. The requests that wait for the
// instrument (the distance meter's answers, the board relays, the direction
// setting) or pause before switching off are left out: they would only wait.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/RemoteFuzzChannel.h"
#include "platform/FileSystem.h"
#include "services/remote/RequestDispatcherC.h"
#include "services/remote/RequestHandlerC.h"

namespace {

class FuzzChannel : public DiscardChannel {
public:
    FuzzChannel() { addHandler(std::make_unique<RpcRequestGroupC>(this)); }
};

bool waits(std::uint32_t id)
{
    switch (id) {
    case 1007: case 1009: case 11015: case 30004: case 30007: case 12007: case 12022: return true;
    default: return id >= 10000 && id <= 10100;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzChannel* channel = [] {
        // Whatever a request writes goes below a root of its own, removed at the end.
        static std::string root = (std::filesystem::temp_directory_path() / "fuzz-service-XXXXXX").string();
        if (mkdtemp(root.data()) != nullptr) {
            platform::FileSystem::setRoot(root);
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(root, ignored);
            });
        }
        return new FuzzChannel();
    }();
    std::string text = "%F1Q," + std::string(reinterpret_cast<const char*>(data), size);
    if (text.find('\r') == std::string::npos) {
        text += "\r\n";
    }
    // The reader hands on the text up to its first zero byte.
    text.resize(std::min(text.find('\0'), text.size()));
    std::uint32_t id = 0;
    std::string transaction;
    ParameterList parameters;
    if (RequestDispatcherC::parseServiceRequest(text, id, transaction, parameters) && waits(id)) {
        return 0;
    }
    if (RequestHandlerC* handler = channel->findHandler(text.data(), static_cast<std::uint32_t>(text.size()))) {
        handler->respond();
    } else {
        channel->dispatcher().dispatch(text);
    }
    return 0;
}
