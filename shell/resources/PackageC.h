#pragma once
// A package: a keyed container of raw byte items in one block of memory (a
// 40-byte header, an index table of key/offset/length entries, a data area).
// Language files are packages whose items are packages. PackageC never owns
// the memory it is attached to. Every multi-byte field is big-endian and read
// byte by byte, because the header fields at 22 and 26 are not aligned.
#include "platform/Visibility.h"

// Byte-order codecs of the package code.
unsigned short getBE16(const void* p);
void putBE16(void* p, unsigned short v);
unsigned long getBE32(const void* p);
void putBE32(void* p, unsigned long v);
unsigned long getBEn(const void* p, int n);      // n from 0 to 4
void putBEn(void* p, unsigned long v, int n);    // the low n bytes of v

// Reader and writer of one index entry; holds no data.
class STATION_EXPORT MapEntryAccessorC {
public:
    virtual ~MapEntryAccessorC() = default;
    virtual unsigned short getSizeOf() const = 0;
    virtual unsigned short getKeySize() const = 0;
    virtual unsigned short getOffsetSize() const = 0;
    virtual unsigned short getLenSize() const = 0;
    virtual unsigned short getKey(const void* entry) const = 0;
    virtual void setKey(void* entry, unsigned short key) const = 0;
    virtual unsigned long getOffset(const void* entry) const = 0;
    virtual void setOffset(void* entry, unsigned long offset) const = 0;
    virtual unsigned long getLen(const void* entry) const = 0;
    virtual void setLen(void* entry, unsigned long length) const = 0;
};

// The standard entry: key u16 at 0, data offset u32 at 2, item length u16 at 6.
class STATION_EXPORT MapEntry242AccessorC : public MapEntryAccessorC {
public:
    unsigned short getSizeOf() const override { return 8; }
    unsigned short getKeySize() const override { return 2; }
    unsigned short getOffsetSize() const override { return 4; }
    unsigned short getLenSize() const override { return 2; }
    unsigned short getKey(const void* entry) const override;
    void setKey(void* entry, unsigned short key) const override;
    unsigned long getOffset(const void* entry) const override;
    void setOffset(void* entry, unsigned long offset) const override;
    unsigned long getLen(const void* entry) const override;
    void setLen(void* entry, unsigned long length) const override; // stores the low 16 bits
};

class STATION_EXPORT PackageC {
public:
    static constexpr unsigned long kMagic = 0x50434B47; // "PCKG"
    static constexpr unsigned short kStatusSorted = 0x0001;

    PackageC();
    PackageC(const PackageC& other) = default;
    PackageC& operator=(const PackageC& other) = default;
    ~PackageC() = default; // the memory belongs to whoever attached it

    // A complete package in one block; 0 on success, -1 (detached) on failure.
    int attach(void* package);
    // The same for a block of known size read from outside (a language file):
    // refused unless the header, the index table, the data area and every
    // entry's item lie within the size bytes.
    int attach(const void* package, unsigned long size);
    // Header, index table and data area in three places.
    int attach(void* header, void* index, unsigned long indexSize, void* data, unsigned long dataSize);
    void detach();
    static int isPackage(const void* p);

    int lookup(unsigned short key, void*& data, unsigned long& length) const;
    // The caller keeps n below getCount().
    int getPackageItem(unsigned short n, unsigned short& key, void*& data, unsigned long& length) const;
    unsigned short getCount() const;
    int isEmpty() const;
    unsigned long getPackageSize() const;

    static unsigned long getSizeOfPackageHeader() { return 40; }

    // Header fields; getters give 0 and setters do nothing while detached. The
    // setters write into the attached memory, not into the cached fields.
    unsigned long getMagic() const;
    void setMagic(unsigned long magic);
    unsigned long getType() const;
    void setType(unsigned long type);
    unsigned char* getName() const;
    void setName(const unsigned char* name); // 8 raw bytes
    unsigned short getVersion() const;
    void setVersion(unsigned short version);
    unsigned short getStatus() const;
    void setStatus(unsigned short status);
    unsigned long getHeaderSize() const;
    void setHeaderSize(unsigned long size);
    unsigned long getIndexTableSize() const;
    void setIndexTableSize(unsigned long size);
    unsigned long getDataSize() const;
    void setDataSize(unsigned long size);
    unsigned short getNumOfEntries() const;
    void setNumOfEntries(unsigned short count);
    unsigned char getMapEntrySize() const;
    void setMapEntrySize(unsigned char size);
    unsigned char getKeySize() const;
    void setKeySize(unsigned char size);
    unsigned char getOffsetSize() const;
    void setOffsetSize(unsigned char size);
    unsigned char getLenSize() const;
    void setLenSize(unsigned char size);
    unsigned long getReserved() const;
    void setReserved(unsigned long reserved);

    // Sorts the index by ascending key; the status bit is left to the writer.
    void sortKeys();

    static MapEntry242AccessorC g_MEA242;
    static MapEntryAccessorC* s_pCurrentMea;

protected:
    void* getMapEntryPtr(unsigned short n) const;
    void* linearSearch(unsigned short key) const;
    void* binarySearch(unsigned short key) const;
    int compareKeyToMapEntry(unsigned short key, const void* entry) const;
    static int compareMapKeys(const void* a, const void* b);
    virtual int setMapEntryAccessor(MapEntryAccessorC* accessor);

private:
    bool hasMagic() const;
    unsigned char* bytes() const { return static_cast<unsigned char*>(header_); }

    void* header_ = nullptr;
    unsigned short entrySize_ = 0;
    void* index_ = nullptr;
    unsigned long indexTableSize_ = 0;
    void* data_ = nullptr;
    unsigned long dataSize_ = 0;
    unsigned long reserved_ = 0;
    MapEntryAccessorC* accessor_ = nullptr;
};
