#pragma once
// The export of road alignments: one named alignment under the name typed on
// the save page, or every horizontal alignment and vertical profile of the
// instrument under its own name, each as its exchange lines closed by a line
// holding only the byte 0x1A. The lines go into the stick's temporary file,
// which is copied into the target folder once the alignment is whole; an
// existing file is replaced only after its question (answer 2 replaces every
// later one without asking, 3 skips one).
#include <cstdint>
#include <memory>
#include <string>

#include "jobdb/FSR3dAlignmentIterators.h"
#include "transfer/DamExpStsFrameC.h"

class AlignmentSenderC;

class DamExpRdStatusDlgC : public DamExpStsFrameC {
public:
    DamExpRdStatusDlgC(bool everyAlignment, const char* extension, const char* fileName);
    ~DamExpRdStatusDlgC() override;

    void onClosing() override;

protected:
    void write() override;
    void step() override;
    void finish(CommandC** command) override;

private:
    // From the alignment at the iterator on, the first whose file may be written: asked for when the file
    // is there (unless every later one is to be replaced). False when none is left or the question was
    // cancelled; the result or the end is set then.
    bool chooseAlignment();
    // The alignment's header line into a fresh temporary file; false when it failed (the result is set).
    bool beginAlignment();
    // After a whole alignment: the next one of every alignment, or the end.
    void nextAlignment();
    void showProgress();

    char alignmentName_[57] = {};
    std::wstring targetName_;
    std::wstring folder_;
    std::wstring extension_;
    std::wstring tempFile_;
    std::wstring targetPath_;
    FSR3dJobIteratorC roadIterator_;
    std::int32_t answer_ = 1;
    std::int32_t alignmentCount_ = 0;
    std::int32_t alignmentIndex_ = 0;
    std::uint8_t everyAlignment_;
    std::uint8_t exportedAny_ = 0;
    std::unique_ptr<AlignmentSenderC> sender_;
    std::int32_t segmentsDone_ = 0;
    std::int32_t segmentTotal_ = 0;
};
