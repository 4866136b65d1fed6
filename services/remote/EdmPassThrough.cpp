#include "services/remote/EdmPassThrough.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "services/EDMCtrlC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/RemoteText.h"
#include "services/remote/SensorState.h"
#include "services/remote/ServiceReplies.h"
#include "services/SystemValueIds.h"

namespace remote {

namespace {
constexpr std::uint32_t kTextMode = 0;
constexpr std::uint32_t kByteMode = 1;
} // namespace

bool queueEdmText(const std::string& parameter, std::uint32_t measurementChannel)
{
    std::string command;
    if (!quotedPart(parameter, command)) {
        return false;
    }
    command += "\r\n";
    EDMCtrlC::getInstance()->setMode(kTextMode);
    KLVMgrC::getInstance()->sendEdmCommand(command.c_str(), measurementChannel);
    return true;
}

bool queueEdmBytes(const std::string& parameter, std::uint32_t measurementChannel)
{
    std::string digits;
    if (!quotedPart(parameter, digits) ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        return false;
    }
    // One byte more than the command holds, so that it is always terminated.
    std::uint8_t bytes[kEdmCommandBytes + 1] = {};
    if (SystemUtilityC::hexToBytes(digits.c_str(), bytes, kEdmCommandBytes) == 0 || bytes[0] == 0) {
        return false;
    }
    EDMCtrlC::getInstance()->setMode(kByteMode);
    KLVMgrC::getInstance()->sendEdmCommand(reinterpret_cast<const char*>(bytes), measurementChannel);
    return true;
}

short waitEdmAnswer(std::uint32_t measurementChannel, std::string& answer)
{
    answer.clear();
    KLVMgrC* manager = KLVMgrC::getInstance();
    const short code = manager->waitForAnswer(kEdmAnswerWaitMs, measurementChannel);
    if (code != KLVMgrC::kStateTimeout) {
        KLVResultT result{};
        manager->getMeasResult(measurementChannel, &result);
        answer.assign(result.answer, strnlen(result.answer, sizeof result.answer));
    }
    return code;
}

std::string answerAsHex(const std::string& answer)
{
    std::string hex;
    if (answer.size() < 3) {
        return hex;
    }
    for (std::size_t i = 0; i + 2 < answer.size(); ++i) {
        const auto value = static_cast<std::int32_t>(static_cast<signed char>(answer[i]));
        hex += format("%x", static_cast<unsigned>(value));
    }
    return hex;
}

std::string quotedAnswerReply(const std::string& head, short code, const std::string& text)
{
    std::string reply = beforeCarriageReturn(head + std::to_string(code) + ",\"" + printablePrefix(text));
    return reply + "\"\r\n";
}

std::string anglesReply(const char* head, const std::string& transaction)
{
    double display = 0.0;
    double hz = 0.0;
    double v = 0.0;
    SPLMgrC* pool = SPLMgrC::getInstance();
    const short hzCode = pool->getSysValue(systemValue::horizontalAngle, kRelationCurrent, display, hz, kSplCallInternal);
    const short vCode = pool->getSysValue(systemValue::verticalAngle, kRelationCurrent, display, v, kSplCallInternal);
    const SensorStateT state = readSensorState();
    if (!allFinite({hz, v, state.values[0], state.values[1]})) {
        return format("%s%s:%d\r\n", head, transaction.c_str(), kValueUnreadable);
    }
    return format("%s%s:%d,%.15f,%.15f,0,0,0,0,0,0,1,0,0,0,0,0,0,1,%.15f,%.15f,0,0\r\n", head, transaction.c_str(),
                  std::max(hzCode, vCode), hz, v, state.values[0], state.values[1]);
}

} // namespace remote
