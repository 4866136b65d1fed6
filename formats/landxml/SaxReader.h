#pragma once
// A small event reader for XML documents over expat: the element starts with
// their attributes, the element ends and the character data, handed to a
// content handler. Names arrive without their namespace. Document type
// declarations and entity declarations are refused, so nothing outside the
// document is ever loaded and no entity expands.
#include <cstddef>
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
    explicit SaxReaderC(SaxContentHandlerC& handler);
    ~SaxReaderC();
    SaxReaderC(const SaxReaderC&) = delete;
    SaxReaderC& operator=(const SaxReaderC&) = delete;

    // True when the whole text was read as a well-formed document.
    bool parse(const std::string& document);
    // True when the file could be read and parsed.
    bool parseFile(const std::wstring& instrumentPath);
    // A document handed over in pieces as it arrives, last with the piece that
    // ends it: false as soon as what came so far cannot begin a well-formed
    // document, and at the end when it is not one. After the last piece, or
    // a false answer, the next piece begins a new document.
    bool feed(const char* text, std::size_t length, bool last);

    // The parser of a document under way, beside the reader's callbacks.
    struct StateT;

private:
    SaxContentHandlerC& handler_;
    std::unique_ptr<StateT> state_;
};
