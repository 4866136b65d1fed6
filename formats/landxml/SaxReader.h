#pragma once
// A small event reader for XML documents over expat: the element starts with
// their attributes, the element ends and the character data, handed to a
// content handler. Names arrive without their namespace. Document type
// declarations and entity declarations are refused, so nothing outside the
// document is ever loaded and no entity expands.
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
    explicit SaxReaderC(SaxContentHandlerC& handler) : handler_(handler) {}
    // True when the whole text was read as a well-formed document.
    bool parse(const std::string& document);
    // True when the file could be read and parsed.
    bool parseFile(const std::wstring& instrumentPath);

private:
    SaxContentHandlerC& handler_;
};
