#pragma once
// The export of user format files: one chosen format, under the name typed on
// the save page, or every format file of the formats folder under its own
// name, into the target folder; an existing file is replaced only after its
// question (answer 2 replaces every later one without asking, 3 skips one).
#include <string>
#include <vector>

#include "transfer/DamExpStsFrameC.h"

class DamExpFrtStsDlgC : public DamExpStsFrameC {
public:
    DamExpFrtStsDlgC(bool everyFile, const char* extension, const char* fileName);

protected:
    void write() override;
    void step() override;
    void finish(CommandC** command) override;

private:
    // One file into the folder; false when the copy failed (the result is set).
    bool copy(const std::wstring& source, const std::wstring& target);
    // The file of the list at fileIndex_: asked for when it exists, then copied or skipped.
    void exportListedFile();

    std::wstring sourceName_;
    std::wstring targetName_;
    std::wstring folder_;
    std::wstring formatsFolder_;
    std::vector<std::wstring> fileTable_;
    std::int32_t answer_ = 1;
    std::size_t fileIndex_ = 0;
    std::size_t stepCount_ = 0;
    std::uint8_t everyFile_;
    std::uint8_t copiedAny_ = 0;
};
