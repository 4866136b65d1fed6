// Job and format-file names and their date texts reach the name list from
// imported jobs and format files: the list is built, sorted, located, paged
// and filled from arbitrary names and dates, and must stay within its
// entries, its four lines and its texts' lengths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datamgr/DamJobSelDlgC.h"
#include "platform/Strings.h"

namespace {
void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// Lines of "name TAB date"; the first line is the preset name, the last byte steers the keys.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < 200) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

void checkShown(DamJobSelDlgC& list)
{
    const std::size_t count = list.getEntries().size();
    check(list.getCursorLine() < DamJobSelDlgC::kLines);
    check(count == 0 || list.getSelectedIndex() < count);
    for (int line = 1; line <= DamJobSelDlgC::kLines; ++line) {
        check(list.getFieldText(line).getLength() <= 32);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size - 1);
    const std::uint8_t steering = data[size - 1];
    const std::vector<std::string_view> lines = splitLines(text);
    const std::wstring preset = lines.empty() ? std::wstring(L"*") : platform::ansiToWide(lines[0]);
    DamJobSelDlgC list(preset.c_str());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t tab = lines[i].find('\t');
        const std::wstring name = platform::ansiToWide(lines[i].substr(0, tab));
        const std::wstring date = tab == std::string_view::npos ? std::wstring() : platform::ansiToWide(lines[i].substr(tab + 1));
        JobListEntryT entry;
        entry.setName(name.c_str());
        entry.setDate(date.c_str());
        check(std::wstring_view(entry.name).size() < JobListEntryT::kNameSize);
        check(std::wstring_view(entry.date).size() < JobListEntryT::kDateSize);
        list.getEntries().push_back(entry);
    }
    list.sortByName((steering & 1) != 0);
    const std::vector<JobListEntryT>& entries = list.getEntries();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const int order = platform::compareNoCase(entries[i - 1].name, entries[i].name);
        check((steering & 1) != 0 ? order <= 0 : order >= 0);
    }
    list.locateName();
    list.fillRows();
    list.showPage();
    checkShown(list);
    for (int step = 0; step < 12; ++step) {
        switch ((steering >> (step % 4 * 2)) & 3) {
        case 0: list.nextPage(); break;
        case 1: list.lineDown(); break;
        case 2: list.lineUp(); break;
        default: list.sortByDate((steering & 2) != 0); break;
        }
        list.fillRows();
        list.showPage();
        checkShown(list);
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const int a = DamJobSelDlgC::compareDates(entries[i - 1].date, entries[i].date);
        const int b = DamJobSelDlgC::compareDates(entries[i].date, entries[i - 1].date);
        check(a == -b);
    }
    return 0;
}
