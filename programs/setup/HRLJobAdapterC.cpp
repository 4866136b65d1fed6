/*
 * Moves the job name and the operator between callers and the system texts, with one shared buffer
 * for each. Constructing any instance clears both buffers, so texts that another instance returned
 * earlier become empty.
 */
#include "programs/setup/HRLJobAdapterC.h"

#include <cstring>

#include "programs/setup/SetupTexts.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {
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

const char* HRLJobAdapterC::getName() const { return readSetupSystemText(systemText::currentJob, jobNameBuffer); }

void HRLJobAdapterC::setName(const char* name)
{
    if (name != nullptr) {
        teskSetSysAscii(systemText::currentJob, name);
    }
}

bool HRLJobAdapterC::isSet() const
{
    // Judges the buffers, not the system texts: after a construction the operator counts as
    // missing until readOperator has filled its buffer.
    return JobIC::isSet() && holdsSetupText(jobNameBuffer) && holdsSetupText(operatorBuffer);
}

const char* HRLJobAdapterC::readOperator() const { return readSetupSystemText(systemText::operatorName, operatorBuffer); }

void HRLJobAdapterC::writeOperator(const char* text)
{
    if (text != nullptr) {
        teskSetSysAscii(systemText::operatorName, text);
    }
}
