/*
 * Drives expat over a document and passes its events on to the content handler, refusing input
 * that exceeds the size limits. A file goes from openFile through readNextBlock into feed, a
 * string from parse straight into feed; feed hands pieces to expat, whose callbacks reach the
 * handler through StateT. A callback cannot return an error, so it records a refusal in StateT and
 * stops the parser, and feed then copies the reason to the reader. The handler hears events as
 * they are parsed, so it may already have received part of a document that is refused later.
 */
#include "formats/landxml/SaxReader.h"

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/FileSystem.h"

namespace {

// Namespace names and local names are joined by this character.
constexpr char kNamespaceSeparator = '\x01';

// In namespace mode expat delivers the namespace URI, the separator and the local name in one
// string. A name without a namespace has no separator and is returned whole.
std::string localName(const XML_Char* name)
{
    const char* separator = std::strrchr(name, kNamespaceSeparator);
    return separator != nullptr ? separator + 1 : name;
}

}  // namespace

// Lives from the first piece of a document until its last piece or a failure. Its destructor frees
// the parser, so resetting the pointer is all it takes to abandon a document.
struct SaxReaderC::StateT {
    SaxContentHandlerC* handler = nullptr;
    XML_Parser parser = nullptr;
    RefusalT refusal = RefusalT::kNone;
    int depth = 0;
    // Bytes handed to the parser, and where the last piece it reported ended:
    // what lies between is held by the parser as unfinished markup.
    std::uint64_t fed = 0;
    std::uint64_t reported = 0;
    // Counts since the last start or end tag. Expat may deliver one run of text in several calls,
    // and a comment in between does not restart the count.
    std::size_t textBytes = 0;

    ~StateT()
    {
        if (parser != nullptr) {
            XML_ParserFree(parser);
        }
    }
};

namespace {

using ParseStateT = SaxReaderC::StateT;

// The first reason is kept because expat may still make some callbacks after it is stopped.
// XML_FALSE makes the stop final, and XML_Parse then reports an error.
void refuse(ParseStateT& state, SaxReaderC::RefusalT why)
{
    if (state.refusal == SaxReaderC::RefusalT::kNone) {
        state.refusal = why;
    }
    XML_StopParser(state.parser, XML_FALSE);
}

// Moves the mark to the end of the current event: one at byte 100 that is 20 bytes long gives 120.
// The maximum keeps the mark from going back, and a negative index means that expat has no
// position.
void noteReported(ParseStateT& state)
{
    const XML_Index at = XML_GetCurrentByteIndex(state.parser);
    if (at >= 0) {
        state.reported = std::max<std::uint64_t>(state.reported, static_cast<std::uint64_t>(at) +
                                                                      static_cast<std::uint64_t>(
                                                                          std::max(0, XML_GetCurrentByteCount(state.parser))));
    }
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& state = *static_cast<ParseStateT*>(data);
    noteReported(state);
    state.textBytes = 0;
    if (++state.depth > SaxReaderC::kMaxDepth) {
        refuse(state, SaxReaderC::RefusalT::kTooDeep);
        return;
    }
    SaxContentHandlerC::AttributesT list;
    // Expat passes names and values alternately, ended by a null pointer. Each value is measured
    // before it is copied; one of exactly kMaxAttributeBytes still passes.
    for (int i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2) {
        if (std::strlen(attributes[i + 1]) > SaxReaderC::kMaxAttributeBytes) {
            refuse(state, SaxReaderC::RefusalT::kTooLong);
            return;
        }
        list.emplace_back(localName(attributes[i]), attributes[i + 1]);
    }
    state.handler->startElement(localName(name), list);
}

void XMLCALL onEnd(void* data, const XML_Char* name)
{
    auto& state = *static_cast<ParseStateT*>(data);
    noteReported(state);
    state.textBytes = 0;
    --state.depth;
    state.handler->endElement(localName(name));
}

void XMLCALL onText(void* data, const XML_Char* text, int length)
{
    auto& state = *static_cast<ParseStateT*>(data);
    noteReported(state);
    if (length <= 0) {
        return;
    }
    state.textBytes += static_cast<std::size_t>(length);
    if (state.textBytes > SaxReaderC::kMaxTextBytes) {
        refuse(state, SaxReaderC::RefusalT::kTooLong);
        return;
    }
    // The text is not null-terminated and may be just a part of the run, so a handler that needs
    // the whole text has to join the parts until the next tag.
    state.handler->characters(text, static_cast<std::size_t>(length));
}

// Comments, processing instructions, the XML declaration and white space
// outside the root element: nothing the handler sees, but read.
void XMLCALL onOther(void* data, const XML_Char*, int) { noteReported(*static_cast<ParseStateT*>(data)); }

// The refusal comes at the start of the declaration, and the caller sees it as kNotWellFormed,
// even if the document's syntax is correct.
void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    refuse(*static_cast<ParseStateT*>(data), SaxReaderC::RefusalT::kNotWellFormed);
}

void XMLCALL onEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                      const XML_Char*, const XML_Char*)
{
    refuse(*static_cast<ParseStateT*>(data), SaxReaderC::RefusalT::kNotWellFormed);
}

}  // namespace

SaxReaderC::SaxReaderC(SaxContentHandlerC& handler) : handler_(handler) {}

// Defined here because deleting state_ needs the complete StateT, which the header only declares.
SaxReaderC::~SaxReaderC() { closeFile(); }

bool SaxReaderC::feed(const char* text, std::size_t length, bool last)
{
    if (state_ == nullptr) {
        refusal_ = RefusalT::kNone;
        auto state = std::make_unique<StateT>();
        state->handler = &handler_;
        state->parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
        if (state->parser == nullptr) {
            refusal_ = RefusalT::kUnreadable;
            return false;
        }
        XML_Parser parser = state->parser;
        XML_SetUserData(parser, state.get());
        XML_SetElementHandler(parser, onStart, onEnd);
        XML_SetCharacterDataHandler(parser, onText);
        // Without this handler, comments and processing instructions would not advance the
        // reported mark, and a long row of them would count as one unfinished piece of markup.
        XML_SetDefaultHandlerExpand(parser, onOther);
        XML_SetStartDoctypeDeclHandler(parser, onDoctype);
        XML_SetEntityDeclHandler(parser, onEntity);
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 6)
        // Every piece is parsed as it comes, so that what the parser holds is what is unfinished.
        XML_SetReparseDeferralEnabled(parser, XML_FALSE);
#endif
        // The move changes only the owner: the object stays at its address, so the pointer given
        // to XML_SetUserData remains valid.
        state_ = std::move(state);
    }
    bool ok = true;
    // Fed in bounded pieces, so that markup growing past its limit is refused
    // before the parser has taken much more of it.
    std::size_t offset = 0;
    // The body runs once even for a length of 0, so that an empty last piece still tells expat
    // that the document has ended. A last piece of 150000 bytes goes in as 65536, 65536 and 18928,
    // and only the third is marked as the end.
    do {
        const std::size_t piece = std::min(kReadBlockBytes, length - offset);
        const bool end = last && offset + piece == length;
        ok = XML_Parse(state_->parser, text + offset, static_cast<int>(piece), end ? XML_TRUE : XML_FALSE) ==
                 XML_STATUS_OK &&
             state_->refusal == RefusalT::kNone;
        offset += piece;
        state_->fed += piece;
        // fed must be raised before this subtraction: the callbacks may have moved reported into
        // the piece just parsed, and the unsigned difference would wrap.
        if (ok && state_->fed - state_->reported > kMaxMarkupBytes) {
            state_->refusal = RefusalT::kTooLong;
            ok = false;
        }
    } while (ok && offset < length);
    // Copied before the state is released below. Without a recorded refusal the error is expat's
    // own.
    if (!ok) {
        refusal_ = state_->refusal != RefusalT::kNone ? state_->refusal : RefusalT::kNotWellFormed;
    }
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
    if (!openFile(instrumentPath)) {
        return false;
    }
    BlockT read = BlockT::kMore;
    while ((read = readNextBlock()) == BlockT::kMore) {
    }
    return read == BlockT::kEnd;
}

namespace {
constexpr std::uint64_t kChecksumStart = 14695981039346656037ull;
constexpr std::uint64_t kChecksumPrime = 1099511628211ull;
} // namespace

bool SaxReaderC::openFile(const std::wstring& instrumentPath)
{
    closeFile();
    state_.reset();
    bytesRead_ = 0;
    checksum_ = kChecksumStart;
    // Set in advance for the failing return below, and cleared once the file is open.
    refusal_ = RefusalT::kUnreadable;
    file_ = platform::FileSystem::openForReading(instrumentPath);
    if (file_ == nullptr) {
        return false;
    }
    block_.resize(kReadBlockBytes);
    refusal_ = RefusalT::kNone;
    return true;
}

SaxReaderC::BlockT SaxReaderC::readNextBlock()
{
    // Also the answer to a call after kEnd, since the file is closed by then.
    if (file_ == nullptr) {
        return BlockT::kFailed;
    }
    const std::size_t got = std::fread(block_.data(), 1, block_.size(), file_);
    if (got < block_.size() && std::ferror(file_) != 0) {
        closeFile();
        state_.reset();
        refusal_ = RefusalT::kUnreadable;
        return BlockT::kFailed;
    }
    // Counted before parsing, so the count and checksum include a block that feed then refuses.
    bytesRead_ += got;
    for (std::size_t i = 0; i < got; ++i) {
        checksum_ = (checksum_ ^ static_cast<unsigned char>(block_[i])) * kChecksumPrime;
    }
    // A short read without an error is the end of the file. A file of exactly 131072 bytes takes
    // three reads, the third with 0 bytes. The result is worked out here because closeFile empties
    // block_.
    const bool last = got < block_.size();
    const bool ok = feed(block_.data(), got, last);
    if (!ok || last) {
        closeFile();
    }
    return !ok ? BlockT::kFailed : last ? BlockT::kEnd : BlockT::kMore;
}

// May be called repeatedly. It leaves the refusal, byte count and checksum alone, so they can
// still be read after the file is closed.
void SaxReaderC::closeFile()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    block_.clear();
    block_.shrink_to_fit();
}
