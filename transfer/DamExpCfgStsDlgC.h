#pragma once
// The export of the configuration: the instrument's settings written by the
// configuration writer into the stick's temporary file and copied into the
// target folder as "<name>.CFG", in one step. The data manager's compensator
// settings are given back while the file is written, so that it holds the
// surveyor's values.
#include <string>

#include "transfer/DamExpStsFrameC.h"

class DamExpCfgStsDlgC : public DamExpStsFrameC {
public:
    explicit DamExpCfgStsDlgC(const char* fileName);

    const std::wstring& getFileName() const { return fileName_; }
    void onClosing() override;

protected:
    void write() override;

private:
    std::wstring fileName_;
    std::wstring folder_;
};

// The configuration writer run into the temporary file and the file copied to the target path: 0, or the
// outcome of the frame (3 a write failed, 7 the medium is full). The temporary file is deleted.
std::int32_t writeConfigurationFile(const wchar_t* tempPath, const wchar_t* targetPath);
// The text with every double quote turned into an apostrophe, as a file name takes it.
std::string withoutQuotes(const char* text);
