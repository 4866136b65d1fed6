// Stand-in until the thematic coding record class exists: reads the coded point id from the stored bytes.
#include "jobdb/FSPointIdsStandIn.h"

#include <vector>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSStorageManagerC.h"

namespace {
constexpr int kTextSize = 17;
constexpr int kThematicCodingType = 13;
constexpr int kAttributeCount = 8;
} // namespace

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
    return !stream.isFailed();
}
