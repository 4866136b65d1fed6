// Stand-in until the measurement and thematic coding record classes exist: reads the point ids from the rows.
#include "jobdb/FSPointIdsStandIn.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSStorageManagerC.h"

namespace {
constexpr int kTextSize = 17;
constexpr int kMeasurementType = 10;
constexpr int kThematicCodingType = 13;
constexpr int kAttributeCount = 8;

void upperCase(char* text)
{
    for (; *text != '\0'; ++text) {
        *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
    }
}
} // namespace

bool fsMeasurementPointIdOfKey(const FSRecordKeyT& key, char* pointId)
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    int itemType = 0;
    if (!manager->getItemType(key, itemType) || itemType != kMeasurementType) {
        return false;
    }
    // A measurement's text id is its point id.
    const auto textId = manager->getTextIdOfKey(key);
    if (textId == nullptr) {
        return false;
    }
    std::memset(pointId, 0, kTextSize);
    std::memcpy(pointId, textId.get(), strnlen(textId.get(), kTextSize - 1));
    upperCase(pointId);
    return true;
}

bool fsCodedPointIdOfKey(const FSRecordKeyT& key, char* pointId)
{
    int itemType = 0;
    int flag = 0;
    std::vector<std::uint8_t> bytes;
    if (!FSStorageManagerC::getInstance()->readRecord(key, itemType, flag, bytes) ||
        itemType != kThematicCodingType) {
        return false;
    }
    // Fieldbook part, code, description, eight attribute values with their
    // kinds, then the coded point id.
    FSIStrStreamC stream(bytes.data(), bytes.size());
    char text[kTextSize];
    stream.getU8();
    stream.getUint32();
    stream.getU8();
    stream.getU8();
    stream.getText(text, sizeof text);
    stream.getText(text, sizeof text);
    for (int i = 0; i < kAttributeCount; ++i) {
        stream.getText(text, sizeof text);
        stream.getI8();
    }
    stream.getText(pointId, kTextSize);
    if (stream.isFailed()) {
        return false;
    }
    upperCase(pointId);
    return true;
}
