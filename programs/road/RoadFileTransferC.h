#pragma once
// Moving a job's road data between the job database and the road files in a
// folder of the removable memory: sending writes the stake-out results, the
// road points or the horizontal alignment into a file named by the clock;
// receiving reads "Road.HLN" (element or intersection-point form) or
// "Road.FPT", checks all of it, and only then replaces the job's records of
// that kind in one storage transaction, so that a bad file or a failed store
// leaves the job as it was. No boxes but the record savers' own: the transfer
// dialog reports the outcome.
#include <string>

#include "programs/road/RoadFileFormat.h"
#include "shell/resources/UIStringC.h"

class RoadFileTransferC {
public:
    enum FormT { kElementForm, kIntersectionForm };

    explicit RoadFileTransferC(UIStringC jobName) : jobName_(jobName) {}

    // "%d-%d-%d" of the instrument's hour, minute and second (no leading zeros) and the extension.
    static std::string clockFileName(const char* extension);

    // Each writes the file into the folder; true when every record of the kind went into it and the file was
    // written and closed without an error.
    bool sendStakeResults(const std::wstring& folder, const std::string& fileName);
    bool sendRoadPoints(const std::wstring& folder, const std::string& fileName);
    // Elements in the display form of directions (degrees, minutes and seconds to tenths) and the intersection
    // points; the angle unit and resolution are restored on every path.
    bool sendHorizontal(const std::wstring& folder, const std::string& fileName);

    // Each reads its file from the folder; true when all of it was stored in place of the job's old records.
    bool receiveHorizontal(const std::wstring& folder, FormT form);
    bool receiveRoadPoints(const std::wstring& folder);

    // The job holds element or intersection-point records.
    bool hasHorizontalDefinition() const;
    bool hasRoadPoints() const;

    // Why the last receive failed, when a line of its file was at fault.
    const roadfile::ParseErrorT& lastError() const { return error_; }

    static constexpr const wchar_t* kHorizontalFile = L"Road.HLN";
    static constexpr const wchar_t* kRoadPointFile = L"Road.FPT";

private:
    bool readFile(const std::wstring& folder, const wchar_t* name, std::string& text);
    bool storeElements(const std::vector<roadfile::ElementLineT>& elements);
    bool storeIntersections(const std::vector<roadfile::IntersectionLineT>& points);
    bool storeRoadPoints(const std::vector<roadfile::RoadPointLineT>& points);

    UIStringC jobName_;
    roadfile::ParseErrorT error_;
};
