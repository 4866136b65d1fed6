#include "formats/landxml/SaxReader.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

#include "platform/FileSystem.h"

namespace {

// Namespace names and local names are joined by this character.
constexpr char kNamespaceSeparator = '\x01';

std::string localName(const XML_Char* name)
{
    const char* separator = std::strrchr(name, kNamespaceSeparator);
    return separator != nullptr ? separator + 1 : name;
}

struct ParseStateT {
    SaxContentHandlerC* handler;
    XML_Parser parser;
    bool refused = false;
};

void refuse(ParseStateT& state)
{
    state.refused = true;
    XML_StopParser(state.parser, XML_FALSE);
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& state = *static_cast<ParseStateT*>(data);
    SaxContentHandlerC::AttributesT list;
    for (int i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2) {
        list.emplace_back(localName(attributes[i]), attributes[i + 1]);
    }
    state.handler->startElement(localName(name), list);
}

void XMLCALL onEnd(void* data, const XML_Char* name)
{
    static_cast<ParseStateT*>(data)->handler->endElement(localName(name));
}

void XMLCALL onText(void* data, const XML_Char* text, int length)
{
    if (length > 0) {
        static_cast<ParseStateT*>(data)->handler->characters(text, static_cast<std::size_t>(length));
    }
}

void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    refuse(*static_cast<ParseStateT*>(data));
}

void XMLCALL onEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                      const XML_Char*, const XML_Char*)
{
    refuse(*static_cast<ParseStateT*>(data));
}

}  // namespace

bool SaxReaderC::parse(const std::string& document)
{
    XML_Parser parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    if (parser == nullptr) {
        return false;
    }
    ParseStateT state{&handler_, parser};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    XML_SetStartDoctypeDeclHandler(parser, onDoctype);
    XML_SetEntityDeclHandler(parser, onEntity);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    bool ok = true;
    // Fed in pieces: a document larger than an int can hold still reads.
    constexpr std::size_t kPiece = 1 << 20;
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(kPiece, document.size() - offset);
        const bool last = offset + length == document.size();
        ok = XML_Parse(parser, document.data() + offset, static_cast<int>(length), last ? XML_TRUE : XML_FALSE) ==
             XML_STATUS_OK;
        offset += length;
    } while (ok && offset < document.size());
    XML_ParserFree(parser);
    return ok && !state.refused;
}

bool SaxReaderC::parseFile(const std::wstring& instrumentPath)
{
    const auto bytes = platform::FileSystem::readFile(instrumentPath);
    return bytes && parse(*bytes);
}
