#include "formats/vsf/VsfLineTemplates.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "formats/vsf/VsfWords.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {

struct RecordTagT {
    std::int32_t recordCode;
    const char* tag;
};

// The "&" stands for the output content setting.
constexpr RecordTagT kRecordTags[] = {
    {0, "#----#"},
    {10, "#Meas&#"},
    {11, "#Stat&#"},
    {12, "#Code&#"},
    {13, "#Job&#"},
    {14, "#Coord&#"},
    {15, "#Residual&#"},
    {18, "#Corrections&#"},
    {19, "#OriResults&#"},
    {20, "#Results&#"},
    {21, "#OriResidual&#"},
    {83, "#COGO Stake Out Result&#"},
    {84, "#Distance-Offset Result&#"},
    {85, "#2Point-2X-2Y Result&#"},
    {86, "#Point-X-Y Result&#"},
    {87, "#Inverse Result&#"},
    {100, "#Chainage of Start Point&#"},
    {101, "#Measured Chainage &Offset&#"},
    {102, "#Entered Stakeout Parameters&#"},
    {103, "#Road Stakeout Result&#"},
    {104, "#Entered Curve Parameters&#"},
    {105, "#Entered Spiral Parameters&#"},
    {106, "#Reference Arc Radius&#"},
    {107, "#Reference Arc Results&#"},
    {108, "#Reference Arc StakePT&#"},
    {109, "#Reference Arc StakeARC&#"},
    {110, "#Reference Arc StakeCHORD&#"},
    {111, "#Reference Arc StakeANGLE&#"},
    {112, "#Entered COGO-Traverse&#"},
    {113, "#Entered COGO-Bearing-Bearing&#"},
    {114, "#Entered COGO-Bearing-Distance&#"},
    {115, "#Entered COGO-Distance-Distance&#"},
    {116, "#Entered COGO-Line-Line&#"},
    {117, "#Entered COGO-Distance-Offset&#"},
    {118, "#Entered COGO-Set Point by Dis-Off&#"},
    {119, "#Entered COGO-Extension&#"},
    {148, "#Road Stakeout Result&#"},
    {149, "#Road Slope Result&#"},
    {150, "#Entered Road Parameters&#"},
    {155, "#Ref. Line - Grid/Segment&#"},
    {157, "#COGO Plane Offset-Result&#"},
    {158, "#Ref Plane-Result&#"},
    {160, "#Remote Height-Result&#"},
};

// The templates of one record code: for the export of stored records and for
// the direct output of a measurement. The first setting item's digit tells the
// encoder where the values come from: 1 the words in the pool, 2 the current
// measurement; a second setting item numbers the lines in word 11.
struct LineTemplateT {
    const char* storedRecord;
    const char* direct;
};

constexpr LineTemplateT kMeasurementPlain = {
    "(\"\",\"VSF\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID81,ID82,ID83,ID87",
    "(\"\",\"VSF\"),ST196^2,ID11,ID21,ID22,ID31,ID81,ID82,ID83,ID87"};
constexpr LineTemplateT kMeasurementWithCoordinates = {
    "(\"\",\"VSF\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID51,ID87,ID81,ID82,ID83",
    "(\"\",\"VSF\"),ST196^2,ID11,ID21,ID22,ID31,ID81,ID82,ID83"};
constexpr LineTemplateT kMeasurementWithHeights = {
    "(\"\",\"VSF\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID51,ID87,ID88",
    "(\"\",\"VSF\"),ST196^2,ID11,ID21,ID22,ID31,ID51,ID87,ID88"};
constexpr LineTemplateT kStation = {"(\"\",\"VSF\"),ST196^1,ID11,ID84,ID85,ID86,ID88",
                                    "(\"\",\"VSF\"),ST196^2,ID11,ID84,ID85,ID86,ID88"};
constexpr LineTemplateT kCoding = {
    "(\"\",\"VSF\"),ST196^1,ST139^1,ID41,ID42,ID43,ID44,ID45,ID46,ID47,ID48,ID49",
    "(\"\",\"VSF\"),ST196^2,ST139^1,ID41,ID42,ID43,ID44,ID45,ID46,ID47,ID48,ID49"};
constexpr LineTemplateT kTraverseMeasurement = {"(\"\",\"VSF\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31",
                                                "(\"\",\"VSF\"),ST196^2,ID11,ID21,ID22"};
constexpr LineTemplateT kOrientationTarget = {"(\"\",\"VSF\"),ST196^1,ID11,ID81,ID82,ID83",
                                              "(\"\",\"VSF\"),ST196^2,ID11,ID81,ID82,ID83"};
constexpr LineTemplateT kTraverseTarget = {"(\"\",\"VSF\"),ST196^1,ST139^1,ID11,ID81,ID82,ID83",
                                           "(\"\",\"VSF\"),ST196^2,ID11,ID81,ID82,ID83"};
// Texts without a setting item, which the encoder refuses: the records that
// have a line only with the output content setting 2, and the code 0.
constexpr LineTemplateT kRefusedRecord = {"#?#??####_#", "#?#??####_#"};
constexpr LineTemplateT kRefusedCode = {"@W127", "@W127"};

constexpr const char* kFixedPointTemplate = "(\"\",\"VSF\"),ST196^1,ID11,ID81,ID82,ID83";
constexpr const char* kExtendedFixedPointTemplate = "(\"\",\"VSF\"),ST196^1,ID11,ID71,ID81,ID82,ID83,ID831";
constexpr int kFixedPointItemType = 18;
constexpr int kExtendedFixedPointItemType = 52;

// Output content settings.
constexpr short kWithoutHeights = 1;
constexpr short kWithCoordinates = 2;

short outputContent() { return readStatus(status::outputContent, kWithCoordinates); }

const LineTemplateT* templateOf(std::int32_t recordCode)
{
    switch (recordCode) {
    case 0: return &kRefusedCode;
    case 10:
    case 153:
        switch (outputContent()) {
        case kWithoutHeights: return &kMeasurementPlain;
        case kWithCoordinates: return &kMeasurementWithCoordinates;
        default: return &kMeasurementWithHeights;
        }
    case 11: return outputContent() == kWithCoordinates ? &kStation : &kRefusedRecord;
    case 12: return &kCoding;
    case 24: return outputContent() == kWithCoordinates ? &kTraverseMeasurement : &kRefusedRecord;
    case 35: return outputContent() == kWithCoordinates ? &kOrientationTarget : &kRefusedRecord;
    case 2000: return outputContent() == kWithCoordinates ? &kTraverseTarget : &kRefusedRecord;
    default: return nullptr;
    }
}

// The encoder takes its template as a writable text; the templates above are shorter than this copy.
short scanTemplate(const char* wordTemplate, char* line)
{
    char copy[128];
    const std::size_t length = strnlen(wordTemplate, sizeof copy - 1);
    std::memcpy(copy, wordTemplate, length);
    copy[length] = '\0';
    return teskScanPrintFormat(copy, static_cast<unsigned short>(kVsfLineBytes), line);
}

// A stored record's template split into its items once: they are separated
// by commas outside the head's quotes; a word item is "ID" and its id.
struct TemplateItemsT {
    struct ItemT {
        std::size_t start;
        std::size_t length;
        std::int16_t wordId; // -1 for an item that is no word
    };
    const char* wordTemplate = nullptr;
    std::vector<ItemT> items;
    std::vector<std::int16_t> wordIds;
};

TemplateItemsT splitTemplate(const char* wordTemplate)
{
    TemplateItemsT split;
    split.wordTemplate = wordTemplate;
    const char* item = wordTemplate;
    bool quoted = false;
    for (const char* at = wordTemplate;; ++at) {
        if (*at == '"') {
            quoted = !quoted;
        }
        if ((*at == ',' && !quoted) || *at == '\0') {
            const auto length = static_cast<std::size_t>(at - item);
            const bool word = length > 2 && item[0] == 'I' && item[1] == 'D';
            const std::int16_t wordId =
                word ? static_cast<std::int16_t>(std::atoi(std::string(item + 2, length - 2).c_str())) : -1;
            split.items.push_back({static_cast<std::size_t>(item - wordTemplate), length, wordId});
            if (word) {
                split.wordIds.push_back(wordId);
            }
            if (*at == '\0') {
                return split;
            }
            item = at + 1;
        }
    }
}

// The templates are the few constant texts above, each split on its first use; an export then only
// looks its template up among them.
const TemplateItemsT& itemsOf(const char* wordTemplate)
{
    thread_local std::vector<TemplateItemsT> known;
    for (const TemplateItemsT& entry : known) {
        if (entry.wordTemplate == wordTemplate) {
            return entry;
        }
    }
    known.push_back(splitTemplate(wordTemplate));
    return known.back();
}

// The stored record's line from its template without the words that hold no
// value: a reader takes a word that is there as a value, so a missing height
// or coordinate is left out of the line rather than written as 0. The kept
// items go straight into the encoder's writable copy of the template.
short scanStoredRecord(const char* wordTemplate, char* line)
{
    const TemplateItemsT& split = itemsOf(wordTemplate);
    if (!anyVsfWordMissing(split.wordIds)) {
        // Mostly every word has its value: the template goes whole.
        return scanTemplate(wordTemplate, line);
    }
    char kept[128];
    std::size_t length = 0;
    for (const TemplateItemsT::ItemT& item : split.items) {
        if (item.wordId >= 0 && isVsfWordMissing(item.wordId)) {
            continue;
        }
        const std::size_t needed = item.length + (length > 0 ? 1 : 0);
        if (length + needed >= sizeof kept) {
            break;
        }
        if (length > 0) {
            kept[length++] = ',';
        }
        std::memcpy(kept + length, wordTemplate + item.start, item.length);
        length += item.length;
    }
    kept[length] = '\0';
    return teskScanPrintFormat(kept, static_cast<unsigned short>(kVsfLineBytes), line);
}

} // namespace

const char* getVsfRecordTag(int recordCode)
{
    for (const RecordTagT& entry : kRecordTags) {
        if (entry.recordCode == recordCode) {
            return entry.tag;
        }
    }
    return nullptr;
}

short writeRecordTypeTag(std::int32_t recordCode)
{
    const char* tag = getVsfRecordTag(recordCode);
    if (tag == nullptr) {
        return kVsfNoTemplate;
    }
    // The tags above are shorter than this copy.
    char text[64];
    const std::size_t length = strnlen(tag, sizeof text - 1);
    std::memcpy(text, tag, length);
    text[length] = '\0';
    char* placeholder = static_cast<char*>(std::memchr(text, '&', length));
    if (placeholder != nullptr) {
        *placeholder = static_cast<char>('0' + outputContent());
    }
    return teskPrintDefinedFormat(text);
}

short buildDefinedFormatLine(char* line, std::int32_t recordCode, std::int32_t outputKind)
{
    if (line == nullptr) {
        return kVsfNoTemplate;
    }
    const LineTemplateT* lineTemplate = templateOf(recordCode);
    if (lineTemplate == nullptr) {
        return kVsfNoTemplate;
    }
    // The direct output reads the measurement just taken, not the words of the pool.
    return outputKind == kStoredRecordOutput ? scanStoredRecord(lineTemplate->storedRecord, line)
                                             : scanTemplate(lineTemplate->direct, line);
}

bool vsfLineWritesPointId(std::int32_t recordCode)
{
    const LineTemplateT* lineTemplate = templateOf(recordCode);
    if (lineTemplate == nullptr) {
        return false;
    }
    const std::string_view items(lineTemplate->storedRecord);
    for (std::size_t at = items.find("ID11"); at != std::string_view::npos; at = items.find("ID11", at + 1)) {
        const std::size_t end = at + 4;
        if ((at == 0 || items[at - 1] == ',') && (end == items.size() || items[end] == ',')) {
            return true;
        }
    }
    return false;
}

short buildFixedPointLine(char* line, int itemType)
{
    if (line == nullptr) {
        return kVsfNoTemplate;
    }
    if (itemType == kExtendedFixedPointItemType) {
        return scanStoredRecord(kExtendedFixedPointTemplate, line);
    }
    if (itemType == kFixedPointItemType) {
        return scanStoredRecord(kFixedPointTemplate, line);
    }
    return kVsfNoTemplate;
}
