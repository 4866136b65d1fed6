/*
 * Reads and edits a keyed container laid out in memory as a header, an index table and a data
 * area. Attaching checks the magic, caches where index and data begin, and picks the accessor that
 * decodes entries; lookups then add an entry's offset to the start of the data. The sorted bit in
 * the header decides whether a lookup halves the index or walks it. Header getters read the
 * attached bytes on each call while the searches use cached positions, so a package whose layout
 * fields were changed must be attached again.
 */
#include "shell/resources/PackageC.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// The high byte comes first: 0x01 0x2C reads as 1 * 256 + 44 = 300.
unsigned short getBE16(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return static_cast<unsigned short>(b[0] * 256 + b[1]);
}

void putBE16(void* p, unsigned short v)
{
    auto* b = static_cast<unsigned char*>(p);
    b[0] = static_cast<unsigned char>(v >> 8);
    b[1] = static_cast<unsigned char>(v);
}

unsigned long getBE32(const void* p)
{
    return getBEn(p, 4);
}

void putBE32(void* p, unsigned long v)
{
    putBEn(p, v, 4);
}

// Shifts in the bytes from the most significant down: 00 01 02 gives 258. An n above 4 stops after
// the first four bytes, and an n of 0 gives 0.
unsigned long getBEn(const void* p, int n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    unsigned long v = 0;
    for (int i = 0; i < n && i < 4; ++i) {
        v = (v << 8) | b[i];
    }
    return v;
}

// Fills from the last byte back, so the lowest byte of v lands at the highest address: 0x1234 with
// n = 2 puts 0x34 in b[1], then 0x12 in b[0].
void putBEn(void* p, unsigned long v, int n)
{
    auto* b = static_cast<unsigned char*>(p);
    for (int i = (n < 4 ? n : 4) - 1; i >= 0; --i) {
        b[i] = static_cast<unsigned char>(v);
        v >>= 8;
    }
}

unsigned short MapEntry242AccessorC::getKey(const void* entry) const { return getBE16(entry); }
void MapEntry242AccessorC::setKey(void* entry, unsigned short key) const { putBE16(entry, key); }
unsigned long MapEntry242AccessorC::getOffset(const void* entry) const
{
    return getBE32(static_cast<const unsigned char*>(entry) + 2);
}
void MapEntry242AccessorC::setOffset(void* entry, unsigned long offset) const
{
    putBE32(static_cast<unsigned char*>(entry) + 2, offset);
}
unsigned long MapEntry242AccessorC::getLen(const void* entry) const
{
    return getBE16(static_cast<const unsigned char*>(entry) + 6);
}
void MapEntry242AccessorC::setLen(void* entry, unsigned long length) const
{
    // A length of 65540 (0x10004) would be stored as 4, so a writer must keep items to 65535
    // bytes.
    putBE16(static_cast<unsigned char*>(entry) + 6, static_cast<unsigned short>(length & 0xFFFF));
}

// One object serves all packages with this entry layout; their accessor_ points here without
// owning it.
MapEntry242AccessorC PackageC::g_MEA242;
MapEntryAccessorC* PackageC::s_pCurrentMea = nullptr;

namespace {
// Header field offsets.
constexpr int kTypeAt = 4;
constexpr int kNameAt = 8;
constexpr int kVersionAt = 16;
constexpr int kStatusAt = 18;
// This field has two bytes and the two sizes after it four each, which puts them at 22 and 26 and
// the count at 30.
constexpr int kHeaderSizeAt = 20;
constexpr int kIndexSizeAt = 22;
constexpr int kDataSizeAt = 26;
constexpr int kCountAt = 30;
// From here four one-byte fields: the distance between entries, then the widths of key, offset and
// length.
constexpr int kEntrySizeAt = 32;
constexpr int kSizeOfKeysAt = 33;
constexpr int kOffsetSizeAt = 34;
constexpr int kLenSizeAt = 35;
constexpr int kReservedAt = 36;
// The reserved field takes the four bytes from 36, which ends the header at 40.
constexpr std::uint64_t kHeaderBytes = 40;
} // namespace

// The pointer is shared by all packages. sortKeys sets it anew before it sorts, so clearing it
// here loses nothing a later sort needs.
PackageC::PackageC()
{
    s_pCurrentMea = nullptr;
}

// Answers -1 for yes and 0 for no, unlike attach, where -1 means failure. Four bytes at p must be
// readable.
int PackageC::isPackage(const void* p)
{
    if (p == nullptr) {
        return 0;
    }
    return getBE32(p) == kMagic ? -1 : 0;
}

// Looks at the memory on each call, so a header whose magic is overwritten after attaching makes
// getCount drop to 0, and the searches end before they touch an entry.
bool PackageC::hasMagic() const
{
    return header_ != nullptr && getBE32(header_) == kMagic;
}

// Uses the sizes in the header without measuring them against the block; the form that takes a
// size does that first. With a header of 40 bytes and three entries of 8, the index starts at 40
// and the data at 40 + 24 = 64.
int PackageC::attach(void* package)
{
    if (!isPackage(package)) {
        detach();
        return -1;
    }
    // Set before the steps below, since bytes() and the width getters read through header_.
    header_ = package;
    auto* b = bytes();
    const unsigned long headerSize = getBE16(b + kHeaderSizeAt);
    indexTableSize_ = getBE32(b + kIndexSizeAt);
    dataSize_ = getBE32(b + kDataSizeAt);
    entrySize_ = b[kEntrySizeAt];
    index_ = b + headerSize;
    data_ = static_cast<unsigned char*>(index_) + indexTableSize_;
    reserved_ = 0;
    return setMapEntryAccessor(nullptr);
}

// Measures the three areas against size, then the entries against the index table, then attaches
// and measures each item against the data area. A refusal at any stage leaves the package
// detached.
int PackageC::attach(const void* package, unsigned long size)
{
    // Everything below is measured against size before a pointer is formed.
    const auto* b = static_cast<const unsigned char*>(package);
    if (b == nullptr || size < kHeaderBytes || !isPackage(b)) {
        detach();
        return -1;
    }
    // Sums in 64 bits cannot wrap here: an index size of 0xFFFFFFF0 plus 0x20 would come to 0x10
    // in 32 bits and pass the test below.
    const std::uint64_t headerSize = getBE16(b + kHeaderSizeAt);
    const std::uint64_t indexSize = getBE32(b + kIndexSizeAt);
    const std::uint64_t dataSize = getBE32(b + kDataSizeAt);
    const std::uint64_t count = getBE16(b + kCountAt);
    const std::uint64_t entrySize = b[kEntrySizeAt];
    if (headerSize + indexSize + dataSize > size) {
        detach();
        return -1;
    }
    // The first test covers the 8 bytes read from the last entry even when entries lie closer
    // together: three entries 4 apart need 2 * 4 + 8 = 16 bytes, not 12. The second covers wider
    // spacing. Testing count first keeps count - 1 from wrapping.
    if (count > 0 && ((count - 1) * entrySize + 8 > indexSize || count * entrySize > indexSize)) {
        detach();
        return -1;
    }
    if (attach(const_cast<unsigned char*>(b)) != 0) {
        return -1;
    }
    // Items are checked last because attach chooses the accessor that decodes them. An item may
    // end exactly where the data area does: in 100 bytes, offset 90 passes with length 10 but not
    // with 11.
    for (std::uint64_t n = 0; n < count; ++n) {
        const void* entry = getMapEntryPtr(static_cast<unsigned short>(n));
        if (std::uint64_t(accessor_->getOffset(entry)) + accessor_->getLen(entry) > dataSize) {
            detach();
            return -1;
        }
    }
    return 0;
}

// Both sizes are cached as the caller gives them; the header supplies only the magic, the entry
// spacing and the field widths.
int PackageC::attach(void* header, void* index, unsigned long indexSize, void* data, unsigned long dataSize)
{
    if (header == nullptr || index == nullptr || data == nullptr || !isPackage(header)) {
        detach();
        return -1;
    }
    header_ = header;
    index_ = index;
    indexTableSize_ = indexSize;
    data_ = data;
    dataSize_ = dataSize;
    entrySize_ = bytes()[kEntrySizeAt];
    reserved_ = 0;
    return setMapEntryAccessor(nullptr);
}

// Forgets the memory without writing to it. With header_ null the count is 0, so a lookup finds
// nothing before it would need the null accessor_.
void PackageC::detach()
{
    header_ = nullptr;
    index_ = nullptr;
    indexTableSize_ = 0;
    data_ = nullptr;
    dataSize_ = 0;
    entrySize_ = 0;
    accessor_ = nullptr;
}

// An accessor passed in is taken as it is. With null, the widths in the header decide: 2, 4 and 2
// bytes is the one layout known, and any other leaves the package detached.
int PackageC::setMapEntryAccessor(MapEntryAccessorC* accessor)
{
    if (accessor != nullptr) {
        accessor_ = accessor;
        return 0;
    }
    if (getKeySize() == 2 && getOffsetSize() == 4 && getLenSize() == 2) {
        accessor_ = &g_MEA242;
        return 0;
    }
    detach();
    return -1;
}

// A miss gives null, 0 and -1. An empty item also has length 0 but returns 0, so callers go by the
// return value.
int PackageC::lookup(unsigned short key, void*& data, unsigned long& length) const
{
    // The flag is taken as given: binarySearch can miss a key in an unordered index that
    // linearSearch would find.
    const void* entry = (getStatus() & kStatusSorted) ? binarySearch(key) : linearSearch(key);
    if (entry == nullptr) {
        data = nullptr;
        length = 0;
        return -1;
    }
    data = static_cast<unsigned char*>(data_) + accessor_->getOffset(entry);
    length = accessor_->getLen(entry);
    return 0;
}

// Decodes entry n in index order and returns 0. The package must be attached, because accessor_ is
// used without a test.
int PackageC::getPackageItem(unsigned short n, unsigned short& key, void*& data, unsigned long& length) const
{
    const void* entry = getMapEntryPtr(n);
    key = accessor_->getKey(entry);
    data = static_cast<unsigned char*>(data_) + accessor_->getOffset(entry);
    length = accessor_->getLen(entry);
    return 0;
}

unsigned short PackageC::getCount() const
{
    return hasMagic() ? getBE16(bytes() + kCountAt) : 0;
}

int PackageC::isEmpty() const
{
    return getCount() == 0 ? -1 : 0;
}

// Adds the sizes stored in the header, not the cached ones: 40 + 24 + 100 gives 164.
unsigned long PackageC::getPackageSize() const
{
    return getHeaderSize() + getIndexTableSize() + getDataSize();
}

unsigned long PackageC::getMagic() const { return header_ ? getBE32(header_) : 0; }
void PackageC::setMagic(unsigned long magic) { if (header_) putBE32(header_, magic); }
unsigned long PackageC::getType() const { return header_ ? getBE32(bytes() + kTypeAt) : 0; }
void PackageC::setType(unsigned long type) { if (header_) putBE32(bytes() + kTypeAt, type); }
// Points into the header itself. No terminating zero is promised, so a reader must stop after 8
// bytes.
unsigned char* PackageC::getName() const { return header_ ? bytes() + kNameAt : nullptr; }
void PackageC::setName(const unsigned char* name)
{
    if (header_ && name) {
        // Exactly 8 bytes are read, so the caller pads a shorter name.
        std::memcpy(bytes() + kNameAt, name, 8);
    }
}
unsigned short PackageC::getVersion() const { return header_ ? getBE16(bytes() + kVersionAt) : 0; }
void PackageC::setVersion(unsigned short version) { if (header_) putBE16(bytes() + kVersionAt, version); }
unsigned short PackageC::getStatus() const { return header_ ? getBE16(bytes() + kStatusAt) : 0; }
void PackageC::setStatus(unsigned short status) { if (header_) putBE16(bytes() + kStatusAt, status); }
unsigned long PackageC::getHeaderSize() const { return header_ ? getBE16(bytes() + kHeaderSizeAt) : 0; }
void PackageC::setHeaderSize(unsigned long size)
{
    if (header_) putBE16(bytes() + kHeaderSizeAt, static_cast<unsigned short>(size & 0xFFFF));
}
unsigned long PackageC::getIndexTableSize() const { return header_ ? getBE32(bytes() + kIndexSizeAt) : 0; }
void PackageC::setIndexTableSize(unsigned long size) { if (header_) putBE32(bytes() + kIndexSizeAt, size); }
unsigned long PackageC::getDataSize() const { return header_ ? getBE32(bytes() + kDataSizeAt) : 0; }
void PackageC::setDataSize(unsigned long size) { if (header_) putBE32(bytes() + kDataSizeAt, size); }
unsigned short PackageC::getNumOfEntries() const { return getCount(); }
void PackageC::setNumOfEntries(unsigned short count) { if (header_) putBE16(bytes() + kCountAt, count); }
unsigned char PackageC::getMapEntrySize() const { return header_ ? bytes()[kEntrySizeAt] : 0; }
void PackageC::setMapEntrySize(unsigned char size) { if (header_) bytes()[kEntrySizeAt] = size; }
unsigned char PackageC::getKeySize() const { return header_ ? bytes()[kSizeOfKeysAt] : 0; }
void PackageC::setKeySize(unsigned char size) { if (header_) bytes()[kSizeOfKeysAt] = size; }
unsigned char PackageC::getOffsetSize() const { return header_ ? bytes()[kOffsetSizeAt] : 0; }
void PackageC::setOffsetSize(unsigned char size) { if (header_) bytes()[kOffsetSizeAt] = size; }
unsigned char PackageC::getLenSize() const { return header_ ? bytes()[kLenSizeAt] : 0; }
void PackageC::setLenSize(unsigned char size) { if (header_) bytes()[kLenSizeAt] = size; }
unsigned long PackageC::getReserved() const { return header_ ? getBE32(bytes() + kReservedAt) : 0; }
void PackageC::setReserved(unsigned long reserved) { if (header_) putBE32(bytes() + kReservedAt, reserved); }

// Moves whole entries and leaves the data area alone, since each entry carries its offset along.
// qsort promises no order among equal keys, so a different duplicate may be found afterwards.
void PackageC::sortKeys()
{
    // qsort hands its comparison no context, so the accessor travels through the static pointer
    // and must be set before the call.
    s_pCurrentMea = accessor_;
    const unsigned short count = getCount();
    const unsigned char stride = getMapEntrySize();
    if (count > 1 && stride > 0 && index_ != nullptr) {
        std::qsort(index_, count, stride, compareMapKeys);
    }
}

// Steps by the spacing cached when attaching: at 8 bytes, entry 3 starts at 24. The caller keeps n
// below the count.
void* PackageC::getMapEntryPtr(unsigned short n) const
{
    return static_cast<unsigned char*>(index_) + static_cast<unsigned long>(entrySize_) * n;
}

// Takes the first match in index order, so among duplicates the lowest entry number wins.
void* PackageC::linearSearch(unsigned short key) const
{
    const unsigned short count = getCount();
    for (unsigned short n = 0; n < count; ++n) {
        void* entry = getMapEntryPtr(n);
        if (accessor_->getKey(entry) == key) {
            return entry;
        }
    }
    return nullptr;
}

// Each round keeps count equal to high - low + 1. A search for 40 in 10, 20, 30, 40 passes entry 1
// (20) and entry 2 (30) as too small and matches entry 3, the last one left. In 7, 7, 7 it meets
// entry 1 first, where linearSearch gives entry 0.
void* PackageC::binarySearch(unsigned short key) const
{
    // The halving rule is kept exactly: with duplicate keys stored files may
    // rely on which entry it meets first. Positions are entry numbers, so the
    // range may end before the first entry without forming a pointer there.
    long count = getCount();
    if (count == 0) {
        return nullptr;
    }
    // Every text of a new dialog is looked up here: the entries are reached and
    // compared in place rather than through the members that do the same.
    unsigned char* const index = static_cast<unsigned char*>(index_);
    const unsigned long entrySize = entrySize_;
    const MapEntryAccessorC* const accessor = accessor_;
    auto entryAt = [&](long n) -> void* { return index + entrySize * static_cast<unsigned short>(n); };
    auto compare = [&](const void* entry) { return static_cast<int>(key) - static_cast<int>(accessor->getKey(entry)); };
    long low = 0;
    long high = count - 1;
    while (low <= high) {
        const long half = count / 2;
        // One entry is left: it matches or the key is absent.
        if (half == 0) {
            if (count == 0) {
                return nullptr;
            }
            void* entry = entryAt(low);
            return compare(entry) == 0 ? entry : nullptr;
        }
        // below counts the entries left of mid and half those right of it: 5 entries split into 2
        // and 2, 4 entries into 1 and 2.
        const long below = (count & 1) ? half : half - 1;
        const long mid = low + below;
        void* entry = entryAt(mid);
        const int comparison = compare(entry);
        if (comparison == 0) {
            return entry;
        }
        if (comparison < 0) {
            high = mid - 1;
            count = below;
        } else {
            low = mid + 1;
            count = half;
        }
    }
    return nullptr;
}

// Both keys widen to int, so the difference runs from -65535 to 65535 and cannot overflow.
int PackageC::compareKeyToMapEntry(unsigned short key, const void* entry) const
{
    return static_cast<int>(key) - static_cast<int>(accessor_->getKey(entry));
}

// The comparison sortKeys gives to qsort. Without a shared accessor all entries count as equal,
// and nothing is decoded.
int PackageC::compareMapKeys(const void* a, const void* b)
{
    if (s_pCurrentMea == nullptr) {
        return 0;
    }
    return static_cast<int>(s_pCurrentMea->getKey(a)) - static_cast<int>(s_pCurrentMea->getKey(b));
}
