#pragma once
// The import of a road file from the stick: a horizontal alignment ("ALN")
// or a vertical profile ("PRF") in exchange lines, its header renamed to the
// target and its element lines handed to the alignment receiver, which stores
// the alignment. The whole file is read and checked before anything is
// stored or replaced; while a new alignment is imported, system text 1012
// names it, so that the clean-up at the next start removes what an
// interrupted import left, and a failed import takes it away again. An import
// that replaces a stored alignment empties the old one and stores the new in
// one transaction, committed only at the end: any failure before leaves the
// old one whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "serialio/AlignmentReceiverC.h"
#include "transfer/DAMImpBaseStsDlgC.h"

class DAMImpRoadStsDlgC : public DAMImpBaseStsDlgC {
public:
    // The long header word holds 16 name characters, the short one 8.
    static constexpr std::size_t kLongNameChars = 16;
    static constexpr std::size_t kShortNameChars = 8;

    // The target name with its tag (ALN_Road1); replacedAlignment the stored
    // alignment the surveyor agreed to replace, null or empty when none. It is
    // replaced only once the file was read and checked, only when the file
    // brings the alignment of that name, and only by the whole new one.
    explicit DAMImpRoadStsDlgC(const char* targetName, const char* replacedAlignment = nullptr);
    ~DAMImpRoadStsDlgC() override;

    void onOpened() override;

    // The alignment's name in the target: after the first "_" of its first
    // four characters, else after its "ALN" or "PRF"; false when neither.
    static bool nameOfTarget(const char* targetName, std::string& name);
    // Writes the name into the data field of the header's first word, the
    // field's unused front filled with zeros; false (the line unchanged) when
    // the line has no blank or ends before the field does.
    static bool putNameIntoHeader(std::string& line, const std::string& name);
    // Whether an element line is handed to the receiver: a chainage line with
    // a height, or with both coordinates.
    static bool passesFilter(const std::string& line);

    // The alignment the file builds, once its header was taken.
    const char* getAlignmentName() const { return receiver_.getAlignmentName(); }

protected:
    void startImport() override;
    void step() override;
    bool commitDue(int steps) override;
    void clearPendingJob() override;
    void removeFailedJob() override;

private:
    // Whole file from the start, each line as the run will see it: true when
    // every line the filter passes is read by the receiver and the lines make
    // one alignment of known elements, closed by its end line; alignmentName
    // is the name it will be stored under.
    bool checkFile(std::string& alignmentName);
    // One line of the file, its line end taken off, the header renamed
    // (firstLine); kLineRead, kEndOfFile or kReadFailed, and false in renamed
    // when the header cannot take the name.
    int readFileLine(std::string& line, bool firstLine, bool& renamed);
    // Whether the alignment the file brings is the stored one the surveyor agreed to replace.
    bool replaces(const std::string& alignmentName) const;

    std::string replacedAlignment_;
    std::uint8_t firstLine_ = 1;
    // The run replaces the stored alignment in its one transaction.
    std::uint8_t replacing_ = 0;
    AlignmentReceiverC receiver_;
};
