#pragma once
// The import of a delimited ASCII point file into a job, by the surveyor's
// definition (lines to skip, delimiter, four columns): 50 lines a batch, each
// batch committed; a point id the job holds already is asked about, and the
// choice holds for the lines that follow as the surveyor chose.
#include <cstdio>
#include <memory>

#include "formats/ascii/AsciiImportC.h"
#include "transfer/DAMImpBaseStsDlgC.h"

class DAMImpAsciStsDlgC : public DAMImpBaseStsDlgC {
public:
    DAMImpAsciStsDlgC(const char* jobName, bool append);
    ~DAMImpAsciStsDlgC() override;

    // The reader's definition from the status words of the ASCII import definition.
    static ACI::AsciiImportDefC readDefinition(const char* jobName);
    // The next line of the file (at most kLineSize characters with its line end); a longer line is read
    // to its end and flagged, to be passed over whole, and so is a line holding a NUL byte, which is no
    // text. kLineRead, kEndOfFile or kReadFailed.
    static int readDataLine(wchar_t* line, std::FILE* file, bool& refused);

protected:
    void openSource() override;
    void runImport() override;
    void step() override;
    bool commitDue(int steps) override { return steps == kBatchSize; }
    bool hasImported() const override { return storedCount_ > 0; }
    std::int32_t doneCount() const override { return storedCount_; }
    void removeFailedJob() override;

private:
    ACI::AsciiImportDefC definition_;
    std::unique_ptr<ACI::AsciiImportC> importer_;
    std::int32_t policy_ = ACI::kNoCheck;
    std::uint8_t appendMode_;
};
