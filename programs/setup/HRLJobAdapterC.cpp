#include "programs/setup/HRLJobAdapterC.h"

#include <cstring>

#include "programs/setup/SetupTexts.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr unsigned short kTextJobName = 913;
constexpr unsigned short kTextOperator = 914;

// The buffers that every instance shares.
char jobNameBuffer[kSetupTextSize];
char operatorBuffer[kSetupTextSize];
} // namespace

HRLJobAdapterC::HRLJobAdapterC() { resetBuffers(); }

void HRLJobAdapterC::resetBuffers()
{
    std::memset(jobNameBuffer, 0, sizeof jobNameBuffer);
    std::memset(operatorBuffer, 0, sizeof operatorBuffer);
}

const char* HRLJobAdapterC::getName() const { return readSetupSystemText(kTextJobName, jobNameBuffer); }

void HRLJobAdapterC::setName(const char* name)
{
    if (name != nullptr) {
        teskSetSysAscii(kTextJobName, name);
    }
}

bool HRLJobAdapterC::isSet() const
{
    return JobIC::isSet() && holdsSetupText(jobNameBuffer) && holdsSetupText(operatorBuffer);
}

const char* HRLJobAdapterC::readOperator() const { return readSetupSystemText(kTextOperator, operatorBuffer); }

void HRLJobAdapterC::writeOperator(const char* text)
{
    if (text != nullptr) {
        teskSetSysAscii(kTextOperator, text);
    }
}
