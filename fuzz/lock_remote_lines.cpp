// The remote lines that a lock dialog answers while it is shown: unlock lines
// with a PIN, serial-number requests and anything else, one line a record,
// against a PIN entry, the tolerance PIN entry or the PUK entry, over
// in-memory pools in a plain or a framed reply mode.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "serialio/TransferProtocol.h"
#include "services/SystemUtility/PinProtection.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskServicesC.h"
#include "system/PinDlgC.h"

namespace {

class PoolServices : public TeskServicesC {
public:
    std::map<unsigned short, double> values;
    std::map<unsigned short, short> statuses;
    std::size_t sentBytes = 0;

    short getSysValue(unsigned short id, VALUE_RELATION, double& display, double& system) override
    {
        display = system = values[id];
        return 0;
    }
    short setSysValue(unsigned short id, double value, bool) override
    {
        values[id] = value;
        return 0;
    }
    short getStatus(unsigned short id, short& value) override
    {
        value = statuses[id];
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        statuses[id] = value;
        return 0;
    }
    short sendRS232Message(const char* text) override { return count(text); }
    short sendMessage(const char* text) override { return count(text); }
    short isValidPUK(char* text) override { return text != nullptr && std::string(text) == "31415926" ? 1 : 0; }
    short protectPinCode(unsigned long pin, double& stored) override
    {
        stored = pin_protection::protect(pin, values[12]);
        return 0;
    }
    short matchPinCode(double stored, unsigned long pin) override
    {
        return pin_protection::match(stored, pin, values[12]);
    }
    short BeepAlarm() override { return 0; }
    short BeepNormal() override { return 0; }
    short WriteDisplay(const char*) override { return 0; }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }

private:
    short count(const char* text)
    {
        sentBytes += std::string(text).size();
        return 0;
    }
};

// Drops a command the dialog left; a dialog command deletes the dialog it hands over.
void drop(CommandC* command) { delete command; }

DialogAdgC* makeDialog(std::uint8_t kind)
{
    switch (kind % 4) {
    case 0: return new PinDlgC(0);
    case 1: return new PinDlgC(1);
    case 2: return new UgtTolerancePinDlgC(0);
    default: return new PukDlgC(kind & 4, kind & 8);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    PoolServices services;
    TeskServicesC::install(&services);
    resetTransferProtocol();
    // The header: the dialog, the two locks' state words, the reply and checksum modes.
    services.values[916] = data[1] % 8;
    services.values[1245] = data[1] / 8 % 8;
    // The system PIN 2468 in its protected form, the tolerance PIN 135790 as older instruments kept it.
    services.values[12] = data[2] * 1000.0;
    // Kept for each serial number, so that the deliberately slow form is made once.
    static std::map<double, double> systemPins;
    const auto known = systemPins.try_emplace(services.values[12], 0.0);
    if (known.second) {
        known.first->second = pin_protection::protect(2468, services.values[12]);
    }
    services.values[917] = known.first->second;
    services.values[1244] = 135790;
    setReplyMode(data[2] % 3);
    setChecksumMode(data[2] / 3 % 4);
    DialogAdgC* dialog = makeDialog(data[0]);
    std::size_t at = 3;
    while (at < size) {
        const std::size_t start = at;
        while (at < size && data[at] != '\n') {
            ++at;
        }
        // Lines reach the dialog as the event source receives them: at most 1023 characters.
        std::string line(reinterpret_cast<const char*>(data + start), at - start);
        ++at;
        SerialIOEvtC event(line.c_str());
        CommandC* command = nullptr;
        dialog->handleEvent(&event, &command);
        drop(command);
    }
    delete dialog;
    TeskServicesC::install(nullptr);
    return 0;
}
