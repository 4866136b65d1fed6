/*
 * Compiles line-based text descriptions of dialogs into the bytes that the dialog widget writes
 * for itself. The statements build real widgets: a dialog line opens a dialog, page and field
 * lines add to it, and level lines fill the soft-key bar just before them. The next dialog line or
 * the end of the text closes the dialog, which is written, read back as a check and stored with a
 * record of its fields. Errors travel up as message strings, empty for success, and the first one
 * stops the work. The caller's list grows only when the whole source, or the whole folder, has
 * compiled.
 */
#include "lang/builder/LayoutSource.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "shell/resources/UIStreams.h"
#include "ui/adapters/AdgetC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/FieldValueWidgets.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SelectionListWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"
#include "ui/widgets/WidgetFactoryC.h"

namespace {

// The kinds a field line can give by name. A kind that is not in the table can still be given by
// its number, as long as the widget factory makes a widget for it.
const std::map<std::string, int>& kindNames()
{
    static const std::map<std::string, int> names = {
        {"StringWdgC", StringWdgC::kKind},
        {"TextWdgC", TextWdgC::kKind},
        {"ButtonWdgC", ButtonWdgC::kKind},
        {"TitleWdgC", TitleWdgC::kKind},
        {"AutoNumButtonWdgC", AutoNumButtonWdgC::kKind},
        {"AutoNumTextWdgC", AutoNumTextWdgC::kKind},
        {"SoftkeysWdgC", SoftkeysWdgC::kKind},
        {"NumericWdgC", NumericWdgC::kKind},
        {"SelectionListWdgC", SelectionListWdgC::kKind},
    };
    return names;
}

// Accepts a decimal number only when the whole text is used up and the value lies from low to
// high, both included. value is written even when the result is false, so callers use it only
// after true. A number too large for long comes back from strtol as the largest or smallest long
// and fails the range test.
bool parseNumber(const std::string& text, long low, long high, long& value)
{
    // strtol would turn an empty text into 0 with nothing left over, so "adapter=" would pass as
    // id 0 without this test.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == 0 && value >= low && value <= high;
}

struct FieldBuild {
    std::unique_ptr<LeafWdgC> widget;
    int levels = 0;
};

// The dialog under construction. page and lastBar only point at widgets that have been handed on
// to the dialog or to its page; they are the places where the next field or level goes. lastBar is
// null unless the latest field of the current page is a soft-key bar, and barLevels counts the
// levels that bar has so far.
struct DialogBuild {
    std::unique_ptr<DialogWdgC> dialog;
    std::uint16_t id = 0;
    std::vector<std::int16_t> adapterIds;
    std::vector<LayoutFieldT> fields;
    PageWdgC* page = nullptr;
    SoftkeysWdgC* lastBar = nullptr;
    int barLevels = 0;
};

// Compiles one source text. The state between two lines is the open dialog in current_ and the
// line number in line_, and the statement methods return an error text without the position, which
// run puts in front.
class Compiler {
public:
    Compiler(const std::string& name) : name_(name) {}

    std::string run(const std::string& text, std::vector<CompiledLayoutT>& out)
    {
        std::istringstream in(text);
        std::string line;
        // Results gather here and reach out only at the end, so a source with an error adds
        // nothing to the caller's list.
        std::vector<CompiledLayoutT> compiled;
        std::set<std::uint16_t> ids;
        // The count advances in the loop header, so that comment and blank lines, which leave by
        // continue, are counted too.
        for (line_ = 1; std::getline(in, line); ++line_) {
            // The comment sign works anywhere in a line, even inside a word.
            const auto hash = line.find('#');
            if (hash != std::string::npos) {
                line.erase(hash);
            }
            // Splitting at white space also removes the carriage return of a line that ends in CR
            // LF.
            std::istringstream words(line);
            std::vector<std::string> tokens;
            for (std::string word; words >> word;) {
                tokens.push_back(word);
            }
            if (tokens.empty()) {
                continue;
            }
            std::string error;
            if (tokens[0] == "dialog") {
                // The dialog before must be closed first, because startDialog replaces current_.
                // An error from closing it is therefore reported at the line of the new dialog.
                error = finish(compiled);
                if (error.empty()) {
                    error = startDialog(tokens, ids);
                }
            } else if (tokens[0] == "page") {
                error = addPage(tokens);
            } else if (tokens[0] == "field") {
                error = addField(tokens);
            } else if (tokens[0] == "level") {
                error = addLevel(tokens);
            } else {
                error = "unknown statement " + tokens[0];
            }
            if (!error.empty()) {
                return where() + error;
            }
        }
        // No dialog line follows the last dialog, so it is closed here. line_ is already past the
        // end of the text, so the message has the name only.
        if (std::string error = finish(compiled); !error.empty()) {
            return name_ + ": " + error;
        }
        out.insert(out.end(), compiled.begin(), compiled.end());
        return {};
    }

private:
    std::string where() const { return name_ + ":" + std::to_string(line_) + ": "; }

    // Matches "key=value" and gives the part after the sign, which may be empty. value is
    // untouched when the key differs, so several calls can share one variable in a chain of tests.
    static bool option(const std::string& token, const std::string& key, std::string& value)
    {
        if (token.compare(0, key.size() + 1, key + "=") != 0) {
            return false;
        }
        value = token.substr(key.size() + 1);
        return true;
    }

    std::string startDialog(const std::vector<std::string>& tokens, std::set<std::uint16_t>& ids)
    {
        long id = 0;
        if (tokens.size() < 2 || !parseNumber(tokens[1], 0, 32767, id)) {
            return "dialog wants an id of 0 to 32767";
        }
        // Covers ids repeated within this source; compileLayoutFolder compares the ids of
        // different files.
        if (!ids.insert(static_cast<std::uint16_t>(id)).second) {
            return "dialog " + tokens[1] + " defined twice";
        }
        current_ = std::make_unique<DialogBuild>();
        current_->dialog = std::make_unique<DialogWdgC>();
        current_->id = static_cast<std::uint16_t>(id);
        // The dialog's id doubles as its adapter id. The limit of 32767 lets it fit the signed 16
        // bits.
        current_->dialog->setAdapterId(static_cast<std::int16_t>(id));
        for (std::size_t n = 2; n < tokens.size(); ++n) {
            std::string value;
            long column = 0;
            // An option with a bad value ends in the same message as an unknown one: column=160 is
            // refused as an unknown option.
            if (option(tokens[n], "column", value) && parseNumber(value, 0, 159, column)) {
                current_->dialog->setPosition(column, 0);
            } else {
                return "unknown dialog option " + tokens[n];
            }
        }
        return {};
    }

    std::string addPage(const std::vector<std::string>& tokens)
    {
        if (!current_) {
            return "page outside a dialog";
        }
        if (current_->dialog->getPageCount() >= DialogWdgC::kMaxPages) {
            return "a dialog holds at most 8 pages";
        }
        auto page = std::make_unique<PageWdgC>();
        // A page without an adapter option keeps this mark for no adapter.
        page->setAdapterId(AdgetC::kNoId);
        for (std::size_t n = 1; n < tokens.size(); ++n) {
            std::string value;
            long id = 0;
            if (option(tokens[n], "adapter", value) && parseNumber(value, 0, 32767, id)) {
                page->setAdapterId(static_cast<std::int16_t>(id));
            } else {
                return "unknown page option " + tokens[n];
            }
        }
        // The plain pointer is taken before release empties the owner; addField needs it to reach
        // the page later.
        current_->page = page.get();
        current_->dialog->addPage(page.release());
        // A level line after this page line must not reach a bar of the page before.
        current_->lastBar = nullptr;
        return {};
    }

    std::string addField(const std::vector<std::string>& tokens)
    {
        if (!current_ || current_->page == nullptr) {
            return "field outside a page";
        }
        if (current_->page->getFieldCount() >= PageWdgC::kMaxFields) {
            return "a page holds at most 30 fields";
        }
        if (tokens.size() < 2) {
            return "field wants a kind";
        }
        int kind = 0;
        long code = 0;
        // Names are tried first, then numbers up to 65535; whether a number stands for a widget
        // shows only when the factory is asked.
        if (auto found = kindNames().find(tokens[1]); found != kindNames().end()) {
            kind = found->second;
        } else if (parseNumber(tokens[1], 0, 65535, code)) {
            kind = static_cast<int>(code);
        } else {
            return "unknown field kind " + tokens[1];
        }
        long mode = 0;
        // The mode is needed before the widget can be made, so the options are gone through twice:
        // here for the mode alone, and again below for everything that is set on the finished
        // widget. The mode is refused for other kinds because it is added to the kind number.
        for (std::size_t n = 2; n < tokens.size(); ++n) {
            std::string value;
            if (option(tokens[n], "mode", value) && (!parseNumber(value, 0, 2, mode) || kind != SoftkeysWdgC::kKind)) {
                return "mode is 0, 1 or 2 and only for SoftkeysWdgC";
            }
        }
        // The factory takes the mode as part of the kind: mode=2 asks for the bar's kind number
        // plus 2. The field's record below keeps the plain kind.
        std::unique_ptr<LeafWdgC> field(WidgetFactoryC::newFieldOfKind(kind + static_cast<int>(mode)));
        if (!field) {
            return "no widget for field kind " + tokens[1];
        }
        field->setAdapterId(AdgetC::kNoId);
        bool placed = false;
        // The record of this field for checks after compiling, with its source line so that a
        // message can point there. Within this method the name hides the method where().
        LayoutFieldT where;
        where.kind = kind;
        where.line = line_;
        // Options may come in any order, and a repeated one overrides the earlier value.
        for (std::size_t n = 2; n < tokens.size(); ++n) {
            const std::string& token = tokens[n];
            std::string value;
            long number = 0;
            if (option(token, "adapter", value)) {
                if (!parseNumber(value, 0, 32767, number)) {
                    return "adapter id must be 0 to 32767";
                }
                field->setAdapterId(static_cast<std::int16_t>(number));
            } else if (option(token, "at", value)) {
                const auto comma = value.find(',');
                long x = 0;
                long y = 0;
                // Both halves must be whole numbers, so "10,20,30" fails: the part after the first
                // comma is "20,30".
                if (comma == std::string::npos || !parseNumber(value.substr(0, comma), 0, 159, x) ||
                    !parseNumber(value.substr(comma + 1), 0, 95, y)) {
                    return "at wants <x>,<y> within 160 x 96";
                }
                field->setPosition(x, y);
                where.x = static_cast<int>(x);
                where.y = static_cast<int>(y);
                placed = true;
            } else if (token == "colon") {
                field->setColon(true);
            } else if (token == "keeps") {
                field->setKeepsFocus(true);
            } else if (option(token, "enter", value) || option(token, "arrow", value)) {
                if (!parseNumber(value, -128, 127, number)) {
                    return "an order is -128 to 127";
                }
                // Only enter and arrow get here, so the first letter is enough to tell them apart.
                field->setOrder(token[0] == 'e' ? LeafWdgC::kEnterOrder : LeafWdgC::kArrowOrder,
                                static_cast<std::int8_t>(number));
            } else if (option(token, "text", value)) {
                // The cast succeeds for TextWdgC and the classes derived from it; for any other
                // widget it gives null and the option is refused.
                auto* text = dynamic_cast<TextWdgC*>(field.get());
                if (text == nullptr || !parseNumber(value, 0, 32767, number)) {
                    return "text wants a text id and a label, title or button kind";
                }
                text->setTextId(static_cast<std::int16_t>(number));
                where.textId = static_cast<std::int32_t>(number);
            } else if (option(token, "number", value)) {
                if (!parseNumber(value, 0, 127, number)) {
                    return "number is 0 to 127";
                }
                // The two numbered kinds are tried one after the other, as each is cast to its own
                // class before its setNumber is called.
                if (auto* button = dynamic_cast<AutoNumButtonWdgC*>(field.get())) {
                    button->setNumber(static_cast<std::int8_t>(number));
                } else if (auto* label = dynamic_cast<AutoNumTextWdgC*>(field.get())) {
                    label->setNumber(static_cast<std::int8_t>(number));
                } else {
                    return "number is only for AutoNumTextWdgC and AutoNumButtonWdgC";
                }
            } else if (option(token, "width", value)) {
                if (!parseNumber(value, 0, 56, number)) {
                    return "width is 0 to 56 characters";
                }
                // The mode was checked and used in the first pass, so here it is only let through;
                // whatever is still unmatched is an error.
                field->setWidth(static_cast<std::int16_t>(number));
            } else if (!option(token, "mode", value)) {
                return "unknown field option " + token;
            }
        }
        // The position is the one option a field must have. The flag is needed because 0,0 is a
        // valid place and cannot mean "not given".
        if (!placed) {
            return "field wants at=<x>,<y>";
        }
        // Only fields that were given an adapter id are listed, in source order; an id used by two
        // fields appears twice.
        if (field->getAdapterId() != AdgetC::kNoId) {
            current_->adapterIds.push_back(field->getAdapterId());
        }
        // Must come before release, which leaves field null. For a field that is not a bar the
        // cast gives null, so a level line has to follow its bar with no other field between.
        current_->lastBar = dynamic_cast<SoftkeysWdgC*>(field.get());
        current_->barLevels = 0;
        current_->fields.push_back(where);
        current_->page->addField(field.release());
        return {};
    }

    std::string addLevel(const std::vector<std::string>& tokens)
    {
        if (!current_ || current_->lastBar == nullptr) {
            return "level outside a SoftkeysWdgC field";
        }
        if (current_->barLevels >= SoftkeysWdgC::kLevels) {
            return "a soft-key bar holds at most 4 levels";
        }
        if (tokens.size() > 1 + SoftkeysWdgC::kKeys) {
            return "a level holds at most 4 keys";
        }
        // The levels are numbered from 0 in the order of their lines: the second level line after
        // a bar fills level 1.
        const int level = current_->barLevels++;
        if (tokens.size() == 1) {
            return "a level wants at least one key";
        }
        for (std::size_t n = 1; n < tokens.size(); ++n) {
            const auto colon = tokens[n].find(':');
            long textId = 0;
            long function = 0;
            // A key such as "120:7" shows text 120 and calls function 7.
            if (colon == std::string::npos || !parseNumber(tokens[n].substr(0, colon), 0, 65535, textId) ||
                !parseNumber(tokens[n].substr(colon + 1), 0, 65535, function)) {
                return "a key is <text id>:<function id>";
            }
            current_->lastBar->addSlot(level, static_cast<std::uint16_t>(textId), static_cast<std::uint16_t>(function));
            // The last record belongs to this bar, since lastBar is set only while the bar is the
            // latest field. The label keeps the line of its own level statement, not that of the
            // field.
            current_->fields.back().keyLabels.push_back({static_cast<std::uint16_t>(textId), line_});
        }
        return {};
    }

    // Closes the open dialog and adds its result to compiled. Without an open dialog it does
    // nothing, which is the case at the first dialog line and for a source with no dialogs.
    std::string finish(std::vector<CompiledLayoutT>& compiled)
    {
        if (!current_) {
            return {};
        }
        // Moving the dialog out leaves current_ null, so it is closed once only and is freed on
        // every way out of this method.
        std::unique_ptr<DialogBuild> build = std::move(current_);
        UIoStreamC out;
        if (!build->dialog->writeLayout(out)) {
            return "dialog " + std::to_string(build->id) + " cannot be written";
        }
        const std::string bytes = out.str();
        // Read back as the instrument will; no adapter is registered here.
        UIiStreamC check(bytes.data(), bytes.size());
        bool broken = false;
        DialogWdgC reread(check, 0, &broken);
        // Bytes left over mean that writer and reader disagree about the format even when the
        // reader reports no error, and a different page count means that pages were lost or
        // gained.
        if (broken || check.buffer().remaining() != 0 || reread.getPageCount() != build->dialog->getPageCount()) {
            return "dialog " + std::to_string(build->id) + " does not read back";
        }
        CompiledLayoutT layout;
        layout.dialogId = build->id;
        layout.bytes.assign(bytes.begin(), bytes.end());
        layout.fieldAdapterIds = build->adapterIds;
        layout.sourceName = name_;
        layout.fields = std::move(build->fields);
        compiled.push_back(std::move(layout));
        return {};
    }

    std::string name_;
    int line_ = 0;
    std::unique_ptr<DialogBuild> current_;
};

} // namespace

std::string compileLayoutSource(const std::string& text, const std::string& name,
                                std::vector<CompiledLayoutT>& layouts)
{
    return Compiler(name).run(text, layouts);
}

// Compiles the files directly inside the folder; subfolders are not searched. A dialog id may
// occur once in the whole folder.
std::string compileLayoutFolder(const std::string& folder, std::vector<CompiledLayoutT>& layouts)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the test after the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".layout") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        return "cannot read " + folder + ": " + error.message();
    }
    // A directory is listed in no fixed order. Sorting makes the order of the layouts, and which
    // error comes first, the same for the same files.
    std::sort(files.begin(), files.end());
    std::vector<CompiledLayoutT> all;
    std::map<std::uint16_t, std::string> seen;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Catches a file that could not be opened. An empty file is no error and gives no dialogs.
        if (!in && !in.eof()) {
            return "cannot read " + file.string();
        }
        std::vector<CompiledLayoutT> compiled;
        if (std::string message = compileLayoutSource(text.str(), file.filename().string(), compiled);
            !message.empty()) {
            return message;
        }
        for (const auto& layout : compiled) {
            // The map remembers the file of each id, so that the message can name both places.
            if (seen.count(layout.dialogId) != 0) {
                return file.filename().string() + ": dialog " + std::to_string(layout.dialogId) + " also in " +
                       seen[layout.dialogId];
            }
            seen[layout.dialogId] = file.filename().string();
        }
        all.insert(all.end(), compiled.begin(), compiled.end());
    }
    // Reached only when every file compiled, so an error leaves the caller's list as it was.
    layouts.insert(layouts.end(), all.begin(), all.end());
    return {};
}
