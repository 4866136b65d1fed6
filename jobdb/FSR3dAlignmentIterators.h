#pragma once
// Cursors over the road-alignment databases (content type 4): the names of
// the alignment databases, and record cursors over their headers and elements.
// Item types once added stay for the life of a cursor.
#include <cstdint>

#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/ISJobIteratorC.h"

// The names of the alignment databases, each once.
class FSR3dJobIteratorC : public FSJobIteratorC {
protected:
    void selectContentTypes() override;
};

// Records of every alignment database.
class FSR3dItemIteratorC : public FSItemIteratorC {
public:
    bool first(bool goToLast) override;
};

// Alignment headers, optionally of one alignment database and of one kind.
class FSR3dAlignmentIteratorC : public FSR3dItemIteratorC {
public:
    static constexpr int kNameLength = 16;
    static constexpr std::int32_t kAnyKind = 2;

    // Over every alignment database; the kind filter stays in force.
    bool first(bool goToLast) override;
    // A name longer than 16 characters is cut; an empty one removes the restriction.
    void setAlignmentName(const char* name);
    void clearAlignmentName();
    // 0 horizontal, 1 vertical, 2 every kind.
    void setAttributeFilter(std::int32_t kind);
    // The header of one alignment.
    bool firstOfAlignment(const char* name);

private:
    void forget();

    std::uint8_t nameFilterSet_ = 0;
    std::int32_t nameLength_ = 0;
    char name_[kNameLength + 1] = {};
    std::int32_t kindFilter_ = kAnyKind;
};

// The headers plus one extra entry between the last and the first header (a
// list entry such as "no alignment"), passed only when enabled.
class FSR3dAlignmentIteratorExtendC : public FSR3dAlignmentIteratorC {
public:
    bool first(bool goToLast) override;
    void next() override;
    void prev() override;

    bool isOnExtraEntry() const { return onExtraEntry_ != 0; }
    void setExtraEntry(bool enabled) { extraEntryEnabled_ = enabled ? 1 : 0; }
    // From the last header backwards, the header whose database has this name (case-sensitive).
    bool findByName(const char* name);

private:
    std::uint8_t onExtraEntry_ = 1;
    std::uint8_t extraEntryEnabled_ = 0;
};

// Header and elements of alignment databases in stored order.
class FSR3dAlignmentSegmentIteratorC : public FSR3dItemIteratorC {
public:
    bool first(bool goToLast) override;
    // Every record of one alignment database: header, elements, end record.
    bool firstOfJob(const char* name);
};
