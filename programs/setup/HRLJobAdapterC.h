#pragma once
// The instrument's current job as a JobIC: the name is system text 913, the
// operator system text 914; the job kind is always 1.
#include <cstdint>

#include "programs/setup/JobIC.h"

class HRLJobAdapterC : public JobIC {
public:
    // Clears the class's name and operator buffers.
    HRLJobAdapterC();

    // The job name in a buffer that all instances share: valid until the next getName of this class.
    const char* getName() const override;
    std::uint32_t getJobKind() const override { return 1; }
    // Nothing for a null text.
    void setName(const char* name) override;
    bool isSet() const override;
    // The operator in the class's second shared buffer.
    const char* readOperator() const;
    void writeOperator(const char* text);

    static void resetBuffers();
};
