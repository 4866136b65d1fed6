#pragma once
// A small event reader for XML documents over expat: the element starts with
// their attributes, the element ends and the character data, handed to a
// content handler. Names arrive without their namespace. Document type
// declarations and entity declarations are refused, so nothing outside the
// document is ever loaded and no entity expands.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SaxContentHandlerC {
public:
    using AttributesT = std::vector<std::pair<std::string, std::string>>;

    virtual ~SaxContentHandlerC() = default;
    // Texts are UTF-8 as the parser delivers them.
    virtual void startElement(const std::string& localName, const AttributesT& attributes) = 0;
    virtual void endElement(const std::string& localName) = 0;
    virtual void characters(const char* text, std::size_t length) = 0;
};

class SaxReaderC {
public:
    // What a document from outside may hold; beyond it the document is
    // refused, so that the memory of a read stays bounded whatever the input.
    // The value of one attribute.
    static constexpr std::size_t kMaxAttributeBytes = std::size_t{64} << 10;
    // What the parser holds of one unfinished piece of markup: a start tag
    // with all of its attributes, a comment or a processing instruction.
    static constexpr std::size_t kMaxMarkupBytes = std::size_t{1} << 20;
    // The character data of one element between two of its tags.
    static constexpr std::size_t kMaxTextBytes = std::size_t{4} << 20;
    // Elements open at once.
    static constexpr int kMaxDepth = 256;
    // A file is read and parsed in pieces of this size.
    static constexpr std::size_t kReadBlockBytes = std::size_t{64} << 10;

    // Why the last document was refused.
    enum class RefusalT { kNone, kUnreadable, kNotWellFormed, kTooLong, kTooDeep };

    explicit SaxReaderC(SaxContentHandlerC& handler);
    ~SaxReaderC();
    SaxReaderC(const SaxReaderC&) = delete;
    SaxReaderC& operator=(const SaxReaderC&) = delete;

    // True when the whole text was read as a well-formed document.
    bool parse(const std::string& document);
    // True when the file could be read and parsed.
    bool parseFile(const std::wstring& instrumentPath);
    // The same, a block of the file at a time: openFile, then readNextBlock
    // until it answers other than kMore; the handler hears what each block
    // holds before the next one is read.
    enum class BlockT { kMore, kEnd, kFailed };
    bool openFile(const std::wstring& instrumentPath);
    BlockT readNextBlock();
    // The bytes of the file read so far and their checksum (64-bit FNV-1a),
    // by which a second reading tells that it read the file the first one checked.
    std::uint64_t bytesRead() const { return bytesRead_; }
    std::uint64_t checksum() const { return checksum_; }
    // A document handed over in pieces as it arrives, last with the piece that
    // ends it: false as soon as what came so far cannot begin a well-formed
    // document, and at the end when it is not one. After the last piece, or
    // a false answer, the next piece begins a new document.
    bool feed(const char* text, std::size_t length, bool last);
    RefusalT refusal() const { return refusal_; }

    // The parser of a document under way, beside the reader's callbacks.
    struct StateT;

private:
    void closeFile();

    SaxContentHandlerC& handler_;
    std::unique_ptr<StateT> state_;
    RefusalT refusal_ = RefusalT::kNone;
    std::FILE* file_ = nullptr;
    std::vector<char> block_;
    std::uint64_t bytesRead_ = 0;
    std::uint64_t checksum_ = 0;
};
