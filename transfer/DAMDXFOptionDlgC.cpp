/*
 * Collects the choices for a DXF import in one settings record that the page owns. On the first
 * opening of a new record the drawing's layers and tags are scanned into it; a record handed back
 * from the layer choice brings them along, and its stored choices are put back into the lists. The
 * input fields are bound to members such as prefix_ and noHeight_, and confirm copies these and
 * the list selections into the record. The page is then replaced by the layer choice, which takes
 * the record over, or by the import.
 */
#include "transfer/DAMDXFOptionDlgC.h"

#include <cstdio>

#include "datamgr/DAMDXFLayerDlgC.h"
#include "datamgr/DamApplC.h"
#include "datamgr/FileLocationC.h"
#include "platform/FileSystem.h"
#include "shell/TeskWrappers.h"
#include "transfer/DamDefNameDlgC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::uint8_t kDataManagerTag = 0;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kPrefixText = 14762;
constexpr int kCaptionText = 14764;
constexpr std::int16_t kNoText = 14758;
constexpr std::int16_t kYesText = 14759;
// The prefix field: letters and digits typed, the text editable.
constexpr std::uint32_t kPrefixOptions = 0x01 | 0x02 | 0x04;
constexpr std::size_t kPrefixChars = 17;
} // namespace

// A null job name is stored as an empty one. isNew_ stays 1 until onOpened, which is what triggers
// the scan of the drawing.
DAMDXFOptionDlgC::DAMDXFOptionDlgC(const char* jobName)
    : UserDialogAdgC(kDialogId, 0), record_(std::make_unique<DxfImportSettingsT>()), isNew_(1)
{
    record_->jobName = jobName != nullptr ? jobName : "";
    record_->missingHeight = kNoHeight;
    record_->layers.clear();
    record_->tags.clear();
    prefix_ = UIStringC(kPrefixText);
    prefixField_.addOptions(kPrefixOptions);
    build();
    // A new record starts on the first items: no line end points, block references taken.
    linesList_.selectInitial(0);
    blocksList_.selectInitial(0);
}

DAMDXFOptionDlgC::DAMDXFOptionDlgC(std::unique_ptr<DxfImportSettingsT> record)
    : UserDialogAdgC(kDialogId, 0), record_(std::move(record)), isNew_(0)
{
    // A null pointer is exchanged for an empty record, because the rest of the page dereferences
    // record_ without asking.
    if (!record_) {
        record_ = std::make_unique<DxfImportSettingsT>();
    }
    prefix_ = UIStringC(record_->prefix.c_str());
    noHeight_ = record_->missingHeight;
    build();
    linesList_.selectInitial(record_->importLines ? 1 : 0);
    blocksList_.selectInitial(record_->importInserts ? 0 : 1);
    // If several tags are marked the last one wins; if none is, the index keeps its initial 0.
    for (std::size_t n = 0; n < record_->tags.size(); ++n) {
        if (record_->tags[n].selected) {
            attributeIndex_ = static_cast<std::uint16_t>(n);
        }
    }
}

DAMDXFOptionDlgC::~DAMDXFOptionDlgC() { close(); }

// Fills the lists for both constructors, so it has to run before they call selectInitial on the
// line and block lists.
void DAMDXFOptionDlgC::build()
{
    softkeys_.addKey(kCancelKey, &prototype_);
    softkeys_.addKey(kContinueKey, &prototype_);
    // The two lists hold their answers in opposite order: index 0 is no for the line end points
    // but yes for the block references. The constructors and confirm translate by these places, so
    // reordering the items means changing them too.
    linesList_.addItemById(kNoText, nullptr);
    linesList_.addItemById(kYesText, nullptr);
    blocksList_.addItemById(kYesText, nullptr);
    blocksList_.addItemById(kNoText, nullptr);
    // The list has this single item, bound to attribute_; stepping exchanges the text and not the
    // selection.
    attributeList_.addItem(&attribute_, nullptr);
    attributeList_.selectInitial(0);
    attributeCaption_ = UIStringC(kCaptionText);
    captionField_.setAlignment(StringAdgC::kPadRight);
}

bool DAMDXFOptionDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid() && prefixField_.isValid() && linesList_.isValid() &&
           blocksList_.isValid() && noHeightField_.isValid() && attributeList_.isValid() && captionField_.isValid();
}

void DAMDXFOptionDlgC::readLayersAndAttributes()
{
    wchar_t folder[FileLocationC::kPathSize] = {};
    wchar_t name[FileLocationC::kNameSize] = {};
    FileLocationC::getInstance(kDataManagerTag)->getPaths(folder, name);
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
    if (name[0] == L'\0') {
        return;
    }
    std::FILE* file = platform::FileSystem::openForReading(platform::joinPath(folder, name));
    if (file == nullptr) {
        return;
    }
    // A scan that reports an error may have filled part of the lists, so both are emptied and the
    // page goes on as for a drawing without layers or tags.
    if (DxfImportC::scanLayersAndTags(file, record_->layers, record_->tags) != 0) {
        record_->layers.clear();
        record_->tags.clear();
    }
    std::fclose(file);
}

// With tags present, attributeIndex_ must be below their count; onOpened and handleEvent see to
// that.
void DAMDXFOptionDlgC::showAttribute()
{
    const bool any = !record_->tags.empty();
    attribute_ = any ? UIStringC(record_->tags[attributeIndex_].name.substr(0, UIStringC::kCapacity).c_str())
                     : UIStringC(" ");
    attributeList_.setDisplayState(this, any ? LeafAdgC::kNormal : LeafAdgC::kHidden);
    captionField_.setDisplayState(this, any ? LeafAdgC::kNormal : LeafAdgC::kHidden);
}

void DAMDXFOptionDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (isNew_ != 0) {
        isNew_ = 0;
        readLayersAndAttributes();
    }
    if (attributeIndex_ >= record_->tags.size()) {
        attributeIndex_ = 0;
    }
    showAttribute();
}

void DAMDXFOptionDlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    // The attribute choice steps through the file's tags itself.
    if (key != nullptr && (key->getKeyCode() == ui_keys::kLeft || key->getKeyCode() == ui_keys::kRight) &&
        attributeList_.hasFocus() && !record_->tags.empty()) {
        const std::uint16_t count = static_cast<std::uint16_t>(record_->tags.size());
        // Adding count - 1 steps back without going below zero. With 3 tags, left from 0 gives (0
        // + 2) % 3 = 2, and right from 2 gives 3 % 3 = 0.
        attributeIndex_ = key->getKeyCode() == ui_keys::kLeft
                              ? static_cast<std::uint16_t>((attributeIndex_ + count - 1) % count)
                              : static_cast<std::uint16_t>((attributeIndex_ + 1) % count);
        showAttribute();
        dam::replaceByNop(command);
        return;
    }
    routeKey(event, command, [this, command](const KeyEvtC& pressed) {
        if (pressed.getKeyCode() == ui_keys::kEsc) {
            cancel(command);
        }
    });
}

void DAMDXFOptionDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_) {
        if (softkeys_.getPressedKey() == kCancelKey) {
            cancel(command);
        } else if (softkeys_.getPressedKey() == kContinueKey) {
            confirm(command);
        }
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void DAMDXFOptionDlgC::confirm(CommandC** command)
{
    record_->importLines = linesList_.getSelectedIndex() != 0;
    record_->importInserts = blocksList_.getSelectedIndex() != 1;
    char prefix[UIStringC::kCapacity + 1] = {};
    // A prefix that cannot be turned into ASCII is dropped as a whole; a longer one is cut to
    // kPrefixChars.
    if (!prefix_.toAscii(prefix, sizeof prefix)) {
        prefix[0] = '\0';
    }
    record_->prefix = std::string(prefix).substr(0, kPrefixChars);
    record_->missingHeight = noHeight_;
    // Rewrites every mark, so that one tag at most is selected: index 1 of three gives false,
    // true, false.
    for (std::size_t n = 0; n < record_->tags.size(); ++n) {
        record_->tags[n].selected = n == attributeIndex_;
    }
    if (record_->layers.size() > 1) {
        // The layer choice comes back to these options with the record, or goes on to the import.
        DAMDXFLayerDlgC::setRoutes({[](std::unique_ptr<DxfImportC> record) -> DialogAdgC* {
                                        return new DAMDXFOptionDlgC(std::move(record));
                                    },
                                    [](const DxfImportC& record) -> DialogAdgC* { return new DAMImpDxfStsDlgC(record); }});
        // The move leaves record_ empty, so nothing on this page may use the record after this
        // line.
        dam::replaceTopDialog(command, new DAMDXFLayerDlgC(std::move(record_)));
        return;
    }
    dam::replaceTopDialog(command, new DAMImpDxfStsDlgC(*record_));
}

void DAMDXFOptionDlgC::cancel(CommandC** command) { dam::replaceTopDialog(command, new DamDefNameDlgC()); }
