/*
 * Carries road records between the job and text files in both directions. Sending loads the
 * records key by key, has a roadfile function turn each into a line and writes it through an
 * export channel. Receiving reads the text in one piece, parses it into line structures and hands
 * these to a store method, which deletes the old records and saves the new ones. While element
 * directions are converted, a guard object holds the shared angle settings, because the conversion
 * calls depend on them. Failures come back as false, and error_ holds a reason only when reading
 * or parsing was at fault.
 */
#include "programs/road/RoadFileTransferC.h"

#include <cstdio>

#include "appsvc/RecordSavers.h"
#include "appsvc/StorageTransactionC.h"
#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"
#include "platform/FileSystem.h"
#include "programs/road/RoadDesignDataC.h"
#include "programs/traverse/ExportChannelC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// Directions are converted as the horizontal angle is shown.
constexpr unsigned short kDirectionValueId = systemValue::horizontalAngle;
constexpr short kDegreesMinutesSeconds = 2;
constexpr short kFinestResolution = 5;

// Directions in degrees, minutes and seconds to tenths of a second for as long as it lives.
class DirectionFormGuardC {
public:
    // Both settings are read before either is changed, and each read is noted as done or not. The
    // destructor then puts back only values that were really obtained, not the initial 0.
    DirectionFormGuardC()
    {
        unitRead_ = teskGetStatus(status::angleUnit, unit_) == 0;
        resolutionRead_ = teskGetStatus(status::angleDecimals, resolution_) == 0;
        teskSetStatus(status::angleDecimals, kFinestResolution);
        teskSetStatus(status::angleUnit, kDegreesMinutesSeconds);
    }
    ~DirectionFormGuardC()
    {
        if (resolutionRead_) {
            teskSetStatus(status::angleDecimals, resolution_);
        }
        if (unitRead_) {
            teskSetStatus(status::angleUnit, unit_);
        }
    }
    // A copy would restore the settings a second time at the end of its own life, so copying is
    // ruled out.
    DirectionFormGuardC(const DirectionFormGuardC&) = delete;
    DirectionFormGuardC& operator=(const DirectionFormGuardC&) = delete;

private:
    short unit_ = 0;
    short resolution_ = 0;
    bool unitRead_ = false;
    bool resolutionRead_ = false;
};

// Writes one line per record of the kind that loads; true when all of them went out.
template <class Record, class LineOf>
bool sendRecords(const std::wstring& folder, const std::string& fileName, LineOf lineOf)
{
    ExportChannelC file(true);
    if (!file.open(folder, fileName.c_str())) {
        return false;
    }
    const std::vector<FSRecordKeyT> keys = RoadDesignDataC::jobKeys(Record::kItemType);
    std::size_t written = 0;
    bool ok = true;
    for (const FSRecordKeyT& key : keys) {
        Record record;
        // A record that does not load is passed over without being counted. The others still go
        // out, but with 5 keys and 4 lines written the comparison at the end gives false.
        if (!record.load(key)) {
            continue;
        }
        // The write stands before "&& ok", so later lines are still written after one has failed;
        // the other order would stop writing at the first error.
        ok = file.writeLine(lineOf(record).c_str()) && ok;
        ++written;
    }
    // close() is called first, so the file is closed even after a failed line, and its result
    // counts too. With no records 0 equals 0, and a file without lines is a success.
    return file.close() && ok && written == keys.size();
}
} // namespace

// The numbers are printed as plain integers: 9 hours, 5 minutes and 3 seconds with ".txt" give
// "9-5-3.txt". Two calls within the same second give the same name. A name longer than 31
// characters is cut by snprintf.
std::string RoadFileTransferC::clockFileName(const char* extension)
{
    char hour = 0;
    char minute = 0;
    char second = 0;
    teskGetHarlTime(hour, minute, second);
    char name[32] = {};
    std::snprintf(name, sizeof name, "%d-%d-%d%s", hour, minute, second, extension);
    return name;
}

bool RoadFileTransferC::sendStakeResults(const std::wstring& folder, const std::string& fileName)
{
    return sendRecords<FSStoResultC>(folder, fileName, roadfile::stakeResultLine);
}

bool RoadFileTransferC::sendRoadPoints(const std::wstring& folder, const std::string& fileName)
{
    return sendRecords<FSRoadResC>(folder, fileName, roadfile::roadPointLine);
}

bool RoadFileTransferC::sendHorizontal(const std::wstring& folder, const std::string& fileName)
{
    ExportChannelC file(true);
    if (!file.open(folder, fileName.c_str())) {
        return false;
    }
    // Both key lists are taken before anything is written, since their sizes together are what the
    // count of loaded records is held against at the end.
    const std::vector<FSRecordKeyT> elements = RoadDesignDataC::jobKeys(FSRoadDefC::kItemType);
    const std::vector<FSRecordKeyT> points = RoadDesignDataC::jobKeys(FSRoadCrossDefC::kItemType);
    std::size_t loaded = 0;
    bool ok = true;
    {
        // The inner block ends the guard's life before the intersection points are written, so the
        // changed settings apply to the elements only.
        const DirectionFormGuardC directions;
        for (const FSRecordKeyT& key : elements) {
            FSRoadDefC record;
            if (!record.load(key)) {
                continue;
            }
            ++loaded;
            double shown = 0.0;
            // Only a start point has its direction converted; for the other kinds shown stays 0.
            // If the conversion fails the line is left out. The record is already counted as
            // loaded by then, so ok has to carry the failure.
            if (record.getElementType() == RoadElementT::kStartPoint &&
                teskConvertSystemToMmi(kDirectionValueId, record.getStartChainage(), SPL_UNIT_ANGLE, shown) != 0) {
                ok = false;
                continue;
            }
            const std::string line = roadfile::elementLine(record, shown);
            // An empty line means that this record has nothing to write. That is no failure, as
            // the record was counted above.
            if (!line.empty()) {
                ok = file.writeLine(line.c_str()) && ok;
            }
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        FSRoadCrossDefC record;
        if (!record.load(points[i])) {
            continue;
        }
        ++loaded;
        // The place in the key list decides the form of the line, not the number of lines written.
        // If the first record does not load, the second is still written as an ordinary point.
        const std::string line = i == 0 ? roadfile::intersectionStartLine(record) : roadfile::intersectionLine(record);
        ok = file.writeLine(line.c_str()) && ok;
    }
    return file.close() && ok && loaded == elements.size() + points.size();
}

bool RoadFileTransferC::hasHorizontalDefinition() const
{
    return !RoadDesignDataC::jobKeys(FSRoadDefC::kItemType).empty() ||
           !RoadDesignDataC::jobKeys(FSRoadCrossDefC::kItemType).empty();
}

bool RoadFileTransferC::hasRoadPoints() const { return !RoadDesignDataC::jobKeys(FSRoadResC::kItemType).empty(); }

bool RoadFileTransferC::readFile(const std::wstring& folder, const wchar_t* name, std::string& text)
{
    // Cleared first, so that the reason of an earlier receive does not outlive it.
    error_ = roadfile::ParseErrorT();
    if (teskFileExist(folder.c_str(), name) != 0) {
        error_.reason = "no such file";
        return false;
    }
    // The size is looked at before the content is read, so an oversized file is not taken into
    // memory. A size that cannot be found out is let through, and the read below decides.
    const auto size = platform::FileSystem::fileSize(folder + L"\\" + name);
    if (size && *size > roadfile::kMaxFileBytes) {
        error_.reason = "the file is too large";
        return false;
    }
    const std::optional<std::string> content = platform::FileSystem::readFile(folder + L"\\" + name);
    if (!content) {
        error_.reason = "the file cannot be read";
        return false;
    }
    text = *content;
    return true;
}

bool RoadFileTransferC::receiveHorizontal(const std::wstring& folder, FormT form)
{
    std::string text;
    if (!readFile(folder, kHorizontalFile, text)) {
        return false;
    }
    // Only the element form converts directions, so this branch leaves before the angle settings
    // are touched. A parse error ends the && chain before anything in the job is deleted.
    if (form == kIntersectionForm) {
        std::vector<roadfile::IntersectionLineT> points;
        return roadfile::parseIntersectionFile(text, points, error_) && storeIntersections(points);
    }
    // Must live until parsing is over, because readDirection converts under the angle settings in
    // force when it is called.
    const DirectionFormGuardC directions;
    const auto readDirection = [](double display, double& radians) {
        return teskConvertMmiToSystem(kDirectionValueId, display, SPL_UNIT_ANGLE, radians) == 0;
    };
    // The reader goes on from where the last read ended only when this one is stored.
    roadfile::ElementReaderStartT start = roadfile::ElementReaderStartT::instance();
    std::vector<roadfile::ElementLineT> elements;
    if (!roadfile::parseElementFile(text, readDirection, start, elements, error_) || !storeElements(elements)) {
        return false;
    }
    roadfile::ElementReaderStartT::instance() = start;
    return true;
}

bool RoadFileTransferC::receiveRoadPoints(const std::wstring& folder)
{
    std::string text;
    if (!readFile(folder, kRoadPointFile, text)) {
        return false;
    }
    std::vector<roadfile::RoadPointLineT> points;
    return roadfile::parseRoadPointFile(text, points, error_) && storeRoadPoints(points);
}

bool RoadFileTransferC::storeElements(const std::vector<roadfile::ElementLineT>& elements)
{
    StorageTransactionC transaction;
    if (!transaction.isOpen()) {
        return false;
    }
    // Both kinds go, whichever form was received, so that old intersection points do not stay
    // beside new elements. The transaction has to be open before this, or a rollback could not
    // bring the records back.
    RoadDesignDataC::deleteJobRecords(FSRoadDefC::kItemType);
    RoadDesignDataC::deleteJobRecords(FSRoadCrossDefC::kItemType);
    for (const roadfile::ElementLineT& e : elements) {
        FSRecordKeyT key;
        saveRoadDefRecord(key, UIStringC(e.startChainageText.c_str()), jobName_, e.kind, e.radius1, e.radius2,
                          e.north, e.east, e.direction, e.length, 0, UIStringC(e.endChainageText.c_str()), e.turn);
        // The saver answers through the key: one that is still not valid means the record was not
        // saved. The rollback then undoes the deletions along with the records saved so far.
        if (!key.isValid()) {
            transaction.rollback();
            return false;
        }
    }
    return transaction.commit();
}

// Follows the same steps as storeElements. The spiral lengths are taken as the parsed line gives
// them, not worked out here from parameter and radius.
bool RoadFileTransferC::storeIntersections(const std::vector<roadfile::IntersectionLineT>& points)
{
    StorageTransactionC transaction;
    if (!transaction.isOpen()) {
        return false;
    }
    RoadDesignDataC::deleteJobRecords(FSRoadDefC::kItemType);
    RoadDesignDataC::deleteJobRecords(FSRoadCrossDefC::kItemType);
    for (const roadfile::IntersectionLineT& p : points) {
        // North, East, radius, the two further values, A1, A2 and the two spiral lengths.
        const double values[9] = {p.north,          p.east,          p.radius,        0.0,          0.0,
                                  p.entryParameter, p.exitParameter, p.entryLength, p.exitLength};
        FSRecordKeyT key;
        saveRoadCrossDefRecord(key, UIStringC(p.chainageText.c_str()), jobName_, values, 0);
        if (!key.isValid()) {
            transaction.rollback();
            return false;
        }
    }
    return transaction.commit();
}

bool RoadFileTransferC::storeRoadPoints(const std::vector<roadfile::RoadPointLineT>& points)
{
    StorageTransactionC transaction;
    if (!transaction.isOpen()) {
        return false;
    }
    // Only the road points are replaced; elements and intersection points stay.
    RoadDesignDataC::deleteJobRecords(FSRoadResC::kItemType);
    for (const roadfile::RoadPointLineT& p : points) {
        FSRecordKeyT key;
        // A received road point lies on the centre line.
        saveRoadResultRecord(key, UIStringC(p.chainageText.c_str()), jobName_, 0.0, p.x, p.y, p.height, 0);
        if (!key.isValid()) {
            transaction.rollback();
            return false;
        }
    }
    return transaction.commit();
}
