// Stand-in for the record-type tags; see the header.
#include "formats/VsfRecordTags.h"

const char* getVsfRecordTag(int recordType) { return recordType == 12 ? "#Code&#" : nullptr; }
