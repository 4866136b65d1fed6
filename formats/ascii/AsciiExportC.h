#pragma once
// The points of a job written as a delimited text file, one line per point,
// with the columns, delimiter and header line of the surveyor's ASCII export
// definition.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ExportNumbers.h"
#include "formats/FixedPointRecord.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSUserIteratorC.h"

namespace ACI {

// The delimiter of a code, or the current one for an unknown code.
char delimiterOfCode(int code, char userCharacter, char current);

class AsciiExportDefC {
public:
    std::string jobName;
    bool header = false;
    char delimiter = ',';
    std::vector<std::int32_t> columns;
};

class AsciiExportC {
public:
    static constexpr int kStepDone = 0;
    static constexpr int kFinished = 29;
    static constexpr int kReadError = 4;

    struct LineT {
        double north, east, height;
        std::string pointId;
        bool hasCode = false;
        std::string code;
        std::string attributes[8];
        double additionalHeight;
        std::string description;
        LineT();
    };

    // Source 1: the job's fixed points; 0: its measurements and stations.
    AsciiExportC(const wchar_t* fileName, const wchar_t* jobName, int source);
    virtual ~AsciiExportC();
    AsciiExportC(const AsciiExportC&) = delete;
    AsciiExportC& operator=(const AsciiExportC&) = delete;

    // kStepDone a line written or a record passed over, kReadError a record that cannot be read, kFinished no
    // records left.
    virtual int exportStep();
    virtual std::uint32_t getNumOfExported() const { return handled_; }
    // The points left out so far: their lines would read back otherwise.
    std::uint32_t getNumOfLeftOut() const { return leftOut_; }
    std::uint32_t getNumOfRecords() const { return total_; }
    virtual int loadDefinition();
    virtual int nextRecord(std::string& buffer, bool header);
    virtual void writeLine(std::string& buffer, const LineT& line, bool header) const;
    // The language text into the buffer; 26 when it does not fit.
    virtual int getTextById(int textId, char* buffer, std::size_t size) const;

    const AsciiExportDefC& definition() const { return definition_; }

private:
    // The column's header text from the language package, or its English text when the package has none.
    std::string headerText(std::int32_t column) const;
    // The line's fields into the buffer, the attributes of column 6 as eight.
    // With check, false at the first field of a point's line that would not
    // read back as written through the ASCII import of the same delimiter and
    // through an RFC 4180 reader: a text that holds the delimiter or a line
    // end, which would split it elsewhere or cut it, or a double quote, which
    // such a reader takes as quoting (the import reads no quoting, so a quoted
    // field would not read back); with the blank as delimiter, where blanks in
    // a row count as one, an empty field among those the import reads.
    bool appendFields(std::string& buffer, const LineT& line, bool header, bool check) const;
    // The import drops a leading blank or tab of a point id, and refuses "+", "-" and ".".
    static bool pointIdReadsBack(const std::string& pointId);
    // The line of a point into the buffer, or the point counted as left out.
    void writePoint(std::string& buffer, const LineT& line);
    int nextFixedPoint(std::string& buffer);
    int nextSurveyRecord(std::string& buffer);
    void moveOn(FSItemIteratorC& iterator, bool& done);

    AsciiExportDefC definition_;
    std::string jobName_;
    int source_;
    std::uint32_t handled_ = 0;
    std::uint32_t total_ = 0;
    std::uint32_t leftOut_ = 0;
    bool headerPending_ = true;
    FSFixedPointIteratorC fixedPoints_;
    FSUserIteratorC records_;
    bool fixedPointsDone_ = true;
    // The key the cursor stands on, kept from the step that moved it there.
    FSRecordKeyT currentKey_;
    bool recordsDone_ = true;
    // Read with the definition: the settings stand still while a file is written.
    bool extendedPoints_ = false;
    exportnumbers::ShownDistanceC shownDistance_;
    // Kept from step to step, so that their buffers are reused.
    std::string lineBuffer_;
    FixedPointRecordT fixedPoint_;
    LineT fixedPointLine_;
    // The characters that no field of a point's line may hold, by byte.
    std::array<bool, 256> cutters_{};
    // Whether a number's text can hold one of them: only then is a number searched.
    bool numbersMayCut_ = false;
};

} // namespace ACI
