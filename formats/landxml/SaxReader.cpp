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

}  // namespace

struct SaxReaderC::StateT {
    SaxContentHandlerC* handler = nullptr;
    XML_Parser parser = nullptr;
    bool refused = false;

    ~StateT()
    {
        if (parser != nullptr) {
            XML_ParserFree(parser);
        }
    }
};

namespace {

using ParseStateT = SaxReaderC::StateT;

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

SaxReaderC::SaxReaderC(SaxContentHandlerC& handler) : handler_(handler) {}

SaxReaderC::~SaxReaderC() = default;

bool SaxReaderC::feed(const char* text, std::size_t length, bool last)
{
    if (state_ == nullptr) {
        auto state = std::make_unique<StateT>();
        state->handler = &handler_;
        state->parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
        if (state->parser == nullptr) {
            return false;
        }
        XML_Parser parser = state->parser;
        XML_SetUserData(parser, state.get());
        XML_SetElementHandler(parser, onStart, onEnd);
        XML_SetCharacterDataHandler(parser, onText);
        XML_SetStartDoctypeDeclHandler(parser, onDoctype);
        XML_SetEntityDeclHandler(parser, onEntity);
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
        state_ = std::move(state);
    }
    bool ok = true;
    // Fed in pieces an int can count: a document larger than that still reads.
    constexpr std::size_t kPiece = 1 << 20;
    std::size_t offset = 0;
    do {
        const std::size_t piece = std::min(kPiece, length - offset);
        const bool end = last && offset + piece == length;
        ok = XML_Parse(state_->parser, text + offset, static_cast<int>(piece), end ? XML_TRUE : XML_FALSE) ==
                 XML_STATUS_OK &&
             !state_->refused;
        offset += piece;
    } while (ok && offset < length);
    if (!ok || last) {
        state_.reset();
    }
    return ok;
}

bool SaxReaderC::parse(const std::string& document)
{
    state_.reset();
    return feed(document.data(), document.size(), true);
}

bool SaxReaderC::parseFile(const std::wstring& instrumentPath)
{
    const auto bytes = platform::FileSystem::readFile(instrumentPath);
    return bytes && parse(*bytes);
}
