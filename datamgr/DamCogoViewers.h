#pragma once
// The viewers of what the coordinate-geometry program records: its six
// results and the entries of its eight calculations. Each field is a copy of
// one stored text or value, the point ids shown as plain texts.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "datamgr/DamTableViewerC.h"
#include "jobdb/FSCogoRecords.h"

// A viewer of a record of numbered texts and values: each field names the text or the value it copies.
template <class Record>
class DamNumberedViewerT : public DamTableViewerC {
public:
    struct SourceT {
        // The field's offset from the dialog id and its kind.
        std::int16_t offset;
        FieldKindT kind;
        // Text n (1 to 5) when not 0, else value n.
        int text;
        int value;
    };
    DamNumberedViewerT(std::int16_t dialogId, DamApplC* application, int titleTextId,
                       std::initializer_list<SourceT> sources)
        : DamTableViewerC(dialogId, application, titleTextId, fieldsOf(dialogId, sources)), sources_(sources)
    {
    }

protected:
    int fill(const FSRecordKeyT& key, ValueT* values) override
    {
        Record record;
        if (!record.load(key)) {
            return 0;
        }
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            if (sources_[i].text != 0) {
                values[i].text = dam::recordText(textOf(record, sources_[i].text));
            } else {
                values[i].number = valueOf(record, sources_[i].value);
            }
        }
        return getTitleTextId();
    }

private:
    static std::vector<FieldT> fieldsOf(std::int16_t dialogId, std::initializer_list<SourceT> sources)
    {
        std::vector<FieldT> fields;
        for (const SourceT& source : sources) {
            fields.push_back({static_cast<std::int16_t>(dialogId + source.offset), source.kind});
        }
        return fields;
    }
    static const char* textOf(const Record& record, int number)
    {
        switch (number) {
        case 1: if constexpr (requires { record.getText1(); }) { return record.getText1(); } break;
        case 2: if constexpr (requires { record.getText2(); }) { return record.getText2(); } break;
        case 3: if constexpr (requires { record.getText3(); }) { return record.getText3(); } break;
        case 4: if constexpr (requires { record.getText4(); }) { return record.getText4(); } break;
        case 5: if constexpr (requires { record.getText5(); }) { return record.getText5(); } break;
        default: break;
        }
        return "";
    }
    static double valueOf(const Record& record, int number)
    {
        switch (number) {
        case 1: if constexpr (requires { record.getValue1(); }) { return record.getValue1(); } break;
        case 2: if constexpr (requires { record.getValue2(); }) { return record.getValue2(); } break;
        case 3: if constexpr (requires { record.getValue3(); }) { return record.getValue3(); } break;
        case 4: if constexpr (requires { record.getValue4(); }) { return record.getValue4(); } break;
        case 5: if constexpr (requires { record.getValue5(); }) { return record.getValue5(); } break;
        default: break;
        }
        return HUGE_VAL;
    }

    std::vector<SourceT> sources_;
};

#define DAM_COGO_VIEWER(Viewer, Record, dialogId)                                                                    \
    class Viewer : public DamNumberedViewerT<Record> {                                                               \
    public:                                                                                                          \
        static constexpr std::int16_t kDialogId = dialogId;                                                          \
        explicit Viewer(DamApplC* application);                                                                      \
    }

DAM_COGO_VIEWER(DamCOGOInvDlgC, FSInvResultC, 10500);
DAM_COGO_VIEWER(DamCOGOXYDlgC, FSXYResultC, 10517);
DAM_COGO_VIEWER(DamCOGOXXYYDlgC, FSXXYYResultC, 10531);
DAM_COGO_VIEWER(DamCOGODODlgC, FSDOResultC, 10548);
DAM_COGO_VIEWER(DamCOGOStoDlgC, FSCOGOStoResultC, 10563);
DAM_COGO_VIEWER(DamCOGOPlaneOffsetResC, FSCOGOPlaneOffsetResC, 15110);
DAM_COGO_VIEWER(DamTraEntDlgC, FSTraEntC, 10579);
DAM_COGO_VIEWER(DamBBEntDlgC, FSBBEntC, 10593);
DAM_COGO_VIEWER(DamBDEntDlgC, FSBDEntC, 10607);
DAM_COGO_VIEWER(DamDDEntDlgC, FSDDEntC, 10621);
DAM_COGO_VIEWER(DamFPEntDlgC, FSFPEntC, 10635);
DAM_COGO_VIEWER(DamDOEntDlgC, FSDOEntC, 10650);
DAM_COGO_VIEWER(DamSPDOEntDlgC, FSSPDOEntC, 10665);
DAM_COGO_VIEWER(DamExtenEntDlgC, FSExtenEntC, 10680);

#undef DAM_COGO_VIEWER
