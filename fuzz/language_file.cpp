// Feeds arbitrary bytes to the language-file loader as a user-uploaded ".lay"
// would reach it: the inner packages, texts, fonts and information items are
// all read, drawn and measured.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/display/FontC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStringC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size copy, so that any read past the file is caught.
    std::vector<std::uint8_t> file(data, data + size);
    loadLanguageResources(file.empty() ? nullptr : file.data(), static_cast<unsigned long>(file.size()));
    LanguageResourcesC& resources = LanguageResourcesC::getInstance();
    resources.isValid();

    void* item = nullptr;
    unsigned long length = 0;
    resources.getLanguageNameItem(item, length);
    resources.getFirmwareVersionItem(item, length);
    resources.getFileVersionItem(item, length);
    resources.lookupPackageEntry(1, item, length);

    Orv12DcC* context = Orv12DcC::getInstance();
    for (int id = 0; id < 8; ++id) {
        UIStringC text(id);
        context->drawText(PointC(0, 0), text.getText(), PointC(6, 8));
        context->drawText(PointC(0, 20), text.getText(), PointC(9, 16));
    }
    const char16_t sample[] = u"Az09 \u00E4\u00FF\u0100";
    PointC cell;
    context->getMaxCellSize(cell, sample);
    context->drawText(PointC(3, 40), sample, cell);
    if (FontC* font = context->getDefaultFont()) {
        context->drawText(PointC(-4, 90), sample, font->getCellSize());
    }
    // Nothing may point into the file once it is gone.
    loadLanguageResources(nullptr, 0);
    return 0;
}
