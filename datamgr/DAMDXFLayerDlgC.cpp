#include "datamgr/DAMDXFLayerDlgC.h"

#include <algorithm>

#include "datamgr/DamApplC.h"
#include "formats/dxf/DxfImportC.h"
#include "platform/Strings.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/RowWindow.h"

namespace {
constexpr std::uint32_t kOffered = 0;
constexpr std::uint32_t kNotOffered = 2;

DAMDXFLayerDlgC::RoutesT& routes()
{
    static DAMDXFLayerDlgC::RoutesT installed;
    return installed;
}

std::wstring wideName(const std::string& name)
{
    std::wstring wide(name.size() + 1, L'\0');
    teskAsciiToWChar(wide.data(), name.c_str(), static_cast<unsigned short>(std::min<std::size_t>(wide.size(), 0xFFFF)));
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

// Where a character sorts: its group (symbols, blanks and punctuation with '-' and '_' among them,
// before digits before letters) and its base letter, capital and without accent, for the first
// comparison; the character with its case ignored for the second.
struct SortWeightT {
    int group;
    wchar_t base;
    wchar_t accented;
};

enum SortGroupT { kSymbols = 0, kDigits = 1, kLetters = 2 };

SortWeightT sortWeightOf(wchar_t c)
{
    // The base letters of the Latin-1 letters from U+00C0 on; '*' marks the two symbols among them.
    static constexpr char kLatinBases[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO*OUUUUYTY";
    // The letters that the 8-bit code page holds beyond Latin-1.
    static constexpr struct {
        wchar_t letter;
        wchar_t base;
    } kCodePageLetters[] = {{0x152, L'O'}, {0x153, L'O'}, {0x160, L'S'}, {0x161, L'S'},
                            {0x178, L'Y'}, {0x17D, L'Z'}, {0x17E, L'Z'}, {0x192, L'F'}};
    const wchar_t accented = platform::toUpper(std::wstring_view(&c, 1))[0];
    if (c >= L'0' && c <= L'9') {
        return {kDigits, c, c};
    }
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) {
        return {kLetters, accented, accented};
    }
    if (c >= 0xC0 && c <= 0xFF && kLatinBases[c - 0xC0] != '*') {
        return {kLetters, static_cast<wchar_t>(kLatinBases[c - 0xC0]), accented};
    }
    for (const auto& letter : kCodePageLetters) {
        if (letter.letter == c) {
            return {kLetters, letter.base, accented};
        }
    }
    return {kSymbols, c, c};
}

// -1, 0 or 1 as the layer list orders the two names.
int compareLayerNames(const std::wstring& a, const std::wstring& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    // The base letters first over the whole names, then the accents: an E with an accent followed by an a
    // sorts between Ea and Eb.
    for (const bool accents : {false, true}) {
        for (std::size_t i = 0; i < common; ++i) {
            const SortWeightT x = sortWeightOf(a[i]);
            const SortWeightT y = sortWeightOf(b[i]);
            if (x.group != y.group) {
                return x.group < y.group ? -1 : 1;
            }
            const wchar_t left = accents ? x.accented : x.base;
            const wchar_t right = accents ? y.accented : y.base;
            if (left != right) {
                return left < right ? -1 : 1;
            }
        }
        if (a.size() != b.size()) {
            return a.size() < b.size() ? -1 : 1;
        }
    }
    return 0;
}

void answerDialog(CommandC** command, DialogAdgC* dialog, std::uint32_t operation)
{
    auto* answer = new DlgCmdC(0);
    answer->setRequest(dialog, operation);
    delete *command;
    *command = answer;
}
} // namespace

void DAMDXFLayerDlgC::setRoutes(const RoutesT& installed) { routes() = installed; }

DAMDXFLayerDlgC::DAMDXFLayerDlgC(std::unique_ptr<DxfImportC> options)
    : UserDialogAdgC(kDialogId, 0), options_(std::move(options))
{
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kContinueKey, &prototype_);
    for (int row = 0; row < kRows; ++row) {
        nameFields_[row] =
            std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstNameId + row), &names_[row], nullptr);
        nameFields_[row]->setAlignment(StringAdgC::kPadRight);
        choices_[row] = std::make_unique<SelectionListAdgC>(static_cast<std::int16_t>(kFirstChoiceId + row));
        choices_[row]->addItemById(kSelectedItem, &prototype_);
        choices_[row]->addItemById(kNotSelectedItem, &prototype_);
    }
}

DAMDXFLayerDlgC::~DAMDXFLayerDlgC() { close(); }

bool DAMDXFLayerDlgC::isValid()
{
    if (!UserDialogAdgC::isValid() || !softkeys_.isValid() || !counterField_.isValid()) {
        return false;
    }
    for (int row = 0; row < kRows; ++row) {
        if (!nameFields_[row]->isValid() || !choices_[row]->isValid()) {
            return false;
        }
    }
    return true;
}

int DAMDXFLayerDlgC::layerCount() const { return options_ ? static_cast<int>(options_->layers.size()) : 0; }

void DAMDXFLayerDlgC::sortLayers(DxfImportC& options)
{
    std::vector<std::pair<std::wstring, DxfImportC::EntryT>> keyed;
    keyed.reserve(options.layers.size());
    for (DxfImportC::EntryT& layer : options.layers) {
        keyed.emplace_back(wideName(layer.name), std::move(layer));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return compareLayerNames(a.first, b.first) < 0; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        options.layers[i] = std::move(keyed[i].second);
    }
}

void DAMDXFLayerDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (options_) {
        sortLayers(*options_);
    }
    // The widgets are new on every opening; the layers, their choices and the cursor stay.
    showWindow();
    showCursor();
    updateContinueKey();
}

void DAMDXFLayerDlgC::showWindow()
{
    const int first = currentLayer_ - cursorRow_;
    for (int row = 0; row < kRows; ++row) {
        const int index = first + row;
        if (index >= 0 && index < layerCount()) {
            const DxfImportC::EntryT& layer = options_->layers[static_cast<std::size_t>(index)];
            const std::size_t length = layer.name.size();
            names_[row] = UIStringC(length > kShownNameChars ? layer.name.substr(length - kShownNameChars).c_str()
                                                             : layer.name.c_str());
            const int item = layer.selected ? 0 : 1;
            choices_[row]->select(item);
            choices_[row]->selectInitial(item);
            choices_[row]->setDisplayState(this, LeafAdgC::kNormal);
        } else {
            names_[row] = UIStringC(" ");
            choices_[row]->setDisplayState(this, LeafAdgC::kHidden);
        }
    }
}

void DAMDXFLayerDlgC::showCursor()
{
    focusField(choices_[cursorRow_].get());
    const int count = layerCount();
    const int pages = count > 0 ? (count - 1) / kRows + 1 : 1;
    const int windowStart = currentLayer_ - cursorRow_;
    const int page = windowStart + kRows > count - 1 ? pages : currentLayer_ / kRows + 1;
    counter_ = UIStringC();
    counter_.format("%d/%d", page, pages);
}

bool DAMDXFLayerDlgC::isContinueOffered() const
{
    std::uint32_t state = kNotOffered;
    softkeys_.getKeyState(kContinueKey, state);
    return state == kOffered;
}

void DAMDXFLayerDlgC::updateContinueKey()
{
    const bool any = options_ && std::any_of(options_->layers.begin(), options_->layers.end(),
                                             [](const DxfImportC::EntryT& layer) { return layer.selected; });
    softkeys_.setKeyState(kContinueKey, any ? kOffered : kNotOffered);
}

void DAMDXFLayerDlgC::moveDown()
{
    if (row_window::moveDown(currentLayer_, cursorRow_, layerCount(), kRows)) {
        showWindow();
    }
    showCursor();
}

void DAMDXFLayerDlgC::moveUp()
{
    if (row_window::moveUp(currentLayer_, cursorRow_)) {
        showWindow();
    }
    showCursor();
}

void DAMDXFLayerDlgC::nextPage()
{
    row_window::nextPage(currentLayer_, cursorRow_, layerCount(), kRows);
    showWindow();
    showCursor();
}

void DAMDXFLayerDlgC::takeChoice()
{
    if (currentLayer_ < layerCount()) {
        const std::int16_t chosen = choices_[cursorRow_]->getSelectedTextId();
        if (chosen == kSelectedItem || chosen == kNotSelectedItem) {
            options_->layers[currentLayer_].selected = chosen == kSelectedItem;
        }
    }
    updateContinueKey();
}

void DAMDXFLayerDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        switch (key.getKeyCode()) {
        case ui_keys::kEsc: goBack(command); return;
        case ui_keys::kPageDown: nextPage(); break;
        case ui_keys::kUp: moveUp(); break;
        case ui_keys::kDown: moveDown(); break;
        case ui_keys::kLeft:
        case ui_keys::kRight: takeChoice(); break;
        default: return;
        }
        dam::replaceByNop(command);
    });
}

void DAMDXFLayerDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: goBack(command); return;
    case kContinueKey:
        // A key not offered does nothing.
        if (isContinueOffered()) {
            startImport(command);
            return;
        }
        break;
    default: break;
    }
    dam::replaceByNop(command);
}

void DAMDXFLayerDlgC::goBack(CommandC** command)
{
    if (routes().optionsPage == nullptr) {
        answerDialog(command, nullptr, DlgCmdC::Pop);
        return;
    }
    answerDialog(command, routes().optionsPage(std::move(options_)), DlgCmdC::Replace);
}

void DAMDXFLayerDlgC::startImport(CommandC** command)
{
    if (routes().importPage == nullptr || !options_) {
        dam::replaceByNop(command);
        return;
    }
    answerDialog(command, routes().importPage(*options_), DlgCmdC::Replace);
    options_.reset();
}
