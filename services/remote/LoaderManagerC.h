#pragma once
// Stand-in for the firmware and file loader until the remote-control issue builds it:
// the header records and the upload entry the facade forwards to; no loader runs.
#include <cstdint>
#include <vector>

namespace CMN {
enum DeviceType : std::uint32_t {};
}

namespace LDR {
struct LogObjHdrT {
    std::uint8_t bytes[64];
};
struct CommonPhyHdrT {
    std::uint8_t bytes[64];
};
} // namespace LDR

class LoaderManagerC {
public:
    static constexpr short kNoLoader = 26;
    // The loader object of loader type 1, created on first use.
    static LoaderManagerC* getInstance();
    static void destroyInstance();

    short uploadFromFile(const char* path, CMN::DeviceType device, bool flag);
    short getHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>& physical);

private:
    LoaderManagerC() = default;
};
