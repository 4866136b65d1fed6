/*
 * Loads a stored point by its key, with the record class chosen from the item type in the key, and
 * copies its id, coordinates and extra data into the value holders of the table viewer. The
 * holders follow the order of the field list given to the base class, so a change in that list
 * shifts the indices used in fill and its helpers. The result of fill is the title's text id, or 0
 * when there is no record to show.
 */
#include "datamgr/DamEvd32DlgC.h"

#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSRefLineRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSUgtCheckRecords.h"

namespace {

constexpr std::int16_t kId = DamEvd32DlgC::kDialogId;
using ValueT = DamTableViewerC::ValueT;
// Not text 7900, which is a soft key of the data manager's main dialog.
constexpr int kDistanceOffsetTitleId = 7938;

// The point id and the three coordinates in the holders D+10 to D+13.
template <class Record>
void fillPoint(const Record& record, ValueT* values)
{
    values[0].text = dam::recordText(record.getPointId());
    values[1].number = record.getEast();
    values[2].number = record.getNorth();
    values[3].number = record.getHeight();
}

// Loads the record of the class from the key and fills the point; 0 when it does not load, else the title.
template <class Record, class Extra>
int loadPoint(const FSRecordKeyT& key, ValueT* values, int titleTextId, Extra extra)
{
    // The extra step runs after a successful load and after the common fields; on failure the
    // holders are left untouched.
    Record record;
    if (!record.load(key)) {
        return 0;
    }
    fillPoint(record, values);
    extra(record);
    return titleTextId;
}

} // namespace

// The title id passed is 0 because fill picks the title by record type. Holder i belongs to field
// kId + 10 + i: values[4] is field 7220 + 14 = 7234.
DamEvd32DlgC::DamEvd32DlgC(DamApplC* application)
    : DamTableViewerC(kDialogId, application, 0,
                      {{kId + 10, kPointId},
                       {kId + 11, kCoordinate},
                       {kId + 12, kCoordinate},
                       {kId + 13, kCoordinate},
                       {kId + 14, kText},
                       {kId + 15, kPointId},
                       {kId + 16, kCoordinate}})
{
}

int DamEvd32DlgC::fill(const FSRecordKeyT& key, ValueT* values)
{
    const auto none = [](const auto&) {};
    const auto code = [values](const auto& record) { values[4].text = dam::recordText(record.getCode()); };
    switch (FSItemC::getItemTypeOfKey(key)) {
    case FSFreeStationTargetPointC::kItemType: return loadPoint<FSFreeStationTargetPointC>(key, values, 7801, code);
    case FSOrientationTargetPointC::kItemType:
        return loadPoint<FSOrientationTargetPointC>(key, values, 7802, [values](const FSOrientationTargetPointC& r) {
            values[4].text = dam::recordText(r.getCode());
            values[5].text = dam::recordText(r.getExtensionText());
            values[6].number = r.getExtensionValue();
        });
    case FSStakeoutGivenPointC::kItemType: return loadPoint<FSStakeoutGivenPointC>(key, values, 7806, none);
    case FSRefLineGivenPointC::kItemType: return loadPoint<FSRefLineGivenPointC>(key, values, 7825, none);
    case FSUgtTargetPointC::kItemType:
        // Holder 4 is not filled for this record; the station and the value go to holders 5 and 6,
        // which the orientation target uses for its extension.
        return loadPoint<FSUgtTargetPointC>(key, values, 7841, [values](FSUgtTargetPointC& r) {
            values[5].text = dam::stationInForce(r);
            values[6].number = r.getValue4();
        });
    case FSHeightTransferTargetPointC::kItemType:
        return loadPoint<FSHeightTransferTargetPointC>(key, values, 7822, code);
    case FSHipTarget::kItemType: return loadPoint<FSHipTarget>(key, values, 7829, code);
    case FSDistanceOffsetPointC::kItemType: {
        // This class is read through numbered values, not getEast, getNorth and getHeight, so the
        // holders are filled here and not by fillPoint.
        FSDistanceOffsetPointC record;
        if (!record.load(key)) {
            return 0;
        }
        values[0].text = dam::recordText(record.getPointId());
        values[1].number = record.getValue1();
        values[2].number = record.getValue2();
        values[3].number = record.getValue3();
        return kDistanceOffsetTitleId;
    }
    default: return 0;
    }
}
