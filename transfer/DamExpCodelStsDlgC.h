#pragma once
// The export of the code list: every code as a VSF line (or through the
// chosen user format) and a closing line holding only the byte 0x1A, written
// into the stick's temporary file and copied into the target folder under the
// typed name and its extension.
#include <memory>
#include <string>

#include "transfer/DamExpStsFrameC.h"

class CodeListTransferC;

class DamExpCodelStsDlgC : public DamExpStsFrameC {
public:
    DamExpCodelStsDlgC(const char* extension, const char* fileName);
    ~DamExpCodelStsDlgC() override;

protected:
    void write() override;
    void step() override;
    void finish(CommandC** command) override;

private:
    bool writeLine(const char* text);
    void endList();

    std::wstring targetName_;
    std::wstring folder_;
    std::wstring tempFile_;
    std::unique_ptr<CodeListTransferC> exporter_;
    std::int32_t recordTotal_ = 0;
    std::int32_t recordsWritten_ = 0;
};
