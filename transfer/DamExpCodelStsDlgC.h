#pragma once
// The export of the code list: the stored code list in the Ulma code-list
// form that the code-list import reads (its name, template number, codes and
// attributes) and a closing line holding only the byte 0x1A, written into the
// stick's temporary file and copied into the target folder under the typed
// name and its extension.
#include <memory>
#include <string>

#include "transfer/DamExpStsFrameC.h"

class UlmaExportC;

class DamExpCodelStsDlgC : public DamExpStsFrameC {
public:
    DamExpCodelStsDlgC(const char* extension, const char* fileName);
    ~DamExpCodelStsDlgC() override;

protected:
    void write() override;
    void step() override;
    void finish(CommandC** command) override;

private:
    // The closing line, and the file copied into place.
    void endList();

    std::wstring targetName_;
    std::wstring folder_;
    std::wstring tempFile_;
    std::unique_ptr<UlmaExportC> exporter_;
    std::int32_t recordTotal_ = 0;
};
